#pragma once
// A fingerprint of where a run ended, for determinism checks: FNV-1a over every transform's
// world pose in hierarchy order, the clocks and frame count, the money and the attempt's
// statistics, the mission and track counters, and the stored preferences as written to
// prefs.json. Two runs with the same seed and the same touches must give the same value,
// whatever the number of worker threads.
#include <cstdint>
#include <filesystem>

namespace salvo {

class StateHash {
 public:
  // FNV-1a over every transform's world pose in hierarchy order and the game clock: what any
  // headless scene (a demo too) must replay exactly.
  static std::uint64_t OfScene();
  // Saves the preferences (so the file holds what the run stored) and hashes the state of
  // the current scene with them. Call before Runtime::End.
  static std::uint64_t Compute(const std::filesystem::path& dataDir);
};

}  // namespace salvo
