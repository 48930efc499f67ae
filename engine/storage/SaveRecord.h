#pragma once
// Typed saving and loading of records in the save file. Include only from the .cpp
// files that save or load records: it brings in nlohmann/json.hpp.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SaveFile.h"

namespace salvo {

template <class T>
void SaveFile::Save(std::string_view key, const T& value) {
  SaveJson(key, T::kTypeName, nlohmann::json(value));
}

template <class T>
T SaveFile::Load(std::string_view key, T defaultValue) {
  const nlohmann::json* stored = Find(key, T::kTypeName);
  if (stored == nullptr)
    return defaultValue;
  try {
    return stored->get<T>();
  } catch (const nlohmann::json::exception& e) {
    LogError(SaveFile::Describe(key) + " cannot be read as " + T::kTypeName + " (" + e.what() +
             "); the default is used");
    return defaultValue;
  }
}

}  // namespace salvo
