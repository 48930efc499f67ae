#pragma once
// One missile of the formation, as the strike receives it. For now only its identity; its
// flight comes with the formation and the strike.
#include "engine/core/Component.h"

namespace salvo {

class MissileParent : public Component {};

}  // namespace salvo
