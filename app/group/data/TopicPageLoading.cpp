/*
 * Runs the requests that come before a topic page as a chain, each answer starting the next step:
 * group, reply floor, user rights, topic. Steps whose values are already known are skipped. The
 * steps share `opening_`, which the answers fill in, and `isLoadAuthority_`, which lets one
 * preliminary request run at a time. A failed group request lets the chain go on, while a failed
 * floor or rights request ends it with a text for the host.
 */
#include "app/group/data/TopicPageLoading.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/TopicReplyPaging.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"

// The `learned` callback may be left unset. The other host callbacks are called without a test,
// and calling an empty std::function throws, so they must be set for the steps that use them.
void TopicPageLoading::learned(bool firstPage) {
  opening_.isFirstPage = firstPage;
  if (host_.learned) host_.learned(opening_);
}

void TopicPageLoading::start() {
  if (opening_.groupInfo) getTopicAndOtherInfo();
  else getGroupInfoWithGroupID(opening_.groupID, opening_.groupBBSID);
}

void TopicPageLoading::getGroupInfoWithGroupID(const std::string& groupId, const std::string& bbsid) {
  // A call made while a preliminary request is out is dropped, not queued.
  if (isLoadAuthority_) return;
  isLoadAuthority_ = true;
  host_.waiting(true);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [uid, groupId, bbsid] { return GroupAPI::getGroupInfoWithUid(uid, bbsid, groupId, 100, 0, ""); },
      [weak = weak_from_this()](GroupAPI::Result result) {
        auto self = weak.lock();
        if (!self) return;
        // Must be cleared before the chain goes on: the floor and rights steps return at once
        // while the flag is set, which would stop the loading here.
        self->isLoadAuthority_ = false;
        self->host_.waiting(false);
        // A failed group request is not reported: the topic loads without it.
        if (result && result->result() && result->groupInfo) {
          self->opening_.groupInfo = result->groupInfo;
          self->learned(self->opening_.isFirstPage);
        }
        self->getTopicAndOtherInfo();
      });
}

void TopicPageLoading::getTopicAndOtherInfo() {
  // The floor is looked up just when a reply is named and its floor is still the "-100" marker; a
  // floor the opener already knows goes straight on.
  if (!opening_.orderReplyId.empty() && opening_.orderReplyFloor == kLookupFloor) {
    getReplyFloorFromServer();
    return;
  }
  if (opening_.orderReplyId.empty()) learned(true);
  if (opening_.needGetUserAuthority) getUserAuthority();
  else getTopicDetailInfor();
}

void TopicPageLoading::getReplyFloorFromServer() {
  if (isLoadAuthority_) return;
  isLoadAuthority_ = true;
  host_.waiting(true);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // Copied so that the worker reads nothing from this object, which may be gone before the request
  // ends.
  const std::string replyId = opening_.orderReplyId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [uid, replyId] { return GroupAPI::getTopicLastReplyFloorWithUID(uid, replyId); },
      [weak = weak_from_this()](GroupAPI::Reply reply) {
        auto self = weak.lock();
        if (!self) return;
        self->host_.waiting(false);
        self->isLoadAuthority_ = false;
        Opening& opening = self->opening_;
        const Json* result = reply ? DictionaryValues::member(*reply, "result") : nullptr;
        const bool ok = result && JsonValues::flag(*result);
        // The text shown on failure is "msg", then "errorMsg", then the fixed text when both are
        // empty or no reply came.
        std::string message = reply ? DictionaryValues::text(*reply, "msg") : "";
        if (message.empty() && reply) message = DictionaryValues::text(*reply, "errorMsg");
        if (ok) {
          const Json* data = DictionaryValues::member(*reply, "data");
          const Json* record = data ? DictionaryValues::member(*data, "record") : nullptr;
          opening.orderReplyFloor = record ? JsonValues::text(*record).value_or("") : "";
          // Floors 1 to 10 are on page 1, so floor "10" opens on the first page and "11" does not.
          self->learned(TopicReplyPaging::getOrderReplyPageNum(opening.orderReplyFloor) == 1);
          // A group that could not be loaded also leads through the rights step, even when the
          // opener did not ask for it.
          if (opening.needGetUserAuthority || !opening.groupInfo) self->getUserAuthority();
          else self->getTopicDetailInfor();
        } else {
          // With the floor still at "-100" the page number is -10, so the replies are set to open
          // on their first page.
          self->learned(TopicReplyPaging::getOrderReplyPageNum(opening.orderReplyFloor) < 1);
          self->host_.hint(message.empty() ? std::string(kFailedText) : message);
        }
      });
}

void TopicPageLoading::getUserAuthority() {
  if (isLoadAuthority_) return;
  isLoadAuthority_ = true;
  host_.waiting(true);
  // Asks for the same topic as the last step but takes just the user's rights from the answer; the
  // topic is then requested again for display.
  askTopic([](TopicPageLoading& self, const std::optional<GroupAPIResult>& result) {
    self.host_.waiting(false);
    self.isLoadAuthority_ = false;
    if (result && result->userAuth) {
      self.opening_.userAuth = result->userAuth;
      self.learned(TopicReplyPaging::getOrderReplyPageNum(self.opening_.orderReplyFloor) == 1);
      self.getTopicDetailInfor();
      return;
    }
    std::string message = result ? result->msg() : "";
    if (message.empty() && result) message = DictionaryValues::text(result->values, "errorMsg");
    self.host_.message(message.empty() ? std::string(kFailedText) : message);
  });
}

void TopicPageLoading::getTopicDetailInfor() {
  // This step neither tests nor sets `isLoadAuthority_`, so repeated calls each send a request.
  // The host gets the result even when it is empty and has to handle the failure itself.
  host_.message(kLoadingText);
  askTopic([](TopicPageLoading& self, const std::optional<GroupAPIResult>& result) { self.host_.topic(result); });
}

// The topic with the user's rights in it, its pictures in the opening's width.
void TopicPageLoading::askTopic(
    std::function<void(TopicPageLoading&, const std::optional<GroupAPIResult>&)> answer) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string id = opening_.topicId;
  const int64_t width = opening_.imageWidth;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [uid, id, width] { return GroupAPI::getTopicDetailInfo(uid, id, width); },
      [weak = weak_from_this(), answer = std::move(answer)](GroupAPI::Result result) {
        // An answer that arrives after the loading is destroyed is dropped, so the step callbacks
        // can use `self` freely.
        if (auto self = weak.lock()) answer(*self, result);
      });
}
