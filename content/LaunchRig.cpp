/*
 * Builds the two launch sets under the player's spline follower, so they travel with it: a rocket
 * on a pad for air missions and a torpedo in a tube for underwater ones. Both are left inactive
 * and entered in the game manager's table by mission kind. In the air set a timeline moves the
 * rocket node from the pad to the follower's origin, while its signals trigger the hop and roll,
 * the camera change and the start of the run. The water set has only a short timeline that makes
 * the torpedo hop. The player and game manager receive pointers to the parts they need.
 */
#include "content/LaunchRig.h"

#include "content/ContentShapes.h"
#include "content/LaunchCinematics.h"

#include <memory>

#include "engine/anim/Timeline.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "game/camera/CinematicMissileEnabler.h"
#include "game/camera/UnderwaterCinematic.h"
#include "game/core/GameManager.h"
#include "game/run/PlayerManager.h"
#include "game/run/RunnerGameStarterAnimatorCompanion.h"

namespace salvo {

namespace {

// The height of the pad's deck, and the sizes of the launch models against the formation's.
constexpr Vector3 kPad = LaunchRig::kPad;
// Half the deck's 0.4 thickness, as the deck is centred on the pad's origin. Change both together,
// or the rocket will float or sink.
constexpr float kPadTop = 0.2f;
// Applied to the models node only. The largest rocket, 3.46 tall with nozzle and nose, stands
// about 2.08 high on the pad.
constexpr float kRocketScale = 0.6f;
constexpr float kTorpedoScale = 0.25f;

ParticleSystem* Flame(Transform* parent) {
  GameObject* object = GameObject::Create("flame", parent);
  auto* flame = object->AddComponent<ParticleSystem>();
  flame->main.playOnAwake = false;
  // Turns with the rocket it hangs from: down at lift-off, and backwards once the rocket has
  // pitched to 90 degrees.
  object->transform()->SetLocalEulerAngles(Vector3(90.f, 0.f, 0.f));  // down the rocket's base
  flame->main.startLifetime = ParticleRange(0.25f, 0.5f);
  flame->main.startSpeed = ParticleRange(3.f, 7.f);
  flame->main.startSize = ParticleRange(0.35f, 0.6f);
  flame->main.startColor = Color::FromHex("#ffc060");
  // Particles stay where they were emitted, so the climbing rocket leaves a trail instead of
  // dragging its flame along.
  flame->main.simulationSpace = ParticleSimulationSpace::kWorld;
  // With lifetimes averaging 0.375 seconds, about 34 particles are alive at a time.
  flame->emission.rateOverTime = 90.f;
  flame->shape.radius = 0.1f;
  flame->shape.angle = 10.f;
  auto glow = std::make_shared<Material>();
  glow->name = "launch flame";
  glow->shading = Shading::kAdditive;
  glow->texture = Fx::particleTexture();
  flame->material = glow;
  flame->colorOverLifetime.enabled = true;
  // Ends at zero alpha so that particles fade out instead of vanishing abruptly.
  flame->colorOverLifetime.color =
      Gradient::Linear(Color::FromHex("#fff0b0"), Color(1.f, 0.3f, 0.1f, 0.f));
  return flame;
}

// The rocket's flight from the pad, pointing up, to the formation's place, pointing ahead.
std::shared_ptr<const Timeline> LiftOff() {
  auto timeline = std::make_shared<Timeline>();
  const float t = LaunchRig::kLiftOffSeconds;
  TimelineAnimationTrack track;
  // Has to match the name given to SetBinding in Build, or the curves have no object to move.
  track.binding = "rocket";
  track.clip.name = "lift off";
  track.clip.length = t;
  auto curve = [](ClipProperty property, std::vector<Keyframe> keys) {
    return ClipCurve{"", property, AnimationCurve(std::move(keys))};
  };
  // The first keys repeat the position Build gives the rocket, so it doesn't jump when the
  // timeline starts. It climbs 4 units in the first 0.9 seconds and keeps its x until 0.8, which
  // clears the pad before it swings across. All positions end at 0, the follower's origin, and the
  // pitch of 90 degrees turns the nose from +y to +z. The lift-off time must stay above 0.9 to
  // keep the keys in order.
  track.clip.curves = {
      curve(ClipProperty::kPositionX, {{0.f, kPad.x}, {0.8f, kPad.x}, {t, 0.f}}),
      curve(ClipProperty::kPositionY,
            {{0.f, kPad.y + kPadTop}, {0.9f, kPad.y + kPadTop + 4.f}, {t, 0.f}}),
      curve(ClipProperty::kPositionZ, {{0.f, kPad.z}, {0.9f, kPad.z + 0.5f}, {t, 0.f}}),
      curve(ClipProperty::kEulerX, {{0.f, 0.f}, {0.9f, 10.f}, {t, 90.f}}),
  };
  timeline->animationTracks.push_back(std::move(track));
  // A hop on the pad, a roll as it climbs, the camera back to the player, then the run.
  timeline->signals = {{0.f, "DoJumpObject"},
                       {0.5f, "FullRotateObject"},
                       {LaunchRig::kToPlayerCamSeconds, "ToPlayerCam"},
                       {t, "StartGameAnimationEvent"}};
  // Reaches exactly to the last keys and the last signal; a shorter duration would cut off
  // StartGameAnimationEvent, which starts the run.
  timeline->duration = t;
  return timeline;
}

// The torpedo's hop in its tube a moment after the scene starts.
std::shared_ptr<const Timeline> Settle() {
  // Carries a signal and no animation track, so its player needs no binding.
  auto timeline = std::make_shared<Timeline>();
  timeline->signals = {{0.6f, "DoJumpObject"}};
  timeline->duration = 1.f;
  return timeline;
}

}  // namespace

// The player must already have its spline follower, since both sets are parented to it at once.
void LaunchRig::Build(PlayerManager* player, GameManager* game) {
  Transform* follower = player->splineFollower->transform();

  // Air: a rocket on a floating pad.
  GameObject* air = GameObject::Create("AirLaunch", follower);
  // A sibling of the rocket, not its parent, so the pad stays behind when the rocket lifts off.
  GameObject* pad = GameObject::Create("pad", air->transform());
  pad->transform()->SetLocalPosition(kPad);
  ContentShapes::Primitive("deck", pad->transform(), PrimitiveType::kBevelledBox,
                           ContentShapes::MakeMaterial("deck", "#596270"), Vector3(0.f),
                           Vector3(3.f, 0.4f, 3.f));
  ContentShapes::Primitive("stripe", pad->transform(), PrimitiveType::kBox,
                           ContentShapes::MakeMaterial("stripe", "#ffd21f"),
                           Vector3(0.f, 0.21f, 0.f), Vector3(2.2f, 0.02f, 0.3f));
  ContentShapes::Primitive("tower", pad->transform(), PrimitiveType::kBox,
                           ContentShapes::MakeMaterial("tower", "#c9ced6"), Vector3(1.1f, 1.f, 0.f),
                           Vector3(0.2f, 2.f, 0.2f));
  // This field holds the pad; the rocket itself goes to cinematicMissile below.
  game->rocketObject = pad;

  GameObject* rocket = GameObject::Create("CinematicRocket", air->transform());
  rocket->transform()->SetLocalPosition(kPad + Vector3(0.f, kPadTop, 0.f));
  // A node between the rocket and its models. The timeline writes the rocket's position and pitch,
  // while the hop and roll act on this node, so the two motions add up instead of overwriting each
  // other.
  Transform* models = GameObject::Create("models", rocket->transform())->transform();
  models->SetLocalScale(Vector3(kRocketScale));
  CinematicMissileEnabler* enabler = LaunchCinematics::BuildMissiles(models);
  game->cinematicMissile = rocket->transform();
  // Hung from the rocket rather than the scaled models node, so it keeps its own size and takes no
  // part in the hop or roll.
  game->initialFlame = Flame(rocket->transform());
  // The tail of the launch missile is its base; the flame points down from it.
  auto* companion = rocket->AddComponent<RunnerGameStarterAnimatorCompanion>();
  auto* director = rocket->AddComponent<TimelinePlayer>();
  director->SetTimeline(LiftOff());
  director->SetBinding("rocket", rocket->transform());
  // Keeps the rocket in its final pose, at the formation's place and pointing ahead, after the
  // timeline ends.
  director->wrapMode = TimelineWrapMode::kHold;
  director->signals().AddListener("ToPlayerCam", player, &PlayerManager::ToPlayerCam);
  director->signals().AddListener("DoJumpObject",
                                  [enabler, models] { enabler->DoJumpObject(models); });
  director->signals().AddListener("FullRotateObject",
                                  [enabler, models] { enabler->FullRotateObject(models); });
  director->signals().AddListener("StartGameAnimationEvent", companion,
                                  &RunnerGameStarterAnimatorCompanion::StartGameAnimationEvent);
  player->playableDirectorObject = director;
  air->SetActive(false);

  // Torpedo runs: the torpedo waits in its tube just behind the formation.
  GameObject* water = GameObject::Create("UnderwaterLaunch", follower);
  GameObject* tube = GameObject::Create("tube", water->transform());
  tube->transform()->SetLocalPosition(kTube);
  ContentShapes::Primitive("barrel", tube->transform(), PrimitiveType::kCylinder,
                           ContentShapes::MakeMaterial("barrel", "#2e3a46"), Vector3(0.f),
                           Vector3(0.45f, 1.2f, 0.45f), Vector3(90.f, 0.f, 0.f));
  ContentShapes::Primitive("ring", tube->transform(), PrimitiveType::kCylinder,
                           ContentShapes::MakeMaterial("ring", "#ffd21f"), Vector3(0.f, 0.f, 1.2f),
                           Vector3(0.5f, 0.05f, 0.5f), Vector3(90.f, 0.f, 0.f));
  // Lid, confetti and models all hang below this node, so the torpedo scale shrinks them together
  // and the lid keeps its clearance from the nose.
  GameObject* torpedo = GameObject::Create("torpedo", tube->transform());
  torpedo->transform()->SetLocalPosition(Vector3(0.f, 0.f, 0.5f));  // its nose out of the tube
  torpedo->transform()->SetLocalScale(Vector3(kTorpedoScale));
  UnderwaterCinematic* cinematic = LaunchCinematics::BuildTorpedoes(torpedo->transform());
  // The torpedo settles in its tube at the start, opening the lid and showing the guide.
  auto* intro = cinematic->gameObject()->AddComponent<TimelinePlayer>();
  intro->SetTimeline(Settle());
  // Passes the cinematic's own transform, which holds just the level models; the lid and confetti
  // are its siblings and don't hop with it.
  intro->signals().AddListener("DoJumpObject",
                               [cinematic] { cinematic->DoJumpObject(cinematic->transform()); });
  // As with the air set, the game manager gets the housing, here the tube, while the player gets
  // the torpedo's node.
  game->underwaterRocketObject = tube;
  player->rocketParentUnderwater = torpedo->transform();
  water->SetActive(false);

  // The kinds in a group share one object, so a change made to the set for one mission kind shows
  // in the others too. A new kind has to be added to one of these lists to get a launch set here.
  for (MissionType kind :
       {MissionType::Air, MissionType::Toxic, MissionType::Camp, MissionType::Atmospheric})
    game->GameMechanics.Set(kind, air);
  for (MissionType kind :
       {MissionType::Underwater, MissionType::CampUnderwater, MissionType::UnderwaterUp})
    game->GameMechanics.Set(kind, water);
}

}  // namespace salvo
