/*
 * Declares the search view and the interface through which it reports to its owner. One object is
 * at once the view, the table's data source and delegate, the cells' delegate and the field's
 * delegate, so typing, scrolling and row taps all work on the same results_. The owner sets the
 * delegate, the layer flag and the groups, then shows the bar.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/home/GroupCell.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"

class GroupInfo;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIButton;
class UILabel;

// Implemented by the owner of the search view. Both calls are made directly from the handling of a
// tap or a dismissal.
class GroupSearchViewDelegate {
 public:
  virtual ~GroupSearchViewDelegate() = default;
  virtual void didSelectedGroupInGroupSearchView(const std::shared_ptr<GroupInfo>& group) = 0;
  // Comes after the results were emptied and the keyboard was released.
  virtual void didDismissGroupSearchView() = 0;
};

// The search among the joined groups that the groups home lays over itself: the
// groups handed over are searched in memory as the user types (a case-sensitive
// substring of the name); a tap on a result hands the group back.
class GroupSearchView : public UIView,
                        public UITableViewDataSource,
                        public UITableViewDelegate,
                        public GroupCellDelegate,
                        public UITextFieldDelegate {
 public:
  static constexpr const char* kNoResultText = "亲，暂无搜索的小组";
  static constexpr const char* kPlaceholder = "搜索";
  static constexpr double kSlideDuration = 0.25;

  explicit GroupSearchView(CGRect frame);
  ~GroupSearchView() override;

  // The groups of `groups` whose name contains `text` (trimmed of spaces and tabs).
  static std::vector<std::shared_ptr<GroupInfo>> matchingGroups(const std::vector<std::shared_ptr<GroupInfo>>& groups,
                                                                const std::string& text);

  // The pointer is not owned: the delegate must outlive the view or be reset to null. With null, a
  // tap on a result reports nothing and the back button has no effect.
  void setDelegate(GroupSearchViewDelegate* delegate) { delegate_ = delegate; }
  // Set it before the first rows appear: cells take it when they are made, while row heights read
  // it on each call.
  void setUseNoteFileLayer(bool on) { useNoteFileLayer_ = on; }
  // Does not search again; results_ keeps the earlier matches until the next edit or reset.
  void setTotalGroupArray(std::vector<std::shared_ptr<GroupInfo>> groups) { totalGroupArray_ = std::move(groups); }
  const std::vector<std::shared_ptr<GroupInfo>>& results() const { return results_; }

  void showSearchBar();
  void dismissSearchBar();
  void dismissSearchView();

  // These three dereference parts that build() makes, so they may be called only once the view has
  // entered a window or showSearchBar() has run.
  QMDiscoverySearchBar& searchField() const { return *field_; }
  UILabel& noResultLabel() const { return *noResult_; }
  UITableView& tableView() const { return *table_; }

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  void scrollViewWillBeginDragging(UIScrollView&) override;

  bool willShowOperateMenu(GroupCell&, const NSIndexPath&) override { return false; }
  void willHideOperateMenu(GroupCell&, const NSIndexPath&) override {}

  bool textFieldShouldReturn(UITextField& field) override;
  void didMoveToWindow() override;

 private:
  void build();
  void search();

  GroupSearchViewDelegate* delegate_ = nullptr;
  bool useNoteFileLayer_ = false;
  // Set on the first build() and never cleared, so the subviews last as long as the view.
  bool built_ = false;
  std::vector<std::shared_ptr<GroupInfo>> totalGroupArray_;
  // Matches from totalGroupArray_, pointing to the same records; a table row is an index into it.
  std::vector<std::shared_ptr<GroupInfo>> results_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<QMDiscoverySearchBar> field_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UILabel> noResult_;
};
