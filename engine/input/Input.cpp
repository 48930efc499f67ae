/*
 * Turns SDL events and scripted touches into one consistent picture of fingers, pointer and keys
 * per frame. Events and due script steps are only queued as they arrive. Once a frame Sample drops
 * the fingers that ended, clears the per-frame values and runs the queue through Apply, which can
 * refuse an event and so leave it for the next frame. The pointer's held, pressed and released
 * flags are then derived from the primary finger. The reading functions look at this shared state,
 * so they keep their answers until the next Sample.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

// Part of the key so that equal ids from different sources stay apart: script finger 0 and an SDL
// finger 0 can be down together.
enum class Device { kMouse, kFinger, kScript };
enum class Action { kDown, kMove, kUp, kCancelAll };

// Which finger of which device an event belongs to.
struct Key {
  Device device = Device::kMouse;
  std::int64_t group = 0;  // SDL touch device
  std::int64_t id = 0;     // SDL finger or script finger
  bool operator==(const Key&) const = default;
};

struct RawEvent {
  Key key;
  Action action = Action::kDown;
  Vector2 position{0.f};
};

// An ended finger stays in the list for the rest of its frame, so the game can read the Ended or
// Cancelled phase; the next Sample erases it.
struct Finger {
  Key key;
  Touch touch;
  bool primary = false;
  bool changedThisFrame = false;  // began or ended: later events wait for the next frame
};

struct State {
  std::vector<RawEvent> queue;
  std::vector<Finger> fingers;
  TouchScript script;
  std::size_t nextStep = 0;
  bool held = false, pressed = false, released = false;
  Vector2 pointer{0.f};
  Vector2 mouseLast{0.f};
  bool mouseSeen = false;  // no motion is counted before the mouse's first position
  Vector2 motion{0.f};     // primary pointer pixels moved this frame
  std::vector<KeyCode> keysQueued, keysDown;  // pressed since the last frame; this frame
};

State& S() {
  static State state;
  return state;
}
// Bumped by every Install, so a hook left from an earlier Install in the same run does nothing.
int installs = 0;

bool Ended(const Finger& f) {
  return f.touch.phase == TouchPhase::kEnded || f.touch.phase == TouchPhase::kCancelled;
}

// Ended fingers are skipped, so a key whose finger has just lifted counts as not down.
Finger* FindDown(const Key& key) {
  for (Finger& f : S().fingers) {
    if (f.key == key && !Ended(f))
      return &f;
  }
  return nullptr;
}

// Fingers that ended this frame still hold their ids. With 0 and 2 in the list the result is 1.
int LowestFreeFingerId() {
  for (int id = 0;; ++id) {
    const bool taken = std::any_of(S().fingers.begin(), S().fingers.end(),
                                   [id](const Finger& f) { return f.touch.fingerId == id; });
    if (!taken)
      return id;
  }
}

bool AnyDown() {
  return std::any_of(S().fingers.begin(), S().fingers.end(),
                     [](const Finger& f) { return !Ended(f); });
}

// Applies one event; returns false when it must wait for the next frame.
bool Apply(const RawEvent& e) {
  State& s = S();
  if (e.action == Action::kCancelAll) {
    for (Finger& f : s.fingers) {
      if (!Ended(f)) {
        f.touch.phase = TouchPhase::kCancelled;
        f.changedThisFrame = true;
      }
    }
    return true;
  }
  Finger* finger = FindDown(e.key);
  // This test comes before the motion sums below, because a refused event is applied again next
  // frame and would otherwise be counted twice. Down, move and up arriving together give Began
  // now; the move and the up both land in the next frame, which reads Ended.
  const bool blocked = std::any_of(s.fingers.begin(), s.fingers.end(), [&e](const Finger& f) {
    return f.key == e.key && f.changedThisFrame;
  });
  if (blocked)
    return false;

  if (e.key.device == Device::kMouse) {
    // A press adds no motion but still resets the reference point, so a jump to the press position
    // is not read as a drag.
    if (e.action != Action::kDown && s.mouseSeen)
      s.motion += e.position - s.mouseLast;
    s.mouseLast = e.position;
    s.mouseSeen = true;
    if (finger == nullptr && e.action == Action::kMove)
      s.pointer = e.position;  // hovering mouse
  }

  switch (e.action) {
    case Action::kDown: {
      if (finger != nullptr)
        return true;  // already down: a repeated down changes nothing
      // A second finger is not primary and is not promoted when the first lifts; a new primary
      // needs every finger up.
      const bool primary = !AnyDown();
      // The pointer changes at most once a frame too: after the primary finger lifted, the
      // next press waits a frame, so both the release and the press are seen.
      if (primary && std::any_of(s.fingers.begin(), s.fingers.end(),
                                 [](const Finger& f) { return f.primary && f.changedThisFrame; }))
        return false;
      Finger f;
      f.key = e.key;
      f.touch.fingerId = LowestFreeFingerId();
      f.touch.position = e.position;
      f.touch.phase = TouchPhase::kBegan;
      f.primary = primary;
      f.changedThisFrame = true;
      s.fingers.push_back(f);
      return true;
    }
    case Action::kMove:
    case Action::kUp:
      // A hovering mouse or a lift after a cancel has no finger to change; returning true takes
      // the event out of the queue.
      if (finger == nullptr)
        return true;
      // Mouse motion was already added above, held or not, so adding it here would double it.
      if (finger->primary && e.key.device != Device::kMouse)
        s.motion += e.position - finger->touch.position;
      // Several moves in one frame add up: x going 10, 14, 19 gives 4 + 5 = 9. A lift at a new
      // position counts as well.
      finger->touch.deltaPosition += e.position - finger->touch.position;
      finger->touch.position = e.position;
      if (e.action == Action::kUp) {
        finger->touch.phase = TouchPhase::kEnded;
        finger->changedThisFrame = true;
      }
      return true;
    case Action::kCancelAll:
      break;
  }
  return true;
}

void Push(Key key, Action action, Vector2 position) {
  S().queue.push_back({key, action, position});
}

// Mouse coordinates are window points with y down; the screen may have more pixels.
Vector2 MouseToPixels(std::uint32_t windowId, int x, int y) {
  // The scale stays 1 when the window is not found or has no size. For an 800 by 600 window on a
  // 1600 by 1200 screen, the point (100, 150) becomes (200, 900).
  float sx = 1.f, sy = 1.f;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) {
      sx = static_cast<float>(Screen::width()) / static_cast<float>(w);
      sy = static_cast<float>(Screen::height()) / static_cast<float>(h);
    }
  }
  return {static_cast<float>(x) * sx,
          static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

}  // namespace

void Input::Install() {
  // This also drops a script already given, so Play has to come after Install.
  S() = State();
  const int install = ++installs;
  FrameLoop::AddHook(FrameStage::kInput, [install] {
    if (install == installs)
      Sample();
  });
}

void Input::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
        return;
      const Key key{Device::kFinger, event.tfinger.touchId, event.tfinger.fingerId};
      // Normalised 0..1 of the window with y down.
      const Vector2 position(event.tfinger.x * static_cast<float>(Screen::width()),
                             (1.f - event.tfinger.y) * static_cast<float>(Screen::height()));
      const Action action = event.type == SDL_FINGERDOWN ? Action::kDown
                            : event.type == SDL_FINGERUP ? Action::kUp
                                                         : Action::kMove;
      Push(key, action, position);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return;
      // The default key stands for the mouse, so button and motion events reach the same finger.
      Push(Key{}, event.type == SDL_MOUSEBUTTONDOWN ? Action::kDown : Action::kUp,
           MouseToPixels(event.button.windowID, event.button.x, event.button.y));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID)
        return;
      Push(Key{}, Action::kMove,
           MouseToPixels(event.motion.windowID, event.motion.x, event.motion.y));
      return;
    case SDL_WINDOWEVENT:
      // Fingers down when the window loses focus never report their lift.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        Push(Key{}, Action::kCancelAll, Vector2(0.f));
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      Push(Key{}, Action::kCancelAll, Vector2(0.f));
      return;
    case SDL_KEYDOWN:
      if (event.key.repeat != 0)
        return;
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          PressKey(KeyCode::kEscape);
          return;
        case SDLK_F11:
          PressKey(KeyCode::kF11);
          return;
        default:
          return;
      }
    default:
      return;
  }
}

void Input::PressKey(KeyCode key) {
  S().keysQueued.push_back(key);
}

bool Input::GetKeyDown(KeyCode key) {
  const std::vector<KeyCode>& down = S().keysDown;
  return std::find(down.begin(), down.end(), key) != down.end();
}

// Step times are compared with Time::unscaledTime, not counted from this call, so steps already
// past all come due in the next Sample.
void Input::Play(TouchScript script) {
  S().script = std::move(script);
  S().nextStep = 0;
}

// Turns false once the last step is queued, though its event may still be waiting for a later
// frame.
bool Input::isPlaying() {
  return S().nextStep < S().script.steps().size();
}

void Input::Sample() {
  State& s = S();
  // Has to run before the queue is applied: it frees the keys and ids of ended fingers for new
  // presses.
  std::erase_if(s.fingers, Ended);
  for (Finger& f : s.fingers) {
    f.touch.deltaPosition = Vector2(0.f);
    f.changedThisFrame = false;
  }
  s.motion = Vector2(0.f);
  s.keysDown = std::move(s.keysQueued);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  s.keysQueued.clear();

  // Script steps due by now (a little slack: frame times are sums of 1/60 s).
  const auto& steps = s.script.steps();
  // Stops at the first step not yet due, which relies on the steps being sorted by time. The slack
  // lets a step at 0.5 s fire in frame 30 even if thirty additions of 1/60 fall just short.
  while (s.nextStep < steps.size() && steps[s.nextStep].time <= Time::unscaledTime() + 1e-6) {
    const TouchScript::Step& step = steps[s.nextStep++];
    const Action action = step.action == TouchScript::Action::kDown ? Action::kDown
                          : step.action == TouchScript::Action::kUp ? Action::kUp
                                                                    : Action::kMove;
    // Goes behind events left over from the last frame, which keeps each finger's events in order.
    Push(Key{Device::kScript, 0, step.finger}, action, step.position);
  }

  // Refused events are collected apart and keep their arrival order. Apply must not push to the
  // queue, as that could invalidate this loop.
  std::vector<RawEvent> waiting;
  for (const RawEvent& e : s.queue) {
    // Once one event of a finger waits, the rest of that finger's events wait behind it.
    const bool behind = e.action != Action::kCancelAll &&
                        std::any_of(waiting.begin(), waiting.end(), [&e](const RawEvent& w) {
                          return w.action != Action::kCancelAll && w.key == e.key;
                        });
    if (behind || !Apply(e))
      waiting.push_back(e);
  }
  s.queue = std::move(waiting);

  const bool wasHeld = s.held;
  s.held = s.pressed = false;
  for (Finger& f : s.fingers) {
    // Began, Ended and Cancelled stand for their whole frame. The others follow the summed
    // movement, so a finger that moved 3 pixels right and 3 back reads Stationary.
    if (!f.changedThisFrame)
      f.touch.phase =
          f.touch.deltaPosition != Vector2(0.f) ? TouchPhase::kMoved : TouchPhase::kStationary;
    // At most one finger in the list is primary, since a new one waits until the ended one is
    // erased. With none, the pointer keeps its last position and held stays false.
    if (f.primary) {
      s.pointer = f.touch.position;
      s.held = !Ended(f);
      s.pressed = f.touch.phase == TouchPhase::kBegan;
    }
  }
  // Comparing with the previous frame covers lifts and cancels alike.
  s.released = wasHeld && !s.held;
}

// Includes fingers that ended this frame, so a count above zero does not mean something is still
// down.
int Input::touchCount() {
  return static_cast<int>(S().fingers.size());
}

Touch Input::GetTouch(int index) {
  SALVO_ASSERT(index >= 0 && index < touchCount(), "touch index out of range");
  return S().fingers[static_cast<std::size_t>(index)].touch;
}

bool Input::GetMouseButton(int button) {
  return button == 0 && S().held;
}
bool Input::GetMouseButtonDown(int button) {
  return button == 0 && S().pressed;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && S().released;
}
Vector2 Input::mousePosition() {
  return S().pointer;
}

float Input::GetAxisRaw(std::string_view axis) {
  if (axis == "Mouse X")
    return S().motion.x * kAxisUnitsPerPixel;
  if (axis == "Mouse Y")
    return S().motion.y * kAxisUnitsPerPixel;
  SALVO_ASSERT(false, "unknown input axis");
  return 0.f;
}

}  // namespace salvo
