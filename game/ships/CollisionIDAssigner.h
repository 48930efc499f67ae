#pragma once
// Authoring: numbers the graph nodes by overlap, depth first from MainPiece. Each object is
// numbered once; the walk goes on only through objects that carry a node.
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace salvo {

class GameObject;

class CollisionIDAssigner : public Component {
 public:
  Ref<GameObject> MainPiece;
  int startingID = 0;
  int idIncrement = 1;
  int currentID = 0;

  void AssignIDs();

 private:
  void Number(GameObject* object, std::unordered_set<const GameObject*>& numbered);
};

}  // namespace salvo
