/*
 * Converts the fragment record to and from JSON. Fragments become parallel arrays in which
 * position i belongs to the same fragment throughout, with three consecutive integers per vector.
 * Append and At are the two halves of the scaling and must use the same unit for the same field.
 * Reading reports malformed input through the JSON library's exceptions.
 */
#include "game/ships/BattleshipPieceData.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace salvo {
namespace {
using nlohmann::json;

// Positions are written in millimetres and directions in ten-thousandths, as integers: they
// are only informative, and integers write and read far faster than floats.
constexpr float kPositionUnits = 1000.f;
constexpr float kDirectionUnits = 10000.f;

// Rounds to the nearest unit, so a position is off by about half a millimetre at most: 1.25 is
// stored as 1250, and a direction component of -0.5 as -5000.
void Append(std::vector<long long>& out, const Vector3& v, float units) {
  for (float c : {v.x, v.y, v.z})
    out.push_back(std::llround(static_cast<double>(c) * units));
}
// Vector i occupies slots 3i to 3i + 2, so i = 2 reads slots 6, 7 and 8 and needs at least nine
// numbers. A shorter array throws the same exception type as a failed at() lookup.
Vector3 At(const std::vector<long long>& in, std::size_t i, float units, const json& source) {
  if (3 * i + 2 >= in.size())
    throw json::out_of_range::create(401, "vector " + std::to_string(i) + " is missing", &source);
  return Vector3(static_cast<float>(in[3 * i]), static_cast<float>(in[3 * i + 1]),
                 static_cast<float>(in[3 * i + 2])) /
         units;
}
}  // namespace

// Thousands of fragments per target: the fields go in parallel arrays, which write and read
// several times faster than an object per fragment.
void to_json(json& out, const BattleshipPieceData& data) {
  std::vector<int> ids, dead;
  std::vector<long long> directions, positions;
  json particles = json::object();
  ids.reserve(data.fracturePieces.size());
  dead.reserve(data.fracturePieces.size());
  directions.reserve(3 * data.fracturePieces.size());
  positions.reserve(3 * data.fracturePieces.size());
  for (const auto& [id, piece] : data.fracturePieces) {
    ids.push_back(id);
    dead.push_back(piece.pieceDie ? 1 : 0);
    Append(directions, piece.directionToShip, kDirectionUnits);
    Append(positions, piece.positionToShip, kPositionUnits);
    // Only fragments that have a particle get an entry here, keyed by the id as text because JSON
    // object keys are strings.
    if (piece.particle) {
      const ParticleTransformData& p = *piece.particle;
      particles[std::to_string(id)] = {{"locPos", {p.locPos.x, p.locPos.y, p.locPos.z}},
                                       {"locRot", {p.locRot.x, p.locRot.y, p.locRot.z, p.locRot.w}},
                                       {"locScale", {p.locScale.x, p.locScale.y, p.locScale.z}}};
    }
  }
  // Written as pairs, so the ship index stays a number: index 1 with health 40 becomes [1, 40.0].
  json healths = json::array();
  for (const auto& [index, health] : data.shipHealths)
    healths.push_back({index, health});
  out = {{"fracturePieces",
          {{"ids", ids},
           {"pieceDie", dead},
           {"directionToShip", directions},
           {"positionToShip", positions},
           {"particle", particles}}},
         {"shipHealth", data.shipHealth},
         {"nonNull", data.nonNull},
         {"shipHealths", healths}};
}

void from_json(const json& in, BattleshipPieceData& data) {
  const json& pieces = in.at("fracturePieces");
  const auto ids = pieces.at("ids").get<std::vector<int>>();
  const auto dead = pieces.at("pieceDie").get<std::vector<int>>();
  const auto directions = pieces.at("directionToShip").get<std::vector<long long>>();
  const auto positions = pieces.at("positionToShip").get<std::vector<long long>>();
  const json& particles = pieces.at("particle");
  // This check comes before data is touched and makes dead[i] valid for every id; the vector
  // arrays are checked one vector at a time in At.
  if (dead.size() != ids.size())
    throw json::out_of_range::create(401, "pieceDie and ids differ in length", &pieces);
  data.fracturePieces.clear();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // An id that occurs twice in the input lands on the same map entry, and the later values
    // replace the earlier ones.
    FracturePieceData& piece = data.fracturePieces[ids[i]];
    piece.pieceDie = dead[i] != 0;
    piece.directionToShip = At(directions, i, kDirectionUnits, pieces);
    piece.positionToShip = At(positions, i, kPositionUnits, pieces);
    const auto found = particles.find(std::to_string(ids[i]));
    if (found != particles.end()) {
      const json& pos = found->at("locPos");
      const json& rot = found->at("locRot");
      const json& scale = found->at("locScale");
      piece.particle = ParticleTransformData{
          Vector3(pos.at(0).get<float>(), pos.at(1).get<float>(), pos.at(2).get<float>()),
          Quaternion{rot.at(0).get<float>(), rot.at(1).get<float>(), rot.at(2).get<float>(),
                     rot.at(3).get<float>()},
          Vector3(scale.at(0).get<float>(), scale.at(1).get<float>(), scale.at(2).get<float>())};
    }
  }
  in.at("shipHealth").get_to(data.shipHealth);
  in.at("nonNull").get_to(data.nonNull);
  data.shipHealths.clear();
  // Unlike the fields above, this one may be absent: the map then stays empty and BattleshipSaver
  // falls back to the single shipHealth value.
  if (const auto healths = in.find("shipHealths"); healths != in.end())
    for (const json& entry : *healths)
      data.shipHealths[entry.at(0).get<int>()] = entry.at(1).get<float>();
}

}  // namespace salvo
