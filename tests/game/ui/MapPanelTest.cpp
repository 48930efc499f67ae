// The progress map's page of cards around the current mission, and its lists.
#include "game/ui/MapPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// Fills a five-card map panel for a given mission and checks the header, numbers, colours, icons
// and buttons, then its opening and closing events. The fixture builds the panel inactive and
// complete, so the first test can call SetUp directly while the second shows the panel and lets
// that trigger the setup. Missions are counted from 0 inside and from 1 on the cards.
constexpr int kCards = 5;

class MapPanelTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* root = GameObject::Create("map");
    // Deactivated before the panel is added, so its showing code does not run while the lists are
    // still empty.
    root->SetActive(false);
    map = root->AddComponent<MapPanel>();
    map->missionHeaderTxt = GameObject::Create("header", root->transform())->AddComponent<Text>();
    // Three mission icons told apart by their texture coordinates.
    for (int i = 0; i < 3; ++i) {
      Sprite icon;
      // The x coordinate carries the icon's index, which the test compares later on.
      icon.uvMin = Vector2(static_cast<float>(i), 0.f);
      map->missionSprites.push_back(icon);
    }
    for (int i = 0; i < kCards; ++i) {
      GameObject* object = GameObject::Create("card", root->transform());
      auto* card = object->AddComponent<MapButton>();
      card->button = object->AddComponent<Button>();
      card->cardStateImage = object->AddComponent<Image>();
      card->gameModeImage = GameObject::Create("icon", object->transform())->AddComponent<Image>();
      card->dotImage = GameObject::Create("dot", object->transform())->AddComponent<Image>();
      card->missionText = GameObject::Create("number", object->transform())->AddComponent<Text>();
      // The order of this list is the order on the page: entry i shows the i-th mission of the
      // page.
      map->mapButtons.emplace_back(card);
    }
  }

  MapButton& Card(int i) const { return *map->mapButtons[static_cast<std::size_t>(i)]; }

  MapPanel* map = nullptr;
};

// A page starts at the mission minus its remainder by 5, and card i shows that start + i + 1.
// Mission 7 gives 7 - 2 = 5, so the cards read 006 to 010 and the third, 008, is current. The
// header prints the index itself with at least two digits, hence 07 beside card 008.
TEST_F(MapPanelTest, CardsShowAPageOfMissionsAroundTheCurrentOne) {
  enum State { kDone, kCurrent, kLocked };
  struct Case {
    int mission;
    const char* header;
    std::vector<std::string> numbers;
    std::vector<State> states;
  };
  const Case cases[] = {
      {.mission = 7,
       .header = "MISSION 07",
       .numbers = {"006", "007", "008", "009", "010"},
       .states = {kDone, kDone, kCurrent, kLocked, kLocked}},
      {.mission = 0,
       .header = "MISSION 00",
       .numbers = {"001", "002", "003", "004", "005"},
       .states = {kCurrent, kLocked, kLocked, kLocked, kLocked}},
      {.mission = 14,
       .header = "MISSION 14",
       .numbers = {"011", "012", "013", "014", "015"},
       .states = {kDone, kDone, kDone, kDone, kCurrent}},
      {.mission = 123,
       .header = "MISSION 123",
       .numbers = {"121", "122", "123", "124", "125"},
       .states = {kDone, kDone, kDone, kCurrent, kLocked}},
      // The largest counter: the page past it is numbered without wrapping.
      {.mission = 2147483647,
       .header = "MISSION 2147483647",
       .numbers = {"2147483646", "2147483647", "2147483648", "2147483649", "2147483650"},
       .states = {kDone, kDone, kCurrent, kLocked, kLocked}},
  };
  // One panel serves all rows, so SetUp must overwrite every colour, number and button state left
  // by the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission);
    map->SetUp(c.mission);
    EXPECT_EQ(map->missionHeaderTxt->text, c.header);
    for (int i = 0; i < kCards; ++i) {
      SCOPED_TRACE(i);
      const MapButton& card = Card(i);
      const State state = c.states[static_cast<std::size_t>(i)];
      EXPECT_EQ(card.missionText->text, c.numbers[static_cast<std::size_t>(i)]);
      // Finished and locked cards cannot be pressed; the current one is the single way forward.
      EXPECT_EQ(card.button->interactable, state == kCurrent);
      const Color cardColor = state == kDone      ? map->completeCardColor
                              : state == kCurrent ? map->currentCardColor
                                                  : map->notCompleteCardColor;
      EXPECT_EQ(card.cardStateImage->color, cardColor);
      const Color dot = state == kDone      ? Color(0.f, 1.f, 0.f, 1.f)
                        : state == kCurrent ? Color::white()
                                            : map->dotRed;
      EXPECT_EQ(card.dotImage->color, dot);
      // Icons repeat past the last one: index modulo the number of icons.
      const long long k = static_cast<long long>(c.mission) - c.mission % kCards + i;
      // For mission 7, k runs from 5 to 9 and the icons are 2, 0, 1, 2, 0. It is a long long
      // because the last row reaches 2147483645 + 4, beyond a 32-bit int.
      EXPECT_EQ(card.gameModeImage->sprite.uvMin.x, static_cast<float>(k % 3));
      EXPECT_EQ(card.gameModeImage->color, Color::white());
    }
  }
}

TEST_F(MapPanelTest, ShowingSetsUpThenRaisesOpenedAndTheCurrentCardClosesIt) {
  Prefs::SetInt("mission", 3);  // no mission loader: the stored index is the current one
  std::vector<std::string> events;
  // The listener records the header at the moment of the event, so an event raised before the
  // setup would record the wrong text.
  map->OnMapPanelOpened.AddListener(
      [&] { events.push_back("opened " + map->missionHeaderTxt->text); });
  map->OnMapPanelClosed.AddListener([&] { events.push_back("closed"); });
  map->gameObject()->SetActive(true);
  ASSERT_EQ(events, std::vector<std::string>{"opened MISSION 03"});
  // Index 3 lies on the page starting at 0, so card 3 is the current one.
  Card(3).button->onClick.Invoke();
  EXPECT_FALSE(map->gameObject()->activeSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"opened MISSION 03", "closed"}));
  // Shown again, the current card still closes it once (it joined the button once).
  map->gameObject()->SetActive(true);
  Card(3).button->onClick.Invoke();
  EXPECT_EQ(events.size(), 4u);
  // The scene going away with the map open is no closing: the start guide must not show.
  map->gameObject()->SetActive(true);
  Object::Destroy(map->gameObject());
  Frames(1);
  // Four events from the two rounds plus the third opening make five; a sixth would be a closing
  // raised by the destruction.
  EXPECT_EQ(events.size(), 5u);
  // The fixture does not clear the stored index, so the test removes it before others can read it.
  Prefs::DeleteAll();
}

}  // namespace
}  // namespace salvo
