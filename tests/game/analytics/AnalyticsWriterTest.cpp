// The background writer of analytics.jsonl: whole lines in order, a torn last line cut on
// opening, and a folder it cannot write to costing one logged error and nothing else.
#include "game/analytics/AnalyticsWriter.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "tests/game/analytics/AnalyticsFiles.h"

namespace salvo {
namespace {

using Lines = std::vector<std::string>;

// The writer is reached through static calls, so its state would carry over from one test to the
// next; closing it after each test prevents that. It is closed before the folder is removed, so
// that nothing is still being written there. Tests that closed it themselves get a second Close()
// here.
class AnalyticsWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::FreshTestDir(); }
  void TearDown() override {
    AnalyticsWriter::Close();
    Log::StopCapture();
    std::filesystem::remove_all(dir);
  }
  void WriteFile(const std::string& contents) const {
    // Opening this way truncates the file, and the temporary stream closes at the end of the
    // statement, so the exact contents are in place before a following Open().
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

// In the "torn last line" case the first 8 bytes, {"n":1} and its newline, stay and the rest goes.
// If the tail stayed, the next line would be glued to it as {"n":{"n":9} and both would be lost to
// a parser.
TEST_F(AnalyticsWriterTest, LineCutShortByACrashIsRemovedBeforeAppending) {
  const std::string longTail(10000, 'x');  // longer than one read-back chunk
  struct Case {
    const char* name;
    std::string contents;
    Lines kept;
  };
  const Case cases[] = {
      {.name = "empty file", .contents = "", .kept = {}},
      {.name = "whole lines",
       .contents = "{\"n\":1}\n{\"n\":2}\n",
       .kept = {R"({"n":1})", R"({"n":2})"}},
      {.name = "torn last line", .contents = "{\"n\":1}\n{\"n\":", .kept = {R"({"n":1})"}},
      {.name = "torn only line", .contents = "{\"n\":", .kept = {}},
      {.name = "long torn line",
       .contents = "{\"n\":1}\n{\"s\":\"" + longTail,
       .kept = {R"({"n":1})"}},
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
    // Closed here so that the next case does not rewrite a file the writer still has open.
    AnalyticsWriter::Close();
  }
}

TEST_F(AnalyticsWriterTest, UnwritableFolderDropsTheLinesAndLogsOneError) {
  // A folder below a plain file cannot exist, whoever runs the test.
  WriteFile("not a folder");
  const std::filesystem::path bad = dir / AnalyticsWriter::kFileName / "salvo";
  Log::StartCapture();
  AnalyticsWriter::Open(bad);
  // Flushing in each round makes the writer meet the failure repeatedly instead of once for the
  // whole batch, which is what gives the count of one error its meaning.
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

// Passing the size limit raises SIGXFSZ, whose default action ends the process; with the signal
// ignored, the write fails with an error instead.
TEST_F(AnalyticsWriterTest, AFullDiskTearsNoLineAndTheLinesGoOutOnceThereIsRoom) {
  // A file size limit makes a write past it stop part way and fail, as a full disk does.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const std::string line = R"({"event":"miniLevelStarted","padding":"xxxxxxxxxxxxxx"})";
  AnalyticsWriter::Open(dir);
  AnalyticsWriter::Append(line);
  AnalyticsWriter::Flush();
  // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
  // again without special rights.
  rlimit full = old;
  full.rlim_cur = 2 * (line.size() + 1) + line.size() / 2;  // room for one more and a half
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
  Log::StartCapture();
  // The first of these lines fits as the second in the file. The next one reaches the limit half
  // way, and from then on lines have to wait.
  for (int i = 0; i < 3; ++i) {
    AnalyticsWriter::Append(line);
    AnalyticsWriter::Flush();
  }
  // Read before the limit is lifted, while no waiting line can get out. The limit covers every
  // file the process writes, so it is restored before the checks below.
  const Lines whileFull = testing::RawLines(dir);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(whileFull, Lines(2, line)) << "a line was torn or written twice";
  // The byte count also exposes a partial line left at the end.
  EXPECT_EQ(std::filesystem::file_size(dir / AnalyticsWriter::kFileName), 2 * (line.size() + 1));
  EXPECT_EQ(testing::CapturedCount("analytics: cannot write"), 1);

  AnalyticsWriter::Append(line);
  AnalyticsWriter::Close();
  // One line before the limit, three under it and one after it make five; the two held back come
  // out along with the last.
  EXPECT_EQ(testing::RawLines(dir), Lines(5, line)) << "the kept lines were not written later";
}

TEST_F(AnalyticsWriterTest, SomethingNotAFileInItsPlaceNeitherBlocksNorIsWritten) {
  const std::filesystem::path file = dir / AnalyticsWriter::kFileName;
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
      {"folder", [&] { std::filesystem::create_directory(file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes a link itself and not what it points to, so /dev/zero is left alone.
    std::filesystem::remove_all(file);
    c.make();
    Log::StartCapture();
    AnalyticsWriter::Open(dir);
    AnalyticsWriter::Append(R"({"n":1})");
    AnalyticsWriter::Flush();
    AnalyticsWriter::Close();  // returns: nothing waits for a reader
    EXPECT_EQ(testing::CapturedCount("analytics: cannot write"), 1);
    // Does not follow links, so the link itself is examined and not its target.
    const auto status = std::filesystem::symlink_status(file);
    EXPECT_FALSE(std::filesystem::is_regular_file(status)) << "it was replaced";
  }
  std::filesystem::remove_all(file);
}

}  // namespace
}  // namespace salvo
