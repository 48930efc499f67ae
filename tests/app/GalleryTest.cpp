// `salvo --headless --gallery DIR` as a reviewer runs it: every moment of the game becomes a
// picture of the asked screen size that shows something, the files are printed in the order
// of play, and refused combinations say so.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ShellCommand.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out;  // stdout only: the files written
  std::string err;
};

Result RunSalvo(const std::string& arguments, const fs::path& folder) {
  const fs::path errFile = folder / "stderr.txt";
  const std::string command =
      "env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" +
      std::string(SALVO_EXECUTABLE) + "' " + arguments + " 2>'" + errFile.string() + "'";
  const salvo::testing::CommandResult run = salvo::testing::RunShellCommand(command);
  Result result;
  result.status = run.status;
  result.out = run.output;
  std::ifstream err(errFile);
  result.err.assign(std::istreambuf_iterator<char>(err), {});
  return result;
}

class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("salvo-gallery-" + std::to_string(std::random_device()()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// The moments in the order of play, as the files are named.
const char* const kMoments[] = {"start",        "launch",        "air-run",       "torpedo-run",
                                "camera-swing", "strike",        "wreck-sinking", "complete",
                                "fail",         "map",           "upgrades",      "settings",
                                "camp-strike",  "largest-target"};

TEST_F(GalleryTest, WritesOnePictureOfTheScreenSizePerMoment) {
  const fs::path dir = folder_ / "pictures";
  const Result run =
      RunSalvo("--headless --gallery '" + dir.string() + "' --screen 360x640", folder_);
  ASSERT_EQ(run.status, 0) << run.err;

  std::vector<std::string> printed;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    printed.push_back(line);
  ASSERT_EQ(printed.size(), std::size(kMoments)) << run.out;
  for (std::size_t i = 0; i < std::size(kMoments); ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%02zu-%s.png", i + 1, kMoments[i]);
    const fs::path file = dir / name;
    EXPECT_EQ(printed[i], file.string());
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << file << " is not a picture";
    EXPECT_EQ(width, 360) << file;
    EXPECT_EQ(height, 640) << file;
    // A picture of one colour would mean nothing was drawn.
    int differing = 0;
    for (int p = 1; p < width * height; ++p)
      differing += pixels[3 * p] != pixels[0] || pixels[3 * p + 1] != pixels[1] ||
                   pixels[3 * p + 2] != pixels[2];
    EXPECT_GT(differing, width * height / 10) << file << " is nearly uniform";
    stbi_image_free(pixels);
  }
}

TEST_F(GalleryTest, GoesOnlyWithAHeadlessRunOfItsOwn) {
  for (const char* extra : {"", "--headless --frames 10", "--headless --autoplay"}) {
    const Result run =
        RunSalvo(std::string(extra) + " --gallery '" + (folder_ / "x").string() + "'", folder_);
    EXPECT_EQ(run.status, 2) << extra;
    EXPECT_NE(run.err.find("--gallery needs --headless"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

}  // namespace
