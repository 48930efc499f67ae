/*
 * Keeps idle copies under inactive holders and lends them out by moving them under Taken. Awake
 * runs createPool, which turns each active child into a holder with its first copy, and then
 * PoolObjectsCreation, which fills the holders. Get and GetNoActive both draw through Take, and
 * SendBack moves a copy home by its name or tag. Parenthood alone records whether a copy is idle
 * or in use, so code that re-parents a copy changes what the pool sees.
 */
#include "game/services/Pool.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace salvo {

Pool* Pool::Build(const std::vector<PoolEntry>& pools, Transform* parent) {
  GameObject* root = GameObject::Create("Pool", parent);
  // Inactive until the templates and the fill list are in place: set-up runs on waking.
  root->SetActive(false);
  Pool* pool = root->AddComponent<Pool>();
  for (const PoolEntry& entry : pools) {
    GameObject* templ = Prefabs::Instantiate(entry.prefab, root->transform());
    if (templ == nullptr) {
      LogError("pool " + entry.name + ": prefab '" + entry.prefab.name + "' could not be built");
      continue;
    }
    templ->SetName(entry.name);
    templ->SetActive(true);
    // The template is itself the first idle copy: size 5 asks for 4 more, and size 1 adds no entry
    // because FillPool rejects 0.
    if (entry.size > 1)
      pool->poolObjects.push_back({entry.name, entry.size - 1});
    else if (entry.size < 1)
      LogError("pool " + entry.name + ": size must be at least 1");
  }
  root->SetActive(true);
  return pool;
}

void Pool::Awake() {
  instance = Ref<Pool>(this);
  // The holders must exist before the fill, because FillPool looks them up by name and copies
  // their first child.
  createPool();
  PoolObjectsCreation(0);
}

void Pool::createPool() {
  Transform* self = transform();
  // Gathered first because the next loop re-parents these children, which would disturb a walk
  // over the live list.
  std::vector<GameObject*> templates;
  for (Transform* child : self->children()) {
    // Holders are inactive, so a later call passes over them and picks up only newly added
    // templates.
    if (child->gameObject()->activeSelf() && child->gameObject() != Taken.get())
      templates.push_back(child->gameObject());
  }
  for (GameObject* templ : templates) {
    GameObject* holder = GameObject::Create(templ->name());
    holder->transform()->SetPosition(self->position());
    Set(templ, holder);
    // The holder's inactivity is what hides the idle copies; their own active flags may stay on.
    holder->SetActive(false);
    SubPoolDictionary.Set(templ->name(), holder);
    // A template that no prefab built is still lent out, but its pool can neither be filled nor
    // grow.
    if (templ->prefab() != nullptr)
      templates_[templ->name()] = *templ->prefab();
  }
  // New holders were created outside the pool object and are attached here; those already in place
  // are skipped.
  for (const SubPoolDict::Entry& entry : SubPoolDictionary.entries()) {
    GameObject* holder = entry.second.get();
    if (holder != nullptr && holder->transform()->parent() != self)
      holder->transform()->SetParent(self, true);
  }
  if (!Taken) {
    GameObject* taken = GameObject::Create("Taken*");
    taken->transform()->SetParent(self, true);
    Taken = Ref<GameObject>(taken);
  }
}

void Pool::CreatePool(int /*lastOpenedStage*/) {
  createPool();
}

void Pool::createPoolStageWrap(GameObject* poolParent) {
  Transform* from = poolParent->transform();
  const int count = from->childCount();
  std::vector<GameObject*> discarded{poolParent};
  for (int i = 0; i < count; ++i) {
    // Both branches take the child away from poolParent, so the next one is again child 0. The
    // count is read beforehand because childCount shrinks along the way.
    GameObject* child = from->GetChild(0)->gameObject();
    if (SubPoolDictionary.ContainsKey(child->name())) {
      child->transform()->SetParent(nullptr, true);
      discarded.push_back(child);
    } else {
      Set(child, gameObject());
    }
  }
  for (GameObject* obj : discarded)
    Object::Destroy(obj);
  // The children moved above are plain active children until this call gives them holders.
  createPool();
}

void Pool::PoolObjectsCreation(int /*lastOpenedStage*/) {
  for (const PoolObject& entry : poolObjects)
    FillPool(entry.objectName, entry.objectCount);
}

GameObject* Pool::CopyUnder(const GameObject* original, GameObject* holder) {
  // Built straight under the inactive holder, so the copy does not wake until taken.
  GameObject* copy = Prefabs::Instantiate(original, holder->transform());
  if (copy == nullptr)
    return nullptr;
  // The name is the way home: SendBack looks up the pool by it.
  copy->SetName(original->name());
  copy->transform()->SetPositionAndRotation(original->transform()->position(),
                                            original->transform()->rotation());
  return copy;
}

void Pool::FillPool(const std::string& name, int number) {
  if (number <= 0) {
    LogError("Number must be positive!");
    return;
  }
  // An unknown name throws here instead of being logged.
  GameObject* holder = SubPoolDictionary.At(name);
  if (holder->transform()->childCount() == 0) {
    LogError(name + " has no idle copy to fill from");
    return;
  }
  const GameObject* templ = holder->transform()->GetChild(0)->gameObject();
  if (templ->prefab() == nullptr) {
    LogError(name + " cannot be filled: its template was not built by a prefab");
    return;
  }
  for (int i = 0; i < number; ++i)
    CopyUnder(templ, holder);
}

void Pool::FillAllPools(int number) {
  if (number <= 0) {
    LogError("Number must be positive!");
    return;
  }
  // A copy of the list: filling never adds pools, but the names must outlive the loop.
  const std::vector<SubPoolDict::Entry> entries = SubPoolDictionary.entries();
  for (const SubPoolDict::Entry& entry : entries)
    FillPool(entry.first, number);
}

// Finds or makes an idle copy but leaves it under its holder. The caller must re-parent it, or the
// next Take returns the same one.
GameObject* Pool::Take(const std::string& name) {
  GameObject* holder = SubPoolDictionary.At(name);
  if (holder->transform()->childCount() == 0) {
    // Pool sizes are content; running dry is reported and served rather than crashing
    // the caller.
    const auto templ = templates_.find(name);
    if (templ == templates_.end()) {
      LogError(name + " pool is empty and has no prefab to grow from");
      return nullptr;
    }
    // The copy is made, so this is a sizing hint for the designer: once per pool.
    if (grown_.insert(name).second)
      LogWarning(name + " pool is empty; more copies are being made (raise its size)");
    // The holder is empty at this point, so the new copy becomes child 0 and is what the last line
    // returns.
    GameObject* copy = Prefabs::Instantiate(templ->second, holder->transform());
    if (copy == nullptr)
      return nullptr;
    copy->SetName(name);
    copy->transform()->SetPosition(transform()->position());
  }
  return holder->transform()->GetChild(0)->gameObject();
}

GameObject* Pool::Get(const std::string& name) {
  GameObject* copy = Take(name);
  if (copy == nullptr)
    return nullptr;
  // Moved first, since under the inactive holder activation would not wake it. The activation then
  // covers copies whose own flag was switched off, as HideAndSendBack does.
  Set(copy, Taken.get());
  copy->SetActive(true);
  return copy;
}

GameObject* Pool::GetNoActive(const std::string& name) {
  GameObject* copy = Take(name);
  if (copy == nullptr)
    return nullptr;
  // Switched off before the move; a copy whose own flag is still on would otherwise wake as soon
  // as it left the inactive holder.
  copy->SetActive(false);
  Set(copy, Taken.get());
  return copy;
}

// Only a look at the next copy: unlike Get, it neither moves it nor grows an empty pool.
GameObject* Pool::Return(const std::string& name) {
  GameObject* holder = SubPoolDictionary.At(name);
  if (holder->transform()->childCount() == 0)
    return nullptr;
  return holder->transform()->GetChild(0)->gameObject();
}

void Pool::SendBack(GameObject* obj) {
  SALVO_ASSERT(obj != nullptr, "SendBack of no object");
  const std::string* pool = nullptr;
  // The name goes before the tag. Each failed lookup logs an error, so a copy that is found by its
  // tag still logs one for its name.
  if (itExists(obj->name()))
    pool = &obj->name();
  else if (itExists(obj->tag()))
    pool = &obj->tag();
  if (pool == nullptr)
    return;
  obj->transform()->SetPosition(transform()->position());
  // The copy's own active flag is left alone; being under the inactive holder is enough to hide
  // it.
  Set(obj, SubPoolDictionary.At(*pool));
}

void Pool::HideAndSendBack(GameObject* obj) {
  // Done before the pool is looked up, so the object disappears even in a scene without a pool.
  obj->SetActive(false);
  if (Pool* pool = Find())
    pool->SendBack(obj);
}

void Pool::SendBackDelayed(GameObject* obj, float delay) {
  StartCoroutine(SendBackCR(Ref<GameObject>(obj), delay));
}

void Pool::SendBackAfterTime(GameObject* obj, float time) {
  StartCoroutine(SendBackCR(Ref<GameObject>(obj), time));
}

Routine Pool::SendBackCR(Ref<GameObject> obj, float delay) {
  // The reference is tested after the wait because the copy may have been destroyed in the
  // meantime.
  co_await WaitForSeconds(delay);
  if (obj)
    SendBack(obj.get());
}

void Pool::SendBackAllChildrenOf(GameObject* parent) {
  // Read once, as each successful send takes child 0 away and moves the next one up.
  const int count = parent->transform()->childCount();
  for (int i = 0; i < count; ++i)
    SendBack(parent->transform()->GetChild(0)->gameObject());
}

void Pool::sendBackAllTakens() {
  SendBackAllChildrenOf(Taken.get());
}

void Pool::Set(GameObject* obj, GameObject* target) {
  // A null target detaches obj from its parent; the true keeps its world pose in both cases.
  obj->transform()->SetParent(target != nullptr ? target->transform() : nullptr, true);
}

bool Pool::itExists(const std::string& name) const {
  if (SubPoolDictionary.ContainsKey(name))
    return true;
  LogError(name + " does not exist in SubPoolDictionary!");
  return false;
}

void Pool::DestroyObject(GameObject* obj) {
  Object::Destroy(obj);
  LogDebug("object destroyed");
}

}  // namespace salvo
