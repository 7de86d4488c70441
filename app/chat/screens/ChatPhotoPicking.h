#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "platform/system/UIImagePickerController.h"

class UIAlertView;
class UIImage;
class UIImageView;
class UIView;
class UIViewController;

// The photos of the chat screen: the camera (after its permission), the album
// picker (at most nine pictures), reading the picked pictures from the photo
// library, and the newest saved photo offered over the open more panel. Every
// picture leaves through the host's `send`; the host presents the pickers.
class ChatPhotoPicking : public AssetPickerControllerDelegate,
                         public UIImagePickerControllerDelegate,
                         public std::enable_shared_from_this<ChatPhotoPicking> {
 public:
  static constexpr const char* kLatestPhotoTitle = "您可能要发送的照片:";
  static constexpr size_t kMaxPickedPhotos = 9;

  struct Host {
    // Shows a picker over the host.
    std::function<void(const std::shared_ptr<UIViewController>&)> present;
    // Sends one picture into the conversation.
    std::function<void(const std::shared_ptr<UIImage>&)> send;
    std::function<void()> hideKeyboard;
    // Whether the more panel is open (the offered photo shows only then).
    std::function<bool()> panelOpen;
    // Where the offered photo is placed (it stands 120 points over the bar with
    // its open panel, `panelHeight` high, at the right edge).
    UIView* parent = nullptr;
    double panelHeight = 0;
  };

  explicit ChatPhotoPicking(Host host);
  ~ChatPhotoPicking() override;
  static std::shared_ptr<ChatPhotoPicking> make(Host host) { return std::make_shared<ChatPhotoPicking>(std::move(host)); }

  // A picture with its shorter side at most 1080, the aspect kept and the longer
  // side rounded up; a smaller one as it is.
  static std::shared_ptr<UIImage> getMaxScaleImage(const std::shared_ptr<UIImage>& image);
  // What the album picker's answer sends: the first nine, in the picker's order.
  static std::vector<std::string> pickedAssetURLs(const std::vector<std::string>& picked);

  // The pictures of the asset addresses in order: capped full-size ones, or thumbnails.
  std::vector<std::shared_ptr<UIImage>> getImagesWithALAssetURLs(const std::vector<std::string>& urls,
                                                                 bool isThumbnail);
  // The reads of the newer photo library: the URLs' assets, else the photo
  // stream's by the ids in the URLs; in the URLs' order, each read before the next.
  std::vector<std::shared_ptr<UIImage>> getImages4IOS8xWithALAssetURLs(const std::vector<std::string>& urls,
                                                                       bool isThumbnail);
  std::vector<std::shared_ptr<UIImage>> getImages4IOS7WithALAssetURLs(const std::vector<std::string>& urls,
                                                                      bool isThumbnail);
  const std::vector<std::string>& arrSelectedAssetUrl() const { return selectedAssetURLs_; }
  // Sends the album's pictures in order, each through the size rule; unreadable ones
  // are left out.
  void sendPickedImages(const std::vector<std::shared_ptr<UIImage>>& images);

  // 1: the album picker; any other value the camera.
  void selectPhotos(int source);
  void btnAddImagePressed();
  // The camera once the platform allows it; its permission alert when refused.
  void takePicture();
  // The camera's permission alert ("请在您的设备的“设置-隐私-相机”选项中，允许…访问您的相机").
  void showAllowVideoAlert();
  UIAlertView* cameraAlert() const { return cameraAlert_.get(); }
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
  void didFinishPickingAssets(AssetPickerController& picker, const std::vector<AssetPickerEntry>& result) override;

  // The newest saved photo when it is fresh and not sent yet (user defaults
  // "imageAssetUrl" and "didSent"); `completion` runs on the main queue, with
  // nullptr when there is none to offer.
  void getLatestPhoto(std::function<void(std::shared_ptr<UIImage>)> completion);
  // The panel opened (the photo is looked up and offered while it stays open) or closed.
  void panelChanged(bool open);
  void tapLatestPhotoAction();
  UIView& latestPhotoView();
  const std::shared_ptr<UIImage>& latestPhoto() const { return latestPhoto_; }

 private:
  Host host_;
  std::shared_ptr<UIView> latestPhotoView_;
  std::shared_ptr<UIImageView> latestPhotoImageView_;
  std::shared_ptr<UIImage> latestPhoto_;
  std::vector<std::string> selectedAssetURLs_;
  std::shared_ptr<UIAlertView> cameraAlert_;
};
