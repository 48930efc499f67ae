#pragma once
// The saved fragments of a mission's target, under "BattleshipPieceData" + mission index: for
// every saveable fragment (by its stable id) whether it has broken off and where it was in its
// ship's space. Every ship of the target keeps its fragments in this one record.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo {

// The local pose of a fire effect on a fragment.
struct ParticleTransformData {
  Vector3 locPos{0.f};
  Quaternion locRot{};
  Vector3 locScale{1.f};
};

struct FracturePieceData {
  bool pieceDie = false;
  Vector3 directionToShip{0.f};  // the fragment's forward axis in its ship's space
  Vector3 positionToShip{0.f};
  std::optional<ParticleTransformData> particle;  // written empty
};

struct BattleshipPieceData {
  static constexpr const char* kTypeName = "BattleshipPieceData";
  std::map<int, FracturePieceData> fracturePieces;
  float shipHealth = 0.f;  // the health of the ship that saved last
  bool nonNull = false;    // true in every written record
  // Each ship's own health by its index: the record is shared by the ships of a target.
  std::map<int, float> shipHealths;

  bool IsNull() const { return !nonNull; }
};

void to_json(nlohmann::json& json, const BattleshipPieceData& data);
void from_json(const nlohmann::json& json, BattleshipPieceData& data);

}  // namespace salvo
