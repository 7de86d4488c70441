#include "app/notices/screens/send/SendHomeWorkViewController.h"

#include <algorithm>
#include <cmath>

#include "app/course/data/records/Clazz.h"
#include "app/group/screens/composer/TopicComposerPictures.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/screens/widgets/ImageBarView.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/notices/screens/send/NoticeComposerFields.h"
#include "app/notices/screens/send/NoticePhotoStrip.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/TopicImages.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextView.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

constexpr const char* kHomeworkFavouriteFolder = "100000017";

std::string homeworkFilled(const char* format, const std::string& value) {
  return Strings::replaceAll(format, "%@", GlobalEncoder::URLEncodedBytes(value));
}

// The task id the page gave (number or text), kept as it came.
Json homeworkTaskId(const Json& item) {
  const Json* task = item.is_object() ? DictionaryValues::member(item, TransmitAttachment::kChatCourseKey) : nullptr;
  const Json* id = task && task->is_object() ? DictionaryValues::member(*task, "id") : nullptr;
  return id ? *id : Json();
}

}  // namespace

void SendHomeWorkViewController::install() {
  ScreenMakers::registerRequest<HomeworkComposerRequest>([](const HomeworkComposerRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<SendHomeWorkViewController>();
    screen->courseID = request.courseID;
    screen->createClazzListMessages(request.clazzList);
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
  });
}

SendHomeWorkViewController::SendHomeWorkViewController()
    : noteSelectedArray_(std::make_shared<std::vector<NotePickerItem>>()) {
  attachment = Json::array();
}

std::shared_ptr<SendHomeWorkViewController> SendHomeWorkViewController::homeworkSelf() {
  return std::static_pointer_cast<SendHomeWorkViewController>(sharedController());
}

void SendHomeWorkViewController::createClazzListMessages(const Json& classes) {
  if (!classes.is_array()) return;
  for (const Json& entry : classes) {
    if (!entry.is_object()) continue;
    auto clazz = std::make_shared<Clazz>();
    clazz->ID = DictionaryValues::text(entry, "id");
    clazz->name = DictionaryValues::text(entry, "name");
    clazz->chatID = DictionaryValues::text(entry, "chatid");
    clazzList.push_back(std::move(clazz));
  }
}

// --- Building ---

void SendHomeWorkViewController::viewDidLoad() {
  NoticeComposerScreen::viewDidLoad();
  createBottomAttachmentTabView();
  showReceivers();
  resetScrollViewSize();
}

void SendHomeWorkViewController::buildBody() {
  buildBottomBar();
  buildImageBar();
  photoStrip_->imageBar()->setTag(2015031102);
  publishButton_->setTag(2015031101);
  if (receiverRow_) receiverRow_->doneButton()->setTag(2015031103);
  transmitViews_ = std::make_shared<UIView>(CGRectMake(0, 0, view()->bounds().size.width, 0));
  transmitViews_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  scrollView_->addSubview(transmitViews_);
}

void SendHomeWorkViewController::buildBottomBar() {
  const double W = view()->bounds().size.width, H = view()->bounds().size.height;
  bottomBar_ = std::make_shared<UIView>(CGRectMake(0, H - kBottomBarHeight, W, kBottomBarHeight));
  bottomBar_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  bottomBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  auto line = std::make_shared<UIView>(CGRectMake(0, 0, W, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bottomBar_->addSubview(line);
  bottomAddButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  bottomAddButton_->setFrame(CGRectMake(17, (kBottomBarHeight - 32) / 2, 32, 32));
  bottomAddButton_->setTag(kCloseTag);
  bottomAddButton_->setImage(UIImage::imageNamed(kAddBottomImage), UIControlStateNormal);
  std::weak_ptr<SendHomeWorkViewController> weak = homeworkSelf();
  bottomAddButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->addBottomBut();
      },
      UIControlEventTouchUpInside, this);
  bottomBar_->addSubview(bottomAddButton_);
  view()->addSubview(bottomBar_);
}

std::vector<BottomTabBarInfo> SendHomeWorkViewController::menuArray() const {
  return {{kPhotoTab, "chatBar_hw_photo.png", "照片"},  {kFavouriteTab, "chatBar_hw_collection.png", "收藏"},
          {kNoteTab, "chatBar_hw_note.png", "笔记"},    {kVoteTab, "chatBar_hw_vote.png", "投票"},
          {kQuestionTab, "chatBar_hw_aq.png", "问答"}, {kWorkTab, "chatBar_hw_work.png", "作业"}};
}

void SendHomeWorkViewController::createBottomAttachmentTabView() {
  const double W = view()->bounds().size.width, H = view()->bounds().size.height;
  bottomTabView_ = std::make_shared<BottomAttachmentTabView>(CGRectMake(0, H, W, kPanelHeight));
  bottomTabView_->setBackgroundColor(UIColor::colorWithRGB255(244, 244, 246));
  bottomTabView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bottomTabView_->setBottomInfos(menuArray());
  bottomTabView_->createSubviews();
  bottomTabView_->createAddBut(kCloseImage);
  bottomTabView_->setDelegate(std::static_pointer_cast<BottomAttachmentTabViewDelegate>(homeworkSelf()));
  view()->addSubview(bottomTabView_);
}

// --- Receivers ---

void SendHomeWorkViewController::toAddMember() { openClassPicker(true); }

// --- Layout ---

double SendHomeWorkViewController::visibleHeight() {
  const double H = view()->bounds().size.height, B = ScreenParts::barHeight();
  if (keyboardHeight_ > 0) return H - B - keyboardHeight_;
  return H - B - (isCloseBottom_ ? kPanelHeight : kBottomBarHeight);
}

void SendHomeWorkViewController::resetScrollViewSize() {
  if (!scrollView_ || !fields_) return;
  const double W = view()->bounds().size.width;
  double bottom = layoutFields([](double) { return 80.0; });
  if (ImageBarView* imageBar = photoStrip_->imageBar()) {
    CGRect bar = imageBar->frame();
    bar.origin.y = bottom;
    imageBar->setFrame(bar);
    bottom += bar.size.height;
  }
  const double E = visibleHeight();
  if (transmitViews_) {
    CGRect area = transmitViews_->frame();
    const bool any = attachment.is_array() && !attachment.empty();
    transmitViews_->setHidden(!any);
    // Cards stand at the bottom of the visible area when they fit there, else under the strip.
    area.origin.y = any && E - area.size.height >= bottom + 10 ? E - area.size.height : bottom + 10;
    transmitViews_->setFrame(area);
    if (any) bottom = CGRectGetMaxY(area);
  }
  CGRect scroll = scrollView_->frame();
  scroll.size.height = E;
  scrollView_->setFrame(scroll);
  scrollView_->setContentSize(CGSizeMake(W, std::max(E, bottom) + 1));
  fields_->placeTitleHintBox(E);
}

// --- The panel ---

void SendHomeWorkViewController::addBottomBut() {
  isCloseBottom_ = true;
  closeBottomBut();
}

void SendHomeWorkViewController::closeBottomBut() {
  if (!bottomTabView_) return;
  resignAllResponder();
  const double H = view()->bounds().size.height;
  std::weak_ptr<SendHomeWorkViewController> weak = homeworkSelf();
  UIView::animateWithDuration(0.3, [weak, H] {
    auto screen = weak.lock();
    if (!screen) return;
    CGRect panel = screen->bottomTabView_->frame();
    panel.origin.y = screen->isCloseBottom_ ? H - kPanelHeight : H;
    screen->bottomTabView_->setFrame(panel);
    screen->resetScrollViewSize();
  });
  view()->bringSubviewToFront(bottomTabView_.get());
}

void SendHomeWorkViewController::bottomTabBarAction(int64_t tag) {
  const auto host = [] { return ServiceHosts::scoreHost(); };
  switch (tag) {
    case kPhotoTab:
      resignAllResponder();
      photoStrip_->pictures().showActionSheetView();
      return;
    case kFavouriteTab: {
      ResSelectRequest request;
      request.delegate = std::weak_ptr<ResMainSelectDelegate>(homeworkSelf());
      request.arrDefaultSelected = resSelectedArray_;
      customPushViewController(ScreenMakers::make(request));
      return;
    }
    case kNoteTab: {
      NoteSelectionRequest request;
      request.topBarTitle = kNotesTitle;
      request.isSelectedModel = true;
      request.delegate = std::weak_ptr<NewNoteListViewControllerDelegate>(homeworkSelf());
      request.allSelectedArray = std::make_shared<std::vector<NotePickerItem>>(*noteSelectedArray_);
      customPushViewController(ScreenMakers::make(request));
      return;
    }
    case kVoteTab:
      selectedBottomTab_ = kVoteKind;
      toggleWebAppViewControllerWithTitle("投票", host() + homeworkFilled(kVotePath, BaseUserConfigInfo::getUserUID()));
      return;
    case kQuestionTab:
      selectedBottomTab_ = kQuestionKind;
      toggleWebAppViewControllerWithTitle("问答",
                                          host() + homeworkFilled(kQuestionPath, BaseUserConfigInfo::getUserUID()));
      return;
    case kWorkTab:
      selectedBottomTab_ = kWorkKind;
      toggleWebAppViewControllerWithTitle(
          "作业", ServiceHosts::urlForKey(NotificationAPI::kCourseWorkHostKey, homeworkFilled(kWorkLibraryPath, courseID)));
      return;
    case kCloseTag:
      isCloseBottom_ = false;
      closeBottomBut();
      return;
    default:
      return;
  }
}

void SendHomeWorkViewController::toggleWebAppViewControllerWithTitle(const std::string& title, const std::string& url) {
  WebAppPageRequest request;
  request.link = url;
  request.title = title;
  request.toolbarType = 1;
  customPushViewController(ScreenMakers::make(request));
}

void SendHomeWorkViewController::customPushViewController(const std::shared_ptr<UIViewController>& screen) {
  UINavigationController* stack = navigationController();
  if (!stack || !screen) return;
  resignAllResponder();
  screen->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(screen, true);
}

// --- Intake ---

void SendHomeWorkViewController::addTaskMessages(const Json& items) {
  if (!items.is_array()) return;
  const bool first = taskArray_.empty();
  for (const Json& item : items) {
    if (!item.is_object()) continue;
    // A work already attached is not taken twice; votes and questions always are.
    if (!first && selectedBottomTab_ == kWorkKind &&
        std::any_of(taskArray_.begin(), taskArray_.end(), [&](const TaskCard& card) { return card.attachment == item; }))
      continue;
    taskArray_.push_back({item, Json{{"id", homeworkTaskId(item)}, {"type", selectedBottomTab_}}});
  }
  createAttachmentDateArray();
}

void SendHomeWorkViewController::didTriggerSelectConfirmEventWithArrData(
    const std::vector<std::shared_ptr<QMResInfo>>& list) {
  resSelectedArray_ = list;
  resArray_.clear();
  for (const auto& resource : list) {
    if (!resource) continue;
    if (resource->cateIdStr == kHomeworkFavouriteFolder) {
      if (!resource->resJsonContent.empty())
        resArray_.push_back({TransmitAttachment::record(TransmitAttachment::kResource,
                                                        Json{{"content", resource->resJsonContent}}),
                             resource});
      continue;
    }
    if (auto card = TransmitAttachment::firstRecord(
            TransmitAttachment::resourceSource(resource->cateIdStr, resource->resJsonContent)))
      resArray_.push_back({*card, resource});
  }
  createAttachmentDateArray();
}

void SendHomeWorkViewController::popToUpperViewControllerWithAllSelectedArray(const std::vector<NotePickerItem>& picked) {
  noteSelectedArray_ = std::make_shared<std::vector<NotePickerItem>>(picked);
  noteArray_.clear();
  for (const NotePickerItem& item : picked) {
    if (item.notebook) {
      noteArray_.push_back({NoteFileInfo::attachmentWithNoteFileInfo(*item.notebook), item});
    } else if (item.note) {
      if (auto card = NewNoteTool::noteAttachmentWithNoteInfo(*item.note); card && !card->empty())
        noteArray_.push_back({*card, item});
    }
  }
  createAttachmentDateArray();
  if (UINavigationController* stack = navigationController()) stack->popToViewController(this, true);
}

Json SendHomeWorkViewController::attachmentData() const {
  Json entries = Json::array();
  for (const TaskCard& card : taskArray_) entries.push_back(card.entry);
  return entries;
}

void SendHomeWorkViewController::createAttachmentDateArray() {
  attachment = Json::array();
  for (const NoteCard& card : noteArray_) attachment.push_back(card.attachment);
  for (const ResourceCard& card : resArray_) attachment.push_back(card.attachment);
  for (const TaskCard& card : taskArray_) attachment.push_back(card.attachment);
  createTransmitView(attachment);
  refreshPublishButton();
}

void SendHomeWorkViewController::createTransmitView(const Json& attachments) {
  if (!isViewLoaded() || !scrollView_) return;
  const double W = view()->bounds().size.width;
  if (transmitViews_) transmitViews_->removeFromSuperview();
  cardViews_.clear();
  cardDeleteButtons_.clear();
  transmitViews_ = std::make_shared<UIView>(CGRectMake(0, 0, W, 0));
  transmitViews_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  scrollView_->addSubview(transmitViews_);
  std::weak_ptr<SendHomeWorkViewController> weak = homeworkSelf();
  double y = 0;
  long index = 0;
  for (const Json& record : attachments.is_array() ? attachments : Json::array()) {
    auto line = std::make_shared<UIView>(CGRectMake(0, y, W, 1));
    line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
    transmitViews_->addSubview(line);
    y += 1;
    const double height = TransmitInfoView::contentViewMiniHeightWithAttachment(record, W - 70);
    auto card = TransmitInfoView::create(CGRectMake(12, y, W - 70, height));
    card->setCancelBorder(true);
    card->setTransmitAttachment(record);
    transmitViews_->addSubview(card);
    auto remove = UIButton::buttonWithType(UIButtonTypeCustom);
    remove->setFrame(CGRectMake(W - 50, y + (height - 30) / 2, 30, 30));
    remove->setImage(UIImage::imageNamed(kCloseImage), UIControlStateNormal);
    remove->setTag(index);
    remove->addTarget(
        [weak, index](UIControl&, UIEvent*) {
          if (auto screen = weak.lock()) screen->clickDeleBut(index);
        },
        UIControlEventTouchUpInside, this);
    transmitViews_->addSubview(remove);
    cardViews_.push_back(std::move(card));
    cardDeleteButtons_.push_back(std::move(remove));
    y += height;
    ++index;
  }
  CGRect area = transmitViews_->frame();
  area.size.height = y;
  transmitViews_->setFrame(area);
  resetScrollViewSize();
}

void SendHomeWorkViewController::clickDeleBut(long index) {
  if (index < 0) return;
  auto at = static_cast<size_t>(index);
  if (at < noteArray_.size()) {
    const NotePickerItem pick = noteArray_[at].pick;
    noteArray_.erase(noteArray_.begin() + index);
    auto& picks = *noteSelectedArray_;
    picks.erase(std::remove_if(picks.begin(), picks.end(),
                               [&](const NotePickerItem& p) { return p.note == pick.note && p.notebook == pick.notebook; }),
                picks.end());
  } else if ((at -= noteArray_.size()) < resArray_.size()) {
    const auto resource = resArray_[at].resource;
    resArray_.erase(resArray_.begin() + static_cast<long>(at));
    resSelectedArray_.erase(std::remove(resSelectedArray_.begin(), resSelectedArray_.end(), resource),
                            resSelectedArray_.end());
  } else if ((at -= resArray_.size()) < taskArray_.size()) {
    // The task's publication entry goes with its card.
    taskArray_.erase(taskArray_.begin() + static_cast<long>(at));
  } else {
    return;
  }
  createAttachmentDateArray();
}

UIImagePtr SendHomeWorkViewController::getMaxScaleImage(const UIImagePtr& image) {
  return TopicImages::getMaxScaleImage(image);
}

// --- Sending ---

void SendHomeWorkViewController::fillSendRequest(NotificationAPI::SendRequest& request) const {
  request.attachment = jsonCompact(attachment.is_array() ? attachment : Json::array());
  request.tag = kNoticeTagPrefix + courseID;
  request.msgShow = 0;
  request.push = 0;
}

NoticeComposerScreen::FollowUp SendHomeWorkViewController::followUpWork() const {
  const std::string course = courseID;
  const std::string entries = jsonCompact(attachmentData());
  return [course, entries](const ReceiverFields& fields) -> std::optional<std::string> {
    const std::optional<Json> reply = NotificationAPI::sendTaskWithCourseId(course, fields.toclazzids, entries);
    if (!reply) return std::string(kFailedText);
    const Json* result = DictionaryValues::member(*reply, "result");
    if (result && JsonValues::integer(*result) == 1) return std::nullopt;
    for (const char* key : {"errorMsg", "msg"})
      if (const Json* text = DictionaryValues::member(*reply, key))
        if (auto said = JsonValues::text(*text); said && !said->empty()) return *said;
    return std::string(kFailedText);
  };
}
