/*
 * Leads the user from the add button through the action sheet and the system picker to
 * takePicture(), where the choice becomes JPEG bytes at once and a button thumbnail a moment
 * later. addButton_ must exist before a picture is taken or cleared, so createAddButton() comes
 * first. The object hands itself out as delegate through shared_from_this(), so it has to be held
 * by a shared_ptr, as make() arranges.
 */
#include "app/contest/screens/ContestPicturePick.h"

#include "app/widgets/MyImageStyle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"

// A thumbnail still waiting on the main run loop is dropped with its owner.
ContestPicturePick::~ContestPicturePick() { thumbnailTask_.cancel(); }

void ContestPicturePick::createAddButton(UIView& parent) {
  auto image = UIImage::imageNamed(kAddImage);
  // Without the image the button still gets a 60 by 60 area to tap, and takePicture() later fits
  // the thumbnail to that same size.
  const CGSize size = image ? image->size() : CGSizeMake(60, 60);
  addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addButton_->setFrame(CGRectMake(15, 10, size.width, size.height));
  addButton_->setImage(image, UIControlStateNormal);
  std::weak_ptr<ContestPicturePick> weak = weak_from_this();
  // The button is owned here, so a strong capture in its handler would form a cycle and keep both
  // alive.
  addButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto pick = weak.lock()) pick->addButtonDown();
  }, UIControlEventTouchUpInside, this);
  parent.addSubview(addButton_);
}

void ContestPicturePick::addButtonDown() {
  if (host_.hideKeyboard) host_.hideKeyboard();
  // The album title has to stay first, because clickedButtonAtIndex() reads index 0 as the album
  // and any other accepted index as the camera.
  std::vector<std::string> titles{kAlbumTitle};
  if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera))
    titles.push_back(kCameraTitle);
  sheet_ = UIActionSheet::create(kSheetTitle, std::static_pointer_cast<UIActionSheetDelegate>(shared_from_this()),
                                 std::string("取消"), std::nullopt, titles);
  sheet_->showInView(host_.sheetParent ? host_.sheetParent() : nullptr);
}

void ContestPicturePick::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  // Only the sheet shown last is answered; a late click from an earlier one is ignored.
  if (&sheet != sheet_.get()) return;
  // Holds the sheet through the rest of the call, since sheet_ may be its last owner and `sheet`
  // is still read after the reset.
  auto keep = sheet_;
  sheet_.reset();
  if (buttonIndex == sheet.cancelButtonIndex() || buttonIndex < 0) return;
  openPicker(buttonIndex == 0 ? UIImagePickerControllerSourceTypePhotoLibrary : UIImagePickerControllerSourceTypeCamera);
}

void ContestPicturePick::openPicker(UIImagePickerControllerSourceType source) {
  UIViewController* holder = host_.holder ? host_.holder() : nullptr;
  if (!holder) return;
  auto picker = std::make_shared<UIImagePickerController>();
  picker->setSourceType(source);
  picker->setAllowsEditing(false);
  picker->setDelegate(std::static_pointer_cast<UIImagePickerControllerDelegate>(shared_from_this()));
  holder->presentViewController(picker, true);
}

void ContestPicturePick::didFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                     const UIImagePickerMediaInfo& info) {
  takePicture(info.originalImage, picker.sourceType() == UIImagePickerControllerSourceTypeCamera);
  picker.dismissViewControllerAnimated(true);
}

void ContestPicturePick::imagePickerControllerDidCancel(UIImagePickerController& picker) {
  picker.dismissViewControllerAnimated(true);
}

void ContestPicturePick::takePicture(const UIImagePtr& image, bool fromCamera) {
  if (!image) return;
  // A shot also goes to the album; its outcome is not reported.
  if (fromCamera)
    MainQueueReply::runUnanswered(DispatchQueue::global(), [image] {
      UIImageWriteToSavedPhotosAlbum(image, [](const UIImagePtr&, const std::optional<NSError>&) {});
    });
  std::vector<uint8_t> jpeg = UIImageJPEGRepresentation(*image, kJpegQuality);
  // A failed encoding returns before anything is replaced, so the earlier picture and its
  // thumbnail stay.
  if (jpeg.empty()) return;
  pictureData_ = std::move(jpeg);
  const bool retina = UIScreen::mainScreen().scale() > 1;
  const UIImagePtr thumbnail = MyImageStyle().imageThatBestFit(image, addButton_->bounds().size, retina);
  // With two quick picks, only the second thumbnail reaches the button, matching the bytes in
  // pictureData_.
  thumbnailTask_.cancel();
  std::weak_ptr<ContestPicturePick> weak = weak_from_this();
  thumbnailTask_ = RunLoop::main().performAfter(0.1, [weak, thumbnail] {
    auto pick = weak.lock();
    // An emptied picture means clear() has already restored the button, which must not be painted
    // over.
    if (!pick || pick->pictureData_.empty()) return;
    // As the background, so that it fills the button whatever its scale.
    pick->addButton_->setImage(nullptr, UIControlStateNormal);
    pick->addButton_->setBackgroundImage(thumbnail, UIControlStateNormal);
    pick->addButton_->layer().setBorderWidth(1);
    pick->addButton_->layer().setBorderColor(UIColor::colorWithRGB255(102, 102, 102));
    pick->addButton_->layer().setCornerRadius(5);
    pick->addButton_->layer().setMasksToBounds(true);
  });
}

void ContestPicturePick::clear() {
  pictureData_.clear();
  // Otherwise a pick made less than 0.1 seconds ago could still put its thumbnail on the restored
  // button.
  thumbnailTask_.cancel();
  addButton_->setBackgroundImage(nullptr, UIControlStateNormal);
  addButton_->setImage(UIImage::imageNamed(kAddImage), UIControlStateNormal);
  addButton_->layer().setBorderWidth(0);
  addButton_->layer().setCornerRadius(0);
}
