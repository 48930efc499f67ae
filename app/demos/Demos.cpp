/*
 * Keeps one table that pairs each demo's short name with its build function, and serves both
 * registration and the printed list from it. A new demo therefore needs its include and one table
 * row to appear in both.
 */
#include "app/demos/Demos.h"

#include <string_view>

#include "app/demos/AnimDemo.h"
#include "app/demos/CoreDemo.h"
#include "app/demos/DebrisDemo.h"
#include "app/demos/FxDemo.h"
#include "app/demos/HudDemo.h"
#include "app/demos/OutlineDemo.h"
#include "app/demos/PhysicsDemo.h"
#include "app/demos/PresentationDemo.h"
#include "app/demos/RenderDemo.h"
#include "app/demos/SceneryDemo.h"
#include "app/demos/UiDemo.h"
#include "app/demos/SplineDemo.h"
#include "app/demos/TweenDemo.h"
#include "app/demos/VcamDemo.h"
#include "engine/core/SceneManager.h"

namespace salvo {
namespace {
struct Entry {
  std::string_view name;
  void (*build)();
};
// Table order is also the order in which List prints the names.
constexpr Entry kDemos[] = {
    {"core", &CoreDemo::Build},
    {"physics", &PhysicsDemo::Build},
    {"render", &RenderDemo::Build},
    {"presentation", &PresentationDemo::Build},
    {"vcam", &VcamDemo::Build},
    {"ui", &UiDemo::Build},
    {"anim", &AnimDemo::Build},
    {"fx", &FxDemo::Build},
    {"spline", &SplineDemo::Build},
    {"tween", &TweenDemo::Build},
    {"scenery", &SceneryDemo::Build},
    {"outline", &OutlineDemo::Build},
    {"debris", &DebrisDemo::Build},
    {"hud", &HudDemo::Build},
};
}  // namespace

void Demos::RegisterAll() {
  // Hands over the builder's address without calling it, so registering builds no scene here.
  // "core" becomes "demo/core".
  for (const Entry& demo : kDemos)
    SceneManager::Register("demo/" + std::string(demo.name), demo.build);
}

std::string Demos::List() {
  std::string names;
  for (const Entry& demo : kDemos) {
    // The separator goes before every name but the first, so none trails: "core, physics, render".
    if (!names.empty())
      names += ", ";
    names += demo.name;
  }
  return names;
}

}  // namespace salvo
