#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/PullRefreshView.h"
#include "platform/ui/UITableView.h"

class UIMyTableView;

// What a UIMyTableView's inner table and its refresh strips ask and tell, answered
// for the list: the table's questions go to the list's own data source and delegate
// (with the defaults of a list that has none), its scrolling to the list's strips
// and pinned views, and a strip's trigger starts the list's one load at a time.
// Made and owned by its list. Main thread.
class UIMyTableViewRelay : public UITableViewDataSource, public UITableViewRowEditing,
                           public UITableViewDelegate,
                           public MyTableRefreshViewDelegate {
 public:
  explicit UIMyTableViewRelay(UIMyTableView& list) : list_(list) {}

  // The inner table's data source.
  int64_t numberOfSectionsInTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) override;
  bool canMoveRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) override;
  std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) override;
  int64_t sectionForSectionIndexTitle(UITableView&, const std::string& title, int64_t index) override;

  // The inner table's delegate.
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool shouldIndentWhileEditingRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  int64_t indentationLevelForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) override;
  void didEndDisplayingCell(UITableView&, UITableViewCell&, const NSIndexPath&) override;
  std::optional<NSIndexPath> willSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  // Deselects the row (animated), then tells the list's delegate.
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void accessoryButtonTappedForRowWithIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                              const NSIndexPath&) override;
  void willBeginEditingRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didEndEditingRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t section) override;

  // The inner table's scrolling, handed to the list.
  void scrollViewWillBeginDragging(UIScrollView&) override;
  void scrollViewDidScroll(UIScrollView&) override;
  void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(UIScrollView&) override;

  // The refresh strips: a trigger while a load runs does nothing; otherwise the load
  // starts, the list's delegate hears of it and the other strip hides.
  void refreshTableHeaderDidTriggerPullDownRefresh(PullRefreshView&) override;
  void refreshTableHeaderDidTriggerPullUpRefresh(PullRefreshView&) override;
  bool refreshTableHeaderDataSourceIsLoading(PullRefreshView&) override;
  std::optional<double> refreshTableHeaderDataSourceLastUpdated(PullRefreshView&) override;

 private:
  UIMyTableView& list_;
};
