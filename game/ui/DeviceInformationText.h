#pragma once
// A diagnostic line for test builds: "<system> / <graphics device> / <width>x<height>",
// refreshed about once a second while a main camera exists.
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace salvo {

class DeviceInformationText : public Component {
 public:
  Ref<Text> text;
  // Seconds since the last refresh; starting at 1, the first frame already writes.
  float t = 1.f;

  // The graphics device's name as the renderer reports it; the runtime sets it once the
  // device is open (headless runs keep the default).
  static inline ClassWide<std::string> graphicsDeviceName{std::string("none")};

  void Start() override;
  void Update() override;

  // The operating system the game was built for ("Linux", "Windows", ...).
  static const char* OperatingSystem();
};

}  // namespace salvo
