/*
 * Gives the analytics tests a folder of their own, the written lines read back raw or parsed, and
 * a count of captured log lines. ParsedLines builds on RawLines, and both see just what is on
 * disk, so queued lines have to be flushed or the writer closed first.
 */
#include "tests/game/analytics/AnalyticsFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsWriter.h"

namespace salvo::testing {

std::filesystem::path FreshTestDir() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "-" + test->name();
  // Names of parameterized tests contain slashes, which would otherwise split the folder name into
  // nested folders.
  std::replace(name.begin(), name.end(), '/', '-');
  const auto dir = std::filesystem::temp_directory_path() /
                   ("salvo-analytics-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::vector<std::string> RawLines(const std::filesystem::path& dir) {
  std::vector<std::string> lines;
  std::ifstream in(dir / AnalyticsWriter::kFileName, std::ios::binary);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::vector<nlohmann::ordered_json> ParsedLines(const std::filesystem::path& dir) {
  std::vector<nlohmann::ordered_json> parsed;
  for (const std::string& line : RawLines(dir)) {
    // With exceptions off, a broken line gives a discarded value, which is not an object: the
    // check fails and shows the line, and reading goes on.
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(line, nullptr, false);
    EXPECT_TRUE(value.is_object()) << "not a JSON object: " << line;
    parsed.push_back(std::move(value));
  }
  return parsed;
}

int CapturedCount(const std::string& text) {
  const auto& lines = Log::Captured();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

}  // namespace salvo::testing
