#include "engine/storage/StorageWriter.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace salvo {
namespace {

// One write of the thread: snapshots merged while they waited.
struct Job {
  std::optional<std::string> save;
  std::string prefs;
  std::vector<std::uint64_t> generations;
};

struct Writer {
  std::filesystem::path prefsFile, saveFile, stageFile;

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::optional<Job> queued;
  bool busy = false;
  bool stop = false;
  StorageWriter::Results results;
  std::thread thread;

  // Writer thread only.
  std::optional<std::string> unstaged;    // records not yet staged (newest first wins)
  std::vector<std::uint64_t> unfinished;  // generations of writes that failed
  bool stageOnDisk = false;               // save.json.next holds staged records
  bool stageCounted = false;              // ...and prefs.json names them

  bool Promote(std::vector<AtomicFile::Message>& messages) {
    if (std::rename(stageFile.c_str(), saveFile.c_str()) != 0) {
      messages.push_back({true, "Cannot rename " + stageFile.string() + " to " +
                                    saveFile.filename().string() + ": " + std::strerror(errno) +
                                    "; the next start finishes it"});
      return false;
    }
    stageOnDisk = false;
    stageCounted = false;
    return true;
  }

  // Records, then the preferences that count them, then the records take their place.
  bool Write(Job& job, std::vector<AtomicFile::Message>& messages) {
    if (job.save)
      unstaged = std::move(job.save);
    if (unstaged) {
      // A stage the preferences on disk count goes in place before a newer one replaces it.
      if (stageOnDisk && stageCounted && !Promote(messages))
        return false;
      if (!AtomicFile::Write(stageFile, *unstaged, messages))
        return false;
      unstaged.reset();
      stageOnDisk = true;
      stageCounted = false;
    }
    if (!AtomicFile::Write(prefsFile, job.prefs, messages))
      return false;
    if (stageOnDisk) {
      stageCounted = true;
      Promote(messages);  // when it fails, the next start (or the next stage) finishes it
    }
    return true;
  }

  void Run() {
    std::unique_lock lock(mutex);
    while (true) {
      wake.wait(lock, [this] { return stop || queued.has_value(); });
      if (!queued)
        return;  // stopping, and everything is written
      Job job = std::move(*queued);
      queued.reset();
      busy = true;
      lock.unlock();
      job.generations.insert(job.generations.begin(), unfinished.begin(), unfinished.end());
      unfinished.clear();
      std::vector<AtomicFile::Message> messages;
      const bool written = Write(job, messages);
      if (!written)
        unfinished = job.generations;
      lock.lock();
      results.messages.insert(results.messages.end(), messages.begin(), messages.end());
      results.finished = true;
      results.failed = !written;
      results.commitFailed = !written && !job.generations.empty();
      if (written)
        results.committed.insert(results.committed.end(), job.generations.begin(),
                                 job.generations.end());
      busy = false;
      idle.notify_all();
    }
  }
};

std::unique_ptr<Writer> writer;

}  // namespace

void StorageWriter::Start(const std::filesystem::path& prefsFile,
                          const std::filesystem::path& saveFile,
                          const std::filesystem::path& stageFile) {
  Stop();
  writer = std::make_unique<Writer>();
  writer->prefsFile = prefsFile;
  writer->saveFile = saveFile;
  writer->stageFile = stageFile;
  writer->thread = std::thread([w = writer.get()] { w->Run(); });
}

void StorageWriter::Stop() {
  if (!IsRunning())
    return;
  {
    std::lock_guard lock(writer->mutex);
    writer->stop = true;
  }
  writer->wake.notify_one();
  writer->thread.join();
}

bool StorageWriter::IsRunning() {
  return writer != nullptr && writer->thread.joinable();
}

void StorageWriter::Submit(Snapshot snapshot) {
  if (!IsRunning())
    return;
  {
    std::lock_guard lock(writer->mutex);
    if (!writer->queued)
      writer->queued.emplace();
    Job& job = *writer->queued;
    // A newer snapshot replaces the queued one's preferences, and its records when it has
    // them; the queued commit's generation is completed by the merged write.
    if (snapshot.save)
      job.save = std::move(snapshot.save);
    job.prefs = std::move(snapshot.prefs);
    if (snapshot.generation)
      job.generations.push_back(*snapshot.generation);
  }
  writer->wake.notify_one();
}

void StorageWriter::Wait() {
  if (!IsRunning())
    return;
  std::unique_lock lock(writer->mutex);
  writer->idle.wait(lock, [] { return !writer->queued && !writer->busy; });
}

StorageWriter::Results StorageWriter::TakeResults() {
  Results taken;
  if (writer == nullptr)
    return taken;
  std::lock_guard lock(writer->mutex);
  std::swap(taken, writer->results);
  return taken;
}

}  // namespace salvo
