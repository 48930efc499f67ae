#pragma once
// A data folder of its own per test and the lines of its analytics.jsonl, parsed.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace salvo::testing {

// A fresh empty folder under the system's temporary folder, named after the running test.
std::filesystem::path FreshTestDir();
// The raw lines of dir/analytics.jsonl (none when it is missing).
std::vector<std::string> RawLines(const std::filesystem::path& dir);
// Every line parsed, in order; a line that is not a JSON object fails the test.
std::vector<nlohmann::ordered_json> ParsedLines(const std::filesystem::path& dir);
// How many captured log lines contain the text.
int CapturedCount(const std::string& text);

}  // namespace salvo::testing
