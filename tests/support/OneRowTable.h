#pragma once

#include <memory>

#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"

// A table that shows one given row, for tests of a row on its own: a row's swipes
// are its table's, so a finger's swipe on the row needs the table around it.
class OneRowTable : public UITableViewDataSource, public UITableViewDelegate {
 public:
  // Shows `row` as the only row of a table at `frame` of `parent`; the table keeps the
  // answers alive while it shows.
  static std::shared_ptr<UITableView> host(const std::shared_ptr<UITableViewCell>& row, UIView& parent, CGRect frame) {
    auto answers = std::make_shared<OneRowTable>(row);
    auto table = std::make_shared<HostTable>(frame, answers);
    table->setRowHeight(frame.size.height);
    table->setDataSource(answers);
    table->setDelegate(answers);
    parent.addSubview(table);
    table->layoutIfNeeded();
    return table;
  }

  explicit OneRowTable(std::shared_ptr<UITableViewCell> row) : row_(std::move(row)) {}
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 1; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return row_; }

 private:
  class HostTable : public UITableView {
   public:
    HostTable(CGRect frame, std::shared_ptr<OneRowTable> answers) : UITableView(frame), answers_(std::move(answers)) {}

   private:
    std::shared_ptr<OneRowTable> answers_;
  };
  std::shared_ptr<UITableViewCell> row_;
};
