#include "app/group/screens/topic/SectionTopicRows.h"

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/screens/topic/SectionTopicLists.h"
#include "app/group/screens/topic/TopicForwardedItems.h"
#include "app/group/data/TopicActions.h"
#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "app/group/screens/widgets/RowPictures.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalResultView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

void SectionTopicRows::push(const std::shared_ptr<UIViewController>& screen) const {
  if (auto page = host_.screen.lock()) GroupScreenChrome::push(*page, screen);
}

// Opening topics and people.

void SectionTopicRows::openTopic(const std::shared_ptr<TopicInfo>& topic, bool isReply) {
  const auto group = host_.group();
  if (!topic || !group) return;
  TopicReplyListRequest page = TopicReplyListRequest::ofList(topic->ID, group->groupId);
  page.isReply = isReply;
  page.isTopTopic = topic->top;
  // The topic page offers pinning, editing and deleting by the rights the list came with.
  page.userAuth = topic->userAuthority;
  page.groupInfo = group;
  push(ScreenMakers::make(page));
}

void SectionTopicRows::openTopicAtLastReply(const std::shared_ptr<TopicInfo>& topic) {
  const auto group = host_.group();
  if (!topic || !group) return;
  TopicReplyListRequest page = TopicReplyListRequest::ofList(topic->ID, group->groupId);
  page.showOrderReply = true;
  page.groupName = topic->circleName;
  page.orderReplyId = topic->lastReplyInfo ? topic->lastReplyInfo->replyID : "";
  page.orderReplyFloor = "-100";
  page.isTopTopic = topic->top;
  page.userAuth = topic->userAuthority;
  page.groupInfo = group;
  push(ScreenMakers::make(page));
}

void SectionTopicRows::openPerson(const std::string& uid, const std::string& name, const std::string& pic) {
  if (uid.empty()) return;
  push(ScreenMakers::make(UserInforRequest::person(uid, BaseUserConfigInfo::getUserUID(), pic, name)));
}

void SectionTopicRows::openWebPage(const std::string& link, const std::shared_ptr<TopicInfo>& topic) {
  if (link.empty()) return;
  WebAppPageRequest request;
  request.link = link;
  request.toolbarType = 1;
  request.title = topic ? topic->defaultAttachmentSubjectTitle() : "";
  push(ScreenMakers::make(request));
}

void SectionTopicRows::replyButtonAction(const std::shared_ptr<TopicInfo>& topic) {
  if (!topic) return;
  host_.lists->selectTopicWithId(topic->ID);
  openTopic(topic, true);
}

void SectionTopicRows::sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) {
  const auto topic = host_.lists->topicAt(path);
  if (!topic) return;
  host_.lists->select(path);
  openTopicAtLastReply(topic);
}

void SectionTopicRows::headImgTapActionWithIndex(const NSIndexPath& path) {
  if (const auto topic = host_.lists->topicAt(path)) openPerson(topic->createrID, topic->createrName, topic->createrPic);
}

void SectionTopicRows::sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply, const NSIndexPath&) {
  if (reply) openPerson(reply->createrID, reply->createrName, reply->createrPic);
}

void SectionTopicRows::imgTapActionWithIndex(int32_t index, const Json& images) {
  if (auto viewer = RowPictures::viewer(images, index, true)) push(viewer);
}

void SectionTopicRows::sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath&) {
  if (!topic || topic->readCount == 0) return;
  push(ScreenMakers::make(NotePraiseListRequest{.toShowTopicReadMemberList = true, .topicId = topic->ID, .createrId = topic->createrID, .toolbarTitle = "阅读详情"}));
}

void SectionTopicRows::sectionCellSelectLinkWithURL(const std::string& url, const NSIndexPath& path) {
  openWebPage(url, host_.lists->topicAt(path));
}

// A forwarded item opens what it names, as on the topic's own page.
TopicForwardedItems SectionTopicRows::forwardedItems(const std::shared_ptr<TopicInfo>& topic) {
  const auto weak = weak_from_this();
  return TopicForwardedItems(TopicForwardedItems::Host{
      [weak](const std::shared_ptr<UIViewController>& screen) {
        if (auto rows = weak.lock()) rows->push(screen);
      },
      [weak, topic](const std::string& url, bool hideTabbar) {
        if (auto rows = weak.lock()) rows->openForwardedPage(url, topic, hideTabbar);
      },
      [weak](const std::string& uid, const std::string& name) {
        if (auto rows = weak.lock()) rows->openPerson(uid, name, "");
      },
      [weak](const std::string& groupId) {
        auto rows = weak.lock();
        if (rows && !groupId.empty()) rows->push(ScreenMakers::make(EnterSectionRequest::byId(groupId)));
      },
      [topic] { return topic; },
      [topic]() -> std::shared_ptr<UserAuthority> { return topic ? topic->userAuthority : nullptr; }});
}

void SectionTopicRows::openForwardedPage(const std::string& link, const std::shared_ptr<TopicInfo>& topic,
                                         bool hideTabbar) {
  if (link.empty()) return;
  WebAppPageRequest request;
  request.link = link;
  request.toolbarType = 1;
  request.title = TopicForwardedItems::webTitle(topic.get(), link);
  auto screen = ScreenMakers::make(request);
  auto page = host_.screen.lock();
  UINavigationController* nav = page ? page->navigationController() : nullptr;
  if (!screen || !nav) return;
  screen->setHidesBottomBarWhenPushed(hideTabbar);
  nav->pushViewController(screen, true);
}

void SectionTopicRows::sectionCellSelectTransmitContentWithQuote(const Json& quote, int64_t type,
                                                                 const std::shared_ptr<TopicInfo>& topic) {
  forwardedItems(topic).didTopicDetailSelectTransmitContentWithQuote(quote, type);
}

void SectionTopicRows::sectionCellSelectTransmitSourceWithQuote(const Json& quote, int64_t type,
                                                                const std::shared_ptr<TopicInfo>& topic) {
  forwardedItems(topic).didTopicDetailSelectTransmitSourceWithQuote(quote, type);
}

// Friends and petals.

void SectionTopicRows::sectionCellAddToMyFriendAction(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath&) {
  if (addingFriend_ || !topic || topic->createrID.empty()) return;
  addingFriend_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string friendUid = topic->createrID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [uid, friendUid] { return ContactsAPI::addUserFriendNeedValidate(uid, friendUid, "", ""); },
      [weak = weak_from_this(), friendUid](std::optional<Json> answer) {
        auto rows = weak.lock();
        if (!rows) return;
        rows->addingFriend_ = false;
        if (!answer || !answer->is_object()) return;
        const int64_t result = DictionaryValues::integer(*answer, "result");
        if (result == 0) {
          rows->host_.hint(DictionaryValues::text(*answer, "errorMsg"), std::nullopt);
        } else if (result == 1) {
          rows->host_.hint(DictionaryValues::text(*answer, "msg"), std::nullopt);
          rows->host_.lists->addToMyFriend(friendUid);
          rows->host_.reload();
        } else if (result == 2) {
          const Json* data = DictionaryValues::member(*answer, "data");
          if (!data || !data->is_object()) return;
          const Json* id = DictionaryValues::member(*data, "friendid");
          const std::string friendId =
              !id ? "" : id->is_number() ? std::to_string(JsonValues::integer(*id)) : JsonValues::text(*id).value_or("");
          rows->push(ScreenMakers::make(SendCheckMessageRequest::to(friendId)));
        }
      });
}

void SectionTopicRows::requestPetals() {
  std::vector<PetalPublic> users;
  for (const auto& topic : host_.lists->topicList()) {
    if (!topic) continue;
    PetalPublic user;
    user.userName = topic->createrName;
    user.uid = topic->createrID;
    user.puid = topic->circleID;
    users.push_back(std::move(user));
  }
  if (users.empty()) return;
  TongInfoHelper::getPetalInfoByUidArray(users, [weak = weak_from_this()](const TongInfoHelper::TongMap& found) {
    auto rows = weak.lock();
    if (!rows) return;
    for (const auto& topic : rows->host_.lists->topicList()) {
      if (!topic) continue;
      const auto entry = found.find(topic->createrID);
      topic->petalInfo = entry == found.end() ? nullptr : TongInfoHelper::convertPersonTongInfo2PetalInfo(entry->second);
    }
    rows->host_.reload();
  });
}

void SectionTopicRows::openPetal(const std::shared_ptr<TopicInfo>& topic) {
  auto page = host_.screen.lock();
  if (!topic || !page) return;
  auto popup = PetalButtonHelper::showPetalResultView(topic->petalInfo, topic->dictionary(), page->view(), page);
  uint32_t random = 0;
  SecureRandom::fill(reinterpret_cast<uint8_t*>(&random), sizeof random);
  prViewTag_ = 100000 + static_cast<int32_t>(random % 999999);
  if (popup) popup->setTag(prViewTag_);
}

// Praise.

void SectionTopicRows::pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) {
  if (topic) praiseTopic(topic, topic->isPraise ? 0 : 1);
}

void SectionTopicRows::praiseTopic(const std::shared_ptr<TopicInfo>& topic, int64_t action) {
  if (praising_ || !topic) return;
  praising_ = true;
  host_.lists->selectTopic(topic);
  TopicActions::praise(weak_from_this(), topic, action == 1, [weak = weak_from_this()](const TopicActions::Outcome& outcome) {
    auto rows = weak.lock();
    rows->praising_ = false;
    if (!outcome.done) {
      rows->host_.hint(outcome.text, MessageCenterView::kFadeOutAfterDelay);
      return;
    }
    rows->host_.reload();
  });
}

void SectionTopicRows::didTapPraiseSuccessInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic, int64_t action) {
  if (topic && host_.lists->searchPraised(*topic, action)) host_.reload();
}

// Pinning and deleting.

void SectionTopicRows::setTopicTopState(bool top, const NSIndexPath& path) {
  const auto topic = host_.lists->topicAt(path);
  if (settingTop_ || !topic) return;
  settingTop_ = true;
  TopicActions::pin(weak_from_this(), topic, top, [weak = weak_from_this()](const TopicActions::Outcome& outcome) {
    auto rows = weak.lock();
    rows->settingTop_ = false;
    rows->host_.hint(outcome.text, std::nullopt);
  });
}

void SectionTopicRows::sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) {
  deleteCurIndexPath_ = path;
  auto alert = UIAlertView::create("", TopicActions::kDeleteQuestion,
                                   std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                   std::string("取消"), {"删除"});
  alert->setTag(kDeleteAlertTag);
  alert->show();
}

void SectionTopicRows::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  if (alert.tag() == kDeleteAlertTag && buttonIndex == 1) deleteTopic();
}

void SectionTopicRows::deleteTopic() {
  if (deleting_) return;
  host_.hint(TopicActions::kDeletingText, std::nullopt);
  const auto topic = deleteCurIndexPath_ ? host_.lists->topicAt(*deleteCurIndexPath_) : nullptr;
  if (!topic) return;
  deleting_ = true;
  TopicActions::remove(weak_from_this(), topic, [weak = weak_from_this()](const TopicActions::Outcome& outcome) {
    auto rows = weak.lock();
    rows->host_.hint(outcome.text, std::nullopt);
    rows->deleting_ = false;
  });
}
