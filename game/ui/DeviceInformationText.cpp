/*
 * Builds the text from the build's system name, the device name and the screen size, at intervals
 * measured by summing frame times in t.
 */
#include "game/ui/DeviceInformationText.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace salvo {

// Android compilers define __linux__ too, so the Android test has to come before the Linux one.
const char* DeviceInformationText::OperatingSystem() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "Apple";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__linux__)
  return "Linux";
#else
  return "Unknown";
#endif
}

void DeviceInformationText::Start() {
  text = Ref<Text>(GetComponent<Text>());
}

void DeviceInformationText::Update() {
  t += Time::deltaTime();
  if (t <= 1.f)
    return;
  // Cameras draw the whole screen, so the camera's pixel size is the screen's.
  if (Camera::main() != nullptr && text)
    text->text = std::string(OperatingSystem()) + " / " + *graphicsDeviceName + " / " +
                 std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
  // Restarts even when nothing was written, so without a camera the next try waits for the full
  // interval again.
  t = 0.f;
}

}  // namespace salvo
