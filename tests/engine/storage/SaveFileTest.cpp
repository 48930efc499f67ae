/*
 * Checks that typed records saved under a key come back equal after a restart, and that a record
 * which cannot be read gives the caller's default. The two record types convert through to_json
 * and from_json, which nlohmann::json finds by argument type. A restart is played by Close
 * followed by Open on the same folder, since Close empties the static store.
 */
#include "engine/storage/SaveFile.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SaveRecord.h"
#include "tests/engine/storage/TempDir.h"

namespace salvo {
namespace {

// kTypeName is the name stored with the record, and loading under another type's name is an error.
// The defaulted comparison is exact, floats included.
struct PieceRecord {
  static constexpr const char* kTypeName = "PieceRecord";
  std::vector<int> fragmentIds;
  float health = 0.f;
  bool nonNull = false;
  bool operator==(const PieceRecord&) const = default;
};
void to_json(nlohmann::json& json, const PieceRecord& r) {
  json = {{"fragmentIds", r.fragmentIds}, {"health", r.health}, {"nonNull", r.nonNull}};
}
// at() throws if the value is not an object or the field is missing, so a damaged record cannot
// pass as a valid one.
void from_json(const nlohmann::json& json, PieceRecord& r) {
  json.at("fragmentIds").get_to(r.fragmentIds);
  json.at("health").get_to(r.health);
  json.at("nonNull").get_to(r.nonNull);
}

struct LevelRecord {
  static constexpr const char* kTypeName = "LevelRecord";
  // No test saves -1, so a default cannot be mistaken for a stored level.
  int level = -1;
  bool operator==(const LevelRecord&) const = default;
};
void to_json(nlohmann::json& json, const LevelRecord& r) {
  json = {{"level", r.level}};
}
void from_json(const nlohmann::json& json, LevelRecord& r) {
  json.at("level").get_to(r.level);
}

class SaveFileTest : public ::testing::Test {
 protected:
  // Runs before temp is destroyed, so Close still has its folder to write to. It also runs after a
  // failed assertion, which keeps the static store and log capture from leaking into the next
  // test.
  void TearDown() override {
    SaveFile::Close();
    Log::StopCapture();
  }
  test::TempDir temp;
};

TEST_F(SaveFileTest, RecordsSurviveARestart) {
  // 0.1f has no exact decimal or binary form, so the exact comparison below also shows that floats
  // survive the trip through text.
  const PieceRecord saved{{3, 17, 42}, 0.1f, true};
  SaveFile::Open(temp.path());
  SaveFile::Save("BattleshipPieceData2", saved);
  SaveFile::Save("level", LevelRecord{4});
  SaveFile::Save("gone", LevelRecord{1});
  SaveFile::DeleteKey("gone");
  SaveFile::Close();  // No explicit Flush: Close must not lose anything.
  EXPECT_FALSE(SaveFile::HasKey("level"));

  SaveFile::Open(temp.path());
  EXPECT_EQ(SaveFile::Load("BattleshipPieceData2", PieceRecord{}), saved);
  EXPECT_EQ(SaveFile::Load("level", LevelRecord{}), LevelRecord{4});
  EXPECT_FALSE(SaveFile::HasKey("gone"));
  // Differs from PieceRecord{} in its fields, which proves that the caller's own default is
  // returned and not a blank record.
  const PieceRecord fallback{{9}, 0.25f, false};
  EXPECT_EQ(SaveFile::Load("BattleshipPieceData9", fallback), fallback);
}

TEST_F(SaveFileTest, WrongOrUnreadableRecordGivesTheDefaultAndAnError) {
  SaveFile::Open(temp.path());
  SaveFile::Save("level", LevelRecord{4});
  // The type name is right but the value is a string, so this gets past the type check and fails
  // in from_json instead.
  SaveFile::SaveJson("broken", PieceRecord::kTypeName, "not an object");
  Log::StartCapture();

  EXPECT_EQ(SaveFile::Load("level", PieceRecord{{1}, 0.5f, false}),
            (PieceRecord{{1}, 0.5f, false}));
  EXPECT_TRUE(Log::CapturedContains("\"level\""));
  EXPECT_TRUE(Log::CapturedContains("LevelRecord"));
  EXPECT_TRUE(Log::CapturedContains("PieceRecord"));

  EXPECT_EQ(SaveFile::Load("broken", PieceRecord{}), PieceRecord{});
  EXPECT_TRUE(Log::CapturedContains("\"broken\""));
  // The mismatched record itself is left alone.
  EXPECT_EQ(SaveFile::Load("level", LevelRecord{}), LevelRecord{4});
}

TEST_F(SaveFileTest, WithoutOpenWorksInMemoryAndWritesNothing) {
  SaveFile::Save("level", LevelRecord{2});
  EXPECT_EQ(SaveFile::Load("level", LevelRecord{}), LevelRecord{2});
  EXPECT_TRUE(SaveFile::Flush());
  SaveFile::Close();
  EXPECT_FALSE(SaveFile::HasKey("level"));
}

}  // namespace
}  // namespace salvo
