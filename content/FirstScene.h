#pragma once
// The scene the game starts in: it only loads the gameplay scene.
namespace salvo {

class FirstScene {
 public:
  static void Build();
};

}  // namespace salvo
