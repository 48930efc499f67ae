#pragma once
// The keyed save file of game records: save.json in the data folder. Each key holds one
// record tagged with its type name: {"type": "BattleshipPieceData", "value": {...}}.
// Main thread only.
//
// Writes: Save only changes memory and marks the file dirty; Flush writes the whole file
// atomically when dirty. The application's main loop flushes once at the end of every
// frame, and Close flushes too, so a frame with many records costs one write, and nothing is lost
// on a clean quit. A crash loses at most the records saved during the frame it happened in.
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
#include <string_view>

namespace salvo {

class SaveFile {
 public:
  // Loads dataDir/save.json, replacing whatever is in memory (closing the previous file
  // first if one is open). A missing file means no records; a file that does not parse or
  // is not a record file is moved aside (save.json.corrupt-<time>), reported, and the
  // save starts empty.
  static void Open(const std::filesystem::path& dataDir);
  // Flushes, then forgets every record and the file: the state of a fresh program start.
  static void Close();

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
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes save.json atomically now if anything changed. Returns false (error logged,
  // changes kept for the next try) when the write fails.
  static bool Flush();
};

}  // namespace salvo
