// salvo: the game's executable. Window or headless, the command line, and the report
// of a headless run.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "app/Autoplay.h"
#include "app/Runtime.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/MissionManager.h"

namespace {
// "WIDTHxHEIGHT", each side 1 to 8192 pixels.
bool ParseScreenSize(const std::string& value, int& width, int& height) {
  // Parsed into locals first, so a rejected value leaves the caller's width and height untouched.
  // "720x1280" gives 720, 'x' and 1280; "720 x1280" fails, because %c takes the space and the next
  // number then meets the 'x'.
  int w = 0, h = 0;
  char x = 0;
  if (std::sscanf(value.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w <= 0 || h <= 0 ||
      w > 8192 || h > 8192)
    return false;
  width = w;
  height = h;
  return true;
}
}  // namespace

// Parses the options, settles those that depend on each other, starts the runtime and then takes
// one of two paths: the bot's attempts, or a plain run with optional script and trace. Exit codes
// set here are 2 for a bad option mix or script and 1 for a failed start or run; the autoplay path
// returns its own status.
int main(int argc, char** argv) {
  salvo::RunOptions options;
  std::string logLevel = "info";
  std::uint64_t seed = 0;
  bool trace = false;

  CLI::App app{"Salvo: steer the missile formation, then strike the fleet."};
  app.add_flag("--headless", options.headless, "Run without a window, at a fixed 1/60 s per frame");
  // A given count cannot be negative, so the code below reads a negative count as "not given".
  app.add_option("--frames", options.frames, "Stop after this many frames")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", options.dataDir,
                 "Folder for preferences and saves (default: $XDG_DATA_HOME/salvo or "
                 "~/.local/share/salvo)");
  // The option itself is kept because the value alone cannot tell an explicit --seed 0 from no
  // seed at all.
  auto* seedOption =
      app.add_option("--seed", seed, "Seed of the random generator (default: random)");
  app.add_option("--log-level", logLevel, "Console log level")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
  app.add_option("--demo", options.demo, "Run one of the engine's demo scenes (core)");
  app.add_option("--screenshot", options.screenshot,
                 "Draw the frames (with OpenGL, offscreen when headless) and write the last one "
                 "as a PNG file (with --frames N; one frame by default)");
  std::string screenSize;
  app.add_option("--screen", screenSize,
                 "Headless screen size WIDTHxHEIGHT in pixels (default 1080x1920)")
      ->check([](const std::string& value) {
        // An empty string means valid to CLI11, any other text is the error shown. The parsed
        // sides are dropped here and parsed again after the command line is accepted.
        int w = 0, h = 0;
        return ParseScreenSize(value, w, h) ? std::string()
                                            : std::string("must be WIDTHxHEIGHT, e.g. 720x1280");
      });
  app.add_flag("--trace", trace, "Print one line per phase change of each attempt");
  std::string script;
  app.add_option("--script", script,
                 "Play a JSON array of steps {t, do: down|move|up|dump|quit, x, y} (headless)");
  salvo::AutoplayOptions autoplay;
  bool autoplaying = false;
  auto* autoplayFlag = app.add_flag(
      "--autoplay", autoplaying,
      "A bot plays attempts in a row by touch (headless): it launches, steers towards the "
      "better gate of each pair, aims and holds fire in the strike and presses continue. A "
      "quarter of the attempts (a seeded choice) take the worse gate of every pair, and in the "
      "others each pair is misjudged with a 5 % chance, so failures happen too. One line per "
      "attempt, then a summary; exit 1 on an error line of the game, 3 on an attempt longer "
      "than 20 minutes of game time (a hang)");
  app.add_option("--attempts", autoplay.attempts, "Attempts the bot plays (with --autoplay)")
      ->check(CLI::PositiveNumber)
      ->needs(autoplayFlag);
  app.add_flag("--upgrades", autoplay.upgrades,
               "The bot buys an upgrade on the start screen whenever it can afford one")
      ->needs(autoplayFlag);
  app.add_flag("--profile", autoplay.profile,
               "After the autoplay, one line per phase: frames and the median, 99th percentile "
               "and maximum CPU time of a frame in ms, then the peak memory")
      ->needs(autoplayFlag);
  std::string report;
  app.add_option("--report", report,
                 "After the autoplay: 'balance' prints per track the missiles at the track's "
                 "end (min, median, max over the attempts)")
      ->check(CLI::IsMember({"balance"}))
      ->needs(autoplayFlag);
  // Returns from main on --help or a parse error. The bound variables hold the user's values only
  // after this line.
  CLI11_PARSE(app, argc, argv);
  // The needs() calls above tie the bot's options to --autoplay; this covers the other direction,
  // what --autoplay itself requires and excludes.
  if (autoplaying && (!options.headless || !script.empty() || !options.demo.empty() ||
                      !options.screenshot.empty() || options.frames >= 0)) {
    std::fprintf(stderr,
                 "salvo: --autoplay needs --headless and goes with neither --script, --demo, "
                 "--screenshot nor --frames\n");
    return 2;
  }
  autoplay.balanceReport = report == "balance";
  // Only a missing count becomes 1; an explicit --frames 0 stays 0.
  if (!options.screenshot.empty() && options.frames < 0)
    options.frames = 1;

  // The result can be ignored, since the option's check has already passed the same text through
  // the same parser. Without --screen the defaults of RunOptions stay.
  if (!screenSize.empty())
    ParseScreenSize(screenSize, options.screenWidth, options.screenHeight);
  // True when --seed was on the command line, whatever its value. Otherwise options.seed is left
  // alone and the runtime picks the seed.
  if (*seedOption)
    options.seed = seed;
  // Set before the script is loaded and the runtime starts, so the chosen level already applies to
  // what they log.
  salvo::Log::SetConsoleLevel(logLevel);

  std::string scriptError;
  // Loaded before Begin, so a bad script ends the program with nothing to shut down; Install
  // follows once the runtime is up.
  if (!script.empty() && !salvo::ScriptPlayer::Load(script, scriptError)) {
    std::fprintf(stderr, "salvo: %s\n", scriptError.c_str());
    return 2;
  }
  // End also runs after a failed Begin, so it has to cope with a start that stopped partway.
  if (!salvo::Runtime::Begin(options)) {
    salvo::Runtime::End();
    return 1;
  }
  if (autoplaying) {
    // Taken from the runtime and not from the options, which hold no seed when the user gave none.
    autoplay.seed = salvo::Runtime::seed();
    const int status = salvo::Autoplay::Play(autoplay, stdout);
    salvo::Runtime::End();
    return status;
  }
  if (!script.empty())
    salvo::ScriptPlayer::Install();
  // Added after Begin and before the first frame of the run below. The autoplay branch has
  // returned by now, so the trace belongs to plain runs.
  if (trace)
    salvo::GameManager::OnPhaseChanged->AddListener([](salvo::GameManager::Phase phase) {
      // A phase can change with no manager or no current mission; the line then shows index -1 or
      // kind "none" instead of dereferencing null.
      const salvo::MissionManager* missions = salvo::MissionManager::Instance();
      const salvo::Mission* mission = missions ? missions->currentMission.get() : nullptr;
      std::printf("phase %s mission %d kind %s t %.3f\n", salvo::GameManager::PhaseName(phase),
                  missions ? missions->currentMissionIndex : -1,
                  mission ? salvo::ToString(mission->missionType).c_str() : "none",
                  salvo::Time::time());
    });
  // Gives the number of frames run, or a negative value on failure.
  const long long ran = options.headless
                            ? salvo::Runtime::RunHeadless(options.frames, options.screenshot)
                            : salvo::Runtime::RunWindowed(options.frames, options.screenshot);
  // Read before End closes the run, while the seed printed below is read after it and so must
  // outlive End.
  const double simulated = salvo::Time::time();
  salvo::Runtime::End();
  // Tested only after End, so a failed run is shut down like a good one.
  if (ran < 0)
    return 1;
  std::printf("salvo: ran %lld frames, %.3f s simulated (seed %llu)\n", ran, simulated,
              static_cast<unsigned long long>(salvo::Runtime::seed()));
  return 0;
}
