#pragma once
// The game's stored state as one: the preferences (prefs.json) and the save file of records
// (save.json) reach the disk together at commit points, so that after a kill at any moment
// the two files hold the state of one and the same moment. Main thread only; the files are
// written by a writer thread of Storage's own (StorageWriter), so a frame never waits for
// the disk: the main thread takes the state as text and hands it over.
//
// A commit gives both files the next generation number: the records, when they changed,
// are staged as save.json.next, prefs.json is written, then the stage is renamed over
// save.json. The preferences are the commit record: a start finishes a stage they count and
// drops one they do not, and never uses records newer than the preferences.
//
// Between commits only values that must not wait (money, settings, purchases) are written,
// on their own, through SaveKeys. A write that fails is reported once (AtomicFile, on the
// main thread) and tried again every kRetrySeconds of real time from the end-of-frame hook,
// and at Close.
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
  // Does a requested commit and what still waits to be written, waits for the writer and
  // stops it, then forgets both stores.
  // Changes made since the last commit that were not asked for are not written: a run ended
  // in the middle of an attempt keeps the state from before it.
  static void Close();

  // The state in memory is whole (an attempt has ended): it is committed at the end of this
  // frame, after every listener of the moment has saved what it keeps.
  static void RequestCommit();
  // Commits now and waits until the commit is on disk. False when a write failed; it is tried
  // again later.
  static bool Commit();
  // Writes these preferences with the last commit (see Prefs::SaveKeys), without waiting.
  static void SaveKeys(const std::vector<std::string_view>& keys);
  // Waits until everything handed to the writer is on disk (or failed), then reports it as
  // the end-of-frame hook would: failures logged, committed() raised. For quitting, going to
  // the background and tests that read the files.
  static void Flush();

  // The end-of-frame hook: reports what the writer finished since the last frame, then hands
  // over a requested commit, or the retry of a failed write when due.
  static void EndOfFrame();

  // Raised when a commit's state is taken, before it is written, with its generation.
  static Event<std::uint64_t>& commitStarted();
  // Raised once a commit is on disk, with its generation (the frame after it was written, or
  // in Commit, Flush and Close). A commit merged into the next one before it was written is
  // raised just before that one.
  static Event<std::uint64_t>& committed();
};

}  // namespace salvo
