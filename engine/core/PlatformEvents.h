#pragma once
// Turns the platform's window and application events into the game's quit and
// pause/resume events. SDL stays out of this header.
union SDL_Event;

namespace salvo {

enum class AppEvent { kNone, kQuit, kPause, kResume };

class PlatformEvents {
 public:
  // Quit: the window closed or the system asked to quit. Pause: minimised, focus lost,
  // or a phone about to go to the background. Resume: restored, focus regained, or back
  // in the foreground.
  static AppEvent Translate(const SDL_Event& event);
  // Applies a translated event to the application (quit request, pause broadcast).
  static void Deliver(AppEvent event);
};

}  // namespace salvo
