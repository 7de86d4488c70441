/*
 * Puts the search view over the tab and serves it as both delegate and data source. The view asks
 * here for the resources to match, and its taps are wrapped as a SubscribedItem and passed to the
 * handler that serves the list's rows. Both targets are held weakly: once they are gone, the
 * search gets an empty list and taps do nothing.
 */
#include "app/subscriptions/screens/mine/MySubscribedSearch.h"

#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/subscriptions/screens/mine/MySubscribedResChanges.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"

void MySubscribedSearch::showSearchView() {
  UIView* over = host_.over ? host_.over() : nullptr;
  if (!over) return;
  // Later openings reuse this view, and presentOver fits it to the host again. The casts rely on
  // shared_from_this, so this object must already be owned by a shared_ptr.
  if (!searchSubView_) {
    searchSubView_ = MySubscribedSearchView::create(over->bounds(), false);
    searchSubView_->setDelegate(std::static_pointer_cast<MySubscribedSearchViewDelegate>(shared_from_this()));
    searchSubView_->setDataSource(std::static_pointer_cast<MySubscribedSearchViewDataSource>(shared_from_this()));
  }
  searchSubView_->presentOver(*over);
}

std::vector<std::shared_ptr<QMResInfo>> MySubscribedSearch::getAllResToBeSearch() const {
  const auto changes = host_.changes.lock();
  return changes ? changes->getAllResToBeSearch() : std::vector<std::shared_ptr<QMResInfo>>{};
}

void MySubscribedSearch::dismissDiscoverySearchViewWithSearchWords(const std::string*) {
  if (!searchSubView_) return;
  searchSubView_->fadeOut();
}

void MySubscribedSearch::didTriggerSingleTapEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) {
  if (auto rows = host_.rows.lock()) rows->didTriggerSingleTapEventInCellWithInfo(SubscribedItem(res));
}

// A folder opens as a tapped folder row does.
void MySubscribedSearch::didTriggerSearchFoldWithInfo(const std::shared_ptr<FolderInfor>& folder) {
  if (auto rows = host_.rows.lock()) rows->didTriggerSingleTapEventInCellWithInfo(SubscribedItem(folder));
}

void MySubscribedSearch::didTriggerMoveToFolderEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) {
  if (auto rows = host_.rows.lock()) rows->didTriggerMoveToFolderEventInCellWithInfo(SubscribedItem(res));
}
