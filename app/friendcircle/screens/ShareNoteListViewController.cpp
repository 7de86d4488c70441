/*
 * Runs a paged list of shared notes and feed items, from the opening request to the rows.
 * viewDidLoad builds the table and starts page 1; getShareNote loads a page on a background queue
 * and hands it to pageReplied, which appends it and advances currentPage_. The table callbacks,
 * the row actions and the updates object all work on the same items_. loading_, currentPage_ and
 * totalPage_ together decide whether a further request goes out. Taps on rows go to the row
 * actions, and the search view is laid over the list on demand.
 */
#include "app/friendcircle/screens/ShareNoteListViewController.h"

#include <algorithm>
#include <cmath>

#include "app/focus/screens/FriendActivityListCell.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/friendcircle/screens/ShareNotePrivateHint.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/EndOfListFooter.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"


// Must run before ScreenMakers is asked to build a screen from a ShareNoteListRequest, as it
// registers the maker for that type.
void ShareNoteListViewController::install() {
  ScreenMakers::registerRequest<ShareNoteListRequest>([](const ShareNoteListRequest& request) {
    return std::static_pointer_cast<UIViewController>(fromRequest(request));
  });
}

std::shared_ptr<ShareNoteListViewController> ShareNoteListViewController::fromRequest(const ShareNoteListRequest& request) {
  auto screen = std::make_shared<ShareNoteListViewController>();
  screen->type = static_cast<uint64_t>(request.type);
  screen->selectType = static_cast<uint64_t>(request.selectType);
  screen->fuid = request.fuid;
  screen->notebookCid = request.notebookCid;
  screen->notebookId = request.notebookId;
  screen->gid = request.gid;
  screen->uid = request.uid;
  screen->userName = request.userName;
  screen->toolbarTitle = request.toolbarTitle;
  screen->hideToolbar = request.hideToolbar;
  screen->showSearchBar = request.showSearchBar;
  screen->petalViewToThis = request.petalViewToThis;
  screen->isMyNote = request.isMyNote;
  screen->notePrivatyData = request.notePrivatyData;
  screen->sexInteger = request.sexInteger;
  screen->cellType = request.cellType;
  // An unset value leaves the constructor's true in place, so a request has to say false to keep
  // the bottom bar.
  if (request.hidesBottomBar) screen->setHidesBottomBarWhenPushed(*request.hidesBottomBar);
  return screen;
}

// Cuts the notebook name alone, counted in UTF-16 units, and leaves the creator whole: with a
// limit of 4, "Travel" by "Ann" becomes "Trav...(Ann)", while "Trip" stays "Trip(Ann)".
std::string ShareNoteListViewController::notebookTitle(const std::string& notebook, const std::string& creator,
                                                       size_t limit) {
  std::string name = notebook;
  if (Strings::utf16Length(name) > limit) name = Strings::prefixUtf16(name, limit) + "...";
  return stringWithFormat("%@(%@)", name, creator);
}

ShareNoteListViewController::ShareNoteListViewController() { setHidesBottomBarWhenPushed(true); }

ShareNoteListViewController::~ShareNoteListViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// Callbacks stored in views and helpers that this screen owns capture this weak pointer; a strong
// one would form a cycle and keep the screen alive.
std::weak_ptr<ShareNoteListViewController> ShareNoteListViewController::weakScreen() {
  return std::static_pointer_cast<ShareNoteListViewController>(sharedController());
}

// Created on first use and then kept, so that the cells, the search view and the prompt work with
// one object. Its host looks up the table and the search view at each call, as either may be null
// at that moment.
ShareNoteRowActions& ShareNoteListViewController::rows() {
  if (rows_) return *rows_;
  const auto weak = weakScreen();
  ShareNoteRowActions::Host host;
  host.screen = sharedController();
  host.items = [weak]() -> std::vector<ShareNoteItem>* {
    auto screen = weak.lock();
    return screen ? &screen->items_ : nullptr;
  };
  host.table = [weak]() -> UIMyTableView* {
    auto screen = weak.lock();
    return screen ? screen->table_.get() : nullptr;
  };
  host.searchView = [weak]() -> ShareNoteSearchView* {
    auto screen = weak.lock();
    return screen ? screen->searchView_.get() : nullptr;
  };
  host.showMessage = [weak](const std::string& text) {
    if (auto screen = weak.lock()) screen->showAndDismissMessage(text);
  };
  // Praise takes two routes: `praised` reports outward through refreshPraiseCount if one is set,
  // while `notebookPraised` changes this list's own row. updates_ is checked because viewDidLoad
  // creates it near its end, and rows() can be called earlier.
  host.praised = [weak](const ShareNotePraiseModel& model) {
    auto screen = weak.lock();
    if (screen && screen->refreshPraiseCount) screen->refreshPraiseCount(model);
  };
  host.notebookPraised = [weak](const ShareNotePraiseModel& model) {
    if (auto screen = weak.lock(); screen && screen->updates_) screen->updates_->refreshPraiseCountWithModel(model);
  };
  host.closeSearch = [weak] {
    if (auto screen = weak.lock()) screen->closeSearchView();
  };
  rows_ = std::make_shared<ShareNoteRowActions>(std::move(host));
  return *rows_;
}

// --- Building ---

void ShareNoteListViewController::buildTitleBar() {
  UIView& root = *view();
  const CGFloat W = root.bounds().size.width, T = ScreenParts::barHeight();
  const auto weak = weakScreen();
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, T));
  if (petalViewToThis) {
    const std::string title = stringWithFormat(kPetalTitleFormat, userName);
    NSMutableAttributedString styled{NSAttributedString(title)};
    // Attribute ranges count UTF-16 units, so a byte length would colour too much: a name of two
    // Chinese characters is 2 units but 6 bytes in UTF-8. The range starts at 0 and so relies on
    // kPetalTitleFormat putting the name first.
    styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(0, 153, 255),
                        NSMakeRange(0, Strings::utf16Length(userName)));
    bar_->setTitle(title);
    bar_->setTitleAttributedText(styled);
    bar_->setTitleBlock([weak] {
      auto screen = weak.lock();
      if (!screen) return;
      UserInforRequest person = UserInforRequest::person(screen->uid, "", "", screen->toolbarTitle);
      person.isSelfInfo = screen->uid == BaseUserConfigInfo::getUserUID();
      auto page = ScreenMakers::make(person);
      page->setHidesBottomBarWhenPushed(true);
      if (UINavigationController* nav = screen->navigationController()) nav->pushViewController(page, true);
    });
  } else {
    bar_->setTitle(toolbarTitle);
  }
  ScreenParts::addBackButton(*bar_, [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    if (UINavigationController* nav = screen->navigationController()) nav->popViewControllerAnimated(true);
  });
  root.addSubview(bar_);
}

void ShareNoteListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  // Pushed: the title bar is its own; embedded (the notes tab), the holder's stays.
  if (UINavigationController* nav = navigationController(); nav && parentViewController() == nav)
    nav->setNavigationBarHidden(true);
  UIView& root = *view();
  const CGFloat W = root.bounds().size.width, H = root.bounds().size.height;
  const CGFloat T = hideToolbar ? 0 : ScreenParts::barHeight();
  const auto weak = weakScreen();
  auto self = std::static_pointer_cast<ShareNoteListViewController>(sharedController());
  currentPage_ = 1;
  totalPage_ = 1;
  items_.clear();
  root.setBackgroundColor(UIColor::whiteColor());

  // Room for the tab bar is left when the title bar is shown and the bottom bar is not hidden.
  // With H 667 and T 64 the list is then 554 points high, otherwise 603.
  const CGFloat listHeight = H - T - (hidesBottomBarWhenPushed() || hideToolbar ? 0 : 49);
  table_ = UIMyTableView::create(CGRectMake(0, T, W, listHeight));
  // Embedded (the notes tab), the holder sizes the view after it loads: the list
  // follows, ending where the view ends rather than under the tab bar.
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->tableView().setBackgroundColor(UIColor::clearColor());
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  table_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->enablePullDownRefresh();
  // Both factories must be registered before the table asks for rows: cellForRowAtIndexPath
  // dequeues by these identifiers and casts the result, without a check, to the class made here.
  table_->tableView().registerCellFactory(kNoteCell, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(ShareNoteCell::create(identifier));
  });
  table_->tableView().registerCellFactory(kFeedCell, [](const std::string& identifier) {
    auto cell = FriendActivityListCell::create(identifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    return std::static_pointer_cast<UITableViewCell>(cell);
  });
  if (showSearchBar) {
    searchHeader_ = std::make_shared<UIView>(CGRectMake(0, 0, W, 44));
    searchHeader_->setBackgroundColor(UIColor::whiteColor());
    auto strip = std::make_shared<UIView>(CGRectMake(0, 0, W, 44));
    strip->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
    searchHeader_->addSubview(strip);
    auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, W - 16, 30), "笔记");
    strip->addSubview(field);
    // The search bar below takes no typing: this button has the same frame, lies over it and
    // catches the tap, which opens the search view.
    auto cover = UIButton::buttonWithType(UIButtonTypeCustom);
    cover->setFrame(CGRectMake(8, 7, W - 16, 30));
    cover->addTarget([weak](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->searchBtnAction();
    }, UIControlEventTouchUpInside);
    strip->addSubview(cover);
    auto line = std::make_shared<UIView>(CGRectMake(0, 44 - 1 / UIScreen::mainScreen().scale(), W,
                                                    1 / UIScreen::mainScreen().scale()));
    line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
    searchHeader_->addSubview(line);
    table_->tableView().setTableHeaderView(searchHeader_);
  } else {
    table_->tableView().setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  }
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(table_);
  if (!hideToolbar) buildTitleBar();

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((W - 20) / 2, T + (listHeight - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  hint_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, H - 60 - 75, 200, 60));
  hint_->setAlpha(0);
  root.addSubview(hint_);

  // The table and the spinner must exist by now, as getShareNote uses both. prompt_ does not exist
  // yet, which is why hidePromptView tests it for null.
  getShareNote(true);

  prompt_ = std::make_shared<QMPromptView>(table_->bounds());
  prompt_->setHidden(true);
  prompt_->setPromptMessageClickBlock([weak] {
    auto screen = weak.lock();
    if (!screen) return;
    FriendsRequest followed;
    followed.isFriendFollow = true;
    followed.viewType = 2;
    followed.isSelectMode = false;
    screen->rows().customPushViewController(ScreenMakers::make(followed), true);
  });
  table_->addSubview(prompt_);
  topButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  topButton_->setFrame(CGRectMake(W - 15 - 44, T + listHeight - 20 - 44, 44, 44));
  topButton_->setImage(UIImage::imageNamed("scrollToTop.png"), UIControlStateNormal);
  topButton_->setHidden(true);
  topButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->table_->tableView().setContentOffset(CGPointZero, true);
  }, UIControlEventTouchUpInside);
  root.addSubview(topButton_);
  // The spinner, the hint and the top button were added after the title bar and would otherwise
  // lie above it.
  if (bar_) root.bringSubviewToFront(bar_.get());

  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self, kUserDidChanged, nullptr,
                     [](ShareNoteListViewController& screen, const NSNotification&) { screen.userDidChanged(); });
  center.addObserver(self, kRefreshList, nullptr,
                     [](ShareNoteListViewController& screen, const NSNotification&) { screen.refreshTableView(); });
  // The lambdas fill Host by position, so their order must follow the struct's fields: items,
  // table, search view, loading flag. Swapping the fields there means swapping these too.
  updates_ = std::make_shared<ShareNoteListUpdates>(ShareNoteListUpdates::Host{
      [weak]() -> std::vector<ShareNoteItem>* {
        auto screen = weak.lock();
        return screen ? &screen->items_ : nullptr;
      },
      [weak]() -> UIMyTableView* {
        auto screen = weak.lock();
        return screen ? screen->table_.get() : nullptr;
      },
      [weak]() -> ShareNoteSearchView* {
        auto screen = weak.lock();
        return screen ? screen->searchView_.get() : nullptr;
      },
      [weak] {
        auto screen = weak.lock();
        return screen && screen->loading_;
      }});
  // Topic refreshes are observed for type 2 alone; the note, petal and cancel broadcasts are
  // observed for every type.
  updates_->observe(type == 2);
}

void ShareNoteListViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // Tries again when the screen appears with an empty list. Both counters are reset first, because
  // a reported total of 0 pages would make getShareNote refuse page 1 (1 > 0). If the load started
  // by viewDidLoad is still running, loading_ turns this call away.
  if (items_.empty() && table_) {
    currentPage_ = 1;
    totalPage_ = 1;
    getShareNote(true);
  }
  // rows_ is tested directly, as rows() would create the object just to find no tag. This call and
  // the one in viewWillDisappear are a pair on the same tag: the cover goes away with the screen
  // and comes back with it.
  if (rows_ && rows_->petalTag() != 0) PetalButtonHelper::showTabBarCoverViewFormWindow(rows_->petalTag());
}

void ShareNoteListViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  if (rows_ && rows_->petalTag() != 0) PetalButtonHelper::hiddenTabBarCoverViewFormWindow(rows_->petalTag());
}

// --- Loading ---

void ShareNoteListViewController::refreshShareNoteListWithScrollToTop(bool scrollToTop) { getShareNote(true, scrollToTop); }

// Loads page 1 when `first` is true, otherwise the page currentPage_ names. It does nothing while
// a load is running, before the table exists, or past the last page. items_ is left alone until
// the answer comes, so a failed refresh keeps the rows on screen.
void ShareNoteListViewController::getShareNote(bool first, bool scrollToTop) {
  if (loading_ || !table_) return;
  if (first) currentPage_ = 1;
  if (currentPage_ > totalPage_) return;
  loading_ = true;
  if (!items_.empty()) UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  else spinner_->startAnimating();
  hidePromptView();
  ShareNoteItems::Query query;
  query.type = static_cast<int64_t>(type);
  query.selectType = static_cast<int64_t>(selectType);
  query.uid = BaseUserConfigInfo::getUserUID();
  query.uids = uid;
  query.fuid = fuid;
  query.notebookId = notebookId;
  query.notebookCid = notebookCid;
  query.gid = gid;
  query.page = currentPage_;
  // Width in pixels for thumbnails 74 points wide, the side ShareNoteCell uses: 148 at scale 2,
  // 222 at scale 3.
  query.maxW = static_cast<int64_t>(74 * UIScreen::mainScreen().scale());
  // The worker gets its own copy of the query, so the background thread does not touch the
  // screen's fields. The reply is dropped if the screen has gone in the meantime.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakScreen(), [query] { return ShareNoteItems::load(query); },
      [weak = weakScreen(), scrollToTop](ShareNotePage page) {
        if (auto screen = weak.lock()) screen->pageReplied(std::move(page), scrollToTop);
      });
}

void ShareNoteListViewController::pageReplied(ShareNotePage page, bool scrollToTop) {
  if (page.totalPage) totalPage_ = *page.totalPage;
  // An empty page in the middle is skipped: if page 2 of 5 brings no items, page 3 is requested at
  // once. loading_ must be cleared first, or getShareNote would return. An empty last page is let
  // through to the normal handling below, which ends the chain.
  if (page.data && page.data->empty() && currentPage_ < totalPage_) {
    loading_ = false;
    ++currentPage_;
    getShareNote(false, scrollToTop);
    return;
  }
  loading_ = false;
  spinner_->stopAnimating();
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
  // A failed load leaves currentPage_ as it was, so the next pull asks for the same page again.
  if (!page.data) {
    table_->loadDataFaild();
    showAndDismissMessage(page.msg);
    return;
  }
  if (currentPage_ == 1) items_.clear();
  if (isMyNote) {
    // The hidden notes are the count given in the request less the count reported with the page:
    // 12 against 9 gives 3. A difference of zero or less shows no hint, and firstLoad_ keeps the
    // hint from coming back with later pages and refreshes.
    hiddenCount_ = notePrivatyData - page.totalCount;
    if (firstLoad_ && hiddenCount_ > 0) createLabelWithCount(hiddenCount_);
  }
  firstLoad_ = false;
  // The filter returns a new vector, so appending to items_ does not disturb the loop. It compares
  // against the rows already listed, hence the clearing for page 1 has to come before it.
  for (const ShareNoteItem& item : filterDuplicateObject(*page.data)) items_.push_back(item);
  table_->loadDataSucceed();
  // Has to stand before the increment, while currentPage_ still names the page just received.
  if (currentPage_ == 1 && scrollToTop) table_->tableView().setContentOffset(CGPointZero, false);
  ++currentPage_;
  // After page 3 of 3 currentPage_ is 4, and 3 < 4 turns pull-up off. A later refresh that reports
  // more pages turns it on again.
  if (totalPage_ < currentPage_) table_->cancelPullUpRefresh();
  else table_->enablePullUpRefresh();
  // With rows on screen the message is a passing hint; on an empty list it becomes the prompt,
  // which stays until the next load hides it.
  if (page.msg.empty()) return;
  if (!items_.empty()) showAndDismissMessage(page.msg);
  else showPromptView(page.msg);
}

std::vector<ShareNoteItem> ShareNoteListViewController::filterDuplicateObject(const std::vector<ShareNoteItem>& page) const {
  return ShareNoteItems::filterDuplicateObject(items_, page);
}

void ShareNoteListViewController::showAndDismissMessage(const std::string& text) {
  // Callers can pass a reply's message unchecked, since an empty one shows nothing.
  if (text.empty()) return;
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, 1);
}

void ShareNoteListViewController::showPromptView(const std::string& text) {
  prompt_->setPromptMessageWithIgnorePromptImage(text, kFriendsText);
  prompt_->setHidden(false);
}

void ShareNoteListViewController::hidePromptView() {
  if (!prompt_) return;
  prompt_->setPromptMessageWithIgnorePromptImage("");
  prompt_->setHidden(true);
}

void ShareNoteListViewController::createLabelWithCount(int64_t count) {
  privateHint_ = ShareNotePrivateHint::show(*view(), hideToolbar ? 0 : ScreenParts::barHeight(), count, sexInteger != 0);
}

// --- Keeping the list current ---

void ShareNoteListViewController::userDidChanged() {
  // The rows are dropped even if the view has not loaded yet. With a table, the reload follows the
  // clearing at once, so that its row count agrees with items_. totalPage_ returns to 1 because a
  // leftover 0 would block the request for page 1.
  items_.clear();
  if (!table_) return;
  table_->reloadData();
  loading_ = false;
  totalPage_ = 1;
  getShareNote(true);
}

void ShareNoteListViewController::refreshTableView() {
  // Lists with another selectType ignore the refresh broadcast and keep their rows.
  if (selectType == 0 || selectType == 2) getShareNote(true);
}

// --- The search view ---

void ShareNoteListViewController::searchBtnAction() {
  // Over the embedding screen's view when there is one (the notes tab places it
  // over its own view), else over this screen's.
  UIViewController* parent = parentViewController();
  // A navigation controller as parent means that this screen was pushed, which does not count as
  // embedded. With searchBtnActionBlock set, the search view takes its size from this screen's
  // view and the block decides where it goes.
  const bool embedded = parent && !dynamic_cast<UINavigationController*>(parent);
  UIView& host = searchBtnActionBlock || !embedded ? *view() : *parent->view();
  if (!searchView_) {
    searchView_ = ShareNoteSearchView::create(host.bounds());
    searchView_->setAlpha(0);
    searchView_->type = type;
    searchView_->selectType = selectType;
  }
  rows().bindSearchView(*searchView_);
  // The list takes no touches from here until the completion in closeSearchView turns them on
  // again. Another way of removing the search view would have to do the same, or the list would
  // stay dead to touches.
  table_->setUserInteractionEnabled(false);
  if (searchBtnActionBlock) searchBtnActionBlock(searchView_);
  else host.addSubview(searchView_);
  UIView::animateWithDuration(0.25, [view = searchView_] { view->setAlpha(1); });
}

void ShareNoteListViewController::closeSearchView() {
  if (!searchView_) return;
  // The view is released after the fade, not before it. Two quick calls start two fades; the
  // completion that runs second finds searchView_ empty and returns.
  UIView::animateWithDuration(0.25, [view = searchView_] { view->setAlpha(0); }, [weak = weakScreen()](bool) {
    auto screen = weak.lock();
    if (!screen || !screen->searchView_) return;
    screen->searchView_->removeFromSuperview();
    screen->searchView_.reset();
    screen->table_->setUserInteractionEnabled(true);
  });
}

// --- The list ---

std::shared_ptr<UITableViewCell> ShareNoteListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& path) {
  // A path outside items_ gets a blank cell here and height 0 below, instead of an access past the
  // end.
  if (path.row < 0 || path.row >= static_cast<int64_t>(items_.size()))
    return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  const ShareNoteItem& item = items_[static_cast<size_t>(path.row)];
  const double width = table.bounds().size.width;
  if (const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item)) {
    auto cell = std::static_pointer_cast<FriendActivityListCell>(table.dequeueReusableCellWithIdentifier(kFeedCell, path));
    cell->setDelegate(std::static_pointer_cast<FriendActivityListCellDelegate>(rows().shared_from_this()));
    cell->configCellWithInfo(*feed, width);
    return cell;
  }
  const auto note = std::get<std::shared_ptr<ShareNoteInfo>>(item);
  auto cell = std::static_pointer_cast<ShareNoteCell>(table.dequeueReusableCellWithIdentifier(kNoteCell, path));
  // Width and cell type must be the same as those given to heigthForCellWithInfo below: the height
  // is computed without the cell, so different arguments would make the row and its contents
  // disagree.
  cell->configureCell(note, width, type == 1 ? 1 : 0);
  rows().bindCell(*cell, note, type != 1);
  return cell;
}

// Both kinds of row get 6 points more than their cell class computes: a layout height of 120 gives
// a row of 126.
CGFloat ShareNoteListViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(items_.size())) return 0;
  const ShareNoteItem& item = items_[static_cast<size_t>(path.row)];
  const double width = table.bounds().size.width;
  if (const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item))
    return FriendActivityListCell::heightForCellWithInfo(**feed, width) + 6;
  return ShareNoteCell::heigthForCellWithInfo(*std::get<std::shared_ptr<ShareNoteInfo>>(item), width, type == 1 ? 1 : 0) + 6;
}

void ShareNoteListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= static_cast<int64_t>(items_.size())) return;
  // Copied, not referenced: the item then stays valid even if items_ changes while the row action
  // runs.
  const ShareNoteItem item = items_[static_cast<size_t>(path.row)];
  rows().didSelectRowWithInfo(item);
}

void ShareNoteListViewController::TableViewDidScroll(UITableView& table) {
  // The button appears after seven screen heights: on a view 600 points high, from an offset of
  // 4200.
  topButton_->setHidden(table.contentOffset().y < 7 * view()->bounds().size.height);
}

bool ShareNoteListViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  // The footer is due when there are rows, the last page has been received and the list is pulled
  // beyond its end. With 2000 points of content in a table 600 high, an offset of 1400 leaves
  // exactly 600 and does not count, while 1401 does.
  if (items_.empty() || !(currentPage_ > totalPage_) ||
      !(table.contentSize().height - table.contentOffset().y < table.bounds().size.height))
    return false;
  if (!footer_) footer_ = EndOfListFooter::make(table.bounds().size.width);
  table.setTableFooterView(footer_);
  return true;
}
