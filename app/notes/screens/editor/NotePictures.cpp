/*
 * Brings pictures from the album or the camera into a note, and opens a viewer from which they can
 * be deleted. Both sources end alike: the full picture is registered in the background, and the
 * host receives the records on the main thread. The viewer knows pictures just by their position
 * in a list of addresses, so building that list and handling a deletion must skip the same blocks.
 * The object must be owned by a shared_ptr, since it hands itself out as delegate, and the host
 * functions used here must be set, except pickerOpening.
 */
#include "app/notes/screens/editor/NotePictures.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <optional>
#include <utility>

#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/ImageCache.h"
#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetRepresentation.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/AVCaptureDevice.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"

namespace {

DispatchQueue& notePictureQueue() {
  // Made at first use and shared by all instances. Being serial, it finishes one pick before it
  // starts the next, so the records arrive in the order of the picks.
  static const std::shared_ptr<DispatchQueue> queue = DispatchQueue::serial(NotePictures::kAssetQueueLabel);
  return *queue;
}

// The picture registered in the notes database and kept in the image cache under
// its id; nothing when the database gives no record.
std::shared_ptr<NoteImageInfo> notePictureRegister(const std::string& address, const UIImagePtr& picture) {
  NoteImageInfo made;
  made.asserturlStr = address;
  made.width = picture->size().width;
  made.height = picture->size().height;
  auto stored = NoteSqlite().insertNoteImageInfo(made);
  // The id names the picture in the cache, so a record without one is of no use and the picture is
  // not stored.
  if (!stored || stored->imageId.empty()) return nullptr;
  // Address and size are set again on the returned record, so callers can rely on them whatever
  // the database filled in.
  stored->asserturlStr = address;
  stored->width = made.width;
  stored->height = made.height;
  ImageCache::sharedImageCache().storeImage(picture, stored->imageId);
  return stored;
}

// Gives null for a block of another kind. The record pointer inside a picture block can be null as
// well, so callers test both.
const std::shared_ptr<NoteImageInfo>* notePicture(const NoteTool::Block& block) {
  return std::get_if<std::shared_ptr<NoteImageInfo>>(&block);
}

}  // namespace

NotePictures::NotePictures(Host host) : host_(std::move(host)) {}

// --- The album ---

void NotePictures::photoItemAction() {
  if (host_.pickerOpening) host_.pickerOpening();
  auto picker = AssetPickerController::create();
  picker->setMaximumNumberOfSelection(kMaximumPictures);
  picker->setAssetsFilter(ALAssetsFilter::allPhotos());
  picker->setShowEmptyGroups(false);
  // Just videos under 5 seconds are refused; a null asset passes.
  picker->setSelectionFilter([](const ALAssetPtr& asset) {
    return !asset || asset->type() != ALAssetTypeVideo || asset->duration() >= 5;
  });
  picker->setDelegate(std::static_pointer_cast<AssetPickerControllerDelegate>(shared_from_this()));
  host_.present(picker);
}

void NotePictures::didFinishPickingAssets(AssetPickerController&, const std::vector<AssetPickerEntry>& result) {
  insertPickedAssets(result);
}

void NotePictures::insertPickedAssets(const std::vector<AssetPickerEntry>& entries) {
  // Entries beyond kMaximumPictures are dropped from the end. With fewer entries, the minimum
  // keeps the iterator within the list.
  std::vector<AssetPickerEntry> picked(entries.begin(),
                                       entries.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(entries.size(), kMaximumPictures)));
  const std::weak_ptr<NotePictures> weak = weak_from_this();
  notePictureQueue().async([weak, picked = std::move(picked)] {
    auto library = std::make_shared<ALAssetsLibrary>();
    std::vector<std::shared_ptr<NoteImageInfo>> records;
    for (const AssetPickerEntry& entry : picked) {
      ALAssetPtr asset = entry.asset;
      std::string address = asset ? asset->assetURL() : entry.url;
      if (!asset) {
        // The comparison ignores case, so a scheme written "ASSETS-" passes too. An entry with
        // another kind of address is skipped without asking the library.
        if (!Strings::hasPrefix(Strings::lowercase(address), "assets-")) continue;
        auto answer = std::make_shared<std::promise<ALAssetPtr>>();
        auto future = answer->get_future();
        library->assetForURL(
            address, [answer](const ALAssetPtr& found) { answer->set_value(found); },
            [answer](const NSError& error) {
              std::fprintf(stderr, "Error: %s\n", error.localizedDescription.c_str());
              answer->set_value(nullptr);
            });
        // Waits on the asset queue, not the main thread, until the library answers. Finishing each
        // picture before the next keeps the records in the order picked.
        asset = future.get();
      }
      if (!asset) continue;
      const auto representation = asset->defaultRepresentation();
      UIImagePtr full = representation ? representation->fullResolutionImage() : nullptr;
      // A picture that cannot be loaded is left out and the rest go on: three picked with one
      // unreadable give two records.
      if (!full) continue;
      if (auto record = notePictureRegister(address, full)) records.push_back(record);
    }
    // Runs even when no picture came through; the host then gets an empty list.
    DispatchQueue::main().async([weak, records] {
      if (auto pictures = weak.lock()) pictures->host_.insert(records);
    });
  });
}

// --- The camera ---

void NotePictures::cameraItemAction() {
  if (host_.pickerOpening) host_.pickerOpening();
  // pickerOpening has already been called when a device without a camera ends the action here.
  if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) return;
  const std::weak_ptr<NotePictures> weak = weak_from_this();
  switch (AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo)) {
    case AVAuthorizationStatusNotDetermined:
      // The answer may come on another thread, and a picker must be presented on the main one. A
      // refusal does nothing now; the next tap finds the denied status and shows the message.
      AVCaptureDevice::requestAccessForMediaType(AVMediaTypeVideo, [weak](bool granted) {
        if (granted) DispatchQueue::main().async([weak] {
            if (auto pictures = weak.lock()) pictures->openCamera();
          });
      });
      break;
    case AVAuthorizationStatusAuthorized: openCamera(); break;
    case AVAuthorizationStatusDenied: host_.cameraDenied(MediaAccess::cameraDeniedMessage()); break;
    case AVAuthorizationStatusRestricted: break;
  }
}

void NotePictures::openCamera() {
  auto picker = std::make_shared<UIImagePickerController>();
  picker->setSourceType(UIImagePickerControllerSourceTypeCamera);
  picker->setAllowsEditing(false);
  picker->setDelegate(std::static_pointer_cast<UIImagePickerControllerDelegate>(shared_from_this()));
  host_.present(picker);
}

void NotePictures::didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) {
  picker.dismissViewControllerAnimated(true);
  saveImageToPhotoLibrary(info.originalImage);
}

void NotePictures::imagePickerControllerDidCancel(UIImagePickerController& picker) {
  picker.dismissViewControllerAnimated(true);
}

// `inserted` is called on the main thread after the host got the records, even if there were none
// or this object is gone. It is not called when the photo is null or cannot be normalized.
void NotePictures::saveImageToPhotoLibrary(const std::shared_ptr<UIImage>& photo, std::function<void()> inserted) {
  if (!photo) return;
  const std::weak_ptr<NotePictures> weak = weak_from_this();
  // The library answers on a thread of its own; the records are handed to the main thread from there.
  MainQueueReply::runWithSteps(DispatchQueue::global(), [weak, photo, inserted](auto post) {
    auto upright = NoteTool::normalizedImage(photo);
    if (!upright) return;
    auto library = std::make_shared<ALAssetsLibrary>();
    // The callback holds the library so that it lives until the write has been answered. The
    // orientation cast works because the two enums number their cases alike.
    library->writeImageToSavedPhotosAlbum(
        upright, static_cast<ALAssetOrientation>(upright->imageOrientation()),
        [weak, upright, library, inserted, post](const std::string& assetURL, const std::optional<NSError>&) {
          std::vector<std::shared_ptr<NoteImageInfo>> records;
          // An empty address means the photo was not saved. The list then stays empty, but the
          // step below is still posted.
          if (!assetURL.empty())
            if (auto record = notePictureRegister(assetURL, upright)) records.push_back(record);
          post([weak, records, inserted] {
            if (auto pictures = weak.lock()) pictures->host_.insert(records);
            if (inserted) inserted();
          });
        });
  });
}

// --- The viewer ---

std::vector<std::string> NotePictures::previewAddresses() const {
  std::vector<std::string> addresses;
  for (const auto& block : host_.blocks()) {
    const auto* picture = notePicture(block);
    if (!picture || !*picture) continue;
    // The remote address wins over the library's; a picture with neither is left out of the list.
    const std::string& address = !(*picture)->urlStr.empty() ? (*picture)->urlStr : (*picture)->asserturlStr;
    if (!address.empty()) addresses.push_back(address);
  }
  return addresses;
}

void NotePictures::previewPicture(const std::string& address) {
  if (address.empty()) return;
  ImagePreviewRequest request;
  request.arrPreviewImg = previewAddresses();
  const auto found = std::find(request.arrPreviewImg.begin(), request.arrPreviewImg.end(), address);
  // An address that is not in the note opens no viewer. If it occurs twice, the viewer starts at
  // the first.
  if (found == request.arrPreviewImg.end()) return;
  request.curIndex = found - request.arrPreviewImg.begin();
  request.deleteHidden = false;
  request.isCanZoom = true;
  request.deleteAlert = true;
  request.imageUrlType = 7;
  // As delegate, this object is told of deletions through imagePreviewDidDeleteWithIndex().
  request.delegate = std::static_pointer_cast<ImagePreviewViewControllerDelegate>(shared_from_this());
  host_.push(ScreenMakers::make(request));
}

void NotePictures::imagePreviewDidDeleteWithIndex(int64_t index) {
  const NoteTool::Blocks& blocks = host_.blocks();
  // Turns the viewer's index into a row of the note by counting just the pictures that
  // previewAddresses() lists. Starting at -1 gives the first picture index 0: for text, picture,
  // text, picture, index 1 is row 3. An index past the last picture removes nothing.
  int64_t seen = -1;
  for (size_t row = 0; row < blocks.size(); ++row) {
    const auto* picture = notePicture(blocks[row]);
    if (!picture || !*picture || ((*picture)->urlStr.empty() && (*picture)->asserturlStr.empty())) continue;
    if (++seen != index) continue;
    host_.removePictureAt(static_cast<int64_t>(row));
    // Leaves at once, since the removal may have changed the very list the loop is reading.
    return;
  }
}
