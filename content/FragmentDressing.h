#pragma once
// The decorations of one fragment (windows, barrels' muzzles, funnels, radars, deck
// markings, roofs' eaves): parts that are no fragments (no collider, no body, no saved
// record), drawn under the fragment they sit on: one renderer per paint, a shared
// primitive for a lone part and a merged mesh for several (identical sets share theirs),
// so they draw in instanced batches. They move with the fragment, sink with its section (a
// sinking section drops its fragments' children) and go when it breaks off.
#include <span>

#include "content/FragmentLayout.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Primitives.h"

namespace salvo {

class SavePiece;

class FragmentDressing : public Component {
 public:
  struct Part {
    int fragment = 0;  // layout index of the fragment it sits on
    PrimitiveType shape = PrimitiveType::kBox;
    const char* paint = "#808080";  // #RRGGBB or #RRGGBBAA (see-through: foam)
    Vector3 center{0.f};            // structure space, metres
    Vector3 size{1.f};
    Vector3 euler{0.f};  // degrees
    bool smoke = false;  // a thin column of smoke rises from its top (funnels, chimneys)
  };

  // Dresses `fragment` (centred at `fragmentCenter` in structure space, scaled by its size)
  // with the parts, all of which sit on it.
  static void Dress(Transform* fragment, Vector3 fragmentCenter, std::span<const Part> parts);

  // The index of the layout's fragment whose box holds `point` (structure space), or -1.
  static int FragmentAt(const FragmentLayout& layout, Vector3 point);

  void LateUpdate() override;

 private:
  const Transform* builtUnder_ = nullptr;  // the fragment's parent while it is whole
  const SavePiece* piece_ = nullptr;       // the fragment's record (a child goes with it)
};

}  // namespace salvo
