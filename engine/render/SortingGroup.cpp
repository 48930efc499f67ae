/*
 * Copies the world position of the nearest parent group onto a quad as its sort point; without a
 * group only the sorting order is set.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace salvo {

void SortingGroup::Stamp(const Component& renderer, int sortingOrder, WorldQuadDraw& quad) {
  if (const SortingGroup* group = renderer.GetComponentInParent<SortingGroup>()) {
    quad.sortAtPoint = true;
    quad.sortPoint = group->transform()->position();
  }
  quad.sortingOrder = sortingOrder;
}

}  // namespace salvo
