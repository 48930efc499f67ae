#pragma once
// The folder that holds the game's own data: prefs.json, save.json and analytics.jsonl.
#include <filesystem>
#include <optional>

namespace salvo {

class DataDir {
 public:
  // Where the data folder is, without touching the disk. In order: overrideDir (the
  // --data-dir flag) when not empty; $XDG_DATA_HOME/salvo when XDG_DATA_HOME is set and
  // absolute (a relative value is ignored, as the XDG rules ask); $HOME/.local/share/salvo.
  // Null pointers stand for unset variables. Returns an empty path when nothing applies.
  static std::filesystem::path Locate(const std::filesystem::path& overrideDir,
                                      const char* xdgDataHome, const char* home);

  // Locates the folder from the process environment and creates it with its parents when
  // missing. On failure logs an error naming the folder and returns nullopt.
  static std::optional<std::filesystem::path> Prepare(const std::filesystem::path& overrideDir);
};

}  // namespace salvo
