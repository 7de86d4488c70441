/*
 * Filters a list of groups by name on a background queue and shows the matches as rows, either
 * plain or with a check box. Typing and submitted words both end in getDataWithPage, which copies
 * the list, runs matching on the worker and puts the answer into data_ on the main queue. A rising
 * generation number ties each answer to its search, so a late answer cannot replace newer rows.
 * Taps and check boxes are passed on to the delegate, which is held weakly.
 */
#include "app/friends/screens/groups/GroupListSearchView.h"

#include <algorithm>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/friends/screens/groups/GroupListCell.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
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

// Building happens in a second step because the wiring needs a shared pointer to the view, and
// none exists yet while the constructor runs.
std::shared_ptr<GroupListSearchView> GroupListSearchView::create(CGRect frame, bool isSelectMode) {
  auto view = std::make_shared<GroupListSearchView>(frame, isSelectMode);
  view->buildOverlay();
  // The view holds its field, so a strong capture here would keep the view alive through its own
  // handler.
  view->field_->addTarget([weak = view->weakView()](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->textFieldChanged();
  }, UIControlEventEditingChanged);
  return view;
}

GroupListSearchView::GroupListSearchView(CGRect frame, bool isSelectMode)
    : RecentWordsSearchOverlay(frame, isSelectMode) {
  setBackgroundColor(UIColor::colorWithRed(0.922, 0.925, 0.929));
}

std::weak_ptr<GroupListSearchView> GroupListSearchView::weakView() {
  return std::static_pointer_cast<GroupListSearchView>(sharedView());
}

void GroupListSearchView::cancelled() {
  if (auto host = delegate.lock()) host->dismissSectionSearchWithSearchWords(std::nullopt);
}

void GroupListSearchView::submitted() {
  if (auto host = delegate.lock()) host->didSubmit();
}

// While an input method composes nothing is searched; a blank field empties the results.
void GroupListSearchView::textFieldChanged() {
  if (!field_->markedText().empty()) return;
  const std::string words = fieldWords();
  // Raised here as well as in getDataWithPage, so that clearing the field also outdates a running
  // search. Typing "a" makes the number 1 and then 2, clearing makes it 3, and the answer carrying
  // 2 is dropped.
  ++searchGeneration_;
  data_.clear();
  resultTable_->reloadData();
  if (words.empty()) return;
  getDataWithPage(words);
  resignAllResponder();
  // The field takes the focus back after the general resign so that typing can go on; runSearch
  // leaves it resigned.
  field_->becomeFirstResponder();
}

void GroupListSearchView::runSearch(const std::string& words) {
  getDataWithPage(words);
  resignAllResponder();
}

// Works on its arguments alone and touches no view, which lets it run on the worker. Null entries
// are skipped, and a word of nothing but whitespace finds no group rather than all of them.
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
  // The worker gets its own vector, so setGroupArray can replace the list meanwhile; the group
  // records themselves are still shared.
  const Groups groups = groupArray_;
  std::weak_ptr<GroupListSearchView> weak = weakView();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [groups, words] { return matching(groups, words); },
      [weak, generation](Groups found) {
        auto view = weak.lock();
        if (!view || generation != view->searchGeneration_) return;
        ++view->answersApplied_;
        view->data_ = std::move(found);
        view->resultTable_->setHidden(false);
        view->resultTable_->reloadData();
      });
}

// --- Rows ---

CGFloat GroupListSearchView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return GroupListCell::rowHeight(); }

std::shared_ptr<UITableViewCell> GroupListSearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // A negative row turns into a huge unsigned number and fails the same bounds check as a row past
  // the end. Such a row still gets a cell, only without a record.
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
  // A tap on a chosen row clears the flag, reports it and redraws. A tap on a row not yet chosen
  // falls through to didSelectItem and leaves the flag alone.
  if (isSelectMode_ && group->hasSelected) {
    group->hasSelected = false;
    if (host) host->selectedGroup(group);
    table.reloadData();
    return;
  }
  field_->resignFirstResponder();
  if (host) host->didSelectItem(group, memberIsSelectMode);
}

// The row has already flipped the flag when this arrives, so it is only reported. The variant can
// also hold a class, which is ignored here.
void GroupListSearchView::didSelectedGroup(const GroupCellRecord& record) {
  const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&record);
  if (!group || !*group) return;
  if (auto host = delegate.lock()) host->selectedGroup(*group);
}
