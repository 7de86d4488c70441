/*
 * Feeds a table a chosen number of rows whose text is made from the row index on demand, so a
 * million rows take no more room in the source than one.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

// The table benchmarks' rows: subtitle cells with a chevron, reused by identifier.
class CountedRows : public UITableViewDataSource {
 public:
  explicit CountedRows(int64_t rows) : rows_(rows) {}
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return rows_; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& p) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    // A cell from the queue still shows another row's text, so both texts are set on every call,
    // while the chevron is set once.
    if (!cell) {
      cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "row");
      cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    }
    cell->textLabel()->setText("第 " + std::to_string(p.row) + " 行 Row title");
    cell->detailTextLabel()->setText("Detail text of the row");
    return cell;
  }

 private:
  int64_t rows_;
};
