// The pictures of the note page's inline reply input: the panel with the album and
// camera buttons, the thumbnail strip and its count badge, the picker and the
// camera with its permission, and the kept pictures of an edited reply.
#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/records/ImagePreviewRequest.h"
#include "app/group/records/ReplyInfo.h"
#include "app/notes/page/NoteReplyViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/TopicImages.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Strings.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/AVCaptureDevice.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr double kNoteImageStripButton = 60;

// Gives an empty text for an entry that is no object, lacks the key or holds something other than
// a string, so an odd entry from the reply's data reads as an absent address and does not fail in
// the conversion.
std::string noteImageEntryText(const Json& entry, const char* key) {
  if (!entry.is_object()) return "";
  const auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

// One handler serves the three buttons and tells them apart by tag; an unknown tag is ignored.
// needImagePanel is set before the panel is laid out and is cleared again in
// dismissImageSelectBar.
void NoteReplyViewController::toggleAddImagePressed(long tag) {
  if (tag == kAddImageButtonTag) {
    needImagePanel = true;
    showAddImgReplyView();
  } else if (tag == kAlbumButtonTag) {
    selectPhotos(1);
  } else if (tag == kCameraButtonTag) {
    showCanmeraView();
  }
}

// Swaps the keyboard for the picture panel. The strip is filled before the frames are animated,
// because resetInputComponentFrame chooses between strip and buttons by the number of pictures in
// the lists.
void NoteReplyViewController::showAddImgReplyView() {
  if (!replyInputTextView_) return;
  replyInputTextView_->resignFirstResponder();
  keyboardSize = CGSizeMake(0, 0);
  // For an edited reply the album picks are dropped, while its kept pictures live in the arrOld
  // lists and stay in the strip.
  if (isEditReplyMode) replyAssetURLs_.clear();
  setSelectedImgBarView(replyAssetURLs_);
  UIView::animateWithDuration(0.2, [this] { resetInputComponentFrame(); });
}

void NoteReplyViewController::resetInputComponentFrame() {
  CGRect bar = replyInputBar_->frame();
  // The input bar sits directly on the picture panel: with the panel at 400 and a bar 50 high it
  // goes to 350.
  bar.origin.y = replyImageBar_->frame().origin.y - bar.size.height;
  replyInputBar_->setFrame(bar);
  // Kept and picked pictures count together. Without any, the strip gives way to the album and
  // camera buttons.
  if (replyAssetURLs_.size() + arrOldSelectedLitUrl.size() > 0) {
    imaeBarview_->setHidden(false);
  } else {
    imaeBarview_->setHidden(true);
    showImageSelectBar();
  }
}

void NoteReplyViewController::showImageSelectBar() {
  replyImageBar_->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  albumButton_->setHidden(false);
  // The camera button is shown just on a device that has a camera.
  cameraButton_->setHidden(!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
  // When called from resetInputComponentFrame the list is already empty. Any other caller loses
  // its picks here.
  replyAssetURLs_.clear();
}

void NoteReplyViewController::dismissImageSelectBar() {
  // Returns early while the panel has not been built; needImagePanel then keeps its value.
  if (!replyImageBar_) return;
  albumButton_->setHidden(true);
  cameraButton_->setHidden(true);
  replyImageBar_->setBackgroundColor(UIColor::clearColor());
  needImagePanel = false;
}

// The one place that redraws the strip and the badge, so changes to either picture list should end
// here. The given picks replace the former ones entirely; to add or remove a picture, callers
// change a copy of the list and pass it in.
void NoteReplyViewController::setSelectedImgBarView(const std::vector<std::string>& picked) {
  if (!imaeBarview_) return;
  replyAssetURLs_ = picked;
  const size_t n = replyAssetURLs_.size() + arrOldSelectedLitUrl.size();
  // The strip is made visible here but not hidden when the count falls to zero;
  // resetInputComponentFrame does that.
  if (n > 0) imaeBarview_->setHidden(false);
  countBadge_->setText(n > 0 ? std::to_string(n) : "");
  countBadge_->setHidden(n == 0);
  std::vector<ChannelBarItem> items;
  // Kept pictures come first, picked ones after them. The tap and delete handlers translate their
  // index by this order, so it cannot be changed here alone.
  for (const auto& lit : arrOldSelectedLitUrl) items.emplace_back(lit);
  // An asset gone from the album drops out of the picked list here.
  for (auto& thumbnail : TopicImages::thumbnailsWithAssetURLs(replyAssetURLs_)) items.emplace_back(thumbnail);
  // The add tile follows the last picture while there is room. With 2 kept and 3 picked pictures
  // and a higher limit it has index 5, which is how didChangeChannel recognises it.
  if (static_cast<int64_t>(items.size()) < replyImageLimit())
    items.emplace_back(UIImage::imageNamed("discuss_item_add.png"));
  imaeBarview_->setItems(items);
}

void NoteReplyViewController::didChangeChannel(int64_t index, int64_t) {
  const auto n = static_cast<int64_t>(replyAssetURLs_.size() + arrOldSelectedLitUrl.size());
  // An index equal to the number of pictures is the add tile. At the limit there is no such tile,
  // and the range check below then rejects the index.
  if (index == n && n < replyImageLimit()) {
    showActionSheetView();
    return;
  }
  if (index < 0 || index >= n) return;
  // The picture itself in the viewer, kept ones (web addresses) first.
  std::vector<std::string> shown = arrOldSelectedImgUrl;
  // The strip shows the small addresses and the viewer the full ones. Both kept lists are
  // parallel, so the tapped index points to the same picture in either.
  shown.insert(shown.end(), replyAssetURLs_.begin(), replyAssetURLs_.end());
  ImagePreviewRequest request;
  request.arrPreviewImg = std::move(shown);
  request.curIndex = index;
  // A single kept picture is enough for 7, even when picked ones follow it; 2 is for picks alone.
  request.imageUrlType = arrOldSelectedImgUrl.empty() ? 2 : 7;
  request.deleteHidden = false;
  request.delegate = std::static_pointer_cast<ImagePreviewViewControllerDelegate>(self());
  customPushViewController(ScreenMakers::make(request), true);
}

// Index counts through kept and picked pictures as the strip does. With 2 kept and 3 picked, index
// 1 removes the second kept picture and index 3 the second picked one (3 - 2 = 1). The kept entry
// is removed before the redraw, which counts both lists anew.
void NoteReplyViewController::imagePreviewDidDeleteWithIndex(int64_t index) {
  const auto kept = static_cast<int64_t>(arrOldSelectedLitUrl.size());
  const auto picked = static_cast<int64_t>(replyAssetURLs_.size());
  if (index < 0 || index >= kept + picked) return;
  std::vector<std::string> left = replyAssetURLs_;
  if (index < kept)
    removeOldSelectUrlWithIndex(static_cast<size_t>(index));
  else
    left.erase(left.begin() + (index - kept));
  setSelectedImgBarView(left);
}

void NoteReplyViewController::showActionSheetView() {
  // The camera entry exists just where there is a camera, so the position of the album entry
  // varies and clickedButtonAtIndex has to repeat the same test.
  std::vector<std::string> buttons;
  if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera))
    buttons.emplace_back(kCameraTitle);
  buttons.emplace_back(kFromAlbumTitle);
  imageSheet_ = UIActionSheet::create("", std::static_pointer_cast<UIActionSheetDelegate>(self()),
                                      std::string(kCancelTitle), std::nullopt, buttons);
  imageSheet_->showInView(view());
}

void NoteReplyViewController::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  if (&sheet != imageSheet_.get()) return;
  const bool camera = UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera);
  // Cancel must be ruled out first, because the last branch takes whatever index is left as the
  // album.
  if (buttonIndex == sheet.cancelButtonIndex()) return;
  // With a camera the first button is the camera and the second the album; without one the first
  // button is the album.
  if (camera && buttonIndex == sheet.firstOtherButtonIndex()) showCanmeraView();
  else selectPhotos(1);
}

void NoteReplyViewController::showCanmeraView() {
  std::weak_ptr<NoteReplyViewController> weak = self();
  // An allowed camera opens at once, an undecided one after the user agrees, and a denied one
  // leads to an explanation. A restricted one does nothing.
  switch (AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo)) {
    case AVAuthorizationStatusAuthorized: selectPhotos(0); break;
    case AVAuthorizationStatusNotDetermined:
      AVCaptureDevice::requestAccessForMediaType(AVMediaTypeVideo, [weak](bool granted) {
        if (!granted) return;
        // The answer to the permission request may arrive on another queue, and screens may be
        // presented on the main one alone. The page is held weakly because the user can leave it
        // before answering.
        DispatchQueue::main().async([weak] {
          if (auto page = weak.lock()) page->selectPhotos(0);
        });
      });
      break;
    case AVAuthorizationStatusDenied: showAllowVideoAlert(); break;
    case AVAuthorizationStatusRestricted: break;
  }
}

void NoteReplyViewController::showAllowVideoAlert() {
  // Created without a delegate: the alert informs, and its button starts nothing on this page.
  cameraAlert_ = UIAlertView::create("", MediaAccess::cameraDeniedMessage(), {}, std::string(kCameraAlertButton));
  cameraAlert_->setTag(kCameraAlertTag);
  cameraAlert_->show();
}

// Source 1 is the album with its multiple selection; any other value opens the camera.
void NoteReplyViewController::selectPhotos(int source) {
  if (source == 1) {
    btnAddImagePressed();
    return;
  }
  auto picker = std::make_shared<UIImagePickerController>();
  picker->setSourceType(UIImagePickerControllerSourceTypeCamera);
  picker->setAllowsEditing(false);
  picker->setDelegate(std::weak_ptr<UIImagePickerControllerDelegate>(
      std::static_pointer_cast<UIImagePickerControllerDelegate>(self())));
  presentViewController(picker, true);
}

void NoteReplyViewController::btnAddImagePressed() {
  std::vector<AssetPickerEntry> selected;
  // The present picks are handed over as already selected, so the picker returns the complete new
  // selection and didFinishPickingAssets can replace the list instead of merging.
  for (const auto& url : replyAssetURLs_) selected.push_back(AssetPickerEntry::ofURL(url));
  auto picker = AssetPickerController::create(selected);
  // Kept pictures use up part of the limit: with a limit of 9 and 2 kept ones, 7 can be picked.
  picker->setMaximumNumberOfSelection(replyImageLimit() - static_cast<long>(arrOldSelectedLitUrl.size()));
  picker->setAssetsFilter(ALAssetsFilter::allPhotos());
  picker->setShowEmptyGroups(false);
  picker->setDelegate(std::static_pointer_cast<AssetPickerControllerDelegate>(self()));
  picker->setSelectionFilter([](const ALAssetPtr& asset) {
    // Just videos with a duration below 5 are refused; other assets and a null one pass.
    return !asset || asset->type() != ALAssetTypeVideo || asset->duration() >= 5;
  });
  presentViewController(picker, true);
}

void NoteReplyViewController::didFinishPickingAssets(AssetPickerController&, const std::vector<AssetPickerEntry>& result) {
  std::vector<std::string> picked;
  for (const auto& entry : result) {
    // Counts the picked pictures alone, as the room for the kept ones was already taken off the
    // picker's maximum.
    if (static_cast<int64_t>(picked.size()) >= replyImageLimit()) break;
    // An entry with an asset gives its address. One known by address alone is accepted if it
    // begins with "assets-" in any case, so "ASSETS-Library" passes; the rest are skipped.
    if (entry.asset) picked.push_back(entry.asset->assetURL());
    else if (Strings::hasPrefix(Strings::lowercase(entry.url), "assets-")) picked.push_back(entry.url);
  }
  setSelectedImgBarView(picked);
}

void NoteReplyViewController::didFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const UIImagePickerMediaInfo& info) {
  const UIImagePtr image = info.originalImage;
  // Just a camera shot is stored and added; anything else merely closes the picker.
  if (image && picker.sourceType() == UIImagePickerControllerSourceTypeCamera) {
    std::weak_ptr<NoteReplyViewController> weak = self();
    auto library = std::make_shared<ALAssetsLibrary>();
    library->writeImageToSavedPhotosAlbum(
        image, static_cast<ALAssetOrientation>(image->imageOrientation()),
        [library, weak, image](const std::string& assetURL, const std::optional<NSError>& error) {
          // An album that cannot keep the shot still lets it be sent this run.
          const std::string address = error || assetURL.empty() ? TopicImages::keepTakenPicture(image) : assetURL;
          DispatchQueue::main().async([weak, address] {
            auto page = weak.lock();
            if (!page) return;
            // The list is read when the album answers and not when the shot was taken, so pictures
            // added or removed in between are respected.
            std::vector<std::string> picked = page->replyAssetURLs_;
            if (!address.empty()) picked.push_back(address);
            page->setSelectedImgBarView(picked);
          });
        });
  }
  // The picker closes without waiting for the album; the new thumbnail appears when the callback
  // has run.
  picker.dismissViewControllerAnimated(true);
}

// --- The kept pictures of an edited reply ---

void NoteReplyViewController::resetOldSelectUrls() {
  // Both lists are emptied before the checks, so a reply without pictures does not inherit those
  // of the reply edited before it. The strip is not redrawn here.
  arrOldSelectedImgUrl.clear();
  arrOldSelectedLitUrl.clear();
  if (!curEditReplyInfo || !curEditReplyInfo->arrReplyImageList || !curEditReplyInfo->arrReplyImageList->is_array())
    return;
  for (const Json& entry : *curEditReplyInfo->arrReplyImageList)
    addOldSelectUrlWithImgUrl(noteImageEntryText(entry, "imgUrl"), noteImageEntryText(entry, "litimg"));
}

void NoteReplyViewController::addOldSelectUrlWithImgUrl(const std::string& imgUrl, const std::string& litUrl) {
  // Both lists take every entry (an absent address as an empty text), so that
  // they stay parallel; an entry with neither is no picture.
  if (imgUrl.empty() && litUrl.empty()) return;
  arrOldSelectedImgUrl.push_back(imgUrl);
  // A missing small picture is replaced by the full one, so the strip has something to show: "a"
  // and "" are stored as "a" and "a". A missing full address stays empty.
  arrOldSelectedLitUrl.push_back(litUrl.empty() ? imgUrl : litUrl);
}

// The same position is removed from both lists, which keeps them parallel. An index past the end
// changes nothing.
void NoteReplyViewController::removeOldSelectUrlWithIndex(size_t index) {
  if (index < arrOldSelectedImgUrl.size()) arrOldSelectedImgUrl.erase(arrOldSelectedImgUrl.begin() + index);
  if (index < arrOldSelectedLitUrl.size()) arrOldSelectedLitUrl.erase(arrOldSelectedLitUrl.begin() + index);
}

void NoteReplyViewController::removeAllSelectedImageUrl() {
  replyAssetURLs_.clear();
  arrOldSelectedImgUrl.clear();
  arrOldSelectedLitUrl.clear();
  // The kept lists must be empty by now, as the redraw counts them too.
  if (imaeBarview_) setSelectedImgBarView({});
  // The redraw returns early when there is no strip, so the badge is cleared separately.
  if (countBadge_) {
    countBadge_->setText("");
    countBadge_->setHidden(true);
  }
}
