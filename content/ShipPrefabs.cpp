#include "content/ShipPrefabs.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/ShipDesign.h"
#include "content/StructurePrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/StagedBuild.h"
#include "game/ships/FragmentGraph.h"

namespace salvo {

namespace {
using nlohmann::json;

// Volleys each class takes before it is destroyed, with an ungraded gun.
constexpr int kMaxDamage[] = {6, 10, 14, 20};
// Where the volleys of the ship's return fire meet the player's: towards the player.
const Vector3 kFireMeet(22.f, 6.f, 0.f);
// The strike look's focus height over the water and the box it roams in, metres.
constexpr float kFocusHeight = 3.f;
const Vector3 kLookBounds(80.f, 40.f, 260.f);
// Depth and extent of the seabed under the target, metres.
constexpr float kSeabedDepth = 14.f;
const Vector3 kSeabedSize(160.f, 2.f, 320.f);
// A broken hull section goes this far under its waterline over kSinkTime seconds, pitching
// and rolling by the angles (degrees).
constexpr float kSinkBelow = 12.f;
constexpr float kSinkTime = 6.f;
constexpr float kSinkPitch = 14.f;
constexpr float kSinkRoll = 9.f;

ShipClass ParseClass(const std::string& name) {
  for (ShipClass c :
       {ShipClass::kPatrolBoat, ShipClass::kDestroyer, ShipClass::kCruiser, ShipClass::kCarrier})
    if (name == ShipDesign::Name(c))
      return c;
  return ShipClass::kDestroyer;  // the loader refuses unknown classes
}

// A staged target builds this many fragments a step.
constexpr int kFragmentsPerStep = 250;

std::vector<StagedBuild::Step> ShipSteps(ShipClass shipClass, Transform* parent, Vector3 at,
                                         float yaw, Transform* meet) {
  const ShipDesign design = ShipDesign::Make(shipClass);
  StructureDef def;
  def.maxDamageCount = kMaxDamage[static_cast<int>(shipClass)];
  def.healthBarHeight = design.draught * 2.f + 6.f;
  // Patrol boats do not fire back; the others launch from fore and aft of the bridge.
  if (shipClass != ShipClass::kPatrolBoat)
    for (float z : {-0.25f, 0.25f})
      def.launchers.emplace_back(0.f, design.draught, z * design.length);
  def.fireMeet = meet;
  def.dressing = design.dressing;
  // The hull breaks as whole sections that sink under a list; what stands on it falls apart.
  // Hundreds of loose hull boxes would cost the frame more than the picture gains.
  def.sinkDepth = design.draught * 2.f + kSinkBelow;
  def.sinkTime = kSinkTime;
  def.sinkEase = Ease::kInQuad;
  def.sinkingAreas = {{"bow", Vector3(-kSinkPitch, 0.f, kSinkRoll)},
                      {"midship", Vector3(0.f, 0.f, kSinkRoll)},
                      {"stern", Vector3(kSinkPitch, 0.f, kSinkRoll)},
                      {"flight deck", Vector3(0.f, 0.f, kSinkRoll)}};
  return StructurePrefabs::Steps(design, def, parent, at, yaw, kFragmentsPerStep);
}
}  // namespace

GameObject* ShipPrefabs::BuildTarget(const json& params) {
  GameObject* root = StructurePrefabs::BeginTarget(params["name"].get<std::string>(),
                                                   params.value("header", std::string()));
  // The seabed under the target, out of sight: falling fragments freeze on it.
  StructurePrefabs::AddGround(root, "seabed", -kSeabedDepth + kSeabedSize.y * 0.5f, kSeabedSize);
  GameObject* meet = GameObject::Create("fireMeet", root->transform());
  meet->transform()->SetLocalPosition(kFireMeet);
  std::vector<StagedBuild::Step> steps;
  for (const json& entry : params["ships"]) {
    const json& at = entry["at"];
    std::vector<StagedBuild::Step> ship =
        ShipSteps(ParseClass(entry["class"].get<std::string>()), root->transform(),
                  Vector3(at[0].get<float>(), 0.f, at[1].get<float>()), entry.value("yaw", 0.f),
                  meet->transform());
    steps.insert(steps.end(), std::make_move_iterator(ship.begin()),
                 std::make_move_iterator(ship.end()));
  }
  // The strike look aims at the first ship and may roam over the whole group.
  const json& first = params["ships"][0]["at"];
  const Vector3 focus(first[0].get<float>(), kFocusHeight, first[1].get<float>());
  steps.push_back({[root, focus] { StructurePrefabs::FinishTarget(root, focus, kLookBounds); }, 1});
  // Staged, the neighbour graph of the layout is worked out before the target wakes (the
  // prefab is known by then), so its load only registers it.
  if (StagedBuild::Staging())
    steps.push_back({[root] { FragmentGraph::Prepare(root); }, kFragmentsPerStep});
  StagedBuild::Run(root, std::move(steps));
  return root;
}

}  // namespace salvo
