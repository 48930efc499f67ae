#pragma once
// Designer scenery around a track's path, telling the player where the run is: "sea"
// (islands with rock, sand and palms, and clouds, over open water), "underwater" (seabed,
// rocks, kelp, light shafts from the surface and small fish) and "sky" (cloud layers below
// and around a high path, and a ring of cloud banks on the horizon).
//
// Everything is built from the shared primitives with one material per kind of thing, so
// the renderer draws the copies instanced; a track gets about 100 to 300 renderers.
// Nothing stands within 8 m of the path. The water surface (local y 0) comes with the
// mission, not with the scenery.
//
// The layout is a function of the seed alone: the scenery draws from a generator of its
// own, never from the game's random sequence.
#include <cstdint>
#include <string>
#include <string_view>

namespace salvo {

class SplineComputer;
class Transform;

class Scenery {
 public:
  // Whether `kind` names a scenery ("sea", "underwater", "sky").
  static bool Knows(std::string_view kind);
  // The kinds for messages: "sea, underwater or sky".
  static std::string KindNames();
  // A seed from a track's name (FNV-1a), the same on every machine.
  static std::uint64_t SeedOf(std::string_view name);

  // Builds the scenery of `kind` under `parent` (the track's root) around `path`, which
  // lies under the same root. An empty kind builds nothing; an unknown one is a content
  // error (the loader refuses it), logged here and built as nothing.
  static void Build(const std::string& kind, const SplineComputer& path, Transform* parent,
                    std::uint64_t seed);
};

}  // namespace salvo
