#include "game/run/PlayerManager.h"
