/*
 * Searches the replies of one topic and lists the matches, page by page, under the topic itself.
 * Words come from the text field or from a tap on a recent search; both go through
 * searchAndKeepWords, which asks for the first page, shows the results and later stores the words.
 * getDataWithPage runs the request on a background queue, and its reply fills data_ through
 * paging_, which also tracks whether a page is loading. Section 0 of the table holds the topic and
 * section 1 the replies. Taps inside the rows are passed on to the delegate, and notifications
 * bring back praise changes.
 */
#include "app/group/screens/topic/SearchDetailTopicsView.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/TopicListPaging.h"
#include "app/group/data/TopicReplyPaging.h"
#include "app/group/screens/topic/TopicReplyRowSizes.h"
#include "app/group/screens/widgets/GroupTextMarks.h"
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

SearchDetailTopicsView::SearchDetailTopicsView(CGRect frame) : View(frame, Look{}) {
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
}

// Used by callbacks that may outlive the view or are held by its own children; each locks it and
// does nothing if the view is gone.
std::weak_ptr<SearchDetailTopicsView> SearchDetailTopicsView::weakView() {
  return std::static_pointer_cast<SearchDetailTopicsView>(sharedView());
}

void SearchDetailTopicsView::didCreate() {
  const CGFloat W = bounds().size.width, H = bounds().size.height;
  const CGFloat T = ScreenParts::barHeight();
  const auto weak = weakView();

  addBarAndReload(
      [weak] {
        if (auto view = weak.lock()) view->cancelSearch();
      },
      [weak] {
        // A reload tap is ignored while a page is on its way.
        if (auto view = weak.lock(); view && !view->paging_.loading()) view->refreshTableView();
      });
  setBackInLeft(true);
  reload_->setBackgroundColor(UIColor::clearColor());

  // Centred across, 60 points high and ending 75 points above the bottom edge; invisible until a
  // message is shown.
  hint_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, H - 135, 200, 60));
  hint_->setAlpha(0);
  addSubview(hint_);

  addRecentWordsPanel(getDefaultFontWithSize(14));

  // Clear and without rules: the rows draw their own; no footer until the last page.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  // Starts one pixel higher than the bar's lower edge and is taller by the same pixel, so its
  // bottom still falls at H.
  resultTable_ = makeResultTable(CGRectMake(0, T - pixel, W, H - T + pixel), UIMyTableView::kBoth);
  resultTable_->setBackgroundColor(UIColor::clearColor());
  resultTable_->tableView().setBackgroundColor(UIColor::clearColor());
  resultTable_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  resultTable_->tableView().setTableFooterView(nullptr);
  resultTable_->setShowRefreshTimeLable(true);
  resultTable_->enablePullDownRefresh();
  // W is captured by value because the table calls the factories long after didCreate has
  // returned. The identifier decides the cell type, on which the unchecked casts in
  // cellForRowAtIndexPath rely.
  resultTable_->tableView().registerCellFactory(kTopicCell, [W](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(TopicDetailTableViewCell::create(W, identifier));
  });
  resultTable_->tableView().registerCellFactory(kReplyCell, [W](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(TopicReplyTableViewCell::create(W, identifier));
  });
  addSubview(resultTable_);
}

int64_t SearchDetailTopicsView::historyType() const { return GroupSqlite::topicSearchTypeFor(searchType); }

// --- Showing and leaving ---

void SearchDetailTopicsView::showSearchBar() {
  const CGFloat T = ScreenParts::barHeight();
  const CGFloat Y = T == 64 ? 27 : 7;
  // Lies below the bar: with a bar of 64 the field's y is 64 + 27 = 91, the same height to which
  // dismissSearchBar slides it.
  slideFieldIn(CGRectMake(10, T + Y, bounds().size.width - 20, 30));
  hideResultTable();
}

void SearchDetailTopicsView::dismissSearchBar() {
  const CGFloat T = ScreenParts::barHeight();
  const CGFloat Y = T == 64 ? 27 : 7;
  const CGRect inBar = field_->frame();
  const CGRect below = CGRectMake(backInLeft_ ? 50 : 8, T + Y, bounds().size.width - 20, 30);
  // The completion puts the field back at its place in the bar, so the slide leaves no lasting
  // change of frame. Both closures hold the field itself, not the view, and so work even if the
  // view goes away during the animation.
  UIView::animateWithDuration(kSlideDuration, [field = field_, below] { field->setFrame(below); },
                              [field = field_, inBar](bool) { field->setFrame(inBar); });
}

// Without a delegate nobody could remove the view, so nothing happens and the keyboard stays.
// Empty words tell the delegate that the search was given up.
void SearchDetailTopicsView::cancelSearch() {
  auto owner = delegate();
  if (!owner) return;
  field_->resignFirstResponder();
  owner->dismissSearchDetailTopicsWithSearchWords("");
}

void SearchDetailTopicsView::keyboardWillChange(const NSNotification& note, double height) {
  resetScrollViewSize(height, keyboardDuration(note));
}

// A finished praise updates a single row. A published topic or a joined group instead tries the
// search again, which refreshTableView does only while no replies are listed.
void SearchDetailTopicsView::addSectionObserver() {
  auto self = std::static_pointer_cast<SearchDetailTopicsView>(sharedView());
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self, &SearchDetailTopicsView::refreshPariesSearchReply, "PraiseSearchReplyFinished");
  for (const char* name : {"PublishTopicFinished", "AddGroupFinished"})
    center.addObserver(self, name, nullptr,
                       [](SearchDetailTopicsView& view, const NSNotification&) { view.refreshTableView(); });
}

void SearchDetailTopicsView::resetScrollViewSize(double keyboardHeight, double duration) {
  // The panel of recent words begins where the keyword bar ends, and its height depends on how
  // much the keyboard covers.
  const CGRect words = keywordBar_->frame();
  fitWordsPanel(words.origin.y + words.size.height, keyboardHeight, duration);
}

// --- Searching ---

bool SearchDetailTopicsView::textFieldShouldReturn(UITextField&) {
  searchWords_ = fieldWords();
  // Blank words stop here, before anything is requested or stored, and the results stay hidden.
  if (refusedBlankWords(searchWords_)) return false;
  searchAndKeepWords();
  isFirstUpload_ = false;
  return true;
}

// A tap on a recent search runs it as if typed. An index outside the stored records starts no
// search.
void SearchDetailTopicsView::didChangeChannel(int64_t index, int64_t) {
  if (index >= 0 && index < static_cast<int64_t>(searchRecordArray_.size())) {
    searchWords_ = searchRecordArray_[static_cast<size_t>(index)];
    // The field must show the chosen words, because loading further pages reads them from the
    // field again.
    field_->setText(searchWords_);
    searchAndKeepWords();
  }
  // From now on numberOfRowsInSection lets the topic row appear, provided there is a topicInfo.
  isFirstUpload_ = false;
}

void SearchDetailTopicsView::searchAndKeepWords() {
  getDataWithPage(true, searchWords_);
  resignAllResponder();
  // The words are copied into the closure, so another search begun during the delay does not
  // change what this one stores.
  RunLoop::main().performAfter(kSaveDelay, [weak = weakView(), words = searchWords_] {
    if (auto view = weak.lock()) view->saveSearchRecordWithWords(words);
  });
}

bool SearchDetailTopicsView::textFieldShouldBeginEditing(UITextField&) {
  hideResultTable();
  return true;
}

void SearchDetailTopicsView::recordsBgViewTapped() {
  // With an empty field there is nothing to show results for, so the tap leaves keyboard and panel
  // as they are.
  if (!fieldWords().empty()) resignAllResponder();
}

void SearchDetailTopicsView::resignAllResponder() {
  field_->resignFirstResponder();
  fadeToResults();
}

void SearchDetailTopicsView::hideResultTable() { fadeToWords(); }

// Requests the first page or the one after the replies already held. paging_ works out the page
// number from the size of data_ and may give none, in which case no request is sent.
void SearchDetailTopicsView::getDataWithPage(bool firstPage, const std::string& words) {
  const auto asked = paging_.begin(data_.size(), firstPage);
  if (!asked) return;
  // A new search forgets the old page count and takes away the end-of-list footer, which belonged
  // to the previous results.
  if (firstPage) {
    totalResultPages_ = 0;
    resultTable_->tableView().setTableFooterView(nullptr);
  }
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The topic's own record wins; topicId serves when only the id is known.
  const std::string id = topicInfo ? topicInfo->ID : topicId;
  const double W = bounds().size.width;
  const double margin = Device::isIphone6OrLater() ? 30 : 20;
  // Width in device pixels of one of three pictures side by side. At width 320, margin 20 and
  // scale 2 this is (320 - 20 - 8) / 3 * 2 = 194.7, rounded to 195. subImageWidth is in points:
  // 320 - 200 = 120.
  const int64_t imageWidth = std::lrint((W - margin - 8) / 3 * UIScreen::mainScreen().scale());
  const int64_t subImageWidth = static_cast<int64_t>(W - 200);
  const int64_t page = *asked;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakView(),
      [uid, id, page, imageWidth, subImageWidth, words] {
        return GroupAPI::getReplyListInfo(uid, id, page, false, imageWidth, subImageWidth, words);
      },
      [weak = weakView(), page, words](GroupAPI::Result result) {
        auto view = weak.lock();
        if (!view) return;
        // Done for every reply that finds the view alive, failed ones included, so that reload and
        // pull-up are not held back by a request that has ended.
        view->paging_.end();
        if (view->searchType == 3) {
          view->getReplyTopicData(result, page);
          // Goes over the whole list, earlier pages too, so that all rows are marked for the same
          // words.
          for (const auto& reply : view->data_) {
            // Cleared first, so a reply without the words keeps no mark. The field then holds the
            // searched words, not the reply's text.
            reply->attributedTitle.clear();
            // The row colours the first occurrence of the words in the text.
            if (GroupTextMarks::getAttributedString(reply->replyContent, words)) reply->attributedTitle = words;
          }
        }
        // Runs after a failure too, and must follow the marking above, since rows read
        // attributedTitle when they are filled.
        view->resultTable_->reloadData();
      });
}

void SearchDetailTopicsView::getReplyTopicData(const std::optional<GroupAPIResult>& result, int64_t page) {
  // A refused page, or one without its list, comes as no result.
  if (!result) {
    // The replies already loaded are kept; pageFailed learns whether there are any, so an empty
    // list can be treated differently from a failed further page.
    paging_.failed(data_.size());
    pageFailed(data_.empty());
    return;
  }
  // The total is stored before pageShown uses it, and later tells the pull-up handlers whether
  // more replies remain.
  totoalResult_ = result->number("totalResult");
  totalResultPages_ = result->number("totalPage");
  // The page number goes along so that paging_ can place the new replies, with
  // deleteSameDataWithArray supplied to deal with those already listed.
  paging_.take(data_, result->replyList, page, &TopicReplyPaging::deleteSameDataWithArray);
  pageShown(data_.size(), totoalResult_);
}

// A retry for an empty list only: it leaves existing results alone and does nothing when the field
// is empty. The words are read afresh, so text edited since the last search counts.
void SearchDetailTopicsView::refreshTableView() {
  if (!data_.empty()) return;
  searchWords_ = fieldWords();
  if (searchWords_.empty()) return;
  spinner_->startAnimating();
  getDataWithPage(true, searchWords_);
}

// Brings one listed reply up to date after a praise made elsewhere. The notification's object is
// an untyped pointer cast without a check, so whoever posts it must pass a ReplyInfo.
void SearchDetailTopicsView::refreshPariesSearchReply(const NSNotification& note) {
  const auto* praised = static_cast<const ReplyInfo*>(note.object);
  if (!praised) return;
  for (size_t i = 0; i < data_.size(); ++i) {
    ReplyInfo& reply = *data_[i];
    if (reply.replyID != praised->replyID) continue;
    reply.isPraise = praised->isPraise;
    // Counts from the number shown here and does not copy the sender's: 4 becomes 5 when praise
    // was given and 3 when it was withdrawn.
    reply.praiseCount += praised->isPraise ? 1 : -1;
    // Replies are in section 1, where the row equals the index in data_.
    resultTable_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 1)},
                                               UITableViewRowAnimationNone);
    return;
  }
}

// --- The list ---

int64_t SearchDetailTopicsView::numberOfRowsInSection(UITableView&, int64_t section) {
  // The topic row stays out until a first search has been made, and also when only a topicId was
  // given.
  if (section == 0) return isFirstUpload_ || !topicInfo ? 0 : 1;
  return static_cast<int64_t>(data_.size());
}

std::shared_ptr<UITableViewCell> SearchDetailTopicsView::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& path) {
  const double width = table.bounds().size.width;
  auto self = std::static_pointer_cast<SearchDetailTopicsView>(sharedView());
  if (path.section == 0) {
    auto cell = std::static_pointer_cast<TopicDetailTableViewCell>(table.dequeueReusableCellWithIdentifier(kTopicCell, path));
    cell->setDelegate(std::static_pointer_cast<TopicDetailTableViewCellDelegate>(self));
    cell->setTopicIndex(path.row);
    cell->setUserAuth(userAuth);
    if (topicInfo) cell->setTopicInfoDetail(topicInfo, width, searchWords_);
    return cell;
  }
  // A row beyond the list gets a plain empty cell instead of reading past the end of data_.
  if (path.row < 0 || path.row >= static_cast<int64_t>(data_.size()))
    return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  auto cell = std::static_pointer_cast<TopicReplyTableViewCell>(table.dequeueReusableCellWithIdentifier(kReplyCell, path));
  cell->setDelegate(std::static_pointer_cast<TopicReplyTableViewCellDelegate>(self));
  cell->setReplyIndex(path.row);
  cell->setOrderReplyId("");
  cell->setReplyInfoDetail(data_[static_cast<size_t>(path.row)], BaseUserConfigInfo::getUserUID());
  return cell;
}

// Follows the cases of cellForRowAtIndexPath: a missing topic or a row outside the list measures
// 0, and a reply is measured for the same user id its cell is filled with.
CGFloat SearchDetailTopicsView::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const double width = table.bounds().size.width;
  if (path.section == 0)
    return topicInfo ? TopicDetailRowSizes::getTopicCellHeightWithTopicInfo(*topicInfo, width, true, false) : 0;
  if (path.row < 0 || path.row >= static_cast<int64_t>(data_.size())) return 0;
  return TopicReplyRowSizes::getTopicReplyCellHeight(*data_[static_cast<size_t>(path.row)], width,
                                                          BaseUserConfigInfo::getUserUID());
}

bool SearchDetailTopicsView::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  return showEndAtBottom(table, data_.size(), totoalResult_);
}

// Pulling down only ends the gesture; no search is sent.
void SearchDetailTopicsView::DidPullDownTriggerRefreshInTableView(UITableView&) { resultTable_->loadDataFaild(); }

void SearchDetailTopicsView::DidPullUpTriggerRefreshInTableView(UITableView&) {
  // Asks for more only if the held count, the total and the loading state allow it. The next page
  // then follows from data_.size().
  if (!pullUpWanted(data_.size(), totoalResult_, paging_.loading())) return;
  searchWords_ = fieldWords();
  if (!searchWords_.empty()) getDataWithPage(false, searchWords_);
}

// --- Rows' taps, handed to the page ---

void SearchDetailTopicsView::headImgTapActionWithIndex(int64_t) {
  if (auto owner = delegate()) owner->didTapHeadImageInSearchDetailTopicsView(topicInfo);
}

// This and the handlers after it change nothing in the view; each passes the tap on and drops it
// if the delegate is gone.
void SearchDetailTopicsView::replyTopicDetailInTopicDetailViewCell() {
  if (auto owner = delegate()) owner->replyTopicDetailInTopicDetailViewCell1();
}

void SearchDetailTopicsView::topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                                                   bool) {
  // The index picks one of the images, so it is checked before the delegate can use it. The cell's
  // own flag is ignored and true is passed on.
  if (index < 0 || index >= static_cast<int64_t>(images.size())) return;
  if (auto owner = delegate()) owner->topicDetailTableViewCellSendTagToView(index, images, true);
}

void SearchDetailTopicsView::didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t) {
  if (auto owner = delegate()) owner->didTopicDetailTableViewCellSelectLinkWithURL(url);
}

void SearchDetailTopicsView::addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                                  int64_t index) {
  if (auto owner = delegate()) owner->addSubReplyInTopicReplyTableViewCell1(reply, index);
}

void SearchDetailTopicsView::toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name,
                                                         const std::string& pic) {
  if (auto owner = delegate()) owner->toShowUserDetailInfoWithUid(uid, name, pic);
}

void SearchDetailTopicsView::topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                                                  bool) {
  if (index < 0 || index >= static_cast<int64_t>(images.size())) return;
  if (auto owner = delegate()) owner->topicReplyTableViewCellSendTagToView(index, images, true);
}

void SearchDetailTopicsView::didTopicReplyTableViewCellSelectLinkWithURL(const std::string& url, int64_t index) {
  // Links in replies take the same way as links in the topic, where the index is not used.
  didTopicDetailViewCellSelectLinkWithURL(url, index);
}

void SearchDetailTopicsView::didTopicReplyTableViewCellPraisePressedWithReplyInfo(const std::shared_ptr<ReplyInfo>& reply,
                                                                                  int64_t index) {
  if (!reply || index < 0 || index >= static_cast<int64_t>(data_.size())) return;
  // The action is the opposite of the present state: 0 for a reply already praised, 1 for one that
  // is not. Flag and count stay untouched here and change in refreshPariesSearchReply, once the
  // praise is reported as finished.
  if (auto owner = delegate()) owner->topicReplyPraiseInSearchDetailViewWithAction(reply->isPraise ? 0 : 1, reply->replyID);
}
