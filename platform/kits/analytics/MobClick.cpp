/*
 * Puts each event on one serial queue, which writes it to the log and, when the policy or a
 * trigger asks, posts batches to the collector. The log needs no lock because only that queue
 * touches it; the start data is set on the caller's thread but read on the queue, so it is copied
 * under a mutex. A batch leaves the log only after a 200 answer.
 */
#include "platform/kits/analytics/MobClick.h"

#include <memory>
#include <mutex>

#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/analytics/AnalyticsEventLog.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UIApplication.h"

namespace mob_click_detail {

struct Start {
  std::string appKey;
  ReportPolicy policy = BATCH;
  std::string channel;
  std::string session;
};

// Everything below runs on the kit's queue, except `start` (guarded).
struct State {
  std::mutex mutex;
  std::optional<Start> start;
  std::optional<NSNotificationCenter::ObserverToken> backgroundObserver;
};

// Never deleted, so its mutex stays usable for work still queued while the process exits.
State& state() {
  static State* s = new State();
  return *s;
}

DispatchQueue& queue() {
  static std::shared_ptr<DispatchQueue> q = DispatchQueue::serial("analytics");
  return *q;
}

std::optional<Start> currentStart() {
  std::lock_guard lock(state().mutex);
  return state().start;
}

AnalyticsEventLog& eventLog() {
  // Opened on the queue, once per app home.
  static std::unique_ptr<AnalyticsEventLog> log;
  const std::string path = MobClick::eventLogPath();
  if (!log || log->path() != path) log = std::make_unique<AnalyticsEventLog>(path);
  return *log;
}

// Sends batches until nothing is left or the collector does not take one. Queue.
void upload(const Start& start) {
  const std::string collector = VendorKitSettings::text("analytics", "collectorURL");
  // Without a collector address the events stay in the log, which its own size limit keeps
  // bounded.
  if (collector.empty()) return;
  AnalyticsEventLog& events = eventLog();
  for (;;) {
    std::vector<Json> batch = events.oldest(MobClick::kBatchCount, MobClick::kBatchBytes);
    if (batch.empty()) return;
    Json list = Json::array();
    for (const Json& event : batch) {
      // Empty objects stand in for damaged lines; they are not sent but still count in
      // batch.size() below.
      if (!event.empty()) list.push_back(event);
    }
    Json body = {{"appkey", start.appKey},
                 {"channel", start.channel},
                 {"app_version", NSBundle::mainBundle().shortVersion()},
                 {"events", list}};
    HttpRequest request(collector, "POST");
    request.setBody(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
    request.setTimeout(MobClick::kUploadTimeout);
    request.setShouldHandleCookies(false);
    const HttpResponse response = HttpClient::shared().send(request);
    if (response.failed() || response.statusCode != 200) {
      Log::info("analytics: the collector did not take a batch (status " + std::to_string(response.statusCode) +
                "); kept for later");
      return;
    }
    // A process that ends before this line sends the same batch again after the next start.
    events.removeOldest(batch.size());
  }
}

void record(Json event) {
  // The time is taken at the call, not when the queue gets to it; the session is the one current
  // when the queued work runs.
  event["time"] = Clock::nowSeconds();
  queue().async([event = std::move(event)]() mutable {
    std::optional<Start> start = currentStart();
    // An event recorded before any start is still kept, without a session, and waits for a later
    // upload.
    if (start) event["session"] = start->session;
    if (!eventLog().append(event)) Log::warning("analytics: an event could not be kept");
    if (start && start->policy == REALTIME) upload(*start);
  });
}

}  // namespace mob_click_detail

std::string MobClick::eventLogPath() { return AppHome::cachesPath() + "/analytics/events.jsonl"; }

void MobClick::startWithAppkey(const std::string& appKey, ReportPolicy policy, const std::string& channelId) {
  mob_click_detail::State& s = mob_click_detail::state();
  {
    std::lock_guard lock(s.mutex);
    // A repeated start replaces the key, policy and channel and opens a new session.
    s.start = mob_click_detail::Start{appKey, policy, channelId, SecureRandom::uuidString()};
    // The observer is added once; a second one would send twice per move to the background.
    if (!s.backgroundObserver) {
      s.backgroundObserver = NSNotificationCenter::defaultCenter().addObserverForName(
          UIApplication::kDidEnterBackgroundNotification, nullptr,
          [](const NSNotification&) { MobClick::sendPending(); });
    }
  }
  // What earlier runs left goes now.
  sendPending();
}

void MobClick::sendPending() {
  mob_click_detail::queue().async([] {
    if (std::optional<mob_click_detail::Start> start = mob_click_detail::currentStart()) {
      mob_click_detail::upload(*start);
    }
  });
}

void MobClick::event(const std::string& eventId) { mob_click_detail::record(Json{{"id", eventId}}); }

void MobClick::event(const std::string& eventId, const std::string& label) {
  mob_click_detail::record(Json{{"id", eventId}, {"label", label}});
}

void MobClick::eventAttributes(const std::string& eventId, const Json& attributes) {
  mob_click_detail::record(
      Json{{"id", eventId}, {"attributes", attributes.is_object() ? attributes : Json::object()}});
}

void MobClick::waitUntilIdle() { mob_click_detail::queue().sync([] {}); }

void MobClick::reset() {
  // The queue is drained before the lock is taken, since queued work locks the same mutex in
  // currentStart and waiting for it with the lock held would never end.
  waitUntilIdle();
  mob_click_detail::State& s = mob_click_detail::state();
  std::lock_guard lock(s.mutex);
  s.start.reset();
  if (s.backgroundObserver) NSNotificationCenter::defaultCenter().removeObserver(*s.backgroundObserver);
  s.backgroundObserver.reset();
}
