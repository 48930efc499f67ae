#include "engine/storage/SaveFile.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonFile.h"
#include "engine/storage/StorageWriter.h"

namespace salvo {
namespace {

constexpr int kVersion = 1;

struct SaveState {
  std::filesystem::path file;  // Empty while the save has no file.
  // Key -> {"type": name, "value": json}.
  nlohmann::json records = nlohmann::json::object();
  bool dirty = false;
  std::uint64_t generation = 0;  // of the records in memory once written
};

std::filesystem::path StagePathOf(const std::filesystem::path& file) {
  std::filesystem::path next = file;
  next += ".next";
  return next;
}

// Brings every number of a record within float range (records hold floats): a value too
// large for a float (or infinite) would be read as infinity and then written as null, which
// no reader takes. Returns how many numbers were changed.
int ClampToFloatRange(nlohmann::json& value) {
  int changed = 0;
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::isnan(d)) {
      value = 0.0;
      ++changed;
    } else if (std::fabs(d) > FLT_MAX) {
      value = d < 0 ? -FLT_MAX : FLT_MAX;
      ++changed;
    }
  } else if (value.is_structured()) {
    for (nlohmann::json& element : value)
      changed += ClampToFloatRange(element);
  }
  return changed;
}

void ReportClamped(const std::filesystem::path& file, std::string_view key, int changed) {
  if (changed > 0)
    LogWarning((file.empty() ? std::string("save") : file.string()) + ": record \"" +
               std::string(key) + "\" held " + std::to_string(changed) +
               " number(s) beyond float range; kept at the nearest bound");
}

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

// The records of a parsed save.json and their generation (0 for files written without one);
// nullopt when the document is not one we wrote.
std::optional<nlohmann::json> Parse(nlohmann::json& document, std::uint64_t& generation) {
  if (!document.is_object())
    return std::nullopt;
  auto version = document.find("version");
  if (version == document.end() || *version != kVersion)
    return std::nullopt;
  generation = 0;
  if (auto stored = document.find("generation"); stored != document.end()) {
    if (!stored->is_number_unsigned())
      return std::nullopt;
    generation = stored->get<std::uint64_t>();
  }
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

// The generation of a save file, or nullopt when it is missing or not a save file.
std::optional<std::uint64_t> GenerationOf(const std::filesystem::path& file) {
  std::optional<nlohmann::json> document = JsonFile::Load(file);
  std::uint64_t generation = 0;
  if (document && Parse(*document, generation))
    return generation;
  return std::nullopt;
}

nlohmann::json ToDocument(nlohmann::json records, std::uint64_t generation) {
  nlohmann::json document = {{"version", kVersion}, {"generation", generation}};
  document["records"] = std::move(records);
  return document;
}

}  // namespace

void SaveFile::Open(const std::filesystem::path& dataDir,
                    std::optional<std::uint64_t> committedGeneration) {
  Close();
  Changed();
  SaveState& s = State();
  s.file = dataDir / "save.json";
  std::optional<std::uint64_t> current;
  if (committedGeneration) {
    // A commit stages the records as save.json.next, writes the preferences, then renames
    // the stage over save.json. A stage the preferences already count (generation not above
    // theirs, and newer than save.json) is finished here; any other is dropped.
    const std::filesystem::path next = StagePathOf(s.file);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(next, ec))) {
      current = GenerationOf(s.file);
      const std::optional<std::uint64_t> staged = GenerationOf(next);
      if (staged && *staged <= *committedGeneration && *staged > current.value_or(0)) {
        std::filesystem::rename(next, s.file, ec);
        if (ec)
          LogError("Cannot finish the save " + next.string() + ": " + ec.message());
      } else if (staged) {
        LogWarning("Dropping " + next.string() + ": its records (generation " +
                   std::to_string(*staged) + ") were never committed");
        std::filesystem::remove(next, ec);
      }
    }
  }
  std::optional<nlohmann::json> document = JsonFile::Load(s.file);
  if (!document)
    return;
  std::uint64_t generation = 0;
  std::optional<nlohmann::json> records = Parse(*document, generation);
  if (!records) {
    JsonFile::Reject(s.file, "it is not a save file of this game");
    return;
  }
  if (committedGeneration && generation > *committedGeneration) {
    // Records of an attempt whose preferences never reached the disk: the preferences
    // hold the state before it, whose records these are not. The next commit replaces them.
    LogWarning(s.file.string() + ": its records (generation " + std::to_string(generation) +
               ") are newer than the preferences (generation " +
               std::to_string(*committedGeneration) + ") and are not used");
    s.generation = generation;
    s.dirty = true;
    return;
  }
  s.generation = generation;
  s.records = std::move(*records);
  for (auto& [key, record] : s.records.items())
    ReportClamped(s.file, key, ClampToFloatRange(record["value"]));
}

void SaveFile::Close() {
  Flush();
  // Must follow Flush, which still needs the path, records and dirty flag cleared here.
  State() = SaveState{};
  Changed();
}

void SaveFile::CloseKeepingLastSave() {
  State() = SaveState{};
  Changed();
}

std::uint64_t SaveFile::generation() {
  return State().generation;
}

std::string SaveFile::Describe(std::string_view key) {
  const std::filesystem::path& file = State().file;
  return (file.empty() ? std::string("save") : file.string()) + ": record \"" + std::string(key) +
         "\"";
}

std::uint64_t SaveFile::RecordsDigest() {
  return Fnv1a(State().records.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<std::string> SaveFile::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, record] : State().records.items())
    keys.push_back(key);
  return keys;
}

std::uint64_t SaveFile::revision() {
  return revisionCounter;
}

void SaveFile::SaveJson(std::string_view key, std::string_view typeName, nlohmann::json value) {
  SaveState& s = State();
  ReportClamped(s.file, key, ClampToFloatRange(value));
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
    LogError(Describe(key) + " holds a " + storedType + ", not a " + std::string(typeName) +
             "; the default is used");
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
  StorageWriter::Wait();  // never two writers of one file at once
  // The records move into the document for the write and back afterwards: no copy.
  nlohmann::json document = ToDocument(std::move(s.records), s.generation);
  bool written = JsonFile::Save(s.file, document);
  s.records = std::move(document["records"]);
  if (written)
    s.dirty = false;
  return written;
}

std::optional<std::string> SaveFile::TakeStage(std::uint64_t generation) {
  SaveState& s = State();
  if (s.file.empty() || !s.dirty)
    return std::nullopt;
  nlohmann::json document = ToDocument(std::move(s.records), generation);
  std::string text = JsonFile::Text(document);
  s.records = std::move(document["records"]);
  s.dirty = false;
  s.generation = generation;
  return text;
}

std::filesystem::path SaveFile::path() {
  return State().file;
}

std::filesystem::path SaveFile::NextPath() {
  const std::filesystem::path& file = State().file;
  return file.empty() ? file : StagePathOf(file);
}

}  // namespace salvo
