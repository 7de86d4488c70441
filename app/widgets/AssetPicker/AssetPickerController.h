#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/AssetPicker/AssetViewCell.h"
#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetsFilter.h"
#include "platform/ui/UINavigationController.h"

class AssetGroupViewController;
class AssetPickerController;

// An entry of the picker's selection or result: a library asset, or (asset empty)
// an asset URL as the caller passed it.
struct AssetPickerEntry {
  ALAssetPtr asset;
  std::string url;

  static AssetPickerEntry ofAsset(ALAssetPtr asset) { return {std::move(asset), {}}; }
  static AssetPickerEntry ofURL(std::string url) { return {nullptr, std::move(url)}; }
  // The asset's URL, or the one given.
  std::string assetURL() const { return asset ? asset->assetURL() : url; }
};

// What the caller hears. Every operation has an empty answer here, so a delegate
// gives only those it needs.
class AssetPickerControllerDelegate {
 public:
  virtual ~AssetPickerControllerDelegate() = default;
  virtual void didFinishPickingAssets(AssetPickerController& picker, const std::vector<AssetPickerEntry>& result) {
    (void)picker;
    (void)result;
  }
  virtual void assetPickerControllerDidCancel(AssetPickerController& picker) { (void)picker; }
  virtual void didSelectAsset(AssetPickerController& picker, const ALAssetPtr& asset) {
    (void)picker;
    (void)asset;
  }
  virtual void didDeselectAsset(AssetPickerController& picker, const ALAssetPtr& asset) {
    (void)picker;
    (void)asset;
  }
  virtual void assetPickerControllerDidMaximum(AssetPickerController& picker) { (void)picker; }
  virtual void assetPickerControllerDidMinimum(AssetPickerController& picker) { (void)picker; }
};

// The multi-select photo and video picker: a navigation controller over the album
// list, which opens the first album's grid by itself. The caller presents it and
// hears the result through its delegate; with `isFinishDismissViewController` off
// the caller dismisses it after finishing. Portrait only.
class AssetPickerController : public UINavigationController {
 public:
  static constexpr long kDefaultMaximum = 10;
  static constexpr long kDefaultColumns = 4;

  // The album list is made here; the picker is its navigation controller.
  static std::shared_ptr<AssetPickerController> create(std::vector<AssetPickerEntry> selectedURLs = {},
                                                       bool needShowPreview = true, long columns = kDefaultColumns,
                                                       bool containCamera = false, bool cameraInFirst = false,
                                                       long selectViewMode = 1);
  AssetPickerController();
  ~AssetPickerController() override;

  std::shared_ptr<AssetPickerControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AssetPickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  AssetGroupViewController* groupViewController() const { return group_.get(); }

  const ALAssetsFilter& assetsFilter() const { return assetsFilter_; }
  void setAssetsFilter(const ALAssetsFilter& filter) { assetsFilter_ = filter; }
  long maximumNumberOfSelection() const { return maximum_; }
  void setMaximumNumberOfSelection(long n) { maximum_ = n; }
  long minimumNumberOfSelection() const { return minimum_; }
  void setMinimumNumberOfSelection(long n) { minimum_ = n; }
  const AssetSelectionFilter& selectionFilter() const { return selectionFilter_; }
  void setSelectionFilter(AssetSelectionFilter filter) { selectionFilter_ = std::move(filter); }
  bool showCancelButton() const { return showCancelButton_; }
  void setShowCancelButton(bool on) { showCancelButton_ = on; }
  bool showEmptyGroups() const { return showEmptyGroups_; }
  void setShowEmptyGroups(bool on) { showEmptyGroups_ = on; }
  bool isFinishDismissViewController() const { return finishDismisses_; }
  void setIsFinishDismissViewController(bool on) { finishDismisses_ = on; }
  const std::vector<ALAssetPtr>& indexPathsForSelectedItems() const { return selectedItems_; }
  void setIndexPathsForSelectedItems(std::vector<ALAssetPtr> items) { selectedItems_ = std::move(items); }
  const std::vector<AssetPickerEntry>& arrSelImageURL() const { return selectedURLs_; }
  void setArrSelImageURL(std::vector<AssetPickerEntry> entries) { selectedURLs_ = std::move(entries); }
  long columns() const { return columns_; }
  void setColumns(long n) { columns_ = n; }
  bool showPreview() const { return showPreview_; }
  void setShowPreview(bool on) { showPreview_ = on; }
  bool containCamera() const { return containCamera_; }
  void setContainCamera(bool on) { containCamera_ = on; }
  bool cameraInFirst() const { return cameraInFirst_; }
  void setCameraInFirst(bool on) { cameraInFirst_ = on; }
  long selectViewMode() const { return selectViewMode_; }
  void setSelectViewMode(long mode) { selectViewMode_ = mode; }

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override;
  bool shouldAutorotate() const override;
  UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

  // The album list and the grids: the presenting controller dismisses the picker.
  void dismissPicker();

 private:
  void handDownOptions();

  std::weak_ptr<AssetPickerControllerDelegate> delegate_;
  std::shared_ptr<AssetGroupViewController> group_;
  ALAssetsFilter assetsFilter_ = ALAssetsFilter::allAssets();
  long maximum_ = kDefaultMaximum;
  long minimum_ = 0;
  AssetSelectionFilter selectionFilter_;
  bool showCancelButton_ = true;
  bool showEmptyGroups_ = false;
  bool finishDismisses_ = true;
  std::vector<ALAssetPtr> selectedItems_;
  std::vector<AssetPickerEntry> selectedURLs_;
  long columns_ = kDefaultColumns;
  bool showPreview_ = true;
  bool containCamera_ = false;
  bool cameraInFirst_ = false;
  long selectViewMode_ = 1;
};
