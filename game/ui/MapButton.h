#pragma once
// One card of the progress map: its button, background, mission icon, progress dot and
// number. Plain data; the map panel fills it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace salvo {

class MapButton : public Component {
 public:
  Ref<Button> button;
  Ref<Image> cardStateImage;
  Ref<Image> gameModeImage;  // the mission icon
  Ref<Image> dotImage;
  Ref<Text> missionText;  // the mission number
  Ref<Text> kindText;     // the mission's kind in a word ("AIR", "CAMP", ...); optional
};

}  // namespace salvo
