#pragma once
// The gameplay scene: every manager of one attempt, the display with its loading cover and
// result panels, the player's run objects and a camera. The mission and track come from
// the installed content through the asset loader.
namespace salvo {

class GameScene {
 public:
  static constexpr const char* kName = "GameScene";
  static void Build();
};

}  // namespace salvo
