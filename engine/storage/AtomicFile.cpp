#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace salvo {
namespace {

bool gFailBeforeRename = false;

std::string Reason(int error) {
  return std::strerror(error);
}

void ReportWriteFailure(const std::filesystem::path& file, std::string_view step, int error) {
  LogError("Cannot write " + file.string() + " (" + std::string(step) + "): " + Reason(error));
}

// Writes all bytes, retrying short writes and interruptions. Returns 0 or an errno value.
int WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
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
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid());
  return temp;
}

void AtomicFile::SetFailBeforeRenameForTest(bool fail) {
  gFailBeforeRename = fail;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents) {
  const std::filesystem::path temp = TempPathFor(file);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    // Nothing was created, so there is nothing to remove (the path may be someone else's).
    int error = errno;
    ReportWriteFailure(file, "creating " + temp.filename().string(), error);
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
    ReportWriteFailure(file, step, error);
    ::unlink(temp.c_str());
    return false;
  }
  // The new contents are in place; only their survival of a power loss is in doubt.
  if (int syncError = SyncFolder(FolderOf(file)); syncError != 0) {
    LogWarning("Cannot flush the folder of " + file.string() + ": " + Reason(syncError));
  }
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return std::nullopt;
  std::string contents;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0)
      break;
    contents.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return contents;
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
