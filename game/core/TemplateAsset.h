#pragma once
// A loaded mission or track asset: the prefab (with its validated parameters) that builds
// the asset's object tree. Loading happens on the loader's thread; copies are built in the
// scene on the main thread with Prefabs::Instantiate.
#include "engine/assets/Asset.h"
#include "engine/core/Prefab.h"

namespace salvo {

class TemplateAsset : public Asset {
 public:
  explicit TemplateAsset(PrefabRef built) : prefab(std::move(built)) {}
  PrefabRef prefab;
};

}  // namespace salvo
