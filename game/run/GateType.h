#pragma once
// What an arithmetic gate does to the formation's count.
#include <cstdint>

namespace salvo {

enum class GateType : std::int32_t {
  addition = 0,
  subtraction = 1,
  multiply = 2,
  division = 3,
};

}  // namespace salvo
