#pragma once
// The game's window with its OpenGL context (3.3 core, else GLES 3.0), high-DPI aware,
// synchronised to the display. UpdateScreen gives engine/core's Screen its drawable size
// in pixels. An offscreen window (SDL's offscreen driver, EGL) needs no display at all and
// renders the same pictures, for screenshots of headless runs.
#include <memory>
#include <optional>
#include <string>

union SDL_Event;

namespace salvo {

struct WindowDef {
  std::string title = "Salvo";
  int width = 540;  // window points; portrait like a phone
  int height = 960;
  bool offscreen = false;
  bool vsync = true;
};

class Window {
 public:
  // Null, with why in `error` (one line, nothing logged), when no window or GL context
  // can be made.
  static std::unique_ptr<Window> Open(const WindowDef& def, std::string& error);
  // Why no window could open on a display, or nothing when one can. No display at all is
  // a problem even though SDL would fall back to an invisible offscreen window, unless
  // SDL_VIDEODRIVER asks for that driver by name.
  static std::optional<std::string> DisplayProblem();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Sets Screen's size (drawable pixels) and dpi from the window as it is now.
  void UpdateScreen();
  void SwapBuffers();
  // The window's own keys from the event loop: F11 toggles fullscreen. Other events are
  // ignored.
  void HandleSdlEvent(const SDL_Event& event);
  // Between a window and the desktop's full screen (no mode change); Screen follows at the
  // next UpdateScreen. False when the display refused.
  bool ToggleFullscreen();
  bool fullscreen() const;
  // False when the display refused to synchronise; the loop then paces itself.
  bool vsync() const;

 private:
  Window();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace salvo
