#pragma once
// Whole-file reads and crash-safe whole-file writes for the game's data files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace salvo {

class AtomicFile {
 public:
  // Replaces the file's contents so that a crash or power loss at any moment leaves
  // either the old or the new file, never a torn one: writes TempPathFor(file), fsyncs
  // it, renames it over the file, then fsyncs the folder. On failure logs an error naming
  // the file and the reason, removes the temporary, leaves the old file untouched and
  // returns false. Costs at least two fsyncs (typically a few milliseconds on flash).
  static bool Write(const std::filesystem::path& file, std::string_view contents);

  // The whole file, or nullopt when it cannot be opened or read (missing included).
  static std::optional<std::string> Read(const std::filesystem::path& file);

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
