#include "app/resource/screens/SourceSubscribing.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/screens/MediaShelfSync.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/resource/data/records/RssSiteNotice.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/widgets/ScreenMakers.h"

bool SourceSubscribing::isSubscribed(const rssSiteInfo& site) {
  return rssSqlite().rssExist(site.siteUUID, rssSqlite::kSourceTable, "siteUUID");
}

void SourceSubscribing::confirmLoginStatusWithEventData(ScreenDispatchHost& host, FunctionAccessGate& gate,
                                                        const std::function<void()>& redrawMarks,
                                                        std::function<void()> openPicker) {
  if (FunctionAccessGate::isLoggedIn()) {
    openPicker();
  } else if (FunctionAccessGate::isLoginRunning()) {
    redrawMarks();
    host.displayMessageAtBottom(FunctionAccessGate::kLoggingInText);
  } else if (BaseUserConfigInfo::canReLoginSilently()) {
    gate.reLogin(std::move(openPicker));
  } else {
    redrawMarks();
    FunctionAccessGate::postLoginRequest(0);
  }
}

void SourceSubscribing::pushFolderPicker(ScreenDispatchHost& host, const std::shared_ptr<rssSiteInfo>& site,
                                         const std::shared_ptr<MoveToFolderViewDelegate>& delegate) {
  host.pushScreen(ScreenMakers::make(MoveToFolderRequest{ResModel(site), 1, delegate}), true);
}

bool SourceSubscribing::store(ScreenDispatchHost& host, const std::shared_ptr<rssSiteInfo>& site) {
  if (isSubscribed(*site)) {
    host.displayMessageAtBottom(kSubscribeFailedText);
    return false;
  }
  MediaShelfSync::addToRssSubscription(*site);
  host.displayMessageAtBottom(kSubscribedText);
  RssSiteNotice::post(RssSiteNotice::kAdded, site);
  return true;
}

void SourceSubscribing::removeRssSiteFromCollections(const std::shared_ptr<rssSiteInfo>& site) {
  if (!site) return;
  rssSqlite().deleteRssSiteSubscription(*site);
  rssSiteCacheSqlite().clearAllCachedNewsOfSite(site->siteUUID);
  RssSiteNotice::post(RssSiteNotice::kRemoved, site);
}
