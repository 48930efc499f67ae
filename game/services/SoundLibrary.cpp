/*
 * Synthesises the game's sounds in code and serves them by name. A table pairs each name with a
 * function that makes its clip; the first Get runs the whole table and keeps the results in a map,
 * and later calls only look them up. Names reads the table alone, so listing the sounds builds
 * none of them.
 */
#include "game/services/SoundLibrary.h"

#include <functional>
#include <map>

#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

namespace salvo {
namespace {
using S = AudioSynth;

// The name is a view, so it must refer to text that outlives the table, as string literals do. The
// function takes the clip's name by value so that it can move it on to the synthesiser.
struct Recipe {
  std::string_view name;
  std::function<AudioClipRef(std::string)> build;
};

// In the order of the game's sound keys.
const std::vector<Recipe>& Recipes() {
  // Made once, on first use, and read by both Clips and Names, so a sound added here appears in
  // both. The radio entries run in step: radio n passes 1.1 + 0.15n and 10 + n, so radio6 passes 2
  // and 16.
  static const std::vector<Recipe> recipes = {
      {"rocketLaunch", [](std::string n) { return S::Launch(std::move(n), 1.8f, 1); }},
      {"countUp", [](std::string n) { return S::Beeps(std::move(n), 660.f, 1320.f, 3, 0.06f); }},
      {"explosionShip", [](std::string n) { return S::Explosion(std::move(n), 1.4f, 60.f, 2); }},
      {"F16", [](std::string n) { return S::Engine(std::move(n), 2.5f, 900.f, 0.f, true, 3); }},
      {"radio0", [](std::string n) { return S::RadioChatter(std::move(n), 1.1f, 10); }},
      {"radio1", [](std::string n) { return S::RadioChatter(std::move(n), 1.25f, 11); }},
      {"radio2", [](std::string n) { return S::RadioChatter(std::move(n), 1.4f, 12); }},
      {"radio3", [](std::string n) { return S::RadioChatter(std::move(n), 1.55f, 13); }},
      {"radio4", [](std::string n) { return S::RadioChatter(std::move(n), 1.7f, 14); }},
      {"radio5", [](std::string n) { return S::RadioChatter(std::move(n), 1.85f, 15); }},
      {"radio6", [](std::string n) { return S::RadioChatter(std::move(n), 2.f, 16); }},
      {"Sikorsky",
       [](std::string n) { return S::Engine(std::move(n), 3.f, 70.f, 4.8f, false, 4); }},
      {"touch", [](std::string n) { return S::Beeps(std::move(n), 1500.f, 1500.f, 1, 0.04f); }},
      {"destroyShip", [](std::string n) { return S::Explosion(std::move(n), 2.6f, 45.f, 5); }},
      {"fail", [](std::string n) { return S::Beeps(std::move(n), 523.f, 262.f, 4, 0.16f); }},
      {"crash",
       [](std::string n) { return S::Impact(std::move(n), 1.2f, 2500.f, 60.f, 430.f, 6); }},
      {"countDown", [](std::string n) { return S::Beeps(std::move(n), 880.f, 440.f, 3, 0.06f); }},
      {"fire", [](std::string n) { return S::Impact(std::move(n), 0.18f, 7000.f, 140.f, 0.f, 7); }},
      {"soldier_die", [](std::string n) { return S::Cry(std::move(n), 0.7f, 260.f, 120.f); }},
      {"damage_player_rare",
       [](std::string n) { return S::Impact(std::move(n), 0.45f, 900.f, 70.f, 0.f, 8); }},
      {"heartbeat", [](std::string n) { return S::Heartbeat(std::move(n)); }},
      {"soldier_hit",
       [](std::string n) { return S::Impact(std::move(n), 0.2f, 1500.f, 95.f, 0.f, 9); }},
      {"boat_hit",
       [](std::string n) { return S::Impact(std::move(n), 0.35f, 3500.f, 150.f, 820.f, 20); }},
      {"boat_explode", [](std::string n) { return S::Explosion(std::move(n), 1.1f, 75.f, 21); }},
      {"chest_hit", [](std::string n) { return S::Coins(std::move(n), 5, 22); }},
      {SoundLibrary::kMusic, [](std::string n) { return S::MusicLoop(std::move(n), 112.f, 8); }},
  };
  return recipes;
}

// The std::less<> comparator lets find take a string_view directly, without building a temporary
// string for each lookup.
const std::map<std::string, AudioClipRef, std::less<>>& Clips() {
  // The lambda runs once, at the first lookup, so that one call bears the cost of every sound.
  static const std::map<std::string, AudioClipRef, std::less<>> clips = [] {
    std::map<std::string, AudioClipRef, std::less<>> built;
    // emplace keeps the first clip if a name is repeated, so names in the table must be unique for
    // each recipe to be reachable.
    for (const Recipe& r : Recipes())
      built.emplace(std::string(r.name), r.build(std::string(r.name)));
    return built;
  }();
  return clips;
}
}  // namespace

// The match is exact, including case. An unknown name gives null and a warning on each call, so
// callers must be ready for null.
AudioClipRef SoundLibrary::Get(std::string_view name) {
  const auto& clips = Clips();
  if (const auto it = clips.find(name); it != clips.end())
    return it->second;
  LogWarning("no synthesised sound named '" + std::string(name) + "'");
  return nullptr;
}

std::vector<std::string> SoundLibrary::Names() {
  std::vector<std::string> names;
  // Walks the table and not the map, so the names come in table order instead of sorted.
  for (const Recipe& r : Recipes())
    names.emplace_back(r.name);
  return names;
}

}  // namespace salvo
