#pragma once
// Implemented by mission controllers whose targets have health groups: a group reports its
// destruction to the nearest controller above it (initial: restored as destroyed at start).
namespace salvo {

class SaveableRbGroup;

class IEndGamerWithSaveableRbGroup {
 public:
  virtual ~IEndGamerWithSaveableRbGroup() = default;
  virtual void OnSaveableRbGroupDestroyed(SaveableRbGroup* saveableRbGroup, bool initial) = 0;
};

}  // namespace salvo
