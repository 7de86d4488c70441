#pragma once

#include <memory>
#include <vector>

#include "app/contacts/data/CountsChange.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UITableView.h"

// How a person list shows a `CountsChange` (app/contacts/data/CountsChange.h): only
// the shown rows whose record's counts changed are drawn again, so a finger resting
// on another row keeps its cell and its tap (a whole reload would move or replace
// that cell); rows off screen show their new counts when they are next drawn. A
// change that moved the rows (an active statistic order) draws the whole list again.
// A list of other records than `PersonInfo` includes this header where it draws.

template <class Record>
std::vector<NSIndexPath> CountsChange<Record>::shownRows(UITableView& table, const RecordAt& recordAt) const {
  std::vector<NSIndexPath> rows;
  if (!anyRecordChanged()) return rows;
  for (const NSIndexPath& path : table.indexPathsForVisibleRows())
    if (changed(recordAt(path))) rows.push_back(path);
  return rows;
}

template <class Record>
void CountsChange<Record>::redraw(UITableView& table, const RecordAt& recordAt) const {
  if (reordered()) {
    table.reloadData();
    return;
  }
  const std::vector<NSIndexPath> rows = shownRows(table, recordAt);
  if (!rows.empty()) table.reloadRowsAtIndexPaths(rows, UITableViewRowAnimationNone);
}

template <class Record>
void CountsChange<Record>::finishLoad(UIMyTableView& list, const RecordAt& recordAt) const {
  if (reordered())
    list.loadDataSucceed();
  else
    list.loadDataSucceed(shownRows(list.tableView(), recordAt));
}

// The statistics of the listed persons of `engine` that have none, asked for `owner`,
// a screen with `personAt(indexPath)`: the answer ends the load of its table (the
// member `table`, a shared list widget) with the rows whose counts changed.
template <class Owner, class Member>
void requestRowStatistics(PersonListEngine& engine, const std::shared_ptr<Owner>& owner, Member table) {
  std::weak_ptr<Owner> weak = owner;
  engine.requestStatistics(engine.getAllNotHaveTongInfoPersonUid(), weak, [weak, table](const PersonListEngine::Change& change) {
    if (auto screen = weak.lock())
      change.finishLoad(*((*screen).*table), [&screen](const NSIndexPath& path) { return screen->personAt(path).get(); });
  });
}
