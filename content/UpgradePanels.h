#pragma once
// The gun-upgrade interface of the gameplay scene: the upgrade tables (prices, values,
// power ranges), the start-upgrade panel at the bottom of the start screen with its hint
// hand, the banner animator, the main upgrade panel (the upgrade view, hidden until
// opened) and the start screen's UPGRADE / PLAY tabs above it all, under a canvas.
#include <nlohmann/json_fwd.hpp>

namespace salvo {

class GameObject;
class EndGameTutorialPanel;
class MainUpgradePanel;
class PlayButton;
class StartUpgradePanel;
class Transform;
class UpgradeManager;

class UpgradePanels {
 public:
  // The banner prefab: a bold outlined text on a RectTransform.
  static constexpr const char* kBannerPrefab = "ui/upgradeBanner";
  // Levels of every gun (the gun models have as many).
  static constexpr int kGunLevels = 3;
  // Purchases of each kind per gun level.
  static constexpr int kMaxUpgrade = 3;

  struct Panels {
    StartUpgradePanel* start = nullptr;        // shown
    MainUpgradePanel* main = nullptr;          // hidden; the UPGRADE tab opens it
    EndGameTutorialPanel* tutorial = nullptr;  // the hint hand, hidden until Initialize
    PlayButton* play = nullptr;                // on the PLAY tab
  };

  // Builds the panels and the animator under `canvas` and fills the scene's UpgradeManager
  // (when there is one) with the tables. Call after the start guide and the map are built,
  // so the panel's buttons sit above the guide's full-screen control and the tabs above
  // the map (the PLAY tab closes it).
  static Panels Build(Transform* canvas);
  // The designer's tables and sprites.
  static void FillTables(UpgradeManager& manager);
  static GameObject* BuildBanner(const nlohmann::json& params);
};

}  // namespace salvo
