// The backdrop's header and layers as panels open and close over each other.
#include "game/ui/GeneralBackgroundPanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/ui/MapPanel.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// The backdrop and its three layers begin hidden, so whatever shows later was switched on by a
// panel opening.
class GeneralBackgroundPanelTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* root = GameObject::Create("background");
    back = root->AddComponent<GeneralBackgroundPanel>();
    back->BGText = GameObject::Create("header", root->transform())->AddComponent<Text>();
    back->settingsBG = GameObject::Create("settingsBG", root->transform());
    back->upgradeBG = GameObject::Create("upgradeBG", root->transform());
    back->mapBG = GameObject::Create("mapBG", root->transform());
    for (GameObject* layer : {back->settingsBG.get(), back->upgradeBG.get(), back->mapBG.get()})
      layer->SetActive(false);
    root->SetActive(false);
    GameObject* mapObject = GameObject::Create("map");
    // Deactivated before the panel component is added, so that building the map does not count as
    // opening it.
    mapObject->SetActive(false);
    map = mapObject->AddComponent<MapPanel>();
    // The map is registered before Initialize, because the backdrop follows it from then on: the
    // first test only switches the map's object on and off and never calls a backdrop method for
    // it.
    MapPanel::SetInstance(map);
    back->Initialize();
  }

  bool Shown() const { return back->gameObject()->activeSelf(); }

  GeneralBackgroundPanel* back = nullptr;
  MapPanel* map = nullptr;
};

TEST_F(GeneralBackgroundPanelTest, SettingsOverTheMapKeepTheMapsBackdrop) {
  map->gameObject()->SetActive(true);
  EXPECT_EQ(back->BGText->text, "PROGRESS MAP");
  EXPECT_TRUE(Shown());
  // The map uses the settings layer as well as its own, which is why closing the settings must not
  // simply switch that layer off.
  EXPECT_TRUE(back->settingsBG->activeSelf());
  EXPECT_TRUE(back->mapBG->activeSelf());

  back->OnSettingsPanelOpened();
  EXPECT_EQ(back->BGText->text, "SETTINGS");
  // Has to be set between opening and closing, since the close uses it to decide whether the
  // backdrop stays.
  back->wasStartUpgradePanelActive = true;  // the settings panel says what it covered
  back->OnSettingsPanelClosed();
  EXPECT_EQ(back->BGText->text, "PROGRESS MAP") << "the header comes back";
  EXPECT_TRUE(back->settingsBG->activeSelf()) << "the map still shows";
  EXPECT_TRUE(Shown());

  map->gameObject()->SetActive(false);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(back->settingsBG->activeSelf());
  EXPECT_FALSE(back->mapBG->activeSelf());
}

TEST_F(GeneralBackgroundPanelTest, SettingsOverTheStartScreenHideWhatTheyShowed) {
  struct Case {
    bool overUpgradePanel;
    bool shownAfter;
  };
  // With false, closing the settings hides the whole backdrop although the header already reads
  // UPGRADE again; with true, the backdrop stays up for the upgrade panel.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.overUpgradePanel);
    back->OnUpgradePanelOpened();
    EXPECT_EQ(back->BGText->text, "UPGRADE");
    EXPECT_TRUE(back->upgradeBG->activeSelf());
    back->OnSettingsPanelOpened();
    back->wasStartUpgradePanelActive = c.overUpgradePanel;
    back->OnSettingsPanelClosed();
    EXPECT_EQ(back->BGText->text, "UPGRADE");
    EXPECT_FALSE(back->settingsBG->activeSelf());
    EXPECT_EQ(Shown(), c.shownAfter);
    // Both rows end with everything hidden, so the second starts from the same state as the first.
    back->OnUpgradePanelClosed();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(back->upgradeBG->activeSelf());
  }
}

}  // namespace
}  // namespace salvo
