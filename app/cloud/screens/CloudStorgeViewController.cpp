/*
 * Builds the cloud root screen: two disk lists and a Wi-Fi page under one title bar, a bottom bar
 * that switches between them, and overlays that fade in over them. A tap on the bar goes through
 * selectBarItem to setBottomTabSelectedIndex, which records the page, hides the others and picks
 * the title and the right-hand button. Requests about the user's own disk go through
 * sendMyDiskRequest, which copies the reply into the shared myDisk_ record before running the
 * caller's follow-up. viewDidLoad must run first, since the other methods use the views and the
 * record it creates without checking them. The search, more, naming and guide overlays are built
 * on first use, then kept and reused.
 */
#include "app/cloud/screens/CloudStorgeViewController.h"

#include "app/cloud/screens/CSResourceListViewController.h"
#include "app/cloud/screens/CSScanResultListViewController.h"
#include "app/cloud/screens/CSUploadListViewController.h"
#include "app/cloud/screens/CloudBar.h"
#include "app/cloud/screens/CloudShelf.h"
#include "app/cloud/data/CloudStorgeApi.h"
#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace cs_root_detail {

// Tag of the button for page 0; the next page has the next tag. selectBarItem undoes this with a
// literal 10, so the two must change together.
constexpr int kFirstTag = 10;

struct BarItem {
  const char* title;
  const char* normal;
  const char* selected;
};
// The order is the page order: entry 0 belongs to page 0 and entry 1 to page 1. The loop in
// viewDidLoad runs over exactly these two.
constexpr BarItem kBarItems[] = {
    {CloudStorgeViewController::kHotTitle, "cs_hot_normal.png", "cs_hot_highlighted.png"},
    {CloudStorgeViewController::kMineTitle, "cs_mine_normal.png", "cs_mine_highlighted.png"},
};

}  // namespace cs_root_detail

void CloudStorgeViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = setUpRoot(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  const CGFloat barHeight = ScreenParts::barHeight(), top = barHeight - 35;
  // The button closures hold the screen weakly. The screen owns the buttons and the buttons own
  // their closures, so a strong pointer here would form a cycle and the screen would never be
  // freed.
  const auto weak = weakSelf();
  // Turns a member function into a control handler that locks the screen at tap time and does
  // nothing once the screen is gone.
  const auto action = [weak](void (CloudStorgeViewController::*method)()) {
    return [weak, method](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) (screen.get()->*method)();
    };
  };

  titleBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, barHeight));
  titleBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, top + 5, 45, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back->addTarget(action(&CloudStorgeViewController::GoBackToHomePage), UIControlEventTouchUpInside);
  titleBar_->addSubview(back);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(CGRectMake(w - 40, top, 40, 40));
  searchButton_->setImage(UIImage::imageNamed("Folivant.bundle/search_icon.png"), UIControlStateNormal);
  searchButton_->addTarget(action(&CloudStorgeViewController::showSearchView), UIControlEventTouchUpInside);
  // Shares its frame with the search button. This works because setBottomTabSelectedIndex shows
  // search on page 0 only and this button on page 1 only.
  moreButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  moreButton_->setFrame(CGRectMake(w - 40, top, 40, 40));
  moreButton_->setImage(UIImage::imageNamed("cs_more_btn.png"), UIControlStateNormal);
  moreButton_->addTarget(action(&CloudStorgeViewController::showCSMoreView), UIControlEventTouchUpInside);
  titleBar_->addSubview(searchButton_);
  titleBar_->addSubview(moreButton_);
  root.addSubview(titleBar_);

  const CGRect pageFrame = CGRectMake(0, barHeight, w, h - barHeight);
  hotList_ = CloudStorgeHotListView::create(pageFrame);
  hotList_->setDelegate(std::static_pointer_cast<CloudStorgeHotListViewDelegate>(weak.lock()));
  myList_ = CloudStorgeMyListView::create(pageFrame);
  myList_->setDelegate(std::static_pointer_cast<CloudStorgeMyListViewDelegate>(weak.lock()));
  for (UIView* list : {static_cast<UIView*>(hotList_.get()), static_cast<UIView*>(myList_.get())})
    list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root.addSubview(hotList_);
  root.addSubview(myList_);
  // Created now because page() and the hiding loop need it, but not added to the view: entering a
  // window is what starts its server, so that waits until page 2 is chosen.
  wifiPage_ = CloudStorgeWifiTransferView::create(pageFrame);
  wifiPage_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);

  bottomBar_ = std::make_shared<UIImageView>(CGRectMake(0, h - kBarHeight, w, kBarHeight));
  bottomBar_->setImage(UIImage::imageNamed("cs_tabbar_background.png"));
  bottomBar_->setUserInteractionEnabled(true);
  bottomBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  // Two 120-point buttons with three equal gaps. At a width of 320 the gap is 80 / 3, about 26.7,
  // so the buttons start at about 26.7 and 173.3.
  const CGFloat gap = (w - 240) / 3;
  for (int i = 0; i < 2; ++i) {
    const auto& item = cs_root_detail::kBarItems[i];
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(gap + i * (120 + gap), 0, 120, kBarHeight));
    button->setTag(cs_root_detail::kFirstTag + i);
    button->setTitle(std::string(item.title), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithWhite(0.4, 1), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRGB255(14, 111, 231), UIControlStateSelected);
    button->titleLabel()->setFont(getDefaultFontWithSize(12));
    button->setImage(UIImage::imageNamed(item.normal), UIControlStateNormal);
    button->setImage(UIImage::imageNamed(item.selected), UIControlStateSelected);
    // The picture above the title.
    button->setImageEdgeInsets(UIEdgeInsetsMake(-14, 30, 0, 0));
    button->setTitleEdgeInsets(UIEdgeInsetsMake(28, -30, 0, 0));
    // Marks the first button here because the later call to setBottomTabSelectedIndex(0) changes
    // the page but not the buttons' selected state.
    button->setSelected(i == 0);
    button->addTarget(
        [weak, tag = cs_root_detail::kFirstTag + i](UIControl&, UIEvent*) {
          if (auto screen = weak.lock()) screen->selectBarItem(tag);
        },
        UIControlEventTouchUpInside);
    bottomBar_->addSubview(button);
    itemButtons_.push_back(button);
  }
  root.addSubview(bottomBar_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(w / 2, h / 2));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);

  // Comes after all views exist, since it touches the title bar, every page, both right-hand
  // buttons and the bottom bar.
  setBottomTabSelectedIndex(0);
  asyGetMyClouldStorgeInfor();
}

// Returns a borrowed pointer, or null for an index outside 0 to 2; setBottomTabSelectedIndex
// relies on that null to leave the pages alone.
UIView* CloudStorgeViewController::page(int64_t index) const {
  if (index == 0) return hotList_.get();
  if (index == 1) return myList_.get();
  if (index == 2) return wifiPage_.get();
  return nullptr;
}

void CloudStorgeViewController::selectBarItem(int tag) {
  // Tags 10, 11 and 12 give pages 0, 1 and 2; any other tag gives -1. Tag 11, for example, selects
  // the second button and page 1, while tag 12 matches neither button and leaves both unselected.
  const int64_t index = tag >= 10 && tag <= 12 ? tag - 10 : -1;
  // A tap on the current page's button ends here, so the page is not laid out again.
  if (index == currentPage_) return;
  for (size_t i = 0; i < itemButtons_.size(); ++i) itemButtons_[i]->setSelected(static_cast<int64_t>(i) == index);
  setBottomTabSelectedIndex(index);
}

void CloudStorgeViewController::setBottomTabSelectedIndex(int64_t index) {
  // Stored before the lookup, so an index without a page is still recorded while the visible page,
  // title and buttons stay as they were.
  currentPage_ = index;
  if (UIView* shown = page(index)) {
    titleBar_->setTitle(index == 0 ? kHotTitle : index == 1 ? kMineTitle : kWifiTitle);
    // Replaces the fixed title just set with the disk's own name when the disk is open and named.
    if (index == 1) setTitleForTopToolbar();
    // Added at most once, on the first visit; later visits only unhide it.
    if (index == 2 && !wifiPage_->superview()) view()->insertSubviewBelow(wifiPage_, bottomBar_.get());
    for (int64_t i = 0; i < 3; ++i) page(i)->setHidden(i != index);
    view()->bringSubviewToFront(shown);
    searchButton_->setHidden(index != 0);
    moreButton_->setHidden(index != 1);
  }
  // Raising the shown page puts it over the bar, as the page frame reaches the bottom of the
  // screen, so the bar has to be raised after it.
  view()->bringSubviewToFront(bottomBar_.get());
}

void CloudStorgeViewController::setTitleForTopToolbar() {
  // Both the open status and a non-empty name are needed; a closed disk keeps the fixed title even
  // if its record still holds a name.
  const bool named = myDisk_ && myDisk_->csOpenStatus && !myDisk_->csName.empty();
  titleBar_->setTitle(named ? myDisk_->csName : kMineTitle);
}

void CloudStorgeViewController::sendMyDiskRequest(std::string path, std::function<void()> then) {
  // Paired with the decrement in the reply, so isRequesting stays true until the last of several
  // overlapping requests has answered.
  ++requests_;
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(), [path] { return CloudStorgeApi::myDiskRequest(path); },
      [weak = weakSelf(), then = std::move(then)](std::optional<CloudStorgeInfor> state) {
        auto screen = weak.lock();
        if (!screen) return;
        --screen->requests_;
        // An empty reply leaves the old name and status in place. The fields are written into the
        // existing record instead of replacing it, so whoever got it from myCloudStorgeInfo sees
        // the new values.
        if (state) {
          screen->myDisk_->csName = state->csName;
          screen->myDisk_->csOpenStatus = state->csOpenStatus;
        }
        // The title belongs to the disk only on page 1; without this test a late reply would
        // overwrite the title of another page.
        if (screen->currentPage_ == 1) screen->setTitleForTopToolbar();
        // Runs with or without a usable reply and after the record is updated, so callers can undo
        // their busy state here and read the new values.
        then();
      });
}

void CloudStorgeViewController::asyGetMyClouldStorgeInfor() {
  moreButton_->setEnabled(false);
  // Must exist before the request goes out, because the reply writes through myDisk_ without a
  // null check.
  if (!myDisk_) myDisk_ = std::make_shared<CloudStorgeInfor>();
  sendMyDiskRequest(CloudStorgeApi::diskStatePath(), [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->moreButton_->setEnabled(true);
  });
}

void CloudStorgeViewController::fadeIn(const std::shared_ptr<UIView>& overlay, CGRect frame, UIView* above) {
  overlay->setFrame(frame);
  // Starts transparent on every showing, since a reused overlay may still carry the alpha of its
  // last fade.
  overlay->setAlpha(0);
  if (above) {
    view()->insertSubviewAbove(overlay, above);
  } else {
    view()->addSubview(overlay);
  }
  UIView::animateWithDuration(kFade, [overlay] { overlay->setAlpha(1); });
}

void CloudStorgeViewController::fadeOut(const std::shared_ptr<UIView>& overlay, double duration) {
  // Makes dismissal harmless for an overlay that was never built or is already off the screen, so
  // callers need not check first.
  if (!overlay || !overlay->superview()) return;
  // The overlay leaves the view only after the fade has ended. Its absence from a superview is
  // what showCSMoreView and the guide later read as "not shown".
  UIView::animateWithDuration(
      duration, [overlay] { overlay->setAlpha(0); }, [overlay](bool) { overlay->removeFromSuperview(); });
}

void CloudStorgeViewController::didselecteCSInforInHotView(const std::shared_ptr<CloudStorgeInfor>& disk) {
  CSResourceListRequest request;
  request.csDataInfo = disk;
  request.cslistType = 0;
  if (UINavigationController* navigation = navigationController())
    navigation->pushViewController(CSResourceListViewController::create(request), true);
}

void CloudStorgeViewController::showSearchView() {
  if (!searchView_) {
    searchView_ = CloudyStorgeSearchView::create(view()->bounds());
    searchView_->setDelegate(std::static_pointer_cast<CloudyStorgeSearchViewDelegate>(weakSelf().lock()));
  }
  fadeIn(searchView_, view()->bounds());
}

void CloudStorgeViewController::dismissSearchViewWithSearchWords(const std::optional<std::string>& words,
                                                                             int64_t fieldIndex) {
  // The search page goes away in either case; only non-empty words lead on to a result list, here
  // a request of type 1 instead of the type 0 used for a single disk.
  fadeOut(searchView_);
  if (!words || words->empty()) return;
  CSResourceListRequest request;
  request.cslistType = 1;
  request.csSearchWords = *words;
  request.csSearchField = fieldIndex;
  if (UINavigationController* navigation = navigationController())
    navigation->pushViewController(CSResourceListViewController::create(request), true);
}

void CloudStorgeViewController::showCSMoreView() {
  const CGFloat barHeight = ScreenParts::barHeight();
  // Worked out on each call from the current bounds. It starts below the title bar, so the more
  // button stays uncovered and a second tap can close the menu.
  const CGRect frame = CGRectMake(0, barHeight, view()->bounds().size.width, view()->bounds().size.height - barHeight);
  if (!moreView_) {
    moreView_ = CloudStorgeMoreView::create(frame);
    moreView_->setDelegate(std::static_pointer_cast<CloudStorgeMoreViewDelegate>(weakSelf().lock()));
  }
  if (moreView_->superview()) {
    dismissCSMoreView();
    return;
  }
  fadeIn(moreView_, frame);
}

void CloudStorgeViewController::dismissCSMoreView() { fadeOut(moreView_); }

void CloudStorgeViewController::didSelectedUploadCellInCSMoreView() {
  dismissCSMoreView();
  if (UINavigationController* navigation = navigationController())
    navigation->pushViewController(std::make_shared<CSScanResultListViewController>(), true);
}

void CloudStorgeViewController::didSelectedUploadListCellInCSMoreView() {
  dismissCSMoreView();
  if (UINavigationController* navigation = navigationController())
    navigation->pushViewController(CSUploadListViewController::sharedViewController(), true);
}

void CloudStorgeViewController::didSelectedSwichCellInCSMoreViewWithStatus(bool on) {
  // Opening needs a name first, so nothing is sent until the naming view returns one; closing
  // needs no input and is sent at once.
  if (on) {
    showCSNamingView();
    return;
  }
  startNetIndicator();
  sendMyDiskRequest(CloudStorgeApi::diskClosePath(), [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->stopNetIndicator();
  });
}

void CloudStorgeViewController::showCSNamingView() {
  if (!namingView_) {
    namingView_ = CloudStorgeNamingView::create(view()->bounds());
    namingView_->setDelegate(std::static_pointer_cast<CloudStorgeNamingViewDelegate>(weakSelf().lock()));
  }
  // Set on every showing, so the reused view starts from the current name and not from what was
  // typed last time.
  namingView_->setYunPanName(myDisk_ ? myDisk_->csName : "");
  fadeIn(namingView_, view()->bounds());
}

void CloudStorgeViewController::dismissCSNamingViewWithName(const std::optional<std::string>& name) {
  if (namingView_) namingView_->endEditing(true);  // the keyboard goes with it
  fadeOut(namingView_);
  // No name means the user backed out: no request is sent, and the menu's switch is reset because
  // the disk's status has not changed.
  if (!name || name->empty()) {
    if (moreView_) moreView_->resetSwitchView();
    return;
  }
  startNetIndicator();
  sendMyDiskRequest(CloudStorgeApi::diskOpenPath(*name), [weak = weakSelf()] {
    auto screen = weak.lock();
    if (!screen) return;
    // The record already holds the reply at this point, so the menu is reset against the new
    // status, or the old one if the request failed.
    if (screen->moreView_) screen->moreView_->resetSwitchView();
    screen->stopNetIndicator();
  });
}

void CloudStorgeViewController::showUserGuideForMyZeroCS() {
  // The call may come after the user has moved to another page, where the guide would be out of
  // place.
  if (currentPage_ != 1) return;
  if (!BaseAppConfigInfo::isNetWorkReachable()) {
    UIAlertView::create("", CloudStorgeApi::kNetErrorText, {}, std::string("确定"))->show();
    return;
  }
  bottomBar_->setUserInteractionEnabled(false);
  if (!guideView_) {
    guideView_ = std::make_shared<CloudStorgeGuideView>(view()->bounds());
    guideView_->setDelegate(std::static_pointer_cast<CloudStorgeGuideViewDelegate>(weakSelf().lock()));
  }
  // Over the bar too: a tap anywhere, the bar's items included, only takes the guide away.
  if (!guideView_->superview()) fadeIn(guideView_, view()->bounds(), bottomBar_.get());
  bottomBar_->setUserInteractionEnabled(true);
}

void CloudStorgeViewController::dismissCSGuideViewAnimated(bool animated) {
  // Without animation the duration is 0, but the same path is used, so the guide is still removed
  // from its superview.
  fadeOut(guideView_, animated ? kFade : 0);
  bottomBar_->setUserInteractionEnabled(true);
}

void CloudStorgeViewController::pushShelfViewController() { CloudShelf::goToShelf(*this); }

void CloudStorgeViewController::startNetIndicator() { spinner_->startAnimating(); }
void CloudStorgeViewController::stopNetIndicator() { spinner_->stopAnimating(); }

void CloudStorgeViewController::GoBackToHomePage() { CloudBar::leave(*this); }
