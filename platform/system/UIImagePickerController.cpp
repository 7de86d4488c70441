/*
 * Runs the picking of one picture, from the first screen to the delegate's answer. Loading the
 * view installs the root screen for the source; a library picture then comes in through pickImage
 * and a shot through takePicture, and each either pushes the edit screen or goes straight to
 * finishPicking. The delegate is held weakly, and the picker keeps itself alive while it reports a
 * pick or a cancel.
 */
#include "platform/system/UIImagePickerController.h"

#include <algorithm>
#include <cmath>

#include "platform/system/CameraPictureSource.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/detail/AssetPictures.h"
#include "platform/system/detail/ImagePickerAlbumsScreen.h"
#include "platform/system/detail/ImagePickerCameraScreen.h"
#include "platform/system/detail/ImagePickerEditScreen.h"

namespace image_picker_controller {

// Titles handed to the edit screen: cancel and choose for a library picture, retake and use photo
// for a shot.
constexpr const char* kChooseTitle = "选取";
constexpr const char* kCancelTitle = "取消";
constexpr const char* kRetakeTitle = "重拍";
constexpr const char* kUsePhotoTitle = "使用照片";

}  // namespace image_picker_controller

UIImagePtr UIImagePickerMediaInfo::image(std::string_view key) const {
  // Keys are compared by their text, not by pointer, so an equal string from elsewhere works as
  // well.
  if (key == UIImagePickerControllerOriginalImage) return originalImage;
  if (key == UIImagePickerControllerEditedImage) return editedImage;
  return nullptr;
}

std::string UIImagePickerMediaInfo::text(std::string_view key) const {
  if (key == UIImagePickerControllerMediaType) return mediaType;
  if (key == UIImagePickerControllerReferenceURL) return referenceURL;
  return {};
}

bool UIImagePickerMediaInfo::contains(std::string_view key) const {
  if (key == UIImagePickerControllerMediaType) return true;
  if (key == UIImagePickerControllerOriginalImage) return originalImage != nullptr;
  if (key == UIImagePickerControllerEditedImage) return editedImage != nullptr;
  // The crop rectangle has no getter by key: contains tells whether it is there, and the field
  // gives it.
  if (key == UIImagePickerControllerCropRect) return cropRect.has_value();
  if (key == UIImagePickerControllerReferenceURL) return !referenceURL.empty();
  return false;
}

void UIImagePickerControllerDelegate::imagePickerControllerDidCancel(UIImagePickerController& picker) {
  // A delegate that overrides this takes over the dismissing.
  picker.dismissViewControllerAnimated(true);
}

UIImagePickerController::UIImagePickerController() = default;
UIImagePickerController::~UIImagePickerController() = default;

bool UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType sourceType) {
  switch (sourceType) {
    case UIImagePickerControllerSourceTypePhotoLibrary:
    case UIImagePickerControllerSourceTypeSavedPhotosAlbum: return true;
    case UIImagePickerControllerSourceTypeCamera: return CameraPictureSource::isAvailable();
  }
  // Reached only by a value outside the enum, as the switch covers each source.
  return false;
}

bool UIImagePickerController::isCameraDeviceAvailable(UIImagePickerControllerCameraDevice) {
  // The device is ignored: front and rear get the same answer.
  return CameraPictureSource::isAvailable();
}

std::vector<std::string> UIImagePickerController::availableMediaTypesForSourceType(
    UIImagePickerControllerSourceType sourceType) {
  if (!isSourceTypeAvailable(sourceType)) return {};
  if (sourceType == UIImagePickerControllerSourceTypeCamera) return {kUTTypeImage};
  return {kUTTypeImage, kUTTypeMovie};
}

void UIImagePickerController::setDelegate(std::weak_ptr<UIImagePickerControllerDelegate> delegate) {
  // The base class is given its delegate separately, so both are set together; an expired delegate
  // clears the base's.
  delegate_ = delegate;
  if (auto shared = delegate.lock())
    UINavigationController::setDelegate(std::static_pointer_cast<UINavigationControllerDelegate>(shared));
  else
    UINavigationController::setDelegate(std::weak_ptr<UINavigationControllerDelegate>());
}

void UIImagePickerController::setCameraOverlayView(std::shared_ptr<UIView> view) {
  overlay_ = std::move(view);
  // A camera screen already on the stack is refreshed to take up the change; other screens are
  // passed over.
  for (const auto& screen : viewControllers())
    if (auto* camera = dynamic_cast<ImagePickerCameraScreen*>(screen.get())) camera->refresh();
}

void UIImagePickerController::setShowsCameraControls(bool shows) {
  showsCameraControls_ = shows;
  for (const auto& screen : viewControllers())
    if (auto* camera = dynamic_cast<ImagePickerCameraScreen*>(screen.get())) camera->refresh();
}

unsigned UIImagePickerController::supportedInterfaceOrientations() const { return UIInterfaceOrientationMaskPortrait; }

bool UIImagePickerController::filtersPhotosOnly() const {
  // True unless movies are asked for, so an empty list also means photos only.
  return std::find(mediaTypes_.begin(), mediaTypes_.end(), kUTTypeMovie) == mediaTypes_.end();
}

void UIImagePickerController::viewDidLoad() {
  UINavigationController::viewDidLoad();
  rootScreens();
}

void UIImagePickerController::rootScreens() {
  // Weak because the picker owns these screens: a strong pointer kept by one of them would form a
  // cycle, and neither would be freed.
  const std::weak_ptr<UIImagePickerController> self =
      std::static_pointer_cast<UIImagePickerController>(sharedController());
  if (sourceType_ == UIImagePickerControllerSourceTypeCamera) {
    setNavigationBarHidden(true);
    setViewControllers({std::make_shared<ImagePickerCameraScreen>(self)});
  } else {
    setViewControllers({std::make_shared<ImagePickerAlbumsScreen>(
        self, sourceType_ == UIImagePickerControllerSourceTypeSavedPhotosAlbum)});
  }
}

bool UIImagePickerController::takePicture() {
  if (sourceType_ != UIImagePickerControllerSourceTypeCamera) return false;
  const MediaAuthorization access = MediaAccess::status(MediaService::Camera);
  // An undetermined status is let through to the picture source; only a refusal stops here.
  if (access == MediaAuthorization::Denied || access == MediaAuthorization::Restricted) return false;
  const UIImagePtr picture = CameraPictureSource::takePicture();
  if (!picture) return false;
  // With controls the shot is reviewed even when editing is off. The empty string is the reference
  // URL, which a fresh shot does not have.
  if (showsCameraControls_) {
    pushViewController(std::make_shared<ImagePickerEditScreen>(
                           std::static_pointer_cast<UIImagePickerController>(sharedController()), picture, "",
                           allowsEditing_, image_picker_controller::kRetakeTitle,
                           image_picker_controller::kUsePhotoTitle),
                       false);
    return true;
  }
  UIImagePickerMediaInfo info;
  info.originalImage = picture;
  if (allowsEditing_) {
    // No one framed it: the centre square.
    const CGSize size = picture->size();
    // A picture of 1200 by 900 points at scale 1 gives a side of 900 and a rectangle at (150, 0);
    // the edited image is then limited to 640 pixels a side. One of 300 by 400 gives a rectangle
    // at (0, 50) and keeps its 300 pixels.
    const CGFloat side = std::min(size.width, size.height);
    info.cropRect = CGRectMake((size.width - side) / 2, (size.height - side) / 2, side, side);
    const int pixels = static_cast<int>(std::min(kEditedPixelSide, std::floor(side * picture->scale())));
    // At least one pixel a side, even when the floor above gives zero.
    info.editedImage = AssetPictures::cropped(*picture, *info.cropRect, std::max(pixels, 1), std::max(pixels, 1));
  }
  finishPicking(std::move(info));
  return true;
}

void UIImagePickerController::pickImage(const UIImagePtr& original, const std::string& referenceURL) {
  // A missing picture is ignored and the picker stays open.
  if (!original) return;
  if (allowsEditing_) {
    pushViewController(std::make_shared<ImagePickerEditScreen>(
                           std::static_pointer_cast<UIImagePickerController>(sharedController()), original,
                           referenceURL, true, image_picker_controller::kCancelTitle,
                           image_picker_controller::kChooseTitle),
                       true);
    return;
  }
  // Without editing, the edited image and the crop rectangle stay unset.
  UIImagePickerMediaInfo info;
  info.originalImage = original;
  info.referenceURL = referenceURL;
  finishPicking(std::move(info));
}

void UIImagePickerController::finishPicking(UIImagePickerMediaInfo info) {
  // Held for the call: the delegate may dismiss and drop the picker.
  const auto self = std::static_pointer_cast<UIImagePickerController>(sharedController());
  // With the delegate gone the pick is dropped and the picker stays on screen.
  if (auto delegate = delegate_.lock()) delegate->didFinishPickingMediaWithInfo(*this, info);
}

void UIImagePickerController::cancel() {
  const auto self = std::static_pointer_cast<UIImagePickerController>(sharedController());
  // A delegate without its own cancel handling runs the default, which dismisses too, so the
  // picker closes unless an override decides otherwise.
  if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidCancel(*this);
  else dismissViewControllerAnimated(true);
}
