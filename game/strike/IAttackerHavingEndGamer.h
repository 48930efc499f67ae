#pragma once
// Implemented by mission controllers whose attackers and soldiers aim at one point and
// damage one health group.
namespace salvo {

class SaveableRbGroup;
class Transform;

class IAttackerHavingEndGamer {
 public:
  virtual ~IAttackerHavingEndGamer() = default;
  virtual Transform* attackerTarget() const = 0;
  virtual SaveableRbGroup* targetRbGroup() const = 0;
};

}  // namespace salvo
