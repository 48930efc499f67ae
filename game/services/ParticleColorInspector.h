#pragma once
// Gives debris particles the colours of the piece they come from: a palette sampled from
// the piece's texture at its mesh's vertex UVs, most common colours first, and a particle
// start colour that picks each palette colour with its share.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace salvo {

class MeshRenderer;
class ParticleSystem;

// One palette colour: how many sampled vertices had it and their share of the palette.
struct ColorData {
  int count = 0;
  Color color;
  float percentage = 0.f;
};

class ParticleColorInspector : public Component {
 public:
  MeshId mesh;  // the piece's mesh (found by Initialize)
  Ref<MeshRenderer> _renderer;
  MaterialRef mat;                         // the renderer's shared material
  int _maxColorCount = 4;                  // designer-set: the most colours kept
  std::vector<ColorData> extractedColors;  // by count, most first
  Ref<ParticleSystem> _particleSystem;     // a particle system among the children

  // Samples the palette and applies it to the child particle system. Logs "no mesh
  // renderer" / "no mesh filter" and keeps the palette without a renderer or mesh; stops
  // without a material texture.
  void Initialize();
  // Start colour: a random pick from a stepped gradient whose bands are the palette's
  // shares, in palette order.
  void SetParticleColors(ParticleSystem* particleSystem) const;
  // Plays the child particle system ("particle system null" when there is none).
  void Test();
};

}  // namespace salvo
