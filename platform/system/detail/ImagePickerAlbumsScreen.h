#pragma once

#include <memory>
#include <vector>

#include "platform/system/ALAssetsGroup.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/UITableViewController.h"

class UIImagePickerController;

// The image picker's list of the library's albums (saved photos first), each with
// its poster, name and count; a tap opens the album's grid. Refused access shows a
// notice instead.
class ImagePickerAlbumsScreen : public UITableViewController {
 public:
  static constexpr CGFloat kRowHeight = 64;
  static constexpr const char* kTitle = "照片";
  static constexpr const char* kDeniedTitle = "此应用没有权限访问您的照片或视频。";

  // With `opensSavedPhotos`, the saved photos' grid opens by itself once the albums are listed.
  ImagePickerAlbumsScreen(std::weak_ptr<UIImagePickerController> picker, bool opensSavedPhotos);

  void viewDidLoad() override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  const std::vector<ALAssetsGroupPtr>& groups() const { return groups_; }
  // Opens the grid of album `index`.
  void openAlbum(size_t index, bool animated);

 private:
  void showDenied(const NSError& error);

  std::weak_ptr<UIImagePickerController> picker_;
  bool opensSavedPhotos_;
  std::shared_ptr<ALAssetsLibrary> library_ = std::make_shared<ALAssetsLibrary>();
  std::vector<ALAssetsGroupPtr> groups_;
  std::vector<ALAssetsGroupPtr> listing_;
};
