/*
 * Translates gate kinds to and from their names in the track files with one table, and tells the
 * arithmetic kinds from the rest.
 */
#include "content/GatePair.h"

namespace salvo {

namespace {
// Indexed by the enum's value, so the order must match GateKind.
constexpr std::string_view kNames[] = {"addition", "subtraction", "multiply",
                                       "division", "gold",        "upgrade"};
}  // namespace

std::string_view GateKindName(GateKind kind) {
  return kNames[static_cast<std::size_t>(kind)];
}

// The match is exact, including case; an unknown name gives nullopt.
std::optional<GateKind> ParseGateKind(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name)
      return static_cast<GateKind>(i);
  return std::nullopt;
}

bool ChangesCount(GateKind kind) {
  return kind != GateKind::kGold && kind != GateKind::kUpgrade;
}

}  // namespace salvo
