#pragma once

namespace salvo {

// Debris and dust: a block of painted boxes on the sea loses one box every 1.2 s; each
// broken box tumbles away with a burst of chips in its own paint and a puff of dust, from
// emitters copied from two designer sources. Prints a report line each second.
class DebrisDemo {
 public:
  static void Build();
};

}  // namespace salvo
