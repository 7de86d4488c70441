/*
 * Declares a two-row action sheet and the interface through which it reports the choice. A caller
 * creates it with initWithFrame, sets a delegate and moves the panel with showPanelView and
 * disimssPanelView. The sheet serves as data source and delegate of its own table and as delegate
 * of its own tap recognizer, and it does not close itself after reporting.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"

class UITableViewCell;

class ShelfMoreActionSheetDelegate {
 public:
  virtual ~ShelfMoreActionSheetDelegate() = default;
  // 0 "在线书城", 1 "WIFI传书", -1 a tap beside the panel.
  virtual void dissmissMoreActionSheetViewWithSelectedButtonIndex(int64_t index) { (void)index; }
};

// The shelf's more-actions sheet: a dimmed overlay with a panel at the bottom
// offering the online book store and the Wi-Fi transfer. Main thread.
class ShelfMoreActionSheet : public UIView,
                             public UITableViewDataSource,
                             public UITableViewDelegate,
                             public UIGestureRecognizerDelegate {
 public:
  // Exactly two rows of kRowHeight, 2 * 55; another row needs a higher panel to be fully visible.
  static constexpr CGFloat kPanelHeight = 110;
  static constexpr CGFloat kRowHeight = 55;
  static constexpr const char* kStoreTitle = "在线书城";
  static constexpr const char* kWifiTitle = "WIFI传书";

  // Public for make_shared; create sheets with initWithFrame, which also builds the content.
  explicit ShelfMoreActionSheet(CGRect frame);
  static std::shared_ptr<ShelfMoreActionSheet> initWithFrame(CGRect frame);

  // Held weakly, so the caller has to keep the delegate alive for taps to have an effect.
  void setDelegate(std::weak_ptr<ShelfMoreActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
  void showPanelView();
  void disimssPanelView();
  void quiteListViews();

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

  UIView* panelView() const { return panelView_.get(); }
  UITableView* tableView() const { return tableView_.get(); }

 private:
  // Must run once only: createFunctionCell appends, so a second call would double the rows.
  void build();
  void createFunctionCell();
  void send(int64_t index);

  std::weak_ptr<ShelfMoreActionSheetDelegate> delegate_;
  std::shared_ptr<UIView> panelView_;
  std::shared_ptr<UITableView> tableView_;
  // Ready-made cells in row order, kept for the sheet's lifetime and not reused; their number is
  // the table's row count.
  std::vector<std::shared_ptr<UITableViewCell>> arrFunctionCells_;
};
