#pragma once
// Where one clone of the formation sits sideways: its local x as placed and at the
// steering limit.
namespace salvo {

struct MissilePosData {
  bool hasPositioning = false;  // designer value; nothing depends on it
  float startPos = 0.f;
  float endPos = 0.f;
};

}  // namespace salvo
