#pragma once

#include <memory>
#include <string>

#include "app/subscriptions/screens/mine/MySubscribedSearchView.h"

class MySubscribedResChanges;
class SubscribedResViewCellDelegate;
class UIView;

// The "我的" tab's search: the search view over the tab (made at first use), what it
// searches (every resource of the user and unit but the folders, inside folders
// too) and its taps, which go to the tab's rows' handler as a row's would.
class MySubscribedSearch : public MySubscribedSearchViewDelegate,
                           public MySubscribedSearchViewDataSource,
                           public std::enable_shared_from_this<MySubscribedSearch> {
 public:
  struct Host {
    // The view the search covers.
    std::function<UIView*()> over;
    std::weak_ptr<MySubscribedResChanges> changes;
    // Where a result's tap, a folder's and a result's move go.
    std::weak_ptr<SubscribedResViewCellDelegate> rows;
  };

  explicit MySubscribedSearch(Host host) : host_(std::move(host)) {}

  void showSearchView();
  MySubscribedSearchView* searchSubView() const { return searchSubView_.get(); }

  std::vector<std::shared_ptr<QMResInfo>> getAllResToBeSearch() const override;
  void dismissDiscoverySearchViewWithSearchWords(const std::string*) override;
  void didTriggerSingleTapEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) override;
  void didTriggerSearchFoldWithInfo(const std::shared_ptr<FolderInfor>& folder) override;
  void didTriggerMoveToFolderEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) override;

 private:
  Host host_;
  std::shared_ptr<MySubscribedSearchView> searchSubView_;
};
