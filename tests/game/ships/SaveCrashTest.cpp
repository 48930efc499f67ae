// A save interrupted at any moment never costs the player the records: a child process saves
// a carrier group's fragment records in a loop and is killed (SIGKILL) at a random moment;
// the save file then always loads, and every record holds one whole generation, no older
// than the last one seen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/storage/SaveFile.h"
#include "engine/storage/SaveRecord.h"
#include "game/ships/BattleshipPieceData.h"

namespace salvo {
namespace {

constexpr int kShips = 4;
constexpr int kFragmentsPerShip = 1000;

std::string Key(int ship) {
  return "BattleshipPieceData" + std::to_string(ship);
}

// Every number in the record of `generation` says which generation it is.
BattleshipPieceData Generation(int generation) {
  BattleshipPieceData data;
  const float g = static_cast<float>(generation);
  for (int i = 0; i < kFragmentsPerShip; ++i)
    data.fracturePieces[i] = {i % 2 == 0, Vector3(g), Vector3(g, g, g), std::nullopt};
  data.shipHealth = g;
  data.nonNull = true;
  return data;
}

// The record's generation, or -1 when its numbers disagree (a torn write).
int GenerationOf(const BattleshipPieceData& data) {
  if (data.IsNull())
    return 0;
  const int g = static_cast<int>(data.shipHealth);
  if (data.fracturePieces.size() != static_cast<std::size_t>(kFragmentsPerShip))
    return -1;
  for (const auto& [id, piece] : data.fracturePieces)
    if (piece.positionToShip != Vector3(static_cast<float>(g)) ||
        piece.directionToShip != Vector3(static_cast<float>(g)) || piece.pieceDie != (id % 2 == 0))
      return -1;
  return g;
}

void SaveGeneration(int generation) {
  for (int ship = 0; ship < kShips; ++ship)
    SaveFile::Save(Key(ship), Generation(generation));
  SaveFile::Flush();
}

// Saves generation after generation, writing a byte to `progress` after each one.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int from, int progress) {
  SaveFile::Open(dir);
  for (int generation = from;; ++generation) {
    SaveGeneration(generation);
    const char done = 1;
    if (::write(progress, &done, 1) != 1)
      std::_Exit(1);
  }
}

TEST(SaveCrashTest, KilledWhileSavingTheFileAlwaysLoadsWholeRecords) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("salvo-save-crash-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // How long one generation takes here (sanitizer builds are many times slower): the kill
  // comes at a random moment within the next one.
  SaveFile::Open(dir);
  const auto start = std::chrono::steady_clock::now();
  SaveGeneration(0);
  const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  SaveFile::Close();
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> finished(0, 2);
  std::uniform_int_distribution<long> into(0, std::max<long>(1, oneSave.count()));
  int seen = 0;  // the newest generation loaded so far
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(dir, seen + 1, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    // Let it finish a few generations, then kill it somewhere in the next one.
    char done = 0;
    for (int k = finished(random); k > 0; --k)
      ASSERT_EQ(::read(pipeEnds[0], &done, 1), 1);
    std::this_thread::sleep_for(std::chrono::microseconds(into(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    SaveFile::Open(dir);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      ASSERT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
          << "the file did not load: " << entry.path();
    int newest = 0;
    for (int ship = 0; ship < kShips; ++ship) {
      const int g = GenerationOf(SaveFile::Load(Key(ship), BattleshipPieceData{}));
      ASSERT_GE(g, 0) << "record " << ship << " is torn";
      ASSERT_GE(g, seen) << "record " << ship << " went back to an older state";
      newest = std::max(newest, g);
    }
    seen = newest;
    SaveFile::Close();
  }
  EXPECT_GT(seen, 0) << "no save ever completed";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace salvo
