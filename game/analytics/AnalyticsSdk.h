#pragma once
// The analytics back end the game reports to: named events with parameters and the three
// mission progression events. Each call becomes one line of analytics.jsonl (through
// AnalyticsWriter), for example
//   {"time":1798062000123,"type":"event","event":"miniLevelStarted","targets":4,
//    "params":{"missionID":3,"miniMissionID":1,"miniMissionName":"Untitled","balance":250}}
//   {"time":...,"type":"progression","event":"missionStarted","missionID":3,
//    "params":{"missionName":"missionStarted"}}
// "time" is milliseconds since the Unix epoch (UTC); parameters keep the order given.
// Fire and forget: nothing is returned and nothing can fail the game.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace salvo {

// One named parameter of an event.
struct AnalyticsParam {
  std::string name;
  std::variant<int, std::string> value;
};
using AnalyticsParams = std::vector<AnalyticsParam>;

class AnalyticsSdk {
 public:
  // Marks the back end set up for this application run (it needs nothing else).
  static void SetUp();
  static bool IsSetUp();

  // Progression events: "missionStarted" (with the mission's 1-based number),
  // "missionComplete" and "missionFailed".
  static void MissionStarted(int missionId, const AnalyticsParams& params);
  static void MissionComplete(const AnalyticsParams& params);
  static void MissionFailed(const AnalyticsParams& params);

  // A named event. targets is the publisher's mask of services to reach (the game always
  // passes 4); timed and internal are written only when set.
  static void LogEvent(int targets, std::string_view name, const AnalyticsParams& params,
                       bool timed = false, bool internal = false);
};

}  // namespace salvo
