#pragma once
// A fresh run with the camera stages (virtual cameras, tweens, input), empty preferences,
// a flow controller to set flags on, and a camera director on a real camera with a player
// camera following a track follower.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/vcam/VirtualCameras.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/strike/EndGamer.h"
#include "game/strike/_3DButtonListener.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

// An end-game controller that writes down what the cameras told it.
class RecordingEndGamer : public EndGamer {
 public:
  std::vector<std::string> calls;  // by name: literals need not share an address
  void OnEnteredEndGame() override { calls.push_back("entered"); }
  void OnCameraPoseStarted() override { calls.push_back("poseStarted"); }
  void OnCameraPoseFinished() override { calls.push_back("poseFinished"); }
};

class CameraFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    VirtualCameras::Install();
    Tweens::Install();
    Input::Install();
    Prefs::DeleteAll();
    game = GameObject::Create("game")->AddComponent<GameManager>();
    GameObject* real = GameObject::Create("real camera");
    camera = real->AddComponent<Camera>();
    brain = real->AddComponent<VirtualCameraBrain>();
    cameras = real->AddComponent<CameraManager>();
    follower = GameObject::Create("follower")->transform();
    cameras->PlayerCam = Cam("PlayerCam");
    cameras->PlayerCam->follow = follower;
    cameras->PlayerCam->lookAt = GameObject::Create("aim", follower)->transform();
    cameras->PlayerCam->followOffset = Vector3(0.f, 5.f, -20.f);
    cameras->PlayerCam->trackedObjectOffset = Vector3(0.f);
    cameras->InitialCam = Cam("InitialCam");
    cameras->InitialUnderwaterCam = Cam("InitialUnderwaterCam");
    cameras->FPSPlayerCam = Cam("FPSPlayerCam");
    auto* listener = GameObject::Create("listener")->AddComponent<_3DButtonListener>();
    controller = GameObject::Create("controller")->AddComponent<RecordingEndGamer>();
    listener->endGamer = controller;
  }
  void TearDown() override {
    Prefs::DeleteAll();
    EngineFixture::TearDown();
  }

  static VirtualCamera* Cam(const char* name) {
    return GameObject::Create(name)->AddComponent<VirtualCamera>();
  }

  GameManager* game = nullptr;
  Camera* camera = nullptr;
  VirtualCameraBrain* brain = nullptr;
  CameraManager* cameras = nullptr;
  Transform* follower = nullptr;
  RecordingEndGamer* controller = nullptr;
};

}  // namespace salvo::testing
