#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"

class UIImagePickerController;

enum UIImagePickerControllerSourceType {
  UIImagePickerControllerSourceTypePhotoLibrary = 0,
  UIImagePickerControllerSourceTypeCamera = 1,
  UIImagePickerControllerSourceTypeSavedPhotosAlbum = 2,
};

enum UIImagePickerControllerCameraDevice {
  UIImagePickerControllerCameraDeviceRear = 0,
  UIImagePickerControllerCameraDeviceFront = 1,
};

inline constexpr const char* UIImagePickerControllerMediaType = "UIImagePickerControllerMediaType";
inline constexpr const char* UIImagePickerControllerOriginalImage = "UIImagePickerControllerOriginalImage";
inline constexpr const char* UIImagePickerControllerEditedImage = "UIImagePickerControllerEditedImage";
inline constexpr const char* UIImagePickerControllerCropRect = "UIImagePickerControllerCropRect";
inline constexpr const char* UIImagePickerControllerReferenceURL = "UIImagePickerControllerReferenceURL";
inline constexpr const char* kUTTypeImage = "public.image";
inline constexpr const char* kUTTypeMovie = "public.movie";

// What a pick hands over (the platform's info dictionary): the media type, the
// picture as taken or stored (upright through its orientation), with editing the
// square the user framed and its rectangle in the original's points, and for a
// picture of the library its asset URL.
struct UIImagePickerMediaInfo {
  std::string mediaType = kUTTypeImage;
  UIImagePtr originalImage;
  UIImagePtr editedImage;
  std::optional<CGRect> cropRect;
  std::string referenceURL;

  // By the keys above: the original or edited image (nullptr for another key or none).
  UIImagePtr image(std::string_view key) const;
  // The media type or the reference URL ("" for another key or none).
  std::string text(std::string_view key) const;
  bool contains(std::string_view key) const;
};

// Both operations are optional. Without an answer to the cancel the picker
// dismisses itself.
class UIImagePickerControllerDelegate : public virtual UINavigationControllerDelegate {
 public:
  virtual void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) {
    (void)picker;
    (void)info;
  }
  virtual void imagePickerControllerDidCancel(UIImagePickerController& picker);
};

// The system's picker of one picture: from the photo library (its albums, then an
// album's grid), from the saved photos' album alone, or from the camera (a shot of
// CameraPictureSource, then a review). With editing the user frames a square of the
// picture before choosing it. The picker is a navigation controller, so a delegate
// may push screens of its own inside it; it never dismisses itself after a pick.
// Presented modally, on the main thread. Portrait only.
class UIImagePickerController : public UINavigationController {
 public:
  // The side of the editing square on screen, in points, and the largest side of the
  // edited image in pixels (the screen's width).
  static constexpr CGFloat kCropSide = 320;
  static constexpr double kEditedPixelSide = 640;

  UIImagePickerController();
  ~UIImagePickerController() override;

  static bool isSourceTypeAvailable(UIImagePickerControllerSourceType sourceType);
  static bool isCameraDeviceAvailable(UIImagePickerControllerCameraDevice cameraDevice);
  static std::vector<std::string> availableMediaTypesForSourceType(UIImagePickerControllerSourceType sourceType);

  UIImagePickerControllerSourceType sourceType() const { return sourceType_; }
  // Read when the view loads; set it before presenting.
  void setSourceType(UIImagePickerControllerSourceType sourceType) { sourceType_ = sourceType; }
  const std::vector<std::string>& mediaTypes() const { return mediaTypes_; }
  void setMediaTypes(std::vector<std::string> mediaTypes) { mediaTypes_ = std::move(mediaTypes); }
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
  UIImagePickerControllerCameraDevice cameraDevice() const { return cameraDevice_; }
  void setCameraDevice(UIImagePickerControllerCameraDevice device) { cameraDevice_ = device; }
  // Laid over the camera's view, above its controls.
  const std::shared_ptr<UIView>& cameraOverlayView() const { return overlay_; }
  void setCameraOverlayView(std::shared_ptr<UIView> view);
  // Without them the screen shows only the picture and the overlay, and a shot made
  // with takePicture is handed over at once.
  bool showsCameraControls() const { return showsCameraControls_; }
  void setShowsCameraControls(bool shows);

  std::shared_ptr<UIImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
  // Also the navigation controller's delegate.
  void setDelegate(std::weak_ptr<UIImagePickerControllerDelegate> delegate);

  // The camera's shutter. False when the source is not the camera or no picture came.
  bool takePicture();

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override;
  bool shouldAutorotate() const override { return false; }

  // For the picker's own screens: hand over a picture (an asset URL for the library's).
  // With editing and no square yet, the review with the square comes first.
  void pickImage(const UIImagePtr& original, const std::string& referenceURL);
  void finishPicking(UIImagePickerMediaInfo info);
  void cancel();
  bool filtersPhotosOnly() const;

 private:
  void rootScreens();

  UIImagePickerControllerSourceType sourceType_ = UIImagePickerControllerSourceTypePhotoLibrary;
  std::vector<std::string> mediaTypes_{kUTTypeImage};
  bool allowsEditing_ = false;
  UIImagePickerControllerCameraDevice cameraDevice_ = UIImagePickerControllerCameraDeviceRear;
  std::shared_ptr<UIView> overlay_;
  bool showsCameraControls_ = true;
  std::weak_ptr<UIImagePickerControllerDelegate> delegate_;
};
