// Renders the presentation demo (sea, sky, ship, particles, trail, world text, canvas) through the
// salvo executable with an offscreen GL context and checks the picture is a real frame: written, of
// the screen's size, and not blank.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>
#include <cmath>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Screenshot.h"

namespace salvo {
namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

Picture Load(const fs::path& path) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
  if (data != nullptr) {
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
  }
  return p;
}

// Variance of the brightness over all pixels, in 8-bit units squared.
double LuminanceVariance(const Picture& p) {
  double sum = 0, sumSq = 0;
  const std::size_t n = p.rgb.size() / 3;
  for (std::size_t i = 0; i < n; ++i) {
    const double y = 0.299 * p.rgb[3 * i] + 0.587 * p.rgb[3 * i + 1] + 0.114 * p.rgb[3 * i + 2];
    sum += y;
    sumSq += y * y;
  }
  const double mean = sum / static_cast<double>(n);
  return sumSq / static_cast<double>(n) - mean * mean;
}

fs::path TempFile(const std::string& name) {
  return fs::temp_directory_path() / ("salvo-render-" + std::to_string(::getpid()) + "-" + name);
}

TEST(ScreenshotTest, ThePresentationDemoRendersToAVariedPicture) {
  const fs::path out = TempFile("demo.png");
  fs::remove(out);
  // The executable's path comes from the build; nothing outside the test shapes the command.
  // Its GL driver's leftovers at exit are not ours (see NoDriverLeakCheck.cpp).
  const std::string command =
      std::string("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '") + SALVO_EXECUTABLE +
      "' --demo presentation --headless --frames 20 --seed 1 --log-level warning"
      " --data-dir '" +
      (out.string() + ".data") + "' --screenshot '" + out.string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const Picture picture = Load(out);
  ASSERT_FALSE(picture.rgb.empty()) << "no readable PNG at " << out;
  EXPECT_EQ(picture.width, Screen::kHeadlessWidth);
  EXPECT_EQ(picture.height, Screen::kHeadlessHeight);
  // A cleared or single-colour frame has (almost) no variance; the sky, sea and lit
  // shapes give hundreds.
  EXPECT_GT(LuminanceVariance(picture), 100.0);
  // The top (sky) is brighter than the bottom (deep sea): the image is not upside down.
  auto rowBrightness = [&picture](int y) {
    double s = 0;
    for (int x = 0; x < picture.width; ++x)
      s += picture.rgb[3 * (static_cast<std::size_t>(y) * picture.width + x) + 1];
    return s / picture.width;
  };
  EXPECT_GT(rowBrightness(10), rowBrightness(picture.height - 10));
  fs::remove(out);
  fs::remove_all(out.string() + ".data");
}

TEST(ScreenshotTest, WritingFailsLoudlyForABadPathOrNoPixels) {
  Log::StartCapture();
  const std::vector<std::uint8_t> pixels(4 * 4 * 4, 128);
  EXPECT_FALSE(Screenshot::WritePng("/nonexistent-folder/x.png", 4, 4, pixels));
  EXPECT_TRUE(Log::CapturedContains("cannot write the screenshot"));
  EXPECT_FALSE(Screenshot::WritePng(TempFile("short.png").string(), 8, 8, pixels));
  Log::StopCapture();

  // Rows arrive bottom first and are written top first.
  std::vector<std::uint8_t> twoRows = {255, 0, 0, 0, 0, 0, 255, 0};  // bottom red, top blue
  const fs::path path = TempFile("rows.png");
  ASSERT_TRUE(Screenshot::WritePng(path.string(), 1, 2, twoRows));
  const Picture p = Load(path);
  ASSERT_EQ(p.rgb.size(), 6u);
  EXPECT_EQ(p.rgb[2], 255);  // top pixel blue
  EXPECT_EQ(p.rgb[3], 255);  // bottom pixel red
  fs::remove(path);
}

}  // namespace
}  // namespace salvo
