#pragma once
// "DESTROYED!" over the strike when a whole ship goes: the word pops in large, settles,
// holds and fades. It runs on real time, so a slow motion of the game leaves it at its
// pace. Made on the canvas the first time it is shown (no builder needs to know it).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace salvo {

class Text;

class DestroyedBanner : public Component {
 public:
  float popSeconds = 0.16f;
  float holdSeconds = 0.9f;
  float fadeSeconds = 0.35f;
  float fontSize = 150.f;
  float popScale = 1.7f;  // the first size, times fontSize

  // Shows the banner on the scene's canvas (the display's), restarting it if it shows;
  // nothing without a display.
  static void Show();
  // The banner of the scene's display while it exists, else null.
  static DestroyedBanner* Find();
  bool showing() const;

  void Update() override;

 private:
  void Restart();
  Ref<Text> text_;
  float age_ = -1.f;  // real seconds since shown; negative: hidden
};

}  // namespace salvo
