/*
 * Choosing the folder and creating it are separate: Locate depends on its arguments alone, while
 * Prepare feeds it the environment, then makes the result absolute, creates it and checks it.
 * Failures of those last steps share one error code and one report.
 */
#include "engine/storage/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace salvo {

std::filesystem::path DataDir::Locate(const std::filesystem::path& overrideDir,
                                      const char* xdgDataHome, const char* home) {
  if (!overrideDir.empty())
    return overrideDir;
  if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / "salvo";
  }
  // An empty HOME counts as unset; otherwise the result would be a path relative to the working
  // folder.
  if (home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "salvo";
  }
  return {};
}

std::optional<std::filesystem::path> DataDir::Prepare(const std::filesystem::path& overrideDir) {
  std::filesystem::path dir =
      Locate(overrideDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (dir.empty()) {
    LogError("Cannot locate the data folder: neither XDG_DATA_HOME nor HOME is set");
    return std::nullopt;
  }
  std::error_code ec;
  // Absolute, so that a later change of the working folder does not move it.
  dir = std::filesystem::absolute(dir, ec);
  if (!ec)
    std::filesystem::create_directories(dir, ec);
  // is_directory can answer false without an error, so one is supplied for the report below.
  if (!ec && !std::filesystem::is_directory(dir, ec) && !ec) {
    ec = std::make_error_code(std::errc::not_a_directory);
  }
  if (ec) {
    LogError("Cannot create the data folder " + dir.string() + ": " + ec.message());
    return std::nullopt;
  }
  return dir;
}

}  // namespace salvo
