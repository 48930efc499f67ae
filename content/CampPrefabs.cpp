#include "content/CampPrefabs.h"

#include <nlohmann/json.hpp>
#include <string>

#include "content/CampDesign.h"
#include "content/StructurePrefabs.h"
#include "engine/core/GameObject.h"

namespace salvo {

namespace {
using nlohmann::json;

// The ground under the camp, metres: wider than any camp, so nothing falls past its edge,
// and reaching about as far as the track's end, 45 m towards the player.
const Vector3 kGroundSize(100.f, 2.f, 180.f);
// The box the strike look roams in, metres.
const Vector3 kLookBounds(90.f, 40.f, 150.f);
// The health bar floats this far over a structure's top, metres.
constexpr float kHealthBarClearance = 3.f;
// A destroyed structure's areas sink this share of its height into the ground, leaning.
constexpr float kSinkShare = 0.45f;
const Vector3 kSinkTilt(6.f, 0.f, 9.f);
}  // namespace

GameObject* CampPrefabs::BuildCamp(const json& params) {
  GameObject* root = StructurePrefabs::BeginTarget(params["name"].get<std::string>(),
                                                   params.value("header", std::string()));
  StructurePrefabs::AddGround(root, "ground", 0.f, kGroundSize);
  Vector3 focus(0.f);
  const json& structures = params["structures"];
  for (const json& entry : structures) {
    CampStructure kind = CampStructure::kBarracks;  // the loader refuses unknown kinds
    CampDesign::Parse(entry["kind"].get<std::string>(), kind);
    const CampDesign design = CampDesign::Make(kind);
    StructureDef def;
    def.maxDamageCount = design.maxDamageCount;
    def.healthBarHeight = design.height + kHealthBarClearance;
    def.sinkDepth = design.height * kSinkShare;
    def.sinkTilt = kSinkTilt;
    def.dressing = design.dressing;
    const Vector3 at(entry["at"][0].get<float>(), 0.f, entry["at"][1].get<float>());
    StructurePrefabs::Build(design, def, root->transform(), at, entry.value("yaw", 0.f));
    // The strike look aims at the middle of the first structure (the camp's main one), so
    // the crosshair starts on a target, and may roam over the whole camp.
    if (&entry == &structures.front())
      focus = at + Vector3(0.f, design.height * 0.5f, 0.f);
  }
  StructurePrefabs::FinishTarget(root, focus, kLookBounds);
  return root;
}

}  // namespace salvo
