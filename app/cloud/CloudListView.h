#pragma once

#include <memory>

#include "app/cloud/records/CloudPaging.h"
#include "app/widgets/UIMyTableView.h"

class UIActivityIndicatorView;

// A tab of the cloud page that lists pages of the service: the refreshable table
// across the tab with the cloud look, the spinner in its middle, and the first page's
// load once the tab is in a window. One load runs at a time: a pull-up while one
// runs comes with the running answer, a reload asked for meanwhile follows it and
// that answer is dropped. An answer that comes after the tab left its superview is
// dropped too (`detached_`).
class CloudListView : public UIView, public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  void didMoveToWindow() override;
  void willMoveToSuperview(UIView* superview) override;

  const CloudPaging& paging() const { return paging_; }
  bool isLoading() const { return loading_; }
  UIMyTableView& list() const { return *list_; }

 protected:
  explicit CloudListView(CGRect frame);
  // The table asks the tab, once it is owned.
  void answerTheList();
  // The load of the next page (page 1 at first).
  virtual void loadNextPage() = 0;
  // Before a load: false, and nothing is to start, while one runs.
  bool startLoad();
  // Page 1 again, after the running load if one runs.
  void reloadFromFirstPage();
  // When a load's answer is back: false when it is to be dropped (the tab left,
  // or a reload follows, which has started).
  bool loadEnded();

  std::shared_ptr<UIMyTableView> list_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  CloudPaging paging_;
  bool loading_ = false;
  bool detached_ = false;

 private:
  bool started_ = false;
  bool reloadWanted_ = false;
};
