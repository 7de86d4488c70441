#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RssAppInfo;

// The launcher home's app icons: each app with an icon address has its picture
// downloaded into its icon file. A refresh of all icons runs at most once in
// `kRefreshInterval` seconds unless forced, on one worker at a time (a new one
// cancels the running one) over its own copy of the apps; a newly added app's icon
// is fetched at once and shown no earlier than `kNewIconDelay` seconds after the
// last refresh of all began. Tiles are told on the main thread.
class LauncherIcons {
 public:
  static constexpr double kRefreshInterval = 7200;
  static constexpr double kNewIconDelay = 3;
  static constexpr int kIconPoints = 40;
  using Clock = std::function<double()>;
  // An icon file is in place for the app (main thread): its "file://" address.
  using Shown = std::function<void(const std::string& siteUUID, const std::string& fileUrl)>;

  explicit LauncherIcons(Shown shown);
  ~LauncherIcons();
  LauncherIcons(const LauncherIcons&) = delete;
  LauncherIcons& operator=(const LauncherIcons&) = delete;

  // "<private documents>/fvRes/rssResource/<siteUUID>/<siteUUID>_cover.png" ("_cover.jpg"
  // for a record that is no app); the folder is made when missing.
  static std::string iconPathOf(const std::string& siteUUID, int64_t siteType);
  // The icon address: the app's logo address with "{WIDTH}" and "{HEIGHT}" both 40 ×
  // the screen scale; empty when the logo address has 5 characters or fewer.
  static std::string addressOf(const RssAppInfo& app);

  void refreshAll(const std::vector<std::shared_ptr<RssAppInfo>>& apps, bool force);
  void fetchNew(const std::shared_ptr<RssAppInfo>& app);
  // When the last refresh of all began (clock seconds), 0 before the first.
  double lastRefreshTime() const;
  // A refresh of all or a new app's icon is still under way.
  bool isBusy() const;
  void setClockForTesting(Clock clock);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<std::atomic<bool>> cancelled_;
};
