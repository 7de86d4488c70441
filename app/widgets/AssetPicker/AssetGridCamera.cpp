/*
 * Carries one camera shot from opening the camera to handing the stored asset to the grid. The
 * steps are chained through library callbacks: the image is written, its URL comes back, and the
 * asset is looked up by that URL. The callbacks hold this object weakly, so one that arrives after
 * it is gone does nothing. After a successful save the camera stays up until dismissCameraView is
 * called.
 */
#include "app/widgets/AssetPicker/AssetGridCamera.h"

#include "app/widgets/AssetPicker/AssetGridMessages.h"
#include "app/widgets/AssetPicker/AssetGroupViewController.h"
#include "app/widgets/AssetPicker/AssetPickerResources.h"
#include "app/widgets/AssetPicker/RectangleMessageView.h"

void AssetGridCamera::toggleCameraView() {
  camera_ = std::make_shared<UIImagePickerController>();
  camera_->setSourceType(UIImagePickerControllerSourceTypeCamera);
  camera_->setAllowsEditing(false);
  // shared_from_this requires that a shared_ptr already owns this object; otherwise it throws.
  camera_->setDelegate(std::static_pointer_cast<UIImagePickerControllerDelegate>(shared_from_this()));
  camera_->setCameraOverlayView(host_.messages->rectangleMessageView());
  host_.present(camera_);
}

void AssetGridCamera::didFinishPickingMediaWithInfo(UIImagePickerController& camera, const UIImagePickerMediaInfo& info) {
  host_.messages->showSavingMsgView();
  // A picture from another source is not written to the library; the camera just closes with the
  // done message.
  if (camera.sourceType() != UIImagePickerControllerSourceTypeCamera) {
    dismissCameraView();
    return;
  }
  saveImageToPhotoLibrary(info.image(UIImagePickerControllerOriginalImage));
}

void AssetGridCamera::imagePickerControllerDidCancel(UIImagePickerController& camera) {
  camera.dismissViewControllerAnimated(true);
  camera_.reset();
}

void AssetGridCamera::saveImageToPhotoLibrary(const UIImagePtr& image) {
  if (!image) {
    cameraFailed(AssetPickerResources::text("图片保存失败"));
    return;
  }
  ALAssetsLibraryPtr& library = host_.library();
  // library() returns a reference, so the assignment fills the host's own slot, which
  // getAssetWithAssetUrl reads later.
  if (!library) library = AssetGroupViewController::defaultAssetsLibrary();
  std::weak_ptr<AssetGridCamera> weak = weak_from_this();
  library->writeImageToSavedPhotosAlbum(
      image, static_cast<ALAssetOrientation>(image->imageOrientation()),
      [weak](const std::string& url, const std::optional<NSError>& error) {
        auto self = weak.lock();
        if (!self) return;
        if (error || url.empty()) {
          self->cameraFailed(AssetPickerResources::text("图片保存失败"));
          return;
        }
        // The URL is reported before the lookup starts, so the host learns of the shot even if its
        // asset is not found afterwards.
        self->host_.shotSaved(url);
        self->getAssetWithAssetUrl(url);
      });
}

void AssetGridCamera::getAssetWithAssetUrl(const std::string& url) {
  std::weak_ptr<AssetGridCamera> weak = weak_from_this();
  host_.library()->assetForURL(
      url,
      [weak](const ALAssetPtr& asset) {
        auto self = weak.lock();
        if (!self) return;
        // The library reports an unknown URL through this block with a null asset, not through the
        // failure block.
        if (!asset) {
          self->cameraFailed(AssetPickerResources::text("图片保存失败"));
          return;
        }
        self->host_.insertShotAsset(asset);
      },
      [weak](const NSError&) {
        if (auto self = weak.lock()) self->cameraFailed(AssetPickerResources::text("图片保存失败"));
      });
}

// A shot that cannot be saved or found again ends like a saved one: the box goes,
// the camera closes, and the grid tells why.
void AssetGridCamera::cameraFailed(const std::string& message) {
  host_.messages->rectMsgView()->dismiss();
  // camera_ is already null if the user cancelled while the save was still running.
  if (camera_) camera_->dismissViewControllerAnimated(true);
  camera_.reset();
  host_.messages->showAndDismissMessage(message, 2.0);
}

void AssetGridCamera::dismissCameraView() {
  host_.messages->dismissSaveDoneView();
  if (camera_) camera_->dismissViewControllerAnimated(true);
  camera_.reset();
}
