/*
 * Turns each report into one ordered JSON object and hands its text to AnalyticsWriter. Line
 * starts the object with time, type and event name, the public method adds its own fields, and
 * Send puts the parameters last and queues the result. The set-up flag is stored and reported, but
 * no event checks it.
 */
#include "game/analytics/AnalyticsSdk.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/ClassWide.h"
#include "game/analytics/AnalyticsWriter.h"

namespace salvo {

namespace {

ClassWide<bool> setUp{false};

// Keeps the order in which fields and parameters are given.
using Json = nlohmann::ordered_json;

// The clock is read here, so a line carries the moment of the call, not of the later write.
Json Line(std::string_view type, std::string_view event) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  Json line;
  line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  line["type"] = type;
  line["event"] = event;
  return line;
}

// Starts from an explicit object, so an empty list gives {} rather than null. A repeated name
// overwrites the earlier value.
Json Params(const AnalyticsParams& params) {
  Json object = Json::object();
  for (const AnalyticsParam& param : params)
    std::visit([&](const auto& value) { object[param.name] = value; }, param.value);
  return object;
}

void Send(Json& line, const AnalyticsParams& params) {
  line["params"] = Params(params);
  // Invalid UTF-8 in a name is replaced rather than throwing in the middle of a frame.
  AnalyticsWriter::Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace

void AnalyticsSdk::SetUp() {
  setUp = true;
}

bool AnalyticsSdk::IsSetUp() {
  return *setUp;
}

void AnalyticsSdk::MissionStarted(int missionId, const AnalyticsParams& params) {
  Json line = Line("progression", "missionStarted");
  line["missionID"] = missionId;
  Send(line, params);
}

void AnalyticsSdk::MissionComplete(const AnalyticsParams& params) {
  Json line = Line("progression", "missionComplete");
  Send(line, params);
}

void AnalyticsSdk::MissionFailed(const AnalyticsParams& params) {
  Json line = Line("progression", "missionFailed");
  Send(line, params);
}

void AnalyticsSdk::LogEvent(int targets, std::string_view name, const AnalyticsParams& params,
                            bool timed, bool internal) {
  Json line = Line("event", name);
  line["targets"] = targets;
  if (timed)
    line["timed"] = true;
  if (internal)
    line["internal"] = true;
  Send(line, params);
}

}  // namespace salvo
