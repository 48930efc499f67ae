#pragma once
// The backdrop behind every full-screen panel, carrying their header ("MISSION COMPLETED",
// "SETTINGS", ...). It follows the result panels, the map, the settings panel and the start
// upgrade panel through their lists; Initialize() joins the lists of this scene's result
// panels and map, and the settings and upgrade panels join the handlers below themselves.
#include <string>
#include "game/ui/HiddenPanelInstance.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace salvo {

class GeneralBackgroundPanel : public Component,
                               public HiddenPanelInstance<GeneralBackgroundPanel> {
 public:
  Ref<Text> BGText;
  std::string BGTextStored;  // the header kept while the settings panel is open
  Ref<GameObject> settingsBG;
  Ref<GameObject> upgradeBG;
  Ref<GameObject> mapBG;
  // Whether the start upgrade panel showed when settings opened (written by the settings).
  bool wasStartUpgradePanelActive = false;

  // Joins the complete, fail and map panels' lists (once, by the canvas director).
  void Initialize();

  void OnCompletePanelPresented();
  void OnFailPanelPresented();
  void OnSettingsPanelOpened();
  void OnSettingsPanelClosed();
  void OnUpgradePanelOpened();
  void OnUpgradePanelClosed();
  void OnMapPanelOpened();
  void OnMapPanelClosed();

 private:
  void SetHeader(const char* header);
  void Show(bool visible);
};

}  // namespace salvo
