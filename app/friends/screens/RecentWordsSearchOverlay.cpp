#include "app/friends/screens/RecentWordsSearchOverlay.h"

#include <algorithm>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

RecentWordsSearchOverlay::RecentWordsSearchOverlay(CGRect frame, bool isSelectMode)
    : SearchOverlayView(frame, FieldBlanks::whitespace), isSelectMode_(isSelectMode) {}

std::weak_ptr<RecentWordsSearchOverlay> RecentWordsSearchOverlay::weakSearch() {
  return std::static_pointer_cast<RecentWordsSearchOverlay>(sharedView());
}

void RecentWordsSearchOverlay::buildOverlay(int32_t refreshViewType) {
  const CGFloat W = bounds().size.width, H = bounds().size.height;
  const CGFloat B = ScreenParts::barHeight();
  const auto weak = weakSearch();
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, B));
  bar_->setTitle("");
  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->cancelSearch();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(back_);
  field_ = makeSearchField(CGRectZero, kPlaceholder);
  bar_->addSubview(field_);
  TopicSearchParts::placeBarButton(*back_, *field_, true, W, B, kCancelTitle, UIFont::systemFontOfSize(14));
  if (isSelectMode_) {
    // The field leaves room for the confirm button at the right.
    CGRect field = field_->frame();
    field.size.width = std::max<CGFloat>(0, W - 75 - field.origin.x);
    field_->setFrame(field);
    confirmButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    confirmButton_->setFrame(CGRectMake(W - 75, B - 42, 75, 40));
    confirmButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    confirmButton_->setTitleColor(UIColor::colorWithRed(0, 0.6, 1), UIControlStateNormal);
    confirmButton_->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
    confirmButton_->addTarget([weak](UIControl&, UIEvent*) {
      if (auto view = weak.lock()) view->submitted();
    }, UIControlEventTouchUpInside);
    bar_->addSubview(confirmButton_);
    setSelectedCount(0);
  }
  addSubview(bar_);

  auto recent = TopicSearchParts::makeRecentWordsPanel(
      CGRectMake(0, B, W, H - B), kRecentTitle, UIFont::systemFontOfSize(14),
      [weak] {
        if (auto view = weak.lock(); view && !view->fieldWords().empty()) view->resignAllResponder();
      },
      [weak] {
        if (auto view = weak.lock()) view->clearWords();
      },
      std::static_pointer_cast<ChannelBarViewDelegate>(weak.lock()));
  wordsPanel_ = recent.panel;
  channelBarView_ = recent.words;
  addSubview(wordsPanel_);

  resultTable_ = makeResultTable(CGRectMake(0, B, W, H - B), refreshViewType);
  resultTable_->setBackgroundColor(std::nullopt);
  resultTable_->tableView().setBackgroundColor(UIColor::whiteColor());
  addSubview(resultTable_);
}

void RecentWordsSearchOverlay::setSelectedCount(size_t count) {
  if (!confirmButton_) return;
  confirmButton_->setTitle(count == 0 ? std::string(kEmptyConfirm) : "确定(" + std::to_string(count) + ")",
                           UIControlStateNormal);
  confirmButton_->setEnabled(count > 0);
}

void RecentWordsSearchOverlay::showSearchBar() {
  slideFieldIn(CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30));
  showHistory();
}

void RecentWordsSearchOverlay::dismissSearchBar() {
  const CGRect below = CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30);
  const CGRect inBar = field_->frame();
  field_->resignFirstResponder();
  UIView::animateWithDuration(kFieldSlideSeconds, [field = field_, below] { field->setFrame(below); },
                              [field = field_, inBar](bool) { field->setFrame(inBar); });
}

void RecentWordsSearchOverlay::cancelSearch() {
  field_->resignFirstResponder();
  cancelled();
}

void RecentWordsSearchOverlay::keyboardWillChange(const NSNotification& note, double height) {
  fitWordsPanel(CGRectGetMaxY(channelBarView_->frame()), height, keyboardDuration(note));
}

void RecentWordsSearchOverlay::readWords() {
  searchRecordArray_ = ContactsSqlite().getSearchRecordWithChannelType(searchType, ContactsSqlite::searchRecordUser());
  channelBarView_->setItems(std::vector<ChannelBarItem>(searchRecordArray_.begin(), searchRecordArray_.end()));
  if (searchRecordArray_.empty()) channelBarView_->setLoadFailedWithTitle(kNoRecordsText);
}

void RecentWordsSearchOverlay::clearWords() {
  ContactsSqlite().deleteSearchRecordWithChannelType(searchType, ContactsSqlite::searchRecordUser());
  readWords();
}

bool RecentWordsSearchOverlay::textFieldShouldReturn(UITextField&) {
  const std::string words = fieldWords();
  if (refusedBlankWords(words)) return false;
  runSearch(words);
  ContactsSqlite().saveSearchRecord(words, ContactsSqlite::searchRecordUser(), searchType);
  readWords();
  return true;
}

bool RecentWordsSearchOverlay::textFieldShouldBeginEditing(UITextField&) {
  showHistory();
  return true;
}

void RecentWordsSearchOverlay::didChangeChannel(int64_t index, int64_t) {
  if (index < 0 || index >= static_cast<int64_t>(searchRecordArray_.size())) return;
  const std::string words = searchRecordArray_[static_cast<size_t>(index)];
  field_->setText(words);
  runSearch(words);
}

void RecentWordsSearchOverlay::resignAllResponder() {
  field_->resignFirstResponder();
  fadeToResults();
}
