#pragma once
// The progress map: a row of mission cards, one page of consecutive missions holding the
// current one (the page starts at a multiple of the card count). Missions before the
// current one show as completed, later ones as locked; pressing the current card closes
// the map. Shown at scene start after a completed mission (MissionManager); raises
// OnMapPanelOpened once set up and OnMapPanelClosed when hidden.
#include <string>
#include <vector>
#include "game/ui/HiddenPanelInstance.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/MapButton.h"

namespace salvo {

class MapPanel : public Component, public HiddenPanelInstance<MapPanel> {
 public:
  Ref<Text> missionHeaderTxt;
  Color dotRed{0.85f, 0.2f, 0.2f, 1.f};  // dot of locked missions
  Sprite whiteDotSprite;
  Sprite yellowDotSprite;
  // One icon per mission index (also the display's mission icon).
  std::vector<Sprite> missionSprites;
  std::vector<std::string> missionKindNames;
  // "MISSION " and the 1-based mission number with at least two digits: the map's header
  // names the mission just completed so, the display the current one.
  static std::string MissionTitle(long long number);  // one per mission index, beside the icons
  Sprite notCompleteCardSprite;
  Sprite currentCardSprite;
  Sprite completeCardSprite;
  std::vector<Ref<MapButton>> mapButtons;  // left to right
  // Card tints of the three states (the card sprites are drawn in these colours).
  Color notCompleteCardColor{0.35f, 0.38f, 0.45f, 1.f};
  Color currentCardColor{1.f, 0.78f, 0.15f, 1.f};
  Color completeCardColor{0.2f, 0.62f, 0.3f, 1.f};

  Event<> OnMapPanelOpened;
  Event<> OnMapPanelClosed;

  MapPanel();
  void OnEnable() override;
  void OnDisable() override;

  // Fills the header and the cards for mission index m (0-based).
  void SetUp(int missionIndex);
  // The current card's press.
  void Close();

  // The icon of a mission index (index modulo the number of icons); empty without icons.
  Sprite MissionSprite(long long missionIndex) const;

 private:
  bool listening_ = false;
};

}  // namespace salvo
