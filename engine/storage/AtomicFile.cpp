#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace salvo {
namespace {

// Set by a test on the main thread, read by Storage's writer thread.
std::atomic<bool> gFailBeforeRename = false;

std::string Reason(int error) {
  return std::strerror(error);
}

// Files whose last write failed: a failure is reported when a file joins, not while it
// stays (a full disk would otherwise log at every retry).
std::mutex failingMutex;
std::set<std::filesystem::path> failing;

using Messages = std::vector<AtomicFile::Message>;

void ReportWriteFailure(const std::filesystem::path& file, std::string_view step, int error,
                        Messages& messages) {
  {
    std::lock_guard lock(failingMutex);
    if (!failing.insert(file).second)
      return;
  }
  messages.push_back({true, "Cannot write " + file.string() + " (" + std::string(step) +
                                "): " + Reason(error) + "; it is tried again later"});
}

void ReportWriteSuccess(const std::filesystem::path& file, Messages& messages) {
  {
    std::lock_guard lock(failingMutex);
    if (failing.erase(file) == 0)
      return;
  }
  messages.push_back({false, "Wrote " + file.string() + " again after failed writes"});
}

// Writes all bytes, retrying short writes and interruptions. Returns 0 or an errno value.
int WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      // A signal arrived before any byte was written, so the same range is tried again.
      if (errno == EINTR)
        continue;
      return errno;
    }
    // A short write is normal: if 4,096 of 10,000 bytes were taken, the next call starts at byte
    // 4,096 with 5,904 left.
    data += written;
    left -= static_cast<size_t>(written);
  }
  return 0;
}

// Makes the rename itself durable. Returns 0 or an errno value.
int SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  // errno is copied before close, which may overwrite it.
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  // A bare name such as "save.json" has an empty parent path, which open cannot use; "." names the
  // working folder.
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  // Appending to the file name keeps the temporary in the same folder and so on the same file
  // system, which rename needs to replace the target in one step.
  temp += ".tmp-" + std::to_string(::getpid());
  return temp;
}

void AtomicFile::SetFailBeforeRenameForTest(bool fail) {
  gFailBeforeRename = fail;
}

void AtomicFile::Report(const std::vector<Message>& messages) {
  for (const Message& message : messages) {
    if (message.error)
      LogError(message.text);
    else
      LogWarning(message.text);
  }
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents) {
  Messages messages;
  const bool written = Write(file, contents, messages);
  Report(messages);
  return written;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents,
                       std::vector<Message>& messages) {
  const std::filesystem::path temp = TempPathFor(file);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    // Nothing was created, so there is nothing to remove (the path may be someone else's).
    int error = errno;
    ReportWriteFailure(file, "creating " + temp.filename().string(), error, messages);
    return false;
  }
  int error = WriteAll(fd, contents);
  std::string_view step = "writing";
  if (error == 0 && ::fsync(fd) != 0) {
    error = errno;
    step = "flushing";
  }
  if (::close(fd) != 0 && error == 0) {
    error = errno;
    step = "closing";
  }
  // Test seam: the process "dies" here, leaving the finished temporary behind.
  if (error == 0 && gFailBeforeRename)
    return false;
  if (error == 0 && std::rename(temp.c_str(), file.c_str()) != 0) {
    error = errno;
    step = "renaming";
  }
  if (error != 0) {
    ReportWriteFailure(file, step, error, messages);
    ::unlink(temp.c_str());
    return false;
  }
  // The new contents are in place; only their survival of a power loss is in doubt.
  if (int syncError = SyncFolder(FolderOf(file)); syncError != 0) {
    messages.push_back(
        {false, "Cannot flush the folder of " + file.string() + ": " + Reason(syncError)});
  }
  ReportWriteSuccess(file, messages);
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file, std::string* error,
                                            std::size_t maxBytes) {
  auto refuse = [&](std::string reason) -> std::optional<std::string> {
    if (error != nullptr)
      *error = std::move(reason);
    return std::nullopt;
  };
  // Non-blocking, so a FIFO in the file's place cannot hold the start up.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return errno == ENOENT ? refuse("") : refuse("it cannot be opened: " + Reason(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int statError = errno;
    ::close(fd);
    return refuse("it cannot be examined: " + Reason(statError));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuse(S_ISDIR(info.st_mode) ? "it is a folder, not a file"
                                        : "it is not a regular file");
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return refuse("it is larger than " + std::to_string(maxBytes) + " bytes");
  }
  std::string contents;
  contents.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
      continue;
    if (got < 0) {
      const int readError = errno;
      ::close(fd);
      return refuse("it cannot be read: " + Reason(readError));
    }
    if (got == 0)
      break;
    // A file growing while it is read is held to the same bound.
    if (contents.size() + static_cast<std::size_t>(got) > maxBytes) {
      ::close(fd);
      return refuse("it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    contents.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return contents;
}

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0)
      continue;
    const char* digits = name.data() + mark + 5;
    const char* end = name.data() + name.size();
    long pid = 0;
    const auto [rest, parseError] = std::from_chars(digits, end, pid);
    if (parseError != std::errc() || rest != end || digits == end || pid <= 0)
      continue;
    // A live writer's temporary is left alone (a second game on the same folder).
    if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
      continue;
    std::error_code removeError;
    if (!it->is_regular_file(removeError) || removeError)
      continue;
    if (std::filesystem::remove(it->path(), removeError))
      ++removed;
  }
  return removed;
}

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  std::filesystem::path base = file;
  base += std::string(".corrupt-") + stamp;
  std::filesystem::path target = base;
  std::error_code ec;
  for (int counter = 2; std::filesystem::exists(target, ec); ++counter) {
    target = base;
    // Two appends, not "-" + number: GCC 12 at -O3 warns falsely (-Wrestrict) on that.
    target += "-";
    target += std::to_string(counter);
  }
  if (!ec)
    std::filesystem::rename(file, target, ec);
  if (ec) {
    LogError("Cannot move aside " + file.string() + ": " + ec.message());
    return {};
  }
  return target;
}

}  // namespace salvo
