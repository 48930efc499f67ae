#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "tests/engine/storage/TempDir.h"

namespace salvo {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    AtomicFile::SetFailBeforeRenameForTest(false);
    Prefs::Close();
    Log::StopCapture();
  }
  test::TempDir temp;
};

TEST_F(PrefsTest, KeepsAllThreeKindsAcrossRuns) {
  Prefs::Open(temp.path());
  Prefs::SetInt("money", 1250);
  Prefs::SetFloat("health", 3.0f);
  Prefs::SetString("name", "Destroyer");
  Prefs::SetInt("replaced", 1);
  Prefs::SetString("replaced", "now a string");
  Prefs::SetInt("deleted", 5);
  Prefs::DeleteKey("deleted");
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("money")) << "Close must forget everything";

  Prefs::Open(temp.path());
  EXPECT_EQ(Prefs::GetInt("money"), 1250);
  EXPECT_EQ(Prefs::GetFloat("health"), 3.0f);
  EXPECT_EQ(Prefs::GetString("name"), "Destroyer");
  EXPECT_EQ(Prefs::GetString("replaced"), "now a string");
  EXPECT_FALSE(Prefs::HasKey("deleted"));
  EXPECT_EQ(Prefs::GetInt("absent", 7), 7);

  // The file keeps the kinds apart, so 3.0 is still a float and not an int.
  EXPECT_EQ(Prefs::GetInt("health", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("money", -1.f), -1.f);
  EXPECT_EQ(Prefs::GetString("money", "default"), "default");
  EXPECT_EQ(Prefs::GetInt("name", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("name", -1.f), -1.f);
  EXPECT_EQ(Prefs::GetString("health", "default"), "default");

  Prefs::DeleteAll();
  Prefs::Close();
  Prefs::Open(temp.path());
  EXPECT_FALSE(Prefs::HasKey("money"));
}

TEST_F(PrefsTest, WithoutOpenWorksInMemoryAndWritesNothing) {
  Prefs::SetInt("mission", 3);
  EXPECT_EQ(Prefs::GetInt("mission"), 3);
  EXPECT_TRUE(Prefs::Save());
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("mission"));

  // Opening replaces the in-memory keys with the file's (none here).
  Prefs::SetInt("mission", 3);
  Prefs::Open(temp.path());
  EXPECT_FALSE(Prefs::HasKey("mission"));
}

TEST_F(PrefsTest, RefusesNonFiniteFloatsSoTheFileStaysLoadable) {
  // JSON has no NaN or infinity; writing one would make the whole file unreadable.
  Prefs::Open(temp.path());
  Prefs::SetFloat("kept", 0.5f);
  Log::StartCapture();
  Prefs::SetFloat("bad", std::nanf(""));
  Prefs::SetFloat("bad", INFINITY);
  EXPECT_TRUE(Log::CapturedContains("bad"));
  EXPECT_FALSE(Prefs::HasKey("bad"));
  Prefs::Close();

  Prefs::Open(temp.path());
  EXPECT_EQ(Prefs::GetFloat("kept"), 0.5f);
}

TEST_F(PrefsTest, CrashBeforeRenameKeepsTheOldFile) {
  Prefs::Open(temp.path());
  Prefs::SetInt("money", 100);
  Prefs::Close();

  Prefs::Open(temp.path());
  Prefs::SetInt("money", 999);
  AtomicFile::SetFailBeforeRenameForTest(true);
  EXPECT_FALSE(Prefs::Save());
  Prefs::Close();  // Also stopped before the rename: the process "died" here.
  AtomicFile::SetFailBeforeRenameForTest(false);

  // The finished temporary is left as a crash would leave it; prefs.json is whole and old.
  EXPECT_TRUE(std::filesystem::exists(AtomicFile::TempPathFor(temp.path() / "prefs.json")));
  EXPECT_FALSE(nlohmann::json::parse(temp.ReadFile("prefs.json"), nullptr, false).is_discarded());
  Log::StartCapture();
  Prefs::Open(temp.path());
  EXPECT_EQ(Prefs::GetInt("money"), 100);
  EXPECT_FALSE(Log::CapturedContains("prefs.json"));
}

TEST_F(PrefsTest, FailedSaveIsReportedKeepsTheOldFileAndRetries) {
  Prefs::Open(temp.path());
  Prefs::SetInt("money", 100);
  ASSERT_TRUE(Prefs::Save());
  const std::string before = temp.ReadFile("prefs.json");

  // A folder where the temporary must go makes the write fail even for root.
  std::filesystem::path blocker = AtomicFile::TempPathFor(temp.path() / "prefs.json");
  std::filesystem::create_directory(blocker);
  Prefs::SetInt("money", 200);
  Log::StartCapture();
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(Log::CapturedContains((temp.path() / "prefs.json").string()));
  EXPECT_EQ(temp.ReadFile("prefs.json"), before);

  // The change is still pending and goes out once the write can succeed.
  std::filesystem::remove(blocker);
  EXPECT_TRUE(Prefs::Save());
  Prefs::Close();
  Prefs::Open(temp.path());
  EXPECT_EQ(Prefs::GetInt("money"), 200);
}

}  // namespace
}  // namespace salvo
