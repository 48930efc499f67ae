#pragma once
// Writes frames as PNG files: how visual changes are checked (`salvo --screenshot`).
#include <cstdint>
#include <span>
#include <string>

namespace salvo {

class Screenshot {
 public:
  // Writes width × height RGBA pixels given bottom row first (as GL reads them) as an
  // opaque PNG. False, with the reason logged, when the file cannot be written.
  static bool WritePng(const std::string& path, int width, int height,
                       std::span<const std::uint8_t> rgbaBottomUp);
  // Writes the renderer's last frame; false when the back end has no pixels (headless
  // without a GL context) or the file cannot be written.
  static bool Capture(const std::string& path);
};

}  // namespace salvo
