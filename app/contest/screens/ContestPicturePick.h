#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImage.h"

class UIButton;
class UIView;
class UIViewController;

// The submission form's one picture: the add button, the sheet "添加照片" ("相册",
// and "拍照" when there is a camera), the platform's picker, and the chosen picture
// kept as a JPEG (a shot also goes to the album), its thumbnail then filling the
// button. The form owns it and makes it once.
class ContestPicturePick : public UIActionSheetDelegate,
                           public UIImagePickerControllerDelegate,
                           public std::enable_shared_from_this<ContestPicturePick> {
 public:
  static constexpr const char* kAddImage = "eb_takepart_add_btn.png";
  static constexpr const char* kSheetTitle = "添加照片";
  static constexpr const char* kAlbumTitle = "相册";
  static constexpr const char* kCameraTitle = "拍照";
  static constexpr double kJpegQuality = 0.8;

  struct Host {
    // The screen the picker shows over; null while there is none.
    std::function<UIViewController*()> holder;
    // Where the sheet shows.
    std::function<UIView*()> sheetParent;
    std::function<void()> hideKeyboard;
  };

  explicit ContestPicturePick(Host host) : host_(std::move(host)) {}
  ~ContestPicturePick() override;
  static std::shared_ptr<ContestPicturePick> make(Host host) {
    return std::make_shared<ContestPicturePick>(std::move(host));
  }

  // The add button in `parent`.
  void createAddButton(UIView& parent);
  void addButtonDown();
  // Takes a chosen picture as a pick from the album would.
  void takePicture(const UIImagePtr& image, bool fromCamera);
  // No picture, and the add button as it was.
  void clear();

  const std::vector<uint8_t>& pictureData() const { return pictureData_; }
  UIButton& addButton() const { return *addButton_; }
  UIActionSheet* actionSheet() const { return sheet_.get(); }

  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override;

 private:
  void openPicker(UIImagePickerControllerSourceType source);

  Host host_;
  std::shared_ptr<UIButton> addButton_;
  std::shared_ptr<UIActionSheet> sheet_;
  std::vector<uint8_t> pictureData_;
  PerformToken thumbnailTask_;
};
