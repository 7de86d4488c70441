#pragma once

#include <string>

#include "platform/core/Json.h"

// How often the collected events are sent.
enum ReportPolicy {
  REALTIME = 0,       // after every event
  BATCH = 1,          // at start and whenever the application goes to the background
  SEND_INTERVAL = 6,  // as BATCH
};

// The analytics kit's calls: started once with the app key (a setting of the
// client), the report policy and the channel; then named events, each kept as a
// line of the event log in Caches (AnalyticsEventLog, at most 1 MiB) until a batch
// reaches the collector (the kit's setting "collectorURL"): a JSON POST of the key,
// the channel, the version and the events. A batch the collector does not take with
// status 200 stays for the next one. Calls return at once from any thread; the work
// runs on a queue of the kit's own. Nothing logs the app key.
class MobClick {
 public:
  static void startWithAppkey(const std::string& appKey, ReportPolicy policy = BATCH,
                              const std::string& channelId = "");
  static void event(const std::string& eventId);
  static void event(const std::string& eventId, const std::string& label);
  // `event:attributes:`, named apart from the label form.
  static void eventAttributes(const std::string& eventId, const Json& attributes);

  // Sends what is waiting now (also what the policy would send later).
  static void sendPending();

  // The file of waiting events.
  static std::string eventLogPath();
  // Tests: returns once the queued work has run; forgets the start.
  static void waitUntilIdle();
  static void reset();

  static constexpr size_t kBatchCount = 200;
  static constexpr size_t kBatchBytes = 256u << 10;
  static constexpr double kUploadTimeout = 30;
};
