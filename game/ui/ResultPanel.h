#pragma once
// What the complete and fail panels share: the attempt's statistics they show.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace salvo {

class ResultPanel : public Component {
 public:
  Ref<Text> rewardsTxt;
  Ref<Text> missileCountTxt;
  Ref<Text> killsTxt;

 protected:
  // Writes the attempt's numbers as plain decimal digits.
  void WriteStats(int rewards, int missileCount, int kills);
};

}  // namespace salvo
