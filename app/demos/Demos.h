#pragma once
// The engine's demo scenes, one per engine feature, run with `salvo --demo NAME`. Each
// is a scene named "demo/NAME"; engine modules add theirs to Demos.cpp.
#include <string>

namespace salvo {

class Demos {
 public:
  static void RegisterAll();
  // Names of the demos, comma separated, for messages.
  static std::string List();
};

}  // namespace salvo
