// salvo: the game's executable. Window or headless, the command line, and the report
// of a headless run.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/Autoplay.h"
#include "app/Gallery.h"
#include "app/Runtime.h"
#include "app/ScriptPlayer.h"
#include "app/demos/Demos.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/MissionManager.h"

namespace {
// A whole number written in plain digits (no sign, exponent or trailing text) from
// `least` to `most`, or nothing.
std::optional<unsigned long long> WholeNumber(std::string_view text, unsigned long long least,
                                              unsigned long long most) {
  unsigned long long value = 0;
  // Tested before parsing so that signs, spaces and exponents are refused wherever they stand.
  // Leading zeros pass: "007" gives 7.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for the type, such as 18446744073709551616, comes back as an error from
  // from_chars and is refused, not wrapped round to a small value.
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
    return std::nullopt;
  return value;
}

// "WIDTHxHEIGHT", each side 1 to 8192 pixels.
bool ParseScreenSize(const std::string& value, int& width, int& height) {
  // Splits at the first 'x': "720x1280" gives 720 and 1280, while "720x1280x2" leaves "1280x2" for
  // the height, which WholeNumber refuses, as it does an empty side.
  const std::size_t x = value.find('x');
  if (x == std::string::npos)
    return false;
  const auto w = WholeNumber(std::string_view(value).substr(0, x), 1, 8192);
  const auto h = WholeNumber(std::string_view(value).substr(x + 1), 1, 8192);
  if (!w || !h)
    return false;
  // Written only after both sides have passed, so a refused text leaves the caller's width and
  // height as they were.
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

// A CLI11 check that the text is a whole number from `least` to `most`.
CLI::Validator Whole(unsigned long long least, unsigned long long most) {
  // Built once and captured by copy along with the limits, because the validator is called during
  // parsing, long after this function has returned.
  const std::string problem =
      "must be a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  return CLI::Validator(
      [=](const std::string& text) {
        // CLI11 takes an empty string as a pass and any other text as the error message to show.
        return WholeNumber(text, least, most) ? std::string() : problem + ", not '" + text + "'";
      },
      "", "");
}

// A path must name something: an empty one would mean the working folder or worse.
const CLI::Validator kNotEmpty(
    [](const std::string& text) { return text.empty() ? "must not be empty" : std::string(); }, "",
    "");

// Error lines the run logged (content, stored files, the final save) fail the exit status.
int WithLoggedErrors(int status) {
  // A status that is already non-zero is kept, so the 3 of a hung autoplay stays 3 whatever was
  // logged; only a 0 can turn into 1.
  if (status == 0 && salvo::Log::ErrorCount() > 0) {
    std::fprintf(stderr, "salvo: the run logged %lld error line(s)\n", salvo::Log::ErrorCount());
    return 1;
  }
  return status;
}

// Everything the command line sets, beside the options the runtime takes.
struct CommandLine {
  salvo::RunOptions options;
  salvo::AutoplayOptions autoplay;
  std::string logLevel = "info";
  std::uint64_t seed = 0;
  // Tells whether --seed was given. The value alone cannot, since 0 is both the default and a
  // valid seed. The option belongs to the CLI::App, so this pointer is good only while the app
  // lives.
  CLI::Option* seedOption = nullptr;
  bool trace = false;
  bool autoplaying = false;
  std::string screenSize;
  std::string script;
  std::string report;
  std::string gallery;
};

// The options, their checks and their help texts.
void AddOptions(CLI::App& app, CommandLine& line) {
  // CLI11 keeps references to the fields bound here and writes them during the parse, so the
  // CommandLine must outlive the parse and stay at the same address.
  salvo::RunOptions& options = line.options;
  app.add_flag("--headless", options.headless, "Run without a window, at a fixed 1/60 s per frame");
  // The check refuses a sign, so a negative frame count can never come from the user.
  // SettleOptions relies on this and reads a negative count as "not given".
  app.add_option("--frames", options.frames, "Stop after this many frames")
      ->check(Whole(0, std::numeric_limits<long long>::max()));
  app.add_option("--data-dir", options.dataDir,
                 "Folder for preferences and saves (default: $XDG_DATA_HOME/salvo or "
                 "~/.local/share/salvo)")
      ->check(kNotEmpty);
  line.seedOption =
      app.add_option("--seed", line.seed, "Seed of the random generator (default: random)")
          ->check(Whole(0, std::numeric_limits<std::uint64_t>::max()));
  app.add_option("--log-level", line.logLevel, "Console log level")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
  app.add_option(
      "--demo", options.demo,
      "Run one of the engine's demo scenes instead of the game: " + salvo::Demos::List());
  app.add_option("--screenshot", options.screenshot,
                 "Draw the frames (with OpenGL, offscreen when headless) and write the last one "
                 "as a PNG file (with --frames N; one frame by default)")
      ->check(kNotEmpty);
  app.add_option("--screen", line.screenSize,
                 "Headless screen size WIDTHxHEIGHT in pixels (default 1080x1920)")
      ->check([](const std::string& value) {
        // Only validates: the parsed sides are dropped here, and SettleOptions parses the text
        // again into the runtime's options.
        int w = 0, h = 0;
        return ParseScreenSize(value, w, h) ? std::string()
                                            : std::string("must be WIDTHxHEIGHT, e.g. 720x1280");
      });
  app.add_option("--msaa", options.msaa,
                 "Multisample anti-aliasing of drawn frames (window, --screenshot, --gallery): "
                 "samples per pixel, 0 for none (default 4; at most what the GL context offers)")
      ->check(Whole(0, 16));
  app.add_flag("--trace", line.trace, "Print one line per phase change of each attempt");
  app.add_option("--script", line.script,
                 "Play a JSON array of steps {t, do: down|move|up|dump|quit, x, y} (headless): "
                 "x and y in pixels of the --screen size with y from the bottom, t in seconds "
                 "of game time (the start screen runs at time scale 0.6; a pause does not stop "
                 "the script's clock), steps in time order")
      ->check(kNotEmpty);
  salvo::AutoplayOptions& autoplay = line.autoplay;
  // Kept so that the options below can name it in needs(): giving one of them without --autoplay
  // is then a parse error.
  auto* autoplayFlag = app.add_flag(
      "--autoplay", line.autoplaying,
      "A bot plays attempts in a row by touch (headless): it launches, steers towards the "
      "better gate of each pair, aims and holds fire in the strike and presses continue. A "
      "quarter of the attempts (a seeded choice) take the worse gate of every pair, and in the "
      "others each pair is misjudged with a 5 % chance, so failures happen too. One line per "
      "attempt, then a summary; exit 1 on an error line of the game, 3 on an attempt longer "
      "than 20 minutes of game time (a hang)");
  app.add_option("--attempts", autoplay.attempts, "Attempts the bot plays (with --autoplay)")
      ->check(Whole(1, 1000000))
      ->needs(autoplayFlag);
  app.add_flag("--upgrades", autoplay.upgrades,
               "The bot buys an upgrade on the start screen whenever it can afford one")
      ->needs(autoplayFlag);
  app.add_flag("--profile", autoplay.profile,
               "After the autoplay, one line per phase: frames and the median, 99th percentile "
               "and maximum CPU time of a frame in ms, then the peak memory")
      ->needs(autoplayFlag);
  app.add_option("--report", line.report,
                 "After the autoplay: 'balance' prints per track the missiles at the track's "
                 "end (min, median, max over the attempts)")
      ->check(CLI::IsMember({"balance"}))
      ->needs(autoplayFlag);
  app.add_option("--gallery", line.gallery,
                 "(headless) Play the game to each of its moments (start, launch, air run, "
                 "torpedo run, camera swing, strike, wreck sinking, complete, fail, map, "
                 "upgrades, settings, camp strike, the largest target), each from a fresh data "
                 "folder, and write one PNG per moment into this folder (NN-moment.png), "
                 "printing each file written")
      ->check(kNotEmpty);
}

// Refuses options that do not go together (exit status 2) and fills in what follows from
// the others; nothing when the run can start.
std::optional<int> SettleOptions(CommandLine& line) {
  salvo::RunOptions& options = line.options;
  // A frame count of 0 or more means that --frames was given. These conflict tests have to run
  // before the defaults are filled in below, because a filled-in count would look like one from
  // the user.
  if (line.autoplaying && (!options.headless || !line.script.empty() || !options.demo.empty() ||
                           !options.screenshot.empty() || options.frames >= 0)) {
    std::fprintf(stderr,
                 "salvo: --autoplay needs --headless and goes with neither --script, --demo, "
                 "--screenshot nor --frames\n");
    return 2;
  }
  // Also refuses --data-dir, because each moment of the gallery is played from a fresh data folder
  // of its own.
  if (!line.gallery.empty() &&
      (!options.headless || line.autoplaying || !line.script.empty() || !options.demo.empty() ||
       !options.screenshot.empty() || options.frames >= 0 || !options.dataDir.empty())) {
    std::fprintf(stderr,
                 "salvo: --gallery needs --headless and goes with neither --autoplay, --script, "
                 "--demo, --screenshot, --frames nor --data-dir\n");
    return 2;
  }
  line.autoplay.balanceReport = line.report == "balance";
  // Zero frames would leave no last frame to write. Only an explicit --frames 0 gets here as 0; a
  // count that was not given is still negative and becomes 1 in the next step.
  if (!options.screenshot.empty() && options.frames == 0) {
    std::fprintf(stderr, "salvo: --screenshot needs at least one frame (--frames 1 or more)\n");
    return 2;
  }
  if (!options.screenshot.empty() && options.frames < 0)
    options.frames = 1;

  // The result can be ignored, as the option's check has already accepted the same text. Without
  // --screen the sizes in RunOptions keep their defaults.
  if (!line.screenSize.empty())
    ParseScreenSize(line.screenSize, options.screenWidth, options.screenHeight);
  // The star matters: it asks the option whether it was given, while the bare pointer would be
  // true on every run. Without --seed, options.seed is left untouched.
  if (*line.seedOption)
    options.seed = line.seed;
  salvo::Log::SetConsoleLevel(line.logLevel);

  std::string scriptError;
  // The script is read here, before the runtime begins, so that a bad file ends the program with
  // status 2 like any other wrong option.
  if (!line.script.empty() && !salvo::ScriptPlayer::Load(line.script, scriptError)) {
    std::fprintf(stderr, "salvo: %s\n", scriptError.c_str());
    return 2;
  }
  return std::nullopt;
}

// --trace: one line per phase change.
void TracePhases() {
  // The listener looks up the mission manager at each change and holds no pointer between changes.
  // With no manager it prints mission -1, and with no current mission the kind "none". Each call
  // adds another listener, so a second call in the same run would print every line twice.
  salvo::GameManager::OnPhaseChanged->AddListener([](salvo::GameManager::Phase phase) {
    const salvo::MissionManager* missions = salvo::MissionManager::Find();
    const salvo::Mission* mission = missions ? missions->currentMission.get() : nullptr;
    std::printf("phase %s mission %d kind %s t %.3f\n", salvo::GameManager::PhaseName(phase),
                missions ? missions->currentMissionIndex : -1,
                mission ? salvo::ToString(mission->missionType).c_str() : "none",
                salvo::Time::time());
  });
}

// The game (or a demo) in a window or headless, then the report of the frames it ran. The
// runtime has begun.
int RunFrames(const CommandLine& line) {
  const salvo::RunOptions& options = line.options;
  // The script and the trace are set up before the first frame runs, so that neither misses its
  // beginning.
  if (!line.script.empty())
    salvo::ScriptPlayer::Install();
  if (line.trace)
    TracePhases();
  const long long ran = options.headless
                            ? salvo::Runtime::RunHeadless(options.frames, options.screenshot)
                            : salvo::Runtime::RunWindowed(options.frames, options.screenshot);
  // Read before End, so that the report does not depend on what the clock holds after the
  // shutdown.
  const double simulated = salvo::Time::time();
  salvo::Runtime::End();
  // A negative count means that the run failed. The test comes after End so that a failed run is
  // shut down too.
  if (ran < 0)
    return 1;
  std::printf("salvo: ran %lld frames, %.3f s simulated (seed %llu)\n", ran, simulated,
              static_cast<unsigned long long>(salvo::Runtime::seed()));
  // Flushed before WithLoggedErrors may write to stderr, so the report comes first even when
  // stdout is buffered into a file or pipe.
  std::fflush(stdout);
  // Called after End so that errors logged during the shutdown count as well.
  return WithLoggedErrors(0);
}
}  // namespace

int main(int argc, char** argv) {
  // Declared before the app, which holds references into it; the app in turn owns the option that
  // seedOption points to. Both live until main returns.
  CommandLine line;
  CLI::App app{"Salvo: steer the missile formation, then strike the fleet."};
  AddOptions(app, line);
  // Returns from main by itself on a parse error or after printing the help, so the code below
  // sees only options that passed their checks.
  CLI11_PARSE(app, argc, argv);
  if (const std::optional<int> refused = SettleOptions(line))
    return *refused;
  // Branches off before Runtime::Begin: the gallery gets the options themselves, and main neither
  // begins nor ends a runtime for it.
  if (!line.gallery.empty())
    return WithLoggedErrors(salvo::Gallery::Render(line.options, line.gallery, stdout));
  // No display: say so before anything starts, instead of running an unseen window.
  if (!line.options.headless)
    if (const std::optional<std::string> problem = salvo::Runtime::WindowProblem()) {
      std::fprintf(stderr, "salvo: %s\n", problem->c_str());
      return 1;
    }
  // End is called even after a failed Begin, to undo whatever had been started by then.
  if (!salvo::Runtime::Begin(line.options)) {
    salvo::Runtime::End();
    return 1;
  }
  if (line.autoplaying) {
    // Taken from the runtime and not from the command line, so the bot uses the run's actual seed
    // even when --seed was not given. This needs Begin to have succeeded.
    line.autoplay.seed = salvo::Runtime::seed();
    const int status = salvo::Autoplay::Play(line.autoplay, stdout);
    // Ends the runtime before the error count is read, as RunFrames does, so that errors from the
    // shutdown still affect the exit status.
    salvo::Runtime::End();
    return WithLoggedErrors(status);
  }
  return RunFrames(line);
}
