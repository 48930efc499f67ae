/*
 * Keeps a list of the renderers shown white, each with its own paint and its end time on a private
 * clock. Show adds or prolongs an entry, Update gives the paint back as entries run out, and
 * OnDestroy restores the rest.
 */
#include "game/strike/HitFlash.h"

#include <algorithm>
#include <memory>

#include "engine/core/ClassWide.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {
ClassWide<Ref<HitFlash>> current;

MaterialRef White() {
  static const MaterialRef material = [] {
    auto m = std::make_shared<Material>();
    m->name = "hit-flash";
    m->shading = Shading::kUnlit;
    m->color = Color::FromHex("#fffdf2");
    return MaterialRef(m);
  }();
  return material;
}
}  // namespace

HitFlash* HitFlash::Find() {
  return current->get();
}

void HitFlash::Awake() {
  current = Ref<HitFlash>(this);
}

void HitFlash::Show(MeshRenderer* renderer, float seconds) {
  if (renderer == nullptr)
    return;
  for (Lit& lit : lit_)
    if (lit.renderer.get() == renderer) {
      // The paint is not stored again here: the renderer may already wear white, which would then
      // pass for its own.
      lit.until = std::max(lit.until, clock_ + seconds);
      return;
    }
  lit_.push_back({Ref<MeshRenderer>(renderer), renderer->material, clock_ + seconds});
  renderer->material = White();
}

MaterialRef HitFlash::PaintOf(const MeshRenderer& renderer) {
  if (const HitFlash* flash = Find())
    for (const Lit& lit : flash->lit_)
      if (lit.renderer.get() == &renderer)
        return lit.paint;
  return renderer.material;
}

void HitFlash::Restore(Lit& lit) {
  // A material that other code has set during the flash is left in place.
  if (MeshRenderer* renderer = lit.renderer.get())
    if (renderer->material == White())
      renderer->material = lit.paint;
}

void HitFlash::Update() {
  clock_ += Time::deltaTime();
  for (std::size_t i = 0; i < lit_.size();) {
    if (lit_[i].until > clock_ && lit_[i].renderer) {
      ++i;
      continue;
    }
    Restore(lit_[i]);
    // The last entry fills the gap and i stays put, so the moved entry is checked next.
    lit_[i] = lit_.back();
    lit_.pop_back();
  }
}

void HitFlash::OnDestroy() {
  for (Lit& lit : lit_)
    Restore(lit);
  lit_.clear();
}

}  // namespace salvo
