/*
 * Owns every shared mesh in one process-wide list and hands out ids that are list positions plus
 * one, leaving 0 to mean none. Add appends, Get and Find read, and Primitive fills a slot per type
 * through Add on first request. Reset empties the list and moves the generation on.
 */
#include "engine/render/Meshes.h"

#include <array>
#include <memory>
#include <vector>

namespace salvo {
namespace {
struct Entry {
  std::string name;
  std::unique_ptr<Mesh> mesh;
};
struct Library {
  std::vector<Entry> entries;
  std::array<MeshId, static_cast<std::size_t>(PrimitiveType::kCount)> primitives{};
  std::uint32_t generation = 1;
};
Library& Lib() {
  static Library library;
  return library;
}
}  // namespace

MeshId Meshes::Add(Mesh mesh, std::string name) {
  mesh.RecalculateBounds();
  auto& entries = Lib().entries;
  // The mesh sits behind its own pointer, so addresses from Get survive growth of the list and
  // last until Reset.
  entries.push_back({std::move(name), std::make_unique<Mesh>(std::move(mesh))});
  return MeshId{static_cast<std::uint32_t>(entries.size())};
}

const Mesh* Meshes::Get(MeshId id) {
  const auto& entries = Lib().entries;
  if (id.value == 0 || id.value > entries.size())
    return nullptr;
  return entries[id.value - 1].mesh.get();
}

MeshId Meshes::Find(std::string_view name) {
  const auto& entries = Lib().entries;
  // A linear search from the oldest entry, so the first of several equal names wins.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name)
      return MeshId{static_cast<std::uint32_t>(i + 1)};
  }
  return {};
}

MeshId Meshes::Primitive(PrimitiveType type) {
  // The reference stays valid during Add, which grows the entry list and not this array.
  MeshId& id = Lib().primitives.at(static_cast<std::size_t>(type));
  if (id.value == 0)
    id = Add(Primitives::Create(type), "primitive/" + std::to_string(static_cast<int>(type)));
  return id;
}

std::size_t Meshes::count() {
  return Lib().entries.size();
}

std::uint32_t Meshes::generation() {
  return Lib().generation;
}

void Meshes::Reset() {
  Library& lib = Lib();
  lib.entries.clear();
  lib.primitives = {};
  // Ids start again at 1 after this, so a cached copy must compare the generation as well as the
  // id.
  ++lib.generation;
}

}  // namespace salvo
