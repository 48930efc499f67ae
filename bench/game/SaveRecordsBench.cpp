// Saving and loading the fragment records of the carrier group (four ships, about 4,000
// fragments; target: each under 10 ms): the savers' records written to the save file and
// the file written to disk, then the file read back and every saver's fragments restored.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "game/core/GameManager.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/SavePiece.h"
#include "game/strike/_3DButtonListener.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

// The strike of the carrier group, with every tenth fragment broken off.
std::vector<BattleshipSaver*> CarrierGroupSavers(testing::HeadlessGame& game) {
  std::vector<BattleshipSaver*> savers;
  if (!game.Begin(1))
    return savers;
  Prefs::SetInt("BattleshipLevel", 5);
  if (!game.Launch() || !game.RunUntilPhase(Phase::strike, 4000))
    return savers;
  for (const Ref<BattleshipBase>& ship : _3DButtonListener::Get().battleships)
    if (auto* saver = ship->GetComponent<BattleshipSaver>()) {
      savers.push_back(saver);
      int i = 0;
      for (const auto& [id, piece] : saver->fracturePiecesByComponent)
        if (piece && i++ % 10 == 0)
          piece->pieceDie = true;
    }
  return savers;
}

int Fragments(const std::vector<BattleshipSaver*>& savers) {
  int count = 0;
  for (const BattleshipSaver* saver : savers)
    count += static_cast<int>(saver->fracturePiecesByComponent.size());
  return count;
}

void BM_SaveCarrierGroupRecords(benchmark::State& state) {
  testing::HeadlessGame game("bench-save-records");
  const std::vector<BattleshipSaver*> savers = CarrierGroupSavers(game);
  if (savers.size() != 4) {
    state.SkipWithError("the carrier group's strike never opened");
    return;
  }
  for (auto _ : state) {
    for (BattleshipSaver* saver : savers)
      saver->SaveData();
    if (!SaveFile::Flush())
      state.SkipWithError("the save file was not written");
  }
  state.counters["fragments"] = Fragments(savers);
}
BENCHMARK(BM_SaveCarrierGroupRecords)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_LoadCarrierGroupRecords(benchmark::State& state) {
  testing::HeadlessGame game("bench-load-records");
  const std::vector<BattleshipSaver*> savers = CarrierGroupSavers(game);
  if (savers.size() != 4) {
    state.SkipWithError("the carrier group's strike never opened");
    return;
  }
  for (BattleshipSaver* saver : savers)
    saver->SaveData();
  SaveFile::Flush();
  for (auto _ : state) {
    SaveFile::Open(game.dataDir());
    for (BattleshipSaver* saver : savers)
      if (!saver->TryLoadData())
        state.SkipWithError("no record");
  }
  state.counters["fragments"] = Fragments(savers);
}
BENCHMARK(BM_LoadCarrierGroupRecords)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace salvo
