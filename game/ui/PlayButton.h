#pragma once
// The start screen's tab pair: the play button and the upgrade tab, with a yellow highlight
// behind the tab in view. The upgrade tab opens the upgrade view (the main upgrade panel);
// the play button goes back to the play view, or in the play view closes the progress map.
// Content binds the buttons to PlayYellowToUpgrade and PlayButtonClickEvent.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace salvo {

class PlayButton : public Component {
 public:
  Ref<Button> button;
  // Where the highlight sits in the upgrade view; in the play view it sits on `button`.
  Ref<Transform> upgradeTransform;
  Ref<Transform> buttonYellowTransform;  // the highlight
  Ref<Text> playButtonText;
  // Shown on the play button in the upgrade view, in place of its text.
  Ref<GameObject> mapObject;
  // The upgrade tab's icon and label: white in the play view, black on the highlight.
  Ref<Image> upgradeImage;
  Ref<Text> upgradeText;
  bool playbuttonMoved = false;  // the upgrade view is showing
  float moveSeconds = 0.2f;      // the highlight's move and the tab's colour change

  void PlayYellowToUpgrade();
  void PlayYellowToCenter();
  // The play button's click: back to the play view, or, in it, closes the map.
  void PlayButtonClickEvent();

 private:
  // The upgrade view (highlight on the upgrade tab, main upgrade panel and map shown) or the
  // play view.
  void ShowView(bool upgrade);
  void MoveHighlightTo(Transform* target);
  void TintUpgradeTab(Color color);
};

}  // namespace salvo
