/*
 * Puts JSON on top of AtomicFile: Load turns text into a document and passes unusable files to
 * Reject, which moves the file first so that its log line can say where it went.
 */
#include "engine/storage/JsonFile.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace salvo {

std::optional<nlohmann::json> JsonFile::Load(const std::filesystem::path& file) {
  std::error_code ec;
  // Only a definite absence is silent. If the check itself fails, the read is still attempted and
  // its failure is reported.
  if (!std::filesystem::exists(file, ec) && !ec)
    return std::nullopt;
  std::optional<std::string> text = AtomicFile::Read(file);
  if (!text) {
    Reject(file, "it cannot be read");
    return std::nullopt;
  }
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error comes back as a discarded value; an empty file ends here
  // too.
  if (document.is_discarded()) {
    Reject(file, "it does not parse as JSON");
    return std::nullopt;
  }
  return document;
}

void JsonFile::Reject(const std::filesystem::path& file, std::string_view reason) {
  std::filesystem::path aside = AtomicFile::MoveAside(file);
  std::string where = aside.empty() ? "it could not be moved aside"
                                    : "it was moved to " + aside.filename().string();
  LogError("Ignoring " + file.string() + " because " + std::string(reason) + "; " + where +
           " and defaults are used");
}

bool JsonFile::Save(const std::filesystem::path& file, const nlohmann::json& document) {
  // An indent of -1 gives compact output on one line.
  return AtomicFile::Write(file,
                           document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace salvo
