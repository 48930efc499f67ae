/*
 * Opens an SDL window with a GL context and keeps Screen in step with it. StartVideo decides
 * whether a display is usable and serves both DisplayProblem, which stops the video again at once,
 * and Open, whose Window holds it until destruction. Open tries each GL profile with a fresh
 * window. After a resize or a fullscreen switch, Screen keeps its old values until UpdateScreen is
 * called.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace salvo {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool vsync = false;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

// The context goes before the window it was made for. Either may be null, since a failed Open also
// ends here, and the video stop matches the start made in Open.
Window::~Window() {
  if (impl_->context != nullptr)
    SDL_GL_DeleteContext(impl_->context);
  if (impl_->window != nullptr)
    SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {
bool HasValue(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Starts SDL's video for a window on the display (or offscreen); false, with why in
// `error` and the video stopped again, when that cannot be.
bool StartVideo(bool offscreen, std::string& error) {
  if (offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // A driver chosen by name, here or through SDL_VIDEODRIVER, skips both display checks below, so
  // an invisible one is then accepted.
  const bool driverNamed = offscreen || HasValue("SDL_VIDEODRIVER");
  // Without a display SDL probes each driver (libraries print their own complaints), then
  // settles on an offscreen window nobody sees.
  if (!driverNamed && !HasValue("DISPLAY") && !HasValue("WAYLAND_DISPLAY")) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  // A copy, because the name is still needed for the message after the video system has stopped.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverNamed && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display could be reached (only SDL's " + driver + " video driver started)";
    return false;
  }
  return true;
}
}  // namespace

std::optional<std::string> Window::DisplayProblem() {
  std::string error;
  if (!StartVideo(false, error))
    return error;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return std::nullopt;
}

std::unique_ptr<Window> Window::Open(const WindowDef& def, std::string& error) {
  if (!StartVideo(def.offscreen, error))
    return nullptr;
  std::unique_ptr<Window> w(new Window());
  Impl& impl = *w->impl_;
  struct Profile {
    int mask, major, minor;
  };
  // Tried in order: GLES is used only when desktop core 3.3 yields no context.
  const Profile profiles[] = {{.mask = SDL_GL_CONTEXT_PROFILE_CORE, .major = 3, .minor = 3},
                              {.mask = SDL_GL_CONTEXT_PROFILE_ES, .major = 3, .minor = 0}};
  for (const Profile& profile : profiles) {
    // SDL reads these attributes when it creates the window and context, so they are set first and
    // the window is made anew for each profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile.mask);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, profile.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    impl.window = SDL_CreateWindow(
        def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl.window != nullptr)
      impl.context = SDL_GL_CreateContext(impl.window);
    if (impl.context != nullptr)
      break;
    // Read before the window is destroyed, as further SDL calls may replace the message.
    error = SDL_GetError();
    if (impl.window != nullptr)
      SDL_DestroyWindow(impl.window);
    // Cleared so that the destructor does not destroy the same window twice after the last profile
    // fails.
    impl.window = nullptr;
  }
  if (impl.context == nullptr) {
    error = "no window with an OpenGL 3.3 or GLES 3.0 context: " + error;
    return nullptr;  // the destructor stops the video again
  }
  // Acts on the current context, which SDL_GL_CreateContext has just made current. The flag
  // records what the driver accepted, not merely what was asked.
  impl.vsync = def.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!def.vsync)
    SDL_GL_SetSwapInterval(0);
  return w;
}

void Window::UpdateScreen() {
  int pixelsW = 0, pixelsH = 0, pointsW = 0, pointsH = 0;
  SDL_GL_GetDrawableSize(impl_->window, &pixelsW, &pixelsH);
  SDL_GetWindowSize(impl_->window, &pointsW, &pointsH);
  Screen::SetSize(pixelsW, pixelsH);
  // The display's density when it reports one, else 96 dpi per point of scaling.
  float dpi = 0.f;
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  // Pixels per window point: 1080 pixels across 540 points give 2, so the 96 dpi fallback becomes
  // 192. A zero width counts as 1.
  const float scale = pointsW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(pointsW) : 1.f;
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0.f)
    dpi = 96.f;
  Screen::SetDpi(dpi * scale);
}

void Window::HandleSdlEvent(const SDL_Event& event) {
  // Key repeats are skipped, so holding F11 switches once.
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11)
    ToggleFullscreen();
}

bool Window::ToggleFullscreen() {
  const Uint32 flags = fullscreen() ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (SDL_SetWindowFullscreen(impl_->window, flags) != 0) {
    LogWarning(std::string("cannot switch full screen: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool Window::fullscreen() const {
  // SDL's desktop flag contains the plain fullscreen bit, so either kind of full screen counts.
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(impl_->window);
}

bool Window::vsync() const {
  return impl_->vsync;
}

}  // namespace salvo
