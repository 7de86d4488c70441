/*
 * Shared styling for list tables, and the switch that puts an empty-state view over a list or
 * takes it away.
 */
#include "app/pagenotes/screens/catalogue/CatalogueListLook.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UITableView.h"

void CatalogueListLook::styleTable(UITableView& table, const UIColor& background, const UIColor& lines) {
  table.setBackgroundColor(background);
  // A background view would be drawn over the colour just set.
  table.setBackgroundView(nullptr);
  table.layer().setBorderWidth(1);
  table.layer().setCornerRadius(3);
  table.layer().setBorderColor(lines);
  table.setSeparatorColor(lines);
  table.setSeparatorInset(UIEdgeInsetsZero);
}

void CatalogueListLook::showEmptyView(UIView& list, const std::shared_ptr<UIView>& empty, bool hasItems) {
  if (hasItems) {
    empty->removeFromSuperview();
    return;
  }
  empty->setFrame(list.bounds());
  // Already in the list, it needs lifting over rows added since.
  if (empty->superview() != &list) list.addSubview(empty);
  else list.bringSubviewToFront(empty.get());
}

UIColor CatalogueListLook::grey(int level) { return UIColor::colorWithRGB255(level, level, level); }
