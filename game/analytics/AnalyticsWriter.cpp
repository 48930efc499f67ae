#include "game/analytics/AnalyticsWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace salvo {

namespace {

// Lines kept for a later try while the file cannot be written.
constexpr std::size_t kMaxKeptLines = 10000;

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// Cuts a last line that has no newline (a write cut short by a crash), so the lines
// appended next start on a line of their own and every line stays a whole document.
// Empty on success, else the reason.
std::string RemoveTornTail(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return "it is not a regular file";
  const auto size = std::filesystem::file_size(file, ec);
  if (ec)
    return std::filesystem::exists(file) ? ec.message() : std::string();
  if (size == 0)
    return {};
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr)
    return Reason(errno);
  // Reads back from the end in chunks until a newline is found.
  std::uintmax_t end = size;
  std::uintmax_t keep = 0;
  bool whole = false;
  char chunk[4096];
  while (end > 0) {
    const std::uintmax_t begin = end > sizeof chunk ? end - sizeof chunk : 0;
    const std::size_t length = static_cast<std::size_t>(end - begin);
    if (std::fseek(in, static_cast<long>(begin), SEEK_SET) != 0 ||
        std::fread(chunk, 1, length, in) != length) {
      std::fclose(in);
      return "cannot read it back";
    }
    std::size_t i = length;
    while (i > 0 && chunk[i - 1] != '\n')
      --i;
    if (i > 0) {
      keep = begin + i;
      whole = keep == size;
      break;
    }
    end = begin;
  }
  std::fclose(in);
  if (whole)
    return {};
  std::filesystem::resize_file(file, keep, ec);
  return ec ? ec.message() : std::string();
}

struct Writer {
  std::filesystem::path file;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::vector<std::string> queue;
  bool busy = false;
  bool stop = false;
  // The first failure, until the main thread logs it; nothing more is logged after that.
  std::string error;
  bool errorReported = false;
  // Writer thread only.
  bool tailChecked = false;
  std::thread thread;

  // Lines of failed batches, written before the next batch (at most kMaxKeptLines, the
  // oldest dropped first). Writer thread only.
  std::vector<std::string> kept;

  // Appends the lines whole or not at all: a write cut short (a full disk) is cut back off.
  // Empty on success, else the reason.
  std::string WriteBatch(const std::vector<std::string>& lines) {
    if (!tailChecked) {
      if (std::string reason = RemoveTornTail(file); !reason.empty())
        return reason;
      tailChecked = true;
    }
    // Non-blocking, so a FIFO in the file's place cannot hold the writer (and the quit) up.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
      return Reason(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      return "it is not a regular file";
    }
    std::string text;
    for (const std::string& line : lines) {
      text += line;
      text += '\n';
    }
    int failure = 0;
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
      if (written < 0 && errno == EINTR)
        continue;
      if (written <= 0) {
        failure = written < 0 ? errno : EIO;
        break;
      }
      done += static_cast<std::size_t>(written);
    }
    if (failure != 0 && done > 0 && ::ftruncate(fd, info.st_size) != 0)
      tailChecked = false;  // the torn tail is cut when the file is next written
    ::close(fd);
    return failure == 0 ? std::string() : Reason(failure);
  }

  // Writes kept lines and the batch; on failure keeps them for the next try.
  std::string WriteOrKeep(std::vector<std::string>& batch) {
    if (!kept.empty()) {
      batch.insert(batch.begin(), std::make_move_iterator(kept.begin()),
                   std::make_move_iterator(kept.end()));
      kept.clear();
    }
    std::string reason = WriteBatch(batch);
    if (!reason.empty()) {
      kept = std::move(batch);
      if (kept.size() > kMaxKeptLines)
        kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(kMaxKeptLines));
    }
    batch.clear();
    return reason;
  }

  void Run() {
    std::vector<std::string> batch;
    std::unique_lock lock(mutex);
    while (true) {
      wake.wait(lock, [this] { return stop || !queue.empty(); });
      if (queue.empty()) {
        // Stopping: kept lines get a last try.
        lock.unlock();
        if (!kept.empty())
          WriteOrKeep(batch);
        return;
      }
      batch.swap(queue);
      busy = true;
      lock.unlock();
      std::string reason = WriteOrKeep(batch);
      lock.lock();
      if (!reason.empty() && error.empty() && !errorReported)
        error = "analytics: cannot write " + file.string() + ": " + reason +
                " (events are kept and tried again with the next ones; the game goes on)";
      busy = false;
      idle.notify_all();
    }
  }

  // Main thread: logs the first failure once.
  void ReportError() {
    std::string message;
    {
      std::lock_guard lock(mutex);
      if (error.empty() || errorReported)
        return;
      message.swap(error);
      errorReported = true;
    }
    LogError(message);
  }
};

std::unique_ptr<Writer> writer;

}  // namespace

void AnalyticsWriter::Open(const std::filesystem::path& dataDir) {
  Close();
  writer = std::make_unique<Writer>();
  writer->file = dataDir / kFileName;
  writer->thread = std::thread([w = writer.get()] { w->Run(); });
}

void AnalyticsWriter::Close() {
  if (writer == nullptr)
    return;
  {
    std::lock_guard lock(writer->mutex);
    writer->stop = true;
  }
  writer->wake.notify_one();
  writer->thread.join();
  writer->ReportError();
  writer.reset();
}

bool AnalyticsWriter::IsOpen() {
  return writer != nullptr;
}

void AnalyticsWriter::Append(std::string line) {
  if (writer == nullptr)
    return;
  writer->ReportError();
  {
    std::lock_guard lock(writer->mutex);
    writer->queue.push_back(std::move(line));
  }
  writer->wake.notify_one();
}

void AnalyticsWriter::Flush() {
  if (writer == nullptr)
    return;
  {
    std::unique_lock lock(writer->mutex);
    writer->idle.wait(lock, [] { return writer->queue.empty() && !writer->busy; });
  }
  writer->ReportError();
}

}  // namespace salvo
