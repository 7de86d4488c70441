/*
 * Shows a paged table of reply items and opens the page each item belongs to. Data takes one path:
 * the first load, a pull or the reload button leads to getDataWithPage, feed_ fetches a page, and
 * pageReplied settles the spinner, table and messages. Rows, heights and taps read feed_->items()
 * afresh, so each checks its index against the current list. An item's atType picks the
 * destination: 2 a note, 3 a notice, anything else a topic or section. Opening an unread item can
 * also send a read mark, whose answer comes back later and must find its row again.
 */
#include "app/group/screens/composer/ReplyMineListViewController.h"

#include <algorithm>
#include <cmath>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/ReplyMineFeed.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/composer/UserFeedChrome.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/ReplyMyInfo.h"
#include "app/group/screens/topic/SearchLaying.h"
#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "app/group/screens/widgets/RowPictures.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMEditMenu.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

// The first 20 code points, and "..." when the name is longer.
std::string replyFeedNotebookName(const std::string& name) {
  // Steps over whole UTF-8 characters by their lead byte, so a cut never splits one. With 21
  // three-byte characters (63 bytes) the loop stops at byte 60 and the result is those 60 bytes
  // plus "...".
  size_t at = 0, seen = 0;
  while (at < name.size() && seen < 20) {
    const auto lead = static_cast<unsigned char>(name[at]);
    at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    ++seen;
  }
  // Exactly 20 characters leave `at` at the end and return the name whole. A name ending in a
  // broken character can push `at` past the end, and this test keeps substr from throwing then.
  return at >= name.size() ? name : name.substr(0, at) + "...";
}

}  // namespace

void ReplyMineListViewController::install() {
  ScreenMakers::registerRequest<ReplyMineListRequest>([](const ReplyMineListRequest& request) {
    return std::static_pointer_cast<UIViewController>(fromRequest(request));
  });
}

std::shared_ptr<ReplyMineListViewController> ReplyMineListViewController::fromRequest(const ReplyMineListRequest& request) {
  // The request's fields must be in place before the view loads: viewDidLoad reads title and
  // hiddenTopBar for the layout and starts the first load with uuId.
  auto screen = std::make_shared<ReplyMineListViewController>();
  screen->uuId = request.uuId;
  screen->title = request.title;
  screen->replyStyle = request.replyStyle;
  screen->isReplyMine = request.isReplyMine;
  screen->hiddenTopBar = request.hiddenTopBar;
  screen->needBackToRootView = request.needBackToRootView;
  return screen;
}

// With this set, viewDidLoad reserves no 49 points for the tab bar; an owner that turns it off
// gets that room back unless hiddenTopBar is set.
ReplyMineListViewController::ReplyMineListViewController() { setHidesBottomBarWhenPushed(true); }

ReplyMineListViewController::~ReplyMineListViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::weak_ptr<ReplyMineListViewController> ReplyMineListViewController::weakScreen() {
  return std::static_pointer_cast<ReplyMineListViewController>(sharedController());
}

std::string ReplyMineListViewController::emptyText() const {
  // Another person's feed has one text for all kinds, so this test comes before those on kind().
  if (!isReplyMine) return kOtherEmpty;
  if (kind() == 2) return kMentionsEmpty;
  if (kind() == 3) return kOwnEmpty;
  return kRepliesEmpty;
}

void ReplyMineListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  const CGRect area = root.bounds();
  const CGFloat W = area.size.width, Hv = area.size.height, T = ScreenParts::barHeight();
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  // The closures below are kept by views that this screen owns, so they hold it weakly; a strong
  // capture would make a cycle and keep the screen alive.
  const auto weak = weakScreen();
  auto self = std::static_pointer_cast<ReplyMineListViewController>(sharedController());
  // Must exist before the table gets its data source, because the row methods dereference feed_
  // without a null check.
  feed_ = ReplyMineFeed::make(kind());
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));

  // The table starts one device pixel under the bar: at scale 2 that is half a point above the
  // bar's lower edge. Without a bar it starts at the top.
  const CGFloat top = hiddenTopBar ? 0 : T - pixel;
  const CGFloat tabBar = hidesBottomBarWhenPushed() || hiddenTopBar ? 0 : 49;
  table_ = UIMyTableView::create(CGRectMake(0, top, W, Hv - top - tabBar));
  table_->setBackgroundColor(UIColor::clearColor());
  table_->tableView().setBackgroundColor(UIColor::clearColor());
  table_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->setShowRefreshTimeLable(true);
  table_->enablePullDownRefresh();
  table_->tableView().registerCellFactory(ReplyMineTableCell::kIdentifier, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(ReplyMineTableCell::create(identifier));
  });
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(table_);

  // Kind 2 has no search, so searchStrip_ stays null there and a blank header gives the spacing
  // instead; later uses of the strip must test for null.
  if (kind() != 2) {
    searchStrip_ = UserFeedChrome::searchStrip(W, false, [weak] {
      if (auto screen = weak.lock()) screen->triggerSearchButton();
    });
    // Stays hidden until pageReplied finds items, as there is nothing to search before that.
    searchStrip_->setHidden(true);
    table_->tableView().setTableHeaderView(searchStrip_);
  } else {
    auto blank = std::make_shared<UIView>(CGRectMake(0, 0, W, Device::isIphone6plus() ? 15 : 10));
    blank->setBackgroundColor(UIColor::clearColor());
    table_->tableView().setTableHeaderView(blank);
  }

  auto frame = UserFeedChrome::addFrame(
      root, title.empty() ? kDefaultTitle : title, !hiddenTopBar,
      [weak] {
        if (auto screen = weak.lock()) screen->goBack();
      },
      kReloadText,
      [weak] {
        auto screen = weak.lock();
        // A tap during a running load is dropped, so it doesn't start a second one.
        if (screen && !screen->feed_->isUpdating()) screen->refreshTableView();
      });
  bar_ = frame.bar;
  hint_ = frame.hint;
  spinner_ = frame.spinner;
  reload_ = frame.reload;
  // Comes after the frame is built, since an empty feed starts spinner_ at once and the reply uses
  // hint_ and reload_.
  refreshTableView();

  topButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // The 44-point button ends 15 points from the right edge (59 - 44) and 20 above the table's
  // bottom (64 - 44).
  topButton_->setFrame(CGRectMake(W - 59, table_->frame().origin.y + table_->frame().size.height - 64, 44, 44));
  topButton_->setImage(UIImage::imageNamed("scrollToTop.png"), UIControlStateNormal);
  topButton_->setHidden(true);
  topButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->table_->tableView().setContentOffset(CGPointZero, true);
  }, UIControlEventTouchUpInside);
  root.addSubview(topButton_);

  auto& center = NSNotificationCenter::defaultCenter();
  // A finished reply, whether to a topic or to another reply, reloads the feed so that its rows
  // catch up.
  for (const char* name : {"AddTopReplyFinished", "AddSubReplyFinished"})
    center.addObserver(self, name, nullptr,
                       [](ReplyMineListViewController& screen, const NSNotification&) { screen.refreshTableView(); });
}

void ReplyMineListViewController::goBack() {
  // Observers go before the screen leaves, so a reply finished during or after the way back no
  // longer starts a refresh here. The destructor repeats this for screens that close by another
  // route.
  NSNotificationCenter::defaultCenter().removeObserver(this);
  UserFeedChrome::goBack(*this, needBackToRootView);
}

void ReplyMineListViewController::push(const std::shared_ptr<UIViewController>& screen) {
  UserFeedChrome::push(*this, screen);
}

void ReplyMineListViewController::setTableViewEnabled(bool on) { table_->setUserInteractionEnabled(on); }

// An embedding screen may take the search entry over; else the feed's own search shows.
void ReplyMineListViewController::triggerSearchButton() {
  // The delegate is held weakly: once the embedding screen is gone the lock fails and the feed's
  // own search opens.
  if (auto owner = delegate.lock()) {
    owner->didReplyMineTriggerSearchButton();
    return;
  }
  showReplyMineSearchView();
}

void ReplyMineListViewController::showReplyMineSearchView() {
  UIView& root = *view();
  if (!searchView_) {
    searchView_ = ReplyMineSearchView::create(root.bounds());
    searchView_->setDelegate(std::static_pointer_cast<ReplyMineSearchViewDelegate>(
        std::static_pointer_cast<ReplyMineListViewController>(sharedController())));
    // Starts transparent so that the fade at the end of this method has something to fade from.
    searchView_->setAlpha(0);
  }
  SearchLaying::layOver(root, searchView_, table_.get());
  // Set on each opening, and before the search bar shows, so the search works on the same kind of
  // feed as the table.
  searchView_->replyStyle = kind();
  searchView_->showSearchBar();
  SearchLaying::fadeIn(searchView_);
}

void ReplyMineListViewController::didDismissReplyMineSearchView() {
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  SearchLaying::takeAway(searchView_, table_);
}

void ReplyMineListViewController::didSelectedReplyInReplyMineSearchView(const std::shared_ptr<ReplyMyInfo>& item) {
  // -1 says the item has no known table row; the read mark then looks for it by reply id and posts
  // kReadNotification as well.
  toggleSelectRowDetailView(item, -1);
}

void ReplyMineListViewController::didTapCellBottomBarInReplyMineSearchView(const std::shared_ptr<ReplyMyInfo>& item) {
  if (!item) return;
  // Here the source line of a note item opens the note itself, while the same tap in the table
  // opens the notebook's list.
  if (item->atType == 2) {
    push(ScreenMakers::make(NoteReplyRequest{.noteCid = item->topicID, .uid = item->noteCreaterId, .isAttachment = false, .noteBookName = item->circleName}));
  } else if (item->atType == 3) {
    openNotice(*item);
  } else if (!item->circleID.empty()) {
    push(ScreenMakers::make(EnterSectionRequest::byId(item->circleID)));
  }
}

void ReplyMineListViewController::didTapHeadImageInReplyMineSearchView(const std::shared_ptr<ReplyMyInfo>& item) {
  if (item) openPerson(item->createrID, item->createrPic, item->createrName);
}

// --- Loading ---

void ReplyMineListViewController::refreshTableView() {
  // With rows on screen the refresh runs as the table's own pull-down. An empty list can't go that
  // way, because DidPullDownTriggerRefreshInTableView refuses to load while there are no items, so
  // it uses the centre spinner and loads directly.
  if (!feed_->items().empty()) {
    table_->pullDownRefreshAutomatic(false);
    return;
  }
  spinner_->startAnimating();
  getDataWithPage(true);
}

void ReplyMineListViewController::getDataWithPage(bool refresh) {
  const double margin = Device::isIphone6plus() ? 30 : 20;
  // The width of one of three pictures in a row, in device pixels: the view less its margins and 8
  // points of gaps, divided by three. A 375-point view at scale 2 with margin 20 gives 2 * 347 /
  // 3, rounded to 231.
  const int64_t maxW = std::lround(UIScreen::mainScreen().scale() * (view()->bounds().size.width - margin - 8) / 3);
  const auto page =
      feed_->load(uuId, refresh, maxW, guardedBy(weakScreen(), &ReplyMineListViewController::pageReplied));
  // A restart at page 1 takes the end-of-list footer away;
  // DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh attaches it again only while no footer is set.
  if (page == 1) table_->tableView().setTableFooterView(nullptr);
}

void ReplyMineListViewController::pageReplied(bool loaded) {
  // Runs for success and failure alike, so the spinner can't be left turning.
  spinner_->stopAnimating();
  if (loaded) {
    table_->loadDataSucceed();
    // More pages exist while the count differs from the total: 20 items of 45 keep pull-up on, 45
    // of 45 turn it off.
    if (static_cast<int64_t>(feed_->items().size()) == feed_->total()) table_->cancelPullUpRefresh();
    else table_->enablePullUpRefresh();
    if (feed_->total() == 0) {
      showAndDismissMessage(emptyText());
      reload_->setHidden(true);
    }
  } else {
    // A failure with rows on screen keeps them and only resets the table's refresh state; the
    // message and the reload button are for an empty list.
    if (feed_->items().empty()) {
      showAndDismissMessage(kFailedText);
      reload_->setHidden(false);
      // Must follow showAndDismissMessage, which raises the hint to the front and could otherwise
      // leave the button beneath it.
      view()->bringSubviewToFront(reload_.get());
    }
    table_->loadDataFaild();
  }
  if (searchStrip_) searchStrip_->setHidden(feed_->items().empty());
}

void ReplyMineListViewController::showAndDismissMessage(const std::string& text) {
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, kHintSeconds);
}

// --- The list ---

std::shared_ptr<UITableViewCell> ReplyMineListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& path) {
  // A row outside the current list gets a blank cell instead of reading past the end of the items.
  if (path.row < 0 || path.row >= static_cast<int64_t>(feed_->items().size()))
    return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  auto cell = std::static_pointer_cast<ReplyMineTableCell>(
      table.dequeueReusableCellWithIdentifier(ReplyMineTableCell::kIdentifier, path));
  // A reused cell still carries its former row's values, so delegate, path, style and item are all
  // set on each request.
  cell->setDelegate(std::static_pointer_cast<ReplyMineTableCellDelegate>(
      std::static_pointer_cast<ReplyMineListViewController>(sharedController())));
  cell->setCellIndexPath(path);
  cell->setReplyStyle(kind());
  cell->setTopicInfo(feed_->items()[static_cast<size_t>(path.row)]);
  return cell;
}

CGFloat ReplyMineListViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(feed_->items().size())) return 0;
  // The width must match the one the cell lays its content out in, or the measured height won't
  // fit: a 375-point view measures at 345 where isIphone6OrLater holds.
  const double width = view()->bounds().size.width - (Device::isIphone6OrLater() ? 30 : 20);
  return ReplyMineTableCell::getCellHeightWithTopicInfo(*feed_->items()[static_cast<size_t>(path.row)], width, 0);
}

void ReplyMineListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (path.row < 0 || path.row >= static_cast<int64_t>(feed_->items().size())) return;
  // The cast gives null when the table has no such cell or it is a blank one, and the reset is
  // then skipped; the item still opens.
  if (auto* cell = dynamic_cast<ReplyMineTableCell*>(table.cellForRowAtIndexPath(path))) cell->resetCellState();
  toggleSelectRowDetailView(feed_->items()[static_cast<size_t>(path.row)], path.row);
}

// A notice item's page, with the notice as the item quotes it (the row and the
// search's source line alike).
void ReplyMineListViewController::openNotice(const ReplyMyInfo& item) {
  auto notice = std::make_shared<NoticeInfo>();
  notice->noticeId = item.topicID;
  // The creator's id comes from replyToUid, while the name and picture come from the topic fields.
  notice->createrId = item.replyToUid;
  notice->createrName = item.topicCreaterName;
  notice->logo = item.topicCreaterPic;
  notice->textContent = item.topicTitle;
  notice->insertTime = item.topicCreateTime;
  push(ScreenMakers::make(
      NoticeReplyListRequest{.noticeId = item.topicID, .notice = notice, .isReplyMode = true, .isRead = true}));
}

void ReplyMineListViewController::toggleSelectRowDetailView(const std::shared_ptr<ReplyMyInfo>& item, int64_t cellIndex) {
  if (!item) return;
  if (item->atType == 2) {
    push(ScreenMakers::make(NoteReplyRequest{.noteCid = item->topicID, .uid = item->noteCreaterId, .showOrderReply = true, .orderReplyId = item->replyID, .orderReplyFloor = "-100", .isAttachment = false, .noteBookName = item->circleName}));
  } else if (item->atType == 3) {
    openNotice(*item);
  } else {
    // Every atType other than 2 and 3 lands here, so a new type opens as a topic unless it gets
    // its own branch.
    TopicReplyListRequest page = TopicReplyListRequest::ofList(item->topicID, item->circleID);
    page.showOrderReply = true;
    page.needGetUserAuthority = true;
    page.groupName = item->circleName;
    page.orderReplyId = item->replyID;
    page.orderReplyFloor = "-100";
    push(ScreenMakers::make(page));
  }
  // The page is pushed first and the mark follows, so opening doesn't wait for the server. An item
  // already read sends nothing.
  if (sendsReadMarks() && !item->isRead) updateReplyReadStatusWithMessageId(item, cellIndex);
}

void ReplyMineListViewController::updateReplyReadStatusWithMessageId(const std::shared_ptr<ReplyMyInfo>& item,
                                                                     int64_t cellIndex) {
  // Another person's feed sends no read marks.
  if (!item || !isReplyMine) return;
  // Counts marks still awaiting an answer; the completion takes it down again.
  ++readMarks_;
  // Copied out so that the background call uses plain strings and never touches the screen.
  const std::string uid = uuId, id = item->messageID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakScreen(),
      [uid, id] { return GroupAPI::setReplyReadStatusWithUID(uid, id, 1); },
      [weak = weakScreen(), item, cellIndex](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // Comes before the result is looked at, so a failed or refused mark also lowers the count.
        --screen->readMarks_;
        const Json* result = reply ? DictionaryValues::member(*reply, "result") : nullptr;
        // Without a true "result" the item stays unread, and opening it again sends the mark anew.
        if (!result || !JsonValues::flag(*result)) return;
        item->isRead = true;
        // Posted before the row search, because that search may return early when the item isn't
        // in the table.
        if (cellIndex < 0) NSNotificationCenter::defaultCenter().postNotificationName(kReadNotification, item.get());
        const auto& list = screen->feed_->items();
        int64_t row = cellIndex;
        // The list may have changed while the mark was under way, so the old index counts only if
        // it still holds this very object. If item 4 moved to row 5 after a refresh, the search by
        // replyID finds 5, marks the object now listed there and reloads that row.
        if (row < 0 || row >= static_cast<int64_t>(list.size()) || list[static_cast<size_t>(row)] != item) {
          const auto same = std::find_if(list.begin(), list.end(),
                                         [&](const auto& listed) { return listed->replyID == item->replyID; });
          // The item is no longer listed, or came from the search and was never loaded here, so
          // there is no row to redraw.
          if (same == list.end()) return;
          (*same)->isRead = true;
          row = same - list.begin();
        }
        screen->table_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)},
                                                          UITableViewRowAnimationNone);
      });
}

void ReplyMineListViewController::TableViewDidScroll(UITableView& table) {
  // The button appears after seven screens of scrolling: a 667-point view with its own bar gives
  // 4669 points. An embedded feed adds the bar's height, since its own view lacks it.
  const double limit = 7 * (view()->bounds().size.height + (hiddenTopBar ? ScreenParts::barHeight() : 0));
  topButton_->setHidden(table.contentOffset().y < limit);
}

void ReplyMineListViewController::TableViewWillBeginDragging(UITableView&) {
  NSNotificationCenter::defaultCenter().postNotificationName(QMEditMenu::kPopMenuHiddenNotification);
}

bool ReplyMineListViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  // True only when everything is loaded and the view is pulled past the end. With 2000 points of
  // content in a 600-point table, offset 1400 still returns false and 1401 goes on. Content
  // shorter than the table passes at offset 0.
  if (static_cast<int64_t>(feed_->items().size()) != feed_->total() ||
      table.contentSize().height - table.contentOffset().y >= table.bounds().size.height)
    return false;
  if (!footer_) {
    const double width = table.bounds().size.width;
    footer_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
    footer_->setBackgroundColor(UIColor::clearColor());
    auto label = std::make_shared<UILabel>(CGRectMake(0, Device::isIphone6OrLater() ? 2.5 : 4.5, width, 20));
    label->setFont(getDefaultFontWithSize(Device::isIphone6plus() ? 16 : 14));
    label->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setText(kEndText);
    footer_->addSubview(label);
  }
  // Attached once and not during a load, whose result may make the end text wrong.
  if (!table.tableFooterView() && !feed_->isUpdating()) table.setTableFooterView(footer_);
  return true;
}

void ReplyMineListViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // Nothing is loaded from a pull on an empty list; the call only ends the table's refresh state,
  // and the reload button is the way to try again.
  if (feed_->items().empty()) {
    table_->loadDataFaild();
    return;
  }
  getDataWithPage(true);
}

void ReplyMineListViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (feed_->items().empty()) {
    table_->loadDataFaild();
    return;
  }
  // Stops a second page request while one is running, and one past the last page.
  if (feed_->isUpdating() || static_cast<int64_t>(feed_->items().size()) >= feed_->total()) return;
  getDataWithPage(false);
}

// --- Rows' taps ---

void ReplyMineListViewController::openPerson(const std::string& uid, const std::string& pic, const std::string& name) {
  // Callers may pass an empty id, for example from an address without a uid, and the tap then does
  // nothing.
  if (uid.empty()) return;
  push(ScreenMakers::make(UserInforRequest::person(uid, BaseUserConfigInfo::getUserUID(), pic, name)));
}

void ReplyMineListViewController::didTapImageInReplyMineTableCellWithIndex(int32_t index, const Json& images) {
  // The viewer may come back null, and then nothing is pushed.
  if (auto viewer = RowPictures::viewer(images, index, true)) push(viewer);
}

void ReplyMineListViewController::didTapHeadImageInReplyMineTableCell(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(feed_->items().size())) return;
  const ReplyMyInfo& item = *feed_->items()[static_cast<size_t>(path.row)];
  openPerson(item.createrID, item.createrPic, item.createrName);
}

void ReplyMineListViewController::didTapAddressInReplyMineTableCellWithComponents(const Json& components) {
  if (!components.is_object()) return;
  const Json* uid = DictionaryValues::member(components, "uid");
  std::string id;
  // The uid may arrive as a number or a string: 1024 and "1024" both give "1024". Any other type
  // leaves the id empty, so openPerson returns at once.
  if (uid && uid->is_number()) id = std::to_string(JsonValues::integer(*uid));
  else if (uid && uid->is_string()) id = uid->get<std::string>();
  openPerson(id, "", DictionaryValues::text(components, "name"));
}

void ReplyMineListViewController::didTapBottomBarInReplyMineTableCell(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(feed_->items().size())) return;
  const ReplyMyInfo& item = *feed_->items()[static_cast<size_t>(path.row)];
  UINavigationController* nav = navigationController();
  if (item.atType == 2) {
    // Only the notebook's name is shortened, before the brackets are added, so the creator's name
    // in them stays whole.
    ShareNoteListRequest notes = ShareNoteListRequest::notebook(
        item.circleID, stringWithFormat("%@(%@)", replyFeedNotebookName(item.circleName), item.noteCreaterName));
    notes.fuid = item.noteCreaterId;
    auto screen = ScreenMakers::make(notes);
    if (nav && screen) nav->pushViewController(screen, true);
  } else if (item.atType == 3) {
    auto screen = ScreenMakers::make(NotificationsRequest{});
    // Both the navigation controller and the made screen can be null, so the push needs the two of
    // them.
    if (nav && screen) nav->pushViewController(screen, true);
  } else if (!item.circleID.empty()) {
    // An item without a circleID has no section to open, so its tap is ignored.
    push(ScreenMakers::make(EnterSectionRequest::byId(item.circleID)));
  }
}
