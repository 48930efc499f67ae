/*
 * Pins the exact names of the gun kinds, since they become part of stored keys.
 */
#include "game/core/GunType.h"

#include <gtest/gtest.h>

#include <utility>

#include "game/core/NotImplementedError.h"

namespace salvo {
namespace {

TEST(GunTypeTest, NamesFormTheStoredUpgradeKeys) {
  const std::pair<GunType, const char*> cases[] = {
      {GunType::Missile, "Missile"},
      {GunType::Torpido, "Torpido"},
      {GunType::MachineGun, "MachineGun"},
  };
  for (const auto& [type, name] : cases)
    EXPECT_EQ(ToString(type), name);
  // 3 names no gun, so the conversion throws instead of yielding a key.
  EXPECT_THROW(ToString(static_cast<GunType>(3)), NotImplementedError);
}

}  // namespace
}  // namespace salvo
