#include "content/CameraRig.h"

#include "content/LaunchCinematics.h"
#include "content/LaunchRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/OutlineRenderer.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraBrain.h"
#include "game/camera/CameraManager.h"
#include "game/camera/LayerCameraCulling.h"

namespace salvo {

namespace {
// Opening and run draw distances of every layer, metres, and the widening's seconds.
constexpr float kOpeningCull = 250.f;
constexpr float kRunCull = 900.f;
constexpr float kCullWidening = 2.f;

VirtualCamera* Fixed(const char* name, Transform* parent, Vector3 position, Vector3 lookAt) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetPosition(position);
  object->transform()->LookAt(lookAt);
  return object->AddComponent<VirtualCamera>();
}

VirtualCamera* Chase(const char* name, Transform* parent, Transform* follow, Transform* lookAt,
                     Vector3 followOffset, Vector3 aimOffset) {
  auto* cam = GameObject::Create(name, parent)->AddComponent<VirtualCamera>();
  cam->follow = follow;
  cam->followOffset = followOffset;
  cam->followDamping = 0.3f;
  cam->lookAt = lookAt;
  cam->trackedObjectOffset = aimOffset;
  cam->horizontalDamping = 0.2f;
  cam->verticalDamping = 0.2f;
  return cam;
}
}  // namespace

CameraManager* CameraRig::Build(Transform* camFollower, Transform* player) {
  GameObject* real = GameObject::Create("Main Camera");
  real->SetTag("MainCamera");
  auto* camera = real->AddComponent<Camera>();
  auto* brain = real->AddComponent<VirtualCameraBrain>();
  brain->defaultBlend = BlendDefinition{BlendStyle::kEaseInOut, 2.f};
  auto* culling = real->AddComponent<LayerCameraCulling>();
  culling->cullDistances.fill(kOpeningCull);
  culling->cullDistancesFinal.fill(kRunCull);
  culling->tweenTime = kCullWidening;
  auto* cameras = real->AddComponent<CameraManager>();
  cameras->mainCam = camera;
  cameras->cameraBrain = brain;
  cameras->outliner = real->AddComponent<OutlineRenderer>();
  // Shorter than the formation's 1.1 s to the end, so the warships' duel happens in the run.
  cameras->easeTime = 1.f;
  cameras->ease = Ease::kInOutSine;

  Transform* rig = GameObject::Create("VirtualCameras")->transform();
  // The player camera aims at a point that rides with the camera's follower, so the end move
  // (and a moving camp) can carry the aim elsewhere.
  Transform* aim = GameObject::Create("PlayerCamAim", camFollower)->transform();
  // Behind and above the formation (which is kFollowerLead behind the follower), looking
  // down the track at the follower: the formation sits low in the picture, the gates ahead.
  // About 9 m behind the formation: a portrait screen then shows the whole steering range.
  cameras->PlayerCam = Chase("PlayerCam", rig, camFollower, aim,
                             Vector3(0.f, 3.6f, -(kFollowerLead + 9.f)), Vector3(0.f));
  // The launch's closer look at the missile itself.
  cameras->PlayerCamOld =
      Chase("PlayerCamOld", rig, player, player, Vector3(0.f, 2.2f, -7.f), Vector3(0.f, 0.5f, 6.f));
  cameras->followCam = Chase("followCam", rig, nullptr, camFollower, Vector3(0.f), Vector3(0.f));
  cameras->followCam->transform()->SetPosition(Vector3(0.f, 9.f, -14.f));
  cameras->moveY = 4.f;
  cameras->moveYTime = 1.5f;
  cameras->underwaterFollowCam =
      Chase("underwaterFollowCam", rig, nullptr, camFollower, Vector3(0.f), Vector3(0.f));
  cameras->underwaterFollowCam->transform()->SetPosition(Vector3(0.f, -3.f, -14.f));

  // Opening shots: the pad (or the launcher under water) from the side, the track start
  // beyond it. They ride with the player's follower, as the launch sets do; built while the
  // follower is still at the origin, so these positions are in its frame.
  Transform* start = player->parent() != nullptr ? player->parent() : rig;
  const Vector3 pad = LaunchRig::kPad;
  cameras->InitialCam =
      Fixed("InitialCam", start, pad + Vector3(4.5f, 3.4f, -8.5f), pad + Vector3(0.f, 1.4f, 0.5f));
  const Vector3 tube = LaunchRig::kTube;
  cameras->InitialUnderwaterCam =
      Fixed("InitialUnderwaterCam", start, tube + Vector3(3.2f, 1.3f, -4.2f),
            tube + Vector3(0.f, 0.f, 0.8f));
  // The boat's gunner's eye until the boat carries it.
  cameras->FPSPlayerCam =
      Fixed("FPSPlayerCam", rig, Vector3(0.f, 3.f, 0.f), Vector3(0.f, 2.f, 40.f));

  // The strike's missiles look where the end move aims.
  Transform* lookPos = GameObject::Create("endGameLookPos", camFollower)->transform();
  lookPos->SetLocalPosition(cameras->trackedObjectOffset);
  cameras->endGameLookPos = lookPos;
  GameObject* confetti = GameObject::Create("confetti", real->transform());
  confetti->transform()->SetLocalPosition(Vector3(0.f, -1.f, 4.f));
  LaunchCinematics::AddConfetti(confetti);
  confetti->SetActive(false);
  cameras->confetti = confetti;
  return cameras;
}

}  // namespace salvo
