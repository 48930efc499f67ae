#pragma once
// The upgrade tables: one kind of purchase at one gun level (its prices and shown values),
// a gun level's offer and a gun's levels in order. Designer data; content fills them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace salvo {

struct Upgrade {
  // Kinds of purchase. The first three belong to missiles and torpedoes, the last three to
  // the machine gun; each machine-gun kind is its partner + 3.
  enum class upgradeTypes : std::int32_t {
    None = -1,
    damage = 0,
    EXPLOSION = 1,
    ACCURACY = 2,
    DAMAGE = 3,
    FIRERATE = 4,
    DURATION = 5,
  };

  // Entry n: the value shown after n purchases, and the price of the purchase after n.
  // Both hold MaxUpgrade + 1 entries.
  std::vector<float> upgradeValues;
  std::vector<int> upgradePrices;
  // Purchases possible at this gun level.
  int MaxUpgrade = 0;
  // Bookkeeping written when a button shows this upgrade.
  int currentLevel = 0;
  int currentPrice = 0;
  int currentValue = 0;
};

struct GunLevel {
  // The kinds offered at this level, in key order.
  std::map<Upgrade::upgradeTypes, Upgrade> upgrades;
  // Power shown before any purchase and at full progress (powerMin < powerMax).
  float powerMin = 0.f;
  float powerMax = 100.f;
};

struct GunLevelList {
  std::vector<GunLevel> gunLevelList;  // in level order
};

// The kind's enumerator name ("damage", "EXPLOSION", ...), as stored-preference keys use it.
// Throws NotImplementedError for a value outside the enumeration.
std::string ToString(Upgrade::upgradeTypes type);
// The name shown on buttons and banners: the kind's name in upper case ("DAMAGE").
std::string UpgradeDisplayName(Upgrade::upgradeTypes type);
// Uppercases ASCII letters (English rules); other bytes are kept.
std::string ToUpperEnglish(std::string text);

}  // namespace salvo
