#pragma once
// Setting of a mission; a designer tag that no behaviour depends on.
#include <cstdint>

namespace salvo {

enum class EnvironmentType : std::int32_t {
  Ocean = 0,
  Desert = 1,
  Arctic = 2,
};

}  // namespace salvo
