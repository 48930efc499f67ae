// salvo_state_check DIR: opens a data folder as the game's next start would and prints what
// it found on one line, for the crash soak:
//   state quarantined Q errors E generation G mission M battleshipLevel B money X records H
// Q counts files moved aside (never expected), E the error lines the opening wrote.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/Storage.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: salvo_state_check DATA_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  salvo::Log::StartCapture();
  salvo::Storage::Open(dir);
  int errors = 0;
  for (const std::string& line : salvo::Log::Captured())
    if (line.starts_with("error")) {
      std::fprintf(stderr, "%s\n", line.c_str());
      ++errors;
    }
  int quarantined = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
      ++quarantined;
  std::printf(
      "state quarantined %d errors %d generation %llu mission %d battleshipLevel %d money %d "
      "records %016llx\n",
      quarantined, errors, static_cast<unsigned long long>(salvo::Prefs::generation()),
      salvo::Prefs::GetInt("mission"), salvo::Prefs::GetInt("BattleshipLevel"),
      salvo::Prefs::GetInt("money"),
      static_cast<unsigned long long>(salvo::SaveFile::RecordsDigest()));
  salvo::Storage::Close();
  return 0;
}
