/*
 * Downloads launcher icons on worker queues and reports finished files through one callback. The
 * work is split into jobs built by the caller, a blocking download on the worker, and short steps
 * posted back that touch the shared state. Workers hold that state only weakly, so a reply that
 * outlives the owning object finds nothing to change or call. Each refreshAll run has its own
 * cancel flag; a fetchNew run has none, but times its callback by the start time refreshAll
 * stored.
 */
#include "app/webapp/screens/LauncherIcons.h"

#include <chrono>
#include <filesystem>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/webapp/data/WebAppKinds.h"
#include "app/webapp/data/WebAppPageRequests.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

namespace {

// One icon to fetch, taken on the main thread so that the worker reads no record.
struct LauncherIconJob {
  std::string siteUUID;
  std::string path;
  std::string address;
};

LauncherIconJob launcherIconJob(const RssAppInfo& app) {
  return {app.siteUUID, LauncherIcons::iconPathOf(app.siteUUID, app.siteType), LauncherIcons::addressOf(app)};
}

// Blocking: only a picture replaces the icon file.
bool launcherIconDownload(const LauncherIconJob& job) {
  return WebAppPageRequests::downloadIcon(
      job.address, job.path, WebAppKinds::kTimeoutSeconds,
      [](const std::vector<uint8_t>& body) { return UIImage::imageWithData(body) != nullptr; });
}

}  // namespace

struct LauncherIcons::Shared {
  Shown shown;
  Clock clock;
  double lastRefresh = 0;
  // Counts runs, not icons. refreshAll and fetchNew each add one and take it off in their last
  // step, so a cancelled refresh still counts until its closing step has run.
  int busy = 0;

  double now() const {
    if (clock) return clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
};

LauncherIcons::LauncherIcons(Shown shown) : shared_(std::make_shared<Shared>()) { shared_->shown = std::move(shown); }

LauncherIcons::~LauncherIcons() {
  if (cancelled_) *cancelled_ = true;
}

std::string LauncherIcons::iconPathOf(const std::string& siteUUID, int64_t siteType) {
  const std::string folder = stringWithFormat("%@/%@/%@", BaseAppConfigInfo::applicationPrivateDocumentsDirectory(),
                                              std::string("fvRes/rssResource"), siteUUID);
  // The error code overload keeps a failed folder creation from throwing; the path is returned
  // either way.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return stringWithFormat(siteType == RssAppInfo::kSiteType ? "%@/%@_cover.png" : "%@/%@_cover.jpg", folder,
                          siteUUID);
}

std::string LauncherIcons::addressOf(const RssAppInfo& app) {
  if (app.siteLogoURL.size() <= 5) return "";
  // At a screen scale of 3 the side is 120, so "{WIDTH}x{HEIGHT}" becomes "120x120". The cast
  // drops any fraction.
  const std::string side = std::to_string(static_cast<int>(kIconPoints * UIScreen::mainScreen().scale()));
  return Strings::replaceAll(Strings::replaceAll(app.siteLogoURL, "{WIDTH}", side), "{HEIGHT}", side);
}

double LauncherIcons::lastRefreshTime() const { return shared_->lastRefresh; }

bool LauncherIcons::isBusy() const { return shared_->busy > 0; }

void LauncherIcons::setClockForTesting(Clock clock) { shared_->clock = std::move(clock); }

void LauncherIcons::refreshAll(const std::vector<std::shared_ptr<RssAppInfo>>& apps, bool force) {
  Shared& shared = *shared_;
  // With the last run begun at 1000, an unforced call at 8200 still returns, as 7200 is not past
  // the interval, while one at 8201 goes on. A stored 0 means no run yet.
  if (!force && shared.lastRefresh != 0 && shared.now() - shared.lastRefresh <= kRefreshInterval) return;
  shared.lastRefresh = shared.now();
  // The running worker keeps its own pointer to the old flag, so raising it and then replacing the
  // member stops that run before its next icon and leaves the new run alone. A download already
  // under way finishes.
  if (cancelled_) *cancelled_ = true;
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  cancelled_ = cancelled;
  std::vector<LauncherIconJob> jobs;
  for (const auto& app : apps)
    if (app && app->siteType == RssAppInfo::kSiteType) jobs.push_back(launcherIconJob(*app));
  ++shared.busy;
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  std::weak_ptr<Shared> weak = shared_;
  // Each icon is shown as it arrives, then the run's end.
  MainQueueReply::runWithSteps(DispatchQueue::global(), [weak, cancelled, jobs = std::move(jobs)](auto post) {
    for (const auto& job : jobs) {
      if (*cancelled) break;
      if (!launcherIconDownload(job)) continue;
      post([weak, site = job.siteUUID, address = "file://" + job.path] {
        if (auto alive = weak.lock()) alive->shown(site, address);
      });
    }
    post([weak] {
      UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
      if (auto alive = weak.lock()) --alive->busy;
    });
  });
}

void LauncherIcons::fetchNew(const std::shared_ptr<RssAppInfo>& app) {
  if (!app || addressOf(*app).empty()) return;
  ++shared_->busy;
  std::weak_ptr<Shared> weak = shared_;
  const auto job = launcherIconJob(*app);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), [job]() -> bool { return launcherIconDownload(job); },
      [weak, job](bool fetched) {
        auto alive = weak.lock();
        if (!alive) return;
        const auto show = [weak, job] {
          if (auto shown = weak.lock()) {
            shown->shown(job.siteUUID, "file://" + job.path);
            --shown->busy;
          }
        };
        // If the refresh began at 100 and the picture arrives at 101.2, the tile is told 1.8
        // seconds later; at 105 the wait is negative and it is told at once. The run stays busy
        // through the wait.
        const double wait = alive->lastRefresh + kNewIconDelay - alive->now();
        if (!fetched) {
          --alive->busy;
        } else if (wait <= 0) {
          show();
        } else {
          RunLoop::main().performAfter(wait, show);
        }
      });
}
