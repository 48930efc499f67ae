/*
 * Converts a warship area's saved damage to and from JSON. The nlohmann library finds these
 * overloads by argument type, so writing or reading the area's effect list runs the ParticleData
 * pair once per element.
 */
#include "game/ships/BattleshipAreaData.h"

#include <nlohmann/json.hpp>

namespace salvo {

void to_json(nlohmann::json& json, const ParticleData& data) {
  const Vector3& p = data.particleLocPos;
  const Quaternion& q = data.particleLocRot;
  json = {{"particleIndex", data.particleIndex},
          {"particleLocPos", {p.x, p.y, p.z}},
          {"particleLocRot", {q.x, q.y, q.z, q.w}},
          {"hasWeakPoint", data.hasWeakPoint}};
}

// Each at() throws when its key or index is missing, so an incomplete record raises an exception
// instead of keeping the struct defaults.
void from_json(const nlohmann::json& json, ParticleData& data) {
  json.at("particleIndex").get_to(data.particleIndex);
  const nlohmann::json& p = json.at("particleLocPos");
  data.particleLocPos = Vector3(p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>());
  // The components come back in the x, y, z, w order that to_json wrote; changing one side alone
  // would load a different rotation.
  const nlohmann::json& q = json.at("particleLocRot");
  data.particleLocRot = Quaternion{q.at(0).get<float>(), q.at(1).get<float>(), q.at(2).get<float>(),
                                   q.at(3).get<float>()};
  json.at("hasWeakPoint").get_to(data.hasWeakPoint);
}

void to_json(nlohmann::json& json, const BattleshipAreaData& data) {
  json = {{"shipLevel", data.shipLevel},
          {"battleshipIndex", data.battleshipIndex},
          {"savedParticleData", data.savedParticleData},
          {"LocalDamageCount", data.LocalDamageCount}};
}

void from_json(const nlohmann::json& json, BattleshipAreaData& data) {
  json.at("shipLevel").get_to(data.shipLevel);
  json.at("battleshipIndex").get_to(data.battleshipIndex);
  json.at("savedParticleData").get_to(data.savedParticleData);
  json.at("LocalDamageCount").get_to(data.LocalDamageCount);
}

}  // namespace salvo
