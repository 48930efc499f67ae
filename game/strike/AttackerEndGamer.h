#pragma once
// Marks the end-game controller of attacker missions; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace salvo {

class AttackerEndGamer : public Component {};

}  // namespace salvo
