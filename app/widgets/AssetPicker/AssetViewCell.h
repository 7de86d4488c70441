#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/ALAsset.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIView.h"

class UIImageView;

// Whether an asset may be selected; empty: every asset may.
using AssetSelectionFilter = std::function<bool(const ALAssetPtr& asset)>;

// One place of the grid: a library asset, or (asset empty) the camera item with its
// picture.
struct AssetGridItem {
  ALAssetPtr asset;
  UIImagePtr cameraImage;

  bool isCamera() const { return !asset; }
};

// Every operation has an answer of its own here, so a delegate gives only what it
// needs: `shouldTap` counts as true.
class TapAssetViewDelegate {
 public:
  virtual ~TapAssetViewDelegate() = default;
  virtual void touchSelect(bool selected) { (void)selected; }
  virtual bool shouldTap() { return true; }
  virtual void showAssetPreview() {}
  virtual void touchSelectCameraView() {}
  virtual void showSelectMessage(const std::string& message) { (void)message; }
};

// The transparent touch layer over a thumbnail: the selection mark in the corner of
// `selectViewMode` (0 top right, 1 bottom right). A tap on the mark's half of the
// item (cut by the diagonal between the corners next to the mark's) selects or
// deselects; a tap on the other half opens the preview.
class TapAssetView : public UIView {
 public:
  static constexpr const char* kCheckedImage = "AssetsPickerChecked.png";
  static constexpr const char* kUncheckedImage = "AssetsPickerUnChecked.png";
  static UIColor selectedColor();  // white at 0.3
  static UIColor disabledColor();  // white at 0.9

  TapAssetView(CGRect frame, long selectViewMode);
  explicit TapAssetView(CGRect frame) : TapAssetView(frame, 0) {}
  ~TapAssetView() override;

  bool selected() const { return selected_; }
  void setSelected(bool selected);
  bool disabled() const { return disabled_; }
  void setDisabled(bool disabled);
  bool isCamera() const { return isCamera_; }
  void setIsCamera(bool camera) { isCamera_ = camera; }
  long selectViewMode() const { return selectViewMode_; }
  UIImageView& selectView() const { return *selectView_; }
  void setDelegate(std::weak_ptr<TapAssetViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The point lies on the mark's half of a rectangle of that size.
  bool rectContainsPoint(CGPoint point, CGRect rect) const;

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

 private:
  void showState(bool selected);

  bool selected_ = false;
  bool disabled_ = false;
  bool isCamera_ = false;
  long selectViewMode_ = 0;
  std::shared_ptr<UIImageView> selectView_;
  std::weak_ptr<TapAssetViewDelegate> delegate_;
};

// The strip along a video thumbnail's bottom: a gradient to black, the video mark on
// the left and the running time on the right.
class VideoTitleView : public UILabel {
 public:
  static constexpr const char* kVideoIcon = "AssetsPickerVideo.png";
  using UILabel::UILabel;
  void drawTextInRect(CGRect rect) override;
  bool drawsIntoTarget() const override { return false; }  // a translucent strip under the text
};

class AssetItemViewDelegate {
 public:
  virtual ~AssetItemViewDelegate() = default;
  virtual bool shouldSelectAsset(const ALAssetPtr& asset) { (void)asset; return true; }
  virtual void tapSelectHandle(bool selected, const ALAssetPtr& asset) { (void)selected; (void)asset; }
  virtual void showSelectAssetPreview(const ALAssetPtr& asset) { (void)asset; }
  virtual void tapSelectCameraViewHandle() {}
  virtual void showSelectMessageHandle(const std::string& message) { (void)message; }
};

// One thumbnail of a grid row: the asset's aspect thumbnail, the time strip of a
// video and the touch layer; or the camera item.
class AssetItemView : public UIView, public TapAssetViewDelegate {
 public:
  static constexpr const char* kCameraImage = "assetspicker_camera.png";
  static constexpr CGFloat kStripHeight = 20;
  static constexpr CGFloat kStripFontSize = 12;

  AssetItemView(CGRect frame, long selectViewMode);
  explicit AssetItemView(CGRect frame) : AssetItemView(frame, 0) {}
  ~AssetItemView() override;

  void bind(const AssetGridItem& item, const AssetSelectionFilter& filter, bool selected);
  void setNormalItemView(const ALAssetPtr& asset, const AssetSelectionFilter& filter, bool selected);
  void setCameraItemView();
  void setImageViewSelected(bool selected);

  const ALAssetPtr& asset() const { return asset_; }
  void setDelegate(std::weak_ptr<AssetItemViewDelegate> delegate) { delegate_ = std::move(delegate); }
  UIImageView& imageView() const { return *imageView_; }
  VideoTitleView& videoTitle() const { return *videoTitle_; }
  TapAssetView& tapAssetView() const { return *tapAssetView_; }
  long selectViewMode() const { return selectViewMode_; }

  bool shouldTap() override;
  void touchSelect(bool selected) override;
  void showAssetPreview() override;
  void touchSelectCameraView() override;
  void showSelectMessage(const std::string& message) override;

 private:
  void build(CGRect frame);

  ALAssetPtr asset_;
  std::weak_ptr<AssetItemViewDelegate> delegate_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<VideoTitleView> videoTitle_;
  std::shared_ptr<TapAssetView> tapAssetView_;
  long selectViewMode_ = 0;
  bool built_ = false;
};

class AssetViewCellDelegate {
 public:
  virtual ~AssetViewCellDelegate() = default;
  virtual bool shouldSelectAsset(const ALAssetPtr& asset) { (void)asset; return true; }
  virtual void didSelectAsset(const ALAssetPtr& asset) { (void)asset; }
  virtual void didDeselectAsset(const ALAssetPtr& asset) { (void)asset; }
  virtual void showSelectCellAssetPreview(const ALAssetPtr& asset) { (void)asset; }
  virtual void didSelectCameraAssetView() {}
  virtual void showSelectMessageAssetView(const std::string& message) { (void)message; }
  // The grid's selection list.
  virtual const std::vector<ALAssetPtr>& indexPaths4SelectedItems() const = 0;
};

// A row of the grid: one item view per item, re-used, removed or added on binding so
// that the row has exactly as many item views as items.
class AssetViewCell : public UITableViewCell, public AssetItemViewDelegate {
 public:
  AssetViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  ~AssetViewCell() override;

  void bind(const std::vector<AssetGridItem>& items, const AssetSelectionFilter& filter, CGFloat interitemSpacing,
            CGFloat lineSpacing, CGSize thumbnailSize, CGFloat firstX);
  // The asset object is in the delegate's selection list.
  bool selectedItemsContainsAsset(const ALAssetPtr& asset) const;

  const std::vector<bool>& selectedStatus() const { return selectedStatus_; }
  void setSelectedStatus(std::vector<bool> status) { selectedStatus_ = std::move(status); }
  long selectViewMode() const { return selectViewMode_; }
  void setSelectViewMode(long mode) { selectViewMode_ = mode; }
  void setDelegate(std::weak_ptr<AssetViewCellDelegate> delegate) { delegate_ = std::move(delegate); }
  // The item views of the row, left to right.
  std::vector<AssetItemView*> itemViews() const;

  bool shouldSelectAsset(const ALAssetPtr& asset) override;
  void tapSelectHandle(bool selected, const ALAssetPtr& asset) override;
  void showSelectAssetPreview(const ALAssetPtr& asset) override;
  void tapSelectCameraViewHandle() override;
  void showSelectMessageHandle(const std::string& message) override;

 private:
  std::vector<bool> selectedStatus_;
  long selectViewMode_ = 0;
  std::weak_ptr<AssetViewCellDelegate> delegate_;
};
