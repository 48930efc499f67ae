#pragma once
// The gate pairs of a track as the track files give them: at a distance along the path, one
// gate on the left and one on the right, of which the player takes one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace salvo {

// What a gate does: the four arithmetic kinds change the formation's count by `amount`,
// gold pays `amount` money, upgrade raises the gun level for the run by `amount`.
enum class GateKind : std::uint8_t {
  kAddition,
  kSubtraction,
  kMultiply,
  kDivision,
  kGold,
  kUpgrade
};

// The kind's name in the track files ("addition", ..., "gold", "upgrade").
std::string_view GateKindName(GateKind kind);
std::optional<GateKind> ParseGateKind(std::string_view name);
// Whether the kind changes the count (the four arithmetic kinds).
bool ChangesCount(GateKind kind);

struct GateData {
  GateKind kind = GateKind::kAddition;
  int amount = 1;
  // Slides sideways and back (1.5 s each way) instead of standing still, staying on its side
  // of the pair (the gate builder places it so). Arithmetic gates only.
  bool moving = false;
};

struct GatePair {
  double at = 0.0;  // metres along the path
  GateData left, right;
};

}  // namespace salvo
