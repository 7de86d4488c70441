/*
 * Builds a three-page screen of feeds and keeps each page's paging, spinner, prompt and table in
 * step. A tapped segment or a finished swipe ends in scrollToTable, which marks the segment, moves
 * the pager and calls load for a page that has no records yet. The load method fetches on a
 * background queue, its finish lambda fills the feed's vector, and loaded then updates the table
 * and paging. The table callbacks read the same vectors, so a vector that changes needs its table
 * reloaded. Callbacks hold the screen weakly and do nothing once it is gone.
 */
#include "app/friendcircle/screens/FocusMainPageViewController.h"

#include <cmath>

#include "app/focus/data/FocusAPI.h"
#include "app/focus/data/records/GroupActivityInfo.h"
#include "app/focus/data/records/ShareDataInfo.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/friendcircle/screens/GroupActivityViewController.h"
#include "app/friendcircle/screens/ShareNoteCell.h"
#include "app/friendcircle/screens/ShareNoteListViewController.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

// Reuse identifiers shared by the factories registered in viewDidLoad and the dequeue calls in
// cellForRowAtIndexPath; both sides have to use the same string.
constexpr const char* kFocusShareDataCell = "shareDataCell";
constexpr const char* kFocusActivityCell = "groupActivityCell";
constexpr const char* kFocusNoteCell = "shareNoteCell";
// Indexed by page number in scrollToTable, so the order has to follow the Feed enum.
constexpr const char* kFocusEvents[] = {"getIntoSharedResource", "getIntoTrend", "getIntoSharedNote"};

}  // namespace

// Gives callbacks a handle that does not keep the screen alive; each one locks it first and gives
// up if the screen has been destroyed.
std::weak_ptr<FocusMainPageViewController> FocusMainPageViewController::weakMain() {
  return std::static_pointer_cast<FocusMainPageViewController>(sharedController());
}

// Builds the views from the top down and selects the opening segment last, because that selection
// already starts a load and touches the pager, the tables, the spinners and the prompts.
void FocusMainPageViewController::viewDidLoad() {
  FocusFeedScreen::viewDidLoad();
  // The navigation bar is hidden only when this screen sits directly in the navigation controller;
  // nested inside another controller, it leaves the bar alone.
  if (UINavigationController* nav = navigationController(); nav && parentViewController() == nav)
    nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat W = root.bounds().size.width, H = root.bounds().size.height, T = ScreenParts::barHeight();
  // The thickness of one device pixel in points: at a screen scale of 2 it is 0.5.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  auto self = std::static_pointer_cast<FocusMainPageViewController>(sharedController());
  const auto weak = weakMain();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, T));
  bar_->setTitle(kTitle);
  // The handler pops only when there is a screen underneath; as the root of the stack the button
  // does nothing.
  ScreenParts::addBackButton(*bar_, [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    if (UINavigationController* nav = screen->navigationController(); nav && nav->viewControllers().size() > 1)
      nav->popViewControllerAnimated(true);
  });
  memberBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // A bar 64 points high puts the button 20 points lower than other heights do, at 29 instead of
  // 9. The search button below follows the same rule.
  memberBtn_->setFrame(CGRectMake(W - 45, T == 64 ? 29 : 9, 45, 25));
  memberBtn_->setImage(UIImage::imageNamed("global_add_cross.png"), UIControlStateNormal);
  memberBtn_->setHidden(true);
  bar_->addSubview(memberBtn_);
  searchBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchBtn_->setFrame(CGRectMake(W - 90, T == 64 ? 29 : 9, 45, 25));
  searchBtn_->setImage(UIImage::imageNamed("contacts_search_icon.png"), UIControlStateNormal);
  searchBtn_->setHidden(true);
  bar_->addSubview(searchBtn_);
  root.addSubview(bar_);

  segmentBar_ = std::make_shared<UIView>(CGRectMake(0, T, W, 40));
  segmentBar_->setBackgroundColor(UIColor::colorWithRGB255(235, 237, 237));
  segmentBar_->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  segmentBar_->layer().setBorderWidth(pixel);
  const char* titles[] = {"共享资料", "好友动态", "共享笔记"};
  for (int i = 0; i < 3; ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(W / 3 * i, 0, W / 3, 40));
    button->setBackgroundColor(UIColor::clearColor());
    button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->setTitle(std::string(titles[i]), UIControlStateNormal);
    button->setTitle(std::string(titles[i]), UIControlStateSelected);
    button->setTitleColor(UIColor::colorWithRGB255(102, 102, 102), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateSelected);
    // The screen owns its buttons through segments_, so a strong capture here would form a cycle
    // and the screen would never be freed.
    button->addTarget([weak](UIControl& sender, UIEvent*) {
      if (auto screen = weak.lock()) screen->scrollToTable(static_cast<UIButton&>(sender));
    }, UIControlEventTouchUpInside);
    segmentBar_->addSubview(button);
    segments_[static_cast<size_t>(i)] = button;
  }
  root.addSubview(segmentBar_);

  const CGFloat top = T + 40;
  pager_ = std::make_shared<UIScrollView>(CGRectMake(0, top, W, H - top));
  pager_->setBackgroundColor(UIColor::whiteColor());
  pager_->setPagingEnabled(true);
  // Three pages wide, so a 320-point view gives 960. The height of 1 is less than the pager's own,
  // which leaves vertical dragging to the tables.
  pager_->setContentSize(CGSizeMake(3 * W, 1));
  pager_->setShowsHorizontalScrollIndicator(false);
  pager_->setShowsVerticalScrollIndicator(false);
  pager_->setDirectionalLockEnabled(true);
  // A tap on the status bar scrolls a view to its top only if a single scroll view on screen
  // accepts it. The pager therefore opts out, and scrollToTable lets just the shown table accept
  // it.
  pager_->setScrollsToTop(false);
  pager_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(self));
  root.addSubview(pager_);
  line_ = FocusFeedScreen::timelineView(H - top);
  // Placed on the second page, with its right edge 25 points from that page's left side. It
  // belongs to the pager, not to the table, so it stays put while the rows scroll, and being added
  // before the tables it shows through their clear backgrounds.
  line_->setFrame(CGRectMake(W + 25 - pixel, 0, pixel, H - top));
  pager_->addSubview(line_);
  for (int i = 0; i < 3; ++i) {
    FeedState& feed = feeds_[static_cast<size_t>(i)];
    // Table i lies at x = W * i, so the page index, the Feed value and the index into feeds_ are
    // the same number.
    feed.table = UIMyTableView::create(CGRectMake(W * i, 0, W, H - top));
    feed.table->setBackgroundColor(UIColor::clearColor());
    feed.table->tableView().setBackgroundColor(UIColor::clearColor());
    feed.table->setRefreshViewType(UIMyTableView::kBoth);
    feed.table->enablePullDownRefresh();
    feed.table->tableView().setSeparatorInset(UIEdgeInsetsZero);
    feed.table->tableView().setTableHeaderView(std::make_shared<UIView>(CGRectZero));
    feed.table->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
    if (i == kGroupActivityFeed) {
      feed.table->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
      feed.table->tableView().setContentInset(UIEdgeInsetsMake(0, 0, 15, 0));
    } else {
      feed.table->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
    }
    // Every table gets all three factories; which one is used is decided in cellForRowAtIndexPath
    // by the feed the table belongs to.
    feed.table->tableView().registerCellFactory(kFocusShareDataCell, [](const std::string& identifier) {
      return std::static_pointer_cast<UITableViewCell>(ShareDataTableViewCell::create(identifier));
    });
    feed.table->tableView().registerCellFactory(kFocusActivityCell, [](const std::string& identifier) {
      return std::static_pointer_cast<UITableViewCell>(GroupActivityTableViewCell::create(identifier));
    });
    feed.table->tableView().registerCellFactory(kFocusNoteCell, [](const std::string& identifier) {
      return std::static_pointer_cast<UITableViewCell>(ShareNoteCell::create(identifier));
    });
    feed.table->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
    feed.table->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
    feed.prompt = std::make_shared<QMPromptView>(CGRectMake(0, 0, W, H - top));
    feed.prompt->setHidden(true);
    // The prompt and the spinner are subviews of their own table, so each travels with its page as
    // the pager moves.
    feed.table->addSubview(feed.prompt);
    feed.spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
    feed.spinner->setFrame(CGRectMake((W - 20) / 2, (H - top - 20) / 2, 20, 20));
    feed.spinner->setHidesWhenStopped(true);
    feed.table->addSubview(feed.spinner);
    pager_->addSubview(feed.table);
  }
  hint_ = ScreenParts::addHintBox(root);
  NSNotificationCenter::defaultCenter().addObserver(
      self, "UserDidChanged", nullptr, [](FocusMainPageViewController& screen, const NSNotification&) { screen.userDidChanged(); });
  // No segment is selected yet, so this call passes the already-selected check, scrolls to the
  // middle page and starts its first load.
  scrollToTable(*segments_[kGroupActivityFeed]);
}

// Answers from the selected segment, not from the pager's offset, so during an animated scroll it
// already names the target page. It gives -1 when no segment is selected, and needs viewDidLoad to
// have created the buttons.
int FocusMainPageViewController::shownPage() const {
  for (int i = 0; i < 3; ++i)
    if (segments_[static_cast<size_t>(i)]->isSelected()) return i;
  return -1;
}

void FocusMainPageViewController::scrollToTable(UIButton& button) {
  // Read before the loop, which deselects this button along with the others. Selecting the shown
  // segment again then neither scrolls, loads nor counts an event.
  bool wasSelected = button.isSelected();
  for (const auto& segment : segments_) segment->setSelected(false);
  button.setSelected(true);
  if (wasSelected) return;
  const double width = segmentBar_->bounds().size.width / 3;
  // The page comes from the button's position, rounded to the nearest third. In a bar 320 points
  // wide the third button starts near 213.3, and 213.3 / 106.7 + 0.5 is about 2.5, which floors to
  // 2; rounding absorbs small errors in the division.
  const int page = static_cast<int>(std::floor(button.frame().origin.x / width + 0.5));
  pager_->setContentOffset(CGPointMake(page * pager_->bounds().size.width, 0), true);
  const Feed feed = static_cast<Feed>(page);
  // Only an empty feed loads here. One that has records keeps them until a pull or a change of
  // user, while one that came back empty is asked for again on its next visit.
  if (countOf(feed) == 0) load(feed, true);
  MobClick::event(kFocusEvents[page]);
  for (int i = 0; i < 3; ++i) feeds_[static_cast<size_t>(i)].table->tableView().setScrollsToTop(i == page);
  memberBtn_->setHidden(true);
  searchBtn_->setHidden(true);
}

// Brings the segments in line after a swipe. The tables are scroll views too, so anything but the
// pager is ignored.
void FocusMainPageViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
  if (&scrollView != pager_.get()) return;
  const double width = pager_->bounds().size.width, offset = pager_->contentOffset().x;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(offset - i * width) <= 1) {
      scrollToTable(*segments_[static_cast<size_t>(i)]);
      return;
    }
}

// Finds the feed by the address of its inner table view; a table that belongs to none of them is
// treated as the shared data feed.
FocusMainPageViewController::Feed FocusMainPageViewController::feedOf(const UITableView& table) const {
  for (int i = 0; i < 3; ++i)
    if (&feeds_[static_cast<size_t>(i)].table->tableView() == &table) return static_cast<Feed>(i);
  return kShareDataFeed;
}

size_t FocusMainPageViewController::countOf(Feed feed) const {
  switch (feed) {
    case kShareDataFeed: return shareData_.size();
    case kGroupActivityFeed: return activity_.size();
    default: return notes_.size();
  }
}

// Starts one request for a feed, for page 1 when refreshing and otherwise for the page in
// currentPage. The finish lambda and then loaded complete the work and release the loading flag.
void FocusMainPageViewController::load(Feed feed, bool refresh) {
  FeedState& state = feeds_[feed];
  // One request at a time per feed: without this check two quick pulls would fetch the same page
  // and append it twice. A refresh that arrives during a load is dropped as well, before it can
  // reset the page numbers.
  if (state.loading) return;
  if (refresh) {
    state.currentPage = 1;
    state.totalPage = 1;
  }
  // Stops after the last page. With one page in total, currentPage is 2 once it has arrived, and 1
  // < 2 ends the call; a refresh has just set both to 1 and so gets through.
  if (state.totalPage < state.currentPage) return;
  state.loading = true;
  // Rows already on show leave only the status bar indicator to turn. An empty table gets the
  // spinner in its middle, unless its own pull indicator is already running.
  if (countOf(feed) > 0) UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  else if (!state.table->isUpdating()) {
    state.spinner->setHidden(false);
    state.spinner->startAnimating();
  }
  state.prompt->setHidden(true);
  // The user and the page are read here and copied into the background work, which therefore
  // touches no member of the screen.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const int64_t page = state.currentPage;
  const auto weak = weakMain();
  const auto guard = weakMain();
  auto& queue = DispatchQueue::global(DispatchQueue::Priority::Default);
  // The totals and the text of a reply, then the records appended on the main queue.
  const auto finish = [weak, feed](const auto& reply, auto member) {
    auto screen = weak.lock();
    if (!screen) return;
    FeedState& s = screen->feeds_[feed];
    // A reply whose total is not a number leaves the earlier total in place, which is 1 after a
    // refresh.
    if (reply && reply->totalPage.is_number()) s.totalPage = reply->pageCount();
    // The old records go when the first page's reply arrives, not when it is requested, so the
    // rows stay readable during a refresh.
    if (s.currentPage == 1) (screen.get()->*member).clear();
    const bool received = !reply || reply->data.has_value();
    if (reply && reply->data) (screen.get()->*member).insert((screen.get()->*member).end(), reply->data->begin(), reply->data->end());
    screen->loaded(feed, received, reply ? reply->msg : "");
  };
  if (feed == kShareDataFeed) {
    MainQueueReply::run(queue, guard, [uid, page] { return FocusAPI::getFocusShareData(uid, page); },
                        [finish](std::optional<FocusAPI::ShareDataReply> reply) {
                          finish(reply, &FocusMainPageViewController::shareData_);
                        });
  } else if (feed == kGroupActivityFeed) {
    MainQueueReply::run(queue, guard, [uid, page] { return FocusAPI::getFocusGroupActivity(uid, page); },
                        [finish](std::optional<FocusAPI::GroupActivityReply> reply) {
                          finish(reply, &FocusMainPageViewController::activity_);
                        });
  } else {
    const double margin = Device::isIphone6OrLater() ? 30 : 20;
    // The widest picture to ask for, in pixels. On a 375-point screen with a margin of 30 and a
    // scale of 2 this is 345 * 2 = 690; the width is truncated to whole points before scaling.
    const int64_t maxW = static_cast<int64_t>(UIScreen::mainScreen().scale() *
                                              std::trunc(UIScreen::mainScreen().bounds().size.width - margin));
    MainQueueReply::run(queue, guard,
                        [uid, page, maxW] { return FocusAPI::getFocusShareNote(uid, "", "", "", "", page, 0, maxW, "", ""); },
                        [finish](std::optional<FocusAPI::ShareNoteReply> reply) {
                          finish(reply, &FocusMainPageViewController::notes_);
                        });
  }
}

// Ends a load on the main queue, after finish has updated the vector and the total, since both are
// read here.
void FocusMainPageViewController::loaded(Feed feed, bool received, const std::string& msg) {
  FeedState& state = feeds_[feed];
  state.loading = false;
  state.spinner->stopAnimating();
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
  if (received) {
    // The page advances only for a received reply, so after a failure the next pull asks for the
    // same page again. When page 3 of 3 arrives, currentPage becomes 4, and as 3 < 4 pulling up is
    // switched off.
    ++state.currentPage;
    state.table->loadDataSucceed();
    if (state.totalPage < state.currentPage) state.table->cancelPullUpRefresh();
    else state.table->enablePullUpRefresh();
  } else {
    // On page 1 finish has already cleared the records, so the table must reload even on failure
    // or it would go on showing rows that no longer exist.
    if (state.currentPage == 1) state.table->reloadData();
    state.table->loadDataFaild();
  }
  // With rows on show the message appears briefly at the bottom; the prompt, which covers the
  // page, is kept for an empty feed. An empty feed without a message shows neither, since load has
  // hidden the prompt.
  if (countOf(feed) > 0) {
    displayMessageAtBottom(msg);
    state.prompt->setHidden(true);
  } else if (!msg.empty()) {
    state.prompt->setPromptMessageWithIgnorePromptImage(msg);
    state.prompt->setHidden(false);
  }
  if (feed == kGroupActivityFeed) line_->setHidden(activity_.empty());
}

// Empties the three feeds when nobody is logged in, and otherwise refreshes the page at which the
// pager rests.
void FocusMainPageViewController::userDidChanged() {
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    for (FeedState& state : feeds_) {
      state.spinner->stopAnimating();
      state.currentPage = 1;
      state.totalPage = 1;
    }
    // The vectors are emptied before the tables reload, because the reload asks them for its row
    // counts.
    shareData_.clear();
    activity_.clear();
    notes_.clear();
    for (FeedState& state : feeds_) state.table->reloadData();
    line_->setHidden(true);
    return;
  }
  const double width = pager_->bounds().size.width, offset = pager_->contentOffset().x;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(offset - i * width) <= 1) load(static_cast<Feed>(i), true);
}

void FocusMainPageViewController::showOrHideSheetView() {}

int64_t FocusMainPageViewController::numberOfRowsInSection(UITableView& table, int64_t) {
  return static_cast<int64_t>(countOf(feedOf(table)));
}

std::shared_ptr<UITableViewCell> FocusMainPageViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& path) {
  const Feed feed = feedOf(table);
  const auto row = static_cast<size_t>(path.row);
  auto self = std::static_pointer_cast<FocusMainPageViewController>(sharedController());
  if (feed == kShareDataFeed) {
    auto cell = std::static_pointer_cast<ShareDataTableViewCell>(table.dequeueReusableCellWithIdentifier(kFocusShareDataCell, path));
    cell->setDelegate(std::static_pointer_cast<ShareDataTableViewCellDelegate>(self));
    // The row is checked against the vector, so a table asking for a row that has just been
    // removed gets a cell without new data instead of an access past the end.
    if (row < shareData_.size()) cell->setShareDataInfo(shareData_[row]);
    return cell;
  }
  if (feed == kGroupActivityFeed) {
    auto cell = std::static_pointer_cast<GroupActivityTableViewCell>(table.dequeueReusableCellWithIdentifier(kFocusActivityCell, path));
    cell->setDelegate(std::static_pointer_cast<GroupActivityTableViewCellDelegate>(self));
    if (row < activity_.size()) cell->setGroupActivityInfo(activity_[row]);
    return cell;
  }
  auto cell = std::static_pointer_cast<ShareNoteCell>(table.dequeueReusableCellWithIdentifier(kFocusNoteCell, path));
  if (row >= notes_.size()) return cell;
  const auto note = notes_[row];
  cell->configureCell(note, table.bounds().size.width, 0);
  const auto weak = weakMain();
  // The blocks capture the record itself, not its row number, so they still act on the right note
  // after the list has been refreshed or cleared. They are set anew each time a cell is reused.
  cell->ownerBtnActionBlock = [weak, note] {
    if (auto screen = weak.lock()) screen->openPerson(note->createrId);
  };
  cell->notebooknameBtnActionBlock = [weak, note] {
    if (auto screen = weak.lock()) screen->openNotebook(note);
  };
  cell->praiseBtnActionBlock = [weak, note] {
    // The praise state is read at the moment of the tap. The record is shared with
    // praiseShareNote, which updates it, so the next tap on the same cell asks for the opposite.
    if (auto screen = weak.lock()) screen->praiseShareNote(note->isPraise ? 0 : 1, note);
  };
  cell->replyBtnActionBlock = [weak, note] {
    if (auto screen = weak.lock())
      screen->customPushViewController(
          ScreenMakers::make(NoteReplyRequest{.noteCid = note->cid, .uid = note->createrId}), true);
  };
  return cell;
}

// The note and activity heights are computed from the record and the table's width. For notes, the
// width and the final 0 have to match those given to configureCell, or the content would not fit
// its row.
CGFloat FocusMainPageViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const Feed feed = feedOf(table);
  const auto row = static_cast<size_t>(path.row);
  if (feed == kShareDataFeed) return ShareDataTableViewCell::kHeight;
  if (feed == kGroupActivityFeed)
    return row < activity_.size()
               ? GroupActivityTableViewCell::getGroupActivityTableViewCellHeight(*activity_[row], table.bounds().size.width)
               : 0;
  return row < notes_.size() ? ShareNoteCell::heigthForCellWithInfo(*notes_[row], table.bounds().size.width, 0) : 0;
}

void FocusMainPageViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const Feed feed = feedOf(table);
  const auto row = static_cast<size_t>(path.row);
  // A tap on an activity row does nothing beyond the deselection; those cells report taps on their
  // parts through the delegate methods at the end.
  if (feed == kShareDataFeed && row < shareData_.size()) openShareData(*shareData_[row]);
  if (feed == kShareNoteFeed && row < notes_.size())
    customPushViewController(ScreenMakers::make(NoteReplyRequest{.noteCid = notes_[row]->cid, .uid = notes_[row]->createrId}),
                             true);
}

void FocusMainPageViewController::openNotebook(const std::shared_ptr<ShareNoteInfo>& info) {
  auto list = std::make_shared<ShareNoteListViewController>();
  list->notebookCid = info->notebookCid;
  list->notebookId = info->notebookId;
  list->toolbarTitle = ShareNoteListViewController::notebookTitle(info->notebookName, info->createrName, 5);
  list->cellType = 1;
  list->setHidesBottomBarWhenPushed(false);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(list, true);
}

// Sends praise for state 1 and its withdrawal for state 0; other values and a null note are
// ignored. One flag covers all notes, so a tap on a second note is dropped while the first is
// still waiting.
void FocusMainPageViewController::praiseShareNote(int64_t state, const std::shared_ptr<ShareNoteInfo>& info) {
  if (praising_ || !info || (state != 0 && state != 1)) return;
  praising_ = true;
  // The note is addressed by its cid, or by its ID when the cid is empty.
  const std::string uid = BaseUserConfigInfo::getUserUID(), id = info->cid.empty() ? info->ID : info->cid;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakMain(),
      [uid, id, state] { return state == 1 ? NoteApi::praiseNote(uid, id) : NoteApi::cancelPraiseNote(uid, id); },
      [weak = weakMain(), info, state](std::optional<Json> reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // Cleared before the early returns below; otherwise one failed request would block
        // praising for as long as the screen lives.
        screen->praising_ = false;
        if (!reply) return;
        const Json* result = reply->is_object() ? DictionaryValues::member(*reply, "result") : nullptr;
        // A reply that is no object, has no result or has a false one counts as a refusal: the
        // note stays as it was and the server's message, if there is one, is shown.
        if (!result || !JsonValues::flag(*result)) {
          screen->displayMessageAtBottom(reply->is_object() ? DictionaryValues::text(*reply, "errorMsg") : "");
          return;
        }
        // The note changes only once the server has agreed, so nothing has to be rolled back. A
        // count of 4 becomes 5 on praise and 3 on withdrawal.
        info->praiseCount += state == 1 ? 1 : -1;
        info->isPraise = state == 1;
        const auto& notes = screen->notes_;
        // The row is looked up again by object identity, because the list may have grown or been
        // replaced while waiting. After a refresh the records are new objects, so no row matches
        // and none is reloaded.
        for (size_t i = 0; i < notes.size(); ++i)
          if (notes[i] == info)
            screen->feeds_[kShareNoteFeed].table->tableView().reloadRowsAtIndexPaths(
                {NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0)}, UITableViewRowAnimationAutomatic);
      });
}

// This and the following activity callbacks pass one id from the record to the inherited openers.
// They read the record without a check, so the cell must hand over a non-null one.
void FocusMainPageViewController::openActionCreaterInfoInGroupActivityTableViewCell(
    const GroupActivityTableViewCellDelegate::Info& info) {
  openPerson(info->actionUserId);
}
void FocusMainPageViewController::openGroupInGroupActivityTableViewCell(const GroupActivityTableViewCellDelegate::Info& info) {
  openGroup(info->groupId);
}
void FocusMainPageViewController::openTopicCreaterInfoInGroupActivityTableViewCell(
    const GroupActivityTableViewCellDelegate::Info& info) {
  openPerson(info->topicCreaterId);
}
void FocusMainPageViewController::openTopicInGroupActivityTableViewCell(const GroupActivityTableViewCellDelegate::Info& info) {
  openTopic(info->groupId, info->topicId);
}
void FocusMainPageViewController::openReplyCreaterInfoInGroupActivityTableViewCell(
    const GroupActivityTableViewCellDelegate::Info& info) {
  openPerson(info->invitationCreaterId);
}
// Opens the topic that holds the reply, exactly as a tap on the topic itself does.
void FocusMainPageViewController::openReplyInGroupActivityTableViewCell(const GroupActivityTableViewCellDelegate::Info& info) {
  openTopic(info->groupId, info->topicId);
}
void FocusMainPageViewController::openUserInfoInShareDataTableViewCell(const ShareDataTableViewCellDelegate::Info& info) {
  if (info) openUserInfoOfShareData(*info);
}
