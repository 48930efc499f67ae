/*
 * Checks how SDL events turn into application events and how these reach components. Translate
 * maps a raw event to quit, pause, resume or nothing, and Deliver passes the result on to
 * components in the scene. A quit event just records the request; the quitting listeners are
 * called when the run is ended.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlatformEvents.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class PauseListener : public Component {
 public:
  std::vector<bool> pauses;
  int quits = 0;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationQuit() override { ++quits; }
};

// SDL puts the kind of a window event in a nested field, so both fields must be set. The rest of
// the event is zeroed.
SDL_Event WindowEvent(Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  return e;
}
SDL_Event AppEventOf(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST(PlatformEventsTest, WindowAndPhoneEventsBecomeQuitPauseAndResume) {
  const struct {
    SDL_Event event;
    AppEvent expected;
  } cases[] = {
      {AppEventOf(SDL_QUIT), AppEvent::kQuit},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), AppEvent::kPause},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), AppEvent::kPause},
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), AppEvent::kResume},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), AppEvent::kResume},
      {AppEventOf(SDL_APP_WILLENTERBACKGROUND), AppEvent::kPause},
      {AppEventOf(SDL_APP_DIDENTERFOREGROUND), AppEvent::kResume},
      {WindowEvent(SDL_WINDOWEVENT_MOVED), AppEvent::kNone},
      {AppEventOf(SDL_MOUSEMOTION), AppEvent::kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlatformEvents::Translate(c.event), c.expected) << c.event.type;
}

using ApplicationTest = testing::EngineFixture;

TEST_F(ApplicationTest, PauseAndQuitReachListeningComponentsOnce) {
  PauseListener* listener = GameObject::Create("money")->AddComponent<PauseListener>();
  PlatformEvents::Deliver(AppEvent::kPause);
  PlatformEvents::Deliver(AppEvent::kPause);  // minimised and focus lost together
  PlatformEvents::Deliver(AppEvent::kResume);
  // Two pauses in a row give one call, so a component sees pause and resume alternate.
  EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));

  PlatformEvents::Deliver(AppEvent::kQuit);
  EXPECT_TRUE(Application::quitRequested());
  int quitting = 0;
  Application::quitting().AddListener([&quitting] { ++quitting; });
  // The listener is added after the quit event was delivered and still hears it, since the call
  // comes from EndRun.
  Application::EndRun();
  EXPECT_EQ(quitting, 1);
  Application::BeginRun(1);  // the fixture's TearDown ends this run
}

}  // namespace
}  // namespace salvo
