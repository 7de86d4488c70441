#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/resource/data/RssSync.h"
#include "app/webapp/data/records/LauncherBindingSync.h"

// The launcher home's binding sync on the source sync client: a bind or unbind
// that fails, or that the server answers with "result" 0 or 2, is kept as the
// user's pending action (`RssSyncUtils`) and sent again by `resendPendingActions`.
class LauncherBindingSyncClient final : public LauncherBindingSync,
                                        public RssSyncDelegate,
                                        public std::enable_shared_from_this<LauncherBindingSyncClient> {
 public:
  static std::shared_ptr<LauncherBindingSyncClient> create();

  void bindApp(const std::shared_ptr<RssAppInfo>& app) override;
  void unbindApp(const std::shared_ptr<RssAppInfo>& app) override;
  void subscribeSource(const std::string& siteUUID, int64_t siteType) override;
  void cancelSource(const std::string& siteUUID, int64_t siteType) override;
  void resendPendingActions(const std::string& user) override;
  void cancelAllRequests() override;
  // The binds and subscriptions still waiting for the server's answer.
  size_t runningRequestCount() const { return sync_->runningRequestCount(); }

  void RssSyncActionDidFinished(int32_t action, const std::optional<Json>& result, const ResModel& rssSite) override;
  void RssSyncActionDidFailed(int32_t action, const HttpResponse& error, const ResModel& rssSite) override;

 private:
  void savePending(int32_t action, const ResModel& site);

  std::shared_ptr<RssSync> sync_;
};
