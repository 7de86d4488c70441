#include "app/group/screens/topic/SectionTopicRows.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/SectionTopicLists.h"
#include "app/group/data/TopicActions.h"
#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "app/group/screens/widgets/RowPictures.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/subscriptions/data/records/ResInShareFolderRequest.h"
#include "platform/core/DictionaryValues.h"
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

void SectionTopicRows::sectionCellSelectTransmitContentWithQuote(const Json& quote, int64_t type,
                                                                 const std::shared_ptr<TopicInfo>& topic) {
  switch (type) {
    case 1: {
      const std::string topicId = DictionaryValues::text(quote, "id");
      const Json group = quote.value("att_group", Json::object());
      if (topicId.empty()) return;
      push(ScreenMakers::make(TopicReplyListRequest::ofList(topicId, DictionaryValues::text(group, "id"))));
      return;
    }
    case 11: {
      const std::string folder = DictionaryValues::text(quote, "content");
      if (!folder.empty()) push(ScreenMakers::make(ResInShareFolderRequest::ofCard(folder)));
      return;
    }
    case 16:
      openWebPage(DictionaryValues::text(quote, "appUrl"), topic);
      return;
    default: {
      const bool chapter = DictionaryValues::integer(quote, "category") != 0;
      openWebPage(DictionaryValues::text(quote, chapter ? "chapterLink" : "subjectLink"), topic);
      return;
    }
  }
}

void SectionTopicRows::sectionCellSelectTransmitSourceWithQuote(const Json& quote, int64_t type,
                                                                const std::shared_ptr<TopicInfo>& topic) {
  if (type == 16) {
    openWebPage(DictionaryValues::text(quote, "appUrl"), topic);
  } else if (type == 2) {
    openPerson(DictionaryValues::text(quote, "creatorId"), DictionaryValues::text(quote, "creatorName"), "");
  } else if (type == 1) {
    const std::string groupId = DictionaryValues::text(quote.value("att_group", Json::object()), "id");
    if (!groupId.empty()) push(ScreenMakers::make(EnterSectionRequest::byId(groupId)));
  } else {
    openWebPage(DictionaryValues::text(quote, "subjectLink"), topic);
  }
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
