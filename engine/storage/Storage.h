#pragma once
// The game's stored state as one: the preferences (prefs.json) and the save file of records
// (save.json) reach the disk together at commit points, so that after a kill at any moment
// the two files hold the state of one and the same moment. Main thread only.
//
// A commit gives both files the next generation number: the records, when they changed,
// are staged as save.json.next, prefs.json is written, then the stage is renamed over
// save.json. The preferences are the commit record: a start finishes a stage they count and
// drops one they do not, and never uses records newer than the preferences.
//
// Between commits only values that must not wait (money, settings, purchases) are written,
// on their own, through SaveKeys. A write that fails is reported once (AtomicFile) and
// tried again every kRetrySeconds of real time from the end-of-frame hook, and at Close.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace salvo {

class Storage {
 public:
  // Real seconds between tries of a write that failed.
  static constexpr double kRetrySeconds = 5.0;

  // Removes temporaries of killed writes, opens prefs.json, then save.json against the
  // preferences' generation (finishing or dropping an interrupted commit).
  static void Open(const std::filesystem::path& dataDir);
  // Does a requested commit and what still waits to be written, then forgets both stores.
  // Changes made since the last commit that were not asked for are not written: a run ended
  // in the middle of an attempt keeps the state from before it.
  static void Close();

  // The state in memory is whole (an attempt has ended): it is committed at the end of this
  // frame, after every listener of the moment has saved what it keeps.
  static void RequestCommit();
  // Commits now. False when a write failed; it is tried again later.
  static bool Commit();
  // Writes these preferences at once with the last commit (see Prefs::SaveKeys).
  static void SaveKeys(const std::vector<std::string_view>& keys);

  // The end-of-frame hook: a requested commit, or the retry of a failed write when due.
  static void EndOfFrame();

  // Raised after each commit that reached the disk, with its generation.
  static Event<std::uint64_t>& committed();
};

}  // namespace salvo
