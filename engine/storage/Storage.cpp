#include "engine/storage/Storage.h"

#include <algorithm>
#include <chrono>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/StorageWriter.h"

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

// Takes the state of the commit and hands it to the writer thread.
void SubmitCommit() {
  StorageState& s = State();
  s.commitRequested = false;
  s.commitFailed = false;
  s.keysFailed = false;  // the preferences go out whole
  const std::uint64_t next = std::max(Prefs::generation(), SaveFile::generation()) + 1;
  StorageWriter::Snapshot snapshot;
  snapshot.save = SaveFile::TakeStage(next);
  Prefs::SetGeneration(next);
  snapshot.prefs = Prefs::TakeSnapshot();
  snapshot.generation = next;
  Storage::commitStarted().Invoke(next);
  StorageWriter::Submit(std::move(snapshot));
}

void SubmitKeys(const std::vector<std::string_view>& keys) {
  State().keysFailed = false;
  StorageWriter::Submit({std::nullopt, Prefs::TakeKeysSnapshot(keys), std::nullopt});
}

// What the writer finished: its messages logged, failures set for a retry, and the commits
// now on disk announced.
void Collect() {
  StorageWriter::Results results = StorageWriter::TakeResults();
  AtomicFile::Report(results.messages);
  StorageState& s = State();
  if (results.finished) {
    s.commitFailed = results.commitFailed;
    s.keysFailed = results.failed && !results.commitFailed;
    if (results.failed)
      ScheduleRetry();
  }
  for (std::uint64_t generation : results.committed)
    Storage::committed().Invoke(generation);
}

}  // namespace

void Storage::Open(const std::filesystem::path& dataDir) {
  Close();
  AtomicFile::RemoveStaleTemporaries(dataDir);
  Prefs::Open(dataDir);
  SaveFile::Open(dataDir, Prefs::generation());
  StorageWriter::Start(Prefs::path(), SaveFile::path(), SaveFile::NextPath());
}

void Storage::Close() {
  StorageState& s = State();
  if (s.commitRequested || s.commitFailed)
    Commit();
  else if (s.keysFailed)
    SaveKeys({});
  Flush();
  StorageWriter::Stop();
  // Either store writes here only what it could not write before.
  SaveFile::CloseKeepingLastSave();
  Prefs::CloseKeepingLastSave();
  s = StorageState{};
  commitStarted().RemoveAllListeners();
  committed().RemoveAllListeners();
}

void Storage::RequestCommit() {
  State().commitRequested = true;
}

bool Storage::Commit() {
  if (!StorageWriter::IsRunning()) {
    // No files: the stores work in memory only, and the commit is at once.
    State().commitRequested = false;
    const std::uint64_t next = std::max(Prefs::generation(), SaveFile::generation()) + 1;
    Prefs::SetGeneration(next);
    commitStarted().Invoke(next);
    committed().Invoke(next);
    return true;
  }
  SubmitCommit();
  Flush();
  const StorageState& s = State();
  return !s.commitFailed && !s.keysFailed;
}

void Storage::SaveKeys(const std::vector<std::string_view>& keys) {
  if (StorageWriter::IsRunning())
    SubmitKeys(keys);
}

void Storage::Flush() {
  StorageWriter::Wait();
  Collect();
}

void Storage::EndOfFrame() {
  Collect();
  StorageState& s = State();
  if (s.commitRequested) {
    SubmitCommit();
  } else if ((s.commitFailed || s.keysFailed) && Clock::now() >= s.retryAt) {
    if (s.commitFailed)
      SubmitCommit();
    else
      SubmitKeys({});
  }
}

Event<std::uint64_t>& Storage::commitStarted() {
  static Event<std::uint64_t> event;
  return event;
}

Event<std::uint64_t>& Storage::committed() {
  static Event<std::uint64_t> event;
  return event;
}

}  // namespace salvo
