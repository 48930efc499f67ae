/*
 * Turns upgrade kinds into text, with one spelling for stored keys and an upper-case one for
 * display.
 */
#include "game/ui/Upgrade.h"

#include "game/core/NotImplementedError.h"

namespace salvo {

std::string ToString(Upgrade::upgradeTypes type) {
  using T = Upgrade::upgradeTypes;
  switch (type) {
    case T::None:
      return "NULL";
    case T::damage:
      return "damage";
    case T::EXPLOSION:
      return "EXPLOSION";
    case T::ACCURACY:
      return "ACCURACY";
    case T::DAMAGE:
      return "DAMAGE";
    case T::FIRERATE:
      return "FIRERATE";
    case T::DURATION:
      return "DURATION";
  }
  // Reached only by a number cast to the enum that matches no case, such as 6.
  throw NotImplementedError("upgradeTypes " + std::to_string(static_cast<std::int32_t>(type)));
}

// Not unique: damage (0) and DAMAGE (3) both give "DAMAGE", so this can't stand in for ToString in
// a key.
std::string UpgradeDisplayName(Upgrade::upgradeTypes type) {
  return ToUpperEnglish(ToString(type));
}

std::string ToUpperEnglish(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace salvo
