#include "game/strike/EndGamer.h"
