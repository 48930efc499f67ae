#pragma once
// Loading and saving of the JSON data files (prefs.json, save.json), shared by Prefs and
// SaveFile. Internal to engine/storage.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace salvo {

class JsonFile {
 public:
  // The deepest nesting of arrays and objects a data file may have; the game's own files
  // nest about eight deep.
  static constexpr int kMaxDepth = 64;

  // The parsed document, or nullopt when the file is missing or unusable. A file that
  // exists but cannot be read or parsed, is not a regular file, is larger than
  // AtomicFile::kMaxReadBytes or nests deeper than kMaxDepth is moved aside and reported
  // (see Reject).
  static std::optional<nlohmann::json> Load(const std::filesystem::path& file);

  // For a file that parsed but whose contents the caller cannot use: moves it aside with
  // AtomicFile::MoveAside and logs an error naming the file and the reason.
  static void Reject(const std::filesystem::path& file, std::string_view reason);

  // Writes the document with AtomicFile::Write. Strings are expected in UTF-8; invalid
  // bytes are written as U+FFFD rather than failing the whole save.
  static bool Save(const std::filesystem::path& file, const nlohmann::json& document);
  // The text Save writes for the document.
  static std::string Text(const nlohmann::json& document);
};

}  // namespace salvo
