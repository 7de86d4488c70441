/*
 * Shows one notice as a single table row and reports it to the service as read. create() stores
 * the notice or its id, viewDidLoad() builds the views and then either shows the notice at once or
 * has loadBareNotice() fetch it on a worker. Both ways meet in showNotice(), which needs
 * noticeInfo_ and the views in place. Requests copy the strings they use and hold the screen
 * weakly, so an answer that comes after the page has been closed finds nothing to update.
 */
#include "app/notices/screens/read/NoticeReadViewController.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/widgets/QMEditMenu.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<NoticeReadViewController> NoticeReadViewController::create(const NoticeReadRequest& request) {
  auto screen = std::make_shared<NoticeReadViewController>();
  screen->noticeInfo_ = request.noticeInfo;
  // A notice object wins over the separate id. Both may be missing; requestedId_ is then empty and
  // loadBareNotice() picks a notice from the user's sent list.
  screen->requestedId_ = request.noticeInfo ? request.noticeInfo->noticeId : request.noticeId;
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

// The views come first and the notice last, because showNotice() dereferences readCountButton_ and
// replyTable_. The table is added before the bar, so the bar lies on top.
void NoticeReadViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  const CGFloat barHeight = ScreenParts::barHeight();
  const CGFloat buttonY = barHeight - 35;  // 29 under a 64-point bar, 9 under 44
  auto self = std::static_pointer_cast<NoticeReadViewController>(sharedController());
  // The screen owns the bar and the bar its buttons, so a strong pointer in a button's callback
  // would form a cycle and keep the screen alive for good.
  const std::weak_ptr<NoticeReadViewController> weak = self;

  replyTable_ = UIMyTableView::create(CGRectMake(0, barHeight, area.size.width, area.size.height - barHeight));
  replyTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The table holds one notice and has no pages to fetch, so neither pull gesture has work to do.
  replyTable_->cancelPullDownRefresh();
  replyTable_->cancelPullUpRefresh();
  replyTable_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  replyTable_->tableView().setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  replyTable_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  replyTable_->setDataSource(self);
  replyTable_->setDelegate(self);
  root.addSubview(replyTable_);

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, barHeight));
  bar_->setTitle(kTitle);
  const bool large = Device::isIphone6OrLater();
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, buttonY, 65, 25));
  back->setImage(UIImage::imageNamed(kBackImage), UIControlStateNormal);
  // Equal and opposite side insets move the picture left, by 12 or 14 points, without changing its
  // width. Top and bottom leave 25 - 3 - 4 = 18 points of height.
  back->setImageEdgeInsets(UIEdgeInsetsMake(3, large ? -12 : -14, 4, large ? 12 : 14));
  back->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->toGoBack();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(back);
  readCountButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // 37 is the button's width of 25 plus a margin of 12: on a 320-point screen it spans 283 to 308.
  readCountButton_->setFrame(CGRectMake(area.size.width - 37, buttonY, 25, 25));
  readCountButton_->setImage(UIImage::imageNamed(kReadCountImage), UIControlStateNormal);
  readCountButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->showReadCountView();
  }, UIControlEventTouchUpInside);
  // Stays hidden until showNotice() knows the notice's sendSign.
  readCountButton_->setHidden(true);
  bar_->addSubview(readCountButton_);
  root.addSubview(bar_);

  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->toGoBack();
  });
  root.addGestureRecognizer(swipe);
  // The table's own recognizers have to wait until the swipe has failed; otherwise its scrolling
  // could claim the touch first and the swipe back would not be recognized.
  for (const auto& recognizer : replyTable_->tableView().gestureRecognizers())
    recognizer->requireGestureRecognizerToFail(swipe);

  // noticeShown() wants a title or an insertTime, so a notice object that has just an id takes the
  // loading path. numberOfRowsInSection() uses the same test and reports 0 rows until the notice
  // has arrived.
  if (noticeShown()) {
    showNotice();
  } else {
    loadBareNotice();
  }
}

void NoticeReadViewController::loadBareNotice() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // Copied here so that the worker reads its own strings and never touches the screen's members.
  const std::string id = requestedId_;
  const std::weak_ptr<NoticeReadViewController> weak =
      std::static_pointer_cast<NoticeReadViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, id]() -> std::shared_ptr<NoticeInfo> {
        if (!id.empty()) return NotificationAPI::getNoticeInfo(id, uid, 0);
        const auto list = NotificationAPI::getMySendNoticeListInfo(uid, 1, 20, 0, 0);
        // Checked before the loop and before front(), which is undefined on an empty list.
        if (!list || list->myNoticeList.empty()) return nullptr;
        // The first notice in the list with sendSign 0 is taken, and if there is none, the first
        // of the list. With sendSign values 1, 0, 0 it is the second notice. The list entry
        // supplies just the id; the notice itself is fetched with a second call.
        for (const auto& notice : list->myNoticeList)
          if (notice->sendSign == 0) return NotificationAPI::getNoticeInfo(notice->noticeId, uid, 0);
        return NotificationAPI::getNoticeInfo(list->myNoticeList.front()->noticeId, uid, 0);
      },
      [weak](std::shared_ptr<NoticeInfo> notice) {
        auto screen = weak.lock();
        // If the fetch gave no notice, the table stays at 0 rows and no read request is sent.
        if (!screen || !notice) return;
        // Has to be stored before showNotice(), which uses noticeInfo_ without a null check.
        screen->noticeInfo_ = std::move(notice);
        screen->showNotice();
      });
}

void NoticeReadViewController::showNotice() {
  readCountButton_->setHidden(noticeInfo_->sendSign != 1);
  // heightForRowAtIndexPath() returns this stored height, so it must be computed before
  // reloadData(); before the first notice it is 0.
  topicCellHeight_ = NoticeDetailTableViewCell::getNoticeCellHeightWithNoticeInfo(*noticeInfo_, view()->bounds().size.width,
                                                                                  true);
  replyTable_->reloadData();
  readNotice();
}

std::shared_ptr<UITableViewCell> NoticeReadViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<NoticeDetailTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  const CGFloat width = table.bounds().size.width;
  if (!cell) {
    cell = NoticeDetailTableViewCell::create(width, kCellIdentifier);
    // Set once, when the cell is made: a reused cell comes from this same table and already
    // reports to this screen.
    cell->setDelegate(std::static_pointer_cast<NoticeReadViewController>(sharedController()));
  }
  cell->setTopicIndex(indexPath.row);
  cell->setUserAuth(userAuth_);
  cell->setNoticeInfo(noticeInfo_, width);
  return cell;
}

// Gives null when the row is not on screen, since a table view returns cells just for visible
// rows, and also when the cell has another type. The pointer owns nothing.
NoticeDetailTableViewCell* NoticeReadViewController::noticeCell() const {
  return dynamic_cast<NoticeDetailTableViewCell*>(
      replyTable_->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
}

void NoticeReadViewController::TableViewWillBeginDragging(UITableView&) {
  // The screen holds no pointer to the menu, so the wish to hide it goes out as a notification
  // once the user starts to scroll.
  NSNotificationCenter::defaultCenter().postNotificationName(QMEditMenu::kPopMenuHiddenNotification);
}

void NoticeReadViewController::readNotice() {
  if (!noticeInfo_) return;
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string id = noticeInfo_->noticeId;
  const std::weak_ptr<NoticeReadViewController> weak =
      std::static_pointer_cast<NoticeReadViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [uid, id] { return NotificationAPI::readNotice(uid, id); },
      [weak](bool) {
        // The indicator belongs to the whole application, so it is switched off before the screen
        // is looked up and does not depend on the page still being open. The bool is ignored:
        // readAnswered_ means that an answer came, not that it was good.
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        if (auto screen = weak.lock()) screen->readAnswered_ = true;
      });
}

// With two or more controllers on the stack the page is popped. As the only one on the stack it
// cannot be popped, so it is dismissed if it was presented; otherwise nothing happens.
void NoticeReadViewController::toGoBack() {
  UINavigationController* nav = navigationController();
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else if (presentingViewController()) {
    dismissViewControllerAnimated(true);
  }
}

void NoticeReadViewController::showReadCountView() {
  if (!noticeInfo_) return;
  // The counts are those that came with the loaded notice; nothing is fetched here. Going through
  // ScreenMakers with a request spares this file the header of the other screen.
  auto screen = ScreenMakers::make(NoticeReadCountRequest{
      .noticeId = noticeInfo_->noticeId, .countAll = noticeInfo_->countAll, .countRead = noticeInfo_->countRead});
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void NoticeReadViewController::topicDetailTableViewCellSendTagToView(int64_t index,
                                                                     const std::vector<std::string>& images,
                                                                     bool showSubViews) {
  isShowSubViews_ = showSubViews;
  // The index comes from the cell and is checked at both ends: with 3 images, 0 to 2 open the
  // viewer, while -1 and 3 do nothing. The sign is tested before the cast to size_t, which would
  // turn -1 into a huge number.
  if (isShowSubViews_ && index >= 0 && static_cast<size_t>(index) < images.size()) {
    auto viewer = ScreenMakers::make(NoticeScreenNames::kImagePreview, Json{{"arrPreviewImg", images},
                                                                            {"curIndex", index},
                                                                            {"deleteHidden", true},
                                                                            {"isCanZoom", true},
                                                                            {"image_url_type", 1}});
    viewer->setHidesBottomBarWhenPushed(true);
    if (UINavigationController* nav = navigationController()) nav->pushViewController(viewer, true);
  }
  // The flag is true just while this call runs, whichever way the check above went.
  isShowSubViews_ = false;
}
