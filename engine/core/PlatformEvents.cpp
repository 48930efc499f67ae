/*
 * Reduces SDL events to four application events in Translate, which changes nothing, and acts on
 * them in Deliver. Events with no meaning here become kNone, which Deliver ignores, so every event
 * can be passed through both.
 */
#include "engine/core/PlatformEvents.h"

#include <SDL.h>

#include "engine/core/Application.h"

namespace salvo {

AppEvent PlatformEvents::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return AppEvent::kQuit;
    case SDL_APP_WILLENTERBACKGROUND:
    // Both stages of going to the background map to kPause, so one such move can deliver it twice.
    case SDL_APP_DIDENTERBACKGROUND:
      return AppEvent::kPause;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return AppEvent::kResume;
    case SDL_WINDOWEVENT:
      // Window events share one type; the actual change is in the nested event.window.event field.
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
          return AppEvent::kPause;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
          return AppEvent::kResume;
        case SDL_WINDOWEVENT_CLOSE:
          return AppEvent::kQuit;
        default:
          return AppEvent::kNone;
      }
    default:
      return AppEvent::kNone;
  }
}

void PlatformEvents::Deliver(AppEvent event) {
  switch (event) {
    case AppEvent::kQuit:
      Application::Quit();
      break;
    case AppEvent::kPause:
      Application::NotifyPause(true);
      break;
    case AppEvent::kResume:
      Application::NotifyPause(false);
      break;
    case AppEvent::kNone:
      break;
  }
}

}  // namespace salvo
