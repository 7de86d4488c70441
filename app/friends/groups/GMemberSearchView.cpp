/*
 * A search overlay for the members of one group, with a text field, a panel of recent words and a
 * result table laid over the same area. Typed or tapped words go to search, which asks the service
 * on a background queue; the answer returns to the main queue, where applyResults fills data_, the
 * list the rows are drawn from. searchGeneration_ ties an answer to its search. Taps on rows and
 * buttons are passed to the weakly held delegate, which also tells which uids are already picked.
 * Views have to be made through create, because build needs a shared pointer to the view.
 */
#include "app/friends/groups/GMemberSearchView.h"

#include <algorithm>

#include "app/contacts/ContactsAPI.h"
#include "app/contacts/ContactsSqlite.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/records/MemberInfo.h"
#include "app/group/topic/TopicSearchParts.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScrollView.h"

namespace {
constexpr const char* kGMemberSearchRow = "GMemberSearchCell";
}  // namespace

std::shared_ptr<GMemberSearchView> GMemberSearchView::create(CGRect frame, bool isSelectMode) {
  // build runs after make_shared because it takes shared and weak pointers to the view, which are
  // not available inside the constructor.
  auto view = std::make_shared<GMemberSearchView>(frame, isSelectMode);
  view->build();
  return view;
}

GMemberSearchView::GMemberSearchView(CGRect frame, bool isSelectMode)
    : SearchOverlayView(frame), isSelectMode_(isSelectMode) {
  setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
}

std::weak_ptr<GMemberSearchView> GMemberSearchView::weakView() {
  return std::static_pointer_cast<GMemberSearchView>(sharedView());
}

void GMemberSearchView::build() {
  const CGFloat W = bounds().size.width, H = bounds().size.height;
  const CGFloat B = ScreenParts::barHeight();
  // The view owns its buttons, so their handlers hold it weakly; a strong capture would be a cycle
  // that keeps the view alive.
  const auto weak = weakView();
  auto self = std::static_pointer_cast<GMemberSearchView>(sharedView());
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, B));
  bar_->setTitle("");
  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->cancelSearch();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(back_);
  field_ = makeSearchField(CGRectZero, kPlaceholder);
  bar_->addSubview(field_);
  TopicSearchParts::placeBarButton(*back_, *field_, true, W, B, "取消", UIFont::systemFontOfSize(14));
  if (isSelectMode_) {
    // The field leaves room for the confirm button at the right.
    CGRect field = field_->frame();
    // Reads the origin that placeBarButton has just set, so it must follow that call. With W 375
    // and a field at x 60 the width is 240, and the field ends at 300, where the button begins.
    // The max keeps a narrow view from getting a negative width.
    field.size.width = std::max<CGFloat>(0, W - 75 - field.origin.x);
    field_->setFrame(field);
    confirmButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    confirmButton_->setFrame(CGRectMake(W - 75, B - 42, 75, 40));
    confirmButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    confirmButton_->setTitleColor(UIColor::colorWithRed(0, 0.6, 1), UIControlStateNormal);
    confirmButton_->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
    confirmButton_->addTarget([weak](UIControl&, UIEvent*) {
      auto view = weak.lock();
      if (!view) return;
      if (auto host = view->delegate.lock()) host->didSubmit();
    }, UIControlEventTouchUpInside);
    bar_->addSubview(confirmButton_);
    // Nothing is picked yet, so the button starts disabled.
    setSelectedCount(0);
  }
  addSubview(bar_);

  auto recent = TopicSearchParts::makeRecentWordsPanel(
      CGRectMake(0, B, W, H - B), kRecentTitle, UIFont::systemFontOfSize(14),
      [weak] {
        // Moves on to the results only if the field holds more than whitespace; otherwise the
        // recent words stay.
        if (auto view = weak.lock(); view && !view->fieldWords().empty()) view->resignAllResponder();
      },
      [weak] {
        if (auto view = weak.lock()) view->clearWords();
      },
      std::static_pointer_cast<ChannelBarViewDelegate>(self));
  wordsPanel_ = recent.panel;
  channelBarView_ = recent.words;
  addSubview(wordsPanel_);

  resultTable_ = makeResultTable(CGRectMake(0, B, W, H - B), UIMyTableView::kNone);
  resultTable_->setBackgroundColor(std::nullopt);
  resultTable_->tableView().setBackgroundColor(UIColor::whiteColor());
  addSubview(resultTable_);
  messageView_ = ScreenParts::addHintBox(*this);
}

void GMemberSearchView::setSelectedCount(size_t count) {
  // Outside select mode there is no confirm button and the count is ignored. With one, 3 gives
  // "确定(3)" and an enabled button, while 0 gives the plain title and disables it.
  if (!confirmButton_) return;
  confirmButton_->setTitle(count == 0 ? std::string(kEmptyConfirm) : "确定(" + std::to_string(count) + ")",
                           UIControlStateNormal);
  confirmButton_->setEnabled(count > 0);
}

void GMemberSearchView::showSearchBar() {
  slideFieldIn(CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30));
  showHistory();
}

// Slides the field down out of the bar and, once the animation ends, puts back its frame in the
// bar, so the next opening finds it in place. The blocks hold the field rather than the view, so
// the frame is restored even if the view is released meanwhile.
void GMemberSearchView::dismissSearchBar() {
  const CGRect below = CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30);
  const CGRect inBar = field_->frame();
  field_->resignFirstResponder();
  UIView::animateWithDuration(kSlideDuration, [field = field_, below] { field->setFrame(below); },
                              [field = field_, inBar](bool) { field->setFrame(inBar); });
}

void GMemberSearchView::cancelSearch() {
  field_->resignFirstResponder();
  // No value, rather than an empty text, says that the search was left without words.
  if (auto host = delegate.lock()) host->dismissSectionSearchWithSearchWords(std::nullopt);
}

void GMemberSearchView::keyboardWillChange(const NSNotification&, double height) {
  fitWordsPanel(CGRectGetMaxY(channelBarView_->frame()), height, UIKeyboard::kAnimationDuration);
}

// --- Recent words ---

void GMemberSearchView::readWords() {
  // The array and the bar's items must be replaced together and in the same order, because
  // didChangeChannel looks up a tapped index in this array.
  searchRecordArray_ = ContactsSqlite().getSearchRecordWithChannelType(searchType, ContactsSqlite::searchRecordUser());
  channelBarView_->setItems(std::vector<ChannelBarItem>(searchRecordArray_.begin(), searchRecordArray_.end()));
  if (searchRecordArray_.empty()) channelBarView_->setLoadFailedWithTitle(kNoRecordsText);
}

void GMemberSearchView::clearWords() {
  ContactsSqlite().deleteSearchRecordWithChannelType(searchType, ContactsSqlite::searchRecordUser());
  // Reading again empties the array and the bar as well, and brings up the text for no records.
  readWords();
}

std::string GMemberSearchView::fieldWords() const { return Strings::trimWhitespace(field_->text()); }

bool GMemberSearchView::textFieldShouldReturn(UITextField&) {
  const std::string words = fieldWords();
  // Blank words stop here, so they reach neither the search nor the saved records. Words that pass
  // are already trimmed: " li " is searched and saved as "li".
  if (refusedBlankWords(words)) return false;
  search(words);
  ContactsSqlite().saveSearchRecord(words, ContactsSqlite::searchRecordUser(), searchType);
  readWords();
  return true;
}

void GMemberSearchView::didChangeChannel(int64_t index, int64_t) {
  // Checked while still signed, since a cast of -1 to size_t would give a huge index.
  if (index < 0 || index >= static_cast<int64_t>(searchRecordArray_.size())) return;
  const std::string words = searchRecordArray_[static_cast<size_t>(index)];
  field_->setText(words);
  // A tapped word is already among the records, so it is searched but not saved again.
  search(words);
}

bool GMemberSearchView::textFieldShouldBeginEditing(UITextField&) {
  showHistory();
  return true;
}

// Each search has its generation: an older answer that arrives late is dropped.
void GMemberSearchView::search(const std::string& words) {
  if (Strings::trimWhitespace(words).empty()) return;
  // If this search gets 4 and the next one 5 before the answer comes, applyResults finds that 4 is
  // not 5 and drops the older answer.
  const uint64_t generation = ++searchGeneration_;
  // The worker gets copies of the group and the user, so it does not read members of a view that
  // may change or be released during the request.
  const std::string group = groupID;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  std::weak_ptr<GMemberSearchView> weak = weakView();
  resignAllResponder();
  DispatchQueue::global(DispatchQueue::Priority::High).async([weak, words, group, uid, generation] {
    // Stays without a value when the service gives no answer and becomes an empty list when
    // nothing matches; applyResults treats the two differently.
    std::optional<std::vector<std::shared_ptr<PersonInfo>>> results;
    if (auto answer = GroupAPI::getSearchMemberListInfo(group, uid, words, 1, false)) {
      results.emplace();
      for (const auto& member : answer->members) {
        // Once kMaxResults persons are kept, the remaining members are passed over, so the order
        // of the answer decides who is shown.
        if (!member || results->size() >= kMaxResults) continue;
        auto person = std::make_shared<PersonInfo>();
        // createrId wins over uid: 15 and 8 give 15, while an empty createrId gives 8. A member
        // with neither is dropped below, because friend marks and selection are both matched by
        // uid.
        person->uid = member->createrId.empty() ? member->uid : member->createrId;
        person->name = member->realName;
        person->headUrl = member->headPicUrl;
        person->mphone = member->phoneNumber;
        person->email = member->eMail;
        person->schoolName = member->facilityName;
        if (!person->uid.empty()) results->push_back(std::move(person));
      }
      // Marks the results that are already friends, stopping at the first row with the friend's
      // uid. If the friends cannot be loaded, the results are still shown, without these marks.
      if (auto friends = ContactsAPI::getFriends(0))
        for (const auto& friendInfo : *friends)
          for (const auto& person : *results)
            if (friendInfo && person->uid == friendInfo->uid) {
              person->attentioned = 1;
              break;
            }
    }
    DispatchQueue::main().async([weak, generation, results = std::move(results)]() mutable {
      if (auto view = weak.lock()) view->applyResults(generation, std::move(results));
    });
  });
}

void GMemberSearchView::applyResults(uint64_t generation,
                                     std::optional<std::vector<std::shared_ptr<PersonInfo>>> results) {
  if (generation != searchGeneration_) return;
  ++answersApplied_;
  // Cleared even when there is no answer, so rows of an earlier search do not stay under the new
  // words.
  data_.clear();
  if (results) {
    data_ = std::move(*results);
    auto host = delegate.lock();
    // Each search makes new person objects, so the ticks have to be fetched from the host again.
    // Without a host no row is ticked.
    for (const auto& person : data_) person->hasSelected = host && host->searchHasSelected(person->uid);
  }
  resultTable_->setHidden(false);
  resultTable_->loadDataSucceed();
  // The rows are drawn from data_, so the reload comes after the list and its ticks are complete.
  resultTable_->reloadData();
  // The text for nothing found needs an answer that was really empty; after a failed request the
  // table is just empty.
  if (results && data_.empty()) {
    bringSubviewToFront(messageView_.get());
    messageView_->setAlpha(1);
    messageView_->showWithMessage(kNothingFoundText, 3);
  } else {
    messageView_->setAlpha(0);  // an earlier search's toast goes with its results
  }
}

void GMemberSearchView::resignAllResponder() {
  field_->resignFirstResponder();
  fadeToResults();
}

void GMemberSearchView::showHistory() { fadeToWords(); }

// Clears the friend mark of the first result with this person's uid. Matching by uid lets the
// caller pass its own object for the person instead of the one in data_.
void GMemberSearchView::refreshUI(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  for (const auto& result : data_)
    if (result->uid == person->uid) {
      result->attentioned = 0;
      break;
    }
  resultTable_->reloadData();
}

// --- Rows ---

std::shared_ptr<UITableViewCell> GMemberSearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<PersonTableViewCell>(table.dequeueReusableCellWithIdentifier(kGMemberSearchRow));
  if (!cell) cell = std::make_shared<PersonTableViewCell>(0, kGMemberSearchRow);
  // Set on every pass, because a reused cell may still carry the words of an earlier search.
  cell->delegate = std::static_pointer_cast<PersonTableViewCellDelegate>(
      std::static_pointer_cast<GMemberSearchView>(sharedView()));
  cell->searchKey = field_->text();
  // The row is checked against the current data_, so a path beyond its end does not read outside
  // the list.
  if (path.row >= 0 && path.row < static_cast<int64_t>(data_.size()))
    cell->setDataInfo(data_[static_cast<size_t>(path.row)], isSelectMode_);
  cell->setAvatar();
  return cell;
}

void GMemberSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(data_.size())) return;
  // A shared copy keeps the person alive even if the host's reaction replaces data_.
  const auto person = data_[static_cast<size_t>(path.row)];
  // Toggled before the host is told, so the host already sees the new state; the reload afterwards
  // redraws the tick.
  if (isSelectMode_) person->hasSelected = !person->hasSelected;
  if (auto host = delegate.lock()) host->didSelectInfoWith(person, isSelectMode_);
  table.reloadData();
}

void GMemberSearchView::didAddOrCancelFriend(const PersonRowRecord& record) {
  // The record is a variant; any alternative other than a person, and a null person, is ignored.
  const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record);
  if (!person || !*person) return;
  if (auto host = delegate.lock()) host->didOperation(*person);
}
