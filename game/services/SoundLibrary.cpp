/*
 * Builds the game's sounds from a fixed table of synthesis recipes and renders them on background
 * threads. The first call of TheLibrary makes one clip per recipe, which knows its length but has
 * no samples yet, then starts workers on a second list of the same clips. Get looks names up in a
 * map that stays unchanged after construction, so it takes no lock. Names reads the table alone
 * and starts nothing.
 */
#include "game/services/SoundLibrary.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

namespace salvo {
namespace {
using S = AudioSynth;

// seconds sizes the clip before build has run, so the two must agree: a length changed in one has
// to change in the other. name is a view and needs text that outlives the table, such as a
// literal.
struct Recipe {
  std::string_view name;
  float seconds;  // the length the recipe makes
  std::function<AudioClipRef(std::string)> build;
};

// In the order of the game's sound keys.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"rocketLaunch", 1.8f, [](std::string n) { return S::Launch(std::move(n), 1.8f, 1); }},
      {"countUp", S::BeepsSeconds(3, 0.06f),
       [](std::string n) { return S::Beeps(std::move(n), 660.f, 1320.f, 3, 0.06f); }},
      {"explosionShip", 1.4f,
       [](std::string n) { return S::Explosion(std::move(n), 1.4f, 60.f, 2); }},
      {"F16", 2.5f,
       [](std::string n) { return S::Engine(std::move(n), 2.5f, 900.f, 0.f, true, 3); }},
      {"radio0", 1.1f, [](std::string n) { return S::RadioChatter(std::move(n), 1.1f, 10); }},
      {"radio1", 1.25f, [](std::string n) { return S::RadioChatter(std::move(n), 1.25f, 11); }},
      {"radio2", 1.4f, [](std::string n) { return S::RadioChatter(std::move(n), 1.4f, 12); }},
      {"radio3", 1.55f, [](std::string n) { return S::RadioChatter(std::move(n), 1.55f, 13); }},
      {"radio4", 1.7f, [](std::string n) { return S::RadioChatter(std::move(n), 1.7f, 14); }},
      {"radio5", 1.85f, [](std::string n) { return S::RadioChatter(std::move(n), 1.85f, 15); }},
      {"radio6", 2.f, [](std::string n) { return S::RadioChatter(std::move(n), 2.f, 16); }},
      {"Sikorsky", 3.f,
       [](std::string n) { return S::Engine(std::move(n), 3.f, 70.f, 4.8f, false, 4); }},
      {"touch", S::BeepsSeconds(1, 0.04f),
       [](std::string n) { return S::Beeps(std::move(n), 1500.f, 1500.f, 1, 0.04f); }},
      {"destroyShip", 2.6f,
       [](std::string n) { return S::Explosion(std::move(n), 2.6f, 45.f, 5); }},
      {"fail", S::BeepsSeconds(4, 0.16f),
       [](std::string n) { return S::Beeps(std::move(n), 523.f, 262.f, 4, 0.16f); }},
      {"crash", 1.2f,
       [](std::string n) { return S::Impact(std::move(n), 1.2f, 2500.f, 60.f, 430.f, 6); }},
      {"countDown", S::BeepsSeconds(3, 0.06f),
       [](std::string n) { return S::Beeps(std::move(n), 880.f, 440.f, 3, 0.06f); }},
      {"fire", 0.18f,
       [](std::string n) { return S::Impact(std::move(n), 0.18f, 7000.f, 140.f, 0.f, 7); }},
      {"soldier_die", 0.7f, [](std::string n) { return S::Cry(std::move(n), 0.7f, 260.f, 120.f); }},
      {"damage_player_rare", 0.45f,
       [](std::string n) { return S::Impact(std::move(n), 0.45f, 900.f, 70.f, 0.f, 8); }},
      {"heartbeat", S::kHeartbeatSeconds, [](std::string n) { return S::Heartbeat(std::move(n)); }},
      {"soldier_hit", 0.2f,
       [](std::string n) { return S::Impact(std::move(n), 0.2f, 1500.f, 95.f, 0.f, 9); }},
      {"boat_hit", 0.35f,
       [](std::string n) { return S::Impact(std::move(n), 0.35f, 3500.f, 150.f, 820.f, 20); }},
      {"boat_explode", 1.1f,
       [](std::string n) { return S::Explosion(std::move(n), 1.1f, 75.f, 21); }},
      {"chest_hit", S::CoinsSeconds(5),
       [](std::string n) { return S::Coins(std::move(n), 5, 22); }},
      {SoundLibrary::kMusic, S::MusicLoopSeconds(112.f, 8),
       [](std::string n) { return S::MusicLoop(std::move(n), 112.f, 8); }},
  };
  return recipes;
}

// Threads that synthesise the clips, longest first (the music is about a third of the work).
constexpr unsigned kMaxWorkers = 4;

struct Library {
  std::map<std::string, AudioClipRef, std::less<>> clips;
  std::vector<std::shared_ptr<const AudioClip>> byLength;  // the order the workers take
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;

  Library() {
    for (const Recipe& r : Recipes()) {
      // Name and sample count are fixed now, while the callback makes the samples later. It may
      // hold r by reference because the static table is finished before this object and is
      // therefore destroyed after it.
      auto clip = std::make_shared<const AudioClip>(
          std::string(r.name), S::kSampleRate, S::SampleCount(r.seconds),
          [&r] { return r.build(std::string(r.name))->samples(); });
      byLength.push_back(clip);
      clips.emplace(std::string(r.name), std::move(clip));
    }
    // With the longest clips first, the music does not start last and leave one worker running
    // alone at the end.
    std::stable_sort(byLength.begin(), byLength.end(), [](const auto& a, const auto& b) {
      return a->sampleCount() > b->sampleCount();
    });
    // hardware_concurrency may return 0, and the floor of 2 still gives one worker. So 0, 1 or 2
    // cores give 1 worker, 4 give 3, and 8 give the cap of 4.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < std::min(kMaxWorkers, cores - 1); ++i)
      workers.emplace_back([this] {
        // The atomic increment gives each index to one worker. byLength must stay unchanged once
        // the first thread has started.
        for (std::size_t k = next++; k < byLength.size(); k = next++)
          byLength[k]->Render();
      });
  }
  // Destroying a joinable std::thread ends the program, so each one is joined. With no stop
  // signal, this lasts until the clips left in the list are rendered.
  ~Library() {
    for (std::thread& worker : workers)
      worker.join();
  }
};

Library& TheLibrary() {
  static Library library;
  return library;
}
}  // namespace

void SoundLibrary::Prepare() {
  TheLibrary();
}

AudioClipRef SoundLibrary::Get(std::string_view name) {
  const auto& clips = TheLibrary().clips;
  if (const auto it = clips.find(name); it != clips.end())
    return it->second;
  LogWarning("no synthesised sound named '" + std::string(name) + "'");
  return nullptr;
}

std::vector<std::string> SoundLibrary::Names() {
  std::vector<std::string> names;
  for (const Recipe& r : Recipes())
    names.emplace_back(r.name);
  return names;
}

}  // namespace salvo
