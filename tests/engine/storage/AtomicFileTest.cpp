/*
 * Checks, on real files, that a write either replaces its target whole or leaves it as it was, and
 * that a file moved aside keeps its contents. Each test works in a TempDir of its own, so nothing
 * carries over between them. The failure case puts a folder at the path TempPathFor gives, then
 * looks at the return value, the log and the old contents.
 */
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/storage/TempDir.h"

namespace salvo {
namespace {

TEST(AtomicFileTest, WriteReplacesTheFileAndLeavesNoTemporary) {
  test::TempDir temp;
  std::filesystem::path file = temp.path() / "data.json";
  ASSERT_TRUE(AtomicFile::Write(file, "old"));
  ASSERT_TRUE(AtomicFile::Write(file, "new contents"));
  EXPECT_EQ(AtomicFile::Read(file), "new contents");
  // Entries matches by prefix, so a leftover whose name starts with "data.json" would show up as a
  // second element.
  EXPECT_EQ(temp.Entries("data.json"), std::vector<std::string>{"data.json"});
  EXPECT_FALSE(AtomicFile::Read(temp.path() / "missing").has_value());
}

TEST(AtomicFileTest, FailedWriteIsReportedAndKeepsTheOldFile) {
  test::TempDir temp;
  std::filesystem::path file = temp.path() / "data.json";
  ASSERT_TRUE(AtomicFile::Write(file, "old"));
  // Tests run as root, so permissions cannot block the write; a folder in the way of the
  // temporary can.
  std::filesystem::create_directory(AtomicFile::TempPathFor(file));
  Log::StartCapture();

  EXPECT_FALSE(AtomicFile::Write(file, "new"));

  EXPECT_TRUE(Log::CapturedContains(file.string()));
  Log::StopCapture();
  EXPECT_EQ(AtomicFile::Read(file), "old");
  // The folder in the way was not ours to remove.
  EXPECT_TRUE(std::filesystem::is_directory(AtomicFile::TempPathFor(file)));
}

TEST(AtomicFileTest, MoveAsideNeverOverwritesAnEarlierCopy) {
  test::TempDir temp;
  std::filesystem::path file = temp.path() / "save.json";
  temp.WriteFile("save.json", "first");
  std::filesystem::path first = AtomicFile::MoveAside(file);
  // The first MoveAside took save.json away, so this makes a new file of the same name, and the
  // second call has to find another free name.
  temp.WriteFile("save.json", "second");
  std::filesystem::path second = AtomicFile::MoveAside(file);

  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.filename().string().starts_with("save.json.corrupt-"));
  EXPECT_EQ(AtomicFile::Read(first), "first");
  EXPECT_EQ(AtomicFile::Read(second), "second");
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace salvo
