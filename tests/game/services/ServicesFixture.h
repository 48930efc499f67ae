#pragma once
// A fresh run with the audio, effects and tween stages, empty preferences, the debug log
// on, and two small prefabs to pool: a plain object and a one-shot particle effect.
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ui/GameSettings.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

class ServicesFixture : public EngineFixture {
 protected:
  static constexpr const char* kPlain = "test/services/plain";
  static constexpr const char* kEffect = "test/services/effect";

  void SetUp() override {
    EngineFixture::SetUp();
    Audio::Install();
    Fx::Install();
    Tweens::Install();
    Prefs::DeleteAll();
    Log::SetDebugEnabled(true);
    Log::StartCapture();
    if (!Prefabs::Has(kPlain))
      Prefabs::Register(kPlain, [](const nlohmann::json&) { return GameObject::Create("plain"); });
    if (!Prefabs::Has(kEffect)) {
      Prefabs::Register(kEffect, [](const nlohmann::json&) {
        GameObject* root = GameObject::Create("effect");
        auto* system = root->AddComponent<ParticleSystem>();
        system->main.looping = false;
        system->main.duration = 1.f;
        system->emission.rateOverTime = 100.f;
        system->emission.bursts = {ParticleBurst{0.f, 30, 1, 0.01f}};
        GameObject* child = GameObject::Create("sparks", root->transform());
        child->AddComponent<ParticleSystem>()->emission.bursts = {ParticleBurst{0.f, 5, 1, 0.01f}};
        return root;
      });
    }
  }
  void TearDown() override {
    Time::SetWallClockForTest(std::nullopt);
    Log::SetDebugEnabled(true);
    Prefs::DeleteAll();
    EngineFixture::TearDown();
  }

  // The run's GameSettings, loaded from whatever the test stored first.
  static GameSettings* MakeSettings() {
    return GameObject::Create("Settings")->AddComponent<GameSettings>();
  }
};

}  // namespace salvo::testing
