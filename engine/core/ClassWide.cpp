#include "engine/core/ClassWide.h"

#include <algorithm>
#include <vector>

namespace salvo {
namespace {
// Function-local so that fields in any translation unit can register during static
// initialisation, whatever the order.
std::vector<ClassWideBase*>& Registry() {
  static std::vector<ClassWideBase*> fields;
  return fields;
}
}  // namespace

ClassWideBase::ClassWideBase() {
  Registry().push_back(this);
}
ClassWideBase::~ClassWideBase() {
  auto& fields = Registry();
  fields.erase(std::remove(fields.begin(), fields.end(), this), fields.end());
}

void ClassWideBase::ResetAll() {
  for (ClassWideBase* field : Registry())
    field->Reset();
}

}  // namespace salvo
