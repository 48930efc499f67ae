/*
 * Show looks for the banner among the canvas's children, builds it there if none is found, and
 * restarts it. From then on Update derives size and opacity from age_ alone, through pop, hold and
 * fade, and finally deactivates the object, which stays on the canvas for the next Show.
 */
#include "game/ui/DestroyedBanner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CanvasManager.h"

namespace salvo {
namespace {
// Creation and lookup share this name; if they differed, Find would miss the banner and Show would
// build another.
constexpr const char* kName = "destroyedBanner";
const Color kColor = Color::FromHex("#ffd23f");
}  // namespace

DestroyedBanner* DestroyedBanner::Find() {
  const CanvasManager* canvas = CanvasManager::Find();
  if (canvas == nullptr)
    return nullptr;
  if (Transform* child = canvas->transform()->Find(kName))
    return child->gameObject()->GetComponent<DestroyedBanner>();
  return nullptr;
}

void DestroyedBanner::Show() {
  DestroyedBanner* banner = Find();
  if (banner == nullptr) {
    const CanvasManager* canvas = CanvasManager::Find();
    if (canvas == nullptr)
      return;
    // Above the middle: the crosshair and the wreck stay in view.
    RectTransform* rect = RectTransform::Create(kName, canvas->transform(), Vector2(0.5f, 0.66f),
                                                Vector2(1000.f, 260.f));
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->text = "DESTROYED!";
    text->style = FontStyle::kBold;
    text->outline = true;
    text->outlineWidth = 6.f;
    text->color = kColor;
    banner = rect->gameObject()->AddComponent<DestroyedBanner>();
    banner->text_ = Ref<Text>(text);
  }
  banner->Restart();
}

void DestroyedBanner::Restart() {
  age_ = 0.f;
  gameObject()->SetActive(true);
  // Draws the first pose at once instead of leaving the text as the last run left it.
  Update();
}

bool DestroyedBanner::showing() const {
  return age_ >= 0.f && gameObject()->activeSelf();
}

void DestroyedBanner::Update() {
  Text* text = text_.get();
  if (age_ < 0.f || text == nullptr)
    return;
  // The age before this frame's step is drawn, so a restart begins at exactly 0: size 1.7 and
  // alpha 0.25 by default.
  const float t = age_;
  age_ += Time::unscaledDeltaTime();
  float size = 1.f, alpha = 1.f;
  if (t < popSeconds) {
    const float k = t / popSeconds;
    // Quadratic ease-out from popScale to 1: at k = 0.5 the size is 1.7 - 0.7 * 0.75 = 1.175.
    size = popScale + (1.f - popScale) * (1.f - (1.f - k) * (1.f - k));
    alpha = std::min(1.f, 0.25f + k * 1.5f);
  } else if (t > popSeconds + holdSeconds) {
    alpha = 1.f - (t - popSeconds - holdSeconds) / fadeSeconds;
  }
  if (t > popSeconds + holdSeconds + fadeSeconds) {
    // A negative age makes showing() false and Update return early until the next Restart.
    age_ = -1.f;
    gameObject()->SetActive(false);
    return;
  }
  text->fontSize = fontSize * size;
  Color c = kColor;
  c.a = alpha;
  text->color = c;
  Color o = Color::black();
  o.a = alpha;
  text->outlineColor = o;
}

}  // namespace salvo
