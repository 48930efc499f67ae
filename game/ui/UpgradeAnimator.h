#pragma once
// The floating banner that names a purchase or a gun level step: one banner per reference
// point, rising by animMoveOffset and gone after about 1.7 s. Each gun has its own
// reference, offset, template and particles (upgradeAnimationTransforms).
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/time/Routine.h"
#include "game/core/GunType.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

// Where and how one gun's banner shows.
struct AnimData {
  Ref<Transform> upgradeTransform;  // the banner rises here (an interface element)
  Vector3 animPosOffset{0.f};       // from the reference, canvas units (x, y used)
  Ref<ParticleSystem> gunLevelUpgradeParticle;
  Ref<ParticleSystem> circleUpgradeParticle;
  PrefabRef promotionTemplate;  // a tree with a Text and a RectTransform at its root
};

class UpgradeAnimator : public SceneDependentSingleton<UpgradeAnimator> {
 public:
  // The banners' text (shown in upper case).
  std::string upgradeName;
  // Reference points; entry 0 is set per gun by UpgradeAnimPosRef.
  std::vector<Ref<Transform>> animPosRefs;
  Vector3 animPosOffset{0.f};
  Vector3 animMoveOffset{0.f, 160.f, 0.f};  // canvas units the banner rises
  PrefabRef animElementTemplate;
  std::map<GunType, AnimData> upgradeAnimationTransforms;
  Ref<ParticleSystem> gunLevelUpgradeParticle;
  Ref<ParticleSystem> circleUpgradeParticle;
  // Live banners, oldest first.
  std::vector<Ref<GameObject>> animElements;
  Coroutine onUpgradeCR;

  // Stored as "playerUpgraded" (1 = true); nothing in the game reads it.
  static bool playerUpgraded();
  static void SetPlayerUpgraded(bool value);

  // Takes the current mission's gun reference, offset, particles and template.
  void UpgradeAnimPosRef();
  // Restarts the banners after `delay` seconds (0: at once) and the circle particles.
  void OnUpgrade(float delay);
  void StopUpgradeParticle();
  // Retitles the oldest live banner (a gun level step names itself over the purchase).
  void SetLiveBannerText(const std::string& text);

 private:
  Routine BannerCR(float delay);
  void DestroyBanners();
};

}  // namespace salvo
