#pragma once
// The saved damage of one warship area: its hit count and its placed damage effects, under
// "battleship" + ship index + "areaData" + area index. Applied at the next start only while
// the warship level and the ship index match.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo {

// One placed effect: its place in the area's authoring-order list (-1 if not found) and
// its local pose under the ship.
struct ParticleData {
  int particleIndex = -1;
  Vector3 particleLocPos{0.f};
  Quaternion particleLocRot{};
  bool hasWeakPoint = false;
};

struct BattleshipAreaData {
  static constexpr const char* kTypeName = "BattleshipAreaData";
  int shipLevel = -1;
  int battleshipIndex = 0;
  std::vector<ParticleData> savedParticleData;
  int LocalDamageCount = 0;
};

void to_json(nlohmann::json& json, const ParticleData& data);
void from_json(const nlohmann::json& json, ParticleData& data);
void to_json(nlohmann::json& json, const BattleshipAreaData& data);
void from_json(const nlohmann::json& json, BattleshipAreaData& data);

}  // namespace salvo
