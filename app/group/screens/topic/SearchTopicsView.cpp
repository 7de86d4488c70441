/*
 * Runs a paged keyword search over topics and keeps its rows in step with what happens to those
 * topics elsewhere. A word from the field or the recent words goes through startSearch to
 * loadPage, which asks the service on a background queue; pageReplied merges the answer into
 * results_ and showRows draws it. Row taps go to the delegate, and several first note the row in
 * selected_. Later notifications change that topic, or one found by id, in place. Each change to
 * results_ has to be followed by showRows, because shownIds_ must match what the table displays.
 */
#include "app/group/screens/topic/SearchTopicsView.h"

#include <cmath>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/TopicActions.h"
#include "app/group/data/TopicListPaging.h"
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace {

constexpr const char* kSearchTopicsCell = "toipc_Cell";
// Marks the delete question, so that didDismissWithButtonIndex answers to no other alert.
constexpr long kSearchTopicsDeleteTag = 2015112301;
constexpr const char* kSearchTopicsEmptyGroup = "还没有话题哦，快去发表一个吧！";

// The pixel width asked for one of three images in a row, after the margin and 8 points of gaps. A
// 375-point view with margin 30 at scale 2 gives (375 - 30 - 8) / 3 * 2 = 224.67, rounded to 225.
int64_t searchTopicsImageWidth(CGFloat width) {
  const CGFloat margin = Device::isIphone6OrLater() ? 30 : 20;
  return static_cast<int64_t>(std::lround((width - margin - 8) / 3 * UIScreen::mainScreen().scale()));
}

}  // namespace

SearchTopicsView::SearchTopicsView(CGRect frame) : View(frame, Look{false, false}) {
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
}

// Handed to the bar's controls and the requests, so that a stored callback or a slow reply does
// not keep the view alive.
std::weak_ptr<SearchTopicsView> SearchTopicsView::weakView() {
  return std::static_pointer_cast<SearchTopicsView>(sharedView());
}

void SearchTopicsView::didCreate() {
  const CGFloat W = bounds().size.width, H = bounds().size.height;
  const CGFloat barHeight = ScreenParts::barHeight();
  const auto weak = weakView();

  // The first action is the back control: it drops the keyboard and tells the owner, which has to
  // take the view off itself. The second is the reload control, ignored while a page is loading.
  addBarAndReload(
      [weak] {
        auto view = weak.lock();
        if (!view) return;
        view->field_->resignFirstResponder();
        if (auto delegate = view->delegate_.lock()) delegate->dismissSearchTopicsWithSearchWords();
      },
      [weak] {
        if (auto view = weak.lock(); view && !view->paging_.loading()) view->reloadRule();
      });
  setBackInLeft(true);
  addRecentWordsPanel(UIFont::systemFontOfSize(14));

  // Clear: the search's own grey shows around the rows.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  // The table starts one pixel above the bar's lower edge and is one pixel taller, so its bottom
  // still meets the view's. With H 667, a 64-point bar and scale 2 it starts at 63.5, is 603.5
  // high and ends at 667.
  resultTable_ = makeResultTable(CGRectMake(0, barHeight - pixel, W, H - barHeight + pixel), UIMyTableView::kBoth);
  resultTable_->setBackgroundColor(UIColor::clearColor());
  resultTable_->tableView().setBackgroundColor(UIColor::clearColor());
  resultTable_->setShowRefreshTimeLable(true);
  resultTable_->enablePullDownRefresh();
  // cellForRowAtIndexPath dequeues with the same identifier and casts to SectionTopicCell without
  // a check, so this factory must go on making that type.
  resultTable_->tableView().registerCellFactory(kSearchTopicsCell, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(SectionTopicCell::create(identifier));
  });
  addSubview(resultTable_);

  // Added after the table, so messages appear above the results.
  hint_ = ScreenParts::addHintBox(*this);
}

int64_t SearchTopicsView::historyType() const { return GroupSqlite::topicSearchTypeFor(searchType_); }

void SearchTopicsView::showSearchBar() {
  slideFieldIn(CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30));
  showKeywords();
}

void SearchTopicsView::dismissSearchBar() {
  const CGRect below = CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30);
  // Read before the animation moves the field. The completion puts the field back here, so after
  // sliding out it is again at its place in the bar.
  const CGRect inBar = field_->frame();
  field_->resignFirstResponder();
  UIView::animateWithDuration(kSlideDuration, [field = field_, below] { field->setFrame(below); },
                              [field = field_, inBar](bool) { field->setFrame(inBar); });
}

// The topic search's words stay where they are under the keyboard.
void SearchTopicsView::keyboardWillChange(const NSNotification&, double) {}

// The first three notifications carry no topic id that is used here, so their handlers work on the
// row in selected_; the deletion and top-state handlers look the topic up by id.
void SearchTopicsView::addSectionObserver() {
  auto self = std::static_pointer_cast<SearchTopicsView>(sharedView());
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self, &SearchTopicsView::praiseOrReplyFinished, "PraiseOrReplyFinished");
  center.addObserver(self, &SearchTopicsView::lastReplyOnly, "RefreshLastReplyOnlyNotification");
  center.addObserver(self, &SearchTopicsView::cancelTopReplyFinished, "CancelTopReplyFinished");
  center.addObserver(self, &SearchTopicsView::topicDeleted, TopicActions::kDeletedNotification);
  center.addObserver(self, &SearchTopicsView::topSetLocally, "SetTopTopicFinishedUpdateLocal");
  // An edited topic or reply may no longer match the word, so the rows are dropped and the search
  // starts over.
  for (const char* name : {"UpdateTopicFinished", "UpdateReplyFinished"})
    center.addObserver(self, name, nullptr, [](SearchTopicsView& view, const NSNotification&) { view.searchAgain(); });
  // After a new topic or a joined group the rows already shown stay while the first page is asked
  // for again.
  for (const char* name : {"PublishTopicFinished", "AddGroupFinished"})
    center.addObserver(self, name, nullptr, [](SearchTopicsView& view, const NSNotification&) { view.reloadRule(); });
}

// Searching.

bool SearchTopicsView::textFieldShouldReturn(UITextField&) {
  const std::string word = fieldWords();
  // A refused word starts no search and is not kept among the recent ones.
  if (refusedBlankWords(word)) return false;
  startSearch(word);
  return true;
}

void SearchTopicsView::didChangeChannel(int64_t index, int64_t) {
  // The index comes from the channel bar and is checked against the words held now.
  if (index < 0 || index >= static_cast<int64_t>(searchRecordArray_.size())) return;
  const std::string word = searchRecordArray_[static_cast<size_t>(index)];
  // The field must hold the tapped word: reloading and further pages read the word from the field,
  // not from a stored copy.
  field_->setText(word);
  startSearch(word);
}

// Shared by the return key and a tapped recent word. The request goes out first, then the results
// replace the recent words, without waiting for the reply.
void SearchTopicsView::startSearch(const std::string& word) {
  loadPage(true, word);
  showResults();
  saveSearchRecordWithWords(word);
}

void SearchTopicsView::textFieldDidBeginEditing(UITextField&) { showKeywords(); }

void SearchTopicsView::showKeywords() { fadeToWords(); }

void SearchTopicsView::showResults() {
  // The keyboard goes with the recent words; editing the field again brings them back through
  // textFieldDidBeginEditing.
  field_->resignFirstResponder();
  fadeToResults();
}

// With rows on screen the reload goes through the table's own pull-down refresh; with none, the
// spinner shows and the first page is asked for directly.
void SearchTopicsView::reloadRule() {
  if (!results_.empty()) {
    resultTable_->pullDownRefreshAutomatic(false);
    return;
  }
  spinner_->startAnimating();
  if (const std::string word = fieldWords(); !word.empty()) loadPage(true, word);
}

void SearchTopicsView::searchAgain() {
  // Emptied and drawn before loadPage, so that the paging starts from a size of 0 and no old row
  // stays under the spinner.
  results_.clear();
  showRows(true);
  spinner_->startAnimating();
  if (const std::string word = fieldWords(); !word.empty()) loadPage(true, word);
}

// Brings the table from shownIds_ to the ids now in results_. A null topic counts as an empty id,
// so both lists keep one entry per row.
void SearchTopicsView::showRows(bool anew) {
  std::vector<std::string> ids;
  ids.reserve(results_.size());
  for (const auto& topic : results_) ids.push_back(topic ? topic->ID : std::string());
  if (anew) {
    resultTable_->reloadData();
  } else {
    // The records change in place, so every row that stays is drawn again in its own cell.
    const auto same = [](const std::string&, const std::string&) { return false; };
    // Compares the ids drawn last time with the present ones. If a, b, c were shown and b was
    // erased, b's row is removed while a and c stay and are redrawn.
    resultTable_->applyRowChanges(
        TableRowChanges::between(shownIds_, ids, [](const std::string& id) { return id; }, same));
  }
  // Replaced only after the comparison above has used the old ids; the next call starts from
  // these.
  shownIds_ = std::move(ids);
}

void SearchTopicsView::loadPage(bool firstPage, const std::string& word) {
  // The paging decides whether a request may go out and for which page; without a page number this
  // call changes nothing and sends nothing.
  const auto asked = paging_.begin(results_.size(), firstPage);
  if (!asked) return;
  // A new search forgets the old total and puts an empty view in place of whatever footer the
  // table had.
  if (firstPage) {
    total_ = 0;
    resultTable_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  }
  // Everything the request needs is copied here on the calling side, so the background work never
  // reads the view's members.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupInfo_ ? groupInfo_->groupId : "";
  const std::string other = uuId_;
  const int64_t type = searchType_, page = *asked, width = searchTopicsImageWidth(bounds().size.width);
  const int64_t size = TopicListPaging::kPageSize;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakView(),
      [=]() -> GroupAPI::Result {
        // Scope 1 sends only uuId_, scope 2 sends uuId_ and the signed-in user's id, and any other
        // scope asks for the group's topic list with the word as a filter. Without a group its id
        // goes out empty.
        if (type == 1) return GroupAPI::searchMyTopicWithUUID(other, word, page, size, width, 0);
        if (type == 2) return GroupAPI::searchOtherTopicWithUUID(other, uid, word, page, size, width, 0);
        return GroupAPI::getTopicListInfo(uid, groupId, page, size, width, word, 0);
      },
      [weak = weakView(), page, firstPage](GroupAPI::Result result) {
        // The page number and the first-page flag travel with the request, so the reply is handled
        // as it was asked for.
        if (auto view = weak.lock()) view->pageReplied(result, page, firstPage);
      });
}

void SearchTopicsView::pageReplied(const std::optional<GroupAPIResult>& result, int64_t page, bool firstPage) {
  // A group reply must report success and carry totalResult; for the other scopes it is enough
  // that a result came back.
  const bool ok = result && (searchType_ != 0 || (result->result() && result->has("totalResult")));
  if (!ok) {
    // The rows already loaded stay. The paging is told how many there are, and pageFailed whether
    // there are none at all.
    paging_.failed(results_.size());
    pageFailed(results_.empty());
    return;
  }
  // A re-asked last page comes with topics already shown: each keeps one row.
  paging_.take(results_, searchType_ == 0 ? result->topicList : result->myTopicList, page);
  // The count for the whole search, not for this page; the pull-up handlers compare it with the
  // number of rows held.
  total_ = result->number("totalResult");
  // A word's first page shows anew; a further one (or a page asked again) joins in place.
  showRows(firstPage);
  pageShown(results_.size(), total_);
  // Only the first page of a joined group's topics can move the group's stored update time. With
  // 100 stored, a reply of 200 is written to the database, while 100 again or 0 leaves it alone.
  if (searchType_ == 0 && groupInfo_ && groupInfo_->hasJoin && !results_.empty() && page == 1) {
    const int64_t updated = Strings::integerValue(DictionaryValues::text(result->values, "updateTime"));
    if (updated > 0 && updated != groupInfo_->groupLastUpdateTime) {
      groupInfo_->groupLastUpdateTime = updated;
      GroupSqlite().updateGroupInfo(*groupInfo_);
    }
  }
}

// The list.

int64_t SearchTopicsView::numberOfRowsInSection(UITableView&, int64_t) { return static_cast<int64_t>(results_.size()); }

// Cells are reused, so the delegate, path, style and topic are all set again each time.
std::shared_ptr<UITableViewCell> SearchTopicsView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto cell = std::static_pointer_cast<SectionTopicCell>(table.dequeueReusableCellWithIdentifier(kSearchTopicsCell, path));
  cell->setDelegate(std::static_pointer_cast<SectionTopicCellDelegate>(std::static_pointer_cast<SearchTopicsView>(sharedView())));
  cell->setCellIndexPath(path);
  cell->setTopicStyle(searchType_ == 0 ? SectionTopicCell::kGroupStyle : SectionTopicCell::kOwnTopicsStyle);
  cell->setTopicInfo(results_.at(static_cast<size_t>(path.row)));
  return cell;
}

// The style must be chosen as in cellForRowAtIndexPath, or the height would be worked out for
// another layout than the one drawn. The 20 points are taken off the view's width before
// measuring.
CGFloat SearchTopicsView::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  return SectionTopicRowSizes::getCellHeightWithTopicInfo(
      *results_.at(static_cast<size_t>(path.row)), bounds().size.width - 20,
      searchType_ == 0 ? SectionTopicCell::kGroupStyle : SectionTopicCell::kOwnTopicsStyle);
}

void SearchTopicsView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return;
  // Remembered so that a praise or reply made on the page the owner opens can be applied to this
  // row when its notification arrives.
  selected_ = static_cast<size_t>(path.row);
  if (auto delegate = delegate_.lock()) delegate->didSelectRowInSearchTopicsView(results_[*selected_]);
}

bool SearchTopicsView::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  return showEndAtBottom(table, results_.size(), total_);
}

void SearchTopicsView::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // With no rows there is nothing to refresh, so the table is told at once that the load failed
  // and no request goes out.
  if (results_.empty()) {
    resultTable_->loadDataFaild();
    return;
  }
  if (const std::string word = fieldWords(); !word.empty()) loadPage(true, word);
}

void SearchTopicsView::DidPullUpTriggerRefreshInTableView(UITableView&) {
  // No further page is asked for while one is loading or when the rows held and the total say none
  // is wanted.
  if (!pullUpWanted(results_.size(), total_, paging_.loading())) return;
  if (const std::string word = fieldWords(); !word.empty()) loadPage(false, word);
}

// Row actions.

void SearchTopicsView::imgTapActionWithIndex(int32_t index, const Json& images) {
  if (auto delegate = delegate_.lock()) delegate->didTapImageInSearchTopicsViewWithIndex(index, images);
}

void SearchTopicsView::replyButtonAction(const std::shared_ptr<TopicInfo>& topic) {
  if (!topic) return;
  // Looked up by id, since the button hands over a topic and not a row; a topic no longer in the
  // list is ignored.
  const int64_t at = TopicListPaging::indexOf(results_, topic->ID);
  if (at < 0) return;
  selected_ = static_cast<size_t>(at);
  if (auto delegate = delegate_.lock()) delegate->didTapReplyButtonInSearchTopicsView(topic);
}

// Unlike a tap on the row or its bottom bar, this leaves selected_ as it is.
void SearchTopicsView::headImgTapActionWithIndex(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return;
  if (auto delegate = delegate_.lock()) delegate->didTapHeadImageInSearchTopicsView(results_[static_cast<size_t>(path.row)]);
}

void SearchTopicsView::sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return;
  selected_ = static_cast<size_t>(path.row);
  if (auto delegate = delegate_.lock()) delegate->didTapBottomBarInSearchTopicsView(results_[*selected_]);
}

void SearchTopicsView::sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply, const NSIndexPath&) {
  if (auto delegate = delegate_.lock()) delegate->didTapBottomBarReplyName(reply);
}

void SearchTopicsView::sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath&) {
  if (auto delegate = delegate_.lock()) delegate->didTapReadCountInSearchTopicsView(topic);
}

void SearchTopicsView::sectionpsViewDidClick(const std::shared_ptr<TopicInfo>& topic) {
  if (auto delegate = delegate_.lock()) delegate->inSearchTopicsViewDidClick(topic);
}

void SearchTopicsView::pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) {
  if (!topic) return;
  // Finds the row by the record itself. If it is not in the list, the earlier selection stays and
  // the praise is still sent.
  const auto it = std::find(results_.begin(), results_.end(), topic);
  if (it != results_.end()) selected_ = static_cast<size_t>(it - results_.begin());
  // Fixed before the request: a praised topic gives 0, an unpraised one 1. The delegate gets this
  // same value afterwards, whatever the record says by then.
  const int64_t action = topic->isPraise ? 0 : 1;
  TopicActions::praise(weakView(), topic, action == 1,
                       [weak = weakView(), topic, action](const TopicActions::Outcome& outcome) {
                         auto view = weak.lock();
                         if (!outcome.done) {
                           // On failure the rows are not redrawn; the message box is raised above
                           // its siblings and made opaque before it shows the reason.
                           view->bringSubviewToFront(view->hint_.get());
                           view->hint_->setAlpha(1);
                           view->hint_->showWithMessage(outcome.text, MessageCenterView::kFadeOutAfterDelay);
                           return;
                         }
                         view->showRows(false);
                         if (auto delegate = view->delegate_.lock())
                           delegate->didTapPraiseSuccessInSearchTopicsView(topic, action);
                       });
}

void SearchTopicsView::sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) { setTopState(top, path); }
void SearchTopicsView::sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) { setTopState(top, path); }

// Both the image and the label end here. settingTop_ lets one request run at a time and is cleared
// on success and failure alike; the rows are redrawn only on success, the text shows either way.
void SearchTopicsView::setTopState(bool top, const NSIndexPath& path) {
  if (settingTop_ || path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return;
  settingTop_ = true;
  TopicActions::pin(weakView(), results_[static_cast<size_t>(path.row)], top,
                    [weak = weakView()](const TopicActions::Outcome& outcome) {
                      auto view = weak.lock();
                      view->settingTop_ = false;
                      if (outcome.done) view->showRows(false);
                      view->showAndDismissMessage(outcome.text);
                    });
}

void SearchTopicsView::sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) {
  if (path.row < 0) return;
  // Only the row is kept while the question is open; its upper bound is checked when the answer
  // comes, as the list may have become shorter by then.
  deleteRow_ = static_cast<size_t>(path.row);
  auto alert = UIAlertView::create(
      "", TopicActions::kDeleteQuestion,
      std::static_pointer_cast<UIAlertViewDelegate>(std::static_pointer_cast<SearchTopicsView>(sharedView())),
      std::string("取消"), {"删除"});
  alert->setTag(kSearchTopicsDeleteTag);
  alert->show();
}

void SearchTopicsView::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // Cancel is button 0 and delete is button 1. A second confirmation is ignored while a deletion
  // is still running.
  if (alert.tag() != kSearchTopicsDeleteTag || buttonIndex != 1 || deleting_) return;
  showAndDismissMessage(TopicActions::kDeletingText);
  if (!deleteRow_ || *deleteRow_ >= results_.size()) return;
  deleting_ = true;
  // The outcome only ends the running state and shows its text; the row is taken out by
  // topicDeleted when the deletion notification comes.
  TopicActions::remove(weakView(), results_[*deleteRow_], [weak = weakView()](const TopicActions::Outcome& outcome) {
    auto view = weak.lock();
    view->deleting_ = false;
    view->showAndDismissMessage(outcome.text);
  });
}

// Notifications.

std::optional<size_t> SearchTopicsView::selectedRow() const {
  // The list may have been emptied or shortened since the tap, so an index past the end counts as
  // no selection.
  if (!selected_ || *selected_ >= results_.size()) return std::nullopt;
  return selected_;
}

void SearchTopicsView::praiseOrReplyFinished(const NSNotification& note) {
  const auto row = selectedRow();
  if (!row || !note.userInfo.is_object()) return;
  TopicInfo& topic = *results_[*row];
  // Changes the shared record in place, so whoever holds the same topic sees the change too; the
  // redraw then shows it.
  topic.applyTopicPageChange(note.userInfo);
  showRows(false);
}

void SearchTopicsView::lastReplyOnly(const NSNotification& note) {
  const auto row = selectedRow();
  const Json* last = note.userInfo.is_object() ? DictionaryValues::member(note.userInfo, "lastReplyInfo") : nullptr;
  // Needs both a selected row and a reply object in the notification. The count then goes up by
  // one, say from 4 to 5, and the new reply becomes the last one.
  if (!row || !last || !last->is_object()) return;
  results_[*row]->relplyCount += 1;
  results_[*row]->lastReplyInfo = ReplyInfo::parserReplyInfoWithDictionary(*last);
  showRows(false);
}

void SearchTopicsView::cancelTopReplyFinished(const NSNotification&) {
  const auto row = selectedRow();
  if (!row) return;
  // Takes one off the selected topic's count without reading the notification; its last reply is
  // left as it was.
  results_[*row]->relplyCount -= 1;
  showRows(false);
}

void SearchTopicsView::topicDeleted(const NSNotification& note) {
  const int64_t at = TopicListPaging::indexOf(results_, DictionaryValues::text(note.userInfo, "topicID"));
  if (at < 0) return;
  results_.erase(results_.begin() + at);
  showRows(false);
  // Erasing a row does not lower total_, so 1 still means the search had found a single topic, the
  // one just deleted. The empty message then shows and the reload control is hidden.
  if (total_ == 1 && results_.empty()) {
    showAndDismissMessage(kSearchTopicsEmptyGroup);
    reload_->setHidden(true);
  }
}

void SearchTopicsView::topSetLocally(const NSNotification& note) {
  if (!note.userInfo.is_object()) return;
  const std::string id = DictionaryValues::text(note.userInfo, "topicid");
  if (id.empty()) return;
  const int64_t at = TopicListPaging::indexOf(results_, id);
  // Only the flag changes: the topic keeps its place in the list until the next search or reload.
  if (at >= 0) results_[static_cast<size_t>(at)]->top = DictionaryValues::flag(note.userInfo, "top");
  showRows(false);
}
