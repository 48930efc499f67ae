/*
 * Keeps all save records in one in-memory JSON object and writes it as a versioned document.
 * SaveJson and the deletes mark the state dirty and raise the revision; Flush then writes the
 * whole document, but only when it is dirty and a file is open. Open checks the shape of each
 * loaded record once, so Find can read type and value without further checks.
 */
#include "engine/storage/SaveFile.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/JsonFile.h"

namespace salvo {
namespace {

constexpr int kVersion = 1;

struct SaveState {
  std::filesystem::path file;  // Empty while the save has no file.
  // Key -> {"type": name, "value": json}.
  nlohmann::json records = nlohmann::json::object();
  bool dirty = false;
};

SaveState& State() {
  static SaveState state;
  return state;
}

// Kept outside SaveState because Close replaces that whole struct; inside it, the counter would
// return to 1 and a reader could mistake old decoded data for current.
std::uint64_t revisionCounter = 1;
void Changed() {
  ++revisionCounter;
}

// Exactly two members are allowed, so one record with an extra field makes Parse turn down the
// whole document. Find relies on this check: its at() and get_ref calls throw on a missing or
// non-string type.
bool IsRecord(const nlohmann::json& record) {
  if (!record.is_object() || record.size() != 2)
    return false;
  auto type = record.find("type");
  return type != record.end() && type->is_string() && record.contains("value");
}

// The records of a parsed save.json; nullopt when the document is not one we wrote.
std::optional<nlohmann::json> Parse(nlohmann::json& document) {
  if (!document.is_object())
    return std::nullopt;
  auto version = document.find("version");
  // The match is exact: a document with version 2 is rejected, as is one with no version. A
  // missing "records" member, though, counts as an empty save.
  if (version == document.end() || *version != kVersion)
    return std::nullopt;
  auto records = document.find("records");
  if (records == document.end())
    return nlohmann::json::object();
  if (!records->is_object())
    return std::nullopt;
  for (const nlohmann::json& record : *records) {
    if (!IsRecord(record))
      return std::nullopt;
  }
  return std::move(*records);
}

}  // namespace

void SaveFile::Open(const std::filesystem::path& dataDir) {
  Close();
  Changed();
  SaveState& s = State();
  s.file = dataDir / "save.json";
  std::optional<nlohmann::json> document = JsonFile::Load(s.file);
  if (!document)
    return;
  if (std::optional<nlohmann::json> records = Parse(*document)) {
    s.records = std::move(*records);
  } else {
    JsonFile::Reject(s.file, "it is not a save file of this game");
  }
}

void SaveFile::Close() {
  Flush();
  // Must follow Flush, which still needs the path, records and dirty flag cleared here.
  State() = SaveState{};
  Changed();
}

std::uint64_t SaveFile::revision() {
  return revisionCounter;
}

void SaveFile::SaveJson(std::string_view key, std::string_view typeName, nlohmann::json value) {
  SaveState& s = State();
  nlohmann::json record = nlohmann::json::object();
  record["type"] = typeName;
  record["value"] = std::move(value);
  s.records[std::string(key)] = std::move(record);
  s.dirty = true;
  Changed();
}

const nlohmann::json* SaveFile::Find(std::string_view key, std::string_view typeName) {
  const nlohmann::json& records = State().records;
  auto it = records.find(key);
  if (it == records.end())
    return nullptr;
  const std::string& storedType = it->at("type").get_ref<const std::string&>();
  if (storedType != typeName) {
    LogError("Save record \"" + std::string(key) + "\" holds a " + storedType + ", not a " +
             std::string(typeName) + "; the default is used");
    return nullptr;
  }
  return &it->at("value");
}

bool SaveFile::LoadJson(std::string_view key, std::string_view typeName, nlohmann::json& value) {
  const nlohmann::json* stored = Find(key, typeName);
  if (stored == nullptr)
    return false;
  value = *stored;
  return true;
}

bool SaveFile::HasKey(std::string_view key) {
  return State().records.contains(key);
}

void SaveFile::DeleteKey(std::string_view key) {
  SaveState& s = State();
  // An unknown key leaves the dirty flag and the revision alone, so it causes no write.
  if (s.records.erase(std::string(key)) > 0) {
    s.dirty = true;
    Changed();
  }
}

void SaveFile::DeleteAll() {
  SaveState& s = State();
  if (s.records.empty())
    return;
  s.records = nlohmann::json::object();
  s.dirty = true;
  Changed();
}

bool SaveFile::Flush() {
  SaveState& s = State();
  if (s.file.empty() || !s.dirty)
    return true;
  // The records move into the document for the write and back afterwards: no copy.
  nlohmann::json document = {{"version", kVersion}};
  document["records"] = std::move(s.records);
  bool written = JsonFile::Save(s.file, document);
  // Put back before the result is looked at, so a failed write loses nothing in memory; dirty
  // stays set and the next Flush tries again.
  s.records = std::move(document["records"]);
  if (written)
    s.dirty = false;
  return written;
}

}  // namespace salvo
