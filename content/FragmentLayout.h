#pragma once
// A damageable structure as plain geometry: box fragments that tile it without gaps, each
// with a stable id (its place in the layout), the damageable area it belongs to and its
// paint, and the areas with the boxes their target buttons cover. Warships and camp
// structures are both made of it; the structure builder turns one into objects.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace salvo {

class FragmentLayout {
 public:
  struct Fragment {
    int id = 0;           // stable: the fragment's place in the layout
    int area = 0;         // index into areas
    Vector3 center{0.f};  // structure space: x across, y up, z along (front at +z), metres
    Vector3 size{1.f};
    const char* paint = "#808080";  // #RRGGBB; fragments of one paint share a material
  };
  struct Area {
    std::string name;     // "bow", "turret 1", "roof", ...
    Vector3 center{0.f};  // where its target button goes
    Vector3 size{1.f};
  };

  std::string name;
  std::vector<Area> areas;
  std::vector<Fragment> fragments;

  // Adds an area covering the box [lo, hi] and returns its index.
  int AddArea(std::string areaName, Vector3 lo, Vector3 hi);
  // Cuts the box [lo, hi] into equal cells of about `cell` metres on each axis (at least
  // one a side), so the cells fill it exactly, and adds them to `area`.
  void Tile(Vector3 lo, Vector3 hi, Vector3 cell, const char* paint, int area);
};

}  // namespace salvo
