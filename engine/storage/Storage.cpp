#include "engine/storage/Storage.h"

#include <algorithm>
#include <chrono>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"

namespace salvo {
namespace {

using Clock = std::chrono::steady_clock;

struct StorageState {
  bool commitRequested = false;
  bool commitFailed = false;  // done again whole at retryAt
  bool keysFailed = false;    // SaveKeys's write is tried again at retryAt
  Clock::time_point retryAt;
};

StorageState& State() {
  static StorageState state;
  return state;
}

void ScheduleRetry() {
  State().retryAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(Storage::kRetrySeconds));
}

}  // namespace

void Storage::Open(const std::filesystem::path& dataDir) {
  Close();
  AtomicFile::RemoveStaleTemporaries(dataDir);
  Prefs::Open(dataDir);
  SaveFile::Open(dataDir, Prefs::generation());
}

void Storage::Close() {
  StorageState& s = State();
  if (s.commitRequested || s.commitFailed)
    Commit();
  // Either store writes here only what it could not write before.
  SaveFile::CloseKeepingLastSave();
  Prefs::CloseKeepingLastSave();
  s = StorageState{};
  committed().RemoveAllListeners();
}

void Storage::RequestCommit() {
  State().commitRequested = true;
}

bool Storage::Commit() {
  StorageState& s = State();
  s.commitRequested = false;
  const std::uint64_t next = std::max(Prefs::generation(), SaveFile::generation()) + 1;
  // Records first, then the preferences that count them, then the records take their place.
  bool written = SaveFile::Stage(next);
  if (written) {
    Prefs::SetGeneration(next);
    written = Prefs::Save();
  }
  s.commitFailed = !written;
  if (!written) {
    ScheduleRetry();
    return false;
  }
  s.keysFailed = false;  // the preferences went out whole
  // A failed rename is finished by the next start (the preferences count the stage).
  SaveFile::Promote();
  committed().Invoke(next);
  return true;
}

void Storage::SaveKeys(const std::vector<std::string_view>& keys) {
  StorageState& s = State();
  s.keysFailed = !Prefs::SaveKeys(keys);
  if (s.keysFailed)
    ScheduleRetry();
}

void Storage::EndOfFrame() {
  StorageState& s = State();
  if (s.commitRequested) {
    Commit();
  } else if ((s.commitFailed || s.keysFailed) && Clock::now() >= s.retryAt) {
    if (s.commitFailed)
      Commit();
    else
      SaveKeys({});
  }
}

Event<std::uint64_t>& Storage::committed() {
  static Event<std::uint64_t> event;
  return event;
}

}  // namespace salvo
