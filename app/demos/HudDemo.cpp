/*
 * Shows the game's own HUD over a sea scene and steps it through two stages. Build creates the
 * canvas, lets the interface builder fill it and passes it to HudStages, which does the rest from
 * Update. The stage number moves from 0 to 1 on the first update and to 2 once the scope time is
 * reached, so each set of changes is applied once.
 */
#include "app/demos/HudDemo.h"

#include <cstdio>

#include "app/demos/DemoScenery.h"
#include "content/InterfacePrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/core/Extension.h"
#include "game/ui/CanvasManager.h"

namespace salvo {
namespace {

// Game seconds at which the sniper scope replaces the boat hints.
constexpr float kScopeAt = 3.f;

class HudStages : public Component {
 public:
  // A checked reference: once the canvas is gone, Update returns early and the stage stays where
  // it is.
  Ref<CanvasManager> hud;
  int stage = 0;

  void Update() override {
    CanvasManager* canvas = hud.get();
    if (canvas == nullptr)
      return;
    if (stage == 0) {
      stage = 1;
      canvas->OnFPSGameStarted();
      canvas->OnHealthChange(0.3f);
      canvas->OnUpdateRocketUI(0.65f);
      canvas->EnableReleaseText(true);
      canvas->EnableFireRateImg();
      canvas->OpenAirForceFixedKill(true);
      // Raises the counter in single steps from its current value, as two separate kills would;
      // from 0 it reads 1, then 2.
      for (int kill = 0; kill < 2; ++kill)
        canvas->SetAirForceKillCount(canvas->airForceKillCount() + 1);
      canvas->AirForceKillUIAnim();
      Extension::SetActive(canvas->FpsTutorial, true);
      Extension::SetActive(canvas->LookUpText, true);
      for (const Ref<RectTransform>& marker : {canvas->boatMarker, canvas->rocketMarker})
        if (marker) {
          marker->gameObject()->SetActive(true);
          // The boat marker goes to x -420 and the rocket marker to 420, both at height 120; a
          // marker that is not set is skipped.
          marker->anchoredPosition = Vector2(marker == canvas->boatMarker ? -420.f : 420.f, 120.f);
        }
      std::printf("hud: boat display shown (health 0.3, pulse %s, kills %d)\n",
                  canvas->bloodAnimActive ? "on" : "off", canvas->airForceKillCount());
    } else if (stage == 1 && Time::time() >= kScopeAt) {
      // No branch handles stage 2, so this ends the sequence.
      stage = 2;
      Extension::SetActive(canvas->FpsTutorial, false);
      Extension::SetActive(canvas->LookUpText, false);
      Extension::SetActive(canvas->releaseText, false);
      // Sniper levels aim through the scope, without the reticle.
      Extension::SetActive(canvas->targetObject, false);
      // UpdateAwpUI takes no argument, so the flag has to be set before the call.
      canvas->isAwpUIActive = true;
      canvas->UpdateAwpUI();
      std::printf("hud: sniper scope shown\n");
    }
  }
};

}  // namespace

void HudDemo::Build() {
  DemoScenery::Sky(Color(0.8f, 0.86f, 0.9f), Color(0.2f, 0.42f, 0.74f));
  DemoScenery::Sea(300.f, 60);
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>();
  cameraObject->transform()->SetPosition(Vector3(0.f, 3.f, 0.f));

  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  auto* canvas = root->AddComponent<CanvasManager>();
  // Must run before HudStages uses the canvas, and before the guide below can be hidden.
  InterfacePrefabs::BuildHud(canvas);
  // The start guide belongs to the start screen, not to a boat fight.
  Extension::SetActive(canvas->guide, false);
  GameObject::Create("stages")->AddComponent<HudStages>()->hud = Ref<CanvasManager>(canvas);
}

}  // namespace salvo
