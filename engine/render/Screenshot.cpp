/*
 * Turns RGBA pixels into an opaque PNG file. Capture reads the last frame from the renderer's
 * current back end and hands it to WritePng, which checks the size, flips the rows and encodes.
 * Both log a failure and return false.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace salvo {

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          std::span<const std::uint8_t> rgbaBottomUp) {
  // A negative width counts as 0 here, so the cast cannot wrap round to a huge size. A 2 x 3 image
  // has rows of 8 bytes and must bring exactly 24.
  const std::size_t row = static_cast<std::size_t>(width > 0 ? width : 0) * 4u;
  if (width <= 0 || height <= 0 || rgbaBottomUp.size() != row * static_cast<std::size_t>(height)) {
    LogError("screenshot has no pixels to write to " + path);
    return false;
  }
  // PNG rows run top first; the alpha the framebuffer happens to hold is not wanted.
  std::vector<std::uint8_t> top(rgbaBottomUp.size());
  for (int y = 0; y < height; ++y) {
    // With a height of 3, output row 0 takes source row 2.
    const auto src = rgbaBottomUp.subspan(row * static_cast<std::size_t>(height - 1 - y), row);
    std::copy(src.begin(), src.end(), top.begin() + static_cast<std::ptrdiff_t>(row * y));
  }
  for (std::size_t i = 3; i < top.size(); i += 4)
    top[i] = 255;
  if (stbi_write_png(path.c_str(), width, height, 4, top.data(), static_cast<int>(row)) == 0) {
    LogError("cannot write the screenshot " + path);
    return false;
  }
  return true;
}

bool Screenshot::Capture(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  if (!Renderer::backend().ReadPixels(rgba, width, height)) {
    LogError("no rendered frame to write to " + path);
    return false;
  }
  return WritePng(path, width, height, rgba);
}

}  // namespace salvo
