#pragma once
// Ready-made copies of the objects spawned many times a second (missiles, bullets,
// explosions, markers, coin icons), handed out by pool name so play never creates or
// destroys them. The hierarchy is the data: under the pool object, one inactive holder
// per pool whose children are the idle copies (all named as the pool), and "Taken*",
// whose children are the copies in use. A copy goes back to the pool named as the copy,
// or else to the pool named as its tag.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/ManagerAccess.h"
#include "game/services/SubPoolDict.h"

namespace salvo {

class GameObject;
class Transform;

class Pool : public Component, public ManagerAccess<Pool> {
 public:
  // Designer list: how many copies each pool gets at set-up, on top of its template.
  struct PoolObject {
    std::string objectName;
    int objectCount = 0;
  };
  // One pool for Build: the pool's name, the prefab its copies are built from and how many
  // idle copies it starts with (the template included).
  struct PoolEntry {
    std::string name;
    PrefabRef prefab;
    int size = 1;
  };

  Ref<GameObject> Taken;  // parent of the copies in use; "Taken*" made at set-up if empty
  static inline ClassWide<Ref<Pool>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static Pool* Find() { return instance->get(); }
  // Beside the member Get(name) that takes from the pool.
  using ManagerAccess<Pool>::Get;
  SubPoolDict SubPoolDictionary;
  std::vector<PoolObject> poolObjects;
  WaitForSeconds wait_02{0.02f};

  // Builds a pool object under `parent` with one template per entry, named as the entry,
  // and fills each pool to its size. What content calls with its designer list.
  static Pool* Build(const std::vector<PoolEntry>& pools, Transform* parent = nullptr);

  // The oldest idle copy of the pool, moved under Taken and activated. Throws
  // std::out_of_range naming the pool when there is no such pool. An exhausted pool makes
  // one more copy from its template's prefab and reports it.
  GameObject* Get(const std::string& name);
  // The same, but the copy is deactivated first: the caller activates it when ready.
  GameObject* GetNoActive(const std::string& name);
  // The first idle copy, left in the pool (null when the pool is exhausted).
  GameObject* Return(const std::string& name);

  // Puts a copy back at the end of its pool, at the pool object's position. A copy whose
  // name and tag name no pool stays where it is (with the errors of itExists).
  void SendBack(GameObject* obj);
  // Hides a copy that is done (a hit marker, a weak point marker) and sends it back to the
  // scene's pool when there is one; the pool shows it again when it hands it out.
  static void HideAndSendBack(GameObject* obj);
  // SendBack after `delay` seconds of game time (skipped if the copy was destroyed).
  void SendBackDelayed(GameObject* obj, float delay);
  void SendBackAfterTime(GameObject* obj, float time);
  // Sends back the first child of parent as many times as parent had children.
  void SendBackAllChildrenOf(GameObject* parent);
  void sendBackAllTakens();

  // Adds `number` copies of the pool's first idle copy ("Number must be positive!" for 0
  // or less).
  void FillPool(const std::string& name, int number);
  void FillAllPools(int number);
  // FillPool for every entry of poolObjects; the stage is not used.
  void PoolObjectsCreation(int lastOpenedStage);

  // Turns the pool object's active children (other than Taken) into pools.
  void CreatePool(int lastOpenedStage);
  void createPool();
  // Merges the templates under poolParent whose names are new, discards the others and
  // poolParent itself, and makes pools of the new ones.
  void createPoolStageWrap(GameObject* poolParent);

  // Re-parents obj under target keeping its world pose.
  static void Set(GameObject* obj, GameObject* target);
  // Whether the pool exists; logs "<name> does not exist in SubPoolDictionary!" if not.
  bool itExists(const std::string& name) const;
  // Destroys a copy that must not come back.
  static void DestroyObject(GameObject* obj);

  void Awake() override;

 private:
  GameObject* Take(const std::string& name);
  // A copy of `original` from its prefab, named as it and placed where it is, under holder.
  static GameObject* CopyUnder(const GameObject* original, GameObject* holder);
  Routine SendBackCR(Ref<GameObject> obj, float delay);

  // The prefab of each pool's template, kept so an exhausted pool can still grow.
  std::unordered_map<std::string, PrefabRef> templates_;
  // Pools that had to grow in this scene (reported once each).
  std::unordered_set<std::string> grown_;
};

}  // namespace salvo
