/*
 * Turns sampled touches into button events and remembers from frame to frame which finger holds
 * which button. Install hooks Dispatch into the input stage. A new touch is matched to a button by
 * ButtonAt, and later touches with the same finger id drive that button until the press ends.
 */
#include "engine/ui/UiInput.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace salvo {
namespace {

// The button is held by a Ref because it may be destroyed while the finger is still down.
struct Press {
  int fingerId = 0;
  Ref<Button> button;
};

std::vector<Press>& Presses() {
  static std::vector<Press> presses;
  return presses;
}
int installs = 0;

bool CatchesTouches(const GameObject* object) {
  for (const auto& component : object->components()) {
    if (!component->isActiveAndEnabled())
      continue;
    if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        graphic != nullptr && graphic->raycastTarget)
      return true;
    if (dynamic_cast<const Button*>(component.get()) != nullptr)
      return true;
  }
  return false;
}

// The element drawn last under the point among those that catch touches.
GameObject* TopmostAt(Vector2 screen) {
  GameObject* top = nullptr;
  // Later hits replace earlier ones, so this depends on canvases and elements being visited in
  // drawing order.
  for (const Canvas* canvas : Canvas::All()) {
    canvas->Visit([&](GameObject* object, const UiFrame& frame) {
      if (CatchesTouches(object) && frame.screenRect().Contains(screen))
        top = object;
    });
  }
  return top;
}

bool Over(const Button& button, Vector2 screen) {
  const auto* rect = button.GetComponent<RectTransform>();
  return rect != nullptr && rect->ContainsScreenPoint(screen);
}

}  // namespace

void UiInput::Install() {
  Presses().clear();
  Canvas::Reset();
  // Each hook remembers its own number. After a second Install the first hook holds 1 while the
  // counter is 2, so it does nothing and touches are not dispatched twice.
  const int install = ++installs;
  FrameLoop::AddHook(FrameStage::kInput, [install] {
    if (install == installs)
      Dispatch();
  });
}

Button* UiInput::ButtonAt(Vector2 screen) {
  // Only the topmost element counts: if it leads to no usable button, nothing beneath it is tried.
  GameObject* top = TopmostAt(screen);
  Button* button = top != nullptr ? top->GetComponentInParent<Button>() : nullptr;
  return button != nullptr && button->usable() ? button : nullptr;
}

void UiInput::Dispatch() {
  std::vector<Press>& presses = Presses();
  // Presses that go on are copied here; whatever is not copied is forgotten at the end.
  std::vector<Press> ongoing;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.phase == TouchPhase::kBegan) {
      if (Button* button = ButtonAt(touch.position)) {
        ongoing.push_back({touch.fingerId, button});
        button->onPress.Invoke();
        if (button->usable())  // a press listener may have switched it off
          button->onHold.Invoke();
      }
      continue;
    }
    for (const Press& press : presses) {
      if (press.fingerId != touch.fingerId)
        continue;
      Button* button = press.button.get();
      if (button == nullptr)
        break;  // destroyed: the press is over
      const bool ended = touch.phase == TouchPhase::kEnded || touch.phase == TouchPhase::kCancelled;
      if (!ended && button->usable()) {
        // A finger that slides off keeps its press; onHold pauses until it comes back.
        ongoing.push_back(press);
        if (Over(*button, touch.position))
          button->onHold.Invoke();
        break;
      }
      // Decided before the release listeners run, since they may move or disable the button. A
      // cancelled touch or a button no longer usable gets onRelease without a click.
      const bool click =
          touch.phase == TouchPhase::kEnded && button->usable() && Over(*button, touch.position);
      button->onRelease.Invoke();
      // A release listener may have destroyed the button, so the reference is tested again.
      if (click && press.button)
        button->onClick.Invoke();
      break;
    }
  }
  // Presses whose finger is gone (a fresh input run) simply end.
  presses = std::move(ongoing);
}

}  // namespace salvo
