#pragma once
// Authoring, on a ship with a BattleshipSaver: gives every fragment tagged savePieceToAddTag a
// SavePiece and lists them in the saver, in hierarchy order.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace salvo {

class BattleshipSaver;

class SavePieceAdder : public Component {
 public:
  std::string savePieceToAddTag = "ShipPiece";
  bool addComponenets = true;  // run the authoring step
  Ref<BattleshipSaver> saver;

  void Author();
};

}  // namespace salvo
