/*
 * Answers the inner table and the refresh strips on behalf of the list that owns it. Table
 * questions and events go to the list's data source or delegate, looked up afresh on each call, so
 * replacing either takes effect at the next one. The list holds both weakly: the locked pointer
 * keeps the object alive until the call returns, and a missing one means a fixed fallback or a
 * dropped event. Scrolling goes back to the list, while the strips report their triggers here,
 * where the list's updating flag blocks a second load.
 */
#include "app/widgets/UIMyTableViewRelay.h"

#include "app/widgets/MyTableRefreshView.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Clock.h"

// --- Data source ------------------------------------------------------------------

int64_t UIMyTableViewRelay::numberOfSectionsInTableView(UITableView& t) {
  auto d = list_.dataSource();
  // A list without a data source reads as one section with no rows: 1 here, 0 from
  // numberOfRowsInSection.
  return d ? d->numberOfSetionsInMyTableView(t) : 1;
}

int64_t UIMyTableViewRelay::numberOfRowsInSection(UITableView& t, int64_t section) {
  auto d = list_.dataSource();
  return d ? d->numberOfRowsInSection(t, section) : 0;
}

std::shared_ptr<UITableViewCell> UIMyTableViewRelay::cellForRowAtIndexPath(UITableView& t, const NSIndexPath& p) {
  std::shared_ptr<UITableViewCell> cell;
  if (auto d = list_.dataSource()) cell = d->cellForRowAtIndexPath(t, p);
  // A missing source, or a null cell from it, turns into a blank cell, so the table does not get
  // null.
  return cell ? cell : std::make_shared<UITableViewCell>();
}

bool UIMyTableViewRelay::canEditRowAtIndexPath(UITableView& t, const NSIndexPath& p) {
  auto d = list_.dataSource();
  // The cast goes sideways from the list's protocol to UITableViewRowEditing and succeeds only if
  // the source object inherits both. Without it the source is not asked, and its rows stay
  // uneditable even if its canEditRowAtIndexPath would return true.
  return d && dynamic_cast<UITableViewRowEditing*>(d.get()) && d->canEditRowAtIndexPath(t, p);
}

void UIMyTableViewRelay::commitEditingStyle(UITableView& t, UITableViewCellEditingStyle style, const NSIndexPath& p) {
  auto d = list_.dataSource();
  // dynamic_cast of a null pointer gives null, so a missing source drops the edit just as one
  // without row editing does.
  if (auto* editing = dynamic_cast<UITableViewRowEditing*>(d.get())) editing->commitEditingStyle(t, style, p);
}

bool UIMyTableViewRelay::canMoveRowAtIndexPath(UITableView& t, const NSIndexPath& p) {
  auto d = list_.dataSource();
  return d && d->canMoveRowAtIndexPath(t, p);
}

void UIMyTableViewRelay::moveRowAtIndexPath(UITableView& t, const NSIndexPath& from, const NSIndexPath& to) {
  if (auto d = list_.dataSource()) d->moveRowAtIndexPath(t, from, to);
}

std::vector<std::string> UIMyTableViewRelay::sectionIndexTitlesForTableView(UITableView& t) {
  auto d = list_.dataSource();
  return d ? d->sectionIndexTitlesForMyTableView(t) : std::vector<std::string>{};
}

int64_t UIMyTableViewRelay::sectionForSectionIndexTitle(UITableView& t, const std::string& title, int64_t index) {
  auto d = list_.dataSource();
  return d ? d->sectionForSectionIndexTitle(t, title, index) : 0;
}

// --- Delegate ---------------------------------------------------------------------

std::optional<CGFloat> UIMyTableViewRelay::heightForRowAtIndexPath(UITableView& t, const NSIndexPath& p) {
  auto d = list_.delegate();
  // The 0 becomes an optional that holds a value: without a delegate the table is told height 0,
  // not "no answer".
  return d ? d->heightForRowAtIndexPath(t, p) : 0;
}

bool UIMyTableViewRelay::shouldIndentWhileEditingRowAtIndexPath(UITableView& t, const NSIndexPath& p) {
  auto d = list_.delegate();
  return !d || d->shouldIndentWhileEditingRowAtIndexPath(t, p);
}

int64_t UIMyTableViewRelay::indentationLevelForRowAtIndexPath(UITableView& t, const NSIndexPath& p) {
  auto d = list_.delegate();
  return d ? d->indentationLevelForRowAtIndexPath(t, p) : 0;
}

void UIMyTableViewRelay::willDisplayCell(UITableView& t, UITableViewCell& cell, const NSIndexPath& p) {
  if (auto d = list_.delegate()) d->willDisplayCell(t, cell, p);
}

void UIMyTableViewRelay::didEndDisplayingCell(UITableView& t, UITableViewCell& cell, const NSIndexPath& p) {
  if (auto d = list_.delegate()) d->didEndDisplayingCell(t, cell, p);
}

std::optional<NSIndexPath> UIMyTableViewRelay::willSelectRowAtIndexPath(UITableView& t, const NSIndexPath& p) {
  auto d = list_.delegate();
  // An empty optional from the delegate is passed on unchanged; without a delegate the row's own
  // path comes back.
  return d ? d->willSelectRowAtIndexPath(t, p) : std::optional<NSIndexPath>(p);
}

void UIMyTableViewRelay::didSelectRowAtIndexPath(UITableView& t, const NSIndexPath& p) {
  // Deselecting comes first, while the path still names the tapped row: the delegate may change
  // the rows in its callback.
  t.deselectRowAtIndexPath(p, true);
  if (auto d = list_.delegate()) d->didSelectRowAtIndexPath(t, p);
}

void UIMyTableViewRelay::accessoryButtonTappedForRowWithIndexPath(UITableView&, const NSIndexPath& p) {
  list_.didSelectedAccessoryButtonInCellAtIndexPath(p);
}

std::optional<std::string> UIMyTableViewRelay::titleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView& t, const NSIndexPath& p) {
  auto d = list_.delegate();
  return d ? d->titleForDeleteConfirmationButtonForRowAtIndexPath(t, p) : "Delete";
}

void UIMyTableViewRelay::willBeginEditingRowAtIndexPath(UITableView& t, const NSIndexPath& p) {
  if (auto d = list_.delegate()) d->willBeginEditingRowAtIndexPath(t, p);
}

void UIMyTableViewRelay::didEndEditingRowAtIndexPath(UITableView& t, const NSIndexPath& p) {
  if (auto d = list_.delegate()) d->didEndEditingRowAtIndexPath(t, p);
}

UITableViewCellEditingStyle UIMyTableViewRelay::editingStyleForRowAtIndexPath(UITableView& t, const NSIndexPath& p) {
  auto d = list_.delegate();
  return d ? d->editingStyleForRowAtIndexPath(t, p) : UITableViewCellEditingStyleNone;
}

std::shared_ptr<UIView> UIMyTableViewRelay::viewForHeaderInSection(UITableView& t, int64_t section) {
  auto d = list_.delegate();
  return d ? d->viewForHeaderInSection(t, section) : nullptr;
}

std::optional<CGFloat> UIMyTableViewRelay::heightForHeaderInSection(UITableView& t, int64_t section) {
  auto d = list_.delegate();
  return d ? d->heightForHeaderInSection(t, section) : 0;
}

// --- Scrolling --------------------------------------------------------------------

void UIMyTableViewRelay::scrollViewWillBeginDragging(UIScrollView& s) { list_.scrollViewWillBeginDragging(s); }

void UIMyTableViewRelay::scrollViewDidScroll(UIScrollView& s) { list_.scrollViewDidScroll(s); }

void UIMyTableViewRelay::scrollViewDidEndDragging(UIScrollView& s, bool willDecelerate) {
  list_.scrollViewDidEndDragging(s, willDecelerate);
}

void UIMyTableViewRelay::scrollViewDidEndDecelerating(UIScrollView& s) { list_.scrollViewDidEndDecelerating(s); }

// --- Refresh strips ---------------------------------------------------------------

void UIMyTableViewRelay::refreshTableHeaderDidTriggerPullDownRefresh(PullRefreshView&) {
  if (list_.isUpdating()) return;
  // The flag goes up before the delegate is told, so a trigger raised inside its callback returns
  // at the check above. It is set even without a delegate, and nothing in the relay lowers it.
  list_.setIsUpdating(true);
  if (auto d = list_.delegate()) d->DidPullDownTriggerRefreshInTableView(list_.tableView());
  if (MyTableRefreshView* up = list_.pushUpRefreshView()) up->setHidden(true);
}

void UIMyTableViewRelay::refreshTableHeaderDidTriggerPullUpRefresh(PullRefreshView&) {
  // Both ends share one flag: a pull-up during a pull-down load stops here, before the delegate
  // hears of it or the other strip is hidden.
  if (list_.isUpdating()) return;
  list_.setIsUpdating(true);
  if (auto d = list_.delegate()) d->DidPullUpTriggerRefreshInTableView(list_.tableView());
  if (MyTableRefreshView* down = list_.pushDownRefreshView()) down->setHidden(true);
}

bool UIMyTableViewRelay::refreshTableHeaderDataSourceIsLoading(PullRefreshView&) { return list_.isUpdating(); }

std::optional<double> UIMyTableViewRelay::refreshTableHeaderDataSourceLastUpdated(PullRefreshView&) {
  // The time of asking, not a stored time of the last load.
  return Clock::nowSeconds();
}
