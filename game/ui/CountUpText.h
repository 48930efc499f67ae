#pragma once
// A result panel's number that counts up: `shown` runs from 0 to the whole number in
// `source` over `seconds` (real time, after `delay`), easing out, each time the element is
// shown. `source` keeps the plain digits that the panel wrote and that tools read; it is
// drawn clear. A source that is not a whole number shows as it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace salvo {

class CountUpText : public Component {
 public:
  Ref<Text> source;
  Ref<Text> shown;
  float delay = 0.15f;   // seconds before the count starts
  float seconds = 0.8f;  // seconds from 0 to the number

  void OnEnable() override;
  void Update() override;

  // What `shown` reads `elapsed` seconds after the element was shown.
  std::string ShownAt(float elapsed) const;

 private:
  float elapsed_ = 0.f;
};

}  // namespace salvo
