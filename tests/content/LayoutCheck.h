#pragma once
// The checks every fragment layout must pass: ids are their place in the layout, every
// fragment is in an area and every area has fragments, and no two fragments overlap
// (neighbours only share faces).
#include "content/FragmentLayout.h"

namespace salvo::testing {

void ExpectSoundLayout(const FragmentLayout& layout);

}  // namespace salvo::testing
