#pragma once
// Storage's writer thread: writes the snapshots the main thread hands over (the text of
// save.json.next and of prefs.json), in order, so a frame never waits for the disk.
// Internal to engine/storage; Storage is its only user.
//
// Each snapshot is written as a commit: the records (when the snapshot has them) are staged
// as save.json.next, then prefs.json is written, then the stage is renamed over save.json.
// Snapshots queued while one is written are merged into one: the newest preferences and the
// newest records. Records that could not be staged are kept and staged before any later
// preferences go out, so preferences naming a generation never reach the disk before its
// records; a stage whose preferences are on disk is renamed before a newer one replaces it.
// A kill at any moment therefore leaves both files at one commit, as a synchronous commit
// would.
//
// Nothing is logged from the thread: its messages go back to the main thread with the
// outcome (TakeResults).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace salvo {

class StorageWriter {
 public:
  struct Snapshot {
    std::optional<std::string> save;  // save.json.next, when the records changed
    std::string prefs;                // prefs.json
    // The commit it completes (Storage::committed() is raised for it once it is on disk);
    // nothing for preferences written between commits (Storage::SaveKeys).
    std::optional<std::uint64_t> generation;
  };

  // What was finished since the last call.
  struct Results {
    std::vector<std::uint64_t> committed;       // generations now on disk, in order
    std::vector<AtomicFile::Message> messages;  // to log, in order
    bool finished = false;      // a write finished (the two flags below are its outcome)
    bool failed = false;        // the latest write failed; its snapshot waits for the next one
    bool commitFailed = false;  // ...and it held a commit
  };

  // Starts the thread for these files (stopping a running one first).
  static void Start(const std::filesystem::path& prefsFile, const std::filesystem::path& saveFile,
                    const std::filesystem::path& stageFile);
  // Writes what is queued, then stops the thread. Results not taken stay for TakeResults.
  static void Stop();
  static bool IsRunning();

  // Queues a snapshot; never waits for the disk.
  static void Submit(Snapshot snapshot);
  // Waits until everything submitted so far has been written or has failed.
  static void Wait();
  // The writes finished since the last call (main thread).
  static Results TakeResults();
};

}  // namespace salvo
