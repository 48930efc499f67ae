/*
 * Checks where the game's data folder is placed and that it gets created. Locate only chooses a
 * path from three given strings, so it is tested with a table and without touching the disk.
 * Prepare takes an override, falls back on the process environment when that is empty, and returns
 * no value when the folder cannot be made.
 */
#include "engine/storage/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "tests/engine/storage/TempDir.h"

namespace salvo {
namespace {

TEST(DataDirTest, LocatesFromOverrideThenXdgThenHome) {
  struct Case {
    const char* overrideDir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An override is taken as it stands, even when relative, but a relative XDG path is skipped in
  // favour of home. Null means unset and gives the same result as an empty string; with nothing
  // usable the result is an empty path.
  const Case cases[] = {
      {.overrideDir = "/data/here", .xdg = "/xdg", .home = "/home/p", .expected = "/data/here"},
      {.overrideDir = "relative/dir", .xdg = "/xdg", .home = "/home/p", .expected = "relative/dir"},
      {.overrideDir = "", .xdg = "/xdg", .home = "/home/p", .expected = "/xdg/salvo"},
      {.overrideDir = "",
       .xdg = "xdg-relative",
       .home = "/home/p",
       .expected = "/home/p/.local/share/salvo"},
      {.overrideDir = "", .xdg = "", .home = "/home/p", .expected = "/home/p/.local/share/salvo"},
      {.overrideDir = "",
       .xdg = nullptr,
       .home = "/home/p",
       .expected = "/home/p/.local/share/salvo"},
      {.overrideDir = "", .xdg = nullptr, .home = nullptr, .expected = ""},
      {.overrideDir = "", .xdg = nullptr, .home = "", .expected = ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataDir::Locate(c.overrideDir, c.xdg, c.home), std::filesystem::path(c.expected))
        << "override '" << c.overrideDir << "' xdg '" << (c.xdg ? c.xdg : "(unset)") << "' home '"
        << (c.home ? c.home : "(unset)") << "'";
  }
}

TEST(DataDirTest, PrepareCreatesTheFolderFromTheEnvironment) {
  test::TempDir temp;
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = oldXdg ? oldXdg : "";
  // Neither "deep" nor "share" exists yet, so the parents must be created as well.
  std::filesystem::path xdg = temp.path() / "deep" / "share";
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);

  std::optional<std::filesystem::path> dir = DataDir::Prepare({});

  // The environment belongs to the whole process, so it is restored before the checks: a failing
  // ASSERT would return and skip this. An unset variable is unset again, not left empty.
  if (oldXdg) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  ASSERT_TRUE(dir.has_value());
  EXPECT_EQ(*dir, xdg / "salvo");
  EXPECT_TRUE(std::filesystem::is_directory(*dir));
}

TEST(DataDirTest, PrepareReportsAFolderThatCannotBeCreated) {
  test::TempDir temp;
  temp.WriteFile("taken", "a file, not a folder");
  Log::StartCapture();

  // The first path exists as a file, and the second has a file for its parent. The shorter path
  // comes first, since a message about "taken/sub" would also satisfy the search for "taken".
  for (const std::filesystem::path& dir : {temp.path() / "taken", temp.path() / "taken" / "sub"}) {
    EXPECT_FALSE(DataDir::Prepare(dir).has_value()) << dir;
    EXPECT_TRUE(Log::CapturedContains(dir.string())) << dir;
  }
  Log::StopCapture();
}

}  // namespace
}  // namespace salvo
