/*
 * Rebuilds the saver's list from the tagged rigid bodies below this object. If the step is off,
 * the tag is empty or the object has no saver, it returns before the list is touched.
 */
#include "game/ships/SavePieceAdder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/SavePiece.h"

namespace salvo {

void SavePieceAdder::Author() {
  if (!addComponenets || savePieceToAddTag.empty())
    return;
  saver = Ref<BattleshipSaver>(GetComponent<BattleshipSaver>());
  if (!saver) {
    LogError("BattleshipSaver compoenent not exist on object");
    return;
  }
  saver->savePieceList.clear();
  for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) {
    GameObject* object = body->gameObject();
    if (!object->CompareTag(savePieceToAddTag))
      continue;
    SavePiece* piece = object->GetComponent<SavePiece>();
    // Only a new piece gets its rb here; an existing one keeps its fields, templateID included,
    // when the step runs again.
    if (piece == nullptr) {
      piece = object->AddComponent<SavePiece>();
      piece->rb = body;
    }
    saver->savePieceList.emplace_back(piece);
  }
}

}  // namespace salvo
