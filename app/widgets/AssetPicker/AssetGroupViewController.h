#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "platform/system/ALAssetsGroup.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewController.h"

class AssetViewController;

// A row of the album list: poster, name and number of assets (after the filter).
class AssetGroupViewCell : public UITableViewCell {
 public:
  static constexpr CGFloat kPosterSide = 78;
  using UITableViewCell::UITableViewCell;

  void bind(const ALAssetsGroupPtr& group);
  const ALAssetsGroupPtr& assetsGroup() const { return group_; }
  // The album name followed by "%ld 张照片" of its count.
  std::string accessibilityLabel() const;

  void layoutSubviews() override;

 private:
  ALAssetsGroupPtr group_;
};

// The picker's root screen: the library's albums (saved photos first), the picker's
// filter set on each, empty ones hidden unless asked for. The first complete listing
// opens the first album's grid by itself; a refused library or one without assets
// shows its notice behind the list. Cancel always ends the picker.
class AssetGroupViewController : public UITableViewController {
 public:
  static constexpr CGFloat kRowHeight = 90;
  static constexpr unsigned kSavedPhotosTypes = 16;
  static constexpr unsigned kOtherTypes = 15;  // library, album, event, faces
  static constexpr const char* kCellIdentifier = "Cell";

  // One library for the whole process.
  static ALAssetsLibraryPtr defaultAssetsLibrary();

  AssetGroupViewController();
  ~AssetGroupViewController() override;

  ALAssetsLibraryPtr assetsLibrary;
  // Handed down to every grid (the camera to the first album's only).
  std::vector<AssetPickerEntry> selectedImageUrlArray;
  bool needShowPreviewInAssetGroup = false;
  long fixedColumnCountsInAssetGroup = 0;
  bool containCamera = true;
  bool cameraInFirst = false;
  long selectViewMode = 0;

  const std::vector<ALAssetsGroupPtr>& groups() const { return groups_; }

  void viewDidLoad() override;
  void setupGroup();
  void reloadData();
  void showNotAllowed();
  void showNoAssets();
  void toggleAssetViewControllerWithGroupIndex(int64_t index, bool animated);
  void dismiss();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  unsigned supportedInterfaceOrientations() const override;

 private:
  AssetPickerController* picker() const;
  void addGroup(const ALAssetsGroupPtr& group);
  void enumerationEnded();

  std::vector<ALAssetsGroupPtr> groups_;
  bool autoOpened_ = false;
  uint64_t listing_ = 0;  // the current setupGroup; answers of an older one are dropped
};
