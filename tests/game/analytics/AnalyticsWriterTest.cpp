// The background writer of analytics.jsonl: whole lines in order, a torn last line cut on
// opening, and a folder it cannot write to costing one logged error and nothing else.
#include "game/analytics/AnalyticsWriter.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "tests/game/analytics/AnalyticsFiles.h"

namespace salvo {
namespace {

using Lines = std::vector<std::string>;

class AnalyticsWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::FreshTestDir(); }
  void TearDown() override {
    AnalyticsWriter::Close();
    Log::StopCapture();
    std::filesystem::remove_all(dir);
  }
  void WriteFile(const std::string& contents) const {
    std::ofstream(dir / AnalyticsWriter::kFileName, std::ios::binary) << contents;
  }

  std::filesystem::path dir;
};

TEST_F(AnalyticsWriterTest, AppendsWholeLinesInOrderAndKeepsThemAcrossRuns) {
  AnalyticsWriter::Open(dir);
  AnalyticsWriter::Append(R"({"n":1})");
  AnalyticsWriter::Append(R"({"n":2})");
  AnalyticsWriter::Close();  // writes what is queued
  EXPECT_EQ(testing::RawLines(dir), (Lines{R"({"n":1})", R"({"n":2})"}));

  AnalyticsWriter::Open(dir);
  AnalyticsWriter::Append(R"({"n":3})");
  AnalyticsWriter::Flush();
  EXPECT_EQ(testing::RawLines(dir), (Lines{R"({"n":1})", R"({"n":2})", R"({"n":3})"}));
}

TEST_F(AnalyticsWriterTest, LineCutShortByACrashIsRemovedBeforeAppending) {
  const std::string longTail(10000, 'x');  // longer than one read-back chunk
  struct Case {
    const char* name;
    std::string contents;
    Lines kept;
  };
  const Case cases[] = {
      {"empty file", "", {}},
      {"whole lines", "{\"n\":1}\n{\"n\":2}\n", {R"({"n":1})", R"({"n":2})"}},
      {"torn last line", "{\"n\":1}\n{\"n\":", {R"({"n":1})"}},
      {"torn only line", "{\"n\":", {}},
      {"long torn line", "{\"n\":1}\n{\"s\":\"" + longTail, {R"({"n":1})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.contents);
    AnalyticsWriter::Open(dir);
    AnalyticsWriter::Append(R"({"n":9})");
    AnalyticsWriter::Flush();
    Lines expected = c.kept;
    expected.push_back(R"({"n":9})");
    EXPECT_EQ(testing::RawLines(dir), expected);
    AnalyticsWriter::Close();
  }
}

TEST_F(AnalyticsWriterTest, UnwritableFolderDropsTheLinesAndLogsOneError) {
  // A folder below a plain file cannot exist, whoever runs the test.
  WriteFile("not a folder");
  const std::filesystem::path bad = dir / AnalyticsWriter::kFileName / "salvo";
  Log::StartCapture();
  AnalyticsWriter::Open(bad);
  for (int i = 0; i < 3; ++i) {
    AnalyticsWriter::Append(R"({"n":1})");
    AnalyticsWriter::Flush();
  }
  AnalyticsWriter::Append(R"({"n":2})");
  AnalyticsWriter::Close();
  EXPECT_EQ(testing::CapturedCount("analytics: cannot write"), 1);
  EXPECT_TRUE(Log::CapturedContains(bad.string()));
  EXPECT_FALSE(std::filesystem::exists(bad));
}

}  // namespace
}  // namespace salvo
