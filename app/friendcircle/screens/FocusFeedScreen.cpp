/*
 * Builds the common views of the feed lists, keeps their paging state and opens the pages their
 * rows lead to. A page load runs from beginFeedPage through the fetch to stopFeedRequest,
 * settleFeedList and showFeedOutcome, with the template methods of the class tying these together.
 * buildFeedViews has to run before the other instance methods that touch the views, since they use
 * them unchecked; only the timeline is optional and tested. Background work comes back through
 * weak pointers, so a reply for a closed screen is dropped.
 */
#include "app/friendcircle/screens/FocusFeedScreen.h"

#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/focus/data/records/ShareDataInfo.h"
#include "app/friendcircle/data/FeedBookDetail.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "app/foundation/Device.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

FocusFeedScreen::FocusFeedScreen() { setHidesBottomBarWhenPushed(true); }

// Removes whatever was registered under this screen's address, so that no notification reaches it
// after its end.
FocusFeedScreen::~FocusFeedScreen() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::weak_ptr<FocusFeedScreen> FocusFeedScreen::weakFeed() {
  return std::static_pointer_cast<FocusFeedScreen>(sharedController());
}

void FocusFeedScreen::buildFeedViews(const std::string& title, bool withBar) {
  // Only when the screen sits directly in the navigation controller; embedded in another screen,
  // it leaves the bar to its host.
  if (UINavigationController* nav = navigationController(); nav && parentViewController() == nav)
    nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat W = root.bounds().size.width, H = root.bounds().size.height;
  // Without a bar the list starts at 0 and takes the full height. With a bar of 64 points in a
  // view 667 high, the list is 603 high and the spinner's top is at 64 + (603 - 20) / 2 = 355.5.
  const CGFloat T = withBar ? ScreenParts::barHeight() : 0;
  // The back button's handler holds this weak pointer, because the screen owns the bar and a
  // strong one would keep both alive.
  const auto weak = weakFeed();
  auto self = std::static_pointer_cast<FocusFeedScreen>(sharedController());

  table_ = UIMyTableView::create(CGRectMake(0, T, W, H - T));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->tableView().setBackgroundColor(UIColor::clearColor());
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->enablePullDownRefresh();
  table_->tableView().setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  // An empty footer keeps the table from drawing separators for rows that do not exist.
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(table_);
  // Starts at 0 rather than T because it is placed inside the table, not in the root view.
  prompt_ = std::make_shared<QMPromptView>(CGRectMake(0, 0, W, H - T));
  prompt_->setHidden(true);
  table_->addSubview(prompt_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((W - 20) / 2, T + (H - T - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);

  if (withBar) {
    bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, T));
    bar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar_->setTitle(title);
    ScreenParts::addBackButton(*bar_, [weak] {
      auto screen = weak.lock();
      if (!screen) return;
      if (UINavigationController* nav = screen->navigationController()) nav->popViewControllerAnimated(true);
    });
    root.addSubview(bar_);
  }
  hint_ = ScreenParts::addHintBox(root);
}

void FocusFeedScreen::startIndicator() {
  view()->bringSubviewToFront(spinner_.get());
  spinner_->setHidden(false);
  spinner_->startAnimating();
}

// The spinner also hides here, as it was built with setHidesWhenStopped.
void FocusFeedScreen::stopIndicator() { spinner_->stopAnimating(); }

std::shared_ptr<UIView> FocusFeedScreen::timelineView(double height) {
  // One device pixel in points: at scale 2 the line is 0.5 wide from x 24.5, so its right edge
  // lies on 25.
  const double pixel = 1 / UIScreen::mainScreen().scale();
  auto line = std::make_shared<UIView>(CGRectMake(25 - pixel, 0, pixel, height));
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  line->setHidden(true);
  return line;
}

// Needs the table from buildFeedViews, whose frame it copies. The timeline goes to the bottom of
// the view and shows through because the table's background is clear.
void FocusFeedScreen::buildActivityList(const std::string& cell, UITableView::CellFactory factory) {
  const CGRect list = table_->frame();
  timeline_ = timelineView(list.size.height);
  CGRect line = timeline_->frame();
  line.origin.y = list.origin.y;
  timeline_->setFrame(line);
  view()->insertSubview(timeline_, 0);
  table_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->tableView().setContentInset(UIEdgeInsetsMake(0, 0, 15, 0));
  table_->tableView().registerCellFactory(cell, std::move(factory));
}

bool FocusFeedScreen::beginFeedPage(bool refresh, bool listed) {
  FeedPaging& paging = paging_;
  // Tested before the reset below, so a refresh during a running request leaves its page number
  // alone; endFeedPage still needs it to tell the first page from later ones.
  if (paging.loading) return false;
  if (refresh) {
    paging.currentPage = 1;
    paging.totalPage = 1;
  }
  // currentPage is the next page to ask for. After page 3 of 3 it is 4, and nothing more is asked
  // until a refresh sets both back to 1.
  if (paging.totalPage < paging.currentPage) return false;
  paging.loading = true;
  // With rows on screen the status bar shows the activity. An empty list gets the spinner, unless
  // the table's own refresh view is already turning.
  if (listed) UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  else if (!table_->isUpdating()) startIndicator();
  hidePromptView();
  return true;
}

// Has to run for each reply, or `loading` stays set and beginFeedPage refuses further pages. It
// stops both indicators, since which one was started is not recorded.
void FocusFeedScreen::stopFeedRequest() {
  paging_.loading = false;
  stopIndicator();
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
}

// endFeedPage stores the new page count and the rows before this call, as the comparison below
// depends on the count. When page 3 of 3 is received, the next page becomes 4 and pull-up is
// switched off. A failure keeps currentPage, so the same page is asked for again.
void FocusFeedScreen::settleFeedList(bool received) {
  FeedPaging& paging = paging_;
  if (received) {
    ++paging.currentPage;
    table_->loadDataSucceed();
    if (paging.totalPage < paging.currentPage) table_->cancelPullUpRefresh();
    else table_->enablePullUpRefresh();
    return;
  }
  // A failed first page has already emptied the rows, so the table must read them again; later
  // pages leave them as they were.
  if (paging.currentPage == 1) table_->reloadData();
  table_->loadDataFaild();
}

// An empty text shows neither toast nor prompt; the prompt then stays hidden, as beginFeedPage
// left it.
void FocusFeedScreen::showFeedOutcome(bool listed, const std::string& text) {
  if (listed) {
    displayMessageAtBottom(text);
    if (timeline_) timeline_->setHidden(false);
    hidePromptView();
    return;
  }
  if (timeline_) timeline_->setHidden(true);
  showPromptView(text);
}

bool FocusFeedScreen::userLoggedIn() { return BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0); }

// The caller empties its rows first, since reloadData reads them again.
void FocusFeedScreen::clearFeed() {
  stopIndicator();
  paging_.currentPage = 1;
  paging_.totalPage = 1;
  table_->reloadData();
  if (timeline_) timeline_->setHidden(true);
}

void FocusFeedScreen::showPromptView(const std::string& text) {
  if (text.empty()) return;
  prompt_->setPromptMessageWithIgnorePromptImage(text);
  prompt_->setHidden(false);
}

void FocusFeedScreen::hidePromptView() {
  prompt_->setPromptMessageWithIgnorePromptImage("");
  prompt_->setHidden(true);
}

void FocusFeedScreen::displayMessageAtBottom(const std::string& text) {
  if (text.empty()) return;
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, 2);
}

// For messages that stand while work is running: the callers here take them down with
// dismissMessageView when the reply comes.
void FocusFeedScreen::showMessage(const std::string& text) {
  if (text.empty()) return;
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  ScreenParts::showHint(*hint_, text);
}

void FocusFeedScreen::dismissMessageView() { hint_->dismiss(); }

// A null screen is ignored, and without a navigation controller nothing opens. The bottom bar flag
// is set before the push, because the push is what reads it.
void FocusFeedScreen::customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, animated);
}

void FocusFeedScreen::openPerson(const std::string& uid) {
  UserInforRequest person = UserInforRequest::person(uid, "");
  person.isSelfInfo = uid == BaseUserConfigInfo::getUserUID();
  customPushViewController(ScreenMakers::make(person), true);
}

void FocusFeedScreen::openGroup(const std::string& groupId) {
  customPushViewController(ScreenMakers::make(EnterSectionRequest::byId(groupId)), true);
}

void FocusFeedScreen::openTopic(const std::string& groupId, const std::string& topicId) {
  TopicReplyListRequest page;
  page.topicId = topicId;
  page.groupID = groupId;
  customPushViewController(ScreenMakers::make(page), true);
}

void FocusFeedScreen::openUserInfoOfShareData(const ShareDataInfo& info) { openPerson(info.userId); }

void FocusFeedScreen::openShareData(const ShareDataInfo& info) {
  if (info.dataType != ShareDataInfo::kBookType) {
    WebAppPageRequest request;
    request.link = info.dataInterfdetailurl;
    request.title = info.dataTitle;
    request.toolbarType = 2;
    request.webscaleEnabled = true;
    customPushViewController(ScreenMakers::make(request), true);
    return;
  }
  // Copied out of `info`, because the login below finishes after this call has returned, when the
  // reference may no longer be valid.
  const std::string url = info.dataInterfdetailurl;
  // The listed sources open the store's detail page, 2 goes on to the library checks below, and
  // any other source does nothing.
  switch (info.dataSource) {
    case 1: case 6: case 7: case 8: case 10: {
      if (url.empty()) return;
      BookDetailRequest request;
      request.bookInterfdetailurl = url;
      request.canPopToBookShelf = false;
      customPushViewController(ScreenMakers::make(request), true);
      return;
    }
    case 2: break;
    default: return;
  }
  if (url.empty()) return;
  auto& center = NSNotificationCenter::defaultCenter();
  // The checks run in order: invitation code, bound account, login. The first two post a
  // notification and stop, so the user has to open the book again afterwards; a missing login is
  // made up for here and the book then opens by itself.
  if (BaseUserConfigInfo::getUserInviteCode().empty()) {
    center.postNotificationName("UserInviteCodeNotification", nullptr, Json{{"object", 1}});
    return;
  }
  if (!BaseUserConfigInfo::isBoundedWithRequireAppLoignID(1)) {
    center.postNotificationName("ToPresentUserLoginComponent", nullptr, Json{{"object", 1}});
    return;
  }
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(1)) {
    dismissMessageView();
    showQuillmarBookDetail(url);
    return;
  }
  showMessage(kLoggingInText);
  // The login runs on a background queue so that the main thread stays free while the message is
  // showing.
  MainQueueReply::run(DispatchQueue::global(DispatchQueue::Priority::High), weakFeed(),
                      [] { return BaseUserConfigInfo::authorizeUserWithRequireLoignID(1); },
                      [weak = weakFeed(), url](bool loggedIn) {
                        auto screen = weak.lock();
                        if (!screen) return;
                        // Taken down first, because both outcomes put their own message in the
                        // same box.
                        screen->dismissMessageView();
                        if (!loggedIn) screen->displayMessageAtBottom(kLoginFailedText);
                        else screen->showQuillmarBookDetail(url);
                      });
}

void FocusFeedScreen::showQuillmarBookDetail(const std::string& url) {
  showMessage(kLoadingText);
  // Compared in lower case, so the capitals in the address do not matter: an address with
  // “FBookDetailByJson.jsp” gives 1, one without it 0.
  const int64_t language = Strings::lowercase(url).find("fbookdetailbyjson.jsp") != std::string::npos ? 1 : 0;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakFeed(),
      [url] { return FeedBookDetail::load(url); },
      [weak = weakFeed(), language](std::shared_ptr<book_info> book) {
        // If the user has left the screen during the load, the book is dropped and no page is
        // pushed.
        auto screen = weak.lock();
        if (!screen) return;
        if (!book) {
          screen->dismissMessageView();
          screen->displayMessageAtBottom(kDetailFailedText);
          return;
        }
        // Dismissed before the push, so the loading message is not still there when the user comes
        // back.
        screen->dismissMessageView();
        BookInfoDetailRequest request;
        request.bookInfo = book;
        request.type = 3;
        request.languageType = language;
        screen->customPushViewController(ScreenMakers::make(request), true);
      });
}
