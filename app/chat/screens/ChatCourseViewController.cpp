/*
 * Shows a class's course stream as a chat-like table and opens the pages behind its cards and
 * menu. Loading the view builds the subviews and asks for the first page; a pull-down asks for an
 * older one, and both answers end in the same method, which turns items into models, puts time
 * rows between them and places the result above the rows already held. The table callbacks read
 * only that row list. Card taps that open no web page and menu choices meet in one switch over
 * tags. The course has to be set before the view loads, because the menu's items and the stream's
 * class id are taken from it then.
 */
#include "app/chat/screens/ChatCourseViewController.h"

#include <algorithm>

#include "app/course/data/records/TeacherCourseScreens.h"
#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/screens/ChatCourseSheet.h"
#include "app/chat/screens/bar/DXChatBarMoreView.h"
#include "app/chat/screens/bar/DXMessageToolBar.h"
#include "app/chat/screens/rows/EMChatTimeCell.h"
#include "app/chat/data/MessageModel.h"
#include "app/chat/screens/SimpleChatViewController.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/course/data/service/CourseApi.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/group/data/records/GroupMemberListRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/NSDateCategory.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Calendar.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/chat/EMChatText.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace chat_course_stream_detail {

constexpr CGFloat kStreamTopBarHeight = 64;

// Finds the course card inside an item, or gives null when the item or the card isn't an object.
// The pointer leads into the item itself, so it must not be used after the item is changed or
// destroyed.
const Json* streamPayload(const Json& item) {
  if (!item.is_object()) return nullptr;
  const auto found = item.find(TransmitAttachment::kChatCourseKey);
  return found != item.end() && found->is_object() ? &*found : nullptr;
}

// The fallback covers a missing card, a missing key and an explicit null; every other value goes
// through the number conversion.
int64_t streamNumber(const Json* payload, const char* key, int64_t fallback) {
  if (!payload) return fallback;
  const Json* value = DictionaryValues::member(*payload, key);
  if (!value || value->is_null()) return fallback;
  return JsonValues::integer(*value);
}

// Replaces the first "%d" with the course id and the next with the class id:
// "courseId=%d&classId=%d" with "12" and "34" becomes "courseId=12&classId=34". A format with one
// placeholder uses the course id and ignores the class id. Starting each search from the front is
// fine, since the inserted numbers never contain "%d".
std::string streamPath(const char* format, const std::string& courseId, const std::string& classId) {
  std::string text = format;
  for (const std::string* value : {&courseId, &classId}) {
    const size_t at = text.find("%d");
    if (at == std::string::npos) break;
    text.replace(at, 2, std::to_string(Strings::integerValue(*value)));
  }
  return text;
}

}  // namespace chat_course_stream_detail

namespace stream_ns = chat_course_stream_detail;

ChatCourseViewController::ChatCourseViewController() { setHidesBottomBarWhenPushed(true); }

ChatCourseViewController::~ChatCourseViewController() = default;

// For handlers kept by the screen's own views: a strong reference there would form a cycle and
// keep the screen alive after it is popped.
std::weak_ptr<ChatCourseViewController> ChatCourseViewController::weakSelf() {
  return std::static_pointer_cast<ChatCourseViewController>(sharedController());
}

// Subviews added later lie above earlier ones, so the message view and the sheet come after the
// table. The first load waits until the table exists, because starting a request marks the table
// as updating.
void ChatCourseViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  const CGRect bounds = root.bounds();
  const CGFloat W = bounds.size.width, H = bounds.size.height;
  const auto weak = weakSelf();
  const auto me = std::static_pointer_cast<ChatCourseViewController>(sharedController());
  root.setBackgroundColor(UIColor::whiteColor());

  topBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, stream_ns::kStreamTopBarHeight));
  topBar_->setTitle(toolbarTitle_);
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, 29, 65, 25));
  back->setImage(UIImage::imageNamed(WebAppPageRequest::kBackImageName), UIControlStateNormal);
  back->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  back->addTarget([weak](UIControl&, UIEvent*) {
    auto screen = weak.lock();
    if (screen && screen->navigationController()) screen->navigationController()->popViewControllerAnimated(true);
  }, UIControlEventTouchUpInside);
  topBar_->addSubview(back);
  auto menu = UIButton::buttonWithType(UIButtonTypeCustom);
  menu->setFrame(CGRectMake(W - 37, 29, 25, 25));
  menu->setImage(UIImage::imageNamed("main_page_menu.png"), UIControlStateNormal);
  menu->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->showOrHideSheetView();
  }, UIControlEventTouchUpInside);
  topBar_->addSubview(menu);
  root.addSubview(topBar_);

  const CGFloat barHeight = DXMessageToolBar::defaultHeight();
  // Fills the space between the top bar and the banner, so no row starts out hidden behind either.
  table_ = UIMyTableView::create(CGRectMake(0, stream_ns::kStreamTopBarHeight, W,
                                            H - stream_ns::kStreamTopBarHeight - barHeight));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::colorWithRGB255(231, 233, 237));
  table_->tableView().setBackgroundColor(UIColor::colorWithRGB255(231, 233, 237));
  table_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // Older pages are inserted at the top of the list, so pulling down is the gesture that asks for
  // them.
  table_->setRefreshViewType(UIMyTableView::kPullDownOnly);
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(me));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(me));
  root.addSubview(table_);

  // Centred and fully transparent until there is something to say: on a 320-point width it starts
  // at x = 60. Its lower edge is 75 points above the bottom of the view.
  messageView_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, H - 75 - 60, 200, 60));
  messageView_->setAlpha(0);
  root.addSubview(messageView_);

  std::weak_ptr<ChatCourseViewController> weakSheet = weak;
  // The list of items is fixed here, by the course's role at this moment, whereas the handler
  // reads the course again at each tap. The sheet starts at 56, so it overlaps the 64-point top
  // bar by 8 points.
  sheet_ = ChatCourseSheet::create(CGRectMake(0, 56, W, H - 56), menuArray(), [weakSheet](int64_t tag) {
    auto screen = weakSheet.lock();
    if (screen) screen->switchAttachmentTag(tag, screen->chatCourse_);
  });
  root.addSubview(sheet_);

  // Where the input bar would be: a bar that takes no touches under the fixed banner.
  bottomBar_ = std::make_shared<DXMessageToolBar>(CGRectMake(0, H - barHeight, W, barHeight));
  bottomBar_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleWidth);
  bottomBar_->setMoreView(std::make_shared<DXChatBarMoreView>(CGRectMake(0, barHeight, W, 225), 0));
  // Turning interaction off on the bar also covers its subviews, the banner included.
  bottomBar_->setUserInteractionEnabled(false);
  root.addSubview(bottomBar_);
  // Placed in the bar's own coordinates and as large as the bar, so it hides the input controls
  // completely.
  banner_ = std::make_shared<UILabel>(CGRectMake(0, 0, W, barHeight));
  banner_->setText(kBannerText);
  banner_->setTextAlignment(NSTextAlignmentCenter);
  banner_->setFont(getDefaultFontWithSize(17));
  banner_->setTextColor(UIColor::whiteColor());
  banner_->setBackgroundColor(UIColor::colorWithRGB255(234, 119, 128));
  banner_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bottomBar_->addSubview(banner_);

  loadMoreMessages(false);
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->hideSheetView();
  });
  // Without this the recognizer would cancel the touches it recognizes, and cards and buttons
  // under the finger would miss their taps.
  tap->setCancelsTouchesInView(false);
  root.addGestureRecognizer(tap);
  // The flower gets the course and the user id through functions, so it asks for the current
  // values whenever it needs them. Its messages go to this screen's message view, guarded in case
  // the screen is gone by then.
  scoreFlower_ = ChatScoreFlower::create(
      *this, {[weak] {
                auto screen = weak.lock();
                return screen ? screen->chatCourse_ : nullptr;
              },
              [] { return BaseUserConfigInfo::getUserUID(); },
              guardedBy(weak, [](ChatCourseViewController& screen, const std::string& text) {
                screen.showAndDismissMessage(text);
              })});
  scoreFlower_->setupNewPetalView(*topBar_, 77);
}

void ChatCourseViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // Runs at each appearance, so the flower's data is asked for again after coming back from a
  // pushed page.
  if (scoreFlower_) scoreFlower_->setupNewPetalData();
}

void ChatCourseViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // Keeps the menu from still being open when the user returns from the page it led to.
  hideSheetView();
}

// --- Pages ---

void ChatCourseViewController::loadMoreMessages(bool older) {
  // Made at the first load and kept, because it holds the paging state. The class id is taken at
  // that moment, so giving the screen another course later doesn't redirect the stream.
  if (!stream_) stream_ = ChatCourseStream::make(chatCourse_ ? chatCourse_->classid : std::string());
  const bool started = stream_->load(older, guardedBy(weakSelf(), [](ChatCourseViewController& screen,
                                                                     const ChatCourseStream::Page& page) {
    screen.applyPage(page);
  }));
  // Set only when a request really began: the answer is what clears this state, and an ignored
  // call gets no answer of its own.
  if (started) table_->setIsUpdating(true);
}

// Wraps an item in a locally built, received text message so that the ordinary chat cells can draw
// it. The body is a fixed placeholder; the real content travels in the extension under the list
// key, where the tap handler later looks for it. Name and picture come from the screen's course,
// and are empty without one.
std::shared_ptr<MessageModel> ChatCourseViewController::modelOfItem(const Json& item) const {
  auto model = std::make_shared<MessageModel>();
  model->isChatGroup = true;
  model->type = EMMessageBodyTypeText;
  model->isSender = false;
  model->content = TransmitAttachment::kChatMessageBody;
  model->username = chatCourse_ ? chatCourse_->coursename : std::string();
  model->nickName = model->username;
  model->headImageURL = chatCourse_ ? chatCourse_->imageUrl : std::string();
  model->ext = Json{{TransmitAttachment::kListKey, item}};
  auto message = std::make_shared<EMMessage>(
      chatCourse_ ? chatCourse_->chatId : std::string(),
      std::vector<std::shared_ptr<IEMMessageBody>>{std::make_shared<EMTextMessageBody>(
          std::make_shared<EMChatText>(TransmitAttachment::kChatMessageBody))});
  message->setDeliveryState(EMMessageDeliveryStateDelivered);
  model->message = message;
  return model;
}

// Common end of first and older loads. A failed page leaves the rows as they are and only tells
// the table; a good one is converted, inserted and scrolled into place.
void ChatCourseViewController::applyPage(const ChatCourseStream::Page& page) {
  const bool older = page.older;
  table_->setIsUpdating(false);
  if (page.failed) {
    table_->loadDataFaild();
  } else {
    // With nothing older left to fetch, the pull-down is switched off.
    if (stream_->allLoaded()) table_->cancelPullDownRefresh();
    std::vector<std::shared_ptr<MessageModel>> models;
    std::vector<int64_t> stamps;
    for (const Json& item : page.items) {
      models.push_back(modelOfItem(item));
      stamps.push_back(ChatCourseStream::itemTime(item));
    }
    std::vector<ChatRow> made = formatMessages(models, stamps);
    UITableView& table = table_->tableView();
    // Brings the content size up to date before it is measured; a stale height here would make the
    // scroll position below wrong.
    table.layoutIfNeeded();
    // Picks what is subtracted from the new content height. For an older page it is the old
    // content height: growing from 1200 to 1900 gives an offset of 700, so the row that was at the
    // top of the content sits at the top of the view. For a first page it is the visible height:
    // 1900 in a 500-point view gives 1400, the end of the list. Short content would go negative
    // and is clamped to 0.
    const CGFloat before = older ? table.contentSize().height : table.bounds().size.height;
    // Each page goes in front of the rows already held and keeps its own inner order. The rows are
    // moved, so the temporary list isn't used afterwards.
    rows_.insert(rows_.begin(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    table_->loadDataSucceed();
    table.layoutIfNeeded();
    table.setContentOffset(CGPointMake(0, std::max<CGFloat>(0, table.contentSize().height - before)), false);
  }
  // Depends on the rows alone, so the empty notice also appears when the very first request fails.
  // The view for it is made at first need and reused.
  if (rows_.empty()) {
    if (!prompt_) {
      const CGRect bounds = view()->bounds();
      prompt_ = std::make_shared<QMPromptView>(CGRectMake(0, stream_ns::kStreamTopBarHeight, bounds.size.width,
                                                          bounds.size.height - stream_ns::kStreamTopBarHeight));
      prompt_->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
      prompt_->setPromptImage(QMPromptView::kDefaultImageName);
      prompt_->setPromptMessage(kEmptyText);
      view()->addSubview(prompt_);
    }
    prompt_->setHidden(false);
    view()->bringSubviewToFront(prompt_.get());
    // The notice was just raised over everything, so a sheet that is open at this moment has to be
    // raised again to stay usable.
    if (sheet_) view()->bringSubviewToFront(sheet_.get());
  } else if (!older) {
    // Also reached when a load that isn't for older items failed but rows are present. Content of
    // 1900 in a 500-point view is scrolled to 1400; content that fits is left where it is.
    UITableView& table = table_->tableView();
    table.layoutIfNeeded();
    const CGFloat content = table.contentSize().height, height = table.bounds().size.height;
    if (content > height) table.setContentOffset(CGPointMake(0, content - height), false);
  }
}

// Puts a time row before a model when its stamp falls in another minute than the mark. Stamps of
// 10:01, 10:01 and 10:05 give time, card, card, time, card. The stamps are in milliseconds, and
// surplus entries of the longer list are dropped. The mark outlives the call, so the next page is
// compared with the last time row made here, and the same input can give different rows the second
// time.
std::vector<ChatRow> ChatCourseViewController::formatMessages(const std::vector<std::shared_ptr<MessageModel>>& models,
                                                              const std::vector<int64_t>& timestamps) {
  std::vector<ChatRow> made;
  const Calendar& calendar = Calendar::current();
  const size_t count = std::min(models.size(), timestamps.size());
  for (size_t i = 0; i < count; ++i) {
    const int64_t time = timestamps[i];
    // The mark starts at the 1970 date, which always asks for a time row.
    if (!timeMark_ || *timeMark_ == 0 || ChatTimeRows::differentMinute(calendar, time, *timeMark_)) {
      made.emplace_back(NSDateCategory::formattedTimeWithExt(
          NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(static_cast<double>(time)), todayText_));
      // Moves only when a time row is made, so later stamps are compared with the last time shown
      // and not with the message just before.
      timeMark_ = time;
    }
    if (models[i]->message) models[i]->message->setTimestamp(time);
    made.emplace_back(models[i]);
  }
  return made;
}

// --- Rows ---

int64_t ChatCourseViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(rows_.size());
}

// Has to judge the row kind as the cell method does: a model is measured by its cell class, and a
// time row has a fixed height. The conversion to an unsigned index turns a negative row into a
// huge one, so a single comparison rejects both ends.
CGFloat ChatCourseViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  if (row >= rows_.size()) return 0;
  const MessageModel* model = ChatRowList::model(rows_[row]);
  return model ? EMChatViewCell::heightForMessageModel(*model) : EMChatTimeCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> ChatCourseViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  // An index past the end gets a blank cell, matching the zero height reported for it.
  if (row >= rows_.size()) return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  if (const auto* held = std::get_if<std::shared_ptr<MessageModel>>(&rows_[row])) {
    // The identifier depends on the model, so a cell is reused only for models that share it. If
    // the pooled cell turns out to be of another class, the cast gives null and a new one is made.
    const std::string identifier = EMChatViewCell::cellIdentifierForMessageModel(**held);
    auto cell = std::dynamic_pointer_cast<EMChatViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = std::make_shared<EMChatViewCell>(*held, identifier);
    // Card taps come back through this, to the method that opens attachments. This and the
    // settings below are applied to new and reused cells alike, since a reused one still carries
    // the previous row's values.
    cell->delegate = this;
    cell->setBackgroundColor(UIColor::clearColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    cell->receive_name = (*held)->username;
    cell->receive_picUrl = (*held)->headImageURL;
    cell->sender_picUrl = BaseUserConfigInfo::getUserHeadPicUrl();
    cell->setMessageModel(*held, true);
    return cell;
  }
  // Every row that holds no model ends here; time rows share a single identifier because they
  // differ only in their text.
  auto cell = std::dynamic_pointer_cast<EMChatTimeCell>(table.dequeueReusableCellWithIdentifier("MessageCellTime"));
  if (!cell) cell = std::make_shared<EMChatTimeCell>("MessageCellTime");
  cell->setBackgroundColor(UIColor::clearColor());
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  if (const auto* text = std::get_if<std::string>(&rows_[row])) cell->setTime(*text);
  return cell;
}

// --- Taps ---

void ChatCourseViewController::pushScreen(const std::shared_ptr<UIViewController>& screen) {
  // Nothing happens without a screen, nor below when this controller isn't in a navigation stack.
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(screen, true);
}

void ChatCourseViewController::openPage(const std::string& link, const std::string& title, int64_t toolbarType) {
  WebAppPageRequest request;
  request.link = link;
  request.title = title;
  request.toolbarType = toolbarType;
  pushScreen(ScreenMakers::make(request));
}

// Decides by link and type. A link with any type but 3 opens as a web page, and a missing type
// counts as 0 and so belongs here. A link with type 3 opens the discussion, type 1 without a link
// opens the course home, and other combinations do nothing.
void ChatCourseViewController::containControlActionWithAttachment(const Json& attachment) {
  const Json* payload = stream_ns::streamPayload(attachment);
  if (!payload) return;
  const std::string url = DictionaryValues::text(*payload, "url");
  const int64_t type = stream_ns::streamNumber(payload, "type", 0);
  if (!url.empty() && type != 3) {
    // The course pages need the course platform's user id (an id, no secret).
    openPage(url + "&uid=" + VeldoUserConfigInfo::getUserUID().value_or(""), DictionaryValues::text(*payload, "title"),
             ChatRowTaps::courseCardToolbarType(*payload));
    if (!payload->contains("status")) return;  // a card without a status keeps its point
    // The change is made on a copy, because the untouched attachment is still needed to find its
    // row.
    Json seen = attachment;
    seen[TransmitAttachment::kChatCourseKey]["status"] = 1;
    // Rows have no id to search by, so the whole stored item is compared with the tapped one. Time
    // rows are skipped and the search stops at the first match, so of two identical cards only the
    // upper one is marked. The mark lives in the row's model, and the table is reloaded to show
    // it.
    for (auto& row : rows_) {
      auto* held = std::get_if<std::shared_ptr<MessageModel>>(&row);
      if (!held || !(*held)->ext.is_object() || (*held)->ext.value(TransmitAttachment::kListKey, Json()) != attachment)
        continue;
      (*held)->ext = Json{{TransmitAttachment::kListKey, seen}};
      break;
    }
    table_->reloadData();
    return;
  }
  // The course comes from the card and not from the screen, so the teacher or student choice
  // follows the card's data. A "courseInfo" that is missing or no object is parsed as an empty
  // object.
  const Json info = payload->value("courseInfo", Json::object());
  const auto course = ChatCourse::parseWithChatCourseDict(info.is_object() ? info : Json::object());
  if (!url.empty() && type == 3) switchAttachmentTag(kDiscussTag, course);
  else if (url.empty() && type == 1) switchAttachmentTag(kCourseHomeTag, course);
}

// A student gets six items and a teacher five, without "答疑"; a screen without a course gets the
// student's list. The tags are this class's own: 160311 is the course home here but the settings
// in ChatCourseMenu, so the two sets must not be mixed.
Json ChatCourseViewController::menuArray() const {
  const bool teacher = chatCourse_ && chatCourse_->isTeacher;
  Json items = Json::array({ChatCourseSheet::dictionaryWithTitle("课程目录", kCourseHomeTag),
                            ChatCourseSheet::dictionaryWithTitle("作业", kHomeworkTag),
                            ChatCourseSheet::dictionaryWithTitle("考试", kExamTag),
                            ChatCourseSheet::dictionaryWithTitle("讨论", kDiscussTag)});
  if (!teacher) items.push_back(ChatCourseSheet::dictionaryWithTitle("答疑", kAnswerTag));
  items.push_back(ChatCourseSheet::dictionaryWithTitle("成员", kMembersTag));
  return items;
}

void ChatCourseViewController::showOrHideSheetView() {
  // There is no sheet until the view has loaded.
  if (!sheet_) return;
  if (sheet_->isShown()) sheet_->hideSheet();
  else sheet_->showSheet();
}

void ChatCourseViewController::hideSheetView() {
  if (sheet_) sheet_->hideSheet();
}

// Takes the course as an argument because menu taps pass the screen's course and card taps pass
// the card's. Without a course, no tag does anything.
void ChatCourseViewController::switchAttachmentTag(int64_t tag, const std::shared_ptr<ChatCourse>& course) {
  if (!course) return;
  const bool teacher = course->isTeacher;
  // Shared by homework and exams: picks the path by role, fills in both ids and opens the page on
  // the course host. It captures by reference, which is fine as long as it is only called within
  // this method.
  const auto coursePage = [&](const char* teacherPath, const char* studentPath, const char* title) {
    openPage(ServiceHosts::urlForKey(ContactsAPI::kCourseHostKey,
                                     stream_ns::streamPath(teacher ? teacherPath : studentPath, course->courseid,
                                                           course->classid)),
             title, 1);
  };
  switch (tag) {
    case kCourseHomeTag:
      // Returning here keeps teachers out of the usage pings below, which only a student's visit
      // sends.
      if (teacher) {
        pushScreen(ScreenMakers::make(ChatCourseMenu::teacherDirectory(*course)));
        return;
      }
      pushScreen(ScreenMakers::make(ChatCourseMenu::studentHome(*course)));
      // The school system type selects the ping: 1 reports course and class, 2 the course alone,
      // and other values send nothing.
      if (CourseUserAndFacilityConfig::getSchoolSystemType() == 1) studyStatistical(course->courseid, course->classid);
      else if (CourseUserAndFacilityConfig::getSchoolSystemType() == 2) courseStatistical(course->courseid);
      return;
    case kDiscussTag:
      // Without a board id there is no discussion to enter, so the tap is ignored.
      if (course->bbsid.empty()) return;
      pushScreen(ScreenMakers::make(EnterSectionRequest::byBoard(course->bbsid)));
      return;
    case kHomeworkTag:
      coursePage(ChatCourseMenu::kTeacherWorkPath, ChatCourseMenu::kStudentWorkPath, "作业");
      return;
    case kExamTag:
      coursePage("/exam/phone/exam-tch?courseId=%d&classId=%d", "/phone/moocAnalysis/examList?courseId=%d&classId=%d",
                 "考试");
      return;
    case kAnswerTag:
      // The same address serves both roles. Its format has one placeholder, so the class id is
      // passed empty and never used.
      openPage(ServiceHosts::urlForKey(ContactsAPI::kCourseHostKey,
                                       stream_ns::streamPath(ChatCourseMenu::kAnswerPath, course->courseid, "")),
               "答疑", 1);
      return;
    // The course's board id serves as the group id of the member list.
    case kMembersTag: {
      GroupMemberListRequest request;
      request.groupID = course->bbsid;
      request.toolbarTitle = "成员";
      request.isClassMate = true;
      pushScreen(ScreenMakers::make(request));
      return;
    }
    default: return;
  }
}

// Sent from a background queue so that opening the page doesn't wait for the network, and the
// result is not looked at. The block copies the course id and doesn't hold the screen, so it can
// finish after the screen is gone. The user and school ids are read when the block runs.
void ChatCourseViewController::courseStatistical(const std::string& courseId) {
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::Default), [courseId] {
    CourseApi::courseStatistical(CourseUserAndFacilityConfig::getUserId().value_or(""),
                                 CourseUserAndFacilityConfig::getSchoolID(), courseId);
  });
}

// Works as the course ping does, but sends the class id in place of the school's.
void ChatCourseViewController::studyStatistical(const std::string& courseId, const std::string& classId) {
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::Default), [courseId, classId] {
    CourseApi::studyStatistical(CourseUserAndFacilityConfig::getUserId().value_or(""), courseId, classId);
  });
}

void ChatCourseViewController::showAndDismissMessage(const std::string& text) {
  // Messages that arrive before the view is built, and empty ones, are dropped.
  if (!messageView_ || text.empty()) return;
  // The empty notice or the sheet may have been raised since, and would otherwise cover the
  // message.
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, 3);
}
