#pragma once
// Sets up and runs one application run of Salvo: the data folder and stored data, the
// engine modules' frame hooks, the first scene, and the headless or windowed main loop.
// The executable and the scenario tests share it, so a test plays the same game.
#include <cstdint>
#include <optional>
#include <string>

namespace salvo {

struct RunOptions {
  bool headless = false;
  long long frames = -1;  // stop after this many frames; -1 runs until quit
  std::string dataDir;    // empty: the default data folder
  std::optional<std::uint64_t> seed;
  std::string demo;                  // run this engine demo scene instead of the game
  std::string scene = "FirstScene";  // first scene when no demo is asked for
  std::string screenshot;            // write the last frame as this PNG file
  std::string contentDir;            // the content data folder; empty: the game's own
  // Headless screen size in pixels (0: the 1080 × 1920 phone), to check other layouts.
  int screenWidth = 0;
  int screenHeight = 0;
  // Multisample anti-aliasing of drawn frames (window and screenshots), samples per pixel;
  // 0 draws without. Clamped to what the GL context offers.
  int msaa = 4;
};

class Runtime {
 public:
  // Begins a fresh application run. Returns false (after logging why) when the data
  // folder cannot be used or the first scene does not exist.
  static bool Begin(const RunOptions& options);
  // Ends the run: components hear quit, preferences and the save file are written.
  static void End();

  // Runs frames at the fixed headless pace as fast as the machine allows, until `frames`
  // ran (when >= 0) or the game quits. Returns the number of frames run. With a
  // `screenshot` path the frames are drawn with OpenGL in an offscreen window and the
  // last one is written there as PNG; -1 when that fails.
  static long long RunHeadless(long long frames, const std::string& screenshot = {});
  // Opens a window and runs frames in real time until it closes, the game quits or
  // `frames` ran, writing the last frame to `screenshot` when given. Returns the number
  // of frames run, or -1 when no window could be opened or the screenshot not written.
  static long long RunWindowed(long long frames, const std::string& screenshot = {});

  // The one line to print when a windowed run could not show its window (no display),
  // or nothing when it can. Asked before Begin, so such a run stops at once.
  static std::optional<std::string> WindowProblem();

  static std::uint64_t seed();
  // The anti-aliasing samples the run asked for (RunOptions::msaa).
  static int msaa();

 private:
  static long long RunWithWindow(long long frames, const std::string& screenshot, bool headless);
};

}  // namespace salvo
