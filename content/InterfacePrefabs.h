#pragma once
// The gameplay scene's interface, built under the canvas director's object on the 1080 × 1920
// reference canvas (portrait, kept whole on any window and centred; backdrops, covers and
// full-screen controls reach the window's edges): the heads-up display, the result panels,
// the progress map with its backdrop, and the loading cover over everything. Other panels
// (upgrades, settings) are built by their own builders under the same canvas.
#include <vector>

#include "game/core/MissionType.h"

namespace salvo {

class CanvasManager;

class InterfacePrefabs {
 public:
  // Money counter, level numbers, start guide, target health group and header, reticle,
  // incoming-missile warning, and every element of boat missions (hidden): health and
  // rocket bars, release prompt, damage vignette, sniper scope, fire-rate icon, kill
  // counter and badge, tutorial hints, screen marker templates.
  static void BuildHud(CanvasManager* canvas);
  // The background panel, the complete and fail panels and the map (one icon per mission).
  static void BuildPanels(CanvasManager* canvas, const std::vector<MissionType>& missions);
  // The loading cover and its bar; built last so it covers the rest.
  static void BuildLoadingCover(CanvasManager* canvas);
};

}  // namespace salvo
