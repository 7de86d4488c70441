#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/contacts/data/records/PersonTongInfo.h"

struct NSIndexPath;
class UITableView;
class UIMyTableView;

// What an answer of statistics changed on a person list. The list gives each record
// it asked about the answer's counts (`take`); the change then knows which records'
// counts differ from those they had, and whether the rows moved (an active statistic
// order). `Record` is any row record with `tongInfo`.
//
// How a list shows it (`shownRows`, `redraw`, `finishLoad`) is drawing, defined on
// the screens floor (app/contacts/screens/CountsDrawing.h, made there for
// `PersonInfo`): only the shown rows whose record's counts changed are drawn again,
// so a finger resting on another row keeps its cell and its tap.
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
  // Whether any record's counts changed (the rows to draw again are among the shown ones).
  bool anyRecordChanged() const { return !records_.empty(); }

  // The shown rows of `table` whose record changed.
  std::vector<NSIndexPath> shownRows(UITableView& table, const RecordAt& recordAt) const;
  // Draws the change on a table: the whole list when the rows moved, else the shown
  // rows that changed.
  void redraw(UITableView& table, const RecordAt& recordAt) const;
  // Draws the change as the end of the list widget's load (its strips end too).
  void finishLoad(UIMyTableView& list, const RecordAt& recordAt) const;

 private:
  static bool sameCounts(const PersonTongInfo* a, const PersonTongInfo* b) { return a == b || (a && b && *a == *b); }

  std::set<const Record*> records_;
  bool reordered_ = false;
};
