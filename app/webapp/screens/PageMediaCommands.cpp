/*
 * Collects pictures, voice clips and recognised speech for a web page, posts them to it as JSON,
 * and opens the viewer for the page's own pictures. A picture request runs from the action sheet
 * to the camera or a picker, whose delegate method scales the result, codes it as JPEG and Base64,
 * and sends it through `sendFiles`. `singleImage_` carries the page's wish across these steps, so
 * it must stay set until the sheet is cancelled or the picture arrives. The host is held weakly,
 * and without it nothing is shown or posted.
 */
#include "app/webapp/screens/PageMediaCommands.h"

#include <cmath>

#include "app/webapp/data/records/PagePreviewImages.h"
#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/data/WebAppPageRequests.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ImageCategory.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Base64.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetRepresentation.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/AVCaptureDevice.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIWindow.h"

namespace page_media_detail {

// The type of coded picture data by its first byte, as the page reads it.
std::string mimeTypeOfImageData(const std::vector<uint8_t>& data) {
  // The first byte is read below, so empty data has to leave here.
  if (data.empty()) return "";
  switch (data[0]) {
    case 0xFF: return "image/jpeg";
    case 0x89: return "image/png";
    case 0x47: return "image/gif";
    // A TIFF file opens with its byte order, "II" (0x49) or "MM" (0x4D).
    case 0x49:
    case 0x4D: return "image/tiff";
    default: return "application/octet-stream";
  }
}

}  // namespace page_media_detail

namespace pmd = page_media_detail;

// Creation goes through a shared pointer because the pickers, the sheet and the recorder get this
// object as delegate by `shared_from_this`.
std::shared_ptr<PageMediaCommands> PageMediaCommands::create(std::weak_ptr<WebAppViewController> host) {
  return std::make_shared<PageMediaCommands>(Passkey{}, std::move(host));
}

PageMediaCommands::PageMediaCommands(Passkey, std::weak_ptr<WebAppViewController> host) : host_(std::move(host)) {}

// --- preparation ---

std::shared_ptr<UIImage> PageMediaCommands::getMaxScaleImage(const UIImage& image) {
  // The shorter side is brought down to the limit and the longer one follows in proportion,
  // rounded up. Were the limit 100, a 300 x 401 picture would become 100 x 134, since 401 * 100 /
  // 300 is 133.67. A picture whose shorter side is within the limit is never enlarged; it is only
  // copied with its scale and orientation.
  const CGSize size = image.size();
  const double w = size.width;
  const double h = size.height;
  CGSize target = size;
  if (w < h && w > kShortSideLimit) target = CGSize{kShortSideLimit, std::ceil(h * kShortSideLimit / w)};
  else if (w > h && h > kShortSideLimit) target = CGSize{std::ceil(w * kShortSideLimit / h), kShortSideLimit};
  else if (w == h && w > kShortSideLimit) target = CGSize{kShortSideLimit, kShortSideLimit};
  else return UIImage::imageWithImage(image, image.scale(), image.imageOrientation());
  return scaleToSize(image, target);
}

std::vector<uint8_t> PageMediaCommands::getOrderQualityImageData(const UIImage& image) {
  // Each picture coded here leaves as JPEG whatever it was before, so transparency is lost.
  return UIImageJPEGRepresentation(image, kJpegQuality);
}

Json PageMediaCommands::fileRecordOfImage(const UIImage& image, const std::string& name) {
  auto scaled = getMaxScaleImage(image);
  // A null value means that no record could be made, and callers test for it before adding the
  // file to a list. The type is read from the coded data, so a file named "a.png" can be sent as
  // "image/jpeg".
  if (!scaled) return Json();
  const std::vector<uint8_t> data = getOrderQualityImageData(*scaled);
  if (data.empty()) return Json();
  return Json{{"type", pmd::mimeTypeOfImageData(data)}, {"name", name}, {"data", Base64::encode(data)}};
}

void PageMediaCommands::sendFiles(const Json& files) {
  // An empty list is posted too, which tells the page that the choice ended without a usable file.
  if (auto host = host_.lock()) host->postToPage(WebAppCommandTable::kChooseImageResult, Json{{"files", files}});
}

// --- CLIENT_CHOOSE_IMAGE ---

void PageMediaCommands::showChooseImageUserInfor(const Json& userInfo) {
  // A request that is not an object counts as one for several pictures. The flag is overwritten on
  // each request, so nothing is left over from a choice that was never finished.
  singleImage_ = userInfo.is_object() && DictionaryValues::flag(userInfo, "singleImage");
  showActionSheetView();
}

void PageMediaCommands::showActionSheetView() {
  auto host = host_.lock();
  if (!host) return;
  std::vector<std::string> buttons;
  // The camera button is there only on a device with a camera, which shifts the album button from
  // index 0 to 1. `clickedButtonAtIndex` repeats this test to read the index, so both must change
  // together.
  if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera))
    buttons.push_back(kTakePhotoTitle);
  buttons.push_back(kAlbumTitle);
  sheet_ = UIActionSheet::create("", std::static_pointer_cast<UIActionSheetDelegate>(shared_from_this()),
                                 std::string(kCancelTitle), std::nullopt, buttons);
  sheet_->showInView(host->view());
}

void PageMediaCommands::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  // Keeps this object alive until the callback returns, even if the host lets go of it meanwhile.
  auto keep = shared_from_this();
  // Only the sheet shown last is answered; a tap reported by an earlier one is ignored.
  if (&sheet != sheet_.get()) return;
  sheet_.reset();
  if (buttonIndex == sheet.cancelButtonIndex() || buttonIndex < 0) {
    singleImage_ = false;
    return;
  }
  const bool camera = UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera);
  // With a camera, index 0 takes a photo and 1 opens the album; without one, index 0 is already
  // the album.
  if (camera && buttonIndex == 0) showCanmeraView();
  else selectPhotos();
}

void PageMediaCommands::showCanmeraView() {
  switch (AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo)) {
    case AVAuthorizationStatusNotDetermined: {
      std::weak_ptr<PageMediaCommands> weak = shared_from_this();
      // The system may answer on another queue, so opening the camera is moved to the main queue.
      // The weak pointer lets the object go while the question is still on screen. A refusal here
      // ends quietly; the alert is for a refusal given earlier.
      AVCaptureDevice::requestAccessForMediaType(AVMediaTypeVideo, [weak](bool granted) {
        if (!granted) return;
        DispatchQueue::main().async([weak] {
          if (auto self = weak.lock()) self->openCamera();
        });
      });
      break;
    }
    case AVAuthorizationStatusAuthorized: openCamera(); break;
    case AVAuthorizationStatusDenied:
      UIAlertView::create("", MediaAccess::cameraDeniedMessage(), {}, std::string(kOkTitle))->show();
      break;
    // A restricted camera is one the user cannot unlock, so no hint about permissions is shown.
    case AVAuthorizationStatusRestricted: break;
  }
}

void PageMediaCommands::openCamera() {
  auto host = host_.lock();
  if (!host) return;
  auto picker = std::make_shared<UIImagePickerController>();
  picker->setSourceType(UIImagePickerControllerSourceTypeCamera);
  // A single picture may be cropped by the user; the cropped version is then taken in
  // `didFinishPickingMediaWithInfo`.
  picker->setAllowsEditing(singleImage_);
  picker->setDelegate(std::static_pointer_cast<UIImagePickerControllerDelegate>(shared_from_this()));
  host->presentViewController(picker, true);
}

void PageMediaCommands::selectPhotos() {
  auto host = host_.lock();
  if (!host) return;
  // The system picker returns one picture with cropping, so several pictures need the asset
  // picker, which reports to `didFinishPickingAssets` instead.
  if (singleImage_) {
    auto picker = std::make_shared<UIImagePickerController>();
    picker->setSourceType(UIImagePickerControllerSourceTypePhotoLibrary);
    picker->setAllowsEditing(true);
    picker->setDelegate(std::static_pointer_cast<UIImagePickerControllerDelegate>(shared_from_this()));
    host->presentViewController(picker, true);
    return;
  }
  auto picker = AssetPickerController::create();
  picker->setMaximumNumberOfSelection(static_cast<long>(kMaximumFiles));
  picker->setAssetsFilter(ALAssetsFilter::allPhotos());
  picker->setShowEmptyGroups(false);
  // Turns away a missing asset and a video shorter than `kShortestVideo`; everything else can be
  // selected.
  picker->setSelectionFilter([](const ALAssetPtr& asset) {
    if (!asset) return false;
    const Json type = asset->valueForProperty(ALAssetPropertyType);
    return !(type.is_string() && type.get<std::string>() == ALAssetTypeVideo) || asset->duration() >= kShortestVideo;
  });
  picker->setDelegate(std::static_pointer_cast<AssetPickerControllerDelegate>(shared_from_this()));
  host->presentViewController(picker, true);
}

void PageMediaCommands::didFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                      const UIImagePickerMediaInfo& info) {
  auto keep = shared_from_this();
  const auto source = picker.sourceType();
  if (source == UIImagePickerControllerSourceTypeCamera || source == UIImagePickerControllerSourceTypePhotoLibrary) {
    // A single choice prefers the cropped picture and falls back to the original if there is none.
    auto image = singleImage_ ? info.editedImage : info.originalImage;
    if (!image) image = info.originalImage;
    if (image) {
      // The image as sent (a crop of a picked photo too) goes into the album.
      UIImageWriteToSavedPhotosAlbum(image, {});
      // Pictures from this picker are sent without a name. One that cannot be coded is answered
      // with an empty list, whereas a result holding no picture posts nothing.
      const Json file = fileRecordOfImage(*image, "");
      sendFiles(file.is_null() ? Json::array() : Json::array({file}));
    }
  }
  // Cleared only now, because the choice between cropped and original picture above still needs
  // it.
  singleImage_ = false;
  picker.dismissViewControllerAnimated(true);
}

void PageMediaCommands::didFinishPickingAssets(AssetPickerController&, const std::vector<AssetPickerEntry>& result) {
  Json files = Json::array();
  // The limit set on the picker is applied again to what it returns.
  const size_t count = std::min(result.size(), kMaximumFiles);
  for (size_t i = 0; i < count; ++i) {
    const auto& entry = result[i];
    Json file;
    if (entry.asset) {
      auto representation = entry.asset->defaultRepresentation();
      auto full = representation ? representation->fullResolutionImage() : nullptr;
      if (full) {
        // The full-resolution image comes without its rotation applied, so scale and orientation
        // are passed along to keep it upright after coding.
        auto upright = UIImage::imageWithImage(*full, representation->scale(),
                                               static_cast<UIImageOrientation>(representation->orientation()));
        if (upright) file = fileRecordOfImage(*upright, representation->filename());
      }
    } else if (entry.url.rfind("http", 0) == 0) {
      file = WebAppPageRequests::fetchFileRecord(entry.url);
    }
    // Entries that gave no record are left out and the rest keep their order: if the second of
    // three fails, the page receives the first and third.
    if (!file.is_null()) files.push_back(std::move(file));
  }
  sendFiles(files);
}

// --- CLIENT_PREVIEW_IMAGES ---

void PageMediaCommands::showImagePreviewWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  // The viewer's own request: the page names its fields otherwise (PagePreviewImages).
  const PagePreviewImages images = PagePreviewImages::fromJson(userInfo);
  ImagePreviewRequest preview;
  preview.arrPreviewImg = images.addresses;
  if (preview.arrPreviewImg.empty()) return;
  const int64_t index = images.showIndex;
  // An index outside the list falls back to the first picture. With three addresses, 2 is kept
  // while 3 and -1 become 0. The empty list has already been turned away, so 0 is valid.
  preview.curIndex = index < 0 || index >= static_cast<int64_t>(preview.arrPreviewImg.size()) ? 0 : index;
  preview.imageUrlType = 1;
  preview.deleteHidden = true;
  preview.isCanZoom = true;
  host->customPushStyleShowViewController(ScreenMakers::make(preview), true);
}

// --- CLIENT_VOICE_RECORD ---

void PageMediaCommands::setUpRecordVoice() {
  auto host = host_.lock();
  if (!host) return;
  auto recorder = std::make_shared<RecordVoiceVC>();
  // The finished clip comes back through `andVoiceType`, so the delegate is set before the
  // recorder is shown.
  recorder->setDelegate(std::static_pointer_cast<RecordVoiceVCDelegate>(shared_from_this()));
  host->customPushStyleShowViewController(recorder, true);
}

void PageMediaCommands::andVoiceType(RecordVoiceVC&, const std::string& type, const std::string& name,
                                     const std::vector<uint8_t>& data, const std::string& time, int64_t size) {
  // Base64 coding of a long clip would hold up the main thread, so it runs on a background queue
  // and only the posting returns to the main one. The clip is captured by copy because the
  // arguments are references that may not outlive this call. If this object or its host is gone by
  // then, the clip is dropped.
  std::weak_ptr<PageMediaCommands> weak = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [type, name, data, time, size] {
        Json clip{{"type", type},
                  {"name", name},
                  {"data", Base64::encode(data)},
                  {"time", time},
                  {"size", std::to_string(size)}};
        return clip;
      },
      [weak](auto clip) {
        auto self = weak.lock();
        auto host = self ? self->host_.lock() : nullptr;
        if (host) host->postToPage(WebAppCommandTable::kVoiceRecord, clip);
      });
}

// --- CLIENT_SPEECH_RECOGNIZER ---

void PageMediaCommands::showVoiceRecognizer() {
  auto host = host_.lock();
  // The recogniser is laid over the window rather than the host's view, so it needs a loaded view
  // that is in a window. Checking `isViewLoaded` first avoids asking for the view before it has
  // been loaded.
  UIWindow* window = host && host->isViewLoaded() ? host->view()->window() : nullptr;
  if (!window) return;
  host->view()->resignFirstResponder();
  VoiceRecognizerPopView::showInWindow(
      *window, std::static_pointer_cast<VoiceRecognizerPopViewDelegate>(shared_from_this()), kRecognizerTag);
}

void PageMediaCommands::recognizeResult(const std::string& text) {
  // Silence or unrecognised speech gives no text, and the page is not told.
  if (text.empty()) return;
  if (auto host = host_.lock()) host->postToPage(WebAppCommandTable::kSpeechRecognizer, Json{{"message", text}});
}

void PageMediaCommands::quitPopViewWithResult(bool) {
  auto host = host_.lock();
  // The view is found again by the tag it was shown with, so both calls must use `kRecognizerTag`.
  // It is removed whatever the result flag says, since the text travels separately through
  // `recognizeResult`.
  VoiceRecognizerPopView::removeFromWindow(host && host->isViewLoaded() ? host->view()->window() : nullptr,
                                           kRecognizerTag);
}
