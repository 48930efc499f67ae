#include "game/camera/CameraManager.h"
