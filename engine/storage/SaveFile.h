#pragma once
// The keyed save file of game records: save.json in the data folder. Each key holds one
// record tagged with its type name: {"type": "BattleshipPieceData", "value": {...}}.
// Main thread only.
//
// Writes: Save only changes memory and marks the file dirty. The game writes records only
// at commit points (Storage::Commit), together with the preferences: TakeStage gives them as
// the text of save.json.next with the commit's generation, which Storage's writer thread
// writes before the preferences and then renames over save.json. Flush writes save.json
// directly (tools and tests).
//
// Before Open (and after Close) the file works in memory only; Flush then does nothing.
//
// Record types: a struct with `static constexpr const char* kTypeName` and ADL
// to_json/from_json (nlohmann-json). The .cpp that saves or loads records includes
// engine/storage/SaveRecord.h, which defines Save<T> and Load<T>; this header only
// forward-declares the JSON type, so game headers that include it stay light.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salvo {

class SaveFile {
 public:
  // Loads dataDir/save.json, replacing whatever is in memory (closing the previous file
  // first if one is open). A missing file means no records; a file that does not parse or
  // is not a record file is moved aside (save.json.corrupt-<time>), reported, and the
  // save starts empty.
  //
  // With committedGeneration (the preferences' generation, given by Storage) a stage left by
  // an interrupted commit is finished when the preferences count it and dropped otherwise,
  // and a save.json newer than the preferences is not used (its records belong to an attempt
  // whose preferences never reached the disk).
  static void Open(const std::filesystem::path& dataDir,
                   std::optional<std::uint64_t> committedGeneration = std::nullopt);
  // Flushes, then forgets every record and the file: the state of a fresh program start.
  static void Close();
  // Forgets every record and the file without writing changes not yet staged (the end of a
  // run in the middle of an attempt).
  static void CloseKeepingLastSave();

  // Stores a record of type T under the key, replacing what was there. Defined in
  // SaveRecord.h.
  template <class T>
  static void Save(std::string_view key, const T& value);
  // The record under the key, or defaultValue when there is none, when it holds another
  // type (an error names the key and both types) or when it cannot be read as T (error
  // logged). Defined in SaveRecord.h.
  template <class T>
  static T Load(std::string_view key, T defaultValue);

  // The untyped forms behind Save and Load. SaveJson takes the value over (records of
  // thousands of fragments are moved, not copied). LoadJson copies the stored value into
  // `value` and returns true only when the key holds a record of typeName; Find gives the
  // stored value itself (valid until the next change), or null.
  static void SaveJson(std::string_view key, std::string_view typeName, nlohmann::json value);
  static bool LoadJson(std::string_view key, std::string_view typeName, nlohmann::json& value);
  static const nlohmann::json* Find(std::string_view key, std::string_view typeName);

  // Changes whenever any record changes or a file is opened or closed (never repeats): a
  // reader may keep what it decoded while the revision stays the same.
  static std::uint64_t revision();

  static bool HasKey(std::string_view key);
  static std::vector<std::string> Keys();
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes save.json atomically now if anything changed. Returns false (error logged,
  // changes kept for the next try) when the write fails.
  static bool Flush();
  // The text of save.json.next for this generation, or nothing when no record changed;
  // the records then count as staged with it. For Storage, whose writer thread writes the
  // text as save.json.next (see NextPath) and renames it once the preferences are written.
  static std::optional<std::string> TakeStage(std::uint64_t generation);
  // save.json and its stage, save.json.next; empty without a file.
  static std::filesystem::path path();
  static std::filesystem::path NextPath();
  // The generation of the records: as read, or of the last stage.
  static std::uint64_t generation();

  // A hash (FNV-1a) of every record as written: equal for equal records, so tools can tell
  // which commit a save file holds.
  static std::uint64_t RecordsDigest();

  // "<save.json path>: record \"<key>\"", for messages about a record.
  static std::string Describe(std::string_view key);
};

}  // namespace salvo
