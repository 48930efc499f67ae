#pragma once
// Appends analytics lines to analytics.jsonl in the data folder from a background thread,
// so a frame never waits for the disk. Append only queues the line; the writer thread
// appends queued lines in batches and flushes each batch to the file.
//
// Failures never reach the game: when the file cannot be opened or written (a full disk, a
// read-only folder, something not a regular file in its place), the batch is kept and tried
// again before the next one (up to 10,000 lines, the oldest dropped first), and one error
// naming the file and the reason is logged (once per Open, from the main thread, at the next
// Append, Flush or Close). A batch goes in whole or not at all: a write cut short is cut back
// off, so no line is ever torn.
//
// A line cut short by a crash is removed when the file is next opened, so every line of
// the file is a whole JSON document. Before Open (and after Close) lines are dropped.
#include <filesystem>
#include <string>

namespace salvo {

class AnalyticsWriter {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Starts the writer thread for dataDir/analytics.jsonl (closing a previous one first).
  // Touches no file itself: the thread opens the file with its first batch.
  static void Open(const std::filesystem::path& dataDir);
  // Writes what is queued, then stops the thread.
  static void Close();
  static bool IsOpen();

  // Queues one line (a JSON document without its newline). Main thread; never waits for
  // the disk.
  static void Append(std::string line);
  // Waits until every line queued so far has been written or dropped. For quitting and
  // tests; the game's frames never call it.
  static void Flush();
};

}  // namespace salvo
