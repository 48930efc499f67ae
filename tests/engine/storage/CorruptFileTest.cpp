// Both stores treat an unusable file the same way: moved aside, reported, defaults used.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "tests/engine/storage/TempDir.h"

namespace salvo {
namespace {

// One damaged file is written per case while the other store finds none. A bad entry condemns its
// whole file: with "money" listed under both ints and strings, neither value may survive.
TEST(CorruptFileTest, IsMovedAsideReportedAndReplacedByDefaults) {
  struct Case {
    const char* file;
    const char* contents;
  };
  // The cases range from text that does not parse, through a wrong top-level shape and version, to
  // entries whose type is wrong or absent.
  const Case cases[] = {
      {"prefs.json", "{\"version\":1,\"ints\":{\"money\":12"},
      {"prefs.json", ""},
      {"prefs.json", "[1,2]"},
      {"prefs.json", "{\"version\":2,\"ints\":{\"money\":12}}"},
      {"prefs.json", "{\"version\":1,\"ints\":{\"money\":1.5}}"},
      {"prefs.json", "{\"version\":1,\"floats\":{\"money\":\"12\"}}"},
      {"prefs.json", "{\"version\":1,\"ints\":{\"money\":1},\"strings\":{\"money\":\"1\"}}"},
      {"save.json", "\x01garbage"},
      {"save.json", "{\"version\":1,\"records\":[]}"},
      {"save.json", "{\"version\":1,\"records\":{\"money\":{\"value\":1}}}"},
      {"save.json", "{\"version\":1,\"records\":{\"money\":{\"type\":3,\"value\":1}}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.contents);
    test::TempDir temp;
    temp.WriteFile(c.file, c.contents);
    Log::StartCapture();

    Prefs::Open(temp.path());
    SaveFile::Open(temp.path());

    // The full path must appear in the log, so the message tells which of the two files was
    // refused.
    EXPECT_TRUE(Log::CapturedContains((temp.path() / c.file).string()));
    Log::StopCapture();
    EXPECT_FALSE(Prefs::HasKey("money"));
    EXPECT_FALSE(SaveFile::HasKey("money"));
    std::vector<std::string> aside = temp.Entries(std::string(c.file) + ".corrupt-");
    // This has to be an ASSERT because aside[0] is read next. The match is on a prefix, as the
    // name goes on after the dash.
    ASSERT_EQ(aside.size(), 1u);
    // The bytes must be kept exactly, so the player's damaged data can still be examined.
    EXPECT_EQ(temp.ReadFile(aside[0]), c.contents);

    // The stores go on working and write a fresh, loadable file.
    Prefs::SetInt("money", 5);
    SaveFile::SaveJson("money", "Int", 5);
    // Nothing was saved explicitly, so closing is what writes both files. Reopening then proves
    // that the values came from disk and not from memory.
    Prefs::Close();
    SaveFile::Close();
    Prefs::Open(temp.path());
    SaveFile::Open(temp.path());
    EXPECT_EQ(Prefs::GetInt("money"), 5);
    EXPECT_TRUE(SaveFile::HasKey("money"));
    Prefs::Close();
    SaveFile::Close();
  }
}

}  // namespace
}  // namespace salvo
