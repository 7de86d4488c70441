#include "app/friends/groups/GroupListSearchView.h"

#include <algorithm>

#include "app/contacts/ContactsSqlite.h"
#include "app/friends/groups/GroupListCell.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/topic/TopicSearchParts.h"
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
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScrollView.h"

namespace {
constexpr double kGroupSearchSlide = 0.25;
}  // namespace

std::shared_ptr<GroupListSearchView> GroupListSearchView::create(CGRect frame, bool isSelectMode) {
  auto view = std::make_shared<GroupListSearchView>(frame, isSelectMode);
  view->build();
  return view;
}

GroupListSearchView::GroupListSearchView(CGRect frame, bool isSelectMode)
    : SearchOverlayView(frame), isSelectMode_(isSelectMode) {
  setBackgroundColor(UIColor::colorWithRed(0.922, 0.925, 0.929));
}

std::weak_ptr<GroupListSearchView> GroupListSearchView::weakView() {
  return std::static_pointer_cast<GroupListSearchView>(sharedView());
}

void GroupListSearchView::build() {
  const CGFloat W = bounds().size.width, H = bounds().size.height;
  const CGFloat B = ScreenParts::barHeight();
  const auto weak = weakView();
  auto self = std::static_pointer_cast<GroupListSearchView>(sharedView());
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, B));
  bar_->setTitle("");
  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->cancelSearch();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(back_);
  field_ = makeSearchField(CGRectZero, kPlaceholder);
  field_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->textFieldChanged();
  }, UIControlEventEditingChanged);
  bar_->addSubview(field_);
  TopicSearchParts::placeBarButton(*back_, *field_, true, W, B, "取消", UIFont::systemFontOfSize(14));
  if (isSelectMode_) {
    CGRect field = field_->frame();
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
      std::static_pointer_cast<ChannelBarViewDelegate>(self));
  wordsPanel_ = recent.panel;
  channelBarView_ = recent.words;
  addSubview(wordsPanel_);

  resultTable_ = makeResultTable(CGRectMake(0, B, W, H - B), UIMyTableView::kNone);
  resultTable_->setBackgroundColor(std::nullopt);
  resultTable_->tableView().setBackgroundColor(UIColor::whiteColor());
  addSubview(resultTable_);
}

void GroupListSearchView::setSelectedCount(size_t count) {
  if (!confirmButton_) return;
  confirmButton_->setTitle(count == 0 ? std::string(kEmptyConfirm) : "确定(" + std::to_string(count) + ")",
                           UIControlStateNormal);
  confirmButton_->setEnabled(count > 0);
}

void GroupListSearchView::showSearchBar() {
  slideFieldIn(CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30));
  showHistory();
}

void GroupListSearchView::dismissSearchBar() {
  const CGRect below = CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30);
  const CGRect inBar = field_->frame();
  field_->resignFirstResponder();
  UIView::animateWithDuration(kGroupSearchSlide, [field = field_, below] { field->setFrame(below); },
                              [field = field_, inBar](bool) { field->setFrame(inBar); });
}

void GroupListSearchView::cancelSearch() {
  field_->resignFirstResponder();
  if (auto host = delegate.lock()) host->dismissSectionSearchWithSearchWords(std::nullopt);
}

void GroupListSearchView::keyboardWillChange(const NSNotification& note, double height) {
  fitWordsPanel(CGRectGetMaxY(channelBarView_->frame()), height, keyboardDuration(note));
}

// --- Recent words ---

void GroupListSearchView::readWords() {
  searchRecordArray_ = ContactsSqlite().getSearchRecordWithChannelType(searchType, ContactsSqlite::searchRecordUser());
  channelBarView_->setItems(std::vector<ChannelBarItem>(searchRecordArray_.begin(), searchRecordArray_.end()));
  if (searchRecordArray_.empty()) channelBarView_->setLoadFailedWithTitle(kNoRecordsText);
}

void GroupListSearchView::clearWords() {
  ContactsSqlite().deleteSearchRecordWithChannelType(searchType, ContactsSqlite::searchRecordUser());
  readWords();
}

std::string GroupListSearchView::fieldWords() const { return Strings::trimWhitespace(field_->text()); }

// While an input method composes nothing is searched; a blank field empties the results.
void GroupListSearchView::textFieldChanged() {
  if (!field_->markedText().empty()) return;
  const std::string words = fieldWords();
  ++searchGeneration_;
  data_.clear();
  resultTable_->reloadData();
  if (words.empty()) return;
  getDataWithPage(words);
  resignAllResponder();
  field_->becomeFirstResponder();
}

bool GroupListSearchView::textFieldShouldReturn(UITextField&) {
  const std::string words = fieldWords();
  if (refusedBlankWords(words)) return false;
  getDataWithPage(words);
  resignAllResponder();
  ContactsSqlite().saveSearchRecord(words, ContactsSqlite::searchRecordUser(), searchType);
  readWords();
  return true;
}

bool GroupListSearchView::textFieldShouldBeginEditing(UITextField&) {
  showHistory();
  return true;
}

void GroupListSearchView::didChangeChannel(int64_t index, int64_t) {
  if (index < 0 || index >= static_cast<int64_t>(searchRecordArray_.size())) return;
  const std::string words = searchRecordArray_[static_cast<size_t>(index)];
  field_->setText(words);
  getDataWithPage(words);
  resignAllResponder();
}

GroupListSearchView::Groups GroupListSearchView::matching(const Groups& groups, const std::string& words) {
  Groups found;
  const std::string word = Strings::trimWhitespace(words);
  if (word.empty()) return found;
  for (const auto& group : groups)
    if (group && Strings::contains(group->groupName, word, Strings::kCaseInsensitive | Strings::kDiacriticInsensitive))
      found.push_back(group);
  return found;
}

void GroupListSearchView::getDataWithPage(const std::string& words) {
  const uint64_t generation = ++searchGeneration_;
  const Groups groups = groupArray_;
  std::weak_ptr<GroupListSearchView> weak = weakView();
  DispatchQueue::global(DispatchQueue::Priority::High).async([weak, groups, words, generation] {
    Groups found = matching(groups, words);
    DispatchQueue::main().async([weak, generation, found = std::move(found)]() mutable {
      auto view = weak.lock();
      if (!view || generation != view->searchGeneration_) return;
      ++view->answersApplied_;
      view->data_ = std::move(found);
      view->resultTable_->setHidden(false);
      view->resultTable_->reloadData();
    });
  });
}

void GroupListSearchView::resignAllResponder() {
  field_->resignFirstResponder();
  fadeToResults();
}

void GroupListSearchView::showHistory() { fadeToWords(); }

// --- Rows ---

CGFloat GroupListSearchView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return GroupListCell::rowHeight(); }

std::shared_ptr<UITableViewCell> GroupListSearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  const std::shared_ptr<GroupInfo> group = row < data_.size() ? data_[row] : nullptr;
  auto accessory = std::make_shared<UIImageView>(CGRectMake(table.bounds().size.width - 26, 33, 14, 14));
  accessory->setImage(UIImage::imageNamed(GroupListCell::kAccessoryImage));
  accessory->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  if (isSelectMode_) {
    auto cell = std::make_shared<GroupCellSelect>();
    cell->setFrame(CGRectMake(0, 0, table.bounds().size.width, GroupListCell::rowHeight()));
    cell->setDelegate(std::static_pointer_cast<GroupCellSelectDelegate>(std::static_pointer_cast<GroupListSearchView>(sharedView())));
    cell->setSearchKey(field_->text());
    if (group) cell->setGroupInfo(group);
    cell->contentView().addSubview(accessory);
    return cell;
  }
  auto cell = std::make_shared<GroupListCell>();
  cell->setSearchKey(field_->text());
  if (group) cell->setGroupInfo(group);
  cell->contentView().addSubview(accessory);
  return cell;
}

void GroupListSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  if (row >= data_.size()) return;
  const auto group = data_[row];
  auto host = delegate.lock();
  if (isSelectMode_ && group->hasSelected) {
    group->hasSelected = false;
    if (host) host->selectedGroup(group);
    table.reloadData();
    return;
  }
  field_->resignFirstResponder();
  if (host) host->didSelectItem(group, memberIsSelectMode);
}

void GroupListSearchView::didSelectedGroup(const GroupCellRecord& record) {
  const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&record);
  if (!group || !*group) return;
  if (auto host = delegate.lock()) host->selectedGroup(*group);
}
