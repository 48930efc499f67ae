/*
 * Runs the floating banners as one coroutine that creates them, lets them rise, waits and destroys
 * them. UpgradeAnimPosRef copies the current gun's settings into the fields BannerCR reads, so it
 * belongs before OnUpgrade, and upgradeName must be set by the time the banners are created. Live
 * banners are held in animElements; a new OnUpgrade stops the running coroutine, and the next one
 * removes the banners it left.
 */
#include "game/ui/UpgradeAnimator.h"

#include <algorithm>

#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

namespace {
constexpr const char* kPlayerUpgradedKey = "playerUpgraded";
// Seconds: circle particles, the pause before the rise, the rise, the stay.
constexpr float kParticleSeconds = 0.7f;
constexpr float kRiseDelaySeconds = 0.1f;
constexpr float kRiseSeconds = 0.6f;
constexpr float kStaySeconds = 0.9f;

// A Text on the banner's root wins over one further down the tree. Callers test the result before
// using it.
Text* BannerText(GameObject* banner) {
  if (Text* text = banner->GetComponent<Text>())
    return text;
  return banner->GetComponentInChildren<Text>();
}
}  // namespace

bool UpgradeAnimator::playerUpgraded() {
  return Prefs::GetInt(kPlayerUpgradedKey, 0) == 1;
}

void UpgradeAnimator::SetPlayerUpgraded(bool value) {
  Prefs::SetInt(kPlayerUpgradedKey, value ? 1 : 0);
}

void UpgradeAnimator::UpgradeAnimPosRef() {
  const UpgradeManager* manager = UpgradeManager::Find();
  // With no manager, or no entry for the gun, all fields keep their values from the last
  // successful call.
  if (manager == nullptr)
    return;
  const auto found = upgradeAnimationTransforms.find(manager->CurrentGunType);
  if (found == upgradeAnimationTransforms.end())
    return;
  const AnimData& data = found->second;
  // BannerCR can erase every entry, so the first slot is made again here when the list is empty.
  if (animPosRefs.empty())
    animPosRefs.emplace_back();
  animPosRefs[0] = data.upgradeTransform;
  animPosOffset = data.animPosOffset;
  gunLevelUpgradeParticle = data.gunLevelUpgradeParticle;
  circleUpgradeParticle = data.circleUpgradeParticle;
  animElementTemplate = data.promotionTemplate;
}

void UpgradeAnimator::OnUpgrade(float delay) {
  // The rises run apart from the coroutine, so stopping it alone would leave the old banners
  // moving.
  for (const Ref<GameObject>& banner : animElements)
    if (banner)
      Tweens::Kill(banner->GetComponent<RectTransform>());
  if (onUpgradeCR.IsRunning())
    StopCoroutine(onUpgradeCR);
  onUpgradeCR = StartCoroutine(BannerCR(delay));
  if (circleUpgradeParticle) {
    circleUpgradeParticle->Stop();
    circleUpgradeParticle->Play();
  }
  Invoke("StopUpgradeParticle", &UpgradeAnimator::StopUpgradeParticle, kParticleSeconds);
}

void UpgradeAnimator::StopUpgradeParticle() {
  if (circleUpgradeParticle)
    circleUpgradeParticle->Stop();
}

void UpgradeAnimator::SetLiveBannerText(const std::string& text) {
  // Does nothing while no banner is live. The text is written as given, without the upper-casing
  // BannerCR applies.
  if (animElements.empty() || !animElements.front())
    return;
  if (Text* label = BannerText(animElements.front().get()))
    label->text = text;
}

void UpgradeAnimator::DestroyBanners() {
  for (const Ref<GameObject>& banner : animElements)
    if (banner)
      Object::Destroy(banner.get());
  animElements.clear();
}

Routine UpgradeAnimator::BannerCR(float delay) {
  // A delay of 0 skips the wait entirely, so the routine has no suspension point before the
  // banners exist.
  if (delay != 0.f)
    co_await WaitForSeconds(delay);
  DestroyBanners();
  // Points that are gone or inactive leave the list for good, not just for this run.
  std::erase_if(animPosRefs, [](const Ref<Transform>& ref) {
    return !ref || !ref->gameObject()->activeInHierarchy();
  });
  if (Prefabs::Has(animElementTemplate.name)) {
    for (const Ref<Transform>& ref : animPosRefs) {
      GameObject* banner = Prefabs::Instantiate(animElementTemplate, ref.get());
      if (Text* text = BannerText(banner))
        text->text = ToUpperEnglish(upgradeName);
      if (auto* rect = banner->GetComponent<RectTransform>())
        rect->anchoredPosition = Vector2(animPosOffset.x, animPosOffset.y);
      animElements.emplace_back(banner);
    }
  }
  co_await WaitForSeconds(kRiseDelaySeconds);
  for (const Ref<GameObject>& banner : animElements) {
    RectTransform* rect = banner ? banner->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr)
      continue;
    // The end is relative to where the banner was placed: with the default animMoveOffset, a
    // banner at (0, 20) rises to (0, 180).
    const Vector3 end(rect->anchoredPosition + Vector2(animMoveOffset.x, animMoveOffset.y), 0.f);
    Tweens::To(
        rect, [rect] { return Vector3(rect->anchoredPosition, 0.f); },
        [rect](Vector3 p) { rect->anchoredPosition = Vector2(p.x, p.y); }, end, kRiseSeconds);
  }
  // The tweens are not awaited, so this wait starts together with the rise. A banner lives 0.1 +
  // 0.9 + 0.1 = 1.1 seconds and its rise ends at 0.7. The tween callbacks hold plain pointers, so
  // kRiseSeconds must stay below the 1.0 second left before DestroyBanners.
  co_await WaitForSeconds(kStaySeconds);
  co_await WaitForSeconds(kRiseDelaySeconds);
  DestroyBanners();
  onUpgradeCR = Coroutine();
}

}  // namespace salvo
