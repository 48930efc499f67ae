/*
 * Turns a sound key into its clip name by using the key's number as a table index, so the names
 * must stand in the enum's order.
 */
#include "game/services/AudioClipKeys.h"

#include <array>
#include <string>

#include "game/core/NotImplementedError.h"

namespace salvo {

std::string_view AudioClipKeyName(AudioClipKeys key) {
  static constexpr std::array<std::string_view, kAudioClipKeyCount> kNames = {
      "rocketLaunch", "countUp",     "explosionShip", "F16",          "radio0",
      "radio1",       "radio2",      "radio3",        "radio4",       "radio5",
      "radio6",       "Sikorsky",    "touch",         "destroyShip",  "fail",
      "crash",        "countDown",   "fire",          "soldier_die",  "damage_player_rare",
      "heartbeat",    "soldier_hit", "boat_hit",      "boat_explode", "chest_hit",
  };
  const auto index = static_cast<std::int32_t>(key);
  // An enum variable can hold a number that has no key, such as -1 or 25, so the range is checked
  // before indexing.
  if (index < 0 || index >= kAudioClipKeyCount)
    throw NotImplementedError("AudioClipKeys " + std::to_string(index));
  return kNames[static_cast<std::size_t>(index)];
}

}  // namespace salvo
