/*
 * Reads missions.json, the track lists and pools.json, checks their values and turns each mission,
 * target, camp and track into a prefab reference that carries its own JSON as parameters. The
 * first problem found throws a ContentError, which Load turns into its returned message, so the
 * helpers need no error results. Missions must be read before tracks, because the mission kinds
 * decide which track lists have to exist. The catalog is built aside and handed over only when all
 * of it has passed. Gates are checked at loading, but their values are read again from the stored
 * track JSON by TrackGates, through the same ReadGates.
 */
#include "content/ContentLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "content/CampDesign.h"
#include "content/CampTerrain.h"
#include "content/ContentPrefabs.h"
#include "content/Scenery.h"
#include "content/TrackPath.h"
#include "engine/core/Log.h"
#include "game/core/LevelUtil.h"

namespace salvo {

namespace {
using nlohmann::json;

// A content problem, carrying the message that names file, entry and field.
struct ContentError {
  std::string message;
};

// Builds messages of one shape, such as "pools.json: pools[2]: size: must be at least 1, got 0"; a
// "-" stands where no single field is to blame. It never returns, so callers can go on using the
// value they have just checked without an else branch.
[[noreturn]] void Fail(const std::string& file, const std::string& entry, const std::string& field,
                       const std::string& problem) {
  throw ContentError{file + ": " + entry + ": " + field + ": " + problem};
}

// The deepest nesting of objects and arrays a content file may have; the real files go
// four deep. Deeper data would be copied and walked recursively on its way to the game.
constexpr int kMaxDepth = 16;

// Refuses nesting deeper than kMaxDepth, naming where it goes too deep (walked without
// recursion, whatever the depth).
void CheckDepth(const json& data, const std::string& file) {
  // One value still to visit. The pointer leads into the caller's document, which must stay
  // unchanged during the walk; depth counts the objects and arrays around the value.
  struct Node {
    const json* value;
    std::string path;
    int depth;
  };
  std::vector<Node> open{{&data, "file", 0}};
  while (!open.empty()) {
    // Moved out before the pop, since the pushes below may reallocate the vector and a reference
    // to its last element would dangle.
    Node node = std::move(open.back());
    open.pop_back();
    if (!node.value->is_structured())
      continue;
    // The root has depth 0, so sixteen nested containers (depths 0 to 15) pass and a seventeenth
    // is refused. Plain values were skipped above, so a number or string at depth 16 is still
    // fine.
    if (node.depth >= kMaxDepth)
      Fail(file, node.path, "-", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // Children of the root are named by their key alone, which gives paths like "missions[0].sky"
    // rather than "file.missions[0].sky".
    const bool top = node.depth == 0;
    if (node.value->is_object()) {
      for (const auto& [key, child] : node.value->items())
        open.push_back({&child, top ? key : node.path + "." + key, node.depth + 1});
    } else {
      for (std::size_t i = 0; i < node.value->size(); ++i)
        open.push_back(
            {&(*node.value)[i], node.path + "[" + std::to_string(i) + "]", node.depth + 1});
    }
  }
}

// The file being read, for a failure no check above foresaw.
std::string reading;

// Returns the parsed root object of a file. The name is noted first and stays noted until the next
// file is read, so an unexpected exception while the entries are being checked is still reported
// against the right file.
json ReadFile(const std::filesystem::path& path, const std::string& file) {
  reading = file;
  std::error_code code;
  // On some platforms a directory opens as a stream and would then be reported as bad JSON. The
  // error code overloads don't throw, and a path that doesn't exist passes on to the stream test
  // below.
  if (std::filesystem::exists(path, code) && !std::filesystem::is_regular_file(path, code))
    Fail(file, "file", "-", "is not a file");
  std::ifstream in(path);
  if (!in)
    Fail(file, "file", "-", "missing or unreadable");
  // The false switches the parser's exceptions off: a syntax error gives a discarded value
  // instead, which the next test turns into a message in the usual shape.
  json data = json::parse(in, nullptr, false);
  if (data.is_discarded())
    Fail(file, "file", "-", "not valid JSON");
  if (!data.is_object())
    Fail(file, "file", "-", "must be an object");
  // Done here, before a loader copies any entry into prefab parameters.
  CheckDepth(data, file);
  return data;
}

// A number for messages: "500", "2.5", "1e+30".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// A finite number from `least` to `most` (JSON's 1e400 reads as infinity).
double Bounded(const json& value, double least, double most, const char* unit,
               const std::string& file, const std::string& entry, const std::string& field) {
  if (!value.is_number())
    Fail(file, entry, field, std::string("must be a number of ") + unit);
  const double number = value.get<double>();
  // Both limits are allowed values. The finite test matters for NaN, which compares false with
  // either limit and would slip through the range tests alone.
  if (!std::isfinite(number) || number < least || number > most)
    Fail(file, entry, field,
         "must be from " + Number(least) + " to " + Number(most) + " " + unit + ", got " +
             Number(number));
  return number;
}

// Returns a reference into `object`, which must outlive it. A missing key and a wrong type both
// fail, so the result has the type asked for, with the number types treated more loosely as below.
const json& Field(const json& object, const char* key, json::value_t type, const std::string& file,
                  const std::string& entry) {
  auto it = object.find(key);
  if (it == object.end())
    Fail(file, entry, key, "missing");
  // The parser stores 30 as an integer and 30.5 as a float, so asking for a float accepts any
  // number. Asking for an integer also accepts the unsigned type in which non-negative whole
  // numbers are stored, but refuses 2.0. Other types must match exactly.
  const bool numberOk = type == json::value_t::number_float && it->is_number();
  const bool intOk = type == json::value_t::number_integer && it->is_number_integer();
  if (it->type() != type && !numberOk && !intOk)
    Fail(file, entry, key, std::string("must be ") + json(type).type_name());
  return *it;
}

// Field for arrays that must hold something. Lists that may be empty, such as a track's gates or
// the pools, go through Field directly.
const json& List(const json& object, const char* key, const std::string& file,
                 const std::string& entry) {
  const json& list = Field(object, key, json::value_t::array, file, entry);
  if (list.empty())
    Fail(file, entry, key, "must not be empty");
  return list;
}

// Accepts six or eight hex digits after the '#', in either case. The size is tested first, so an
// empty string never reaches value[0], and the digit search starts at 1 to skip the '#'.
void CheckColor(const json& object, const char* key, const std::string& file,
                const std::string& entry) {
  const std::string& value = Field(object, key, json::value_t::string, file, entry);
  if ((value.size() != 7 && value.size() != 9) || value[0] != '#' ||
      value.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    Fail(file, entry, key, "must be a colour #RRGGBB, got '" + value + "'");
}

// Compares the name with what ToString gives for each value from 0 up to Atmospheric. A kind added
// to the enum after Atmospheric would be refused as unknown until this bound is moved.
std::optional<MissionType> ParseKind(const std::string& name) {
  for (int i = 0; i <= static_cast<int>(MissionType::Atmospheric); ++i)
    if (ToString(static_cast<MissionType>(i)) == name)
      return static_cast<MissionType>(i);
  return std::nullopt;
}

// Takes the parameters by value, so a caller can pass an entry of the file (copied) or a finished
// object (moved). The reference then owns its data, and the parsed file can go away when its
// loader returns.
PrefabRef Prefab(const char* name, json params) {
  return PrefabRef{name, std::make_shared<const json>(std::move(params))};
}

// How far from its origin the game can place and show things, metres: targets, camps and
// terrain within kPlaceLimit, track points within kTrackLimit, the water within kWaterLimit
// of the sea level. Angles go a turn either way.
constexpr double kPlaceLimit = 500.0;
constexpr double kTrackLimit = 5000.0;
constexpr double kWaterLimit = 100.0;
constexpr double kTurn = 360.0;

// An optional [x, y, z] of numbers, each within `limit` either way.
void CheckVector(const json& object, const char* key, double limit, const std::string& file,
                 const std::string& entry, const char* what) {
  if (!object.contains(key))
    return;
  // The key is optional, but once present it must be complete. The shape is checked before the
  // limits, so a vector with two numbers is told the expected form rather than a range.
  const json& v = Field(object, key, json::value_t::array, file, entry);
  if (v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    Fail(file, entry, key, std::string("must be [x, y, z] in ") + what);
  for (const json& value : v)
    Bounded(value, -limit, limit, what, file, entry, key);
}

void CheckTerrain(const json& terrain, const std::string& file, const std::string& entry) {
  const std::string& kind = Field(terrain, "kind", json::value_t::string, file, entry);
  if (!CampTerrain::Knows(kind))
    Fail(file, entry, "kind", "unknown terrain '" + kind + "' (" + CampTerrain::KindNames() + ")");
  CheckVector(terrain, "position", kPlaceLimit, file, entry, "metres");
  CheckVector(terrain, "rotation", kTurn, file, entry, "degrees");
}

// An entry's "at" [x, z] in metres and its optional "yaw" in degrees.
void CheckPlace(const json& object, const std::string& file, const std::string& entry) {
  const json& at = Field(object, "at", json::value_t::array, file, entry);
  if (at.size() != 2 || !at[0].is_number() || !at[1].is_number())
    Fail(file, entry, "at", "must be [x, z] in metres");
  for (const json& value : at)
    Bounded(value, -kPlaceLimit, kPlaceLimit, "metres", file, entry, "at");
  if (object.contains("yaw"))
    Bounded(object["yaw"], -kTurn, kTurn, "degrees", file, entry, "yaw");
}

// Camps live in missions.json too, so this works on the data LoadMissions has already read. Field
// is often called here just for its checks and its result dropped: the whole entry becomes the
// parameters.
void LoadCamps(const json& data, const std::string& file, ContentCatalog& out) {
  const json& camps = List(data, "campObjects", file, "file");
  for (std::size_t i = 0; i < camps.size(); ++i) {
    const std::string entry = "campObjects[" + std::to_string(i) + "]";
    if (!camps[i].is_object())
      Fail(file, entry, "-", "must be an object");
    Field(camps[i], "name", json::value_t::string, file, entry);
    Field(camps[i], "header", json::value_t::string, file, entry);
    const json& structures = List(camps[i], "structures", file, entry);
    for (std::size_t s = 0; s < structures.size(); ++s) {
      const std::string where = entry + ".structures[" + std::to_string(s) + "]";
      if (!structures[s].is_object())
        Fail(file, where, "-", "must be an object");
      const std::string& kind = Field(structures[s], "kind", json::value_t::string, file, where);
      // Filled by Parse and then dropped; CampPrefabs::BuildCamp parses the name again. This check
      // is what lets the builder ignore a failed Parse there, where an unknown name would quietly
      // become a barracks.
      CampStructure structure;
      if (!CampDesign::Parse(kind, structure))
        Fail(file, where, "kind", "unknown camp structure '" + kind + "'");
      CheckPlace(structures[s], file, where);
    }
    out.campObjects.push_back(Prefab("content/camp", camps[i]));
  }
}

// Fills three lists from one file: missions, warship targets and camps. Each mission adds one
// element to both missions and missionTypes or stops the load, so the same index means the same
// mission in both.
void LoadMissions(const std::filesystem::path& dir, ContentCatalog& out) {
  const std::string file = "missions.json";
  const json data = ReadFile(dir / file, file);
  const json& missions = List(data, "missions", file, "file");
  for (std::size_t i = 0; i < missions.size(); ++i) {
    const std::string entry = "missions[" + std::to_string(i) + "]";
    const json& m = missions[i];
    if (!m.is_object())
      Fail(file, entry, "-", "must be an object");
    const std::string& kindName = Field(m, "kind", json::value_t::string, file, entry);
    const std::optional<MissionType> kind = ParseKind(kindName);
    if (!kind)
      Fail(file, entry, "kind", "unknown mission kind '" + kindName + "'");
    const std::string& environment = Field(m, "environment", json::value_t::string, file, entry);
    if (environment != "Ocean" && environment != "Desert" && environment != "Arctic")
      Fail(file, entry, "environment", "unknown environment '" + environment + "'");
    Field(m, "endGameHeader", json::value_t::string, file, entry);
    const json& sky = Field(m, "sky", json::value_t::object, file, entry);
    CheckColor(sky, "horizon", file, entry + ".sky");
    CheckColor(sky, "zenith", file, entry + ".sky");
    const json& water = Field(m, "water", json::value_t::object, file, entry);
    CheckColor(water, "color", file, entry + ".water");
    Bounded(Field(water, "level", json::value_t::number_float, file, entry + ".water"),
            -kWaterLimit, kWaterLimit, "metres", file, entry + ".water", "level");
    if (m.contains("terrain"))
      CheckTerrain(Field(m, "terrain", json::value_t::object, file, entry), file,
                   entry + ".terrain");
    // A copy, since the file's data is const. The position in the play order and the kind as a
    // number are added to it, and a missing waitForExtra becomes false, so the parameters hold a
    // boolean for it in every case.
    json params = m;
    params["index"] = i;
    params["kindValue"] = static_cast<int>(*kind);
    if (!params.contains("waitForExtra"))
      params["waitForExtra"] = false;
    else if (!params["waitForExtra"].is_boolean())
      Fail(file, entry, "waitForExtra", "must be boolean");
    out.missions.push_back(Prefab("content/mission", std::move(params)));
    out.missionTypes.push_back(*kind);
  }
  const json& targets = List(data, "battleshipObjects", file, "file");
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::string entry = "battleshipObjects[" + std::to_string(i) + "]";
    if (!targets[i].is_object())
      Fail(file, entry, "-", "must be an object");
    Field(targets[i], "name", json::value_t::string, file, entry);
    Field(targets[i], "header", json::value_t::string, file, entry);
    const json& ships = List(targets[i], "ships", file, entry);
    for (std::size_t s = 0; s < ships.size(); ++s) {
      const std::string ship = entry + ".ships[" + std::to_string(s) + "]";
      if (!ships[s].is_object())
        Fail(file, ship, "-", "must be an object");
      const std::string shipClass =
          Field(ships[s], "class", json::value_t::string, file, ship).get<std::string>();
      if (shipClass != "patrol" && shipClass != "destroyer" && shipClass != "cruiser" &&
          shipClass != "carrier")
        Fail(file, ship, "class", "must be patrol, destroyer, cruiser or carrier");
      CheckPlace(ships[s], file, ship);
    }
    out.battleshipObjects.push_back(Prefab("content/target", targets[i]));
  }
  LoadCamps(data, file, out);
}

// A distance for messages: "42 m", "42.5 m".
std::string Metres(double value) {
  char text[32];
  // Rounds to a tenth, so 29.96 reads "30 m". A gate's position has no limit of its own before it
  // is printed here; snprintf cuts an enormous one to the first 31 characters.
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string result = text;
  if (result.size() > 2 && result.compare(result.size() - 2, 2, ".0") == 0)
    result.resize(result.size() - 2);
  return result + " m";
}

// Reads one side of a pair, `side` being "left" or "right", which also ends the path in messages:
// "tracks[0].gates[1].left".
GateData ReadGate(const json& pair, const char* side, const std::string& file,
                  const std::string& entry) {
  const std::string where = entry + "." + side;
  const json& object = Field(pair, side, json::value_t::object, file, entry);
  const std::string& name = Field(object, "kind", json::value_t::string, file, where);
  const std::optional<GateKind> kind = ParseGateKind(name);
  if (!kind)
    Fail(file, where, "kind", "unknown gate kind '" + name + "'");
  GateData gate;
  gate.kind = *kind;
  // Asked for as any number, so that 2.5 gets the message below, which quotes it, instead of
  // Field's plain type message.
  const json& amount = Field(object, "amount", json::value_t::number_float, file, where);
  if (!amount.is_number_integer())
    Fail(file, where, "amount", "must be a whole number, got " + amount.dump());
  // What a gate can do to a formation, and pay, without the counts overflowing.
  const double most = gate.kind == GateKind::kGold ? 10000.0
                      : gate.kind == GateKind::kMultiply || gate.kind == GateKind::kDivision
                          ? 100.0
                          : 1000.0;
  // Compared as a double because a whole number in the file may not fit an int. With a limit of
  // 1000, 5000000000 is refused here, while -5000000000 is clamped to -1000 and refused further
  // down, where the message still quotes the number from the file.
  const double value = amount.get<double>();
  if (value > most)
    Fail(file, where, "amount",
         std::string(GateKindName(gate.kind)) + " must be at most " + Number(most) + ", got " +
             amount.dump());
  // Anything far below 1 is refused below; clamped first, so it converts exactly.
  gate.amount = static_cast<int>(std::max(value, -most));
  // An amount of 15 passes as five coins of 3; 12 doesn't divide by five and is refused. Zero is a
  // multiple of five, hence the separate sign test.
  if (gate.kind == GateKind::kGold) {
    // The money comes as five coins of a fifth each.
    if (gate.amount <= 0 || gate.amount % 5 != 0)
      Fail(file, where, "amount", "gold must be a positive multiple of 5, got " + amount.dump());
  } else if (gate.amount < 1) {
    Fail(file, where, "amount",
         std::string(GateKindName(gate.kind)) + " must be at least 1, got " + amount.dump());
  }
  // Optional; without it the gate keeps GateData's default. An explicit false is accepted for
  // every kind, and true just for kinds that change the count.
  if (auto moving = object.find("moving"); moving != object.end()) {
    if (!moving->is_boolean())
      Fail(file, where, "moving", "must be boolean");
    gate.moving = moving->get<bool>();
    // Gold and upgrade gates have no slide of their own.
    if (gate.moving && !ChangesCount(gate.kind))
      Fail(file, where, "moving",
           std::string(GateKindName(gate.kind)) +
               " gates stand still (only arithmetic gates slide)");
  }
  return gate;
}

// A track without gates is valid and gives an empty list. Positions are read but not judged here,
// because that takes the length of the path, which CheckGatePlaces is given.
std::vector<GatePair> ReadGates(const json& track, const std::string& file,
                                const std::string& entry) {
  std::vector<GatePair> pairs;
  if (!track.contains("gates"))
    return pairs;
  const json& gates = Field(track, "gates", json::value_t::array, file, entry);
  for (std::size_t i = 0; i < gates.size(); ++i) {
    const std::string where = entry + ".gates[" + std::to_string(i) + "]";
    if (!gates[i].is_object())
      Fail(file, where, "-", "must be an object");
    GatePair pair;
    pair.at = Field(gates[i], "at", json::value_t::number_float, file, where);
    pair.left = ReadGate(gates[i], "left", file, where);
    pair.right = ReadGate(gates[i], "right", file, where);
    pairs.push_back(pair);
  }
  return pairs;
}

// The gate pairs stand in order along the path, spaced and clear of its ends.
void CheckGatePlaces(const std::vector<GatePair>& pairs, double length, const std::string& file,
                     const std::string& entry) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const std::string where = entry + ".gates[" + std::to_string(i) + "]";
    const double at = pairs[i].at;
    if (i == 0 && at < ContentLoader::kFirstGateAt)
      Fail(file, where, "at",
           Metres(at) + " is before " + Metres(ContentLoader::kFirstGateAt) +
               ", where the first pair may stand");
    // Comparing with the pair before is enough, as that one has already passed. Order is tested
    // ahead of spacing, so a swapped or repeated position is called out of order rather than too
    // close.
    if (i > 0) {
      const double previous = pairs[i - 1].at;
      if (at <= previous)
        Fail(file, where, "at",
             "out of order: " + Metres(at) + " is not after the previous pair at " +
                 Metres(previous));
      if (at - previous < ContentLoader::kGateSpacing)
        Fail(file, where, "at",
             Metres(at) + " is only " + Metres(at - previous) + " after the previous pair (" +
                 Metres(ContentLoader::kGateSpacing) + " at least)");
    }
    // Tested before the clearance, so a pair past the end is told so instead of being called too
    // near to it.
    if (at > length)
      Fail(file, where, "at", Metres(at) + " is beyond the end of the " + Metres(length) + " path");
    if (at > length - ContentLoader::kGateEndClearance)
      Fail(file, where, "at",
           Metres(at) + " is within " + Metres(ContentLoader::kGateEndClearance) +
               " of the end of the " + Metres(length) + " path");
  }
}

// The paths the formation can fly: enough points to bend, spaced apart, long enough for a
// pair of gates and short enough for an attempt of minutes.
constexpr std::size_t kMaxTrackPoints = 256;
constexpr double kMinPointSpacing = 1.0;
constexpr double kMinTrackLength = 100.0;
constexpr double kMaxTrackLength = 10000.0;

void CheckTrack(const json& track, const std::string& file, const std::string& entry) {
  Field(track, "name", json::value_t::string, file, entry);
  const json& points = List(track, "points", file, entry);
  if (points.size() < 2)
    Fail(file, entry, "points", "needs at least 2 points");
  if (points.size() > kMaxTrackPoints)
    Fail(file, entry, "points",
         "has " + std::to_string(points.size()) + " points, at most " +
             std::to_string(kMaxTrackPoints));
  // Points are kept as floats and compared just with their predecessor, so a path may cross or
  // revisit itself. Points 0.5 m apart give "only 0.5 m from the point before (1 m at least)".
  std::vector<Vector3> path;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const json& p = points[i];
    const std::string field = "points[" + std::to_string(i) + "]";
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() ||
        !p[2].is_number())
      Fail(file, entry, field, "every point is [x, y, z]");
    for (const json& value : p)
      Bounded(value, -kTrackLimit, kTrackLimit, "metres", file, entry, field);
    path.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    // The formation follows the path from point to point; a point on the one before gives
    // it no direction.
    if (i > 0 && Vec3::Distance(path[i - 1], path[i]) < kMinPointSpacing)
      Fail(file, entry, field,
           "only " + Metres(Vec3::Distance(path[i - 1], path[i])) + " from the point before (" +
               Metres(kMinPointSpacing) + " at least)");
  }
  // The same length limits the track and the gate positions below, so both checks agree on where
  // the path ends.
  const double length = TrackPath::Length(path);
  if (length < kMinTrackLength || length > kMaxTrackLength)
    Fail(file, entry, "points",
         "the path is " + Metres(length) + " long, it must be " + Metres(kMinTrackLength) + " to " +
             Metres(kMaxTrackLength));
  if (track.contains("scenery")) {
    const std::string& scenery = Field(track, "scenery", json::value_t::string, file, entry);
    if (!Scenery::Knows(scenery))
      Fail(file, entry, "scenery",
           "unknown scenery '" + scenery + "' (" + Scenery::KindNames() + ")");
  }
  // Comes last because it needs the length. The pairs read here are dropped after the check; the
  // track's JSON is what gets stored.
  CheckGatePlaces(ReadGates(track, file, entry), length, file, entry);
}

void LoadTracks(const std::filesystem::path& dir, ContentCatalog& out) {
  // The level types the missions call for; several kinds may map to one type, and a set keeps each
  // once.
  std::set<LevelType> used;
  for (MissionType kind : out.missionTypes)
    used.insert(LevelUtil::MissionTypeToLevelType(kind));
  for (int t = 0; t < ContentCatalog::kLevelTypeCount; ++t) {
    const auto type = static_cast<LevelType>(t);
    const std::string file = "tracks/" + ToString(type) + ".json";
    // A list no mission needs may be absent, and its place in the catalog stays empty. A file that
    // is there is checked in full, whether or not a mission uses it.
    if (!std::filesystem::exists(dir / file)) {
      if (used.count(type) != 0)
        Fail(file, "file", "-",
             "missing track list for the " + ToString(type) + " missions of missions.json");
      continue;
    }
    const json data = ReadFile(dir / file, file);
    const json& tracks = List(data, "tracks", file, "file");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const std::string entry = "tracks[" + std::to_string(i) + "]";
      if (!tracks[i].is_object())
        Fail(file, entry, "-", "must be an object");
      CheckTrack(tracks[i], file, entry);
      out.tracks[static_cast<std::size_t>(t)].push_back(Prefab("content/track", tracks[i]));
    }
  }
}

constexpr int kMaxPoolSize = 1000;

void LoadPools(const std::filesystem::path& dir, ContentCatalog& out) {
  const std::string file = "pools.json";
  const json data = ReadFile(dir / file, file);
  // The key must be there, but the list may be empty: a game without pools is accepted.
  const json& pools = Field(data, "pools", json::value_t::array, file, "file");
  for (std::size_t i = 0; i < pools.size(); ++i) {
    const std::string entry = "pools[" + std::to_string(i) + "]";
    if (!pools[i].is_object())
      Fail(file, entry, "-", "must be an object");
    PoolEntry pool;
    pool.name = Field(pools[i], "name", json::value_t::string, file, entry);
    pool.prefab = Field(pools[i], "prefab", json::value_t::string, file, entry);
    const json& size = Field(pools[i], "size", json::value_t::number_integer, file, entry);
    if (!ContentPrefabs::Builds(pool.prefab))
      Fail(file, entry, "prefab", "no prefab named '" + pool.prefab + "'");
    // The template itself is the first copy, so a pool holds at least one; every copy is
    // built when the scene loads, so a pool stays well within memory.
    if (size.get<double>() < 1.0)
      Fail(file, entry, "size", "must be at least 1, got " + size.dump());
    // Both size limits are tested as doubles, before the conversion to int below, so a number too
    // large for an int is refused rather than cut down to something plausible.
    if (size.get<double>() > kMaxPoolSize)
      Fail(file, entry, "size",
           "must be at most " + std::to_string(kMaxPoolSize) + ", got " + size.dump());
    pool.size = size.get<int>();
    out.pools.push_back(std::move(pool));
  }
}
}  // namespace

// Returns nothing on success and the message on failure. On failure `out` is left as it was, since
// the lists are gathered in a local catalog and moved over at the end.
std::optional<std::string> ContentLoader::Load(const std::filesystem::path& dataDir,
                                               ContentCatalog& out) {
  ContentCatalog catalog;
  // Reset so that a failure before the first file is opened isn't blamed on a file from an earlier
  // load. The name is shared by all loads, so they must run one at a time.
  reading = "content";
  try {
    LoadMissions(dataDir, catalog);
    LoadTracks(dataDir, catalog);
    LoadPools(dataDir, catalog);
  } catch (const ContentError& error) {
    // ContentError doesn't derive from std::exception, so it needs its own handler. The one below
    // takes what the JSON and file system libraries throw and adds the name of the file last
    // opened.
    return error.message;
  } catch (const std::exception& error) {
    // A value of the wrong kind deep inside an entry, or a file system failure; the checks
    // above catch the usual ones.
    return reading + ": file: -: " + error.what();
  }
  out = std::move(catalog);
  return std::nullopt;
}

// Reads the gate pairs of a track's parameters, with the track's name as the entry in messages.
// Gate places along the path aren't checked again here. One bad gate drops all the pairs: the
// problem is logged and the caller gets an empty list, not an exception.
std::vector<GatePair> ContentLoader::TrackGates(const json& track) {
  try {
    return ReadGates(track, "track", track.value("name", "-"));
  } catch (const ContentError& error) {
    LogError("bad gates: " + error.message);
  } catch (const json::exception& error) {
    // Reached when the JSON itself has the wrong shape, for example a track that isn't an object
    // or a name that isn't a string, both of which make value() throw.
    LogError(std::string("bad gates: ") + error.what());
  }
  return {};
}

}  // namespace salvo
