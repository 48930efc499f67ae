#pragma once
// The game's stored preferences: a persistent key-value store of ints, floats and
// strings, kept in prefs.json in the data folder. Each key holds one kind of value; a
// getter of another kind returns its default. Main thread only.
//
// Before Open (and after Close) the store works in memory with no file, which is what
// unit tests of other modules rely on; Save then does nothing and returns true.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace salvo {

class Prefs {
 public:
  // Loads dataDir/prefs.json, replacing whatever is in memory (closing the previous file
  // first if one is open). A missing file means an empty store. A file that does not
  // parse or holds a value of the wrong kind is moved aside (prefs.json.corrupt-<time>),
  // reported as an error, and the store starts empty.
  static void Open(const std::filesystem::path& dataDir);
  // Saves if anything changed, then forgets every key and the file: the state of a fresh
  // start of the program.
  static void Close();
  // Forgets every key and the file without saving the changes made since the last Save:
  // only what Save or SaveKeys could not write yet is written. The end of a run in the
  // middle of an attempt, whose progress must not reach the disk half done.
  static void CloseKeepingLastSave();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  // Non-finite values cannot be stored in the file; they are refused with an error.
  static void SetFloat(std::string_view key, float value);
  // Strings are UTF-8.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes prefs.json atomically when something changed since the last save. Returns
  // false (error logged, changes kept for the next try) when the write fails. Setters
  // never write by themselves.
  static bool Save();
  // Writes the last save with only these keys brought up to date (set or deleted as they
  // are now): values that must reach the disk at once (money, a setting) while other
  // changes wait for the next Save. Same failure rules as Save.
  static bool SaveKeys(const std::vector<std::string_view>& keys);
  // What Save and SaveKeys would write now, taken as written: the changes count as saved and
  // nothing is pending, as after a successful write. For Storage, whose writer thread writes
  // the document later and tries again when that fails. Empty without a file.
  static std::string TakeSnapshot();
  static std::string TakeKeysSnapshot(const std::vector<std::string_view>& keys);
  // prefs.json in the data folder; empty without a file.
  static std::filesystem::path path();

  // The generation stored with the file (0 for a file written without one). Storage writes
  // prefs.json and save.json with the same generation, so a start can tell which records
  // belong to the preferences on disk. SetGeneration makes the next write store it.
  static std::uint64_t generation();
  static void SetGeneration(std::uint64_t generation);
};

}  // namespace salvo
