// prefs.json and save.json as one stored state: whatever moment a commit is cut off at, the
// next start sees the preferences and the records of one and the same commit.
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/SaveRecord.h"
#include "tests/engine/storage/TempDir.h"

namespace salvo {
namespace {

struct Marker {
  static constexpr const char* kTypeName = "Marker";
  int commit = 0;
  std::vector<float> fill;  // bulk, so a write takes long enough to be cut off
};
void to_json(nlohmann::json& json, const Marker& m) {
  json = {{"commit", m.commit}, {"fill", m.fill}};
}
void from_json(const nlohmann::json& json, Marker& m) {
  json.at("commit").get_to(m.commit);
  json.at("fill").get_to(m.fill);
}

std::string PrefsText(std::uint64_t generation, int mission) {
  return "{\"version\":1,\"generation\":" + std::to_string(generation) +
         ",\"ints\":{\"mission\":" + std::to_string(mission) + "},\"floats\":{},\"strings\":{}}";
}
std::string SaveText(std::uint64_t generation, int commit) {
  return "{\"version\":1,\"generation\":" + std::to_string(generation) +
         ",\"records\":{\"marker\":{\"type\":\"Marker\",\"value\":{\"commit\":" +
         std::to_string(commit) + ",\"fill\":[]}}}}";
}

class StorageTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Storage::Close();
    Log::StopCapture();
  }
  static int StoredCommit() { return SaveFile::Load("marker", Marker{}).commit; }
  test::TempDir temp;
};

TEST_F(StorageTest, AStartSeesOneWholeCommitWhereverTheLastOneWasCutOff) {
  struct Case {
    const char* name;
    std::string prefs, save, next;  // files on disk; empty for none
    int mission, commit;            // what the start must see
    bool nextLeft;                  // save.json.next still there afterwards
  };
  const Case cases[] = {
      {.name = "records staged, preferences not written",
       .prefs = PrefsText(4, 1),
       .save = SaveText(4, 4),
       .next = SaveText(5, 5),
       .mission = 1,
       .commit = 4,
       .nextLeft = false},
      {.name = "preferences written, stage not renamed",
       .prefs = PrefsText(5, 2),
       .save = SaveText(4, 4),
       .next = SaveText(5, 5),
       .mission = 2,
       .commit = 5,
       .nextLeft = false},
      {.name = "a commit without new records",
       .prefs = PrefsText(6, 3),
       .save = SaveText(4, 4),
       .next = "",
       .mission = 3,
       .commit = 4,
       .nextLeft = false},
      {.name = "an old stage left behind",
       .prefs = PrefsText(6, 3),
       .save = SaveText(6, 6),
       .next = SaveText(5, 5),
       .mission = 3,
       .commit = 6,
       .nextLeft = false},
      {.name = "records newer than the preferences",
       .prefs = PrefsText(4, 1),
       .save = SaveText(5, 5),
       .next = "",
       .mission = 1,
       .commit = 0,
       .nextLeft = false},
      {.name = "preferences lost",
       .prefs = "",
       .save = SaveText(5, 5),
       .next = "",
       .mission = 0,
       .commit = 0,
       .nextLeft = false},
      {.name = "files from before generations",
       .prefs = "{\"version\":1,\"ints\":{\"mission\":7}}",
       .save =
           "{\"version\":1,\"records\":{\"marker\":{\"type\":\"Marker\",\"value\":{\"commit\":3,"
           "\"fill\":[]}}}}",
       .next = "",
       .mission = 7,
       .commit = 3,
       .nextLeft = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    if (!c.prefs.empty())
      dir.WriteFile("prefs.json", c.prefs);
    if (!c.save.empty())
      dir.WriteFile("save.json", c.save);
    if (!c.next.empty())
      dir.WriteFile("save.json.next", c.next);
    Log::StartCapture();
    Storage::Open(dir.path());
    EXPECT_EQ(Prefs::GetInt("mission"), c.mission);
    EXPECT_EQ(StoredCommit(), c.commit);
    EXPECT_EQ(std::filesystem::exists(dir.path() / "save.json.next"), c.nextLeft);
    EXPECT_TRUE(dir.Entries("prefs.json.corrupt").empty());
    EXPECT_TRUE(dir.Entries("save.json.corrupt").empty());
    for (const std::string& line : Log::Captured())
      EXPECT_FALSE(line.starts_with("error")) << line;

    // The next commit is newer than anything on disk and is what the start after it sees.
    Prefs::SetInt("mission", 9);
    SaveFile::Save("marker", Marker{9, {}});
    ASSERT_TRUE(Storage::Commit());
    Storage::Close();
    Storage::Open(dir.path());
    EXPECT_EQ(Prefs::GetInt("mission"), 9);
    EXPECT_EQ(StoredCommit(), 9);
    Storage::Close();
  }
}

// A child commits in a loop and is killed at random moments; every start after a kill sees a
// commit whole: the preferences and the record of the same commit, never an older one.
TEST_F(StorageTest, KilledWhileCommittingEveryStartSeesOneCommitWhole) {
  auto commit = [](int n) {
    Prefs::SetInt("mission", n);
    SaveFile::Save("marker", Marker{n, std::vector<float>(20000, static_cast<float>(n))});
    Storage::Commit();
  };
  Storage::Open(temp.path());
  const auto start = std::chrono::steady_clock::now();
  commit(1);
  const auto oneCommit = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  Storage::Close();
  std::mt19937 random(7);
  std::uniform_int_distribution<long> into(0, std::max<long>(1, 3 * oneCommit.count()));
  int seen = 1;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      Storage::Open(temp.path());
      const char byte = 1;
      if (::write(ready[1], &byte, 1) != 1)
        std::_Exit(1);
      for (int n = Prefs::GetInt("mission") + 1;; ++n)
        commit(n);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(into(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    Log::StartCapture();
    Storage::Open(temp.path());
    const int mission = Prefs::GetInt("mission");
    EXPECT_EQ(StoredCommit(), mission) << "the records are not those of the preferences";
    EXPECT_GE(mission, seen);
    seen = mission;
    EXPECT_TRUE(temp.Entries("prefs.json.corrupt").empty());
    EXPECT_TRUE(temp.Entries("save.json.corrupt").empty());
    EXPECT_TRUE(temp.Entries("prefs.json.tmp-").empty()) << "a killed write's temporary stays";
    EXPECT_FALSE(Log::CapturedContains("error"));
    Storage::Close();
  }
}

TEST_F(StorageTest, ChangesOutsideACommitWaitForItButSavedKeysGoAtOnce) {
  Storage::Open(temp.path());
  Prefs::SetInt("mission", 1);
  Prefs::SetInt("money", 10);
  ASSERT_TRUE(Storage::Commit());
  // An attempt under way: its progress waits; money and a setting must not.
  Prefs::SetInt("mission", 2);
  Prefs::SetInt("money", 20);
  Prefs::SetInt("SoundActive", 0);
  SaveFile::Save("marker", Marker{2, {}});
  Storage::SaveKeys({"money", "SoundActive"});
  Storage::Close();  // left in the middle of the attempt

  Storage::Open(temp.path());
  EXPECT_EQ(Prefs::GetInt("mission"), 1);
  EXPECT_EQ(Prefs::GetInt("money"), 20);
  EXPECT_EQ(Prefs::GetInt("SoundActive", 1), 0);
  EXPECT_FALSE(SaveFile::HasKey("marker"));
}

TEST_F(StorageTest, ARequestedCommitIsWrittenAtTheEndOfTheFrameAndOnClose) {
  Storage::Open(temp.path());
  Prefs::SetInt("mission", 3);
  Storage::RequestCommit();
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "prefs.json"));
  Storage::EndOfFrame();
  Storage::Flush();  // the writer thread has it on disk
  EXPECT_NE(temp.ReadFile("prefs.json").find("\"mission\":3"), std::string::npos);

  Prefs::SetInt("mission", 4);
  Storage::RequestCommit();
  Storage::Close();  // quit in the frame the panel showed
  Storage::Open(temp.path());
  EXPECT_EQ(Prefs::GetInt("mission"), 4);
}

TEST_F(StorageTest, AFailingWriteIsReportedOnceAndGoesOutWhenItCan) {
  Storage::Open(temp.path());
  // A folder where the temporary must go makes every write fail, even for root.
  const std::filesystem::path blocker = AtomicFile::TempPathFor(temp.path() / "prefs.json");
  std::filesystem::create_directory(blocker);
  Log::StartCapture();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    Prefs::SetInt("mission", attempt);
    EXPECT_FALSE(Storage::Commit());
    Storage::SaveKeys({"money"});
    for (int frame = 0; frame < 60; ++frame)
      Storage::EndOfFrame();  // no retry before it is due
  }
  int errors = 0;
  for (const std::string& line : Log::Captured())
    errors += line.starts_with("error") ? 1 : 0;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(Log::CapturedContains((temp.path() / "prefs.json").string()));

  std::filesystem::remove(blocker);
  EXPECT_TRUE(Storage::Commit());
  EXPECT_TRUE(Log::CapturedContains("again"));
  Storage::Close();
  Storage::Open(temp.path());
  EXPECT_EQ(Prefs::GetInt("mission"), 3);
}

// The end-of-frame hook hands the commit to the writer thread; the commit is announced on the
// main thread, in a later frame or at Flush, once both files hold it.
TEST_F(StorageTest, ACommitIsAnnouncedOnlyOnceItIsOnDisk) {
  Storage::Open(temp.path());
  std::vector<std::uint64_t> announced;
  std::vector<std::string> onDisk;
  Storage::committed().AddListener([&](std::uint64_t generation) {
    announced.push_back(generation);
    onDisk.push_back(temp.ReadFile("prefs.json"));
  });
  Prefs::SetInt("mission", 5);
  SaveFile::Save("marker", Marker{5, {}});
  Storage::RequestCommit();
  Storage::EndOfFrame();
  EXPECT_TRUE(announced.empty()) << "announced in the frame that handed it over";
  Storage::Flush();
  ASSERT_EQ(announced, std::vector<std::uint64_t>{1});
  EXPECT_NE(onDisk[0].find("\"mission\":5"), std::string::npos);
  EXPECT_NE(temp.ReadFile("save.json").find("\"commit\":5"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "save.json.next"));
}

// Commits handed over faster than the disk takes them are written in order (merged while they
// wait): each is announced, in order, and the files end at the newest.
TEST_F(StorageTest, CommitsInQuickSuccessionAreAnnouncedInOrderAndTheNewestIsKept) {
  Storage::Open(temp.path());
  std::vector<std::uint64_t> announced;
  Storage::committed().AddListener(
      [&announced](std::uint64_t generation) { announced.push_back(generation); });
  for (int n = 1; n <= 5; ++n) {
    Prefs::SetInt("mission", n);
    if (n % 2 == 1)  // records change in every other commit only
      SaveFile::Save("marker", Marker{n, std::vector<float>(20000, static_cast<float>(n))});
    Prefs::SetInt("money", 10 * n);
    Storage::SaveKeys({"money"});
    Storage::RequestCommit();
    Storage::EndOfFrame();
  }
  Storage::Flush();
  EXPECT_EQ(announced, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
  Storage::Close();
  Storage::Open(temp.path());
  EXPECT_EQ(Prefs::GetInt("mission"), 5);
  EXPECT_EQ(Prefs::GetInt("money"), 50);
  EXPECT_EQ(StoredCommit(), 5);
}

// Records that cannot be staged hold back every later preference write (a commit's and
// SaveKeys's): preferences naming a commit never reach the disk without its records.
TEST_F(StorageTest, PreferencesWaitForTheRecordsOfTheirCommit) {
  Storage::Open(temp.path());
  Prefs::SetInt("mission", 1);
  SaveFile::Save("marker", Marker{1, {}});
  ASSERT_TRUE(Storage::Commit());
  const std::filesystem::path blocker = AtomicFile::TempPathFor(temp.path() / "save.json.next");
  std::filesystem::create_directory(blocker);
  Log::StartCapture();
  Prefs::SetInt("mission", 2);
  SaveFile::Save("marker", Marker{2, {}});
  EXPECT_FALSE(Storage::Commit());
  Prefs::SetInt("money", 7);
  Storage::SaveKeys({"money"});
  Storage::Flush();
  EXPECT_NE(temp.ReadFile("prefs.json").find("\"mission\":1"), std::string::npos);
  EXPECT_EQ(temp.ReadFile("prefs.json").find("\"money\""), std::string::npos);

  std::filesystem::remove(blocker);
  Storage::SaveKeys({"money"});  // goes out with the records it waited for
  Storage::Flush();
  Storage::Close();
  Storage::Open(temp.path());
  EXPECT_EQ(Prefs::GetInt("mission"), 2);
  EXPECT_EQ(Prefs::GetInt("money"), 7);
  EXPECT_EQ(StoredCommit(), 2);
}

TEST_F(StorageTest, OpeningRemovesTemporariesOfKilledWritesOnly) {
  temp.WriteFile("prefs.json.tmp-999999999", "torn");
  temp.WriteFile("save.json.next.tmp-999999998", "torn");
  // The parent of this test is alive: a second game writing to the same folder.
  const std::string live = "save.json.tmp-" + std::to_string(::getppid());
  temp.WriteFile(live, "being written");
  temp.WriteFile("notes.tmp-abc", "not ours");
  Storage::Open(temp.path());
  EXPECT_TRUE(temp.Entries("prefs.json.tmp-").empty());
  EXPECT_TRUE(temp.Entries("save.json.next.tmp-").empty());
  EXPECT_EQ(temp.Entries("save.json.tmp-").size(), 1u);
  EXPECT_EQ(temp.Entries("notes.tmp-").size(), 1u);
}

}  // namespace
}  // namespace salvo
