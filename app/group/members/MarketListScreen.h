#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/group/data/GroupAPIResult.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class LoadView;
class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;

// What the market's two list screens (the categories and a category's groups)
// share: the grey frame with its title bar (or none, embedded), the list with its
// pull-down and pull-up, the 37-point spinner of the first load, the reload
// placeholder "点击屏幕 重新加载" and the hint box; and the paged load, one at a
// time, run off the main thread and applied on it.
class MarketListScreen : public QMViewController, public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  static constexpr const char* kDefaultTitle = "小组";
  static constexpr const char* kReloadTitle = "点击屏幕 重新加载";
  static constexpr double kHintSeconds = 3;

  UIMyTableView& tableView() const { return *table_; }
  LoadView& reloadView() const { return *reload_; }
  MessageCenterView& hintBox() const { return *hint_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  bool isLoading() const { return loading_; }
  bool allLoaded() const { return allLoaded_; }
  int64_t currentPage() const { return currentPage_; }
  int64_t total() const { return total_; }

  void viewDidLoad() override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override { pullDown(); }
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { pullUp(); }

 protected:
  enum class Outcome { kFailed, kEmpty, kLoaded };
  // Whether the screen draws its own title bar.
  virtual bool ownsTitleBar() const { return true; }
  virtual int64_t rowCount() const = 0;
  // The request of a page, run off the main thread.
  virtual std::optional<GroupAPIResult> fetchPage(int64_t page) const = 0;
  // Takes a reply on the main thread; a failure may leave a message.
  virtual Outcome takePage(const std::optional<GroupAPIResult>& result, int64_t page, std::string& message) = 0;
  virtual const char* emptyText() const = 0;
  // The top of the list below the title bar (0 embedded).
  CGFloat listTop() const;
  void loadPage(int64_t page);
  // The first load of a screen and the placeholder's tap.
  void loadFirstPage();
  void showHint(const std::string& text);
  void setAllLoaded(bool on) { allLoaded_ = on; }
  void setTotal(int64_t total) { total_ = total; }
  // The pulls: page 1 again, or the next page; nothing while a load runs or no row is shown.
  void pullDown();
  void pullUp();
  // Every row of the total is listed and `table` is scrolled past the last.
  bool scrolledPastAll(const UITableView& table) const;

 private:
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<LoadView> reload_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  int64_t currentPage_ = 1;
  int64_t total_ = 0;
  bool allLoaded_ = false;
  bool loading_ = false;
};
