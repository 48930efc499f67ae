/*
 * Moves fragment states between a ship's pieces and the mission's record, which is decoded once
 * and shared by all savers. Registration fills the lookups by id and by transform; loading and
 * saving both walk the id lookup, so a piece not registered before Awake is not restored there.
 * Saving is driven by the complete panel's event.
 */
#include "game/ships/BattleshipSaver.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/SaveRecord.h"
#include "engine/time/Time.h"
#include "game/core/MissionManager.h"
#include "game/ships/BattleshipBase.h"
#include "game/ships/FragmentGraph.h"
#include "game/ships/SavePiece.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/CompletePanel.h"

namespace salvo {
namespace {
constexpr const char* kDataKeyPrefix = "BattleshipPieceData";
// Null when the canvas or its panel is absent. Start then subscribes to nothing, and OnDestroy has
// nothing to unsubscribe from.
Event<>* CompletePanelPresented() {
  CanvasManager* canvas = CanvasManager::Find();
  if (canvas == nullptr || !canvas->completePanel)
    return nullptr;
  return &canvas->completePanel->OnCompletePanelPresented;
}
// The mission's record decoded once for all the ships of a target (thousands of fragments),
// kept while the save file is unchanged.
struct DecodedRecord {
  std::string key;
  std::uint64_t revision = 0;
  BattleshipPieceData data;
};
DecodedRecord& Decoded() {
  static DecodedRecord decoded;
  return decoded;
}
// Decodes again when the mission's key or the file's revision differs from the cached one. The
// result refers to the single shared record: edits through it are seen by every ship, and a later
// call with another key replaces its contents.
BattleshipPieceData& MissionRecord(const std::string& key) {
  DecodedRecord& decoded = Decoded();
  if (decoded.key != key || decoded.revision != SaveFile::revision()) {
    decoded.data = SaveFile::Load(key, BattleshipPieceData{});
    decoded.key = key;
    decoded.revision = SaveFile::revision();
  }
  return decoded.data;
}

int MissionIndex() {
  const MissionManager* missions = MissionManager::Find();
  return missions != nullptr ? missions->currentMissionIndex : 0;
}
}  // namespace

std::string BattleshipSaver::DataKey(int missionIndex) {
  return kDataKeyPrefix + std::to_string(missionIndex);
}

void BattleshipSaver::DropRecordsBefore(int missionIndex) {
  const std::string_view prefix = kDataKeyPrefix;
  for (const std::string& key : SaveFile::Keys()) {
    if (!key.starts_with(prefix) || key.size() == prefix.size())
      continue;
    int mission = 0;
    const char* first = key.data() + prefix.size();
    const char* last = key.data() + key.size();
    const auto [end, error] = std::from_chars(first, last, mission);
    // The whole suffix must be a number: with missionIndex 8, "BattleshipPieceData7" is deleted,
    // while "BattleshipPieceData7x" and "BattleshipPieceData8" stay.
    if (error == std::errc() && end == last && mission < missionIndex)
      SaveFile::DeleteKey(key);
  }
}

BattleshipSaver::BattleshipSaver() {
  onLoadOpCompletedEvent.AddListener([] {});
}

void BattleshipSaver::Awake() {
  // Each saver takes this slot over as it wakes, so with several ships Find returns the last one,
  // and only that one registers the enlisted fragments in OnLoadOpCompleted.
  instance = Ref<BattleshipSaver>(this);
  if (!battleship)
    battleship = Ref<BattleshipBase>(GetComponent<BattleshipBase>());
  TryLoadData();
  Invoke("OnLoadOpCompleted", &BattleshipSaver::OnLoadOpCompleted, Time::fixedDeltaTime());
}

void BattleshipSaver::Start() {
  if (Event<>* presented = CompletePanelPresented())
    presented->AddListener(this, &BattleshipSaver::OnCompletePanelPresented);
}

void BattleshipSaver::OnDestroy() {
  if (Event<>* presented = CompletePanelPresented())
    presented->RemoveListener(this, &BattleshipSaver::OnCompletePanelPresented);
}

bool BattleshipSaver::TryLoadData() {
  const BattleshipPieceData& record = MissionRecord(DataKey(MissionIndex()));
  if (record.IsNull() || !battleship)
    return false;
  const auto own = record.shipHealths.find(battleship->battleshipIndex);
  // A ship without an entry of its own falls back to the health of whichever ship saved last.
  battleship->shipHealth = own != record.shipHealths.end() ? own->second : record.shipHealth;
  fracturePiecesByData.clear();
  for (const auto& [id, data] : record.fracturePieces) {
    const auto piece = fracturePiecesByComponent.find(id);
    if (piece == fracturePiecesByComponent.end() || !piece->second)
      continue;  // another ship's fragment, or one this ship no longer has
    fracturePiecesByData[id] = data;
    piece->second->SetData(data, *battleship);
  }
  return true;
}

void BattleshipSaver::SaveData() {
  if (!battleship)
    return;
  fracturePiecesByData.clear();
  for (const auto& [id, piece] : fracturePiecesByComponent)
    if (piece)
      fracturePiecesByData[id] = piece->GetData(*battleship);
  const std::string key = DataKey(MissionIndex());
  // This is the cached record itself, so the merge replaces this ship's ids and leaves the others:
  // with 1 to 3 stored by another ship and 4 and 5 here, all five are written.
  BattleshipPieceData& record = MissionRecord(key);
  for (const auto& [id, data] : fracturePiecesByData)
    record.fracturePieces[id] = data;
  record.shipHealth = battleship->shipHealth;
  record.shipHealths[battleship->battleshipIndex] = battleship->shipHealth;
  record.nonNull = true;
  SaveFile::Save(key, record);
  Decoded().revision = SaveFile::revision();  // it holds what was just saved
}

void BattleshipSaver::OnCompletePanelPresented() {
  SaveData();
}

SavePiece* BattleshipSaver::GetPieceByTransform(const Transform* tm) const {
  const auto found = fracturePiecesByComponentTransform.find(tm);
  return found != fracturePiecesByComponentTransform.end() ? found->second.get() : nullptr;
}

void BattleshipSaver::OnLoadOpCompleted() {
  LoadOpCompleted = true;
  // The fragments met during the load register now, as their trigger contacts would.
  if (instance->get() == this)
    FragmentGraph::RegisterEnlisted();
  onLoadOpCompletedEvent.Invoke();
}

// Empties the lookups so that a repeated run doesn't report every id as a duplicate, and finds the
// ship first because Register reads each piece's state relative to it.
void BattleshipSaver::BeginRegistration() {
  fracturePiecesByComponent.clear();
  fracturePiecesByComponentTransform.clear();
  fracturePiecesByData.clear();
  battleship = Ref<BattleshipBase>(GetComponent<BattleshipBase>());
}

void BattleshipSaver::Register(SavePiece* piece) {
  // Pieces keep the stable ids the content gave them (an object's instance id would change
  // from run to run and orphan the records).
  const int id = piece->templateID;
  // emplace keeps the first holder of an id. The second also gets no transform entry, so
  // GetPieceByTransform returns null for it.
  if (!fracturePiecesByComponent.emplace(id, Ref<SavePiece>(piece)).second) {
    LogError("BattleshipSaver on " + gameObject()->name() + ": fragment id " + std::to_string(id) +
             " is used twice; the second is not saved");
    return;
  }
  fracturePiecesByComponentTransform[piece->transform()] = Ref<SavePiece>(piece);
  if (battleship)
    fracturePiecesByData[id] = piece->GetData(*battleship);
}

Routine BattleshipSaver::InitializeCR(std::function<void()> onProcessed, int perFrame) {
  BeginRegistration();
  // A copy, because the coroutine is suspended between frames and savePieceList may change in the
  // meantime, which would invalidate the loop's iterators.
  const std::vector<Ref<SavePiece>> pieces = savePieceList;
  int done = 0;
  for (const Ref<SavePiece>& piece : pieces) {
    if (piece)
      Register(piece.get());
    // Empty entries count towards the share too. With 25 entries and perFrame 10 it pauses after
    // 10 and 20, and onProcessed runs three times, the last after the loop. A perFrame of 0 or
    // less does everything without a pause.
    if (perFrame > 0 && ++done % perFrame == 0) {
      if (onProcessed)
        onProcessed();
      co_await NextFrame();
    }
  }
  if (onProcessed)
    onProcessed();
}

void BattleshipSaver::Author() {
  BeginRegistration();
  for (const Ref<SavePiece>& piece : savePieceList)
    if (piece)
      Register(piece.get());
}

}  // namespace salvo
