#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/AssetPicker/AssetGridCamera.h"
#include "app/widgets/AssetPicker/AssetGridMessages.h"
#include "app/widgets/AssetPicker/AssetGridSelection.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/AssetPicker/AssetViewCell.h"
#include "app/widgets/AssetPicker/PreviewViewController.h"
#include "platform/system/ALAssetsGroup.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class UIButton;
class UILabel;

// The grid of one album inside the photo picker: rows of square thumbnails, a last
// row with the counts of photos and videos, and a bottom bar with preview, finish and
// the selection badge. It keeps the picker's selection: the caller's preselected
// URLs found in the album, what was selected in albums visited before, the user's
// picks and photos shot with the camera item, within the predicate and the maximum
// (which counts the preselected entries of other albums too). The selection is an
// `AssetGridSelection`, the camera item an `AssetGridCamera`, the message boxes
// `AssetGridMessages`.
class AssetViewController : public UIViewController,
                            public UITableViewDataSource,
                            public UITableViewDelegate,
                            public AssetViewCellDelegate,
                            public PreviewViewControllerDelegate {
 public:
  static constexpr long kBadgeTag = 2016030901;
  static constexpr long kPreviewButtonTag = 2016030902;
  static constexpr long kDoneButtonTag = 2016030903;
  static constexpr CGFloat kBarHeight = 44;
  static constexpr CGFloat kAutomaticSide = 78;
  static constexpr CGFloat kCountRowHeight = 44;
  static constexpr const char* kCellIdentifier = "AssetViewCellIdentifier";
  static constexpr const char* kFooterIdentifier = "cellFooter";
  static constexpr const char* kCameraImage = "assetspicker_camera.png";

  // Entries: asset URLs as the caller gave them. The album list opens grids with
  // the bottom bar.
  explicit AssetViewController(std::vector<AssetPickerEntry> selectedEntries = {}, bool bottomBarHidden = true);
  ~AssetViewController() override;

  // Set by the album list before the push.
  ALAssetsGroupPtr assetsGroup;
  ALAssetsLibraryPtr assetsLibrary;
  bool needShowPreview = false;
  long columnCounts = 0;
  bool containCamera = true;
  bool cameraInFirst = false;
  long selectViewMode = 0;
  std::vector<ALAssetPtr> lastArray;

  const std::vector<AssetGridItem>& assets() const { return assets_; }
  long numberOfPhotos() const { return photos_; }
  long numberOfVideos() const { return videos_; }
  const std::vector<ALAssetPtr>& indexPaths4SelectedItems() const override {
    return selection_.indexPaths4SelectedItems();
  }
  const AssetGridSelection& selection() const { return selection_; }
  bool bottomBarHidden() const { return bottomBarHidden_; }
  long columns() const { return columns_; }
  CGSize thumbnailSize() const { return thumbnailSize_; }
  UITableView* tableView() const { return table_.get(); }
  AssetGridMessages& messages() const { return *messages_; }
  // How many more entries the selection may hold: the maximum less the preselected
  // entries of other albums.
  long room() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Table.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  // Cells.
  bool shouldSelectAsset(const ALAssetPtr& asset) override;
  void didSelectAsset(const ALAssetPtr& asset) override;
  void didDeselectAsset(const ALAssetPtr& asset) override;
  void showSelectCellAssetPreview(const ALAssetPtr& asset) override;
  void didSelectCameraAssetView() override;
  void showSelectMessageAssetView(const std::string& message) override;

  // Preview.
  bool didSelectInPreviewWithImageAsset(const ALAssetPtr& asset, long index) override;
  bool didDeSelectInPreviewWithImageAsset(const ALAssetPtr& asset, long index) override;
  void didDonePressedInPreview() override;

  // Actions.
  void cancelPickingAssets();
  void finishPickingAssets();
  void botPreviewAction();
  void botDoneSelAction();

 private:
  AssetPickerController* picker() const;
  void setupViews();
  void setupNavigationButtons();
  void setupAssets();
  void createAssetViewBottomBar();
  void reloadGroupAssetsWithDissmessDone(bool dismissDone);
  void finishEnumeration(bool dismissDone);
  void tableViewScrollToRow(int64_t row, bool animated);
  int64_t countRow() const;
  void togglePreviewViewController(const ALAssetPtr& asset);
  std::shared_ptr<PreviewViewController> makePreview();

  void initSelectAsset(const ALAssetPtr& asset);
  void didSelectWithAsset(const ALAssetPtr& asset, bool triggerDelegate);
  void publishSelection();
  void setTitleWithSelectedIndexPaths();
  void setSelectedCountWithSelectedIndexPaths();
  void showMaxDoneView(const std::string& message);
  UIImagePtr getCameraImage() const;
  void insertShotAsset(const ALAssetPtr& asset);

  std::vector<AssetGridItem> assets_;
  long photos_ = 0, videos_ = 0;
  AssetGridSelection selection_;
  bool bottomBarHidden_;
  long columns_ = 0;
  CGSize thumbnailSize_ = {kAutomaticSide, kAutomaticSide};
  CGFloat interitemSpacing_ = 2, lineSpacing_ = 2;
  bool appeared_ = false;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIView> bottomBar_;
  std::shared_ptr<UIButton> previewButton_, doneButton_;
  std::shared_ptr<UILabel> badge_;
  std::shared_ptr<AssetGridMessages> messages_ = std::make_shared<AssetGridMessages>();
  std::shared_ptr<AssetGridCamera> camera_;
};
