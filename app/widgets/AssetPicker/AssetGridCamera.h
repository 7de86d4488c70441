#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/UIImagePickerController.h"

class AssetGridMessages;
class UIViewController;

// The camera item of the photo picker's grid: opens the camera, saves the shot into
// the photo library with the saving box over the camera, finds the saved asset again
// and hands it to the grid, which selects it. A shot that cannot be saved or found
// again closes the camera with a message.
class AssetGridCamera : public UIImagePickerControllerDelegate, public std::enable_shared_from_this<AssetGridCamera> {
 public:
  struct Host {
    std::function<void(const std::shared_ptr<UIViewController>&)> present;
    // The grid's library, made the first time a shot is saved.
    std::function<ALAssetsLibraryPtr&()> library;
    // The shot's URL once saved, then its asset once found again.
    std::function<void(const std::string& url)> shotSaved;
    std::function<void(const ALAssetPtr& asset)> insertShotAsset;
    std::shared_ptr<AssetGridMessages> messages;
  };

  explicit AssetGridCamera(Host host) : host_(std::move(host)) {}

  UIImagePickerController* camera() const { return camera_.get(); }
  void toggleCameraView();
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
  // "图片已经保存", and the camera closes.
  void dismissCameraView();

 private:
  void saveImageToPhotoLibrary(const UIImagePtr& image);
  void getAssetWithAssetUrl(const std::string& url);
  void cameraFailed(const std::string& message);

  Host host_;
  std::shared_ptr<UIImagePickerController> camera_;
};
