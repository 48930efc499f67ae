#include "app/Autoplay.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/FrameProfiler.h"
#include "app/Runtime.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/Storage.h"
#include "engine/time/FrameLoop.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ListIndex.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/run/MissileManager.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/ResultPanel.h"

namespace salvo {

namespace {
using Phase = GameManager::Phase;

// What one attempt showed, gathered as it went.
struct Attempt {
  int mission = -1;
  std::string kind = "none";
  int track = 0;
  std::string trackName;  // the track's asset, e.g. "track/Missile/2"
  bool resultShown = false;
  bool completed = false;
  int endCount = 0;  // the formation's count at the track's end; 0 if lost before it
  int missiles = 0, kills = 0, rewards = 0;
};

struct Session {
  // Only the seed and the upgrade switch reach the bot; its careless share and slip chance keep
  // their defaults.
  explicit Session(const AutoplayOptions& o)
      : options(o), bot(AutoplayBot::Options{o.seed, o.upgrades}) {}

  AutoplayOptions options;
  AutoplayBot bot;
  FrameProfiler profiler;
  Phase phase = Phase::setup;
  bool inScene = false;  // a gameplay scene's set-up was seen since the last attempt ended
  Ref<GameManager> game;
  Attempt attempt;
  long long frames = 0;  // of the attempt so far
  int done = 0, completed = 0, failed = 0, errors = 0;
  std::map<std::string, std::vector<int>> trackEnds;
  std::map<std::uint64_t, std::string> savedLines;  // commits taken, not yet on disk
};

// Null outside Play; both callbacks return at once when it is.
Session* session = nullptr;

// Reads a number back from a panel's text, or gives -1 when the text is absent, does not start
// with a number or overflows an int. Trailing characters are ignored, so "12 x" gives 12.
int Number(const Ref<Text>& text) {
  if (!text)
    return -1;
  try {
    return std::stoi(text->text);
  } catch (const std::exception&) {
    return -1;
  }
}

std::string TrackName() {
  const LevelManager* levels = LevelManager::Find();
  if (levels == nullptr || levels->levels.empty())
    return "none";
  return levels->levels[ListIndex(LevelManager::GetLevelID(), levels->levels.size())];
}

void OnPhase(Phase phase) {
  if (session == nullptr)
    return;
  Session& s = *session;
  s.phase = phase;
  Attempt& a = s.attempt;
  switch (phase) {
    case Phase::setup:
      if (GameManager* game = GameManager::Find(); s.game.get() != game) {
        s.game = Ref<GameManager>(game);
        s.inScene = true;
        s.bot.BeginAttempt();
      }
      break;
    case Phase::waiting:
      s.profiler.EndLoad();
      if (const MissionManager* missions = MissionManager::Find()) {
        a.mission = missions->currentMissionIndex;
        if (missions->currentMission)
          a.kind = ToString(missions->currentMission->missionType);
      }
      a.track = LevelManager::GetLevelID();
      a.trackName = TrackName();
      break;
    case Phase::endcam:
      if (const MissileManager* formation = MissileManager::Find())
        a.endCount = formation->openedMissiles;
      break;
    case Phase::complete:
    case Phase::fail: {
      // The statistics are handed to the panel before the phase is entered.
      a.resultShown = true;
      a.completed = phase == Phase::complete;
      const CanvasManager* canvas = CanvasManager::Find();
      const ResultPanel* panel = canvas == nullptr ? nullptr
                                 : a.completed
                                     ? static_cast<const ResultPanel*>(canvas->completePanel.get())
                                     : static_cast<const ResultPanel*>(canvas->failPanel.get());
      if (panel != nullptr) {
        a.missiles = Number(panel->missileCountTxt);
        a.kills = Number(panel->killsTxt);
        a.rewards = Number(panel->rewardsTxt);
      }
      break;
    }
    default:
      break;
  }
}

FrameProfiler::Phase ProfilePhase(Phase phase) {
  switch (phase) {
    case Phase::run:
    case Phase::endcam:
      return FrameProfiler::Phase::kRun;
    case Phase::strike:
      return FrameProfiler::Phase::kStrike;
    case Phase::boat:
      return FrameProfiler::Phase::kBoat;
    case Phase::complete:
    case Phase::fail:
      return FrameProfiler::Phase::kPanels;
    default:
      return FrameProfiler::Phase::kSetUp;
  }
}

// Error lines written since the last call (the log keeps them while capturing).
int TakeErrors() {
  // The position argument 0 makes this a prefix test: "error: x" counts, "an error: x" does not.
  // The list is restarted afterwards so that the next call does not count the same lines again.
  const int n = static_cast<int>(
      std::count_if(Log::Captured().begin(), Log::Captured().end(),
                    [](const std::string& line) { return line.rfind("error: ", 0) == 0; }));
  Log::StartCapture();  // starts a fresh list
  return n;
}

// The attempt ends when the continue the bot pressed took (the button hides itself, or the
// scene is already gone).
bool AttemptEnded(const Session& s) {
  // The bot's press flag stays set until its next BeginAttempt, but ReportAttempt clears the other
  // two conditions, so one press cannot be reported twice.
  if (!s.attempt.resultShown || !s.inScene || !s.bot.pressedContinue())
    return false;
  const ResultPanel* panel = s.bot.continuedPanel();
  return panel == nullptr || !panel->continueButton ||
         !panel->continueButton->gameObject()->activeSelf();
}

void ReportAttempt(Session& s, std::FILE* out) {
  // The line tells a test that kills the game what the disk holds at least, so it waits for
  // the storage writer to have the panel's state on disk (the game itself does not wait).
  Storage::Flush();
  Attempt& a = s.attempt;
  ++s.done;
  (a.completed ? s.completed : s.failed) += 1;
  std::fprintf(out,
               "attempt %d mission %d kind %s track %d result %s missiles %d kills %d rewards %d "
               "money %d frames %lld\n",
               s.done, a.mission, a.kind.c_str(), a.track, a.completed ? "complete" : "fail",
               a.missiles, a.kills, a.rewards, MoneyManager::money(), s.frames);
  std::fflush(out);
  s.trackEnds[a.trackName].push_back(a.endCount);
  a = Attempt();
  s.frames = 0;
  s.inScene = false;
}

void PrintBalance(const Session& s, std::FILE* out) {
  std::fprintf(out, "balance track attempts min median max\n");
  for (const auto& [track, counts] : s.trackEnds) {
    std::vector<int> sorted = counts;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // An even count averages the two middle values: for 10, 20, 40, 60, n / 2 is 2, so entries 1
    // and 2 give 30.0. A track is listed only once a count was added, so the list is never empty.
    const double median = n % 2 == 1 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
    std::fprintf(out, "balance %s %zu %d %.1f %d\n", track.c_str(), n, sorted.front(), median,
                 sorted.back());
  }
}
}  // namespace

int Autoplay::Play(const AutoplayOptions& options, std::FILE* out) {
  auto owned = std::make_unique<Session>(options);
  session = owned.get();
  Session& s = *owned;
  Log::StartCapture();
  GameManager::OnPhaseChanged->AddListener(OnPhase);
  // What each commit of the stored state put on disk (a result panel shown), on stderr (the
  // report on `out` keeps its lines) and flushed at once, so a test that kills the game knows
  // the last state the disk must hold. The line is made when the commit's state is taken and
  // printed once the writer has it on disk.
  Storage::commitStarted().AddListener([](std::uint64_t generation) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "saved generation %llu mission %d battleshipLevel %d money %d records %016llx\n",
                  static_cast<unsigned long long>(generation), Prefs::GetInt("mission"),
                  Prefs::GetInt("BattleshipLevel"), Prefs::GetInt("money"),
                  static_cast<unsigned long long>(SaveFile::RecordsDigest()));
    if (session != nullptr)
      session->savedLines[generation] = line;
  });
  Storage::committed().AddListener([](std::uint64_t generation) {
    if (session == nullptr)
      return;
    auto it = session->savedLines.find(generation);
    if (it == session->savedLines.end())
      return;
    std::fputs(it->second.c_str(), stderr);
    std::fflush(stderr);
    session->savedLines.erase(it);
  });
  // Before input sampling, so the bot's touches are seen in the frame it decides them.
  FrameLoop::AddHook(FrameStage::kFrameStart, [] {
    if (session == nullptr)
      return;
    session->profiler.BeginExcluded();
    session->bot.Step(session->phase);
    session->profiler.EndExcluded();
  });

  const auto hangFrames =
      static_cast<long long>(options.hangSeconds / FrameLoop::kHeadlessFrameSeconds);
  int status = 0;
  s.profiler.BeginLoad();
  while (s.done < options.attempts && !Application::quitRequested()) {
    s.profiler.BeginFrame();
    Runtime::RunHeadless(1);
    // A frame counts with the phase it ends in: the frame that opens the strike or a result
    // panel does that phase's opening work (the panel, the damage records it saves).
    s.profiler.EndFrame(s.inScene ? ProfilePhase(s.phase) : FrameProfiler::Phase::kSetUp);
    ++s.frames;
    if (AttemptEnded(s)) {
      s.errors += TakeErrors();
      ReportAttempt(s, out);
      // The press was handled in this frame; the reload it asked for follows.
      s.profiler.BeginLoad();
    } else if (s.frames > hangFrames) {
      std::fprintf(stderr,
                   "autoplay: attempt %d (mission %d kind %s track %d) hangs: more than %.0f s "
                   "of game time, last phase %s\n",
                   s.done + 1, s.attempt.mission, s.attempt.kind.c_str(), s.attempt.track,
                   options.hangSeconds, GameManager::PhaseName(s.phase));
      status = kExitHang;
      break;
    }
  }
  Storage::Flush();  // the last commits' lines, and any failure to write them
  s.errors += TakeErrors();
  Log::StopCapture();
  std::fprintf(out, "autoplay %d attempts %d complete %d fail\n", s.done, s.completed, s.failed);
  if (options.profile)
    s.profiler.Print(out);
  if (options.balanceReport)
    PrintBalance(s, out);
  std::fflush(out);
  session = nullptr;
  if (status == 0 && s.errors > 0) {
    std::fprintf(stderr, "autoplay: the game wrote %d error line(s)\n", s.errors);
    status = kExitError;
  }
  if (status == 0 && s.done < options.attempts) {
    std::fprintf(stderr, "autoplay: the game quit after %d of %d attempts\n", s.done,
                 options.attempts);
    status = kExitError;
  }
  return status;
}

}  // namespace salvo
