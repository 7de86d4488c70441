/*
 * Builds the plain notice form on top of the shared composer: a request is copied into a screen,
 * the body becomes either a photo bar or one forwarded card, and the send gets this form's extra
 * data. The base class drives it: its viewDidLoad calls buildBody, its send calls fillSendRequest,
 * and an accepted notice reaches didPublish. `chatId`, `clazzList` and `attachment` choose between
 * the branches, so they have to be set before the view loads. An unpublished draft is saved as the
 * screen disappears and removed once the notice is out.
 */
#include "app/notices/screens/send/SendNotificationViewController.h"

#include <algorithm>

#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/screens/widgets/ImageBarView.h"
#include "app/notices/screens/send/NoticeComposerFields.h"
#include "app/notices/screens/send/NoticePhotoStrip.h"
#include "app/notices/screens/send/SelectGroupViewController.h"
#include "app/notices/screens/send/SelectReceiverViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/JsonValues.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"

std::shared_ptr<SendNotificationViewController> SendNotificationViewController::create(
    const NoticeComposerRequest& request) {
  auto screen = std::make_shared<SendNotificationViewController>();
  screen->toolbarTitle = request.toolbarTitle;
  screen->chatId = request.chatId;
  screen->uids = request.uids;
  screen->delegate = request.delegate;
  screen->clazzList = request.clazzList;
  screen->courseID = request.courseID;
  // Anything but a non-empty array becomes a null value, so a request with an empty list gets the
  // photo bar, not a card.
  screen->attachment = request.attachment.is_array() && !request.attachment.empty() ? request.attachment : Json();
  screen->unFetchCache = request.unFetchCache;
  screen->tag = request.tag;
  screen->setHidesBottomBarWhenPushed(true);
  // Has to stay last: setReceiverWithArray loads the view if it isn't loaded yet, and viewDidLoad
  // reads the uids, classes, chat and attachment copied above.
  if (request.receivers) screen->setReceiverWithArray(request.receivers);
  return screen;
}

void SendNotificationViewController::install() {
  ScreenMakers::registerRequest<NoticeComposerRequest>(
      [](const NoticeComposerRequest& request) -> std::shared_ptr<UIViewController> { return create(request); });
  SelectGroupViewController::install();
}

void SendNotificationViewController::viewDidLoad() {
  NoticeComposerScreen::viewDidLoad();
  for (const auto& uid : uids) receivers_->append(ReceiverInfo::make(ReceiverInfo::kPerson, uid, ""));
  // The draft is restored just for a composer opened without classes or a chat. It writes into the
  // text fields, so the base's viewDidLoad must have built them first.
  if (clazzList.empty() && chatId.empty()) lastNoticeInfoCacheData();
  showReceivers();
  resetScrollViewSize();
}

void SendNotificationViewController::buildBody() {
  if (!attachment.is_array() || attachment.empty()) {
    buildImageBar();
    return;
  }
  const double W = view()->bounds().size.width;
  const auto record = TransmitAttachment::firstRecord(Json{{TransmitAttachment::kListKey, attachment}});
  // A record that can't be read gives height 0; the card is then hidden and resetScrollViewSize
  // counts nothing for it.
  const double height = record ? TransmitInfoView::contentViewMiniHeightWithAttachment(*record, W - 24) : 0;
  transmitInfoView_ = TransmitInfoView::create(CGRectMake(12, 0, W - 24, height));
  transmitInfoView_->setHidden(height <= 0);
  if (record) transmitInfoView_->setTransmitAttachment(*record);
  scrollView_->addSubview(transmitInfoView_);
  // A forwarded item is enough content by itself, so the button may become enabled here with title
  // and text still blank.
  refreshPublishButton();
}

void SendNotificationViewController::viewWillDisappear(bool animated) {
  NoticeComposerScreen::viewWillDisappear(animated);
  // Disappearing also happens when a picker is pushed, so the draft is written then too.
  // `published_` stops a sent notice from being stored again after didPublish has deleted it.
  if (!published_ && chatId.empty() && !unFetchCache) saveNoticeInfoCache();
}

void SendNotificationViewController::toAddMember() {
  UINavigationController* stack = navigationController();
  if (!stack) return;
  if (!clazzList.empty()) return openClassPicker(false);
  resignAllResponder();
  auto chooser = std::make_shared<SelectReceiverViewController>();
  chooser->selectedGroupArray = receivers_->sourceGroups();
  chooser->selectedGroupPersonArray = receivers_->sourceGroupPersons();
  chooser->selectedPersonArray = receivers_->sourcePersons();
  chooser->selectedDeptArray = receivers_->sourceDepartments();
  chooser->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(chooser, true);
}

void SendNotificationViewController::resetScrollViewSize() {
  if (!scrollView_ || !fields_) return;
  const double W = view()->bounds().size.width, H = view()->bounds().size.height;
  const double B = ScreenParts::barHeight();
  const double cardHeight = transmitInfoView_ && !transmitInfoView_->isHidden() ? transmitInfoView_->frame().size.height : 0;
  double bottom = layoutFields([&](double contentTop) {
    // With a card and the keyboard up, the text gives way so the card stays in sight.
    if (!transmitInfoView_ || keyboardHeight_ <= 0) return defaultTextHeight_;
    // With H 667, B 64, a keyboard of 258, a card of 80 and contentTop 150, the text keeps at
    // least 115 points; it never goes below 40.
    return std::max(40.0, H - B - keyboardHeight_ - cardHeight - contentTop);
  });
  if (transmitInfoView_) {
    CGRect card = transmitInfoView_->frame();
    card.origin.y = bottom;
    transmitInfoView_->setFrame(card);
    bottom += cardHeight;
  } else if (ImageBarView* imageBar = photoStrip_->imageBar()) {
    CGRect bar = imageBar->frame();
    bar.origin.y = bottom;
    imageBar->setFrame(bar);
    bottom += bar.size.height;
  }
  bottom += 10;
  const double room = H - B - (keyboardHeight_ > 0 ? keyboardHeight_ : 0);
  CGRect scroll = scrollView_->frame();
  // The frame stops at the room above the keyboard while the content size keeps the full height,
  // so the rest scrolls: bottom 500 with room 345 gives a 345-point frame over 500 points of
  // content.
  scroll.size.height = std::min(bottom, room);
  scrollView_->setFrame(scroll);
  scrollView_->setContentSize(CGSizeMake(W, bottom));
  fields_->placeTitleHintBox(scroll.size.height);
}

void SendNotificationViewController::fillSendRequest(NotificationAPI::SendRequest& request) const {
  if (attachment.is_array() && !attachment.empty()) request.attachment = jsonCompact(attachment);
  request.tag = courseID;
  if (!chatId.empty()) {
    request.msgShow = 0;
    request.push = 0;
  }
}

void SendNotificationViewController::didPublish(const SendOutcome& outcome) {
  deleteNoticeInfoCache();
  // The delegate hears of the notice just for a chat's composer, and is held weakly, so it may
  // already be gone.
  if (outcome.notice && !chatId.empty())
    if (auto receiver = delegate.lock()) receiver->didPublishWithNotice(outcome.notice);
}
