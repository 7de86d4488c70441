/*
 * Shows one folder's resources in a table kept in edit mode and turns drags into a new order. The
 * table reads and rearranges the shared list directly, so a drag takes effect in memory at once
 * and is reported to the delegate as a pair of resources. Saving numbers the whole list by
 * position, stores it through rssSqlite and only then tells the delegate. Going back without
 * saving reports false and leaves the dragged order in the list as it is.
 */
#include "app/subscriptions/screens/folders/ResFolderOrderViewController.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/subscriptions/screens/folders/FolderRows.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

#include <utility>

namespace {
constexpr CGFloat kOrderBarHeight = 64;
}  // namespace

std::shared_ptr<ResFolderOrderViewController> ResFolderOrderViewController::create(std::shared_ptr<ResList> list) {
  auto screen = std::make_shared<ResFolderOrderViewController>();
  // A null list keeps the empty one from the member's initializer, so list_ is never null and the
  // other methods dereference it without asking.
  if (list) screen->list_ = std::move(list);
  return screen;
}

// Null entries are skipped and take no number: {A, null, B} stores A as 0 and B as 1. With
// inMemoryToo false the database gets the new numbers while each resOrder keeps its old value.
void ResFolderOrderViewController::resetResOrder(const ResList& list, bool inMemoryToo, std::mutex* lock) {
  // Declared outside the if so that the mutex stays held until the function returns, the database
  // write included. std::mutex is not recursive, so a caller that already holds it must pass
  // nullptr.
  std::unique_lock<std::mutex> held;
  if (lock) held = std::unique_lock<std::mutex>(*lock);
  std::vector<rssSqlite::OrderChange> changes;
  changes.reserve(list.size());
  int64_t position = 0;
  for (const auto& res : list) {
    if (!res) continue;
    if (inMemoryToo) res->resOrder = position;
    changes.push_back({rssSqlite::kResourceTable, res->resUID, res->cateIdStr, position});
    ++position;
  }
  rssSqlite().updateOrder(changes);
}

void ResFolderOrderViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  auto me = std::static_pointer_cast<ResFolderOrderViewController>(sharedController());
  // The button belongs to this screen, so a strong pointer in its action would form a cycle and
  // the screen would never be freed.
  std::weak_ptr<ResFolderOrderViewController> weak = me;

  topToolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, kOrderBarHeight));
  topToolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topToolbar_->setTitle(kTitle);
  saveBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  saveBtn_->setFrame(CGRectMake(w - 55, 29, 45, 25));
  saveBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  saveBtn_->setTitle(kSaveTitle, UIControlStateNormal);
  saveBtn_->setTitleColor(UIColor::colorWithRGB255(0, 156, 251), UIControlStateNormal);
  saveBtn_->titleLabel()->setFont(getDefaultFontWithSize(15));
  saveBtn_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->triggerSaveEvent();
      },
      UIControlEventTouchUpInside, this);
  topToolbar_->addSubview(saveBtn_);
  root.addSubview(topToolbar_);

  table_ = std::make_shared<UITableView>(CGRectMake(0, kOrderBarHeight, w, h - kOrderBarHeight));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table_->setSeparatorInset(UIEdgeInsetsZero);
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
  // Editing mode is what makes the rows draggable. The delegate methods in the class answer no
  // editing style and no indent, which leaves the drag handle without a delete control.
  table_->setEditing(true);
  root.addSubview(table_);
}

void ResFolderOrderViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // The edge swipe would pop the screen without passing through triggerGoBack, and the delegate
  // would hear nothing.
  if (auto* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(false);
}

void ResFolderOrderViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // The recognizer belongs to the navigation controller, so it has to be switched on again for the
  // screens that remain.
  if (auto* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(true);
}

void ResFolderOrderViewController::triggerSaveEvent() {
  // The numbers are stored before the delegate hears of them, so a list read again in its callback
  // finds the new order. No mutex is taken here.
  resetResOrder(*list_, true, nullptr);
  if (auto delegate = delegate_.lock()) delegate->didTriggerBackEventWithUpdateFlag(true);
}

void ResFolderOrderViewController::triggerGoBack() {
  if (auto delegate = delegate_.lock()) delegate->didTriggerBackEventWithUpdateFlag(false);
}

int64_t ResFolderOrderViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(list_->size());
}

std::shared_ptr<UITableViewCell> ResFolderOrderViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(list_->size())) return std::make_shared<UITableViewCell>();
  const auto& res = (*list_)[static_cast<size_t>(path.row)];
  const std::string identifier = SubscribedRows::reuseIdentifierFor(*res);
  auto cell = std::dynamic_pointer_cast<SubscribedResViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) cell = SubscribedResViewCell::make(SubscribedRowKind::Own, identifier);
  cell->bindDataToCellWithInfo(SubscribedItem(res));
  return cell;
}

std::optional<CGFloat> ResFolderOrderViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  return SubscribedRows::heightAt(*list_, path);
}

// Example with A0, B1, C2 and a drag from row 0 to row 2: A and C exchange numbers (A2, C0), and
// the list becomes B, C, A. Saving then numbers it B0, C1, A2.
void ResFolderOrderViewController::moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) {
  const auto count = static_cast<int64_t>(list_->size());
  if (from.row == to.row || from.row < 0 || from.row >= count || to.row < 0) return;
  auto moved = (*list_)[static_cast<size_t>(from.row)];
  // Read before the erase, which shifts the rows behind the moved one. A place beyond the last row
  // has no target: the resource still goes to the end, but no numbers are exchanged and the
  // delegate is not called.
  auto target = to.row < count ? (*list_)[static_cast<size_t>(to.row)] : nullptr;
  if (target) std::swap(moved->resOrder, target->resOrder);
  list_->erase(list_->begin() + from.row);
  // The size is now one smaller: with three rows and to.row 2 it is 2, so the resource is
  // appended.
  if (to.row >= static_cast<int64_t>(list_->size())) {
    list_->push_back(moved);
  } else {
    list_->insert(list_->begin() + to.row, moved);
  }
  if (auto delegate = delegate_.lock(); delegate && target) delegate->exchangeObjectInArrAllResWithObject(moved, target);
}
