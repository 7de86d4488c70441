#pragma once

#include <memory>

#include "platform/ui/UIViewController.h"

class UIImagePickerController;
class UIImageView;

// The camera inside the image picker: the picture the next shot will give, as the
// viewfinder; under it the bar with "取消" and the shutter; the picker's overlay view
// on top. Without camera controls only the picture and the overlay show.
class ImagePickerCameraScreen : public UIViewController {
 public:
  static constexpr CGFloat kBarHeight = 96;
  static constexpr long kShutterTag = 2901;
  static constexpr long kBarTag = 2902;

  explicit ImagePickerCameraScreen(std::weak_ptr<UIImagePickerController> picker);

  void loadView() override;
  void viewWillAppear(bool animated) override;
  // The picker's overlay and controls changed.
  void refresh();

 private:
  std::weak_ptr<UIImagePickerController> picker_;
  std::shared_ptr<UIImageView> viewfinder_;
  std::shared_ptr<UIView> bar_;
  std::shared_ptr<UIView> overlay_;
};
