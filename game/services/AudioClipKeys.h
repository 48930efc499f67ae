#pragma once
// The game's sounds. Each key's name is also the name of its clip in the sound library.
#include <cstdint>
#include <string_view>

namespace salvo {

enum class AudioClipKeys : std::int32_t {
  rocketLaunch = 0,
  countUp = 1,
  explosionShip = 2,
  F16 = 3,
  radio0 = 4,
  radio1 = 5,
  radio2 = 6,
  radio3 = 7,
  radio4 = 8,
  radio5 = 9,
  radio6 = 10,
  Sikorsky = 11,
  touch = 12,
  destroyShip = 13,
  fail = 14,
  crash = 15,
  countDown = 16,
  fire = 17,
  soldier_die = 18,
  damage_player_rare = 19,
  heartbeat = 20,
  soldier_hit = 21,
  boat_hit = 22,
  boat_explode = 23,
  chest_hit = 24,
};

inline constexpr int kAudioClipKeyCount = 25;

// "rocketLaunch", "countUp", ...; throws NotImplementedError for a value outside the keys.
std::string_view AudioClipKeyName(AudioClipKeys key);

}  // namespace salvo
