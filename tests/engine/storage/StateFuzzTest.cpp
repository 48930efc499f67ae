// Damaged prefs.json and save.json: truncated, bit-flipped, of the wrong shape, holding
// numbers at and past their limits, nested without end, or replaced by something that is not
// a file. Opening never crashes or hangs, and whatever the game then writes opens again
// cleanly: no error, nothing moved aside, the same values.
//
// A fixed table runs always; SALVO_STATE_FUZZ_CASES random damages more (default 50, some
// 20 ms each).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/Storage.h"
#include "tests/engine/storage/TempDir.h"

namespace salvo {
namespace {

// Both texts carry generation 3, so the records count as belonging to these preferences. The cases
// below edit the texts by searching for fragments such as "1250" or ":3,", so a change here must
// keep the first match of each where it is.
const std::string kPrefs =
    R"({"version":1,"generation":3,"ints":{"money":1250,"mission":4,"BattleshipLevel":2},)"
    R"("floats":{"health":0.5},"strings":{"name":"Destroyer"}})";
const std::string kSave =
    R"({"version":1,"generation":3,"records":{)"
    R"("BattleshipData0":{"type":"BattleshipData","value":{"shipHealth":0.5,"DamageCount":3,"shipLevel":2}},)"
    R"("BattleshipPieceData4":{"type":"BattleshipPieceData","value":{"fracturePieces":[[17,)"
    R"({"pieceDie":true,"directionToShip":[0.0,0.0,1.0],"positionToShip":[1.5,-2.0,3.25]}]],)"
    R"("shipHealth":0.75,"nonNull":true}}}})";

// Nested(2) gives "[[]]", which is well-formed JSON, so depth alone is what the reader has to cope
// with. The depth must not be negative because it is cast to an unsigned size.
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

// What a start read: the keys the game relies on and every record.
struct Seen {
  int money, mission, level;
  float health;
  std::string name;
  std::uint64_t records;
  bool operator==(const Seen&) const = default;
};
// The fallbacks differ from the values in kPrefs, so a lost key shows up as a difference. The
// digest stands in for comparing the records one by one.
Seen Read() {
  return {Prefs::GetInt("money", -1),           Prefs::GetInt("mission", -1),
          Prefs::GetInt("BattleshipLevel", -1), Prefs::GetFloat("health", -1.f),
          Prefs::GetString("name", "-"),        SaveFile::RecordsDigest()};
}

// Counts only lines captured since the last StartCapture that begin with "error"; other log lines
// do not matter here.
int ErrorLines() {
  int errors = 0;
  for (const std::string& line : Log::Captured())
    errors += line.starts_with("error") ? 1 : 0;
  return errors;
}

// Opens the damaged folder as a start, plays a commit on top, then opens what was written.
void OpenCommitAndReopen(const test::TempDir& dir) {
  Log::StartCapture();
  Storage::Open(dir.path());
  // Both stores get a change, so the commit has something new to write to each file.
  Prefs::SetInt("written", 1);
  SaveFile::SaveJson("written", "Int", 1);
  ASSERT_TRUE(Storage::Commit());
  // This must be read before Close, which empties the stores.
  const Seen before = Read();
  Storage::Close();
  // The damaged open may rightly have moved files aside, so their number is noted here and the
  // second open must not add to it.
  const std::size_t aside =
      dir.Entries("prefs.json.corrupt").size() + dir.Entries("save.json.corrupt").size();

  // Capture starts afresh because the damaged open is allowed to report errors, while the second
  // open is not.
  Log::StartCapture();
  Storage::Open(dir.path());
  EXPECT_EQ(ErrorLines(), 0) << "what was written is refused";
  EXPECT_EQ(dir.Entries("prefs.json.corrupt").size() + dir.Entries("save.json.corrupt").size(),
            aside);
  EXPECT_TRUE(Read() == before) << "what was written reads back otherwise";
  // Seen does not include this key, so it is checked separately.
  EXPECT_EQ(Prefs::GetInt("written"), 1);
  Storage::Close();
  Log::StopCapture();
}

TEST(StateFuzzTest, DamagedFilesOpenAndWhatIsWrittenOpensAgain) {
  struct Case {
    const char* name;
    std::function<void(const test::TempDir&)> damage;
    // Checked right after the damaged open, when set.
    std::function<void()> expect;
  };
  // Each helper returns a function that fills a folder later. It damages one file and writes the
  // other intact, so a failure points to a single cause. The text is captured by value because the
  // helper's parameter is gone by the time the function runs.
  auto prefs = [](std::string text) {
    return [text](const test::TempDir& d) {
      d.WriteFile("prefs.json", text);
      d.WriteFile("save.json", kSave);
    };
  };
  auto save = [](std::string text) {
    return [text](const test::TempDir& d) {
      d.WriteFile("prefs.json", kPrefs);
      d.WriteFile("save.json", text);
    };
  };
  // Changes the first match only, in a copy. The fragment must occur: otherwise find returns npos
  // and std::string::replace throws.
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  auto special = [](const char* file, const char* kind) {
    return [file, kind](const test::TempDir& d) {
      d.WriteFile("prefs.json", kPrefs);
      d.WriteFile("save.json", kSave);
      const std::filesystem::path path = d.path() / file;
      // The regular file has to go first, since mkfifo, create_symlink and create_directory would
      // otherwise find the name taken.
      std::filesystem::remove(path);
      // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never
      // reaches an end. A reader that does not look at the kind of file first would hang on
      // either.
      if (std::string(kind) == "fifo")
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      else if (std::string(kind) == "zero")
        std::filesystem::create_symlink("/dev/zero", path);
      else if (std::string(kind) == "folder")
        std::filesystem::create_directory(path);
      else {
        // resize_file needs an existing file, so a one-byte one is written and then stretched to
        // one byte more than 64 MiB.
        d.WriteFile(file, "{");
        std::filesystem::resize_file(path, (64u << 20) + 1);  // sparse: cheap
      }
    };
  };
  // Numbers that parse but do not fit are clamped to the nearest limit: 1e39 is above FLT_MAX,
  // about 3.4e38, and reads as FLT_MAX. Cases without an expectation only have to survive
  // OpenCommitAndReopen.
  const Case cases[] = {
      {.name = "prefs truncated in a key",
       .damage = prefs(kPrefs.substr(0, 40)),
       .expect = nullptr},
      {.name = "prefs truncated before the last brace",
       .damage = prefs(kPrefs.substr(0, kPrefs.size() - 1)),
       .expect = nullptr},
      {.name = "save truncated in a record",
       .damage = save(kSave.substr(0, 120)),
       .expect = nullptr},
      {.name = "prefs with a flipped bit",
       .damage = prefs(replace(kPrefs, "\"ints\"", "\"jnts\"")),
       .expect = nullptr},
      {.name = "save with a flipped bit",
       .damage = save(replace(kSave, "\"value\"", "\"walue\"")),
       .expect = nullptr},
      {.name = "money as a string",
       .damage = prefs(replace(kPrefs, "1250", "\"1250\"")),
       .expect = nullptr},
      {.name = "generation as a string",
       .damage = prefs(replace(kPrefs, ":3,", ":\"3\",")),
       .expect = nullptr},
      {.name = "records as a list",
       .damage = save(R"({"version":1,"records":[1,2]})"),
       .expect = nullptr},
      {.name = "money beyond int",
       .damage = prefs(replace(kPrefs, "1250", "9223372036854775807")),
       .expect = [] { EXPECT_EQ(Prefs::GetInt("money"), INT_MAX); }},
      {.name = "money beyond int64",
       .damage = prefs(replace(kPrefs, "1250", "18446744073709551615")),
       .expect = [] { EXPECT_EQ(Prefs::GetInt("money"), INT_MAX); }},
      {.name = "mission below int",
       .damage = prefs(replace(kPrefs, "\"mission\":4", "\"mission\":-9999999999")),
       .expect = [] { EXPECT_EQ(Prefs::GetInt("mission"), INT_MIN); }},
      {.name = "float beyond float",
       .damage = prefs(replace(kPrefs, "0.5", "1e39")),
       .expect = [] { EXPECT_EQ(Prefs::GetFloat("health"), FLT_MAX); }},
      {.name = "float far beyond float",
       .damage = prefs(replace(kPrefs, "0.5", "-1e300")),
       .expect = [] { EXPECT_EQ(Prefs::GetFloat("health"), -FLT_MAX); }},
      // The parser refuses a number beyond double: the file is moved aside.
      {.name = "float beyond double",
       .damage = prefs(replace(kPrefs, "0.5", "-1e999")),
       .expect = nullptr},
      {.name = "record float far beyond float",
       .damage = save(replace(kSave, "1.5", "1e300")),
       .expect =
           [] {
             nlohmann::json value;
             ASSERT_TRUE(SaveFile::LoadJson("BattleshipPieceData4", "BattleshipPieceData", value));
             // The path leads to the 1.5 that was replaced by 1e300: first piece, the object after
             // its number 17, first coordinate. FLT_MAX converts to double exactly, so the
             // comparison needs no tolerance.
             EXPECT_EQ(value["fracturePieces"][0][1]["positionToShip"][0].get<double>(), FLT_MAX);
           }},
      {.name = "record float beyond float",
       .damage = save(replace(kSave, "0.75", "-3.5e38")),
       .expect = nullptr},
      {.name = "save nested 65000 deep",
       .damage = save(replace(kSave, "[0.0,0.0,1.0]", Nested(65000))),
       .expect = [] { EXPECT_FALSE(SaveFile::HasKey("BattleshipData0")); }},
      {.name = "prefs nested 65000 deep",
       .damage = prefs(replace(kPrefs, "\"Destroyer\"", Nested(65000))),
       .expect = nullptr},
      {.name = "prefs is a FIFO", .damage = special("prefs.json", "fifo"), .expect = nullptr},
      {.name = "save is a FIFO", .damage = special("save.json", "fifo"), .expect = nullptr},
      {.name = "prefs links to /dev/zero",
       .damage = special("prefs.json", "zero"),
       .expect = nullptr},
      {.name = "save links to /dev/zero",
       .damage = special("save.json", "zero"),
       .expect = nullptr},
      {.name = "prefs is a folder", .damage = special("prefs.json", "folder"), .expect = nullptr},
      {.name = "save is a folder", .damage = special("save.json", "folder"), .expect = nullptr},
      {.name = "save larger than any save",
       .damage = special("save.json", "huge"),
       .expect = nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    c.damage(dir);
    if (c.expect) {
      // The expectation needs an open of its own, because OpenCommitAndReopen closes the stores
      // before it returns. That helper then works on the folder as this open left it.
      Storage::Open(dir.path());
      c.expect();
      Storage::Close();
    }
    OpenCommitAndReopen(dir);
  }
}

TEST(StateFuzzTest, RandomDamageNeverCrashesOrWritesWhatTheReaderRefuses) {
  const char* configured = std::getenv("SALVO_STATE_FUZZ_CASES");
  // Text that is not a number makes atoi return 0, and then no random case runs.
  const int count = configured != nullptr ? std::atoi(configured) : 50;
  // The seed is fixed and mt19937 yields the same sequence on every platform, so case n is the
  // same damage in each run. Plain remainders keep it so; the standard distributions may differ
  // between libraries.
  std::mt19937 random(20270101);
  // Inserted anywhere, these can produce numbers just past int64, beyond float or beyond double,
  // values of the wrong type, or an escape holding half of a surrogate pair.
  const char* numbers[] = {"1e999",
                           "-1e999",
                           "9223372036854775808",
                           "-9223372036854775809",
                           "1e39",
                           "0",
                           "-0.0",
                           "2147483647",
                           "[]",
                           "{}",
                           "null",
                           "\"\\ud800\""};
  for (int n = 0; n < count; ++n) {
    const bool onPrefs = random() % 2 == 0;
    std::string text = onPrefs ? kPrefs : kSave;
    const int edits = 1 + static_cast<int>(random() % 4);
    // A cut at position 0 empties the text, and the next edit would then take a remainder by zero,
    // so editing stops there.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 4) {
        case 0:
          text.resize(at);
          break;
        case 1:
          // XOR with a single set bit flips just that bit, so the byte may become a control
          // character or invalid UTF-8.
          text[at] = static_cast<char>(text[at] ^ (1 << (random() % 8)));
          break;
        case 2:
          text.insert(at, numbers[random() % std::size(numbers)]);
          break;
        default:
          // The depth is 0 to 199, and 0 inserts nothing. The table above covers the extreme
          // depths.
          text.insert(at, Nested(static_cast<int>(random() % 200)));
          break;
      }
    }
    // The trace holds the case number and the start of the damaged text, cut at 300 characters to
    // keep a failure readable.
    SCOPED_TRACE("case " + std::to_string(n) + (onPrefs ? " prefs.json: " : " save.json: ") +
                 text.substr(0, 300));
    test::TempDir dir;
    dir.WriteFile("prefs.json", onPrefs ? text : kPrefs);
    dir.WriteFile("save.json", onPrefs ? kSave : text);
    OpenCommitAndReopen(dir);
    // Stopping at the first failure keeps its trace easy to find, and no later case starts from
    // what a failed one left behind.
    if (::testing::Test::HasFailure())
      break;
  }
}

}  // namespace
}  // namespace salvo
