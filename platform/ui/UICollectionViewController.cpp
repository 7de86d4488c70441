/*
 * Builds a collection view around a stored layout, with the controller as its data source and
 * delegate, and clears leftover selection on appearing. The accessors ask for loading first, so
 * the view need not exist after construction.
 */
#include "platform/ui/UICollectionViewController.h"

#include "platform/ui/UIScreen.h"

// A null layout becomes a base UICollectionViewLayout, which yields no elements, so layout_ starts
// out non-null.
UICollectionViewController::UICollectionViewController(std::shared_ptr<UICollectionViewLayout> layout)
    : layout_(layout ? std::move(layout) : std::make_shared<UICollectionViewLayout>()) {}

UICollectionViewController::~UICollectionViewController() = default;

UICollectionView* UICollectionViewController::collectionView() {
  loadViewIfNeeded();
  return collectionView_.get();
}

std::shared_ptr<UICollectionView> UICollectionViewController::sharedCollectionView() {
  loadViewIfNeeded();
  return collectionView_;
}

void UICollectionViewController::setCollectionView(std::shared_ptr<UICollectionView> view) {
  collectionView_ = std::move(view);
  // A null view leaves layout_ as it was, so a later loadView can still build on it.
  if (collectionView_) layout_ = collectionView_->sharedCollectionViewLayout();
  setView(collectionView_);
}

void UICollectionViewController::loadView() {
  // shared_from_this needs a shared_ptr to own the controller already. The view gets weak
  // references, because the controller owns the view and strong ones would form a cycle.
  auto self = std::static_pointer_cast<UICollectionViewController>(shared_from_this());
  collectionView_ = std::make_shared<UICollectionView>(UIScreen::mainScreen().bounds(), layout_);
  collectionView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  collectionView_->setDataSource(std::weak_ptr<UICollectionViewDataSource>(self));
  collectionView_->setDelegate(std::weak_ptr<UICollectionViewDelegate>(self));
  setView(collectionView_);
}

void UICollectionViewController::viewWillAppear(bool animated) {
  // Reads the member, not collectionView(), so this method does not itself load a view.
  if (!clearsSelection_ || !collectionView_) return;
  for (const auto& path : collectionView_->indexPathsForSelectedItems()) {
    collectionView_->deselectItemAtIndexPath(path, animated);
  }
}

std::shared_ptr<UICollectionViewCell> UICollectionViewController::cellForItemAtIndexPath(UICollectionView&,
                                                                                         const NSIndexPath&) {
  return std::make_shared<UICollectionViewCell>();
}
