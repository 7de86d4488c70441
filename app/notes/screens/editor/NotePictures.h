#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/notes/screens/NoteTool.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "platform/system/UIImagePickerController.h"

class NoteImageInfo;
class UIImage;
class UIViewController;

// The pictures of the note editor: the album picker (at most nine a time, videos
// of five seconds or more), the camera after its permission, the picked items read
// one at a time on the editor's picture queue and a camera photo saved to the album
// first, each registered in the notes database and kept in the image cache under
// its id; and the viewer of the note's pictures, whose delete takes the picture out
// of the note. It asks the editor only through its `Host`.
class NotePictures : public AssetPickerControllerDelegate,
                     public UIImagePickerControllerDelegate,
                     public ImagePreviewViewControllerDelegate,
                     public std::enable_shared_from_this<NotePictures> {
 public:
  static constexpr long kMaximumPictures = 9;
  static constexpr const char* kAssetQueueLabel = "noteEditorAssets";

  struct Host {
    // Shows a picker over the editor; pushes the viewer.
    std::function<void(const std::shared_ptr<UIViewController>&)> present;
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
    // A picker is about to open (the editor's bar shows "完成").
    std::function<void()> pickerOpening;
    // The camera is refused: the editor shows `message`.
    std::function<void(const std::string& message)> cameraDenied;
    // Puts the registered pictures in at the caret.
    std::function<void(const std::vector<std::shared_ptr<NoteImageInfo>>&)> insert;
    // The note's blocks, and the removal of the picture in row `row`.
    std::function<const NoteTool::Blocks&()> blocks;
    std::function<void(int64_t row)> removePictureAt;
  };

  explicit NotePictures(Host host);

  // The bar's album and camera buttons.
  void photoItemAction();
  void cameraItemAction();
  // Reads the picked items in order, one at a time, and inserts the pictures.
  void insertPickedAssets(const std::vector<AssetPickerEntry>& entries);
  // Saves a camera photo to the album on a thread of its own and inserts it;
  // `inserted` runs on the main thread after the insertion (nothing for a failed save).
  void saveImageToPhotoLibrary(const std::shared_ptr<UIImage>& photo, std::function<void()> inserted = {});

  // The picture addresses the viewer lists, in the note's order.
  std::vector<std::string> previewAddresses() const;
  // A picture row's address was tapped: opens the viewer at that picture.
  void previewPicture(const std::string& address);

  void didFinishPickingAssets(AssetPickerController& picker, const std::vector<AssetPickerEntry>& result) override;
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
  void imagePreviewDidDeleteWithIndex(int64_t index) override;

 private:
  void openCamera();

  Host host_;
};
