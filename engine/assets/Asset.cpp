#include "engine/assets/Asset.h"

namespace salvo {

Asset::~Asset() = default;

}  // namespace salvo
