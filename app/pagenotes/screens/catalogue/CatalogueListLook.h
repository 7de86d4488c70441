#pragma once

#include <memory>

#include "platform/ui/UIColor.h"

class UITableView;
class UIView;

// The look and empty state the bookmark and note lists share.
namespace CatalogueListLook {

// A plain table with a 1-point border of corner radius 3 and full-width separators
// in `lines`, on `background`.
void styleTable(UITableView& table, const UIColor& background, const UIColor& lines);
// Lays `empty` over the list's whole bounds when it has no items, else takes it away.
void showEmptyView(UIView& list, const std::shared_ptr<UIView>& empty, bool hasItems);
UIColor grey(int level);

}  // namespace CatalogueListLook
