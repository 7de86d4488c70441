/*
 * Runs a keyword search over the group market and shows either the user's past keywords or the
 * groups found. The return key and the history buttons both lead to searchWithKeyword, which
 * stores the new search in flag_, starts the request and turns to the results. The reply is held
 * against flag_ before it may touch results_, the list that the table rows, load-more and the
 * joining code share. The view has to come from create(), because build() makes the widgets and
 * the joining helper that the other methods use unchecked.
 */
#include "app/group/screens/members/SearchCircleView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/academic/data/store/academicSqlite.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/members/MarketScreens.h"
#include "app/group/screens/members/QRScreenParts.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"

std::shared_ptr<SearchCircleView> SearchCircleView::create(CGRect frame) {
  // Building is a second step because build() takes shared and weak pointers to the view itself,
  // and no shared_ptr owns it while the constructor runs.
  auto view = std::make_shared<SearchCircleView>(frame);
  view->build();
  return view;
}

SearchCircleView::SearchCircleView(CGRect frame) : SearchOverlayView(frame, FieldBlanks::whitespace, WindowEntry::nothing) {}

SearchCircleView::~SearchCircleView() = default;

void SearchCircleView::present(UIView& root, const std::shared_ptr<SearchCircleView>& view) {
  // The frame has to be set before showSearchBar, which works out the field's place from bounds().
  view->setFrame(root.bounds());
  view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root.addSubview(view);
  view->showSearchBar();
  UIView::animateWithDuration(MarketScreens::kFadeSeconds, [raw = view.get()] { raw->setAlpha(1); });
}

void SearchCircleView::withdraw(const std::shared_ptr<SearchCircleView>& view) {
  if (!view) return;
  view->dismissSearchBar();
  std::weak_ptr<SearchCircleView> weak = view;
  UIView::animateWithDuration(
      MarketScreens::kFadeSeconds, [raw = view.get()] { raw->setAlpha(0); },
      [weak](bool) {
        // If present() ran again during the fade, alpha is back at 1 and the view stays on screen.
        // The weak pointer covers a view released before the animation ended.
        if (auto shown = weak.lock(); shown && shown->alpha() == 0) shown->removeFromSuperview();
      });
}

void SearchCircleView::build() {
  auto self = std::static_pointer_cast<SearchCircleView>(sharedView());
  // The view owns the buttons and the recognizer, so a strong pointer in their blocks would be a
  // cycle that keeps the view alive.
  std::weak_ptr<SearchCircleView> weak = self;
  setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  const CGFloat width = bounds().size.width, height = bounds().size.height;
  const CGFloat barHeight = QRScreenParts::barHeight();

  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, barHeight));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->setTitle("");
  addSubview(bar);
  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->setFrame(CGRectMake(0, barHeight - 35, 65, 25));
  back_->setImage(UIImage::imageNamed(WebAppPageRequest::kBackImageName), UIControlStateNormal);
  back_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->backPressed();
  }, UIControlEventTouchUpInside);
  addSubview(back_);

  // The view's own grey shows through the panel; a tap on it is the view's (tap_).
  wordsPanel_ = makeWordsPanel(CGRectMake(0, barHeight, width, height - barHeight), false);
  wordsPanel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  wordsPanel_->setBackgroundColor(UIColor::clearColor());
  wordsPanel_->setPagingEnabled(false);
  wordsPanel_->setContentInset(UIEdgeInsetsMake(1, 0, 1, 0));
  auto title = std::make_shared<UILabel>(CGRectMake(15, 15, 200, 15));
  title->setText(kHistoryTitle);
  title->setFont(getDefaultFontWithSize(14));
  title->setTextColor(UIColor::colorWithWhite(0.6));
  wordsPanel_->addSubview(title);
  trash_ = UIButton::buttonWithType(UIButtonTypeCustom);
  trash_->setFrame(CGRectMake(width - 50, 10, 50, 30));
  // The free left margin keeps the button at the right edge when the panel changes its width.
  trash_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  trash_->setImage(UIImage::imageNamed("circle_src_trash.png"), UIControlStateNormal);
  trash_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->clearHistory();
  }, UIControlEventTouchUpInside);
  wordsPanel_->addSubview(trash_);
  auto line = std::make_shared<UIView>(CGRectMake(10, 40, width - 20, 1));
  line->setBackgroundColor(UIColor::colorWithWhite(0.8));
  wordsPanel_->addSubview(line);
  keywordBar_ = ChannelBarView::create(CGRectMake(15, 42, width - 30, 49), 5);
  keywordBar_->setOffsetX(10);
  keywordBar_->setBtnUseTitleLength(true);
  keywordBar_->setBackgroundColor(UIColor::clearColor());
  // A tapped keyword comes back through didChangeChannel with its index.
  keywordBar_->setBarDelegate(std::static_pointer_cast<ChannelBarViewDelegate>(self));
  wordsPanel_->addSubview(keywordBar_);
  addSubview(wordsPanel_);

  // The table gets the same frame as the words panel. The two panes lie over each other, and
  // fadeToWords and fadeToResults choose the one to be seen.
  resultTable_ = makeResultTable(CGRectMake(0, barHeight, width, height - barHeight), UIMyTableView::kPullUpOnly);
  resultTable_->setBackgroundColor(UIColor::clearColor());
  resultTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  resultTable_->tableView().setSeparatorColor(UIColor::colorWithWhite(0.85));
  addSubview(resultTable_);

  // The field is added after both panes so that it stays above them while it slides. It rests
  // inside the title bar: with a bar of 64 points it runs from y 27 to y 57.
  field_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(50, barHeight - 37, width - 61, 30), "搜索");
  field_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self));
  addSubview(field_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((width - 20) / 2, (height - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  addSubview(spinner_);
  hint_ = QRScreenParts::addHintBox(*this);

  // A tap on the words panel returns to the results, but with no words in the field the history
  // stays.
  tap_ = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    auto view = weak.lock();
    if (view && !view->fieldWords().empty()) view->showResults();
  });
  tap_->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self));
  addGestureRecognizer(tap_);

  joining_ = std::make_unique<MarketJoining>(std::static_pointer_cast<MarketJoinHost>(self), kNoReplyText, true);
  // This fills keywordBar_, so it has to run after the bar is made.
  loadHistory();
}

// The recognizer takes touches just while the words panel is showing. Over the results it would
// compete with the table for taps on the rows.
bool SearchCircleView::shouldReceiveTouch(UIGestureRecognizer&, UITouch&) { return !wordsPanel_->isHidden(); }

void SearchCircleView::keyboardWillChange(const NSNotification& note, double height) {
  // The bottom edge of the keyword bar marks where the panel's content ends; with the frame from
  // build() that is 42 + 49 = 91.
  fitWordsPanel(CGRectGetMaxY(keywordBar_->frame()), height, keyboardDuration(note));
}

// History.

void SearchCircleView::loadHistory() {
  // history_ and the bar's buttons are filled in the same order, so the index of a button is also
  // the index of its keyword.
  history_ = academicSqlite().getSearchRecordWithChannelType(kHistoryChannel, BaseUserConfigInfo::getUserUID());
  if (history_.empty()) {
    // The old buttons go before the text for an empty history appears, which matters after
    // clearHistory.
    keywordBar_->setItems(std::vector<ChannelBarItem>{});
    keywordBar_->setLoadFailedWithTitle(kNoHistoryText);
    return;
  }
  keywordBar_->setItems(std::vector<ChannelBarItem>(history_.begin(), history_.end()));
}

void SearchCircleView::saveKeyword(const std::string& keyword) {
  if (keyword.empty()) return;
  // The list is read back from the store instead of being patched here, so the buttons match what
  // was really saved. If saving fails, they stay as they are.
  if (academicSqlite().saveSearchRecord(keyword, BaseUserConfigInfo::getUserUID(), kHistoryChannel)) loadHistory();
}

void SearchCircleView::clearHistory() {
  if (academicSqlite().deleteSearchRecordWithChannelType(kHistoryChannel, BaseUserConfigInfo::getUserUID()))
    loadHistory();
}

// Opening, closing and the two panes.

void SearchCircleView::showSearchBar() {
  const CGFloat width = bounds().size.width, barHeight = QRScreenParts::barHeight();
  // The resting frame is set first; the frame given to slideFieldIn is the one that
  // dismissSearchBar ends at, one bar height lower. With a bar of 64 points that is y 91 against y
  // 27.
  field_->setFrame(CGRectMake(50, barHeight - 37, width - 61, 30));
  slideFieldIn(CGRectMake(10, barHeight + barHeight - 37, width - 20, 30));
}

void SearchCircleView::dismissSearchBar() {
  const CGFloat width = bounds().size.width, barHeight = QRScreenParts::barHeight();
  UIView::animateWithDuration(kFieldSlideSeconds, [this, width, barHeight] {
    field_->setFrame(CGRectMake(10, barHeight + barHeight - 37, width - 20, 30));
  });
}

void SearchCircleView::backPressed() {
  auto delegate = delegate_.lock();
  // The view does not remove itself but asks its host to, so without a host the press does
  // nothing.
  if (!delegate) return;
  // checkView_ is null until a group first asked for a join check.
  if (checkView_) checkView_->cleanObserverOfJoinGroupCheckView();
  field_->resignFirstResponder();
  delegate->didDismissSearchViewCompletion();
}

void SearchCircleView::textFieldDidBeginEditing(UITextField&) { fadeToWords(); }

void SearchCircleView::showResults() {
  field_->resignFirstResponder();
  fadeToResults();
}

// Searching.

bool SearchCircleView::textFieldShouldReturn(UITextField& field) {
  searchWithKeyword(field.text());
  // The key press has been dealt with by the search, which also puts the keyboard away through
  // showResults.
  return false;
}

void SearchCircleView::didChangeChannel(int64_t index, int64_t) {
  if (index < 0 || static_cast<size_t>(index) >= history_.size()) return;
  // This must be a copy: the search saves the keyword, and loadHistory then replaces history_,
  // which would leave a reference into it dangling.
  const std::string keyword = history_[static_cast<size_t>(index)];
  field_->setText(keyword);
  searchWithKeyword(keyword);
}

void SearchCircleView::searchWithKeyword(const std::string& text) {
  const std::string keyword = Strings::trimWhitespace(text);
  CircleFlag flag;
  flag.name = keyword;
  flag.pageNum = 0;
  // flag_ takes the new search before the request starts, since the reply is compared with it.
  // From here on, a reply for another keyword no longer fits.
  flag_.resetAllValue(flag);
  allLoaded_ = false;
  search(flag);
  saveKeyword(keyword);
  showResults();
}

void SearchCircleView::DidPullUpTriggerRefreshInTableView(UITableView&) {
  // With no rows there is no page to continue from, so the pull is just ended. While a search is
  // running, a pull starts no second request for the same page.
  if (results_.empty() || searching_) {
    if (results_.empty()) resultTable_->loadDataFaild();
    return;
  }
  search(flag_);
}

void SearchCircleView::search(CircleFlag flag) {
  searching_ = true;
  spinner_->startAnimating();
  // The ids are copied here so that the work block needs nothing from the view while it runs on
  // the other queue.
  const std::string uid = BaseUserConfigInfo::getUserUID(), categoryId = categoryId_;
  std::weak_ptr<SearchCircleView> weak = std::static_pointer_cast<SearchCircleView>(sharedView());
  // One serial queue serves all views of this class, so their searches run one after another in
  // the order they were started.
  static const auto queue = DispatchQueue::serial("searchCircleQueue");
  MainQueueReply::run(
      *queue, weak,
      [uid, categoryId, flag] {
        // pageNum counts the pages already loaded, so the page to ask for is one more: 0 asks for
        // page 1, and after that page has arrived 1 asks for page 2.
        return GroupAPI::getSearchJoinListInfo(uid, categoryId, flag.name, flag.pageNum + 1, 0, kSortOrder);
      },
      [weak, flag](std::optional<GroupAPIResult> result) mutable {
        auto view = weak.lock();
        if (!view) return;
        view->searching_ = false;
        view->spinner_->stopAnimating();
        // A reply to a search that a newer keyword replaced is dropped.
        if (flag.name != view->flag_.name || flag.pageNum != view->flag_.pageNum) return;
        // The old rows stay until the first page of the new search is answered; later pages are
        // added behind them.
        const bool firstPage = flag.pageNum == 0;
        if (firstPage) {
          view->results_.clear();
          flag.totalPage = 0;
          flag.totalResult = 0;
        }
        if (result && !result->joinList.empty()) {
          // The totals are read from the first page and carried along in the flag for the later
          // ones.
          if (firstPage) {
            flag.totalPage = static_cast<int32_t>(result->number("totalPage"));
            flag.totalResult = static_cast<int32_t>(result->number("totalResult"));
          }
          view->results_.insert(view->results_.end(), result->joinList.begin(), result->joinList.end());
          // The page counts as loaded just when it brought groups. After an empty or missing reply
          // pageNum stays, and the next pull asks for the same page again.
          flag.pageNum += 1;
          view->allLoaded_ = result->hasAll() || flag.hasLoadALL();
          // This has to follow the page count and the totals, because the next pull starts from
          // flag_.
          view->flag_.resetWithCircleFlag(flag);
          view->resultTable_->loadDataSucceed();
          if (view->allLoaded_) {
            view->resultTable_->cancelPullUpRefresh();
          } else {
            view->resultTable_->enablePullUpRefresh();
          }
          view->showResults();
        } else {
          view->resultTable_->loadDataFaild();
          // A failed first page has cleared results_, so the table must drop the old rows. After a
          // failed later page the rows are still right.
          if (firstPage) view->resultTable_->reloadData();
        }
        // A later page that fails leaves the first page's total in flag_, so the hint stays away
        // if that total was 1 or more.
        if (view->flag_.totalResult < 1) view->showMarketHint(kNoResultText);
      });
}

// Rows and joining.

std::shared_ptr<UITableViewCell> SearchCircleView::cellForRowAtIndexPath(UITableView& table,
                                                                         const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<CircleTableCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = std::make_shared<CircleTableCell>(UITableViewCellStyleDefault, kCellIdentifier);
  cell->setBackgroundColor(UIColor::whiteColor());
  const auto row = static_cast<size_t>(indexPath.row);
  // A row beyond the list, possible when results_ shrank before the table was reloaded, gets a
  // cell without new content.
  if (row >= results_.size()) return cell;
  // The cast goes through SearchCircleView because the view type and the delegate type are
  // unrelated bases, and a static cast cannot cross between them.
  cell->setDelegate(std::static_pointer_cast<CircleTableCellDelegate>(
      std::static_pointer_cast<SearchCircleView>(sharedView())));
  // The cell reports its join button by this index, so it has to be set anew each time a cell is
  // reused.
  cell->setIndex(indexPath.row);
  cell->setContent(*results_[row]);
  return cell;
}

CGFloat SearchCircleView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return Device::isIphone6OrLater() ? 80 : 66;
}

void SearchCircleView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= results_.size()) return;
  const auto& group = results_[row];
  // A group that checks new members cannot be opened from here before the user has joined; the tap
  // brings up the join check instead. Other groups go to the host.
  if (!group->hasJoin && group->needCheckJoin) {
    showJoinCheck(group->groupId);
    return;
  }
  if (auto delegate = delegate_.lock()) delegate->didToggleTopicListWith(group);
}

void SearchCircleView::showMarketHint(const std::string& text) {
  if (!text.empty()) QRScreenParts::flashHint(*hint_, text);
}

void SearchCircleView::setMarketBusy(bool busy) {
  if (busy) {
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }
}

void SearchCircleView::showJoinCheck(const std::string& groupId) {
  // The present check view is handed in and the returned one kept, so hiding it later reaches the
  // view on screen.
  checkView_ = MarketScreens::showCheckView(
      *this, checkView_,
      std::static_pointer_cast<JoinGroupCheckViewDelegate>(std::static_pointer_cast<SearchCircleView>(sharedView())),
      groupId);
  // The rows are blocked while the check is open. Both ways out, cancelJoinGroupCheck and
  // confirmJoinGroupCheck, must turn them on again or the list stays dead.
  resultTable_->setUserInteractionEnabled(false);
}

void SearchCircleView::cancelJoinGroupCheck(const std::string&, const std::string&) {
  MarketScreens::hideCheckView(checkView_);
  resultTable_->setUserInteractionEnabled(true);
}

void SearchCircleView::confirmJoinGroupCheck(const std::string& message, const std::string& groupId) {
  // The check is closed and the list freed before the request is handed on, so neither waits for
  // its answer.
  MarketScreens::hideCheckView(checkView_);
  resultTable_->setUserInteractionEnabled(true);
  joining_->confirmJoinGroupCheck(message, groupId);
}
