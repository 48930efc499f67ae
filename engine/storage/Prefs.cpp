#include "engine/storage/Prefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/JsonFile.h"
#include "engine/storage/StorageWriter.h"

namespace salvo {
namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr int kVersion = 1;
// Sections of prefs.json, in the order of the kinds in Value.
constexpr const char* kSections[] = {"ints", "floats", "strings"};

struct PrefsState {
  std::filesystem::path file;  // Empty while the store has no file.
  Values values;               // what the getters read
  // What the file holds, or is to hold once a failed write goes through.
  Values saved;
  bool dirty = false;    // values changed since the last Save
  bool pending = false;  // saved (or the generation) is not on disk yet
  std::uint64_t generation = 0;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// The stored value of a key if it holds a T, else nullptr.
template <class T>
const T* Find(std::string_view key) {
  const Values& values = State().values;
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Set(std::string_view key, Value value) {
  PrefsState& s = State();
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else {
    return;
  }
  s.dirty = true;
}

// A JSON value as the kind of its section; nullopt when it is not of that kind. Numbers
// beyond the kind's range (a damaged or hand-edited file) are read as its nearest bound, with
// a warning, instead of costing the whole file.
std::optional<Value> ToValue(const std::filesystem::path& file, std::string_view key,
                             size_t section, const nlohmann::json& json) {
  auto saturated = [&](auto bound) {
    LogWarning(file.string() + ": \"" + std::string(key) + "\" holds " + json.dump() +
               ", beyond the range of its kind; read as " + std::to_string(bound));
    return Value(bound);
  };
  switch (section) {
    case 0:
      if (json.is_number_unsigned()) {
        if (json.get<uint64_t>() <= INT_MAX)
          return Value(json.get<int>());
        return saturated(INT_MAX);
      }
      if (json.is_number_integer()) {
        int64_t i = json.get<int64_t>();
        if (i >= INT_MIN && i <= INT_MAX)
          return Value(static_cast<int>(i));
        return saturated(i < 0 ? INT_MIN : INT_MAX);
      }
      return std::nullopt;
    case 1:
      if (!json.is_number())
        return std::nullopt;
      // Range-checked in double: converting an out-of-range double to float is undefined.
      // The parser reads a number too large for a double as infinity.
      if (const double d = json.get<double>(); std::fabs(d) > FLT_MAX) {
        if (std::isnan(d))
          return std::nullopt;
        return saturated(d < 0 ? -FLT_MAX : FLT_MAX);
      }
      return Value(json.get<float>());
    default:
      if (json.is_string())
        return Value(json.get<std::string>());
      return std::nullopt;
  }
}

// Fills values and the generation from a parsed prefs.json; false when the document is not
// one we wrote. Files written before generations were kept have generation 0.
bool Parse(const std::filesystem::path& file, const nlohmann::json& document, Values& values,
           std::uint64_t& generation) {
  if (!document.is_object())
    return false;
  auto version = document.find("version");
  if (version == document.end() || *version != kVersion)
    return false;
  generation = 0;
  if (auto stored = document.find("generation"); stored != document.end()) {
    if (!stored->is_number_unsigned())
      return false;
    generation = stored->get<std::uint64_t>();
  }
  for (size_t section = 0; section < std::size(kSections); ++section) {
    auto members = document.find(kSections[section]);
    if (members == document.end())
      continue;
    if (!members->is_object())
      return false;
    for (const auto& [key, json] : members->items()) {
      std::optional<Value> value = ToValue(file, key, section, json);
      // A key stored under two kinds is as wrong as a value of the wrong kind.
      if (!value || !values.emplace(key, std::move(*value)).second)
        return false;
    }
  }
  return true;
}

nlohmann::json ToDocument(const Values& values, std::uint64_t generation) {
  // Keys come sorted, so each one is appended at the end of its section without a search.
  nlohmann::json sections[std::size(kSections)];
  for (nlohmann::json& section : sections)
    section = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    auto& members = sections[value.index()].get_ref<nlohmann::json::object_t&>();
    std::visit([&](const auto& v) { members.emplace_hint(members.end(), key, v); }, value);
  }
  nlohmann::json document = {{"version", kVersion}, {"generation", generation}};
  for (size_t i = 0; i < std::size(kSections); ++i)
    document[kSections[i]] = std::move(sections[i]);
  return document;
}

// Writes what is to be on disk when it is not there yet.
bool WritePending() {
  PrefsState& s = State();
  if (s.file.empty() || !s.pending)
    return true;
  StorageWriter::Wait();  // never two writers of one file at once
  if (!JsonFile::Save(s.file, ToDocument(s.saved, s.generation)))
    return false;
  s.pending = false;
  return true;
}

// Takes the live values as saved (Save's bookkeeping before the write).
void TakeAll() {
  PrefsState& s = State();
  if (s.dirty) {
    s.saved = s.values;
    s.pending = true;
    s.dirty = false;
  }
}

// Brings these keys of the saved values up to date (SaveKeys's bookkeeping before the write).
void TakeKeys(const std::vector<std::string_view>& keys) {
  PrefsState& s = State();
  for (std::string_view key : keys) {
    auto live = s.values.find(key);
    auto saved = s.saved.find(key);
    if (live == s.values.end()) {
      if (saved != s.saved.end()) {
        s.saved.erase(saved);
        s.pending = true;
      }
    } else if (saved == s.saved.end()) {
      s.saved.emplace(live->first, live->second);
      s.pending = true;
    } else if (saved->second != live->second) {
      saved->second = live->second;
      s.pending = true;
    }
  }
}

std::string Snapshot() {
  PrefsState& s = State();
  s.pending = false;
  return JsonFile::Text(ToDocument(s.saved, s.generation));
}

}  // namespace

void Prefs::Open(const std::filesystem::path& dataDir) {
  Close();
  PrefsState& s = State();
  s.file = dataDir / "prefs.json";
  std::optional<nlohmann::json> document = JsonFile::Load(s.file);
  if (document && !Parse(s.file, *document, s.values, s.generation)) {
    s.values.clear();
    s.generation = 0;
    JsonFile::Reject(s.file, "it holds a value of the wrong kind or an unknown version");
  }
  s.saved = s.values;
}

void Prefs::Close() {
  Save();
  State() = PrefsState{};
}

void Prefs::CloseKeepingLastSave() {
  WritePending();
  State() = PrefsState{};
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) {
  Set(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    LogError("Prefs: refusing to store a non-finite float under \"" + std::string(key) + "\"");
    return;
  }
  Set(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
  return State().values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
  PrefsState& s = State();
  auto it = s.values.find(key);
  if (it == s.values.end())
    return;
  s.values.erase(it);
  s.dirty = true;
}

void Prefs::DeleteAll() {
  PrefsState& s = State();
  if (s.values.empty())
    return;
  s.values.clear();
  s.dirty = true;
}

bool Prefs::Save() {
  if (State().file.empty())
    return true;
  TakeAll();
  return WritePending();
}

bool Prefs::SaveKeys(const std::vector<std::string_view>& keys) {
  if (State().file.empty())
    return true;
  TakeKeys(keys);
  return WritePending();
}

std::string Prefs::TakeSnapshot() {
  if (State().file.empty())
    return {};
  TakeAll();
  return Snapshot();
}

std::string Prefs::TakeKeysSnapshot(const std::vector<std::string_view>& keys) {
  if (State().file.empty())
    return {};
  TakeKeys(keys);
  return Snapshot();
}

std::filesystem::path Prefs::path() {
  return State().file;
}

std::uint64_t Prefs::generation() {
  return State().generation;
}

void Prefs::SetGeneration(std::uint64_t generation) {
  PrefsState& s = State();
  if (s.generation == generation)
    return;
  s.generation = generation;
  s.pending = true;
}

}  // namespace salvo
