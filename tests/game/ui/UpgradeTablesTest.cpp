/*
 * Pins down the fixed texts and numbers behind the upgrades: the preference keys, the names shown
 * and the power computed from progress. The functions are called directly, without panels or
 * stored data. A changed key would leave purchases already saved under the old one unread.
 */
#include <gtest/gtest.h>

#include "game/core/NotImplementedError.h"
#include "game/ui/Upgrade.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeGroup.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {
namespace {

using Kind = Upgrade::upgradeTypes;

TEST(UpgradeTablesTest, StoredKeysNameTheGunTheLevelAndTheKind) {
  struct Case {
    GunType gun;
    int level;
    Kind kind;
    const char* key;
  };
  // Kinds that differ only in case must give different keys, and a level of two digits is written
  // out in full.
  const Case cases[] = {
      {.gun = GunType::Missile,
       .level = 0,
       .kind = Kind::DAMAGE,
       .key = "GunMissilelevel0upgradeDAMAGE"},
      {.gun = GunType::Missile,
       .level = 1,
       .kind = Kind::damage,
       .key = "GunMissilelevel1upgradedamage"},
      {.gun = GunType::Torpido,
       .level = 2,
       .kind = Kind::EXPLOSION,
       .key = "GunTorpidolevel2upgradeEXPLOSION"},
      {.gun = GunType::MachineGun,
       .level = 0,
       .kind = Kind::FIRERATE,
       .key = "GunMachineGunlevel0upgradeFIRERATE"},
      {.gun = GunType::MachineGun,
       .level = 12,
       .kind = Kind::DURATION,
       .key = "GunMachineGunlevel12upgradeDURATION"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UpgradeButton::GetCurrentLevelKey(c.gun, c.level, c.kind), c.key);
  EXPECT_EQ(UpgradeManager::GunLevelKey(GunType::Missile), "MissileLevel");
  EXPECT_EQ(UpgradeManager::GunLevelKey(GunType::Torpido), "TorpidoLevel");
  EXPECT_EQ(UpgradeManager::GunLevelKey(GunType::MachineGun), "MachineGunLevel");
}

TEST(UpgradeTablesTest, ShownNamesAreUpperCaseAndUnknownKindsAreNotImplemented) {
  EXPECT_EQ(UpgradeDisplayName(Kind::damage), "DAMAGE");
  EXPECT_EQ(UpgradeDisplayName(Kind::DAMAGE), "DAMAGE");
  EXPECT_EQ(UpgradeDisplayName(Kind::ACCURACY), "ACCURACY");
  // The value 6 names no kind, so no text can be given for it.
  EXPECT_THROW(ToString(static_cast<Kind>(6)), NotImplementedError);
}

TEST(UpgradeTablesTest, PowerRoundsHalvesToTheEvenNeighbourAndClampsTheProgress) {
  struct Case {
    float progress;
    int power;
  };
  // Power is 10 + 10 × progress, with progress held between 0 and 1. The halves decide the
  // rounding: 12.5 goes down to 12 and 17.5 up to 18, both even. 4/9 gives 14.4, so 14.
  const Case cases[] = {{0.f, 10}, {0.25f, 12}, {0.5f, 15}, {0.75f, 18},
                        {1.f, 20}, {1.5f, 20},  {-1.f, 10}, {4.f / 9.f, 14}};
  for (const Case& c : cases)
    EXPECT_EQ(UpgradeGroup::Power(c.progress, 10.f, 20.f), c.power) << c.progress;
}

}  // namespace
}  // namespace salvo
