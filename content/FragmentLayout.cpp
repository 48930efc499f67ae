/*
 * Collects a structure's areas and box fragments in two growing lists. AddArea returns the index
 * that Tile then writes into its fragments, so an area is added before it is tiled.
 */
#include "content/FragmentLayout.h"

#include <algorithm>
#include <cmath>

namespace salvo {

namespace {
// Rounds to the nearest whole count: an extent of 5 with cells of 2 gives 2.5, so 3 cells of about
// 1.67 each.
int Cells(float extent, float cell) {
  return std::max(1, static_cast<int>(std::lround(extent / cell)));
}
}  // namespace

int FragmentLayout::AddArea(std::string areaName, Vector3 lo, Vector3 hi) {
  areas.push_back({std::move(areaName), (lo + hi) * 0.5f, hi - lo});
  return static_cast<int>(areas.size()) - 1;
}

void FragmentLayout::Tile(Vector3 lo, Vector3 hi, Vector3 cell, const char* paint, int area) {
  const Vector3 extent = hi - lo;
  const int nx = Cells(extent.x, cell.x), ny = Cells(extent.y, cell.y),
            nz = Cells(extent.z, cell.z);
  const Vector3 step(extent.x / nx, extent.y / ny, extent.z / nz);
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        Fragment f;
        f.id = static_cast<int>(fragments.size());
        f.area = area;
        f.size = step;
        f.center = lo + Vector3((i + 0.5f) * step.x, (j + 0.5f) * step.y, (k + 0.5f) * step.z);
        f.paint = paint;
        fragments.push_back(f);
      }
}

}  // namespace salvo
