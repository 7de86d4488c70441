#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/resource/data/MediaShelfCovers.h"
#include "app/resource/data/RssSync.h"

class RssAppInfo;
class rssSiteInfo;

// A source on the media shelf: a subscribed source or, on the journal shelf, a bound app.
using MediaShelfSource = std::variant<std::shared_ptr<rssSiteInfo>, std::shared_ptr<RssAppInfo>>;

namespace media_shelf_source {
std::string siteUUIDOf(const MediaShelfSource& source);
int64_t siteTypeOf(const MediaShelfSource& source);
std::string siteNameOf(const MediaShelfSource& source);
std::shared_ptr<rssSiteInfo> siteOf(const MediaShelfSource& source);
std::shared_ptr<RssAppInfo> appOf(const MediaShelfSource& source);
// The usage event of opening the source: "openapp" for an app, "usesubscribe" for a web
// reading source, none for the others (the statistics entry keeps nothing).
void logOpening(const MediaShelfSource& source);
}  // namespace media_shelf_source

// The media shelf's traffic with the server and with its cover cache, on the screen's
// list. For the kinds the server lists, the user's sources of the kind are fetched and
// merged into the store, keeping the local changes the server has not confirmed yet; on
// the journal shelf the bound journal apps are fetched and merged into their own table;
// on the web reading shelf the cover of each source's newest item is fetched into the
// cover cache the tiles read (one bulk update in two hours, and a source subscribed on
// another screen at once). Made with create; belongs to one screen, which it asks
// through its host.
class MediaShelfSync : public RssSyncDelegate, public std::enable_shared_from_this<MediaShelfSync> {
 public:
  static constexpr const char* kCoverPath = MediaShelfCovers::kCoverPath;
  static constexpr const char* kContentHostKey = MediaShelfCovers::kContentHostKey;
  static constexpr double kBulkCoverInterval = 7200;
  static constexpr double kNewCoverDelay = 3;

  struct Host {
    std::function<int32_t()> mediaViewType;
    // The screen's list (`mediaDataArray`), which the bulk cover update replaces.
    std::function<std::vector<MediaShelfSource>&()> mediaDataArray;
    // Reads the list again from the store and shows it.
    std::function<void()> refreshMediaShelf;
    // A source's cover landed in the cache.
    std::function<void(const std::string& siteUUID)> updateLogoOfRssSite;
  };

  static std::shared_ptr<MediaShelfSync> create(Host host);
  ~MediaShelfSync() override;

  // For a logged-in user with a reachable network: the bound apps on the journal shelf,
  // the list of the kind on the others.
  void startSync();
  void sync();
  void RssSyncActionDidFinished(int32_t action, const std::optional<Json>& result, const ResModel& rssSite) override;
  void RssSyncActionDidFailed(int32_t action, const HttpResponse& error, const ResModel& rssSite) override;
  // Merges the server's sources of the kind (types 1 to 4).
  void saveCloudRssSiteToLoacal(const std::vector<std::shared_ptr<rssSiteInfo>>& sitesFromCloud);
  // Merges the bound journals (type 5); a reply without a "msg" list changes nothing.
  void relayoutAfterGetWebApps(const Json& reply);
  bool isRssSiteDeletedAtLocal(const std::string& siteUUID) const;
  bool isRssSiteAddedAtLocal(const std::string& siteUUID) const;
  // Stores a source in "subscription_rss" before every other one of the current user
  // and unit (order: the smallest minus 1, -1 in an empty table).
  static void addToRssSubscription(rssSiteInfo& site);

  // The cover address of a source's newest item, or "".
  static std::string getLatestNewsLogoUrl(const rssSiteInfo& site);
  // Downloads a source's cover into its cache file; false leaves the file as it was.
  static bool downloadCover(const rssSiteInfo& site);
  void forceDownLoadAllRssLogo();
  // A source subscribed on another screen: its cover is fetched (3 s after the
  // start of a running bulk update at the earliest).
  void didAddRssSite(const std::shared_ptr<rssSiteInfo>& site);
  double lastUpdateLogoTime() const { return lastUpdateLogoTime_; }
  void setClockForTesting(std::function<double()> clock) { clock_ = std::move(clock); }

  explicit MediaShelfSync(Host host) : host_(std::move(host)) {}

 private:
  void asyncGetWebApp();
  double now() const;

  Host host_;
  std::shared_ptr<RssSync> rssSync_;
  double lastUpdateLogoTime_ = 0;
  std::shared_ptr<std::atomic<bool>> coverThreadCancelled_;
  std::function<double()> clock_;
};
