#pragma once
// The shipped warship targets (and camps) of the content, by name, as test parameters.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"

namespace salvo::testing {

struct ShippedLayout {
  std::string name;
  PrefabRef prefab;
};
void PrintTo(const ShippedLayout& layout, std::ostream* out);

// Every warship target, then (with `camps`) every camp; empty when the content does not load.
std::vector<ShippedLayout> ShippedLayouts(bool camps);
// The layout's name made a test name.
std::string ShippedLayoutName(const ::testing::TestParamInfo<ShippedLayout>& info);

}  // namespace salvo::testing
