/*
 * Searches an in-memory list of groups as the user types and shows the matches in a table under
 * the search field. The subviews are made once, when the view first changes window or the bar is
 * first shown or slid back. From then on each edit rebuilds results_ from totalGroupArray_, and
 * the table callbacks read results_ alone, so a reload follows every change to it. A chosen row
 * and the wish to leave go out through the delegate; the view does not remove itself.
 */
#include "app/group/screens/home/GroupSearchView.h"

#include "app/foundation/Device.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

// Height of the title bar, and so also the top of the table and of the field at rest.
constexpr CGFloat kSearchBarHeight = 64;
constexpr const char* kSearchCellId = "searchGroupCell";

}  // namespace

GroupSearchView::GroupSearchView(CGRect frame) : UIView(frame) {}

GroupSearchView::~GroupSearchView() = default;

// Keeps the order of `groups` and shares its records instead of copying them. Blank text finds
// nothing rather than everything, and null groups or groups without a name are passed over. For
// example " ab" is trimmed to "ab", which matches "Lab" but not "ABC".
std::vector<std::shared_ptr<GroupInfo>> GroupSearchView::matchingGroups(
    const std::vector<std::shared_ptr<GroupInfo>>& groups, const std::string& text) {
  std::vector<std::shared_ptr<GroupInfo>> found;
  const std::string word = Strings::trimSpacesAndTabs(text);
  if (word.empty()) return found;
  for (const auto& group : groups) {
    if (group && !group->groupName.empty() && group->groupName.find(word) != std::string::npos) found.push_back(group);
  }
  return found;
}

// Runs its body once; later calls return at the guard, so callers can ask for it freely. The
// frames come from the bounds at that first call and are not worked out again here, apart from the
// field's, which the slides set anew.
void GroupSearchView::build() {
  if (built_) return;
  built_ = true;
  const CGFloat width = bounds().size.width;
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, kSearchBarHeight));
  toolbar_->setTitle("");
  addSubview(toolbar_);
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, 29, 65, 25));
  backButton_->setImage(UIImage::imageNamed(WebAppPageRequest::kBackImageName), UIControlStateNormal);
  backButton_->addTarget([this](UIControl&, UIEvent*) { dismissSearchView(); }, UIControlEventTouchUpInside, this);
  toolbar_->addSubview(backButton_);

  field_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(10, kSearchBarHeight, width - 20, 30), kPlaceholder);
  field_->setReturnKeyType(UIReturnKeySearch);
  // The cast goes across from the view to another interface that this same object implements, so
  // the field reports back to this view.
  field_->setDelegate(std::dynamic_pointer_cast<UITextFieldDelegate>(sharedView()));
  field_->addTarget([this](UIControl&, UIEvent*) { search(); }, UIControlEventEditingChanged, this);
  addSubview(field_);

  table_ = std::make_shared<UITableView>(
      CGRectMake(0, kSearchBarHeight, width, bounds().size.height - kSearchBarHeight), UITableViewStylePlain);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table_->setSeparatorInset(UIEdgeInsetsZero);
  table_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(sharedView()));
  table_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(sharedView()));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // Goes in at the back because the resting field, 30 points high from y = 64, covers the top of
  // the table, which starts at the same height.
  insertSubview(table_, 0);

  noResult_ = std::make_shared<UILabel>(CGRectMake(0, kSearchBarHeight + 100, width, 20));
  noResult_->setText(kNoResultText);
  noResult_->setFont(UIFont::systemFontOfSize(16));
  noResult_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  noResult_->setTextAlignment(NSTextAlignmentCenter);
  noResult_->setHidden(true);
  addSubview(noResult_);
}

// Builds before asking for the window, so field_ exists when it takes the keyboard. The keyboard
// is asked for only while the view is in a window, not when it leaves one.
void GroupSearchView::didMoveToWindow() {
  UIView::didMoveToWindow();
  build();
  if (window()) field_->becomeFirstResponder();
}

// Starts a fresh search: text, results and the no-result label are reset here, without waiting for
// an edit event. The field is put at its resting place first so that the slide has a fixed start.
// In a view 320 wide it goes from x 10, y 64, width 300 to x 50, y 27, width 259, beside the back
// button.
void GroupSearchView::showSearchBar() {
  build();
  field_->setText("");
  results_.clear();
  table_->reloadData();
  noResult_->setHidden(true);
  const CGFloat width = bounds().size.width;
  field_->setFrame(CGRectMake(10, kSearchBarHeight, width - 20, 30));
  // The local copy lets the animation block own the field without holding the view.
  auto field = field_;
  UIView::animateWithDuration(kSlideDuration, [field, width] { field->setFrame(CGRectMake(50, 27, width - 50 - 11, 30)); });
  field_->becomeFirstResponder();
}

// The slide of showSearchBar() backwards. Only the field moves; its text and the results stay
// until the next showSearchBar() or dismissSearchView().
void GroupSearchView::dismissSearchBar() {
  build();
  auto field = field_;
  const CGFloat width = bounds().size.width;
  UIView::animateWithDuration(kSlideDuration,
                              [field, width] { field->setFrame(CGRectMake(10, kSearchBarHeight, width - 20, 30)); });
}

// Needs the subviews built. Without a delegate nobody could take the view down, so nothing changes
// at all. The delegate is told last, when the keyboard is released and the table is already empty.
void GroupSearchView::dismissSearchView() {
  if (!delegate_) return;
  field_->resignFirstResponder();
  results_.clear();
  table_->reloadData();
  delegate_->didDismissGroupSearchView();
}

void GroupSearchView::search() {
  const std::string word = Strings::trimSpacesAndTabs(field_->text());
  results_ = matchingGroups(totalGroupArray_, word);
  // Back to the top first, or a shorter list could come up scrolled past its rows.
  table_->setContentOffset(CGPointZero, false);
  table_->reloadData();
  // The label shows only for a real word without a match; a blank field leaves the table empty and
  // the label hidden.
  noResult_->setHidden(word.empty() || !results_.empty());
}

// Return only puts the keyboard away, as the results already follow each edit.
bool GroupSearchView::textFieldShouldReturn(UITextField& field) {
  field.resignFirstResponder();
  return false;
}

int64_t GroupSearchView::numberOfRowsInSection(UITableView&, int64_t) { return static_cast<int64_t>(results_.size()); }

std::optional<CGFloat> GroupSearchView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  if (useNoteFileLayer_) return 65;
  return Device::isIphone6OrLater() ? 80 : 66;
}

std::shared_ptr<UITableViewCell> GroupSearchView::cellForRowAtIndexPath(UITableView& table,
                                                                        const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupCell>(table.dequeueReusableCellWithIdentifier(kSearchCellId));
  // The layer flag goes into a cell when it is made, so a reused cell keeps the one it was born
  // with.
  if (!cell) cell = std::make_shared<GroupCell>(UITableViewCellStyleDefault, kSearchCellId, useNoteFileLayer_);
  const auto row = static_cast<size_t>(indexPath.row);
  // A row beyond the results gets the cell as it is, unfilled, instead of reading past the end.
  if (row >= results_.size()) return cell;
  cell->setDelegate(this);
  // Result rows offer none of the row actions; the flags are set again on each use of a cell.
  cell->topActionEnabled = cell->cancelTopActionEnabled = cell->exitActionEnabled = false;
  cell->dismissActionEnabled = cell->moveActionEnabled = false;
  cell->setIndexPath(indexPath);
  cell->setGroupInfo(results_[row], table.bounds().size.width, results_[row]->resState);
  return cell;
}

void GroupSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= results_.size()) return;
  // A copy of the pointer, not a reference: the delegate may dismiss the search, which clears
  // results_ while the group is still in use.
  const auto group = results_[row];
  // The record is shared with the list that was handed in, so its unread count drops there too.
  // Nothing is saved here.
  group->groupUnReadMsgCount = 0;
  if (delegate_) delegate_->didSelectedGroupInGroupSearchView(group);
}

void GroupSearchView::scrollViewWillBeginDragging(UIScrollView&) {
  if (field_) field_->resignFirstResponder();
}
