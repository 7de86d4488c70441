#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"

class UIImagePickerController;
class UIImageView;
class UIGestureRecognizer;

// The review of one picture inside the image picker: with `square`, the picture
// under a square the user moves it in (the edited image is that square); without,
// the whole picture fitted. The left button goes back (another picture, or another
// shot), the right one hands the picture over.
class ImagePickerEditScreen : public UIViewController {
 public:
  static constexpr CGFloat kBarHeight = 72;

  ImagePickerEditScreen(std::weak_ptr<UIImagePickerController> picker, UIImagePtr original, std::string referenceURL,
                        bool square, std::string backTitle, std::string chooseTitle);

  void loadView() override;
  void viewWillAppear(bool animated) override;

  // The square in the original's points, as it stands now.
  CGRect cropRect();
  void choose();
  void back();

 private:
  void moveImage(UIGestureRecognizer& recognizer);
  CGRect squareFrame();

  std::weak_ptr<UIImagePickerController> picker_;
  UIImagePtr original_;
  std::string referenceURL_;
  bool square_;
  std::string backTitle_, chooseTitle_;
  std::shared_ptr<UIImageView> imageView_;
  CGFloat displayScale_ = 1;  // screen points per point of the original
  CGPoint panStart_;
};
