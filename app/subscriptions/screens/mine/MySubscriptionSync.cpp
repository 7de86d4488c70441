/*
 * Keeps the local subscription store and the server in step. A broadcast changes the store first
 * and posts a refresh; an add or removal by a logged-in user then leaves its row in a pending list
 * and goes to ResSync. The answer comes back through the two ResSyncAction methods, which drop the
 * pending row on success or let undo() reverse the store change on refusal. Fetched lists, from
 * ResSync or the guest request, meet in relayoutAfterGetResInfos(), which posts a refresh when the
 * merge changed something. The pending lists have no lock, so calls have to stay on the main
 * thread.
 */
#include "app/subscriptions/screens/mine/MySubscriptionSync.h"

#include <algorithm>
#include <tuple>

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/group/data/GroupSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/subscriptions/data/MySubscribedResStore.h"
#include "app/subscriptions/data/SubscribedResRequests.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Json.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Shutdown.h"

namespace {

// The service's text of a refusal ("msg", else "errorMsg"), or the network hint.
std::string refusalOf(const std::string& reply) {
  // A reply that isn't JSON, or is JSON but no object, yields no text from either key and falls
  // through to the network hint. With an empty "msg" and "errorMsg" of "full", the loop returns
  // "full".
  const Json answer = parseJsonLenient(reply).value_or(Json::object());
  for (const char* key : {"msg", "errorMsg"}) {
    const std::string text = answer.is_object() ? DictionaryValues::text(answer, key) : "";
    if (!text.empty()) return text;
  }
  return MySubscriptionSync::kNetworkErrorText;
}

using SubscribedResRequests::resultOf;

// Builds the key in the same way as the handlers that fill the pending lists, so both sides
// compare equal. A model that gives no resource yields an empty string.
std::string resUIDOf(const ResModel& model) {
  const auto res = QMResParser::realQMResInfoWithInfo(model);
  return res ? res->resUID : std::string();
}

// Takes the pending row of the answered request out of `pending`: the one with the
// model's key, else the oldest.
std::shared_ptr<QMResInfo> takePending(std::vector<std::shared_ptr<QMResInfo>>& pending, const ResModel& model) {
  if (pending.empty()) return nullptr;
  const std::string key = resUIDOf(model);
  auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& res) { return res->resUID == key; });
  // No row has this key, yet an answer did arrive, so the oldest request is taken as the answered
  // one. With rows A and B pending and an answer for unknown C, A is taken out and B stays.
  if (it == pending.end()) it = pending.begin();
  auto res = *it;
  pending.erase(it);
  return res;
}

}  // namespace

std::shared_ptr<MySubscriptionSync> MySubscriptionSync::shared() {
  // Made on first use, it ends with the application (its shutdown steps): a client
  // started again in the same process starts with a fresh one, listening to nothing
  // of the one before.
  static std::shared_ptr<MySubscriptionSync> owner;
  // Static like the owner, so that the registration outlives this call; a later first use assigns
  // a new one.
  static Shutdown::Registration ending;
  if (!owner) {
    // The shared_ptr has to exist before the next two steps: ResSync::create() takes it as its
    // delegate, and observe() calls shared_from_this(), which needs an owner.
    std::shared_ptr<MySubscriptionSync> made(new MySubscriptionSync());
    made->resSync_ = ResSync::create(made);
    made->observe();
    owner = std::move(made);
    ending = Shutdown::add("my subscriptions sync", [] { owner.reset(); });
  }
  return owner;
}

MySubscriptionSync::~MySubscriptionSync() {
  // The tokens collected by observe() are given back here, so the notification centre doesn't keep
  // handlers of an ended owner.
  for (auto token : tokens_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

// The posters are screens, on the main thread. Their objects live only as long as
// the post, so the handlers copy what they keep.
void MySubscriptionSync::observe() {
  auto& center = NSNotificationCenter::defaultCenter();
  // The handlers hold a weak pointer, since a strong one stored in the centre would keep this
  // object alive and its destructor, which removes them, would not run.
  std::weak_ptr<MySubscriptionSync> weak = shared_from_this();
  const auto on = [&](const char* name, std::function<void(MySubscriptionSync&, const NSNotification&)> handle) {
    tokens_.push_back(center.addObserverForName(name, nullptr, [weak, handle](const NSNotification& note) {
      if (auto self = weak.lock()) handle(*self, note);
    }));
  };
  // In this and the next three handlers a post without the expected object is ignored, as the
  // lookup returns a pointer that is tested first.
  on(SubscriptionBroadcasts::kDidAddRssSite, [](MySubscriptionSync& self, const NSNotification& note) {
    if (const ResModel* model = SubscriptionBroadcasts::modelOf(note)) self.didAddRssSite(*model);
  });
  on(SubscriptionBroadcasts::kDidRemoveRssSite, [](MySubscriptionSync& self, const NSNotification& note) {
    if (const ResModel* model = SubscriptionBroadcasts::modelOf(note)) self.didRemoveRssSite(*model);
  });
  on(SubscriptionBroadcasts::kDidCreateResSite, [](MySubscriptionSync& self, const NSNotification& note) {
    if (const QMResInfo* res = SubscriptionBroadcasts::resourceOf(note)) self.didCreateResSite(*res);
  });
  on(SubscriptionBroadcasts::kDidRemoveResSite, [](MySubscriptionSync& self, const NSNotification& note) {
    if (const QMResInfo* res = SubscriptionBroadcasts::resourceOf(note)) self.didRemoveResSite(*res);
  });
  on(SubscriptionBroadcasts::kDidExitCourse, [](MySubscriptionSync& self, const NSNotification& note) {
    if (note.userInfo.is_string()) self.didExitCourse(note.userInfo.get<std::string>());
  });
  on(kUserDidChanged, [](MySubscriptionSync& self, const NSNotification&) { self.userDidChange(); });
}

// Type code 1 counts as logged in. Code 0 is the guest in userDidChange() and in the merge; other
// codes are neither.
bool MySubscriptionSync::loggedIn() { return BaseUserConfigInfo::getCurrUserTypeCode() == 1; }

void MySubscriptionSync::postRefresh() {
  NSNotificationCenter::defaultCenter().postNotificationName(kResRefreshNotification);
}

// --- Fetching ---------------------------------------------------------------------------

void MySubscriptionSync::fetchOnFirstAppearance() {
  if (fetched_) return;
  // Set before the network test, so a first appearance without a network also uses up the attempt.
  // After that a list arrives through userDidChange(), a direct call, or another appearance
  // following resetFirstAppearance().
  fetched_ = true;
  if (!BaseAppConfigInfo::isNetWorkReachable()) return;
  if (loggedIn()) sync();
  else asyncGetGuestRes();
}

void MySubscriptionSync::userDidChange() {
  if (!BaseAppConfigInfo::isNetWorkReachable()) return;
  // Stricter than the first appearance: there a code such as 2 gets the guest list, here it
  // fetches nothing.
  if (loggedIn()) sync();
  else if (BaseUserConfigInfo::getCurrUserTypeCode() == 0) asyncGetGuestRes();
}

void MySubscriptionSync::sync() {
  resSync_->cancelAllRequests();
  // The rows of cancelled requests are forgotten without being undone. Left in place, they could
  // be picked by the oldest-row fallback of takePending() when a later request is refused.
  pendingAdds_.clear();
  pendingRemovals_.clear();
  resSync_->getAllResFromCloud();
}

void MySubscriptionSync::asyncGetGuestRes() {
  std::weak_ptr<MySubscriptionSync> weak = shared_from_this();
  // The first function runs on the background queue and touches no member; the second gets its
  // result on the main queue, where the store and the counter are used.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [] { return SubscribedResRequests::getGuestList(); },
      [weak](std::optional<SubscribedResRequests::GuestAnswer> values) {
        if (!values) return;
        auto& [controls, list] = *values;
        // Saved before the list is merged, and even if the owner has ended meanwhile, because this
        // step doesn't need it.
        if (!controls.empty()) QMResParser::saveResControlInfors(controls);
        if (auto self = weak.lock()) {
          self->relayoutAfterGetResInfos(list);
          ++self->answers_;
        }
      });
}

bool MySubscriptionSync::relayoutAfterGetResInfos(const std::optional<ResList>& server) {
  // The flag tells the merge whether the current user is a guest. A false result also covers an
  // unchanged store, and then the screens are not asked to rebuild.
  if (!MySubscribedResStore::mergeServerList(server, BaseUserConfigInfo::getCurrUserTypeCode() == 0)) return false;
  postRefresh();
  return true;
}

// --- Broadcasts ---------------------------------------------------------------------------

void MySubscriptionSync::didAddRssSite(const ResModel& model) {
  // Only a model that is a group has a status to store; for other kinds the cast gives null and
  // the step is skipped.
  if (auto group = resModelAs<GroupInfo>(model)) GroupSqlite().saveGroupStatusInfoList({group});
  const auto res = QMResParser::realQMResInfoWithInfo(model);
  if (!res || res->resUID.empty()) return;
  // A poster that stored the resource itself gets no second row.
  if (!rssSqlite().resExistInTableWithResUID(res->resUID, res->cateIdStr)) MySubscribedResStore::addToResSubscription(*res);
  postRefresh();
  VAVirOdezEd().logEventWithAppid("", "addsubscribe", "添加订阅");
  // For a user who isn't logged in the add ends here, as a change of the local store without a
  // request.
  if (!loggedIn()) return;
  // Queued before the request goes out, so that its answer finds the row however soon it comes.
  pendingAdds_.push_back(res);
  resSync_->addResToCloud(model);
}

void MySubscriptionSync::didRemoveRssSite(const ResModel& model) {
  const auto res = QMResParser::realQMResInfoWithInfo(model);
  if (!res || res->resUID.empty()) return;
  std::shared_ptr<QMResInfo> stored;
  for (const auto& row : rssSqlite().allResInforForCurrentUser()) {
    // Both the resource key and the category must match, as the same resource may be stored under
    // another category.
    if (row->resUID == res->resUID && row->cateIdStr == res->cateIdStr) stored = row;
  }
  if (stored) MySubscribedResStore::deleteResSubscription(*stored);
  postRefresh();
  if (!loggedIn()) return;
  // The stored row is preferred because undo() writes this very object back. The one built from
  // the model stands in when nothing was stored.
  pendingRemovals_.push_back(stored ? stored : res);
  resSync_->deleteResFromCloud(model);
}

void MySubscriptionSync::didCreateResSite(const QMResInfo& res) {
  if (!rssSqlite().resExistInTableWithResUID(res.resUID, res.cateIdStr)) {
    // The broadcast's resource is const and belongs to the poster, so the store works on a copy.
    // No request follows here, unlike in didAddRssSite().
    QMResInfo copy = res;
    MySubscribedResStore::addToResSubscription(copy);
  }
  postRefresh();
  VAVirOdezEd().logEventWithAppid("", "addsubscribe", "添加订阅");
}

void MySubscriptionSync::didRemoveResSite(const QMResInfo& res) {
  rssSqlite().deleteResSubscription(res);
  postRefresh();
}

void MySubscriptionSync::didExitCourse(const std::string& resUID) {
  if (resUID.empty()) return;
  // Deletes by key alone, since this broadcast carries no category.
  rssSqlite().deleteResSubscriptionWithResUId(resUID);
  postRefresh();
}

// --- Answers ---------------------------------------------------------------------------

void MySubscriptionSync::undo(int32_t action, const ResModel& model, const std::string& text) {
  // Both callers pass an add or a cancel, so the else branch means a cancel. With no pending row,
  // for example after sync() cleared the lists, the store stays as it is, but the refresh and the
  // message still go out.
  if (action == ResSync::kAddSubscribe) {
    if (auto res = takePending(pendingAdds_, model)) MySubscribedResStore::deleteResSubscription(*res);
  } else if (auto res = takePending(pendingRemovals_, model)) {
    rssSqlite().addToResSubscription(*res);  // back at its old place
  }
  postRefresh();
  if (auto host = host_.lock()) host->displayMessageAtBottom(text);
}

void MySubscriptionSync::ResSyncActionDidFinished(int32_t action, const std::string& result, const ResModel& rssSite) {
  ++answers_;
  switch (action) {
    case ResSync::kGetSubscribe:
      // A refused list is dropped silently: the stored list stays and the user sees no message.
      if (resultOf(result) != 1) return;
      if (const auto controls = QMResParser::parserControlInfoInJsonString(result); !controls.empty())
        QMResParser::saveResControlInfors(controls);
      relayoutAfterGetResInfos(QMResParser::parserResInfoInJsonString(result));
      return;
    case ResSync::kAddSubscribe:
    case ResSync::kCancelSubscribe:
      if (resultOf(result) != 1) return undo(action, rssSite, refusalOf(result));
      // The change is already in the store, so success just takes the row off its list; a row left
      // there could be mistaken for a later request's.
      takePending(action == ResSync::kAddSubscribe ? pendingAdds_ : pendingRemovals_, rssSite);
      return;
    default:
      return;
  }
}

void MySubscriptionSync::ResSyncActionDidFailed(int32_t action, const HttpResponse&, const ResModel& rssSite) {
  ++answers_;
  // A failed fetch has changed nothing locally, so only adds and cancels need undoing.
  if (action == ResSync::kAddSubscribe || action == ResSync::kCancelSubscribe) undo(action, rssSite, kNetworkErrorText);
}
