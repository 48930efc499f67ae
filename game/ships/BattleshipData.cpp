/*
 * Writes and reads a warship's saved health, damage count and level as one JSON object; reading
 * throws if any of the three keys is missing.
 */
#include "game/ships/BattleshipData.h"

#include <nlohmann/json.hpp>

namespace salvo {

void to_json(nlohmann::json& json, const BattleshipData& data) {
  json = {{"shipHealth", data.shipHealth},
          {"DamageCount", data.DamageCount},
          {"shipLevel", data.shipLevel}};
}

void from_json(const nlohmann::json& json, BattleshipData& data) {
  json.at("shipHealth").get_to(data.shipHealth);
  json.at("DamageCount").get_to(data.DamageCount);
  json.at("shipLevel").get_to(data.shipLevel);
}

}  // namespace salvo
