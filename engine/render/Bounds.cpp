/*
 * Finds the axis-aligned box around a transformed box without visiting its eight corners.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace salvo {

Bounds Bounds::Transformed(const Matrix4x4& m) const {
  Bounds out;
  out.center = Matrix::MultiplyPoint3x4(m, center);
  for (int row = 0; row < 3; ++row) {
    // Absolute values add up the furthest reach: unit extents turned 45 degrees about z give about
    // 1.41 in x.
    out.extents[row] = std::abs(m[0][row]) * extents.x + std::abs(m[1][row]) * extents.y +
                       std::abs(m[2][row]) * extents.z;
  }
  return out;
}

}  // namespace salvo
