#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Json.h"

class QMResInfo;
class ResControlInfo;

// The requests of the pages' subscription commands on the apps service: the
// control table of the categories, a subscription into a folder and its
// cancelling. Each prepares its request on the caller's thread, sends it on the
// high-priority queue and answers on the main queue.
namespace ResSubscriptionRequests {
constexpr const char* kCataListPath = "/apis/subscribe/getCataList.jspx";
constexpr const char* kAddSubscribePath = "/apis/app/addExternalSubscribe.jspx";
constexpr const char* kCancelSubscribePath = "/apis/subscribe/cancelSubscribe.jspx";
constexpr double kCataListTimeout = 15;
constexpr double kChangeTimeout = 20;

// The control table's answer: its entries (none for a failed transfer, a status
// other than 200 or an empty body) and the reply as JSON (null for those).
struct ControlList {
  std::vector<std::shared_ptr<ResControlInfo>> entries;
  Json reply;
};
void fetchControlList(std::function<void(ControlList)> done);

// Subscribes the page's item ("resinfo", the item as compact JSON) into folder
// `parentFid` for the current user; the service's resource ("msg") of a reply
// that counts, else null.
void addSubscription(const Json& item, int64_t parentFid, std::function<void(std::shared_ptr<QMResInfo>)> done);

// Cancels the subscription of the item ("cataid", "key") for the current user;
// whether the reply counts.
void cancelSubscription(const Json& item, std::function<void(bool)> done);
}  // namespace ResSubscriptionRequests
