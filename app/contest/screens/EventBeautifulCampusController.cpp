/*
 * Runs the contest home: a title bar, a tab bar and four content views that take turns between
 * them. A tab touch arrives in itemSelected, which checks the login, clears the old content and
 * lets showTab build or reuse the new one. The newest list is fetched page by page and the ranking
 * in one request; replies land in newItems_ and orderItems_, which the list views and the entry
 * viewer both read. Callbacks hold the page weakly, so a late reply or touch does nothing once the
 * page is gone.
 */
#include "app/contest/screens/EventBeautifulCampusController.h"

#include "app/account/data/AccountNotifications.h"
#include "app/contest/screens/AboutBeautifulCampusViewController.h"
#include "app/contest/screens/ContestShareTo.h"
#include "app/contest/screens/CustomItem.h"
#include "app/contest/screens/awardsBeautifulCapusViewController.h"
#include "app/contest/screens/NewPublishedSearchViewController.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/Guarded.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIView.h"

namespace {

const UIColor& contestMainContentColour() {
  static const UIColor colour = UIColor::colorWithRed(0.902, 0.914, 0.933);
  return colour;
}

// The placeholder starts both transparent and hidden, so the code that shows it must undo both
// settings.
std::shared_ptr<LoadView> contestMainPlaceholder(CGRect frame) {
  auto view = std::make_shared<LoadView>(frame);
  view->createContent();
  view->noticeLabel().setText(EventBeautifulCampusController::kFailedText);
  view->setAlpha(0);
  view->setHidden(true);
  return view;
}

}  // namespace

EventBeautifulCampusController::EventBeautifulCampusController() = default;
EventBeautifulCampusController::~EventBeautifulCampusController() = default;

std::shared_ptr<EventBeautifulCampusController> EventBeautifulCampusController::self() {
  return std::static_pointer_cast<EventBeautifulCampusController>(sharedController());
}

unsigned EventBeautifulCampusController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskPortrait;
}

// The space between the bars: a 568-point view with a 64-point title bar and a 46-point tab bar
// would leave 458 points, starting at 64.
CGRect EventBeautifulCampusController::contentFrame() {
  const CGSize size = view()->bounds().size;
  const CGFloat top = AccountTitleBar::height();
  return CGRectMake(0, top, size.width, size.height - kTabBarHeight - top);
}

// The order matters: the newest list is inserted below the title bar, so that bar must exist
// first, and the viewer must exist before the first fetch, because newestSucceeded reads it. The
// message view is added after the others so that it lies over them.
void EventBeautifulCampusController::viewDidLoad() {
  UIViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  beFirstStepIn_ = true;
  buildTitleBar();
  buildTabBar();
  buildNewestList();
  buildViewer();
  messageView_ = MessageView::create(view()->bounds());
  messageView_->setAlpha(0);
  view()->addSubview(messageView_);
  didTriggerRefreshNewPublishedData();
}

void EventBeautifulCampusController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // A superview means the publish form is the content now on screen; a form that was built but
  // swapped out is left alone.
  if (publishMyPhotoView_ && publishMyPhotoView_->superview()) publishMyPhotoView_->shareTo().getAllAuthValidWeiboInstances();
}

void EventBeautifulCampusController::buildTitleBar() {
  const CGFloat width = view()->bounds().size.width;
  // The page owns the bar and its buttons, so a strong capture in their handlers would make a
  // cycle and the page would never be freed.
  std::weak_ptr<EventBeautifulCampusController> weak = self();
  titleBar_ = AccountTitleBar::make(width, eventTitle_.empty() ? kDefaultTitle : eventTitle_, [weak] {
    if (auto page = weak.lock()) page->GoBack();
  }, &backButton_);
  const CGFloat y = AccountTitleBar::buttonTop();
  if (backButton_) backButton_->setFrame(CGRectMake(0, y, 45, 25));
  if (backButton_) backButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, -4, 0, 4));

  infoButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  infoButton_->setFrame(CGRectMake(width - 55, y, 45, 25));
  infoButton_->setImage(UIImage::imageNamed("eb_info.png"), UIControlStateNormal);
  infoButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->infoButtonDown();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(infoButton_);

  submitButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Takes the same place as the info button; setRightButtonForTab keeps the two from showing
  // together.
  submitButton_->setFrame(CGRectMake(width - 55, y, 45, 25));
  submitButton_->setTitle(kSubmitTitle, UIControlStateNormal);
  submitButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  submitButton_->titleLabel()->setFont(getDefaultFontWithSize(12));
  submitButton_->setBackgroundImage(UIImage::imageNamed("global_button_backgroud_blue.png"), UIControlStateNormal);
  submitButton_->setHidden(true);
  submitButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->submitButtonDown();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(submitButton_);

  awardsButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Smaller than its neighbours but lined up with them: the right edge is width - 31 + 21 = width
  // - 10, as theirs is width - 55 + 45, and the 2-point drop centres 21 points in 25.
  awardsButton_->setFrame(CGRectMake(width - 31, y + 2, 21, 21));
  awardsButton_->setImage(UIImage::imageNamed("eb_awards_button_background.png"), UIControlStateNormal);
  awardsButton_->setHidden(true);
  awardsButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->awardsButtonDown();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(awardsButton_);
  view()->addSubview(titleBar_);
}

void EventBeautifulCampusController::buildTabBar() {
  const CGSize size = view()->bounds().size;
  bottomBar_ = std::make_shared<CustomTabbarView>(CGRectMake(0, size.height - kTabBarHeight, size.width, kTabBarHeight));
  // An item's position here becomes its tag and the index that itemSelected receives, so this
  // order must agree with the kTab constants.
  bottomBar_->setItems({{"eb_new.png", "最新"}, {"eb_order.png", "排行"}, {"eb_takepart.png", "发表"},
                        {"eb_my_work.png", "我的作品"}});
  bottomBar_->setDelegate(self());
  view()->addSubview(bottomBar_);
}

void EventBeautifulCampusController::buildNewestList() {
  const CGRect frame = contentFrame();
  newPublishedView_ = NewPublishedView::create(frame);
  newPublishedView_->setBackgroundColor(contestMainContentColour());
  newPublishedView_->setDataSource(self());
  newPublishedView_->setDelegate(self());
  view()->insertSubviewBelow(newPublishedView_, titleBar_.get());
  // The placeholder lies inside the list view, so its frame starts at 0, 0 and not below the title
  // bar.
  refreshView_ = contestMainPlaceholder(CGRectMake(0, 0, frame.size.width, frame.size.height));
  std::weak_ptr<EventBeautifulCampusController> weak = self();
  refreshView_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->didTriggerRefreshNewPublishedData();
  }, UIControlEventTouchUpInside, this);
  newPublishedView_->addSubview(refreshView_);
}

void EventBeautifulCampusController::GoBack() {
  if (newPublishedView_) newPublishedView_->searchBar().resignFirstResponder();
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void EventBeautifulCampusController::infoButtonDown() {
  auto about = std::make_shared<AboutBeautifulCampusViewController>();
  about->setDelegate(self());
  presentViewController(about, true);
}

void EventBeautifulCampusController::awardsButtonDown() {
  presentViewController(std::make_shared<awardsBeautifulCapusViewController>(), true);
}

void EventBeautifulCampusController::submitButtonDown() {
  // Disabled before the form is told, so a second press cannot submit again; the button stays off
  // until setSubmitButtonEnabled(true).
  submitButton_->setEnabled(false);
  if (publishMyPhotoView_) publishMyPhotoView_->submitButtonDown();
}

void EventBeautifulCampusController::setSubmitButtonEnabled(bool enabled) { submitButton_->setEnabled(enabled); }

void EventBeautifulCampusController::showMyWorks() {
  // Without a view built by an earlier visit to the tab there is nothing to reload.
  if (myWorksView_) myWorksView_->reloadData();
}

// Goes through the tab bar, so the login check in itemSelected applies here too; if the publish
// tab is already selected, nothing happens.
void EventBeautifulCampusController::displayPublishPhotoView() { bottomBar_->selectedWithIndex(kTabPublish); }

// Tabs ---------------------------------------------------------------------

void EventBeautifulCampusController::itemSelected(CustomItem&, int64_t index) {
  // Publishing and own works need user type code 1. The bar has already marked the touched item,
  // so the mark is put back on the tab still showing. With a login under way a message is enough;
  // otherwise the user is asked whether to log in.
  if ((index == kTabPublish || index == kTabMyWorks) && BaseUserConfigInfo::getCurrUserTypeCode() != 1) {
    bottomBar_->resetItemSelectedStatusWihtIndex(customTabbarSelectedIndex_);
    if (BaseUserConfigInfo::getCurrLoginEventStatus() == 1) {
      messageView_->displayMessage(kLoggingInText);
      return;
    }
    loginAlert_ = UIAlertView::create("", kNotLoggedInText, self(), "取消", {"确定"});
    loginAlert_->show();
    return;
  }
  // Views not built yet are null here and are skipped. Those removed stay owned by the page, so
  // their state is there when the tab is opened again.
  for (UIView* content : {static_cast<UIView*>(newPublishedView_.get()), static_cast<UIView*>(pageScrollView_.get()),
                          static_cast<UIView*>(publishMyPhotoView_.get()), static_cast<UIView*>(myWorksView_.get())})
    if (content && content->superview()) content->removeFromSuperview();
  showTab(index);
  // Recorded only after the login check has passed, so it names the tab on screen and a refused
  // touch can return to it.
  customTabbarSelectedIndex_ = index;
}

void EventBeautifulCampusController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // Only the login alert kept by this page counts; it is let go whichever button was pressed.
  if (&alert != loginAlert_.get()) return;
  loginAlert_.reset();
  // Index 1 is the confirm button, as the cancel button comes first at 0.
  if (buttonIndex == 1)
    NSNotificationCenter::defaultCenter().postNotificationName(AccountNotifications::kToPresentUserLoginComponent);
}

// Apart from the newest list, which viewDidLoad makes, each tab's view is built on its first
// opening and reused afterwards. An index outside the four tabs adds no content and hides all the
// right-hand buttons.
void EventBeautifulCampusController::showTab(int64_t index) {
  const CGRect frame = contentFrame();
  std::weak_ptr<EventBeautifulCampusController> weak = self();
  UIView* content = nullptr;
  if (index == kTabNewest) {
    content = newPublishedView_.get();
  } else if (index == kTabRanking) {
    if (!pageScrollView_) {
      pageScrollView_ = std::make_shared<ContestPageScrollView>(frame);
      pageScrollView_->setBackgroundColor(contestMainContentColour());
      pageScrollView_->setDataSource(self());
      pageScrollView_->setDeleagate(self());
      // Must be made before the fetch below, which hides this placeholder as its first steps.
      orderRefreshView_ = contestMainPlaceholder(CGRectMake(0, 0, frame.size.width, frame.size.height));
      orderRefreshView_->addTarget([weak](UIControl&, UIEvent*) {
        if (auto page = weak.lock()) page->didTriggerRefreshOrderData();
      }, UIControlEventTouchUpInside, this);
      pageScrollView_->addSubview(orderRefreshView_);
      // Already inserted here on the first opening, so the superview test at the end does not
      // insert it a second time.
      view()->insertSubviewBelow(pageScrollView_, titleBar_.get());
      didTriggerRefreshOrderData();
    }
    content = pageScrollView_.get();
  } else if (index == kTabPublish) {
    if (!publishMyPhotoView_) {
      publishMyPhotoView_ = PublishPhotoView::create(frame);
      publishMyPhotoView_->setBackgroundColor(contestMainContentColour());
      publishMyPhotoView_->setDelegate(self());
    }
    content = publishMyPhotoView_.get();
  } else if (index == kTabMyWorks) {
    if (!myWorksView_) {
      myWorksView_ = MyWorksView::create(frame);
      myWorksView_->setBackgroundColor(contestMainContentColour());
      myWorksView_->setDelegate(self());
    }
    content = myWorksView_.get();
  }
  // Placed under the title bar so that the content never covers it.
  if (content && !content->superview()) view()->insertSubviewBelow(content->sharedView(), titleBar_.get());
  setRightButtonForTab(index);
}

void EventBeautifulCampusController::setRightButtonForTab(int64_t index) {
  infoButton_->setHidden(!(index == kTabNewest || index == kTabRanking));
  submitButton_->setHidden(index != kTabPublish);
  awardsButton_->setHidden(index != kTabMyWorks);
}

// Newest list --------------------------------------------------------------

void EventBeautifulCampusController::didTriggerRefreshNewPublishedData(NewPublishedView&) {
  didTriggerRefreshNewPublishedData();
}

// Starts again from page 1. The old entries stay until the reply comes, so the activity indicator
// is started only when there is nothing to look at meanwhile.
void EventBeautifulCampusController::didTriggerRefreshNewPublishedData() {
  if (newItems_.empty()) newPublishedView_->startActivity();
  newPublishPageNum_ = 1;
  newPublishTotalCount_ = 0;
  isLoadingData_ = true;
  refreshView_->setAlpha(0);
  refreshView_->setHidden(true);
  loadNewest();
}

void EventBeautifulCampusController::didTriggerLoadMoreNewPublishedData(NewPublishedView&) { getMoreNewItemsData(); }

void EventBeautifulCampusController::getMoreNewItemsData() {
  ++newPublishPageNum_;
  // Set before the request so that the viewer's load-more callback does not ask for a further page
  // while this one is on its way.
  isLoadingData_ = true;
  loadNewest();
}

void EventBeautifulCampusController::loadNewest() {
  // The page number travels with the request, because newPublishPageNum_ may have moved on when
  // the reply arrives.
  const int64_t page = newPublishPageNum_;
  std::weak_ptr<EventBeautifulCampusController> weak = self();
  ContestRequests::fetch(ContestRequests::newPosters(page), weak, [weak, page](ContestReply reply) {
    if (auto screen = weak.lock()) screen->newestArrived(page, std::move(reply));
  });
}

void EventBeautifulCampusController::newestArrived(int64_t page, ContestReply reply) {
  // A reply for page 1 replaces the list even when it failed, while later pages are appended. A
  // reply without entries counts as a failure, so an empty page 1 leads to the placeholder.
  if (page == 1) newItems_.clear();
  if (reply.received && !reply.entries.empty()) {
    newItems_.insert(newItems_.end(), reply.entries.begin(), reply.entries.end());
    newPublishTotalCount_ = reply.total;
    newestSucceeded(page);
  } else {
    newestFailed(page);
  }
}

void EventBeautifulCampusController::newestSucceeded(int64_t page) {
  UIMyTableView& table = newPublishedView_->npTable();
  table.loadDataSucceed();
  // Only the first successful load fades the list in, over 0.2 seconds, and the indicator stops
  // when the fade ends; later loads stop it at once.
  if (beFirstStepIn_) {
    beFirstStepIn_ = false;
    newPublishedView_->setAlpha(0);
    std::weak_ptr<NewPublishedView> list = newPublishedView_;
    UIView::animateWithDuration(0.2, [list] {
      if (auto view = list.lock()) view->setAlpha(1);
    }, [list](bool) {
      if (auto view = list.lock()) view->stopActivity();
    });
  } else {
    newPublishedView_->stopActivity();
  }
  // Page 1 turns pull-up loading back on in case an earlier round had ended it. The next line must
  // follow, since page 1 may already hold everything. With a total of 45 and pages of 20, loading
  // ends after the third page, at 20 + 20 + 5.
  if (page == 1) table.enablePullUpRefresh();
  if (newPublishTotalCount_ == static_cast<int64_t>(newItems_.size())) table.cancelPullUpRefresh();
  // A viewer opened on the newest list must learn that its page count grew; one opened on the
  // ranking is not affected by these entries.
  const auto& detail = viewer_->detailViewController();
  if (page > 1 && detail && detail->tag() == BeautifulCampusDetailViewController::kTagNewest) detail->reload();
  isLoadingData_ = false;
}

void EventBeautifulCampusController::newestFailed(int64_t page) {
  newPublishedView_->stopActivity();
  UIMyTableView& table = newPublishedView_->npTable();
  table.loadDataFaild();
  // By now a failed page 1 has emptied newItems_, so the table is reloaded to drop its rows and
  // the placeholder offers a retry by touch. A failed later page leaves the loaded rows in place.
  if (page == 1) {
    table.reloadData();
    refreshView_->setHidden(false);
    refreshView_->setAlpha(1);
  }
  isLoadingData_ = false;
}

int64_t EventBeautifulCampusController::numberOfItemsInNewPublishedView(NewPublishedView&) {
  return static_cast<int64_t>(newItems_.size());
}

std::shared_ptr<ContestPageInfo> EventBeautifulCampusController::dataInforAtIndex(NewPublishedView&, int64_t index) {
  // An index outside the loaded entries gives null instead of reading past the vector.
  if (index < 0 || index >= static_cast<int64_t>(newItems_.size())) return nullptr;
  return newItems_[static_cast<size_t>(index)];
}

void EventBeautifulCampusController::didTriggerSearchEventWithWords(NewPublishedView&, const std::string& words) {
  auto screen = std::make_shared<NewPublishedSearchViewController>();
  screen->setSearchWords(words);
  if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void EventBeautifulCampusController::didSelectedNewPublishedDataAtIndex(NewPublishedView&, int64_t index) {
  viewer_->openViewer(BeautifulCampusDetailViewController::kTagNewest, index);
}

// Ranking ------------------------------------------------------------------

void EventBeautifulCampusController::didTriggerRefreshOrderData() {
  // Needs the ranking view and its placeholder, so callers come here only after showTab has built
  // them. As with the newest list, the indicator is for an empty screen only.
  if (orderItems_.empty()) pageScrollView_->startActivity();
  orderRefreshView_->setAlpha(0);
  orderRefreshView_->setHidden(true);
  loadingOrder_ = true;
  std::weak_ptr<EventBeautifulCampusController> weak = self();
  ContestRequests::fetch(ContestRequests::superPosters(), weak, [weak](ContestReply reply) {
    if (auto screen = weak.lock()) screen->orderArrived(std::move(reply));
  });
}

void EventBeautifulCampusController::orderArrived(ContestReply reply) {
  loadingOrder_ = false;
  // The whole ranking is replaced, never appended to, and anything beyond kPageSize is cut from
  // the end. If no entries came, the earlier ranking is gone too and the placeholder takes over.
  orderItems_ = std::move(reply.entries);
  if (orderItems_.size() > static_cast<size_t>(ContestRequests::kPageSize))
    orderItems_.resize(static_cast<size_t>(ContestRequests::kPageSize));
  if (!orderItems_.empty()) {
    pageScrollView_->reload();
  } else {
    orderRefreshView_->setHidden(false);
    orderRefreshView_->setAlpha(1);
  }
  pageScrollView_->stopActivity();
}

// The optional always holds a value here; with no ranking loaded it holds an empty list.
std::optional<ContestEntries> EventBeautifulCampusController::itemForPages() { return orderItems_; }

void EventBeautifulCampusController::selectPageView(ContestPageView&, int64_t index) {
  viewer_->openViewer(BeautifulCampusDetailViewController::kTagRanking, index);
}

// Viewer -------------------------------------------------------------------

void EventBeautifulCampusController::buildViewer() {
  using Screen = EventBeautifulCampusController;
  // The page owns the viewer lists and they own these callbacks, so a strong reference would keep
  // the page alive in a cycle.
  const std::weak_ptr<Screen> weak = self();
  // The first callback hands out newItems_ itself, not a copy, so the viewer sees pages appended
  // after it was opened.
  ContestViewerLists::Lane newest{
      [weak]() -> ContestEntries* {
        auto screen = weak.lock();
        return screen ? &screen->newItems_ : nullptr;
      },
      guardedBy(weak, [](Screen& screen, int64_t index) { screen.newPublishedView_->scrollToItemAtIndex(index); }),
      guardedBy(weak, [](Screen& screen, int64_t index) { screen.newPublishedView_->updateVoteCountAtIndex(index); }),
      guardedBy(weak,
                [](Screen& screen) {
                  // Nothing is requested while a page is loading or when all entries are held: 45
                  // of 45 stops here, 40 of 45 asks for the next page.
                  if (screen.isLoadingData_ ||
                      screen.newPublishTotalCount_ == static_cast<int64_t>(screen.newItems_.size()))
                    return;
                  screen.getMoreNewItemsData();
                }),
      {}};
  ContestViewerLists::Lane ranking{
      [weak]() -> ContestEntries* {
        auto screen = weak.lock();
        return screen ? &screen->orderItems_ : nullptr;
      },
      guardedBy(weak,
                [](Screen& screen, int64_t index) {
                  // The ranking view is missing until its tab is first opened, hence the test in
                  // each ranking callback.
                  if (screen.pageScrollView_) screen.pageScrollView_->movePageWithIndex(index);
                }),
      guardedBy(weak,
                [](Screen& screen, int64_t index) {
                  if (screen.pageScrollView_) screen.pageScrollView_->updateVoteCountAtIndex(index);
                }),
      {},
      guardedBy(weak,
                [](Screen& screen) {
                  // Votes cast from the newest list end up here too. If the ranking tab was never
                  // opened the fetch is skipped, since its first opening fetches anyway.
                  if (screen.pageScrollView_) screen.didTriggerRefreshOrderData();
                })};
  // Held by a shared_ptr because openViewer calls shared_from_this.
  viewer_ = std::make_shared<ContestViewerLists>(ContestViewerLists::Host{
      std::move(newest), std::move(ranking), guardedBy(weak, [](Screen& screen, const std::shared_ptr<UIViewController>& viewer) {
        if (auto* nav = screen.navigationController()) nav->pushViewController(viewer, true);
      })});
}
