/*
 * Stateless helpers for a composer's text field, album picks, camera shots and keyboard notices.
 * Pictures reach a composer as address strings by two routes: albumPicker sets up the picker and
 * pickedAssetURLs reduces its result to addresses, while keepCameraShot stores a photo and reports
 * its address later through a callback. Nothing is kept between calls except the compiled mention
 * pattern.
 */
#include "app/group/screens/composer/TopicComposerParts.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/TopicImages.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/LinkedTextView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Regex.h"
#include "platform/core/Strings.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/AVCaptureDevice.h"
#include "platform/ui/UIKeyboard.h"

namespace TopicComposerParts {

void applyMentionLinks(LinkedTextView& field, bool keepCommon, double fontSize) {
  // Compiled once and shared by later calls. At least one word character must follow the sign, so
  // a lone "@" stays plain; in "@Ann, hi" the link covers "@Ann, " with its comma and blank.
  static const Regex pattern("(@\\w+[\\s,，]*)");
  const auto look = [fontSize](int r, int g, int b) {
    return NSAttributes{{NSFontAttributeName, getDefaultFontWithSize(fontSize)},
                        {NSForegroundColorAttributeName, UIColor::colorWithRGB255(r, g, b)}};
  };
  if (!keepCommon) field.setCommonAttributes(look(51, 51, 51));
  field.linkStringsWithRegEx(pattern, look(0, 153, 255), look(0, 102, 204), [] {}, true);
}

std::shared_ptr<AssetPickerController> albumPicker(const std::vector<std::string>& selectedURLs, long maximum,
                                                   std::weak_ptr<AssetPickerControllerDelegate> delegate) {
  std::vector<AssetPickerEntry> selected;
  for (const auto& url : selectedURLs) selected.push_back(AssetPickerEntry::ofURL(url));
  auto picker = AssetPickerController::create(selected);
  picker->setMaximumNumberOfSelection(maximum);
  picker->setAssetsFilter(ALAssetsFilter::allPhotos());
  picker->setShowEmptyGroups(false);
  picker->setDelegate(std::move(delegate));
  // Only a video can be turned down, by its length: one of 4.9 seconds is refused, one of 5 is
  // accepted. A null asset passes, which also keeps the later tests from dereferencing it.
  picker->setSelectionFilter([](const ALAssetPtr& asset) {
    return !asset || asset->type() != ALAssetTypeVideo || asset->duration() >= 5;
  });
  return picker;
}

std::vector<std::string> pickedAssetURLs(const std::vector<AssetPickerEntry>& result, size_t limit) {
  std::vector<std::string> picked;
  for (const auto& entry : result) {
    // Tested before each push, so skipped entries do not use up the limit, and a limit of 0 gives
    // an empty list.
    if (picked.size() >= limit) break;
    if (entry.asset) picked.push_back(entry.asset->assetURL());
    else if (Strings::hasPrefix(Strings::lowercase(entry.url), "assets-")) picked.push_back(entry.url);
  }
  return picked;
}

void withCameraPermission(std::function<void()> open, std::function<void()> denied) {
  switch (AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo)) {
    case AVAuthorizationStatusNotDetermined:
      AVCaptureDevice::requestAccessForMediaType(AVMediaTypeVideo, [open = std::move(open)](bool granted) {
        // The system may answer on any queue, hence the hop to the main one.
        if (granted) DispatchQueue::main().async(open);
      });
      break;
    // Runs at once on the caller's thread, so call this from the main thread if `open` touches the
    // interface.
    case AVAuthorizationStatusAuthorized: open(); break;
    case AVAuthorizationStatusDenied: denied(); break;
    case AVAuthorizationStatusRestricted: break;
  }
}

void keepCameraShot(UIImagePtr photo, std::function<void(const std::string& address)> done) {
  // Without a photo `done` is never called, so callers must not wait for it.
  if (!photo) return;
  // The library answers on a thread of its own; the address is handed to the main thread from there.
  MainQueueReply::runWithSteps(DispatchQueue::global(), [photo, done = std::move(done)](auto post) {
    auto library = std::make_shared<ALAssetsLibrary>();
    // The handler captures `library` to keep it alive until the write has answered.
    library->writeImageToSavedPhotosAlbum(
        photo, static_cast<ALAssetOrientation>(photo->imageOrientation()),
        [photo, library, done, post](const std::string& assetURL, const std::optional<NSError>&) {
          // An empty address is the sole sign of failure here; the error itself is not read.
          const std::string address = assetURL.empty() ? TopicImages::keepTakenPicture(photo) : assetURL;
          post([done, address] { done(address); });
        });
  });
}

double keyboardHeight(const NSNotification& note, bool showing, UIView& view) {
  if (!showing) return 0;
  // A null source view means window coordinates.
  return view.convertRectFromView(UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey), nullptr)
      .size.height;
}

double keyboardDuration(const NSNotification& note) {
  return note.userInfo.is_object() && note.userInfo.contains(UIKeyboard::kAnimationDurationUserInfoKey)
             ? note.userInfo[UIKeyboard::kAnimationDurationUserInfoKey].get<double>()
             : UIKeyboard::kAnimationDuration;
}

}  // namespace TopicComposerParts
