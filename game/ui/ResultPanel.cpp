#include "game/ui/ResultPanel.h"

#include <string>

namespace salvo {

namespace {
void Write(const Ref<Text>& text, int value) {
  if (text)
    text->text = std::to_string(value);
}
}  // namespace

void ResultPanel::WriteStats(int rewards, int missileCount, int kills) {
  Write(rewardsTxt, rewards);
  Write(missileCountTxt, missileCount);
  Write(killsTxt, kills);
}

}  // namespace salvo
