#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/cloud/screens/CloudPages.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIActivityIndicatorView.h"

// The frame of a cloud tab that lists pages of the service: the refreshable table
// across the tab with the cloud look, the spinner in its middle, and the first page's
// load once the tab is in a window. An answer that comes after the tab left its
// superview is dropped (`detached_`).
class CloudListFrame : public UIView, public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  void didMoveToWindow() override;
  void willMoveToSuperview(UIView* superview) override;

  UIMyTableView& list() const { return *list_; }

 protected:
  explicit CloudListFrame(CGRect frame);
  // The table asks the tab, once it is owned.
  void answerTheList();
  // The load of the next page (page 1 at first).
  virtual void loadNextPage() = 0;

  std::shared_ptr<UIMyTableView> list_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  bool detached_ = false;

 private:
  bool started_ = false;
};

// A cloud tab of `Item`s on the cloud paging. One load runs at a time: a pull-up
// while one runs comes with the running answer, a reload asked for meanwhile follows
// it and that answer is dropped.
template <class Item>
class CloudListView : public CloudListFrame {
 public:
  const CloudPages<Item>& pages() const { return pages_; }
  const std::vector<Item>& items() const { return pages_.items(); }
  bool isLoading() const { return pages_.loading(); }

 protected:
  using CloudListFrame::CloudListFrame;
  // The request of `page`; its answer goes to `pageEnded`.
  virtual void requestPage(int64_t page) = 0;

  // The next page; nothing while a load runs or once the list is complete.
  void loadNextPage() override {
    if (const std::optional<int64_t> page = pages_.beginLoadMore()) requestPage(*page);
  }
  // Page 1 again, after the running load if one runs.
  void reloadFromFirstPage() {
    if (pages_.loading()) {
      reloadWanted_ = true;
      return;
    }
    if (const std::optional<int64_t> page = pages_.beginReload()) requestPage(*page);
  }
  // The answer to `page`, its records (none when it failed) and the service's page
  // count, in the list and the table: whether it brought records; nothing when it is
  // dropped (the tab left, or a reload follows, which has started).
  std::optional<bool> pageEnded(int64_t page, std::vector<Item> records, int64_t pageCount) {
    if (detached_) {
      pages_.drop(page);
      return std::nullopt;
    }
    if (std::exchange(reloadWanted_, false)) {
      requestPage(pages_.beginRestart());
      return std::nullopt;
    }
    spinner_->stopAnimating();
    const bool loaded = pages_.finishPage(page, std::move(records), pageCount);
    pages_.showOn(*list_, page, loaded);
    return loaded;
  }

  CloudPages<Item> pages_;

 private:
  bool reloadWanted_ = false;
};
