// The topic page: building, the loading chain up to the first reply page, the
// reply pages under the praise bar, paging, order and load-all, and the patches
// other screens' notices make.
#include "app/group/screens/topic/TopicReplyListViewController.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/data/FriendIdsRequest.h"
#include "app/group/screens/topic/NewTopicReplyBar.h"
#include "app/group/screens/topic/TopicDetailRowSizes.h"
#include "app/group/screens/topic/TopicDetailTableViewCell.h"
#include "app/group/screens/topic/TopicPageActions.h"
#include "app/group/data/TopicPageEdits.h"
#include "app/group/screens/topic/TopicPageRows.h"
#include "app/group/screens/topic/TopicPageTitle.h"
#include "app/group/screens/topic/TopicPraiseBar.h"
#include "app/group/screens/topic/TopicReplyComposing.h"
#include "app/group/data/TopicReplyPaging.h"
#include "app/group/screens/topic/TopicReplyTableViewCell.h"
#include "app/group/screens/topic/TopicReplyRowSizes.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

// Points kept free below the table.
constexpr CGFloat kTopicPageBottomBar = 44;
// Seconds between the topic's arrival and opening the composer, for a page opened to reply.
constexpr double kTopicPageReplyDelay = 0.3;


}  // namespace

// Lets other screens open this page by handing over a request alone; it has to run before the
// first such request is made.
void TopicReplyListViewController::install() {
  ScreenMakers::registerRequest<TopicReplyListRequest>([](const TopicReplyListRequest& request) {
    return std::static_pointer_cast<UIViewController>(fromRequest(request));
  });
}

std::shared_ptr<TopicReplyListViewController> TopicReplyListViewController::fromRequest(
    const TopicReplyListRequest& request) {
  // The fields are copied before the view loads, because `viewDidLoad` already reads the order,
  // the title's texts and the opening values.
  auto page = std::make_shared<TopicReplyListViewController>();
  page->topicId = request.topicId;
  page->groupID = request.groupID;
  page->groupBBSID = request.groupBBSID;
  page->groupName = request.groupName;
  page->orderReplyId = request.orderReplyId;
  page->orderReplyFloor = request.orderReplyFloor;
  page->showUserName = request.showUserName;
  page->showUserID = request.showUserID;
  page->toolbarTitle = request.toolbarTitle;
  page->groupInfo = request.groupInfo;
  page->userAuth = request.userAuth;
  page->needGetUserAuthority = request.needGetUserAuthority;
  page->isReply = request.isReply;
  page->isTopTopic = request.isTopTopic;
  page->canOperateTopicTopState = request.canOperateTopicTopState;
  page->isFromTopicList = request.isFromTopicList;
  page->showOrderReply = request.showOrderReply;
  page->isFromNewNoteAndTopic = request.isFromNewNoteAndTopic;
  page->loadAllOnPraiseBarBottom = request.loadAllOnPraiseBarBottom;
  // Order 1 is newest first and 0 oldest first throughout this page.
  page->sortOrderType = static_cast<int32_t>(request.sortOrderType);
  page->fromType = static_cast<int32_t>(request.fromType);
  return page;
}

TopicReplyListViewController::TopicReplyListViewController() { setHidesBottomBarWhenPushed(true); }

TopicReplyListViewController::~TopicReplyListViewController() {
  // Also covers a page that is destroyed without `toGoBack` having run.
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

// For the helpers and callbacks the page owns: a strong pointer in them would form a cycle and
// keep the page alive after it closes.
std::weak_ptr<TopicReplyListViewController> TopicReplyListViewController::weakPage() {
  return std::static_pointer_cast<TopicReplyListViewController>(sharedController());
}

// --- Building ---

void TopicReplyListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  view()->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  const auto weak = weakPage();
  // The helpers come before the table, whose data source calls use `rows_` and `praiseHeader_`.
  // Loading starts at the very end, since its callbacks reach for the frame, the hint box and the
  // praise header.
  rows_ = std::make_shared<TopicPageRows>(weak);
  actions_ = std::make_shared<TopicPageActions>(weak);
  composing_ = std::make_shared<TopicReplyComposing>(weak);
  praiseHeader_ = std::make_shared<TopicPraiseBar>(TopicPraiseBar::Host{
      [weak](bool wasSelected) {
        if (auto page = weak.lock()) page->orderbyBtnPressedInTopicDetailViewCell(wasSelected);
      },
      [weak] {
        if (auto page = weak.lock()) page->toggleNormalTopicView();
      },
      [weak] {
        if (auto page = weak.lock()) page->rows().praiseViewTapActionWithIndex(0);
      }});
  title_ = std::make_shared<TopicPageTitle>(TopicPageTitle::Host{
      [weak] {
        if (auto page = weak.lock()) page->toGoBack();
      },
      [weak] {
        if (auto page = weak.lock()) page->rows().transmitAction();
      },
      [weak] {
        if (auto page = weak.lock()) page->rows().toggleTopicListView();
      },
      [weak] {
        if (auto page = weak.lock()) page->rows().toggleUserInfoVc();
      }});
  buildTable();
  rows_->buildSearchRow(*table_);
  // Keeps the flag in step with the requested order: paging reads the flag, while the praise bar
  // is refreshed from `sortOrderType`.
  isOrderbySelected_ = sortOrderType == 1;
  title_->build(*view(), {groupInfo ? groupInfo->groupName : "", groupName, showUserName, toolbarTitle,
                          isFromNewNoteAndTopic});
  frame_.build(*view(), ScreenParts::barHeight(), view()->bounds().size.width, composing_, "");
  frame_.indicator->setActivityIndicatorViewStyle(UIActivityIndicatorViewStyleGray);
  observe();
  floating_.build(*view(), table_->frame(), [weak] {
    if (auto page = weak.lock()) page->toggleNormalTopicView();
  }, [weak] {
    if (auto page = weak.lock()) page->table_->tableView().setContentOffset(CGPointZero, true);
  });
  hintBox_ = ScreenParts::addHintBox(*view());
  startLoading();
}

void TopicReplyListViewController::buildTable() {
  UIView& root = *view();
  const CGRect area = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  // Fills the space between the title bar and the bottom strip: with a root 667 high and a title
  // bar of 64, the table gets 667 - 64 - 44 = 559.
  table_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top - kTopicPageBottomBar));
  table_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  table_->tableView().setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  table_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  // Pulling up loads the next reply page; there is no refresh by pulling down.
  table_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  table_->cancelPullDownRefresh();
  const double width = area.size.width;
  // The factories capture the width of this moment, so the cells they create use it even if the
  // view is resized later.
  table_->tableView().registerCellFactory(kTopicCell, [width](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(TopicDetailTableViewCell::create(width, identifier));
  });
  table_->tableView().registerCellFactory(kReplyCell, [width](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(TopicReplyTableViewCell::create(width, identifier));
  });
  auto self = std::static_pointer_cast<TopicReplyListViewController>(sharedController());
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(table_);
}

// Both notices patch records already shown instead of loading them again.
void TopicReplyListViewController::observe() {
  auto self = std::static_pointer_cast<TopicReplyListViewController>(sharedController());
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self, &TopicReplyListViewController::refreshTopicInfo, kUpdateTopicFinished);
  center.addObserver(self, &TopicReplyListViewController::refreshReplyInfo, kUpdateReplyFinished);
}

void TopicReplyListViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // Watched only between appearing and disappearing, so a keyboard closing on another screen does
  // not end a reply here.
  composing_->watchKeyboard();
}

void TopicReplyListViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  composing_->stopWatchingKeyboard();
}

void TopicReplyListViewController::toGoBack() {
  // Dropped at once rather than on destruction, so no notice patches the page while it is leaving.
  NSNotificationCenter::defaultCenter().removeObserver(this);
  UINavigationController* nav = navigationController();
  // A page that is the root of its stack cannot be popped, so it is dismissed if it was presented;
  // otherwise nothing happens.
  if (nav && nav->viewControllers().size() > 1) nav->popViewControllerAnimated(true);
  else if (presentingViewController()) dismissViewControllerAnimated(true, nullptr);
}

// --- Hints ---

void TopicReplyListViewController::showBottomHint(const std::string& text) {
  if (text.empty()) return;
  view()->bringSubviewToFront(frame_.messageView.get());
  frame_.messageView->displayMessageAtBottom(text);
}

void TopicReplyListViewController::showHint(const std::string& text) {
  // Lets callers pass on an error text that may be absent from an answer.
  if (text.empty()) return;
  view()->bringSubviewToFront(hintBox_.get());
  hintBox_->setAlpha(1);
  hintBox_->showWithMessage(text, kHintSeconds);
}

// --- The loading chain ---

void TopicReplyListViewController::startLoading() {
  TopicPageLoading::Opening opening{topicId, groupID, groupBBSID, orderReplyId, orderReplyFloor, needGetUserAuthority,
                                    groupInfo, userAuth};
  // The width is asked for in pixels: 375 points on a large phone at scale 2 give floor(375 - 30)
  // * 2 = 690. The 30 or 20 taken off equals the bars' margin on both sides.
  opening.imageWidth = static_cast<int64_t>(
      UIScreen::mainScreen().scale() * std::floor(view()->bounds().size.width - (Device::isIphone6OrLater() ? 30 : 20)));
  const auto weak = weakPage();
  loading_ = std::make_shared<TopicPageLoading>(opening, TopicPageLoading::Host{
      [weak](bool on) {
        auto page = weak.lock();
        if (!page) return;
        if (!on) page->frame_.hideIndicator();
        else if (!page->frame_.indicator->isAnimating()) page->frame_.showIndicator(*page->view());
      },
      [weak](const std::string& text) {
        if (auto page = weak.lock()) {
          page->view()->bringSubviewToFront(page->frame_.messageView.get());
          page->frame_.messageView->showMessageAtBottom(text);
        }
      },
      [weak](const std::string& text) {
        if (auto page = weak.lock()) page->showHint(text);
      },
      [weak](const TopicPageLoading::Opening& learned) {
        auto page = weak.lock();
        if (!page) return;
        // What the chain found out replaces the opening values, because the reply request and the
        // load-all decisions read these fields.
        page->groupInfo = learned.groupInfo;
        page->userAuth = learned.userAuth;
        page->orderReplyFloor = learned.orderReplyFloor;
        page->isFirstPage_ = learned.isFirstPage;
      },
      [weak](const std::optional<GroupAPIResult>& result) {
        if (auto page = weak.lock()) page->topicReplied(result);
      }});
  // Stored before it starts, so the page owns the chain while its callbacks arrive.
  loading_->start();
}

void TopicReplyListViewController::topicReplied(const std::optional<GroupAPIResult>& result) {
  // Without a topic the chain ends here. Only an actual answer has an error text to show; with no
  // answer at all just the message is taken down.
  if (!result || !result->topicInfo) {
    frame_.messageView->dismissMessageViewWithoutAnimation();
    if (result) showHint(DictionaryValues::text(result->values, "errorMsg"));
    return;
  }
  topicInfor_ = result->topicInfo;
  NSNotificationCenter::defaultCenter().postNotificationName(kRefreshReadCount, topicInfor_.get());
  if (topicInfor_->praiseCount > 0) praiseHeader_->setNeedShowOrderBy(true);
  // Has to precede the refresh below, which does nothing while the bar does not exist.
  praiseHeader_->build(view()->bounds().size.width);
  refreshOrderSectionHeader();
  frame_.replyBar->setTopicPraiseState(topicInfor_->isPraise, topicInfor_->praiseCount);
  // A restarted list is reloaded whole and scrolled into position. A plain oldest-first opening
  // needs neither, while newest first or a page opened at a floor does.
  bool restart = sortOrderType == 1;
  if (showOrderReply) {
    restart = true;
    isTopTopic = topicInfor_->top;
  }
  getTopicReplyListDataWithSortOrder(sortOrderType, false, restart, sortOrderType == 0);
  // Opened to reply: the composer comes once the bar is usable.
  if (isReply) {
    // The bar's state is checked when the delay ends, not now, as the first reply page may still
    // be on its way. The weak pointer covers a page closed in the meantime.
    RunLoop::main().performAfter(kTopicPageReplyDelay, [weak = weakPage()] {
      if (auto page = weak.lock(); page && page->frame_.replyBar->enabled()) page->composing_->publicationBtnAction();
    });
  }
}

// --- Reply pages ---

void TopicReplyListViewController::getTopicReplyListDataWithSortOrder(int32_t order, bool spinner, bool restart,
                                                                      bool firstShowing) {
  // The request needs the topic's ID, so nothing can be asked before the topic is in.
  if (!topicInfor_) return;
  if (spinner) {
    frame_.showIndicator(*view());
  } else {
    view()->bringSubviewToFront(frame_.messageView.get());
    frame_.messageView->showMessageAtBottom(kLoadingText);
  }
  // Off while a page is on its way; `replyPageReplied` turns it on again when more than one reply
  // is loaded.
  praiseHeader_->setOrderbyEnabled(false);
  // The list picks the page number and gives the request a generation, which lets the answer below
  // be matched to the latest request.
  const TopicReplyList::Ask ask = replies_.ask(restart, showOrderReply, orderReplyFloor);
  const uint64_t generation = ask.generation;
  // The inputs are gathered here and copied into the background lambda, which therefore never
  // touches the page or its views.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string id = topicInfor_->ID;
  const int64_t page = ask.page;
  const double scale = UIScreen::mainScreen().scale();
  const double width = view()->bounds().size.width;
  // Pixel widths for the two image layouts, rounded down in points first: 99.5 points at scale 3
  // give 99 * 3 = 297.
  const int64_t w1 = static_cast<int64_t>(
      scale * std::floor(TopicReplyRowSizes::getTopicReplyImageWidthWithCellWidth(width, true)));
  const int64_t w0 = static_cast<int64_t>(
      scale * std::floor(TopicReplyRowSizes::getTopicReplyImageWidthWithCellWidth(width, false)));
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, id, page, order, w1, w0] { return GroupAPI::getReplyListInfo(uid, id, page, order == 1, w1, w0); },
      [weak = weakPage(), generation, page, order, restart, firstShowing](GroupAPI::Result result) {
        auto self = weak.lock();
        if (!self) return;
        // Only the last page asked for is merged; an earlier one is dropped.
        if (!self->replies_.answer(generation)) return;
        self->replyPageReplied(result, page, order, restart, firstShowing);
      });
}

void TopicReplyListViewController::replyPageReplied(const std::optional<GroupAPIResult>& result, int64_t page,
                                                    int32_t order, bool restart, bool firstShowing) {
  // Either way the list learns that its request has ended, before anything below reads its rows or
  // page numbers.
  if (result) replies_.merge(*result, page);
  else replies_.failed();
  // Enabled after a failure too, so the topic can be answered even when its replies did not load.
  frame_.replyBar->setEnabled(true);

  frame_.makeFooter(*table_, TopicPageMetrics::current().fontSize(), false);
  // The footer is set up anew for each answer, so its text has to be changed after this point.
  table_->tableView().setTableFooterView(frame_.footer);
  const TopicReplyList::Rows& rows = replies_.rows();
  if (rows.empty()) frame_.footerLabel->setText("");
  // Comes before the header refresh and the height calculation, which both depend on whether the
  // order button is enabled.
  if (rows.size() > 1) {
    praiseHeader_->setOrderbyEnabled(true);
    praiseHeader_->setNeedShowOrderBy(true);
  }
  refreshOrderSectionHeader();
  calculateTopicCellHeight();

  if (result) {
    isAddAllClicked_ = false;
    // An earlier run that reached its last page has turned pulling up off; a restarted list needs
    // it back.
    table_->enablePullUpRefresh();
    // A first page (another order, all replies) shows anew; a further one joins in place.
    if (page < replies_.totalPage()) {
      if (restart) {
        table_->reloadData();
        table_->loadDataSucceed();
      } else {
        rows_->showInPlace();
        table_->loadDataSucceed({});
      }
    } else {
      if (!rows.empty()) frame_.footerLabel->setText(kNoMoreText);
      if (restart) table_->reloadData();
      else rows_->showInPlace();
      table_->hasLoadAll();
      table_->cancelPullUpRefresh();
    }
    // Only a restarted list is moved; after a further page the reader stays where they were.
    if (restart && !rows.empty()) {
      const size_t n = rows.size();
      if (order == 1) {
        if (showOrderReply) {
          // The wanted floor is turned into a row for this order. A row outside the loaded replies
          // is ignored by `tableViewScrollToRowAtIndex`.
          tableViewScrollToRowAtIndex(TopicReplyPaging::getOrderReplyFloorDesc(orderReplyFloor, n), true, false);
        } else {
          const auto visible = table_->tableView().indexPathsForVisibleRows();
          const bool firstVisible = std::any_of(visible.begin(), visible.end(), [](const NSIndexPath& p) { return p.row == 1; });
          if (!(firstShowing && (visible.empty() || firstVisible))) tableViewScrollToRowAtIndex(0, true, false);
        }
      } else {
        tableViewScrollToRowAtIndex(
            showOrderReply ? TopicReplyPaging::getOrderReplyFloorAsce(orderReplyFloor, n) : 0, true, false);
      }
    }
    replies_.pageShown();
    // Asked once the rows are up, as the answer only adds marks to replies already in the list.
    getMyFriendUids();
  } else {
    table_->loadDataFaild();
    // A failed first page reloads the table so the topic's row still shows, and stops paging.
    // After a later failure the loaded rows stay and pulling up can try again.
    if (rows.empty() && firstShowing) {
      table_->reloadData();
      table_->cancelPullUpRefresh();
    }
  }
  // From here on everything runs after success and failure alike. The floating buttons come after
  // the scrolling above, since they depend on the offset.
  frame_.messageView->dismissMessageViewWithoutAnimation();
  frame_.hideIndicator();
  updateFloatingButtons();
  composing_->lastReplyCacheData();
}

void TopicReplyListViewController::getMyFriendUids() {
  isLoadingFriendIds_ = true;
  askFriendIds(weakPage(), [](TopicReplyListViewController& page, const Json& reply) {
    // Cleared before the answer is checked, so an answer without a list also ends the loading
    // state. In that case the marks stay unchanged.
    page.isLoadingFriendIds_ = false;
    const Json* ids = DictionaryValues::member(reply, "msg");
    if (!ids || !ids->is_array()) return;
    page.replies_.markFriends(*ids);
    page.rows_->showInPlace();
  });
}

void TopicReplyListViewController::orderbyBtnPressedInTopicDetailViewCell(bool wasSelected) {
  // The bar reports the state before the press: false means oldest first was showing, so the flag
  // becomes true and the order 1. The list then starts over in that order.
  isOrderbySelected_ = !wasSelected;
  sortOrderType = wasSelected ? 0 : 1;
  getTopicReplyListDataWithSortOrder(sortOrderType, true, true, false);
}

void TopicReplyListViewController::toggleNormalTopicView() {
  isAddAllClicked_ = true;
  // Cleared before the request, which would otherwise ask for the page of the wanted floor again.
  // With it off, the load-all line and its floating button disappear at the next refresh.
  showOrderReply = false;
  isFirstPage_ = false;
  getTopicReplyListDataWithSortOrder(sortOrderType, true, true, true);
}

void TopicReplyListViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  // One page at a time, and none past the last. The page number is not chosen here but by the list
  // when it is asked.
  if (replies_.isLoadingReplyData()) return;
  if (replies_.currPageNum() < replies_.totalPage()) getTopicReplyListDataWithSortOrder(isOrderbySelected_ ? 1 : 0, false, false, false);
}

// --- The praise bar ---

void TopicReplyListViewController::refreshOrderSectionHeader() {
  if (!topicInfor_) return;
  // The load-all condition has to match the one in `heightForHeaderInSection`, or the header's
  // height would not fit what it shows.
  praiseHeader_->refresh(*topicInfor_, sortOrderType == 1, showOrderReply && loadAllOnPraiseBarBottom && !isFirstPage_,
                         view()->bounds().size.width);
}

void TopicReplyListViewController::calculateTopicCellHeight() {
  if (!topicInfor_) return;
  // The height is kept, not measured on demand, so this has to run after a change to the topic or
  // the order button and before the topic row is reloaded.
  topicCellHeight_ = TopicDetailRowSizes::getTopicCellHeightWithTopicInfo(
      *topicInfor_, view()->bounds().size.width, true, praiseHeader_->orderbyEnabled(), true);
}

void TopicReplyListViewController::updateFloatingButtons() {
  // Counterpart of the header's load-all line: `loadAllOnPraiseBarBottom` decides which of the two
  // places offers it, so they never show together.
  floating_.update(showOrderReply && !loadAllOnPraiseBarBottom && !isFirstPage_, table_->tableView().contentOffset().y,
                   view()->bounds().size.height);
}

// --- The table ---

int64_t TopicReplyListViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // Empty until the topic is in. After that section 0 holds the topic's single row and section 1
  // the replies, the split that the row indices on this page rely on.
  if (!topicInfor_) return 0;
  return section == 0 ? 1 : static_cast<int64_t>(replies_.size());
}

std::shared_ptr<UITableViewCell> TopicReplyListViewController::cellForRowAtIndexPath(UITableView& tableView,
                                                                                     const NSIndexPath& path) {
  if (path.section == 0) return rows_->topicCell(tableView, path);
  return rows_->replyCell(tableView, path);
}

CGFloat TopicReplyListViewController::heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& path) {
  if (path.section == 0) return topicCellHeight_;
  const std::shared_ptr<ReplyInfo> reply = replies_.at(path.row);
  // A row with no reply behind it takes no space instead of being measured through a null pointer.
  if (!reply) return 0;
  return TopicReplyRowSizes::getTopicReplyCellHeight(*reply,
                                                          tableView.bounds().size.width,
                                                          BaseUserConfigInfo::getUserUID());
}

std::shared_ptr<UIView> TopicReplyListViewController::viewForHeaderInSection(UITableView&, int64_t section) {
  return section == 1 && praiseHeader_->needShowOrderBy() ? praiseHeader_->praiseBar() : nullptr;
}

CGFloat TopicReplyListViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  // The bar must also have been built; before that the section has no header and the height is 0.
  return section == 1 && praiseHeader_->needShowOrderBy() && praiseHeader_->praiseBar()
             ? TopicPraiseBar::height(showOrderReply && loadAllOnPraiseBarBottom && !isFirstPage_)
             : 0;
}

void TopicReplyListViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) {
  const double inset = TopicPageMetrics::current().margin();
  cell.setSeparatorInset(UIEdgeInsetsMake(0, inset, 0, inset));
}

void TopicReplyListViewController::TableViewDidScroll(UITableView&) { updateFloatingButtons(); }

void TopicReplyListViewController::TableViewWillBeginDragging(UITableView&) {
  NSNotificationCenter::defaultCenter().postNotificationName(kPopMenuHidden);
}

void TopicReplyListViewController::tableViewScrollToRowAtIndex(int64_t index, bool toTop, bool animated) {
  // Scrolling a table view to a row that does not exist is an error, so an index outside the
  // loaded replies is dropped here and callers need not check it.
  if (!replies_.at(index)) return;
  table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(index, 1),
                                             toTop ? UITableViewScrollPositionTop : UITableViewScrollPositionBottom,
                                             animated);
}

// The short form is for replies, section 1; the topic's row needs the form with a section.
void TopicReplyListViewController::tableviewReloadRowsAtIndex(int64_t index) { tableviewReloadRowsAtIndex(index, 1); }

void TopicReplyListViewController::tableviewReloadRowsAtIndex(int64_t row, int64_t section) {
  table_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, section)},
                                             UITableViewRowAnimationAutomatic);
}

void TopicReplyListViewController::updateNoMoreFooter() {
  // For a list changed without a page request, such as a new reply added after the last page. An
  // emptied list gets a blank footer instead of the end text.
  frame_.makeFooter(*table_, TopicPageMetrics::current().fontSize(), false);
  table_->tableView().setTableFooterView(frame_.footer);
  frame_.footerLabel->setText(replies_.size() == 0 ? "" : kNoMoreText);
}

// --- Patches from other screens ---

void TopicReplyListViewController::refreshTopicInfo(const NSNotification& note) {
  if (!topicInfor_ || !note.userInfo.is_object()) return;
  // The record is patched first and the height recalculated from it; only then is the row
  // reloaded, because the table is given the stored height.
  TopicPageEdits::topicEdited(*topicInfor_, note.userInfo);
  calculateTopicCellHeight();
  tableviewReloadRowsAtIndex(0, 0);
}

void TopicReplyListViewController::refreshReplyInfo(const NSNotification& note) {
  // A negative row means no loaded reply was changed, so nothing is redrawn.
  if (const int64_t row = TopicPageEdits::replyEdited(replies_, note.userInfo); row >= 0) tableviewReloadRowsAtIndex(row);
}
