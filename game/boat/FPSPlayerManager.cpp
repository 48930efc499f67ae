#include "game/boat/FPSPlayerManager.h"
