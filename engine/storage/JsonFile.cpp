/*
 * Turns files into parsed JSON documents and back, keeping no state between calls. Loading reads
 * the text, measures its nesting, then parses it; a failure at any step yields no document, and
 * all but a missing file pass through Reject. Saving serialises with Text, so a caller that writes
 * the text itself produces the same bytes.
 */
#include "engine/storage/JsonFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace salvo {

namespace {

// The deepest nesting of arrays and objects in the text, counted outside strings. Checked
// before parsing: a document nested tens of thousands deep parses, but writing it back
// recurses once per level and overflows the stack.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so the quote in \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Counts the bracket just opened: [[1],{}] gives 2.
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Stray closers can take this below zero; the parser later refuses such text.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> JsonFile::Load(const std::filesystem::path& file) {
  std::string error;
  std::optional<std::string> text = AtomicFile::Read(file, &error);
  if (!text) {
    // An empty error means the file is simply missing, which is not reported.
    if (!error.empty())
      Reject(file, error);
    return std::nullopt;
  }
  if (NestingDepth(*text) > kMaxDepth) {
    Reject(file, "it nests deeper than " + std::to_string(kMaxDepth) + " levels");
    return std::nullopt;
  }
  // With exceptions off, bad syntax comes back as a discarded value instead of a throw.
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    Reject(file, "it does not parse as JSON");
    return std::nullopt;
  }
  return document;
}

void JsonFile::Reject(const std::filesystem::path& file, std::string_view reason) {
  // Moved before logging because the message includes the resulting name.
  std::filesystem::path aside = AtomicFile::MoveAside(file);
  std::string where = aside.empty() ? "it could not be moved aside"
                                    : "it was moved to " + aside.filename().string();
  LogError("Ignoring " + file.string() + " because " + std::string(reason) + "; " + where +
           " and defaults are used");
}

std::string JsonFile::Text(const nlohmann::json& document) {
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool JsonFile::Save(const std::filesystem::path& file, const nlohmann::json& document) {
  return AtomicFile::Write(file, Text(document));
}

}  // namespace salvo
