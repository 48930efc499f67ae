// The salvo executable as a player starts it: a bad flag value, an unreadable file, no
// display or no sound device each give one plain line and the exit status says so; errors
// logged at start or at the final save fail the status too; paths are the caller's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/ShellCommand.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string output;  // stdout and stderr together

  int Lines(const std::string& text) const {
    int count = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
      count += line.find(text) != std::string::npos;
    return count;
  }
};

// A fresh folder of its own to run in.
class Folder {
 public:
  explicit Folder(const std::string& name)
      : path_(fs::temp_directory_path() /
              ("salvo-cli-" + name + "-" + std::to_string(std::random_device()()))) {
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(path_ / file) << text;
  }

 private:
  fs::path path_;
};

// Runs salvo in `cwd` with `environment` (env's arguments) and `arguments`.
Result RunSalvo(const fs::path& cwd, const std::string& environment, const std::string& arguments) {
  const std::string command = "cd '" + cwd.string() + "' && env " + environment + " '" +
                              SALVO_EXECUTABLE + "' " + arguments + " 2>&1";
  const salvo::testing::CommandResult run = salvo::testing::RunShellCommand(command);
  Result result;
  result.status = run.status;
  result.output = run.output;
  return result;
}

const char* const kQuiet = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen";
// For runs that draw with OpenGL: the GL driver keeps a few bytes past exit, which the
// sanitizer build would report as a leak of the game.
const std::string kDrawing = " ASAN_OPTIONS=detect_leaks=0";

struct BadFlag {
  const char* name;
  const char* arguments;
  const char* message;
};

class BadFlagTest : public ::testing::TestWithParam<BadFlag> {};

TEST_P(BadFlagTest, IsRefusedWithAPlainMessage) {
  const Folder folder(GetParam().name);
  const Result result = RunSalvo(folder.path(), kQuiet, GetParam().arguments);
  EXPECT_NE(result.status, 0) << result.output;
  EXPECT_EQ(result.Lines(GetParam().message), 1) << result.output;
  EXPECT_EQ(result.output.find("0.000000"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("ran "), std::string::npos) << "the game ran: " << result.output;
}

INSTANTIATE_TEST_SUITE_P(
    Salvo, BadFlagTest,
    ::testing::Values(
        BadFlag{"ScreenBeyondAnInt", "--headless --screen 4294967297x1 --frames 1",
                "--screen: must be WIDTHxHEIGHT"},
        BadFlag{"ScreenWithJunk", "--headless --screen 10x10junk --frames 1",
                "--screen: must be WIDTHxHEIGHT"},
        BadFlag{"NegativeSeed", "--headless --seed -1 --frames 1",
                "--seed: must be a whole number from 0 to 18446744073709551615, not '-1'"},
        BadFlag{"FramesInExponent", "--headless --frames 1e20",
                "--frames: must be a whole number from 0 to"},
        BadFlag{"EmptyDataDir", "--headless --frames 1 --data-dir ''",
                "--data-dir: must not be empty"},
        BadFlag{"NoAttempts", "--headless --autoplay --attempts 0",
                "--attempts: must be a whole number from 1 to 1000000, not '0'"},
        BadFlag{"ScreenshotOfNoFrames", "--headless --frames 0 --screenshot x.png",
                "--screenshot needs at least one frame"},
        BadFlag{"ScriptIsAFolder", "--headless --frames 1 --script .", ".: is not a file"},
        BadFlag{"ScriptMissing", "--headless --frames 1 --script nothing.json",
                "nothing.json: does not exist"},
        BadFlag{"ScreenshotWhereNoFolderIs",
                "--headless --frames 1 --screenshot no/such/folder/x.png --data-dir data",
                "cannot write the screenshot no/such/folder/x.png"}),
    [](const ::testing::TestParamInfo<BadFlag>& testInfo) {
      return std::string(testInfo.param.name);
    });

TEST(CommandLineTest, WithoutADisplayAWindowedRunSaysSoInOneLineAtOnce) {
  const Folder folder("no-display");
  for (const char* driver : {"SDL_VIDEODRIVER=x11", ""}) {
    SCOPED_TRACE(driver);
    const Result result = RunSalvo(
        folder.path(),
        std::string("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ") +
            driver,
        "--frames 100000 --data-dir data");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.Lines("cannot open a window"), 1) << result.output;
    EXPECT_EQ(result.Lines("--headless"), 1) << result.output;
    EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << result.output;
  }
}

// Windowed (on an offscreen display) with ALSA and, on a machine without a sound card, no
// device: one warning and silence, none of the library's own lines.
TEST(CommandLineTest, WithoutASoundDeviceTheGamePlaysSilentlyAfterOneWarning) {
  const Folder folder("no-sound");
  const Result result =
      RunSalvo(folder.path(), "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa" + kDrawing,
               "--frames 3 --data-dir data");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(result.Lines("ALSA lib"), 0) << result.output;
  EXPECT_LE(result.Lines("no sound"), 1) << result.output;
  EXPECT_EQ(result.Lines("ran 3 frames"), 1) << result.output;
}

// Music switched on in an earlier run plays in a window with a sound device (SDL's dummy
// device mixes like a real one) and without one (headless).
TEST(CommandLineTest, StoredMusicPlaysWithAndWithoutASoundDevice) {
  const Folder folder("music");
  fs::create_directories(folder.path() / "data");
  folder.Write("data/prefs.json",
               R"({"version": 1, "ints": {"MusicActive": 1, "SoundActive": 1, "HapticActive": 1},
                   "floats": {}, "strings": {}})");
  for (const char* flags :
       {"--frames 90 --data-dir data", "--headless --frames 90 --data-dir data"}) {
    SCOPED_TRACE(flags);
    const Result result = RunSalvo(folder.path(), kQuiet + kDrawing, flags);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.Lines("ran 90 frames"), 1) << result.output;
  }
}

TEST(CommandLineTest, AStoredFileMovedAsideFailsTheExitStatus) {
  const Folder folder("moved-aside");
  fs::create_directories(folder.path() / "data");
  folder.Write("data/prefs.json", "not json");
  const Result result = RunSalvo(folder.path(), kQuiet, "--headless --frames 2 --data-dir data");
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_EQ(result.Lines("ran 2 frames"), 1) << result.output;
  EXPECT_EQ(result.Lines("logged 1 error line"), 1) << result.output;
}

TEST(CommandLineTest, ADumpAtTheVeryStart) {
  const Folder folder("dump");
  folder.Write("steps.json", R"([{"t": 0, "do": "dump"}, {"t": 0.5, "do": "dump"}])");
  const Result result =
      RunSalvo(folder.path(), kQuiet, "--headless --frames 60 --script steps.json --data-dir data");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(result.Lines("state {"), 2) << result.output;
}

TEST(CommandLineTest, PathsAreTheCallers) {
  const Folder folder("paths");
  const Result result =
      RunSalvo(folder.path(), kQuiet + kDrawing,
               "--headless --frames 2 --screenshot sea.png --screen 108x192 --data-dir data");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(fs::exists(folder.path() / "sea.png")) << "the screenshot is not where asked";
  EXPECT_TRUE(fs::exists(folder.path() / "data" / "prefs.json"));
}

// The profile counts the start-up load once and each continue's reload apart from it.
TEST(CommandLineTest, TheProfileReportsTheStartAndEachReload) {
  const Folder folder("profile");
  const Result result = RunSalvo(folder.path(), kQuiet,
                                 "--headless --autoplay --attempts 3 --seed 1 --profile "
                                 "--data-dir data");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(result.Lines("profile first_load frames "), 1) << result.output;
  EXPECT_EQ(result.Lines("profile reload count 2 "), 1) << result.output;
}

}  // namespace
