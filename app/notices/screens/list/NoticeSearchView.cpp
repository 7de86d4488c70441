/*
 * Filters the notices in mixData by a word and shows the hits in a table below the search bar.
 * Typing, the return key and a tapped recent word all lead to getDataWithPage, which refills data_
 * and reloads the table; the row methods then read from data_. While the field is being entered,
 * the recent words take the place of the results. A chosen row or a cancel goes out through the
 * weak delegate, so the view never closes itself.
 */
#include "app/notices/screens/list/NoticeSearchView.h"

#include "app/contacts/ContactsSqlite.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notices/screens/list/NoticeListCell.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

namespace notice_search_detail {

constexpr double kNoticeSearchBar = 64;

// Lowercases both sides, so "EXAM" is found in "Final exam". An empty key is found at position 0
// of every text and therefore matches everything, which is why textFieldChanged stops before
// filtering on one.
bool noticeSearchHolds(const std::string& text, const std::string& key) {
  return Strings::lowercase(text).find(Strings::lowercase(key)) != std::string::npos;
}

}  // namespace notice_search_detail

std::shared_ptr<NoticeSearchView> NoticeSearchView::create(CGRect frame, bool backInLeft) {
  // build() asks for a shared pointer to the view through self(), so it has to run after
  // make_shared owns the object and can't be called from the constructor.
  auto view = std::make_shared<NoticeSearchView>(Passkey{}, frame, backInLeft);
  view->build();
  return view;
}

NoticeSearchView::NoticeSearchView(Passkey, CGRect frame, bool backInLeft)
    : SearchOverlayView(frame), backInLeft_(backInLeft) {}

std::shared_ptr<NoticeSearchView> NoticeSearchView::self() {
  return std::static_pointer_cast<NoticeSearchView>(sharedView());
}

std::string NoticeSearchView::currentUserUid() { return ContactsSqlite::searchRecordUser(); }

void NoticeSearchView::build() {
  using namespace notice_search_detail;
  setBackgroundColor(UIColor::colorWithRGB255(230, 232, 237));
  const CGRect area = bounds();
  std::weak_ptr<NoticeSearchView> weak = self();
  // Turns a member function into a control handler. The handler holds the view weakly: the view
  // owns its buttons, and a strong pointer in them would form a cycle that keeps the view alive.
  const auto tapped = [weak](void (NoticeSearchView::*action)()) {
    return [weak, action](UIControl&, UIEvent*) {
      if (auto view = weak.lock()) ((*view).*action)();
    };
  };

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kNoticeSearchBar));
  auto leave = UIButton::buttonWithType(UIButtonTypeCustom);
  if (backInLeft_) {
    leave->setFrame(CGRectMake(0, 29, 65, 25));
    leave->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
    // The right inset of 37 leaves 65 - 37 = 28 points for the arrow at the left, while the whole
    // 65 points take the tap.
    leave->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  } else {
    leave->setFrame(CGRectMake(area.size.width - 55, 29, 45, 25));
    leave->setTitle(std::string(kCancelTitle), UIControlStateNormal);
    leave->setTitleColor(UIColor::colorWithRGB255(102, 102, 102), UIControlStateNormal);
    leave->titleLabel()->setFont(getDefaultFontWithSize(14));
    leave->layer().setBorderWidth(1);
    leave->layer().setBorderColor(UIColor::colorWithRGB255(102, 102, 102));
    leave->layer().setCornerRadius(1.5);
  }
  leave->addTarget(tapped(&NoticeSearchView::cancelSearch), UIControlEventTouchUpInside);
  bar_->addSubview(leave);
  const double fieldX = backInLeft_ ? 50 : 8;
  // On a 320 point wide view the field runs from 50 to 309 beside the back arrow, or from 8 to 257
  // when the cancel button stands at 265.
  const double fieldWidth = area.size.width - 61 - (backInLeft_ ? 0 : 10);
  field_ = makeSearchField(CGRectMake(fieldX, 27, fieldWidth, 30), kPlaceholder);
  field_->setTag(kFieldTag);
  field_->addTarget(tapped(&NoticeSearchView::textFieldChanged), UIControlEventEditingChanged);
  bar_->addSubview(field_);

  wordsPanel_ = makeWordsPanel(CGRectMake(0, kNoticeSearchBar, area.size.width, area.size.height - kNoticeSearchBar), true);
  words_.addTo(wordsPanel_, area.size.width, std::dynamic_pointer_cast<ChannelBarViewDelegate>(self()));
  addSubview(wordsPanel_);

  const double pixel = 1.0 / 2;
  // The table starts half a point under the bar, at 63.5, and is half a point taller, so its lower
  // edge still meets the bottom of the view.
  resultTable_ = makeResultTable(
      CGRectMake(0, kNoticeSearchBar - pixel, area.size.width, area.size.height - kNoticeSearchBar + pixel),
      UIMyTableView::kNone);
  addSubview(resultTable_);
  // Added after the table, so the bar covers the half point where the two overlap.
  addSubview(bar_);

  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((area.size.width - 200) / 2, area.size.height - 75 - 60, 200, 60));
  messageView_->setShowIndicator(false);
  // The hint stays in the view tree but invisible until showAndDismissMessage raises its alpha.
  // With interaction off, touches on it reach the table beneath.
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  addSubview(messageView_);
}

void NoticeSearchView::overlayWillShowWords() {
  getLocalSearchHistory();
  reloadSearchRecordView();
}

void NoticeSearchView::keyboardWillChange(const NSNotification&, double height) {
  // The words bar ends 91 points into the panel.
  fitWordsPanel(91, height, 0);
}

void NoticeSearchView::showSearchBar() {
  slideFieldIn(CGRectMake(10, field_->frame().origin.y + 64, bounds().size.width - 20, 30));
}

void NoticeSearchView::dismissSearchBar() {
  const CGRect frame = field_->frame();
  // The animation block holds the field weakly, so a running animation doesn't prolong the field's
  // life.
  std::weak_ptr<QMDiscoverySearchBar> field = field_;
  UIView::animateWithDuration(0.25, [field, frame] {
    if (auto bar = field.lock()) bar->setFrame(CGRectMake(8, frame.origin.y + 64, frame.size.width, 30));
  });
  field_->resignFirstResponder();
}

// --- history ---

void NoticeSearchView::getLocalSearchHistory() { words_.read(); }

void NoticeSearchView::reloadSearchRecordView() { words_.show(); }

void NoticeSearchView::saveSearchRecordWithWords(const std::string& word) {
  words_.save(word);
}

void NoticeSearchView::deleteAllRecord() { words_.clear(); }

// --- searching ---

void NoticeSearchView::getDataWithPage(int64_t, const std::string& key, bool) {
  using namespace notice_search_detail;
  data_.clear();
  for (const auto& notice : mixData) {
    // Empty pointers are dropped here, so the loop below and the row methods can use every entry
    // of data_ unchecked.
    if (!notice) continue;
    // A notice whose title and text both match is still listed once, and hits keep the order of
    // mixData.
    if (noticeSearchHolds(notice->title, key) || noticeSearchHolds(notice->textContent, key)) data_.push_back(notice);
  }
  resultTable_->setHidden(false);
  resultTable_->reloadData();
  // The table has already been reloaded with no rows, so only the hint is left to show.
  if (data_.empty()) {
    showAndDismissMessage(kNothingFound);
    return;
  }
  for (const auto& hit : data_) {
    // Notices are shared objects that outlive one search, so the mark of an earlier word has to be
    // removed first. The second test respects case: "exam" lists "Exam week" but leaves it
    // unmarked and uncoloured.
    hit->attributedTitle.clear();
    if (!key.empty() && hit->title.find(key) != std::string::npos) hit->attributedTitle = hit->title;
  }
  // cellForRowAtIndexPath reads attributedTitle, so the rows are loaded again once the marks are
  // set.
  resultTable_->reloadData();
}

void NoticeSearchView::showAndDismissMessage(const std::string& text) {
  lastHint_ = text;
  messageView_->setAlpha(1);
  bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, 3);
}

void NoticeSearchView::resignAllResponder() {
  field_->resignFirstResponder();
  fadeToResults();
}

void NoticeSearchView::hideResultTable() { fadeToWords(); }

void NoticeSearchView::textFieldChanged() {
  using namespace notice_search_detail;
  // An input method's composition is no search yet.
  if (!field_->markedText().empty()) return;
  const std::string key = fieldWords();
  // Emptied before the key is looked at, so clearing the field also clears the old hits.
  data_.clear();
  resultTable_->reloadData();
  if (key.empty()) return;
  getDataWithPage(1, key, false);
  // The field keeps the keyboard here, unlike after the return key or a tapped word, so typing can
  // go on while the hits change.
  showResultsAtOnce();
}

bool NoticeSearchView::textFieldShouldBeginEditing(UITextField&) {
  hideResultTable();
  return true;
}

bool NoticeSearchView::textFieldShouldReturn(UITextField&) {
  using namespace notice_search_detail;
  const std::string key = fieldWords();
  // A refused word ends here, before it could be searched for or stored among the recent ones.
  if (refusedBlankWords(key)) return false;
  getDataWithPage(1, key, false);
  resignAllResponder();
  // Words are stored when the return key confirms them; filtering while typing leaves the history
  // alone, so half-typed words don't fill it.
  saveSearchRecordWithWords(key);
  return true;
}

void NoticeSearchView::didChangeChannel(int64_t index, int64_t) {
  const auto word = words_.at(index);
  // An index without a recent word changes nothing.
  if (!word) return;
  // The field must hold the tapped word before the rows are drawn, because cellForRowAtIndexPath
  // takes the word to colour from the field and not from the filter's key.
  field_->setText(*word);
  getDataWithPage(1, *word, false);
  resignAllResponder();
}

void NoticeSearchView::cancelSearch() {
  auto receiver = delegate.lock();
  // Without a delegate nobody could take the view down, so the cancel does nothing and the
  // keyboard stays.
  if (!receiver) return;
  field_->resignFirstResponder();
  receiver->dismissSectionSearchWithSearchWords(nullptr);
}

// --- results ---

int64_t NoticeSearchView::numberOfRowsInSection(UITableView&, int64_t) { return static_cast<int64_t>(data_.size()); }

std::shared_ptr<UITableViewCell> NoticeSearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto cell =
      std::dynamic_pointer_cast<NoticeListCell>(table.dequeueReusableCellWithIdentifier(NoticeListCell::kReuseIdentifier));
  if (!cell) cell = NoticeListCell::create();
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  const auto& notice = data_.at(static_cast<size_t>(path.row));
  cell->setNoticeInfo(notice);
  // The word coloured where it stands exactly in the title.
  const std::string key = fieldWords();
  const size_t at = key.empty() ? std::string::npos : notice->title.find(key);
  // Both tests are needed: the mark tells that the last filter found the word, and the fresh
  // position tells that the field's present text, which may have changed since, still occurs in
  // the title.
  if (!notice->attributedTitle.empty() && at != std::string::npos) {
    NSMutableAttributedString title(notice->title, {{NSFontAttributeName, cell->titleLab().font()},
                                                    {NSForegroundColorAttributeName, UIColor::colorWithRGB255(51, 51, 51)}});
    // find counts UTF-8 bytes while attributed strings count UTF-16 units. In "期末exam" the word
    // "exam" starts at byte 6, which becomes index 2 with length 4. Only the first occurrence is
    // coloured.
    title.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRed(0, 0.6, 1, 1),
                       NSMakeRange(Strings::byteOffsetToUtf16Index(notice->title, at), Strings::utf16Length(key)));
    cell->titleLab().setAttributedText(NSAttributedString(title));
  }
  return cell;
}

CGFloat NoticeSearchView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return Device::isIphone6OrLater() ? 80 : 66;
}

void NoticeSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  // A row beyond the present hits is ignored, as typing may have shortened data_.
  if (path.row < 0 || path.row >= static_cast<int64_t>(data_.size())) return;
  if (auto receiver = delegate.lock()) receiver->didSelectInfoWith(data_[static_cast<size_t>(path.row)]);
}

void NoticeSearchView::TableViewWillBeginDragging(UITableView&) { field_->resignFirstResponder(); }
