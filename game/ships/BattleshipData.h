#pragma once
// The saved health and damage count of a warship left standing, under "BattleshipData" +
// its index. Applied at the next start only while the warship level is unchanged.
#include <nlohmann/json_fwd.hpp>

namespace salvo {

struct BattleshipData {
  static constexpr const char* kTypeName = "BattleshipData";
  float shipHealth = 0.f;
  int DamageCount = 0;
  int shipLevel = -1;  // the load default never matches a real level
};

void to_json(nlohmann::json& json, const BattleshipData& data);
void from_json(const nlohmann::json& json, BattleshipData& data);

}  // namespace salvo
