#pragma once
// The strike's input: while a finger holds, a ray from the camera through the crosshair
// looks for a target button and forwards the press to the shooter. It also owns the
// mission's strikeable ships, the combined health bar and the test whether every ship is
// destroyed, which ends the strike. Its enabled state gates all strike input.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/ships/BattleshipBase.h"
#include "game/strike/EndGamer.h"
#include "game/strike/_3DButton.h"

namespace salvo {

class Image;

class _3DButtonListener : public SceneDependentSingleton<_3DButtonListener> {
 public:
  static constexpr float kDefaultHitRange = 250.f;
  // Seconds the health bar takes to a new value.
  static constexpr float kHealthBarSeconds = 0.4f;

  std::vector<Ref<_3DButton>> _3DButtons;
  float hitRange = kDefaultHitRange;  // metres, both rays
  std::vector<Ref<BattleshipBase>> battleships;
  Ref<EndGamer> endGamer;
  float _radiusMultiplyMissileCollider = 0.2f;
  float _heightMultiplyMissileCollider = 0.2f;
  float _missileScaleValue = 4.f;
  Ref<_3DButton> lastPressedButton;
  Vector2 centerPos{0.f};  // screen centre, pixels
  // The strike's header for this target ("SINK THE CARRIER GROUP!"); empty keeps the
  // mission's own.
  std::string endGameHeader;

  void Awake() override;
  // Gives the current mission this target's header, which the display shows at the strike.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The authoring step: gathers the buttons and the ships beneath (in hierarchy order,
  // numbering the ships) and the controller on this object.
  void CollectTargets();

  bool destroyedAllShips() const;
  Image* battleShipHealthUI() const;
  void OnHealthUpdated();
  void OnDestroyedShip(BattleshipBase* ship);

 private:
  _3DButton* ButtonUnderCrosshair(bool& hitSomething) const;
};

}  // namespace salvo
