#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/subscriptions/data/SubscribedResRequests.h"
#include "app/webapp/screens/FunctionDispatcher.h"

class MoveToFolderViewDelegate;
class PetalInfo;

// The link tables and petal counts the folder lists of other users and of the
// markets share.
namespace FolderLinks {
// The "我的" table, with "vesk://webapp_fatongzhi" opening the notice composer and
// the bookshelf app opened by `showShelf`.
FunctionDispatcher::TableBuilder othersTable(std::function<void(FunctionDispatcher&)> showShelf);


// Files a resource the viewer subscribed from another list into folder `parentFid`:
// an app not yet bound is stored first among the bound apps and announced
// ("didAddRssSite"). The toast to show: "订阅成功", "订阅失败" for an app bound
// already, "" for other kinds (marked subscribed, nothing stored).
std::string fileSubscription(const std::shared_ptr<QMResInfo>& res, int64_t parentFid);
// Opens the chooser of the viewer's folders for `res` (`eventType` 1 to subscribe
// it, 0 to move it); the choice goes to `delegate`.
void chooseFolderFor(FunctionDispatcher& dispatcher, const std::shared_ptr<QMResInfo>& res, int eventType,
                     const std::shared_ptr<MoveToFolderViewDelegate>& delegate);
// Runs `choose` at once for a logged-in viewer; otherwise `waiting` (when given)
// runs and `choose` waits behind the dispatcher's login.
void afterLogin(FunctionDispatcher& dispatcher, const std::function<void()>& choose,
                const std::function<void()>& waiting = {});

// The toast of a failed list (SubscribedResRequests::getResList): its "errorMsg",
// else "获取资源信息失败!".
std::string failureText(const SubscribedResRequests::ResListAnswer& answer);
}  // namespace FolderLinks
