/*
 * Searches user-created special topics on the server, page by page, and shows them in a table that
 * shares the overlay with a panel of earlier search words. Submitting the field or choosing a word
 * resets the page counter and starts the request on a background queue; pageArrived() then updates
 * the rows, the refresh controls and the hints on the main queue. Pulling the table and tapping
 * the reload placeholder lead into the same request method. The flag searching_ lets one request
 * run at a time, while page_, results_ and total_ carry the paging state between answers. Taps on
 * rows and their buttons are passed to the delegate.
 */
#include "app/subscriptions/screens/mine/SearchUserCreatedSpecialTopicView.h"

#include "app/foundation/Device.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/subscriptions/data/SubscribeApi.h"
#include "app/subscriptions/data/records/SpecialTopicInfo.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

namespace topic_search_detail {
bool oldSystem() { return DeviceProfile::current().systemMajorVersion() < 7; }
// System versions from 7 on get 20 points more for both the bar and the field's top, as content
// there extends under the status bar. The 30-point field keeps 7 points below it either way: 7 +
// 30 + 7 = 44 and 27 + 30 + 7 = 64.
CGFloat barHeight() { return oldSystem() ? 44 : 64; }
CGFloat fieldTop() { return oldSystem() ? 7 : 27; }
}  // namespace topic_search_detail

SearchUserCreatedSpecialTopicView::SearchUserCreatedSpecialTopicView(CGRect frame, bool backInLeft)
    : SearchWordsOverlay(frame), backInLeft_(backInLeft) {}

std::shared_ptr<SearchUserCreatedSpecialTopicView> SearchUserCreatedSpecialTopicView::create(CGRect frame,
                                                                                             bool backInLeft) {
  // Building is a separate step because build() hands out shared and weak pointers to the view,
  // which need the shared_ptr made here; the constructor runs too early for that.
  auto view = std::make_shared<SearchUserCreatedSpecialTopicView>(frame, backInLeft);
  view->build();
  return view;
}

std::shared_ptr<SearchUserCreatedSpecialTopicView> SearchUserCreatedSpecialTopicView::self() {
  return std::static_pointer_cast<SearchUserCreatedSpecialTopicView>(sharedView());
}

void SearchUserCreatedSpecialTopicView::build() {
  namespace detail = topic_search_detail;
  auto me = self();
  // The controls belong to this view, so their actions capture it weakly; a strong capture would
  // form a cycle and keep the view alive.
  std::weak_ptr<SearchUserCreatedSpecialTopicView> weak = me;
  const CGFloat w = bounds().size.width, h = bounds().size.height, b = detail::barHeight(), t = detail::fieldTop();
  setBackgroundColor(UIColor::whiteColor());

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, b));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  toolbar_->setTitle("");
  addSubview(toolbar_);
  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->setTag(kBackButtonTag);
  if (backInLeft_) {
    const CGFloat g = Device::isIphone6OrLater() ? -12 : -14;
    back_->setFrame(CGRectMake(0, t + 2, 65, 25));
    back_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
    // Opposite left and right insets move the image g points sideways without changing its width:
    // with -12 it sits 12 points further left. The vertical insets leave 25 - 3 - 4 = 18 points of
    // height.
    back_->setImageEdgeInsets(UIEdgeInsetsMake(3, g, 4, -g));
  } else {
    const UIColor grey = UIColor::colorWithRGB255(102, 102, 102);
    back_->setFrame(CGRectMake(w - 55, t + 2, 45, 25));
    back_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    back_->setTitle("取消", UIControlStateNormal);
    back_->setTitleColor(grey, UIControlStateNormal);
    back_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    back_->layer().setBorderWidth(1);
    back_->layer().setBorderColor(grey);
    back_->layer().setCornerRadius(1.5);
  }
  back_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->goBack();
      },
      UIControlEventTouchUpInside);
  toolbar_->addSubview(back_);
  // For a width of 320 the field spans 50 to 309 beside a left back button, or 8 to 257 with the
  // cancel button, which starts at 265. showSearchBar() repeats these numbers, so change both
  // together.
  field_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(backInLeft_ ? 50 : 8, t, backInLeft_ ? w - 61 : w - 71, 30),
                                                  "搜索");
  field_->setTag(kKeywordFieldTag);
  field_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  field_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(me));
  toolbar_->addSubview(field_);

  reloadView_ = std::make_shared<LoadView>(CGRectMake(0, b + 9, w, h - (b + 9)));
  reloadView_->setBackgroundColor(UIColor::clearColor());
  reloadView_->noticeLabel().setText(UserCreatedSpecialTopicViewController::kReloadText);
  // Stays hidden until a request fails with no rows to show.
  reloadView_->setHidden(true);
  reloadView_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->reloadFromPlaceholder();
      },
      UIControlEventTouchUpInside);
  addSubview(reloadView_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((w - 20) / 2, (h - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  addSubview(spinner_);
  // Added before the history panel and the table because both are inserted below it, which keeps
  // messages visible above them.
  hint_ = std::make_shared<MessageCenterView>(CGRectMake((w - 200) / 2, h - 60 - 75, 200, 60));
  hint_->setAlpha(0);
  addSubview(hint_);

  historyPanel_ = SearchWordsPanel::create(CGRectMake(0, b, w, h - b), kSearchType);
  historyPanel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  historyPanel_->setPanelDelegate(std::static_pointer_cast<SearchWordsPanelDelegate>(me));
  insertSubviewBelow(historyPanel_, hint_.get());
  wordsPanel_ = historyPanel_;

  const CGFloat hairline = 1 / UIScreen::mainScreen().scale();
  // Starts one device pixel above the bar's lower edge and is taller by the same amount, so it
  // still ends at the view's bottom. At scale 2 and a 64-point bar it begins at 63.5.
  resultTable_ = UIMyTableView::create(CGRectMake(0, b - hairline, w, h - (b - hairline)));
  resultTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  resultTable_->setBackgroundColor(UIColor::clearColor());
  resultTable_->setRefreshViewType(UIMyTableView::kBoth);
  resultTable_->setShowRefreshTimeLable(true);
  resultTable_->enablePullDownRefresh();
  UITableView& table = resultTable_->tableView();
  table.setSeparatorInset(UIEdgeInsetsZero);
  table.setSeparatorColor(UIColor::colorWithRGB255(204, 204, 204));
  table.setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  resultTable_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(me));
  resultTable_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(me));
  resultTable_->setHidden(true);
  insertSubviewBelow(resultTable_, hint_.get());
}

void SearchUserCreatedSpecialTopicView::showSearchBar() {
  namespace detail = topic_search_detail;
  const CGFloat w = bounds().size.width, b = detail::barHeight(), t = detail::fieldTop();
  // The starting place is below the bar, for example at 64 + 27 = 91, and the animation lifts the
  // field to 27. The text is cleared first, so a reopened search starts empty.
  field_->setFrame(CGRectMake(10, b + t, w - 20, 30));
  field_->setText("");
  const CGRect shown = CGRectMake(backInLeft_ ? 50 : 8, t, backInLeft_ ? w - 61 : w - 71, 30);
  UIView::animateWithDuration(kFieldSlideSeconds, [this, shown] { field_->setFrame(shown); });
  field_->becomeFirstResponder();
}

void SearchUserCreatedSpecialTopicView::dismissSearchBar() {
  namespace detail = topic_search_detail;
  // The same height showSearchBar() starts from, so the field leaves by the way it came.
  const CGRect hidden =
      CGRectMake(backInLeft_ ? 50 : 8, detail::barHeight() + detail::fieldTop(), bounds().size.width - 20, 30);
  UIView::animateWithDuration(kFieldSlideSeconds, [this, hidden] { field_->setFrame(hidden); });
}

void SearchUserCreatedSpecialTopicView::goBack() {
  // Holds the view for the rest of the call, since the delegate may drop its last reference while
  // dismissing it.
  auto keep = self();
  if (auto delegate = delegate_.lock()) {
    field_->resignFirstResponder();
    // A null key tells the delegate that the search was left without a word. With no delegate
    // nothing happens, and the field keeps its focus.
    delegate->dismissSearchUserCreatedSpecialTopicWithKey(nullptr);
  }
}

bool SearchUserCreatedSpecialTopicView::textFieldShouldBeginEditing(UITextField&) {
  // Editing brings the history words back in place of the results; showResults() makes the
  // opposite switch.
  fadeToWords();
  return true;
}

bool SearchUserCreatedSpecialTopicView::textFieldShouldReturn(UITextField&) {
  auto keep = self();
  const std::string word = fieldWords();
  // Blank input stops here, before the page counter, the request or the history is touched.
  if (refusedBlankWords(word)) return false;
  searchFirstPage(word);
  return true;
}

void SearchUserCreatedSpecialTopicView::searchWordsPanelDidChooseWord(const std::string& word) {
  // Later pages and refreshes read their word from the field, so the chosen word has to be written
  // there first.
  field_->setText(word);
  searchFirstPage(word);
}

void SearchUserCreatedSpecialTopicView::searchWordsPanelBackgroundTapped() {
  // With an empty field there is no search to return to, so the words stay on screen.
  if (!fieldWords().empty()) showResults();
}

void SearchUserCreatedSpecialTopicView::searchFirstPage(const std::string& word) {
  // The request method increments the counter before use, so 0 here makes it ask for page 1.
  page_ = 0;
  searchSpecialTopicListWithPUID(puid_, uid_, word);
  showResults();
  saveWordLater(word);
}

void SearchUserCreatedSpecialTopicView::searchSpecialTopicListWithPUID(const std::string& puid, const std::string& uid,
                                                                      const std::string& word) {
  // One request at a time: a further call returns without sending anything until pageArrived()
  // clears the flag.
  if (searching_) return;
  searching_ = true;
  // Counted up before the answer is known; pageArrived() takes the step back on failure.
  const int64_t page = ++page_;
  const std::string current = VeldoUserConfigInfo::getUserUID().value_or("");
  std::weak_ptr<SearchUserCreatedSpecialTopicView> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [puid, uid, current, word, page] {
        return SubscribeApi::searchUserCreatedZhuanTiListWithPUId(puid, uid, current, word, page);
      },
      [weak](std::optional<SpecialTopicListAnswer> answer) {
        if (auto view = weak.lock()) view->pageArrived(answer);
      });
}

void SearchUserCreatedSpecialTopicView::pageArrived(const std::optional<SpecialTopicListAnswer>& answer) {
  // Cleared before the outcome is examined, so a failed request doesn't block the next one.
  searching_ = false;
  if (spinner_->isAnimating()) spinner_->stopAnimating();
  if (!answer || !answer->result) {
    // Gives the page number back so that the next pull asks for the same page again: if page 3
    // fails, the counter returns to 2 and the retry requests 3.
    --page_;
    // Rows from earlier pages stay usable after a failure, so the message and the placeholder
    // appear only when the list is empty.
    if (results_.empty()) {
      showHint(UserCreatedSpecialTopicViewController::kFailedText);
      reloadView_->setHidden(false);
      insertSubviewBelow(reloadView_, hint_.get());  // over the empty list, so that a tap reaches it
    }
    resultTable_->loadDataFaild();
    resultTable_->cancelPullDownRefresh();
    return;
  }
  // The old rows are replaced when page 1 arrives, not when it is requested, so a refresh leaves
  // them visible while it runs. The total is also taken from this page alone.
  if (page_ == 1) {
    results_.clear();
    total_ = answer->allCount;
  }
  for (const auto& topic : answer->infoArray) {
    // Null entries are left out, so the row methods can rely on each stored topic being present.
    if (topic) results_.push_back(topic);
  }
  resultTable_->loadDataSucceed();
  resultTable_->reloadData();
  // With a total of 23, pulling up stays enabled at 20 rows and is switched off at 23.
  if (static_cast<int64_t>(results_.size()) == total_) {
    resultTable_->cancelPullUpRefresh();
  } else {
    resultTable_->enablePullUpRefresh();
  }
  if (total_ == 0) {
    showHint(kNoDataText);
    // An empty answer is a valid result, so the user gets the no-data text instead of an offer to
    // reload.
    reloadView_->setHidden(true);
  }
}

void SearchUserCreatedSpecialTopicView::showHint(const std::string& text) {
  // The hint is created with alpha 0, so it must be made opaque before a message can be seen, and
  // it is raised above views added since.
  hint_->setAlpha(1);
  bringSubviewToFront(hint_.get());
  hint_->showWithMessage(text, kHintSeconds);
}

void SearchUserCreatedSpecialTopicView::showResults() {
  field_->resignFirstResponder();
  fadeToResults();
}

void SearchUserCreatedSpecialTopicView::reloadFromPlaceholder() {
  reloadView_->setHidden(true);
  if (!results_.empty()) {
    // When rows are present the reload goes through the table's own pull-down; the direct search
    // below serves the empty list.
    resultTable_->pullDownRefreshAutomatic(false);
    return;
  }
  spinner_->startAnimating();
  if (const std::string word = fieldWords(); !word.empty()) {
    page_ = 0;
    searchSpecialTopicListWithPUID(puid_, uid_, word);
  }
}

void SearchUserCreatedSpecialTopicView::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (results_.empty()) {
    // There is no page to continue from, so the table is told that loading failed, which answers
    // the pull without a request.
    resultTable_->loadDataFaild();
    return;
  }
  // A second guard besides the disabled pull: once the rows reach the total, no further page is
  // requested.
  if (static_cast<int64_t>(results_.size()) >= total_) return;
  if (const std::string word = fieldWords(); !word.empty()) searchSpecialTopicListWithPUID(puid_, uid_, word);
}

void SearchUserCreatedSpecialTopicView::DidPullDownTriggerRefreshInTableView(UITableView&) {
  if (results_.empty()) {
    resultTable_->loadDataFaild();
    return;
  }
  if (const std::string word = fieldWords(); !word.empty()) {
    // Refreshing restarts at page 1 with the word now in the field; the counter is left alone when
    // the field is empty.
    page_ = 0;
    searchSpecialTopicListWithPUID(puid_, uid_, word);
  }
}

int64_t SearchUserCreatedSpecialTopicView::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(results_.size());
}

std::shared_ptr<UITableViewCell> SearchUserCreatedSpecialTopicView::cellForRowAtIndexPath(UITableView& table,
                                                                                         const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<UserCreatedSpecialTopicCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = std::make_shared<UserCreatedSpecialTopicCell>(kCellIdentifier);
    // Set once when the cell is made; a dequeued cell already has it.
    cell->setDelegate(std::static_pointer_cast<UserCreatedSpecialTopicDelegate>(self()));
  }
  // Whether this is the user's own list depends on the two ids of the view and not on the row, so
  // the button needs no reset when a cell is reused.
  if (UserCreatedSpecialTopicViewController::isOwnList(puid_, uid_)) cell->setAddButtonHidden(true);
  if (path.row >= 0 && path.row < static_cast<int64_t>(results_.size()))
    cell->setSpecialTopicInfo(results_[static_cast<size_t>(path.row)]);
  return cell;
}

CGFloat SearchUserCreatedSpecialTopicView::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // Uses the same bounds as the cell and selection methods; a row outside the results takes no
  // height.
  return path.row >= 0 && path.row < static_cast<int64_t>(results_.size())
             ? UserCreatedSpecialTopicViewController::kRowHeight
             : 0;
}

void SearchUserCreatedSpecialTopicView::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return;
  // The delegate may close the search while handling the tap, so the view is held until the call
  // returns.
  auto keep = self();
  if (auto delegate = delegate_.lock())
    delegate->didSelectRowInSearchUserCreatedSpecialTopicView(results_[static_cast<size_t>(path.row)]);
}

bool SearchUserCreatedSpecialTopicView::didTriggerAddToEventInCellWithInfo(const std::shared_ptr<SpecialTopicInfo>& topic) {
  auto delegate = delegate_.lock();
  // False means that nobody was told, either because the delegate is gone or because the cell had
  // no topic.
  if (!delegate || !topic) return false;
  delegate->didTapAddButtonInSearchUserCreatedSpecialTopicView(topic);
  return true;
}

bool SearchUserCreatedSpecialTopicView::didTriggerCancelEventInCellWithInfo(const std::shared_ptr<SpecialTopicInfo>& topic) {
  auto delegate = delegate_.lock();
  if (!delegate || !topic) return false;
  // The row and results_ stay untouched here; acting on the cancel is left to the delegate.
  delegate->didTapCancelButtonInSearchUserCreatedSpecialTopicView(topic);
  return true;
}
