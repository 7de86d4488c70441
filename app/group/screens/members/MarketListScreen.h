#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/group/data/GroupAPIResult.h"
#include "app/widgets/PagedList.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UINavigationController.h"

class LoadView;
class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;

// The frame of the market's two lists, apart from their items: the grey root, the
// list with its pull-down and pull-up, the title bar (none when embedded), the
// reload placeholder "点击屏幕 重新加载", the 37-point spinner of the first load
// and the hint box; and what each answer shows on them.
struct MarketListFrame {
  static constexpr const char* kDefaultTitle = "小组";
  static constexpr const char* kReloadTitle = "点击屏幕 重新加载";

  std::shared_ptr<UIMyTableView> table;
  std::shared_ptr<ToolbarWithTitle> bar;
  std::shared_ptr<LoadView> reload;
  std::shared_ptr<MessageCenterView> hint;
  std::shared_ptr<UIActivityIndicatorView> spinner;

  // Lays the frame into `screen`'s view; the bar's back button runs `back`, a tap on
  // the placeholder `reloadTapped`.
  static MarketListFrame build(UIViewController& screen, bool withTitleBar,
                               const std::shared_ptr<UIMyTableViewDataSource>& source,
                               const std::shared_ptr<UIMyTableViewDelegate>& delegate, std::function<void()> back,
                               std::function<void()> reloadTapped);
  // The top of the list below the title bar (0 embedded).
  static CGFloat listTop(bool withTitleBar);
  static CGFloat rowHeight();

  void startSpinner() const;
  // A page came: the list redrawn, its pull-up there while pages are left.
  void showLoaded(bool more) const;
  // No page came. A list without rows says so: the lasting `emptyText` for an
  // answer without items, else the placeholder and the service's `text`.
  void showNotLoaded(UIView& root, bool hasRows, bool empty, const char* emptyText, const std::string& text) const;
  void flashHint(const std::string& text) const;
};

// The base of the market's list screens of `Item`s: the frame above, and the paged
// load, one at a time, fetched off the main thread and read on it into a
// `PagedList`. An answer without items keeps the rows shown.
template <class Item>
class MarketListScreen : public QMViewController, public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  using Model = PagedList<Item>;
  using Page = typename Model::Page;
  // What a page's answer says: its page (nothing for a failure, with the service's
  // text for it) and the service's count of all items.
  struct Reply {
    std::optional<Page> page;
    std::string hint;
    int64_t total = 0;
  };

  UIMyTableView& tableView() const { return *frame_.table; }
  LoadView& reloadView() const { return *frame_.reload; }
  MessageCenterView& hintBox() const { return *frame_.hint; }
  UIActivityIndicatorView& spinner() const { return *frame_.spinner; }
  const Model& model() const { return model_; }
  bool isLoading() const { return model_.loading(); }
  bool allLoaded() const { return !model_.hasMore(); }
  int64_t currentPage() const { return model_.nextPage(); }
  int64_t total() const { return total_; }

  void viewDidLoad() override {
    QMViewController::viewDidLoad();
    auto self = std::static_pointer_cast<MarketListScreen>(sharedController());
    const std::weak_ptr<MarketListScreen> weak = self;
    frame_ = MarketListFrame::build(
        *this, ownsTitleBar(), self, self,
        [weak] {
          if (auto screen = weak.lock())
            if (UINavigationController* navigation = screen->navigationController())
              navigation->popViewControllerAnimated(true);
        },
        [weak] {
          if (auto screen = weak.lock()) screen->loadFirstPage();
        });
  }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return MarketListFrame::rowHeight(); }
  // The pulls: page 1 again, or the next page; nothing while a load runs, and no
  // load while no row is shown.
  void DidPullDownTriggerRefreshInTableView(UITableView&) override {
    if (model_.empty()) {
      frame_.table->loadDataFaild();
    } else if (const std::optional<int64_t> page = model_.beginReload()) {
      loadPage(*page);
    }
  }
  void DidPullUpTriggerRefreshInTableView(UITableView&) override {
    if (model_.empty()) {
      frame_.table->loadDataFaild();
    } else if (!model_.loading()) {
      if (const std::optional<int64_t> page = model_.beginLoadMore())
        loadPage(*page);
      else
        frame_.table->loadDataFaild();
    }
  }

 protected:
  MarketListScreen() : model_({}, EmptyAnswer::KeepsItems) {}

  // Whether the screen draws its own title bar.
  virtual bool ownsTitleBar() const { return true; }
  // The request of a page, run off the main thread.
  virtual std::optional<GroupAPIResult> fetchPage(int64_t page) const = 0;
  // What the answer to `page` says, read on the main thread.
  virtual Reply readPage(const std::optional<GroupAPIResult>& result, int64_t page) const = 0;
  virtual const char* emptyText() const = 0;

  Model& editableModel() { return model_; }
  // The first load of a screen and the placeholder's tap: page 1 with the spinner,
  // while no row is shown.
  void loadFirstPage() {
    if (!model_.empty()) return;
    frame_.startSpinner();
    if (const std::optional<int64_t> page = model_.beginReload()) loadPage(*page);
  }
  void showHint(const std::string& text) { frame_.flashHint(text); }
  // Every row of the total is listed and `table` is scrolled past the last.
  bool scrolledPastAll(const UITableView& table) const {
    return static_cast<int64_t>(model_.items().size()) == total_ &&
           table.bounds().size.height > table.contentSize().height - table.contentOffset().y;
  }

 private:
  void loadPage(int64_t page) {
    const std::weak_ptr<MarketListScreen> weak = std::static_pointer_cast<MarketListScreen>(sharedController());
    MainQueueReply::run(
        DispatchQueue::global(), weak, [self = weak.lock(), page] { return self->fetchPage(page); },
        [weak, page](std::optional<GroupAPIResult> result) {
          if (auto screen = weak.lock()) screen->pageReplied(page, result);
        });
  }

  void pageReplied(int64_t page, const std::optional<GroupAPIResult>& result) {
    Reply reply = readPage(result, page);
    const auto outcome = model_.finish(page, std::move(reply.page), std::move(reply.hint));
    if (outcome == Model::Outcome::Loaded) {
      total_ = reply.total;
      frame_.showLoaded(model_.hasMore());
      return;
    }
    frame_.showNotLoaded(*view(), !model_.empty(), outcome == Model::Outcome::Empty, emptyText(),
                         model_.failureHint());
  }

  MarketListFrame frame_;
  Model model_;
  int64_t total_ = 0;
};
