#pragma once
// The panel shown when an attempt is won. For now only the statistics it shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace salvo {

class CompletePanel : public Component {
 public:
  Ref<Text> rewardsTxt;
  Ref<Text> missileCountTxt;
  Ref<Text> killsTxt;

  // Writes the attempt's numbers as plain decimal digits.
  void SetCompletePanelStats(int rewards, int missileCount, int kills);
};

}  // namespace salvo
