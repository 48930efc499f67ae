#include "game/ships/BattleshipBase.h"
