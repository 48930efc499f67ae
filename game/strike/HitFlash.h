#pragma once
// The white flash of struck fragments: a renderer shows a plain white material for a
// moment and then gets its own paint back. One per scene, on the shooter; it restores
// every renderer it still holds when it goes (so no fragment stays white).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace salvo {

class MeshRenderer;

class HitFlash : public Component {
 public:
  // The scene's flash (the shooter's), or null.
  static HitFlash* Find();
  // Shows `renderer` white for `seconds` of game time; a renderer already white keeps its
  // paint and only waits longer.
  void Show(MeshRenderer* renderer, float seconds);
  // The renderer's own paint, also while it flashes (debris takes it).
  static MaterialRef PaintOf(const MeshRenderer& renderer);
  int flashing() const { return static_cast<int>(lit_.size()); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Lit {
    Ref<MeshRenderer> renderer;
    MaterialRef paint;
    float until = 0.f;
  };
  void Restore(Lit& lit);
  std::vector<Lit> lit_;
  float clock_ = 0.f;
};

}  // namespace salvo
