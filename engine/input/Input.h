#pragma once
// Touch and pointer input, sampled once per frame in the input stage, as the game reads it:
// the touches of this frame, the primary pointer's held / pressed / released states, its
// raw movement axes, and the few keys a desktop player or a phone's back button gives. Windowed
// runs feed SDL's finger and mouse events (the left mouse button acts as one finger); headless runs
// and tests play a TouchScript.
//
// Positions are screen pixels (Screen::width() × Screen::height()), origin at the bottom
// left, y up. Each finger changes phase at most once a frame: a finger that goes down and up
// between two frames reads Began in one frame and Ended in the next, so no tap is lost.
#include <string_view>

#include "engine/input/Touch.h"
#include "engine/input/TouchScript.h"
#include "engine/math/Vector.h"

union SDL_Event;

namespace salvo {

// The keys the game listens to. Escape is also a phone's back button.
enum class KeyCode { kEscape, kF11 };

class Input {
 public:
  // Raw axis units per pixel of pointer movement: "Mouse X" / "Mouse Y" read a tenth of the
  // pixels moved this frame (a 36-pixel drag reads 3.6), y up.
  static constexpr float kAxisUnitsPerPixel = 0.1f;

  // Resets every touch and queued event and adds the sampling hook (FrameStage::kInput) for
  // a new application run. Call after Application::BeginRun; calling it again in the same
  // run starts over without sampling twice.
  static void Install();

  // Feeds one SDL event from the window loop (finger down/motion/up, mouse button and
  // motion, focus loss, key presses of a KeyCode). Other events are ignored; a key's
  // auto-repeat counts as no new press. Mouse events SDL makes up from touches,
  // and touches it makes up from the mouse, are skipped so nothing counts twice.
  static void HandleSdlEvent(const SDL_Event& event);

  // Presses `key` as a player would: it reads down in the next sampled frame (scripts, tests).
  static void PressKey(KeyCode key);
  // Plays a script from now on, replacing any script still playing.
  static void Play(TouchScript script);
  // True while steps of the script are still to come.
  static bool isPlaying();

  // --- reading (the state of the current frame) ---
  static int touchCount();
  // Touches in the order their fingers went down; 0 <= index < touchCount().
  static Touch GetTouch(int index);

  // Primary pointer (button 0): the first finger down when none was, or the left mouse
  // button. Held this frame; went down this frame; released (or cancelled) this frame.
  // Down and Up each last exactly one frame. Other buttons always read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Primary pointer position in pixels (the last known one while it is up).
  static Vector2 mousePosition();
  // "Mouse X" and "Mouse Y": the primary pointer's movement this frame in axis units (see
  // kAxisUnitsPerPixel); the mouse counts even when no button is held. Any other name is a
  // programmer error.
  static float GetAxisRaw(std::string_view axis);
  // True in the one frame after `key` went down (presses between two frames all land in
  // the next one).
  static bool GetKeyDown(KeyCode key);

  // Runs the sampling step (the frame loop's input hook calls it).
  static void Sample();
};

}  // namespace salvo
