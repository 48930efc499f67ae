#pragma once
// The strike look: once the strike opens, the real camera turns to the focus point and the
// player drags the focus around inside a box; the camera keeps looking at it. Drags are
// scaled by screen size and density, so a finger covers the same share of the view on any
// phone.
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "game/core/ManagerAccess.h"
#include "game/strike/EndGamer.h"

namespace salvo {

class _3DCameraPoser : public Component, public ManagerAccess<_3DCameraPoser> {
 public:
  static inline ClassWide<Ref<_3DCameraPoser>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static _3DCameraPoser* Find() { return instance->get(); }
  // Extra vertical gain of the drag.
  static inline ClassWide<float> sensitivityMultiplierY{1.5f};

  bool enableInput = true;
  bool enableFocusPositioning = true;
  // The focus stays inside this collider's world box.
  Ref<Collider> PoseBoundsCollider;
  // Applied once to sensitivity at start.
  float sensitivityMultiplier = 1.f;
  // Focus metres per axis unit of drag on the reference screen.
  float sensitivity = 0.75f;
  // Each frame the smoothed drag moves 1/smoothing (clamped to 0..1) of the way to the new.
  float smoothing = 1.f;
  Ref<Transform> focus;
  Vector2 smoothMouseDelta{0.f};
  Vector2 currentMouseDelta{0.f};  // designer value; nothing reads it
  // The controller on the same object (found when created if not set).
  Ref<EndGamer> endGamer;
  // The real camera's local rotation when the strike began.
  Quaternion cachedRotation;
  // The reference screen: density (dpi) and size in pixels.
  float refDpi = 400.f;
  float refDpiRooted = 20.f;
  float refHeight = 2408.f;
  float refWidth = 1080.f;
  float dpiRooted = 20.f;

  // The real camera (the camera director's object).
  Transform* pivot() const;

  bool rotationSetuped() const { return _rotationSetuped; }
  // Setting it from false to true tells the controller the opening turn is done.
  void SetRotationSetuped(bool value);

  void Awake() override;
  void Start() override;
  void Update() override { FPSUpdateLook(); }

  void FPSUpdateLook();
  // Turns the real camera to the focus over 0.4 s, then lets the drag move the focus.
  void SetupRotation();

 private:
  bool _rotationSetuped = false;
  // The first strike frame was handled; kept apart from cachedRotation, which may well be
  // the identity if the camera looked straight along z when the strike began.
  bool lookStarted_ = false;
};

}  // namespace salvo
