#pragma once

#include <memory>
#include <vector>

#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetsGroup.h"
#include "platform/ui/UIViewController.h"

class UIImagePickerController;
class UIScrollView;

// One album's pictures in the image picker, four square tiles a row, oldest first,
// opened at the newest. A tap picks the tile's picture (a video when the picker
// takes movies). Tiles carry the tag kTileTagBase + their index.
class ImagePickerGridScreen : public UIViewController {
 public:
  static constexpr int kColumns = 4;
  static constexpr CGFloat kSpacing = 2;
  static constexpr long kTileTagBase = 3000;

  ImagePickerGridScreen(std::weak_ptr<UIImagePickerController> picker, ALAssetsGroupPtr group);

  void loadView() override;
  void viewWillAppear(bool animated) override;

  const std::vector<ALAssetPtr>& assets() const { return assets_; }
  void pick(size_t index);

 private:
  std::shared_ptr<UIView> tile(size_t index, CGRect frame);

  std::weak_ptr<UIImagePickerController> picker_;
  ALAssetsGroupPtr group_;
  std::vector<ALAssetPtr> assets_;
  std::shared_ptr<UIScrollView> scroll_;
};
