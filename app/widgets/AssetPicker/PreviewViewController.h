#pragma once

#include <memory>
#include <vector>

#include "platform/system/ALAsset.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

class AssetToolbar;
class UIButton;
class UIGestureRecognizer;
class UIImageView;
class UILabel;

class PreviewViewDelegate {
 public:
  virtual ~PreviewViewDelegate() = default;
  virtual void didPreviewViewSingleTapGesture(UIGestureRecognizer& gesture) = 0;
};

// One page of the preview: the asset's full picture, fitted to the page and zoomable
// from 1 to 2; a double tap zooms in on the tapped point and back.
class PreviewView : public UIView, public UIScrollViewDelegate {
 public:
  static constexpr CGFloat kMaximumZoom = 2;
  static constexpr CGFloat kDoubleTapSide = 50;

  explicit PreviewView(CGRect frame);
  ~PreviewView() override;

  // Reads the full-resolution picture on the high-priority queue (decoded under the
  // decoders' pixel limits) and shows it on the main queue; nullptr clears the page.
  void setImageAsset(const ALAssetPtr& asset);
  void setWithImage(const UIImagePtr& image);
  void setDelegate(std::weak_ptr<PreviewViewDelegate> delegate) { delegate_ = std::move(delegate); }

  UIImageView& imageView() const { return *imageView_; }
  UIScrollView& scrollView() const { return *scrollView_; }

  UIView* viewForZoomingInScrollView(UIScrollView&) override;
  void scrollViewDidZoom(UIScrollView&) override;
  void handleSingleTap(UIGestureRecognizer& gesture);
  void handleDoubleTap(UIGestureRecognizer& gesture);

 private:
  void attachGestures();

  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UIImageView> imageView_;
  std::weak_ptr<PreviewViewDelegate> delegate_;
  bool gesturesAttached_ = false;
};

// Answers of the grid; without them the preview changes nothing.
class PreviewViewControllerDelegate {
 public:
  virtual ~PreviewViewControllerDelegate() = default;
  // True when the selection was changed.
  virtual bool didSelectInPreviewWithImageAsset(const ALAssetPtr& asset, long index) {
    (void)asset;
    (void)index;
    return false;
  }
  virtual bool didDeSelectInPreviewWithImageAsset(const ALAssetPtr& asset, long index) {
    (void)asset;
    (void)index;
    return false;
  }
  virtual void didDonePressedInPreview() {}
};

// The picker's full-screen preview: pages through assets, keeping at most the shown
// page and its two neighbours, with a top bar (back, check) and a bottom bar
// (finish, selection badge) that a single tap hides and shows. The selection list is
// the grid's own, shared; the grid decides every selection.
class PreviewViewController : public UIViewController, public PreviewViewDelegate, public UIScrollViewDelegate {
 public:
  static constexpr long kCheckButtonTag = 102;
  static constexpr long kBottomBarTag = 103;
  static constexpr long kTopBarTag = 104;
  static constexpr long kTitleLabelTag = 105;
  static constexpr long kDoneButtonTag = 2016030904;
  static constexpr long kBadgeTag = 2016030905;
  static constexpr double kBarsAnimation = 0.3;

  PreviewViewController();
  ~PreviewViewController() override;

  void setDelegate(std::weak_ptr<PreviewViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::vector<ALAssetPtr>& allAssetArray() const { return allAssets_; }
  void setAllAssetArray(std::vector<ALAssetPtr> assets) { allAssets_ = std::move(assets); }
  const std::shared_ptr<std::vector<ALAssetPtr>>& selectedAssetArray() const { return selected_; }
  void setSelectedAssetArray(std::shared_ptr<std::vector<ALAssetPtr>> list) { selected_ = std::move(list); }
  long curIndex() const { return curIndex_; }
  void setCurIndex(long index) { curIndex_ = index; }
  long maxSelectCount() const { return maxSelectCount_; }
  void setMaxSelectCount(long count) { maxSelectCount_ = count; }
  bool bottomBarHidden() const { return bottomBarHidden_; }
  void setBottomBarHidden(bool hidden) { bottomBarHidden_ = hidden; }
  bool isHiddenToolBar() const { return hiddenToolBar_; }

  // The page cache: one entry per asset, a page or nullptr.
  const std::vector<std::shared_ptr<PreviewView>>& pageCache() const { return cache_; }
  UIScrollView* pagingScrollView() const { return scrollView_.get(); }
  UIButton* checkButton() const { return checkButton_.get(); }
  UIButton* doneButton() const { return doneButton_.get(); }
  UILabel* badge() const { return badge_.get(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void goBack();
  void btnDonePressed();
  void btnCheckedPressed();
  void setTitleTextWithPage(long page);
  void setToolBarHidden(bool hidden);

  // Page tracking.
  long caculateCurrentPage(CGFloat offsetX);
  void scrollViewDidScroll(UIScrollView&) override;
  void didPreviewViewSingleTapGesture(UIGestureRecognizer& gesture) override;

 private:
  void createSubviews();
  void createTopToolBar();
  void createPreviewViewBottomBar();
  void createPageCache();
  void createScrollView();
  void generateDetailViewWithIndex(long index, bool addToView);
  void removeExcessCache(long page);
  void showPreviewPages(long page);
  void showPreviewPage(long index);
  void showPages(long page);
  void showPage(long index);
  void selectAsset(const ALAssetPtr& asset);
  void deselectAsset(const ALAssetPtr& asset);
  bool hasSelectAsset(const ALAssetPtr& asset) const;
  void removeSelectAsset(const ALAssetPtr& asset);
  void setDoneTitleCount();
  void setBottomBarSelectCount();
  void enableBackGesture(bool enabled);
  bool validIndex(long index) const;

  std::weak_ptr<PreviewViewControllerDelegate> delegate_;
  std::vector<ALAssetPtr> allAssets_;
  std::shared_ptr<std::vector<ALAssetPtr>> selected_ = std::make_shared<std::vector<ALAssetPtr>>();
  long curIndex_ = 0;
  long maxSelectCount_ = 0;
  bool bottomBarHidden_ = true;
  bool tracking_ = true;
  bool hiddenToolBar_ = false;
  std::vector<std::shared_ptr<PreviewView>> cache_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<AssetToolbar> topBar_;
  std::shared_ptr<UIView> bottomBar_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIButton> checkButton_;
  std::shared_ptr<UIButton> doneButton_;
  std::shared_ptr<UILabel> badge_;
};
