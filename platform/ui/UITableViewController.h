#pragma once

#include <memory>

#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

struct NSNotification;

// A screen whose view is a table, plain or grouped, that the controller feeds
// itself: it is the table's data source and delegate (no rows until a subclass
// answers). Rows selected when the screen comes back are deselected as it appears
// (subclasses that override viewWillAppear call this one), and while the keyboard
// covers part of the table the table's bottom insets grow by that part.
class UITableViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  explicit UITableViewController(UITableViewStyle style = UITableViewStylePlain);
  ~UITableViewController() override;

  // The table (loads the view).
  UITableView* tableView();
  UITableViewStyle style() const { return style_; }
  bool clearsSelectionOnViewWillAppear() const { return clearsSelection_; }
  void setClearsSelectionOnViewWillAppear(bool clears) { clearsSelection_ = clears; }

  void loadView() override;
  void viewWillAppear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 0; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;

 private:
  void keyboardWillChangeFrame(const NSNotification& notification);

  std::shared_ptr<UITableView> table_;
  UITableViewStyle style_;
  bool clearsSelection_ = true;
  CGFloat keyboardInset_ = 0;  // what the keyboard added to the bottom insets
};
