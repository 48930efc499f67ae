#include "game/ui/FailPanel.h"

#include <string>

namespace salvo {

namespace {
void Write(const Ref<Text>& text, int value) {
  if (text)
    text->text = std::to_string(value);
}
}  // namespace

void FailPanel::SetFailPanelStats(int rewards, int missileCount, int kills) {
  Write(rewardsTxt, rewards);
  Write(missileCountTxt, missileCount);
  Write(killsTxt, kills);
}

}  // namespace salvo
