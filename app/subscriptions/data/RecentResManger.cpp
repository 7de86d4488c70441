/*
 * Turns an opened course into a request whose data travels in the address's query, and puts it on
 * a shared queue. The queue's finished handler clears queue_, which is what makes the next report
 * build a fresh one; reports that come earlier join the running queue.
 */
#include "app/subscriptions/data/RecentResManger.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/records/QMResInfo.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/QueuedRequest.h"
#include "platform/net/RequestQueue.h"

RecentResManger& RecentResManger::sharedManager() {
  static RecentResManger instance;
  return instance;
}

void RecentResManger::logRecentEventWithQMResInfor(const QMResInfo* res) {
  if (res == nullptr || res->cateIdStr != QMResInfo::kCateCourse) return;
  if (!queue_) {
    queue_ = RequestQueue::create(1);
    // Without this, a report that fails would take the waiting ones down with it.
    queue_->setCancelsOthersOnFailure(false);
    queue_->setFinishedHandler([this] { queue_.reset(); });
    queue_->start();
  }
  std::string uid = BaseUserConfigInfo::getUserUID();
  // An account without a uid is logged under its user name.
  if (uid.empty()) uid = BaseUserConfigInfo::getUserName();
  Json params = Json::object();
  params["uid"] = uid;
  params["cataid"] = res->cateIdStr;
  params["key"] = res->resUID;
  HttpRequest request(ServiceHosts::appsHost() + kAddUserOperLogPath + "?" +
                      BaseApi::getApiURLParamStringWithDictionary(params));
  request.setTimeout(kTimeoutSeconds);
  auto queued = QueuedRequest::create(std::move(request));
  queued->setUserInfo(Json{{kResInforKey, {{"key", res->resUID}, {"cataid", res->cateIdStr}}}});
  queue_->addRequest(std::move(queued));
}
