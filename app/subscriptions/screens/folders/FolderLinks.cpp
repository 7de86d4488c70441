/*
 * Shared steps for folder lists: building a link table, filing a subscription, opening the folder
 * chooser, waiting for login and wording a failure. The functions keep no state of their own; they
 * work through the dispatcher, the local store and broadcasts passed on to other screens.
 */
#include "app/subscriptions/screens/folders/FolderLinks.h"

#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/subscriptions/screens/folders/FolderRows.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebAppRecordNotice.h"

#include <limits>

namespace FolderLinks {

// The builder lets mineLinks fill the table, then copies it entry by entry into a new one,
// swapping only the shelf's handler. Handlers hold the dispatcher by reference, so it must outlive
// the table.
FunctionDispatcher::TableBuilder othersTable(std::function<void(FunctionDispatcher&)> showShelf) {
  return [showShelf](FunctionDispatcher& d, FunctionLinkTable& t) {
    FunctionDispatcher::mineLinks(d, t);
    FunctionLinkTable links;
    const std::string shelf = std::string(FunctionDispatcher::kLinkPrefix) + "rodaz";
    for (const auto& entry : t.entries()) {
      if (entry.link == shelf) {
        links.add(entry.link, false, [showShelf, &d](const RssAppInfo&) { showShelf(d); });
      } else {
        links.add(entry.link, entry.needsNetwork, entry.open);
      }
    }
    links.add(std::string(FunctionDispatcher::kLinkPrefix) + "fatongzhi", false,
              [&d](const RssAppInfo&) { d.push(ScreenMakers::make(NoticeComposerRequest{})); });
    // The fallback isn't among the entries, so it is carried over separately, before the move
    // overwrites t.
    links.setFallback(t.fallback().needsNetwork, t.fallback().open);
    t = std::move(links);
  };
}

std::string fileSubscription(const std::shared_ptr<QMResInfo>& res, int64_t parentFid) {
  if (!res) return "";
  // These marks go on the caller's own object before any check, so they stay whichever text is
  // returned.
  res->parentFid = parentFid;
  res->resState = 1;
  auto app = resModelAs<RssAppInfo>(QMResParser::getItemInfoInResInfo(ResModel(res)));
  if (!app) return "";
  rssSqlite store;
  if (store.rssExist(app->siteUUID, rssSqlite::kBoundAppTable, "siteUUID")) return "订阅失败";
  const int64_t least = store.getMinOrderInAllRssInfoInTable(rssSqlite::kBoundAppTable);
  // New apps go in front by taking an order below the smallest: 4 gives 3. The minimum int64 is
  // taken as no order found and gives -1, which also keeps the subtraction from overflowing.
  app->siteOrder = least == std::numeric_limits<int64_t>::min() ? -1 : least - 1;
  store.addToRssAppSubscription(*app, rssSqlite::kBoundAppTable);
  // Posted after the store write, so a listener that reads the table finds the new row.
  SubscriptionBroadcasts::postModel(SubscriptionBroadcasts::kDidAddRssSite, ResModel(app),
                                    WebAppRecordNotice::userInfoOf(app));
  return "订阅成功";
}

void chooseFolderFor(FunctionDispatcher& dispatcher, const std::shared_ptr<QMResInfo>& res, int eventType,
                     const std::shared_ptr<MoveToFolderViewDelegate>& delegate) {
  MoveToFolderRequest request;
  request.dataInfo = res;
  request.eventType = eventType;
  request.delegate = delegate;
  dispatcher.push(ScreenMakers::make(request));
}

void afterLogin(FunctionDispatcher& dispatcher, const std::function<void()>& choose,
                const std::function<void()>& waiting) {
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    choose();
    return;
  }
  // The default is an empty function, and calling one would throw.
  if (waiting) waiting();
  FunctionAccessGate::Request request;
  // The gate may run this long after the function returns, so whatever choose captures must still
  // be valid then.
  request.open = choose;
  dispatcher.gate().requireLogin(std::move(request));
}

std::string failureText(const SubscribedResRequests::ResListAnswer& answer) {
  return answer.errorMsg.empty() ? std::string(FolderRows::kRefusedText) : answer.errorMsg;
}

}  // namespace FolderLinks
