/*
 * Each time the panel is enabled it rebuilds the page from the mission index and then raises the
 * opened event. SetUp finds the current card's place on the page and derives the other cards'
 * mission indices, sprites and colours from their distance to it. Pressing the current card runs
 * Close, which only deactivates the object; the closed event comes from OnDisable, so hiding the
 * panel in another way raises it too.
 */
#include "game/ui/MapPanel.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/ListIndex.h"
#include "game/core/MissionManager.h"

namespace salvo {

namespace {
std::string Padded(long long value, int digits) {
  char buffer[32];
  // The width is a minimum: 7 with three digits gives "007", while 1234 stays whole.
  std::snprintf(buffer, sizeof buffer, "%0*lld", digits, value);
  return buffer;
}
}  // namespace

MapPanel::MapPanel() {
  // Raising the lists with no subscriber is safe.
  OnMapPanelOpened.AddListener([] {});
  OnMapPanelClosed.AddListener([] {});
}

void MapPanel::OnEnable() {
  const MissionManager* missions = MissionManager::Find();
  // Without a manager in the scene the index comes from GetMissionID.
  SetUp(missions != nullptr ? missions->currentMissionIndex : MissionManager::GetMissionID());
  OnMapPanelOpened.Invoke();
}

void MapPanel::OnDisable() {
  // Closing, not the scene going away with the map still open.
  if (gameObject()->isDestroyed())
    return;
  OnMapPanelClosed.Invoke();
}

std::string MapPanel::MissionTitle(long long number) {
  return "MISSION " + Padded(number, 2);
}

Sprite MapPanel::MissionSprite(long long missionIndex) const {
  // An empty list has no valid index to wrap to, so it is answered before ListIndex is called.
  if (missionSprites.empty())
    return Sprite{};
  return missionSprites[ListIndex(missionIndex, missionSprites.size())];
}

void MapPanel::SetUp(int m) {
  if (missionHeaderTxt)
    missionHeaderTxt->text = MissionTitle(m);
  const int n = static_cast<int>(mapButtons.size());
  if (n == 0)
    return;
  // With m = 7 and five cards, c is 2 and the page covers indices 5 to 9, shown as 006 to 010; the
  // third card is current.
  const int c = static_cast<int>(ListIndex(m, static_cast<std::size_t>(n)));
  for (int i = 0; i < n; ++i) {
    MapButton* card = mapButtons[static_cast<std::size_t>(i)].get();
    // An unset card is skipped but keeps its place, so the numbers after it do not shift.
    if (card == nullptr)
      continue;
    // Wide enough for the page after the largest mission number a counter can hold.
    const long long k = static_cast<long long>(m) - c + i;
    const bool current = i == c;
    if (card->button) {
      card->button->interactable = current;
      // SetUp runs at every showing; the flag keeps Close from being added again each time.
      if (current && !listening_) {
        listening_ = true;
        card->button->onClick.AddListener(this, &MapPanel::Close);
      }
    }
    if (card->cardStateImage) {
      card->cardStateImage->sprite = i < c     ? completeCardSprite
                                     : current ? currentCardSprite
                                               : notCompleteCardSprite;
      card->cardStateImage->color = i < c     ? completeCardColor
                                    : current ? currentCardColor
                                              : notCompleteCardColor;
    }
    if (card->dotImage) {
      card->dotImage->sprite = current ? yellowDotSprite : whiteDotSprite;
      card->dotImage->color = i < c ? Color(0.f, 1.f, 0.f, 1.f) : current ? Color::white() : dotRed;
    }
    if (card->gameModeImage) {
      card->gameModeImage->sprite = MissionSprite(current ? m : k);
      card->gameModeImage->color = Color::white();
    }
    // k is 0-based and the card shows the 1-based number, so index 7 reads "008" while the header,
    // given m itself, reads "MISSION 07".
    if (card->missionText)
      card->missionText->text = Padded(k + 1, 3);
    if (card->kindText && !missionKindNames.empty())
      card->kindText->text = missionKindNames[ListIndex(current ? m : k, missionKindNames.size())];
  }
}

void MapPanel::Close() {
  gameObject()->SetActive(false);
}

}  // namespace salvo
