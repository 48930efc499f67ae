#pragma once
// Makes the blended sprites and world texts beneath it sort as one unit: their quads take
// the group's place as their depth in the back-to-front order and, at that one depth, draw
// in the order of their renderers' `sortingOrder` (lower first). A number on a translucent
// panel thus stays in front of the panel from every distance and angle, however far its
// glyphs stand from the panel's middle. Other transparent items sort against the group by
// its place.
#include "engine/core/Component.h"

namespace salvo {

struct WorldQuadDraw;

class SortingGroup : public Component {
 public:
  // Gives `quad` the sort place of the nearest group at or above `renderer` (none: the
  // quad sorts at its own centre) and the renderer's `sortingOrder`.
  static void Stamp(const Component& renderer, int sortingOrder, WorldQuadDraw& quad);
};

}  // namespace salvo
