#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/RecordVoiceVC.h"
#include "app/widgets/VoiceRecognizerPopView.h"
#include "platform/core/Json.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"

class UIImage;
class WebAppViewController;

// The web-app host's photo and voice services for its page: "CLIENT_CHOOSE_IMAGE"
// (a source sheet, the camera after its access check, the system picker for one
// cropped image, the multi-select picker for up to nine; the files go back as
// "CLIENT_CHOOSE_IMAGE_RESULT"), "CLIENT_PREVIEW_IMAGES" (the image viewer, by
// name), "CLIENT_VOICE_RECORD" (the recorder; the clip goes back as Base64) and
// "CLIENT_SPEECH_RECOGNIZER" (the dictation pop-up on the window). Only camera
// shots are written to the album: a picked photo is there already. Made by the
// host (holds it weakly); main thread.
class PageMediaCommands : public UIActionSheetDelegate,
                          public UIImagePickerControllerDelegate,
                          public AssetPickerControllerDelegate,
                          public RecordVoiceVCDelegate,
                          public VoiceRecognizerPopViewDelegate,
                          public std::enable_shared_from_this<PageMediaCommands> {
  struct Passkey {};

 public:
  static constexpr const char* kTakePhotoTitle = "拍照";
  static constexpr const char* kAlbumTitle = "从相册选择";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kOkTitle = "确定";
  static constexpr double kShortSideLimit = 1080;
  static constexpr float kJpegQuality = 0.6f;
  static constexpr size_t kMaximumFiles = 9;
  static constexpr double kShortestVideo = 5;
  static constexpr long kRecognizerTag = 23456;

  static std::shared_ptr<PageMediaCommands> create(std::weak_ptr<WebAppViewController> host);
  PageMediaCommands(Passkey, std::weak_ptr<WebAppViewController> host);

  // --- images ---
  void showChooseImageUserInfor(const Json& userInfo);
  void showImagePreviewWithUserInfor(const Json& userInfo);
  bool singleImage() const { return singleImage_; }
  // The image with its short side at most 1080 (the long side rounded up); nullptr
  // when the scaler refuses the size.
  static std::shared_ptr<UIImage> getMaxScaleImage(const UIImage& image);
  // JPEG at quality 0.6.
  static std::vector<uint8_t> getOrderQualityImageData(const UIImage& image);
  // The file record of a prepared image; null when it cannot be prepared.
  static Json fileRecordOfImage(const UIImage& image, const std::string& name);

  // --- voice ---
  void setUpRecordVoice();
  void showVoiceRecognizer();

  // UIActionSheetDelegate
  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;
  // UIImagePickerControllerDelegate
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  // AssetPickerControllerDelegate
  void didFinishPickingAssets(AssetPickerController& picker, const std::vector<AssetPickerEntry>& result) override;
  // RecordVoiceVCDelegate
  void andVoiceType(RecordVoiceVC& recorder, const std::string& type, const std::string& name,
                    const std::vector<uint8_t>& data, const std::string& time, int64_t size) override;
  // VoiceRecognizerPopViewDelegate
  void recognizeResult(const std::string& text) override;
  void quitPopViewWithResult(bool hasResult) override;

 private:
  void showActionSheetView();
  void showCanmeraView();
  void openCamera();
  void selectPhotos();
  void sendFiles(const Json& files);

  std::weak_ptr<WebAppViewController> host_;
  bool singleImage_ = false;
  std::shared_ptr<UIActionSheet> sheet_;
};
