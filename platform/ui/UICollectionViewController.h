#pragma once

#include <memory>

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewController.h"

// A screen whose view is a collection view with the layout it was made with; the
// controller is the view's data source and delegate (no items until a subclass
// answers). Items selected when the screen comes back are deselected as it appears
// (subclasses that override viewWillAppear call this one) unless
// clearsSelectionOnViewWillAppear is off.
class UICollectionViewController : public UIViewController,
                                   public UICollectionViewDataSource,
                                   public virtual UICollectionViewDelegate {
 public:
  explicit UICollectionViewController(std::shared_ptr<UICollectionViewLayout> layout);
  ~UICollectionViewController() override;

  // The collection view (loads the view).
  UICollectionView* collectionView();
  std::shared_ptr<UICollectionView> sharedCollectionView();
  // Replaces the view (and takes its layout).
  void setCollectionView(std::shared_ptr<UICollectionView> view);
  UICollectionViewLayout& collectionViewLayout() const { return *layout_; }
  bool clearsSelectionOnViewWillAppear() const { return clearsSelection_; }
  void setClearsSelectionOnViewWillAppear(bool clears) { clearsSelection_ = clears; }

  void loadView() override;
  void viewWillAppear(bool animated) override;

  int64_t numberOfItemsInSection(UICollectionView&, int64_t) override { return 0; }
  std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView&, const NSIndexPath&) override;

 private:
  std::shared_ptr<UICollectionViewLayout> layout_;
  std::shared_ptr<UICollectionView> collectionView_;
  bool clearsSelection_ = true;
};
