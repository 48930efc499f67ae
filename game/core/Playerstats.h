#pragma once
// The numbers of one attempt: missiles gained, money earned and kills. Every attempt runs
// in a freshly loaded scene, so they start at 0.
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ManagerAccess.h"
#include "game/core/Saturating.h"

namespace salvo {

class Playerstats : public Component, public ManagerAccess<Playerstats> {
 public:
  // The statistics of the scene; set when created.
  static inline ClassWide<Ref<Playerstats>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static Playerstats* Find() { return instance->get(); }

  // Missiles gained (losses do not reduce it).
  int missile = 0;
  int rewards = 0;
  int kills = 0;

  void Awake() override { instance = Ref<Playerstats>(this); }

  void OnGainMissile(int n) { missile = SaturatingAdd(missile, n); }
  // Only through MoneyManager::Increment.
  void OnReward(int n) { rewards = SaturatingAdd(rewards, n); }
  void OnKill() { kills = SaturatingAdd(kills, 1); }
  // Hand (rewards, missile, kills) to the fail or complete panel of the display.
  void OnFail();
  void OnComplete();
};

}  // namespace salvo
