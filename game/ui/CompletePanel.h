#pragma once
// The panel shown when an attempt is won. For now the statistics it shows and the list
// raised each time it is shown (warships and the destruction saver save then).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace salvo {

class CompletePanel : public Component {
 public:
  Ref<Text> rewardsTxt;
  Ref<Text> missileCountTxt;
  Ref<Text> killsTxt;
  Event<> OnCompletePanelPresented;

  void OnEnable() override { OnCompletePanelPresented.Invoke(); }

  // Writes the attempt's numbers as plain decimal digits.
  void SetCompletePanelStats(int rewards, int missileCount, int kills);
};

}  // namespace salvo
