#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resource/data/ResSync.h"
#include "app/subscriptions/data/SubscribedResRequests.h"
#include "app/resource/data/records/ResModel.h"
#include "platform/core/NSNotificationCenter.h"

class QMResInfo;

// Where the sync tells the user of a refused change (the tab's screen).
class MySubscriptionSyncHost {
 public:
  virtual ~MySubscriptionSyncHost() = default;
  virtual void displayMessageAtBottom(const std::string& text) = 0;
};

// The one owner of the subscription list's server side that no single screen owns:
// the fetches (the first appearance of any my-subscriptions screen, each change of
// user), the guest list, and the subscription broadcasts of other screens
// (SubscriptionBroadcasts). However many my-subscriptions screens live, each
// broadcast writes the store once and sends at most one request; the screens
// only rebuild their lists on "ResRefreshIfNeeded". A refused add or cancel is
// undone and the service's text goes to the host. Main thread only.
class MySubscriptionSync : public ResSyncDelegate, public std::enable_shared_from_this<MySubscriptionSync> {
 public:
  using ResList = std::vector<std::shared_ptr<QMResInfo>>;
  static constexpr const char* kGuestListPath = SubscribedResRequests::kGuestListPath;
  static constexpr double kGuestTimeoutSeconds = SubscribedResRequests::kTimeout;
  static constexpr const char* kResRefreshNotification = "ResRefreshIfNeeded";
  static constexpr const char* kUserDidChanged = "UserDidChanged";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";

  // The process's owner, observing its broadcasts from its first use.
  static std::shared_ptr<MySubscriptionSync> shared();

  void setHost(std::weak_ptr<MySubscriptionSyncHost> host) { host_ = std::move(host); }

  // Once per process, for the first screen about to show: the whole list for a
  // logged-in user with a network, else the guest list when there is a network.
  void fetchOnFirstAppearance();
  bool hasFetched() const { return fetched_; }
  // How many answers (lists, guest lists, adds, cancels) the owner has handled.
  size_t answersHandled() const { return answers_; }
  void resetFirstAppearance() { fetched_ = false; }
  // The whole list of a logged-in user; pending requests are dropped first.
  void sync();
  // The unit's list for a guest, signed, on the high-priority queue.
  void asyncGetGuestRes();
  // Merges a server list (nothing: the request failed) into the store; when the
  // store changed, "ResRefreshIfNeeded" goes out. Whether it changed.
  bool relayoutAfterGetResInfos(const std::optional<ResList>& server);

  // The broadcasts (also callable directly).
  void didAddRssSite(const ResModel& model);
  void didRemoveRssSite(const ResModel& model);
  void didCreateResSite(const QMResInfo& res);
  void didRemoveResSite(const QMResInfo& res);
  void didExitCourse(const std::string& resUID);
  void userDidChange();

  void ResSyncActionDidFinished(int32_t action, const std::string& result, const ResModel& rssSite) override;
  void ResSyncActionDidFailed(int32_t action, const HttpResponse& error, const ResModel& rssSite) override;

  ~MySubscriptionSync() override;

 private:
  MySubscriptionSync() = default;
  void observe();
  static bool loggedIn();
  static void postRefresh();
  void undo(int32_t action, const ResModel& model, const std::string& text);

  std::shared_ptr<ResSync> resSync_;
  std::weak_ptr<MySubscriptionSyncHost> host_;
  std::vector<NSNotificationCenter::ObserverToken> tokens_;
  // The rows the owner stored or removed for a request still unanswered.
  std::vector<std::shared_ptr<QMResInfo>> pendingAdds_;
  std::vector<std::shared_ptr<QMResInfo>> pendingRemovals_;
  bool fetched_ = false;
  size_t answers_ = 0;
};
