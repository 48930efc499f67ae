/*
 * Switches the start screen between the play view and the upgrade view. The two public view
 * methods go through ShowView, which records the view in playbuttonMoved; PlayButtonClickEvent
 * reads that flag to choose between going back and hiding the map. The highlight and the tab
 * colours change by tweens, and the earlier tweens on a target are killed before a new one starts,
 * so quick presses replace a running change instead of competing with it.
 */
#include "game/ui/PlayButton.h"

#include "engine/core/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Extension.h"
#include "game/ui/MainUpgradePanel.h"
#include "game/ui/MapPanel.h"

namespace salvo {

namespace {
void SetMainUpgradePanelShown(bool shown) {
  MainUpgradePanel* panel = MainUpgradePanel::Find();
  // A panel hidden since it was built has not registered itself yet.
  if (panel == nullptr)
    panel = Scene::Current().FindObjectOfType<MainUpgradePanel>(true);
  if (panel != nullptr)
    panel->gameObject()->SetActive(shown);
}
}  // namespace

void PlayButton::PlayYellowToUpgrade() {
  ShowView(true);
}

void PlayButton::PlayYellowToCenter() {
  ShowView(false);
}

void PlayButton::ShowView(bool upgrade) {
  playbuttonMoved = upgrade;
  // An empty upgradeTransform gives a null target, and MoveHighlightTo then leaves the highlight
  // where it is. With no button bound, the play view uses this component's own transform.
  MoveHighlightTo(upgrade ? upgradeTransform.get() : button ? button->transform() : transform());
  SetMainUpgradePanelShown(upgrade);
  if (playButtonText)
    playButtonText->text = upgrade ? "" : "PLAY";
  Extension::SetActive(mapObject, upgrade);
  TintUpgradeTab(upgrade ? Color::black() : Color::white());
}

void PlayButton::PlayButtonClickEvent() {
  if (playbuttonMoved) {
    PlayYellowToCenter();
    return;
  }
  if (MapPanel* map = MapPanel::Find())
    map->gameObject()->SetActive(false);
}

void PlayButton::MoveHighlightTo(Transform* target) {
  if (!buttonYellowTransform || target == nullptr)
    return;
  Transform* highlight = buttonYellowTransform.get();
  Tweens::Kill(highlight);
  auto* rect = highlight->gameObject()->GetComponent<RectTransform>();
  if (rect == nullptr) {
    DOMove(highlight, target->position(), moveSeconds);
    return;
  }
  // Interface elements place by screen position (their transforms' positions are unused).
  const Vector2 end = RectTransform::FrameOf(target).origin;
  // The tween calls back after this method has returned, so the callbacks hold a Ref and test it
  // each time.
  Ref<RectTransform> moved(rect);
  Tweens::To(
      highlight, [moved] { return moved ? Vector3(moved->screenPosition(), 0.f) : Vector3(0.f); },
      [moved](Vector3 p) {
        if (moved)
          moved->SetScreenPosition(Vector2(p));
      },
      Vector3(end, 0.f), moveSeconds);
}

void PlayButton::TintUpgradeTab(Color color) {
  if (Image* image = upgradeImage.get()) {
    Tweens::Kill(image);
    Tweens::To(
        image, [image] { return image->color; }, [image](Color c) { image->color = c; }, color,
        moveSeconds);
  }
  if (Text* text = upgradeText.get()) {
    Tweens::Kill(text);
    Tweens::To(
        text, [text] { return text->color; }, [text](Color c) { text->color = c; }, color,
        moveSeconds);
  }
}

}  // namespace salvo
