#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/contacts/records/PersonTongInfo.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UITableView.h"

// What an answer of statistics changed on a person list, and how the list shows it.
// The list gives each record it asked about the answer's counts (`take`), then draws
// the change: only the shown rows whose record's counts changed are drawn again, so
// a finger resting on another row keeps its cell and its tap (a whole reload would
// move or replace that cell); rows off screen show their new counts when they are
// next drawn. A change that moved the rows (an active statistic order) draws the
// whole list again. `Record` is any row record with `tongInfo`.
template <class Record>
class CountsChange {
 public:
  using TongMap = std::map<std::string, std::shared_ptr<PersonTongInfo>>;
  // The record a row of the list shows; nullptr for a row of no record.
  using RecordAt = std::function<const Record*(const NSIndexPath&)>;

  // Gives `record` the answer's counts for `uid` (none without an entry), and notes
  // the record when they differ from the counts it had.
  void take(Record& record, const TongMap& answer, const std::string& uid) {
    const auto found = answer.find(uid);
    std::shared_ptr<PersonTongInfo> counts = found == answer.end() ? nullptr : found->second;
    if (!sameCounts(record.tongInfo.get(), counts.get())) records_.insert(&record);
    record.tongInfo = std::move(counts);
  }
  void setReordered() { reordered_ = true; }

  bool reordered() const { return reordered_; }
  bool changed(const Record* record) const { return record && records_.count(record) > 0; }
  bool empty() const { return records_.empty() && !reordered_; }

  // The shown rows of `table` whose record changed.
  std::vector<NSIndexPath> shownRows(UITableView& table, const RecordAt& recordAt) const {
    std::vector<NSIndexPath> rows;
    if (records_.empty()) return rows;
    for (const NSIndexPath& path : table.indexPathsForVisibleRows())
      if (changed(recordAt(path))) rows.push_back(path);
    return rows;
  }
  // Draws the change on a table.
  void redraw(UITableView& table, const RecordAt& recordAt) const {
    if (reordered_) {
      table.reloadData();
      return;
    }
    const std::vector<NSIndexPath> rows = shownRows(table, recordAt);
    if (!rows.empty()) table.reloadRowsAtIndexPaths(rows, UITableViewRowAnimationNone);
  }
  // Draws the change as the end of the list widget's load (its strips end too).
  void finishLoad(UIMyTableView& list, const RecordAt& recordAt) const {
    if (reordered_)
      list.loadDataSucceed();
    else
      list.loadDataSucceed(shownRows(list.tableView(), recordAt));
  }

 private:
  static bool sameCounts(const PersonTongInfo* a, const PersonTongInfo* b) { return a == b || (a && b && *a == *b); }

  std::set<const Record*> records_;
  bool reordered_ = false;
};
