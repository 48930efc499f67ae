/*
 * Names a folder from two random numbers, creates it on construction and deletes it with its
 * contents on destruction. In between, a test can write, read and list files directly, without
 * going through the storage code it is testing.
 */
#pragma once
// A fresh folder under the system temporary folder for one test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace salvo::test {

class TempDir {
 public:
  TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("salvo-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error code, remove_all reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would share the folder, and the first of the two to be destroyed would delete it under
  // the other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void WriteFile(const std::string& name, const std::string& contents) const {
    // The unnamed stream closes at the end of the statement, so the contents are written out
    // before the caller goes on.
    std::ofstream(path_ / name, std::ios::binary) << contents;
  }
  std::string ReadFile(const std::string& name) const {
    // A missing file reads as an empty string, the same as an empty file.
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Names of the entries in the folder that start with the prefix.
  std::vector<std::string> Entries(const std::string& prefix) const {
    std::vector<std::string> names;
    // Lists this folder only, not its subfolders, and in no particular order.
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      std::string name = entry.path().filename().string();
      if (name.starts_with(prefix))
        names.push_back(name);
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace salvo::test
