#include "game/analytics/AnalyticsWriter.h"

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

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// Cuts a last line that has no newline (a write cut short by a crash), so the lines
// appended next start on a line of their own and every line stays a whole document.
// Empty on success, else the reason.
std::string RemoveTornTail(const std::filesystem::path& file) {
  std::error_code ec;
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

  // Empty on success, else the reason the batch was dropped.
  std::string WriteBatch(const std::vector<std::string>& lines) {
    if (!tailChecked) {
      if (std::string reason = RemoveTornTail(file); !reason.empty())
        return reason;
      tailChecked = true;
    }
    std::FILE* out = std::fopen(file.c_str(), "ab");
    if (out == nullptr)
      return Reason(errno);
    bool ok = true;
    for (const std::string& line : lines) {
      ok = ok && std::fwrite(line.data(), 1, line.size(), out) == line.size();
      ok = ok && std::fputc('\n', out) != EOF;
    }
    ok = std::fflush(out) == 0 && ok;
    const int writeError = errno;
    ok = std::fclose(out) == 0 && ok;
    return ok ? std::string() : Reason(writeError);
  }

  void Run() {
    std::vector<std::string> batch;
    std::unique_lock lock(mutex);
    while (true) {
      wake.wait(lock, [this] { return stop || !queue.empty(); });
      if (queue.empty())
        return;  // stopping, and everything is written
      batch.swap(queue);
      busy = true;
      lock.unlock();
      std::string reason = WriteBatch(batch);
      batch.clear();
      lock.lock();
      if (!reason.empty() && error.empty() && !errorReported)
        error = "analytics: cannot write " + file.string() + ": " + reason +
                " (events are dropped; the game goes on)";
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
