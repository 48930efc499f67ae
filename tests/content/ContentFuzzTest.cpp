// Damaged content files: truncated, bit-flipped, values of the wrong kind, numbers the
// game cannot play, nesting without end, a folder where a file belongs. The loader never
// crashes or hangs on them; it accepts the file or refuses it naming file, entry and field.
// A fixed table runs everywhere; SALVO_CONTENT_FUZZ=N plays N seeded random damages
// (default 200).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ContentLoader.h"

namespace salvo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Damages private copies of the game's content and checks how ContentLoader::Load answers. Each
// case makes a DamagedContent, spoils one file in it and loads the folder. The kDamages table
// expects a refusal with a given text, while the seeded random run also lets the loader accept.
// Refusals from both go through NamesFileEntryAndField, so this list serves both as the targets of
// random damage and as the file names a message may open with. Each copy is deleted with its case,
// so damage does not carry over.
const char* const kFiles[] = {"missions.json",          "pools.json",
                              "tracks/Missile.json",    "tracks/Torpido.json",
                              "tracks/TorpidoUp.json",  "tracks/MachineGun.json",
                              "tracks/Atmospheric.json"};

// A copy of the game's content in a folder of its own (of this process, so test runs of
// two checkouts side by side do not damage each other's copy).
class DamagedContent {
 public:
  // Clears the folder before copying, because a run that died early leaves its copy behind and a
  // plain recursive copy fails on files that already exist. Two live objects with the same name
  // would share one folder, and the first to be destroyed would delete it for both.
  explicit DamagedContent(const std::string& name)
      : dir_(fs::temp_directory_path() /
             ("salvo-fuzz-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::copy(Content::DefaultDataDir(), dir_, fs::copy_options::recursive);
  }
  ~DamagedContent() { fs::remove_all(dir_); }

  // Returns the text unparsed, so a case can cut it or patch in what json cannot hold. A file that
  // cannot be opened gives an empty string.
  std::string Text(const std::string& file) const {
    std::ifstream in(dir_ / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& file, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Load opens the file.
    std::ofstream(dir_ / file, std::ios::trunc) << text;
  }
  // Goes through parse and dump, so the file must still be valid JSON, and the result is valid
  // JSON too. Damage to the syntax itself has to use Text and Write.
  void Edit(const std::string& file, const std::function<void(json&)>& change) const {
    json data = json::parse(Text(file));
    change(data);
    Write(file, data.dump());
  }
  // A folder of the file's name in its place.
  void MakeFolder(const std::string& file) const {
    // The file has to go first, since a folder cannot be created where a regular file stands.
    fs::remove(dir_ / file);
    fs::create_directories(dir_ / file / "inside");
  }
  // Uses a fresh catalog for each call and drops it; only the error matters here, with nullopt
  // meaning that the content was accepted.
  std::optional<std::string> Load() const {
    ContentCatalog catalog;
    return ContentLoader::Load(dir_, catalog);
  }

 private:
  fs::path dir_;
};

// Arrays nested `depth` deep, written as text (building them as json would recurse).
std::string Nested(int depth) {
  // Nested(2) gives "[[]]": the brackets balance, so the text is valid JSON and only its depth or
  // kind can be refused.
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

// "file: entry: field: problem" with a content file first.
bool NamesFileEntryAndField(const std::string& error) {
  bool known = false;
  // Searching backwards from position 0 can match only at the start, so a file name later in the
  // message does not count.
  for (const char* file : kFiles)
    known = known || error.rfind(std::string(file) + ": ", 0) == 0;
  std::size_t parts = 0;
  // Steps past both characters of each separator. "pools.json: pools[0]: size: must be at least 1"
  // has three, and errors about a whole file reach three with "file" and "-" as entry and field.
  // More are allowed, because the problem text may hold a separator of its own.
  for (std::size_t at = error.find(": "); at != std::string::npos; at = error.find(": ", at + 2))
    ++parts;
  return known && parts >= 3;
}

struct Damage {
  // Becomes the test's name suffix and part of the folder name, so it must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  std::function<void(const DamagedContent&)> spoil;
  const char* message;  // what the refusal says (a part of it)
};

const Damage kDamages[] = {
    {.name = "TrackOfIdenticalPoints",
     .spoil =
         [](const DamagedContent& c) {
           // With all points equal, the first two are already 0 m apart, so the refusal names
           // points[1].
           c.Edit("tracks/Missile.json", [](json& d) {
             for (json& point : d["tracks"][0]["points"])
               point = {0, 12, 0};
           });
         },
     .message = "tracks/Missile.json: tracks[0]: points[1]: only 0 m from the point before (1 m at "
                "least)"},
    {.name = "PointFarAway",
     .spoil =
         [](const DamagedContent& c) {
           // 1e39 is a valid double but lies beyond the largest float, about 3.4e38, so the range
           // has to be checked before any narrowing.
           c.Edit("tracks/Missile.json", [](json& d) { d["tracks"][0]["points"][2][0] = 1e39; });
         },
     .message =
         "tracks/Missile.json: tracks[0]: points[2]: must be from -5000 to 5000 metres, got 1e+39"},
    {.name = "PointAtInfinity",
     .spoil =
         [](const DamagedContent& c) {
           // 1e400 overflows even a double and cannot be set through json, so it is patched into
           // the text. The shipped file must contain this point with exactly this spacing, 10
           // characters long; otherwise find gives npos and replace throws.
           std::string text = c.Text("tracks/Missile.json");
           text.replace(text.find("[0, 12, 0]"), 10, "[0, 12, 1e400]");
           c.Write("tracks/Missile.json", text);
         },
     .message = "tracks/Missile.json: "},
    {.name = "TrackTooLong",
     .spoil =
         [](const DamagedContent& c) {
           // Each coordinate sits on the allowed limit of 5000, so the points pass one by one.
           // Straight lines between them add up to 30,000 m, which leaves the length as the reason
           // to refuse.
           c.Edit("tracks/Missile.json", [](json& d) {
             d["tracks"][0]["points"] = {
                 {-5000, 0, -5000}, {5000, 0, -5000}, {5000, 0, 5000}, {-5000, 0, 5000}};
           });
         },
     .message = "tracks/Missile.json: tracks[0]: points: the path is"},
    {.name = "TooManyPoints",
     .spoil =
         [](const DamagedContent& c) {
           c.Edit("tracks/Missile.json", [](json& d) {
             json points = json::array();
             // Points 2 m apart, from z 0 to 598, keep the spacing and range rules, so only their
             // number is wrong.
             for (int i = 0; i < 300; ++i)
               points.push_back({0, 10, i * 2});
             d["tracks"][0]["points"] = points;
           });
         },
     .message = "tracks/Missile.json: tracks[0]: points: has 300 points, at most 256"},
    {.name = "ShipFarAway",
     .spoil =
         [](const DamagedContent& c) {
           c.Edit("missions.json", [](json& d) {
             d["battleshipObjects"][0]["ships"][0]["at"] = {1e30, 0};
           });
         },
     .message =
         "missions.json: battleshipObjects[0].ships[0]: at: must be from -500 to 500 metres, got "
         "1e+30"},
    {.name = "StructureTurnedTooFar",
     .spoil =
         [](const DamagedContent& c) {
           c.Edit("missions.json",
                  [](json& d) { d["campObjects"][0]["structures"][2]["yaw"] = 1e300; });
         },
     .message =
         "missions.json: campObjects[0].structures[2]: yaw: must be from -360 to 360 degrees"},
    {.name = "WaterInSpace",
     .spoil =
         [](const DamagedContent& c) {
           c.Edit("missions.json", [](json& d) { d["missions"][1]["water"]["level"] = 1e308; });
         },
     .message =
         "missions.json: missions[1].water: level: must be from -100 to 100 metres, got 1e+308"},
    {.name = "TerrainFarAway",
     .spoil =
         [](const DamagedContent& c) {
           c.Edit("missions.json", [](json& d) {
             d["missions"][2]["terrain"]["position"] = {0, -1e20, 0};
           });
         },
     .message = "missions.json: missions[2].terrain: position: must be from -500 to 500 metres"},
    {.name = "GateAmountOverflows",
     .spoil =
         [](const DamagedContent& c) {
           // 2147483647 still fits a 32-bit int, so the refusal has to come from the limit of 1000
           // and not from a failed conversion.
           c.Edit("tracks/Missile.json", [](json& d) {
             d["tracks"][0]["gates"][0]["left"] = {{"kind", "addition"}, {"amount", 2147483647}};
           });
         },
     .message =
         "tracks/Missile.json: tracks[0].gates[0].left: amount: addition must be at most 1000, got "
         "2147483647"},
    {.name = "GateMultipliesTooMuch",
     .spoil =
         [](const DamagedContent& c) {
           c.Edit("tracks/Missile.json", [](json& d) {
             d["tracks"][0]["gates"][1]["left"] = {{"kind", "multiply"}, {"amount", 5000}};
           });
         },
     .message =
         "tracks/Missile.json: tracks[0].gates[1].left: amount: multiply must be at most 100"},
    {.name = "GateAmountFarBelow",
     .spoil =
         [](const DamagedContent& c) {
           // The amount needs 64 bits, and the message must show it in full; narrowing it before
           // the check would print a different number.
           c.Edit("tracks/Missile.json", [](json& d) {
             d["tracks"][0]["gates"][0]["right"] = {{"kind", "gold"},
                                                    {"amount", -9223372036854775807LL}};
           });
         },
     .message = "tracks/Missile.json: tracks[0].gates[0].right: amount: gold must be a positive "
                "multiple of "
                "5, got -9223372036854775807"},
    {.name = "PoolOfAHundredMillion",
     .spoil =
         [](const DamagedContent& c) {
           c.Edit("pools.json", [](json& d) { d["pools"][0]["size"] = 100000000; });
         },
     .message = "pools.json: pools[0]: size: must be at most 1000, got 100000000"},
    {.name = "PoolBeyondEveryInteger",
     .spoil =
         [](const DamagedContent& c) {
           // This is the largest unsigned 64-bit value. Read as a signed one it would turn into -1
           // and be reported as too small instead of too large.
           c.Edit("pools.json", [](json& d) { d["pools"][3]["size"] = 18446744073709551615ULL; });
         },
     .message = "pools.json: pools[3]: size: must be at most 1000, got 18446744073709551615"},
    {.name = "MissionsIsAFolder",
     .spoil = [](const DamagedContent& c) { c.MakeFolder("missions.json"); },
     .message = "missions.json: file: -: is not a file"},
    {.name = "TrackListIsAFolder",
     .spoil = [](const DamagedContent& c) { c.MakeFolder("tracks/Missile.json"); },
     .message = "tracks/Missile.json: file: -: is not a file"},
    {.name = "PoolsIsAFolder",
     .spoil = [](const DamagedContent& c) { c.MakeFolder("pools.json"); },
     .message = "pools.json: file: -: is not a file"},
    {.name = "TruncatedMissions",
     .spoil =
         [](const DamagedContent& c) {
           // The first half of the top-level object lacks its closing brace, so it cannot parse
           // wherever the cut falls.
           const std::string text = c.Text("missions.json");
           c.Write("missions.json", text.substr(0, text.size() / 2));
         },
     .message = "missions.json: file: -: not valid JSON"},
    {.name = "EmptyPools",
     .spoil = [](const DamagedContent& c) { c.Write("pools.json", ""); },
     .message = "pools.json: file: -: not valid JSON"},
    {.name = "PointsOfTheWrongKind",
     .spoil =
         [](const DamagedContent& c) {
           c.Edit("tracks/Missile.json", [](json& d) { d["tracks"][0]["points"] = "far"; });
         },
     .message = "tracks/Missile.json: tracks[0]: points: must be array"},
    {.name = "NestedWithoutEnd",
     .spoil =
         [](const DamagedContent& c) {
           // Swaps the first match of this 9-character colour, quotes included, for 100,000 nested
           // arrays. Code that recursed once per level could run out of stack on them.
           std::string text = c.Text("missions.json");
           text.replace(text.find("\"#cfe3f2\""), 9, Nested(100000));
           c.Write("missions.json", text);
         },
     .message = "missions.json: missions[0].sky.horizon"},
    {.name = "NestedDeeplyInAPool",
     .spoil =
         [](const DamagedContent& c) {
           // The 20 levels alone exceed the limit of 16, whatever depth the field itself has.
           std::string text = c.Text("pools.json");
           text.replace(text.find("\"fx/explosion\""), 14, Nested(20));
           c.Write("pools.json", text);
         },
     .message = "nested deeper than 16 levels"},
};

class ContentDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(ContentDamageTest, IsRefusedNamingFileEntryAndField) {
  const Damage& damage = GetParam();
  const DamagedContent content(damage.name);
  damage.spoil(content);
  const std::optional<std::string> error = content.Load();
  // Must end the test here, because the checks below dereference the optional.
  ASSERT_TRUE(error.has_value()) << "the damaged content was accepted";
  EXPECT_NE(error->find(damage.message), std::string::npos) << *error;
  EXPECT_TRUE(NamesFileEntryAndField(*error)) << *error;
}

INSTANTIATE_TEST_SUITE_P(Content, ContentDamageTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& testInfo) {
                           return std::string(testInfo.param.name);
                         });

// Values a damaged field may hold instead of its own.
const char* const kOddValues[] = {"\"text\"",
                                  "[]",
                                  "{}",
                                  "null",
                                  "true",
                                  "1e39",
                                  "-1e39",
                                  "1e400",
                                  "1e-320",
                                  "-0.0",
                                  "0",
                                  "-1",
                                  "2147483647",
                                  "0.5",
                                  "2147483648",
                                  "-2147483649",
                                  "9223372036854775807",
                                  "18446744073709551616",
                                  "[1, 2, 3]",
                                  "[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]"};

// One random damage to one random content file.
void Spoil(const DamagedContent& content, std::mt19937& random) {
  // Gives an index from 0 to n - 1, so n must not be 0: n - 1 would wrap round to the largest
  // size_t.
  auto pick = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  const std::string file = kFiles[pick(std::size(kFiles))];
  std::string text = content.Text(file);
  switch (pick(5)) {
    case 0:  // cut short
      // The length picked is at most one less than the full size, so at least one character is
      // lost and the file may end up empty.
      content.Write(file, text.substr(0, pick(text.size())));
      return;
    case 1:  // a few bits flipped
      // Makes one to four flips. They may hit the same bit twice and cancel out, or change one
      // digit into another, so the file can still be valid.
      for (std::size_t i = 0, flips = 1 + pick(4); i < flips; ++i)
        text[pick(text.size())] ^= static_cast<char>(1 << pick(8));
      content.Write(file, text);
      return;
    case 2: {  // one value replaced by an odd one
      // flatten maps the path of each leaf to its value, such as "/pools/0/size", so one pick
      // reaches any depth with the same chance for every leaf.
      const json flat = json::parse(text).flatten();
      auto leaf = flat.begin();
      std::advance(leaf, static_cast<std::ptrdiff_t>(pick(flat.size())));
      json data = json::parse(text);
      // Some odd values, such as 1e400, cannot be held by json. A marker string takes the leaf's
      // place and is swapped for the raw text after the dump; with its quotes it is 7 characters
      // long.
      data[json::json_pointer(leaf.key())] = "@ODD@";
      std::string spoiled = data.dump();
      spoiled.replace(spoiled.find("\"@ODD@\""), 7, kOddValues[pick(std::size(kOddValues))]);
      content.Write(file, spoiled);
      return;
    }
    case 3: {  // one field or entry gone
      json data = json::parse(text);
      const json flat = data.flatten();
      auto leaf = flat.begin();
      std::advance(leaf, static_cast<std::ptrdiff_t>(pick(flat.size())));
      json::json_pointer pointer(leaf.key());
      // Climbs up to two levels, so a whole entry or list can go as well as a leaf: from
      // "/pools/0/size", one step removes pool 0 and two remove "/pools". It stops at a top-level
      // key, so the document itself is never the target.
      for (std::size_t up = pick(3); up > 0 && !pointer.parent_pointer().empty(); --up)
        pointer = pointer.parent_pointer();
      json& parent = data[pointer.parent_pointer()];
      // An object loses a key and an array loses an index. The pointer's last part is text in both
      // cases, so the index has to be converted.
      if (parent.is_object())
        parent.erase(pointer.back());
      else
        parent.erase(static_cast<std::size_t>(std::stoul(pointer.back())));
      content.Write(file, data.dump());
      return;
    }
    default:  // a folder in its place
      content.MakeFolder(file);
      return;
  }
}

TEST(ContentFuzzTest, RandomDamageIsAcceptedOrRefusedNamingFileEntryAndField) {
  const char* count = std::getenv("SALVO_CONTENT_FUZZ");
  // A setting that atoi reads as 0 plays no cases, and the closing check then fails, since 0 is
  // not above 0.
  const int cases = count != nullptr ? std::atoi(count) : 200;
  // The fixed seed repeats the same damages in every run with one standard library. Another
  // library may map the distributions differently, so a case number need not mean the same damage
  // there.
  std::mt19937 random(20270101);
  int refused = 0;
  for (int i = 0; i < cases; ++i) {
    // Made anew inside the loop, so each case starts from whole content and holds exactly one
    // damage.
    const DamagedContent content("random");
    Spoil(content, random);
    const std::optional<std::string> error = content.Load();
    if (!error)
      continue;
    ++refused;
    ASSERT_TRUE(NamesFileEntryAndField(*error)) << "case " << i << ": " << *error;
  }
  // Guards against a loader that accepts nearly everything, which the loop alone would let pass.
  // With 200 cases, at least 101 must be refused.
  EXPECT_GT(refused, cases / 2) << "most damage should be refused";
}

}  // namespace
}  // namespace salvo
