// The chat screen's course side: the owner test, the course's greetings, the items
// that pages hand over, the course sheet with its functions and pings, and the
// mute state (a banner over the bar for members, a placeholder for the owner).
#include <chrono>
#include <cmath>
#include <thread>

#include "app/chat/records/ChatCourse.h"
#include "app/chat/records/CourseGroupChatDetailRequest.h"
#include "app/chat/sessions/ChatTool.h"
#include "app/chat/view/ChatCourseSheet.h"
#include "app/chat/view/ChatSendHelper.h"
#include "app/chat/view/DXMessageTextView.h"
#include "app/chat/view/MessageModel.h"
#include "app/chat/view/SimpleChatViewController.h"
#include "app/contacts/ContactsAPI.h"
#include "app/course/config/CourseUserAndFacilityConfig.h"
#include "app/course/service/CourseApi.h"
#include "app/group/records/TransmitAttachment.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSBundle.h"
#include "platform/core/Strings.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMChatText.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace chat_course_side_detail {

EMChatManager& courseKit() { return EaseMob::sharedInstance().chatManager(); }

int64_t nowMilliseconds() { return static_cast<int64_t>(std::llround(Clock::nowSeconds() * 1000)); }

const Json* courseItemPayload(const Json& item) {
  if (!item.is_object()) return nullptr;
  const auto found = item.find(TransmitAttachment::kChatCourseKey);
  return found != item.end() && found->is_object() ? &*found : nullptr;
}

// `msgStatus` as a number; 0 when missing or no number.
int64_t courseItemStatus(const Json& item) {
  const Json* payload = courseItemPayload(item);
  if (!payload) return 0;
  const auto found = payload->find("msgStatus");
  if (found == payload->end() || !found->is_number()) return 0;
  return found->is_number_integer() ? found->get<int64_t>() : static_cast<int64_t>(found->get<double>());
}

// A path with two "%d" filled with the ids read as decimal integers.
std::string coursePagePath(const char* format, const std::string& first, const std::string& second) {
  std::string text = format;
  for (const std::string* value : {&first, &second}) {
    const size_t at = text.find("%d");
    if (at == std::string::npos) break;
    text.replace(at, 2, std::to_string(Strings::integerValue(*value)));
  }
  return text;
}

// The conversation's extension with `hasHellos` set (and `time` when given).
void markHellos(EMConversation& conversation, std::optional<int64_t> time) {
  Json ext = conversation.ext();
  if (!ext.is_object()) ext = Json::object();
  ext[SimpleChatViewController::kHasHellosKey] = true;
  if (time) ext["time"] = *time;
  conversation.setExt(std::move(ext));
}

}  // namespace chat_course_side_detail

namespace course_side_ns = chat_course_side_detail;

bool SimpleChatViewController::isGroupOwer() const {
  return chatGroup_ && !chatGroup_->owner().empty() && chatGroup_->owner() == BaseUserConfigInfo::getUserUID();
}

bool SimpleChatViewController::isTextItem(const Json& item) {
  const Json* payload = course_side_ns::courseItemPayload(item);
  return payload && payload->size() == 2 && payload->contains("title");
}

// --- Greetings and handed-over items ---

void SimpleChatViewController::addHelloMessages() {
  if (!conversation_ || !chatCourse_) return;
  const Json ext = conversation_->ext();
  if (ext.is_object()) {
    const auto found = ext.find(kHasHellosKey);
    if (found != ext.end() && found->is_boolean() && found->get<bool>()) return;
  }
  const auto reply = ContactsAPI::getChatCourseHelloInfoWithChatId(chatter_);
  if (!reply || !reply->is_object()) return;
  const auto messages = reply->find("messages");
  if (messages == reply->end() || !messages->is_array()) return;  // asked again at the next empty load
  insertLocalMessages(*messages, true);
  course_side_ns::markHellos(*conversation_, course_side_ns::nowMilliseconds());
}

void SimpleChatViewController::addExtraMessages(const Json& messages) {
  Json inserted = Json::array();
  Json sent = Json::array();
  if (messages.is_array()) {
    for (const Json& item : messages) {
      const int64_t status = course_side_ns::courseItemStatus(item);
      if (status == 1) inserted.push_back(item);
      else if (status == 0) sent.push_back(item);
    }
  }
  if (!inserted.empty()) insertLocalMessages(inserted, false);
  if (!sent.empty()) {
    std::weak_ptr<SimpleChatViewController> weak = self();
    const std::string chatter = chatter_;
    const int type = messageType();
    MainQueueReply::run(
        DispatchQueue::global(DispatchQueue::Priority::Default),
        [sent, chatter, type] {
          std::vector<std::shared_ptr<EMMessage>> cards;
          for (const Json& item : sent) {
            std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(kCardInterval * 1000)));
            cards.push_back(ChatSendHelper::sendTextMessageWithString(TransmitAttachment::kChatMessageBody, chatter,
                                                                      type, false,
                                                                      Json{{TransmitAttachment::kListKey, item}}));
          }
          // The cards join the list as every own message does, in order.
          return cards;
        },
        [weak](auto cards) {
          auto screen = weak.lock();
          if (!screen || !screen->isViewLoaded()) return;
          for (const auto& card : cards)
            if (card) screen->addMessage(card);
        });
  }
  if (conversation_) course_side_ns::markHellos(*conversation_, std::nullopt);
}

void SimpleChatViewController::insertLocalMessages(const Json& items, bool isHello) {
  if (!items.is_array() || !conversation_) return;
  std::vector<std::string> texts;
  std::vector<Json> cards;
  for (const Json& item : items) {
    if (isTextItem(item)) {
      texts.push_back(DictionaryValues::text(*course_side_ns::courseItemPayload(item), "title"));
    } else {
      texts.push_back(TransmitAttachment::kChatMessageBody);
      cards.push_back(item);
    }
  }
  const int64_t now = course_side_ns::nowMilliseconds();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string chatter = conversation_->chatter();
  std::vector<std::shared_ptr<EMMessage>> made;
  size_t card = 0;
  int counter = 0;
  for (const std::string& text : texts) {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(text));
    const std::string id = isHello ? chatter + "hello" + std::to_string(counter++) : ChatTool::createUUID();
    auto message = std::make_shared<EMMessage>(id, chatter, std::vector<std::shared_ptr<IEMMessageBody>>{body});
    message->setTimestamp(now);
    message->setIsRead(true);
    message->setConversationChatter(chatter);
    if (isHello) {
      message->setFrom(kHelloSender);
      message->setGroupSenderName(chatCourse_ ? chatCourse_->coursename : std::string());
      message->setTo(uid);
    } else {
      if (conversationType_ == 1) message->setGroupSenderName(uid);
      message->setFrom(uid);
      message->setDeliveryState(EMMessageDeliveryStateDelivered);
    }
    message->setRequireEncryption(false);
    message->setMessageType(messageType());
    if (text == TransmitAttachment::kChatMessageBody && card < cards.size())
      message->setExt(Json{{TransmitAttachment::kListKey, cards[card++]}});
    made.push_back(std::move(message));
  }
  course_side_ns::courseKit().insertMessagesToDB(made, chatter, false);
  session_->addStored(std::move(made), guardedAdded());
}

// --- The course sheet ---

Json SimpleChatViewController::menuArray() const {
  Json items = Json::array();
  if (chatCourse_ && !isGroupOwer()) {
    items.push_back(ChatCourseSheet::dictionaryWithTitle("课程目录", kCourseHomeTag));
    items.push_back(ChatCourseSheet::dictionaryWithTitle("作业", kHomeworkTag));
    items.push_back(ChatCourseSheet::dictionaryWithTitle("讨论", kDiscussTag));
    items.push_back(ChatCourseSheet::dictionaryWithTitle("课程信息", kCourseSettingsTag));
    return items;
  }
  items.push_back(ChatCourseSheet::dictionaryWithTitle("课程目录", kCourseHomeTag));
  items.push_back(ChatCourseSheet::dictionaryWithTitle("作业", kHomeworkTag));
  items.push_back(ChatCourseSheet::dictionaryWithTitle("考试", kExamTag));
  items.push_back(ChatCourseSheet::dictionaryWithTitle("讨论", kDiscussTag));
  items.push_back(ChatCourseSheet::dictionaryWithTitle("成员", kMembersTag));
  items.push_back(ChatCourseSheet::dictionaryWithTitle("管理", kCourseSettingsTag));
  return items;
}

void SimpleChatViewController::createSheetView() {
  if (sheet_) return;
  const CGRect bounds = view()->bounds();
  constexpr CGFloat kTop = 56;
  std::weak_ptr<SimpleChatViewController> weak = self();
  sheet_ = ChatCourseSheet::create(CGRectMake(0, kTop, bounds.size.width, bounds.size.height - kTop), menuArray(),
                                   [weak](int64_t tag) {
                                     if (auto screen = weak.lock()) screen->sheetBtnAction(tag);
                                   });
  view()->addSubview(sheet_);
}

void SimpleChatViewController::showOrHideSheetView() {
  if (chatCourse_ && isGroupOwer()) {
    switchAttachmentTag(kCourseSettingsTag, chatCourse_);
    return;
  }
  if (!sheet_) return;
  if (sheet_->isShown()) sheet_->hideSheet();
  else sheet_->showSheet();
}

void SimpleChatViewController::hideSheetView() {
  if (sheet_) sheet_->hideSheet();
}

void SimpleChatViewController::sheetBtnAction(int64_t tag) { switchAttachmentTag(tag, chatCourse_); }

void SimpleChatViewController::switchAttachmentTag(int64_t tag, const std::shared_ptr<ChatCourse>& course) {
  const bool student = chatCourse_ && !isGroupOwer();
  const std::string courseId = course ? course->courseid : std::string();
  const std::string classId = course ? course->classid : std::string();
  switch (tag) {
    case kCourseHomeTag: openCourseHome(course); return;
    case kDiscussTag:
      if (!course || course->bbsid.empty()) return;
      customPushViewController(
          ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupbbsid", course->bbsid}, {"isFrombbsid", true}}),
          true);
      return;
    case kHomeworkTag:
      toggleWebBrowserWithLinkUrl(
          ServiceHosts::urlForKey(ContactsAPI::kCourseHostKey,
                                  course_side_ns::coursePagePath(student ? kStudentWorkPath : kTeacherWorkPath,
                                                                 courseId, classId)),
          "作业", true);
      return;
    case kAnswerTag:
      toggleWebBrowserWithLinkUrl(ServiceHosts::urlForKey(ContactsAPI::kCourseHostKey,
                                                          course_side_ns::coursePagePath(kAnswerPath, courseId, "")),
                                  "答疑", true);
      return;
    case kMembersTag:
      customPushViewController(ScreenMakers::make("GroupChatMemberListViewController",
                                                  Json{{"groupID", chatter_},
                                                       {"canAddMember", false},
                                                       {"canDeleteMember", false},
                                                       {"classId", classId},
                                                       {"courseId", courseId},
                                                       {"isTeacher", chatCourse_ && isGroupOwer()}}),
                               true);
      return;
    case kCourseSettingsTag: openCourseSettings(); return;
    default: return;  // the exam item and unknown tags open nothing
  }
}

void SimpleChatViewController::openCourseHome(const std::shared_ptr<ChatCourse>& course) {
  if (course && chatCourse_ && !isGroupOwer()) {
    customPushViewController(ScreenMakers::make("StudentCourseDetailViewController",
                                                Json{{"classId", course->classid},
                                                     {"courseId", course->courseid},
                                                     {"bbsid", course->bbsid},
                                                     {"title", course->coursename},
                                                     {"imageUrl", course->imageUrl},
                                                     {"teacherTitle", course->teacherfactor}}),
                             true);
    const int32_t system = CourseUserAndFacilityConfig::getSchoolSystemType();
    if (system == 1) studyStatistical(course->courseid, course->classid);
    else if (system == 2) courseStatistical(course->courseid);
    return;
  }
  customPushViewController(
      ScreenMakers::make("DirForTeaViewController",
                         course ? Json{{"courseId", course->courseid},
                                       {"title", course->coursename},
                                       {"imageUrl", course->imageUrl},
                                       {"teacherTitle", course->teacherfactor}}
                                : Json::object()),
      true);
}

void SimpleChatViewController::courseStatistical(const std::string& courseId) {
  // A ping whose answer nobody reads; it touches no screen state.
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::Default), [courseId] {
    CourseApi::courseStatistical(CourseUserAndFacilityConfig::getUserId().value_or(""),
                                 CourseUserAndFacilityConfig::getSchoolID(), courseId);
  });
}

void SimpleChatViewController::studyStatistical(const std::string& courseId, const std::string& classId) {
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::Default), [courseId, classId] {
    CourseApi::studyStatistical(CourseUserAndFacilityConfig::getUserId().value_or(""), courseId, classId);
  });
}

void SimpleChatViewController::openCourseSettings() {
  CourseGroupChatDetailRequest request;
  request.chatter = chatter_;
  if (chatCourse_) request.chatCourse = ChatCourse::chatCourseObjByChatCourse(*chatCourse_);
  std::weak_ptr<SimpleChatViewController> weak = self();
  request.switchAction = [weak](bool on) {
    auto screen = weak.lock();
    if (!screen) return;
    if (on) screen->keepSilent();
    else screen->cancelSilent();
    // Then the server's word: the fetched group's description.
    course_side_ns::courseKit().asyncFetchGroupInfo(
        screen->chatter_,
        [weak](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
          auto later = weak.lock();
          if (!later || error || !group) return;
          later->chatGroup_ = group;
          ChatTool::parseGroupDescription(group->groupDescription(), [&later](bool silent, bool, bool) {
            if (silent) later->keepSilent();
            else later->cancelSilent();
          });
        },
        &DispatchQueue::main());
  };
  customPushViewController(ScreenMakers::make(request), true);
}

// --- The mute state ---

UIView* SimpleChatViewController::silentBanner() const {
  return chatToolBar_ ? chatToolBar_->viewWithTag(kSilentBannerTag) : nullptr;
}

void SimpleChatViewController::keepSilent() {
  silent_ = true;
  if (!chatToolBar_) return;
  if (isGroupOwer()) {
    const std::string normal = NSBundle::mainBundle().localizedStringForKey("message.toolBar.inputPlaceHolder");
    chatToolBar_->setPlaceHolder(stringWithFormat(kOwnerSilentPlaceholder, normal));
    return;
  }
  if (silentBanner()) return;
  chatToolBar_->endEditing(true);
  const CGFloat defaultHeight = DXMessageToolBar::defaultHeight();
  const CGFloat extra = chatToolBar_->frame().size.height - defaultHeight;
  CGRect bar = chatToolBar_->frame();
  bar.origin.y += extra;
  chatToolBar_->setFrame(bar);
  CGRect list = tableView_->frame();
  list.size.height += extra;
  tableView_->setFrame(list);
  silentBanner_ = std::make_shared<UILabel>(CGRectMake(0, 0, chatToolBar_->bounds().size.width, defaultHeight));
  silentBanner_->setTag(kSilentBannerTag);
  silentBanner_->setText(kSilentBannerText);
  silentBanner_->setTextAlignment(NSTextAlignmentCenter);
  silentBanner_->setFont(getDefaultFontWithSize(17));
  silentBanner_->setTextColor(UIColor::whiteColor());
  silentBanner_->setBackgroundColor(UIColor::colorWithRGB255(234, 119, 128));
  silentBanner_->setOpaque(true);
  silentBanner_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  chatToolBar_->addSubview(silentBanner_);
  chatToolBar_->setUserInteractionEnabled(false);
}

void SimpleChatViewController::cancelSilent() {
  silent_ = false;
  if (!chatToolBar_) return;
  chatToolBar_->setUserInteractionEnabled(true);
  if (UIView* banner = silentBanner()) {
    banner->removeFromSuperview();
    silentBanner_.reset();
    const CGFloat extra = chatToolBar_->frame().size.height - DXMessageToolBar::defaultHeight();
    CGRect bar = chatToolBar_->frame();
    bar.origin.y -= extra;
    chatToolBar_->setFrame(bar);
    CGRect list = tableView_->frame();
    list.size.height -= extra;
    tableView_->setFrame(list);
  }
  chatToolBar_->setPlaceHolder(std::nullopt);
}
