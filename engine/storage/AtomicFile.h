#pragma once
// Whole-file reads and crash-safe whole-file writes for the game's data files.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salvo {

class AtomicFile {
 public:
  // Replaces the file's contents so that a crash or power loss at any moment leaves
  // either the old or the new file, never a torn one: writes TempPathFor(file), fsyncs
  // it, renames it over the file, then fsyncs the folder. On failure logs an error naming
  // the file and the reason, removes the temporary, leaves the old file untouched and
  // returns false. A file whose writes keep failing (a full disk, a read-only folder) is
  // reported once, not at every try, until a write of it succeeds again. Costs at least two
  // fsyncs (typically a few milliseconds on flash).
  static bool Write(const std::filesystem::path& file, std::string_view contents);

  // What a write has to say: an error or a warning line, for the log.
  struct Message {
    bool error = false;
    std::string text;
  };
  // As Write, but the lines it would log are added to `messages` instead, for a writer thread
  // whose failures the main thread reports. The once-per-file rule is the same.
  static bool Write(const std::filesystem::path& file, std::string_view contents,
                    std::vector<Message>& messages);
  // Logs messages collected by the form above, in order.
  static void Report(const std::vector<Message>& messages);

  // The largest file Read takes unless told otherwise: far above any save the game writes.
  static constexpr std::size_t kMaxReadBytes = 64u << 20;
  // The whole file, or nullopt when it is missing or cannot be used; then `error` (when
  // given) says why, and stays empty for a missing file. Refuses what is not a regular file
  // (a folder, a FIFO, a device such as a link to /dev/zero: none may block the start or
  // fill memory) and files larger than maxBytes. Opening never blocks.
  static std::optional<std::string> Read(const std::filesystem::path& file,
                                         std::string* error = nullptr,
                                         std::size_t maxBytes = kMaxReadBytes);

  // Removes the temporaries ("<name>.tmp-<pid>") that writes of processes no longer running
  // left in the folder when they were killed. Returns how many were removed.
  static int RemoveStaleTemporaries(const std::filesystem::path& folder);

  // Renames a file that cannot be used to "<name>.corrupt-YYYYMMDD-HHMMSS" (local time,
  // then "-2", "-3"... when that name is taken) beside it, so that it is kept for a look
  // but no longer loaded. Returns the new path, or an empty path (error logged) on failure.
  static std::filesystem::path MoveAside(const std::filesystem::path& file);

  // The temporary Write uses for a file: "<name>.tmp-<pid>" in the same folder.
  static std::filesystem::path TempPathFor(const std::filesystem::path& file);

  // Test seam: while set, Write stops once the temporary is written and flushed, before
  // the rename, and returns false, leaving the disk as a crash at that point would.
  static void SetFailBeforeRenameForTest(bool fail);
};

}  // namespace salvo
