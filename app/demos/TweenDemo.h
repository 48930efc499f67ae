#pragma once

namespace salvo {

// Tweens: a column of boxes sliding back and forth with one ease family each, a box
// turning the short way to -360 (it stays put) beside one making a full turn, a
// jump-spin-shrink sequence that loops, a punch, a colour pulse and a camera zoom, with a
// report line each second.
class TweenDemo {
 public:
  static void Build();
};

}  // namespace salvo
