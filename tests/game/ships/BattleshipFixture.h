#pragma once
// A fresh run with what a warship meets: physics, effects, tweens, empty stored state, the
// settings, audio, gun upgrades, the warship level, a strike listener, the weak-marker
// pool and a camera director; warships built as the content builds them, and volleys.
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/BattleshipLevelManager.h"
#include "game/services/AudioManager.h"
#include "game/services/Pool.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipArea.h"
#include "game/strike/Missile.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/GameSettings.h"
#include "game/ui/UpgradeManager.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

class BattleshipFixture : public EngineFixture {
 protected:
  static constexpr const char* kMarker = "test/ships/weakMarker";

  void SetUp() override {
    EngineFixture::SetUp();
    Physics::Install();
    Fx::Install();
    Tweens::Install();
    Prefs::DeleteAll();
    SaveFile::DeleteAll();
    // Destruction plays a sound and haptics, which read the settings.
    GameObject::Create("settings")->AddComponent<GameSettings>();
    GameObject::Create("audio")->AddComponent<AudioManager>();
    upgrades = GameObject::Create("upgrades")->AddComponent<UpgradeManager>();
    levels = GameObject::Create("levels")->AddComponent<BattleshipLevelManager>();
    listener = GameObject::Create("target")->AddComponent<_3DButtonListener>();
    if (!Prefabs::Has(kMarker))
      Prefabs::Register(kMarker, [](const nlohmann::json&) {
        GameObject* marker = GameObject::Create("weakTargetNoText");
        GameObject::Create("text", marker->transform());
        return marker;
      });
    Pool::Build({{.name = "weakTargetNoText", .prefab = PrefabRef{kMarker, nullptr}, .size = 4}});
    // The camera looks along +z: weak hits are measured in the x-y plane.
    GameObject::Create("director")->AddComponent<CameraManager>();
  }
  void TearDown() override {
    Prefs::DeleteAll();
    SaveFile::DeleteAll();
    EngineFixture::TearDown();
  }

  // A ship at the origin with one area holding `fragments` kinematic fragments along x.
  // No random breaks and no random weak points unless a test asks for them.
  Battleship* MakeShip(int maxDamage, std::vector<float> fragmentsX = {}) {
    GameObject* shipObject = GameObject::Create("ship", listener->transform());
    auto* ship = shipObject->AddComponent<Battleship>();
    ship->maxDamageCount = maxDamage;
    ship->isOnetime = true;
    ship->battleshipIndex = static_cast<int>(listener->battleships.size());
    listener->battleships.emplace_back(ship);
    GameObject* areaObject = GameObject::Create("area", shipObject->transform());
    for (float x : fragmentsX) {
      GameObject* piece = GameObject::Create("piece", areaObject->transform());
      piece->transform()->SetLocalPosition(Vector3(x, 0.f, 0.f));
      piece->AddComponent<BoxCollider>();
      piece->AddComponent<Rigidbody>()->SetIsKinematic(true);
      piece->GetComponent<Rigidbody>()->SetUseGravity(false);
    }
    auto* area = areaObject->AddComponent<BattleshipArea>();
    area->explodeProbability = 0.f;
    area->Author();
    ship->Author();
    return ship;
  }
  // Gives the ship's area `count` damage effects one metre apart along x.
  static void AddEffects(Battleship* ship, int count) {
    BattleshipArea& area = AreaOf(ship);
    for (int i = 0; i < count; ++i) {
      GameObject* effect = GameObject::Create("effect", area.transform());
      effect->transform()->SetLocalPosition(Vector3(static_cast<float>(i), 0.f, 0.f));
      area.damageParticles.emplace_back(effect->AddComponent<ParticleSystem>());
    }
  }
  static BattleshipArea& AreaOf(Battleship* ship) { return *ship->battleshipAreas.front(); }

  // A fresh missile for every volley: one missile damages once.
  Missile* NewMissile() { return GameObject::Create("missile")->AddComponent<Missile>(); }
  void Volley(Battleship* ship, Vector3 point = Vector3(0.f), Missile* missile = nullptr) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = Vector3(0.f, 1.f, 0.f);
    ship->OnHitBattleship(missile != nullptr ? missile : NewMissile(), hit);
  }

  UpgradeManager* upgrades = nullptr;
  BattleshipLevelManager* levels = nullptr;
  _3DButtonListener* listener = nullptr;
};

}  // namespace salvo::testing
