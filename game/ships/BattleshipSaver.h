#pragma once
// The warship's destruction saver: keeps which of the ship's fragments broke off across the
// attempts of a mission. At creation it restores the fragments saved as broken (and the ship's
// health), then, one physics step later, announces that the load is complete (the fragment
// graph waits for that). When the complete panel appears it writes the fragments' states.
//
// The record "BattleshipPieceData" + mission index belongs to the mission: every ship of a
// target merges its own fragments into it (their ids are unique across the target) and reads
// back only its own, so a group's ships do not overwrite each other.
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/ManagerAccess.h"
#include "game/ships/BattleshipPieceData.h"

namespace salvo {

class BattleshipBase;
class SavePiece;
class Transform;

class BattleshipSaver : public Component, public ManagerAccess<BattleshipSaver> {
 public:
  static inline ClassWide<Ref<BattleshipSaver>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static BattleshipSaver* Find() { return instance->get(); }

  // The ship's saveable fragments (filled by SavePieceAdder).
  std::vector<Ref<SavePiece>> savePieceList;
  // This ship's entries of the last load or save.
  std::map<int, FracturePieceData> fracturePiecesByData;
  Ref<BattleshipBase> battleship;  // on the same object
  std::map<int, Ref<SavePiece>> fracturePiecesByComponent;
  std::unordered_map<const Transform*, Ref<SavePiece>> fracturePiecesByComponentTransform;
  bool LoadOpCompleted = false;
  Event<> onLoadOpCompletedEvent;

  static std::string DataKey(int missionIndex);
  // Deletes the fragment records of missions before this one: the counter only grows, so
  // they are never read again, and the save file would grow with every mission.
  static void DropRecordsBefore(int missionIndex);

  BattleshipSaver();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Restores the mission's record; false when there is none.
  bool TryLoadData();
  void SaveData();
  void OnCompletePanelPresented();
  SavePiece* GetPieceByTransform(const Transform* tm) const;
  void OnLoadOpCompleted();

  // Authoring: registers every piece of savePieceList under its id, `perFrame` pieces a frame
  // (raising onProcessed after each frame's share). Author() does it all at once, as the
  // content builder needs.
  Routine InitializeCR(std::function<void()> onProcessed, int perFrame);
  void Author();

 private:
  void Register(SavePiece* piece);
  void BeginRegistration();
};

}  // namespace salvo
