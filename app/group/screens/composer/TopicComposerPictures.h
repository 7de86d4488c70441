#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/group/screens/widgets/ImageBarView.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "platform/core/Json.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"

class TopicPublisher;
class UIImage;
class UIView;
class UIViewController;

// The pictures of a composer (the group composers', the notice and homework
// composers'): the taps of its picture grid, the source sheet ("拍照" when there is
// a camera, "从相册选择"), the album, the camera after its permission (its alert
// when refused) with the shot kept in the saved photos, and the viewer over the
// pictures, where one can be deleted. The pictures are the host's lists (an edit's
// kept ones first, then the new ones); each change goes out through the host's
// `changed`, which redraws the grid. The composer owns it and makes it once.
class TopicComposerPictures : public ImageBarViewDelegate,
                              public AssetPickerControllerDelegate,
                              public UIImagePickerControllerDelegate,
                              public UIAlertViewDelegate,
                              public UIActionSheetDelegate,
                              public ImagePreviewViewControllerDelegate,
                              public std::enable_shared_from_this<TopicComposerPictures> {
 public:
  static constexpr const char* kCameraChoice = "拍照";
  static constexpr const char* kAlbumChoice = "从相册选择";

  // The lists the pictures live in: an edit's kept pictures (the full pictures and
  // their thumbnails; either may be absent) before the new ones (album addresses),
  // and how many pictures the album may hold with the kept ones. No `added` list:
  // the composer has no pictures now.
  struct Lists {
    std::vector<std::string>* keptFull = nullptr;
    std::vector<std::string>* keptThumbnails = nullptr;
    std::vector<std::string>* added = nullptr;
    long limit = 9;
  };

  struct Host {
    // The composer's pictures, asked for at each use.
    std::function<Lists()> lists;
    // Shows the album or the camera over the composer.
    std::function<void(const std::shared_ptr<UIViewController>&)> present;
    // Shows the picture viewer.
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
    std::function<void()> hideKeyboard;
    // The publisher's pictures changed.
    std::function<void()> changed;
    // Where the source sheet shows; without it the grid's add tile opens the album.
    std::function<UIView*()> sheetParent;
    // The grid grew or lost a row (the grid then asks for no row changes without it).
    std::function<void()> rowsChanged;
    // A long press began on the grid.
    std::function<void()> longPressBegan;
    // The camera's refusal alert was closed.
    std::function<void()> cameraAlertClosed;
    // The viewer over `addresses` at `index`, told of deletions through `delegate`;
    // without it the composers' own viewer (no saving, no zoom).
    std::function<std::shared_ptr<UIViewController>(const std::vector<std::string>& addresses, int64_t index,
                                                    std::weak_ptr<ImagePreviewViewControllerDelegate> delegate)>
        viewer;
  };

  // The lists of a publisher's pictures (its kept ones and new ones, its limit).
  static std::function<Lists()> listsOf(std::function<TopicPublisher*()> publisher);

  explicit TopicComposerPictures(Host host) : host_(std::move(host)) {}
  static std::shared_ptr<TopicComposerPictures> make(Host host) {
    return std::make_shared<TopicComposerPictures>(std::move(host));
  }

  // How many pictures the composer holds, kept and new.
  int64_t count() const;
  // The grid's items: the kept pictures' thumbnails, the new ones', and the add tile
  // while there are fewer than `limit`. A new picture whose asset is gone leaves the
  // host's list.
  std::vector<ImageBarItem> gridItems(int64_t limit, const std::shared_ptr<UIImage>& addTile);
  // The kept pictures of an edit, in place of those listed: each entry's "imgUrl" and
  // "litimg" (the full picture and its thumbnail) that are texts.
  void keepPictures(const Json& entries);
  // A new picture (an album address) joins the new ones.
  void appendPicture(const std::string& address);
  // Removes picture `index` of the grid's order; an index past the pictures does nothing.
  void removePicture(int64_t index);

  void showActionSheetView();
  UIActionSheet* sourceSheet() const { return sourceSheet_.get(); }
  void btnAddImagePressed();
  // The camera, once the platform allows it; nothing on a device without one.
  void takePicture();
  void showAllowVideoAlert();
  UIAlertView* cameraAlert() const { return cameraAlert_.get(); }
  // The pictures, kept ones first, in the viewer at `index`.
  void showImagePreviewView(int64_t index);

  // The grid's, the pickers', the sheet's, the alert's and the viewer's events.
  void didSelectItemAtIndex(int64_t index, int64_t style) override;
  void didDeleteItemAtIndex(int64_t index, int64_t style) override;
  bool answersDidRowChange() const override { return static_cast<bool>(host_.rowsChanged); }
  void didRowChange(int64_t change, int64_t style) override;
  void didLongPressGestureRecognizerWillBeginWithBarViewStyle(int64_t style) override;
  void didFinishPickingAssets(AssetPickerController& picker, const std::vector<AssetPickerEntry>& result) override;
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void imagePreviewDidDeleteWithIndex(int64_t index) override { removePicture(index); }

 private:
  void openCamera();
  // How many kept pictures the grid shows (one per thumbnail).
  static int64_t keptCount(const Lists& lists);
  bool offersCamera() const;
  void hideKeyboard() const {
    if (host_.hideKeyboard) host_.hideKeyboard();
  }

  Host host_;
  std::shared_ptr<UIActionSheet> sourceSheet_;
  std::shared_ptr<UIAlertView> cameraAlert_;
};
