/*
 * Turns taps on a picture grid and answers from the album, camera and viewer into edits of lists
 * that belong to the host. The lists are fetched again through `host_.lists()` at each step and
 * are not kept between steps, and a missing `added` list makes a step do nothing. Adding, picking
 * and removing end in `host_.changed()`, while `keepPictures` leaves that call to its caller. Grid
 * positions rest on one order, kept pictures first and new ones after, which counting, deleting
 * and viewing share.
 */
#include "app/group/screens/composer/TopicComposerPictures.h"

#include "app/group/screens/composer/TopicComposerParts.h"
#include "app/group/data/TopicPublishStyles.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "app/widgets/TopicImages.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/UIImage.h"

// The publisher is looked up at each call, so the returned function can outlive the publisher it
// first found. The pointers it hands out lead into the publisher's own vectors and must not be
// stored past the current step.
std::function<TopicComposerPictures::Lists()> TopicComposerPictures::listsOf(std::function<TopicPublisher*()> publisher) {
  return [publisher = std::move(publisher)]() -> Lists {
    TopicPublisher* found = publisher ? publisher() : nullptr;
    // An empty `Lists` has a null `added`, which the methods here read as a composer without
    // pictures.
    if (!found) return {};
    return {&found->arrOldSelectedImgUrl, &found->arrOldSelectedLitUrl, &found->arrSelectedAssetURL, found->imageLimit()};
  };
}

int64_t TopicComposerPictures::keptCount(const Lists& lists) {
  // Thumbnails are counted rather than full pictures, because the thumbnails are what occupy grid
  // positions.
  return lists.keptThumbnails ? static_cast<int64_t>(lists.keptThumbnails->size()) : 0;
}

int64_t TopicComposerPictures::count() const {
  const Lists lists = host_.lists();
  if (!lists.added) return 0;
  return keptCount(lists) + static_cast<int64_t>(lists.added->size());
}

std::vector<ImageBarItem> TopicComposerPictures::gridItems(int64_t limit, const std::shared_ptr<UIImage>& addTile) {
  std::vector<ImageBarItem> items;
  const Lists lists = host_.lists();
  if (!lists.added) return items;
  if (lists.keptThumbnails)
    for (const auto& address : *lists.keptThumbnails) items.emplace_back(address);
  for (auto& thumbnail : TopicImages::thumbnailsWithAssetURLs(*lists.added)) items.emplace_back(std::move(thumbnail));
  // The tile comes last, so its position equals the number of pictures: with 2 kept and 3 new ones
  // and a limit of 9 it sits at index 5, the value `didSelectItemAtIndex` compares with `count()`.
  if (static_cast<int64_t>(items.size()) < limit) items.emplace_back(addTile);
  return items;
}

void TopicComposerPictures::keepPictures(const Json& entries) {
  const Lists lists = host_.lists();
  if (!lists.added || !lists.keptFull || !lists.keptThumbnails) return;
  // Both lists are emptied before the input is looked at, so entries that are no array still
  // remove the earlier kept pictures.
  lists.keptFull->clear();
  lists.keptThumbnails->clear();
  if (!entries.is_array()) return;
  for (const Json& item : entries) {
    if (!item.is_object()) continue;
    // Gives an empty text for a missing key or a value that is no string; the checks below then
    // skip it.
    const auto text = [&item](const char* key) {
      const auto found = item.find(key);
      return found != item.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    if (!text("imgUrl").empty()) lists.keptFull->push_back(text("imgUrl"));
    if (!text("litimg").empty()) lists.keptThumbnails->push_back(text("litimg"));
  }
}

void TopicComposerPictures::appendPicture(const std::string& address) {
  const Lists lists = host_.lists();
  if (!lists.added) return;
  lists.added->push_back(address);
  host_.changed();
}

void TopicComposerPictures::removePicture(int64_t index) {
  const Lists lists = host_.lists();
  if (!lists.added) return;
  const int64_t kept = keptCount(lists);
  // Besides rejecting bad indexes, this guards the iterator arithmetic below, which would be
  // undefined outside the lists.
  if (index < 0 || index >= kept + static_cast<int64_t>(lists.added->size())) return;
  // With 2 kept and 3 new pictures, index 1 erases the second kept one, and index 3 erases `added`
  // at 3 - 2 = 1.
  if (index < kept) {
    lists.keptThumbnails->erase(lists.keptThumbnails->begin() + index);
    // The list of full pictures may be absent or shorter than the thumbnails, so it gets its own
    // bounds check before the erase.
    if (lists.keptFull && index < static_cast<int64_t>(lists.keptFull->size()))
      lists.keptFull->erase(lists.keptFull->begin() + index);
  } else {
    lists.added->erase(lists.added->begin() + (index - kept));
  }
  host_.changed();
}

// --- The grid ---

// The add tile (shown below the limit) asks for a source, or opens the album when the
// composer has no sheet; a picture opens the viewer.
void TopicComposerPictures::didSelectItemAtIndex(int64_t index, int64_t) {
  hideKeyboard();
  if (!host_.lists().added) return;
  const int64_t pictures = count();
  // An index equal to the number of pictures can only be the add tile; once the maximum is reached
  // there is no such tile and the tap falls through without effect.
  if (index == pictures && pictures < TopicPublishStyle::kMaxImages) {
    if (host_.sheetParent) showActionSheetView();
    else btnAddImagePressed();
  } else if (index >= 0 && index < pictures) {
    showImagePreviewView(index);
  }
}

void TopicComposerPictures::didDeleteItemAtIndex(int64_t index, int64_t) {
  hideKeyboard();
  removePicture(index);
}

void TopicComposerPictures::didRowChange(int64_t, int64_t) {
  if (host_.rowsChanged) host_.rowsChanged();
}

void TopicComposerPictures::didLongPressGestureRecognizerWillBeginWithBarViewStyle(int64_t) {
  if (host_.longPressBegan) host_.longPressBegan();
}

// --- Sources ---

// At the limit the camera is not offered (a shot would be one picture too many);
// the album still is, to change the choice.
bool TopicComposerPictures::offersCamera() const {
  return count() < host_.lists().limit &&
         UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera);
}

void TopicComposerPictures::showActionSheetView() {
  std::vector<std::string> choices;
  if (offersCamera()) choices.push_back(kCameraChoice);
  choices.push_back(kAlbumChoice);
  // The sheet is kept in a member so that its answer can be matched to it and the composer can
  // reach it while it shows.
  sourceSheet_ = UIActionSheet::create("", weak_from_this(), std::string("取消"), std::nullopt, choices);
  sourceSheet_->showInView(host_.sheetParent ? host_.sheetParent() : nullptr);
}

void TopicComposerPictures::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  if (&sheet != sourceSheet_.get()) return;
  sourceSheet_.reset();
  if (buttonIndex == sheet.cancelButtonIndex()) return;
  // The camera test is repeated because it decides what the first button means: without a camera
  // choice, the first other button is the album.
  if (offersCamera() && buttonIndex == sheet.firstOtherButtonIndex()) takePicture();
  else btnAddImagePressed();
}

void TopicComposerPictures::btnAddImagePressed() {
  const Lists lists = host_.lists();
  if (!lists.added) return;
  // The picker starts from the current new pictures, and its quota leaves out the kept ones: a
  // limit of 9 with 2 kept leaves 7.
  host_.present(TopicComposerParts::albumPicker(*lists.added, lists.limit - keptCount(lists), weak_from_this()));
}

// The picked assets replace the new pictures instead of joining them, so a picture deselected in
// the album disappears. Kept pictures are untouched.
void TopicComposerPictures::didFinishPickingAssets(AssetPickerController&, const std::vector<AssetPickerEntry>& result) {
  const Lists lists = host_.lists();
  if (!lists.added) return;
  *lists.added = TopicComposerParts::pickedAssetURLs(result);
  host_.changed();
}

void TopicComposerPictures::takePicture() {
  if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) return;
  // The permission answer may arrive after the composer has gone; a weak pointer lets both
  // callbacks do nothing then, instead of prolonging this object's life.
  std::weak_ptr<TopicComposerPictures> weak = weak_from_this();
  TopicComposerParts::withCameraPermission(
      [weak] {
        if (auto pictures = weak.lock()) pictures->openCamera();
      },
      [weak] {
        if (auto pictures = weak.lock()) pictures->showAllowVideoAlert();
      });
}

void TopicComposerPictures::showAllowVideoAlert() {
  cameraAlert_ = UIAlertView::create("", MediaAccess::cameraDeniedMessage(), weak_from_this(), std::string("确定"));
  cameraAlert_->show();
}

void TopicComposerPictures::clickedButtonAtIndex(UIAlertView& alert, long) {
  // Answers from an alert other than the one held here are ignored, so the host is told about the
  // camera alert alone.
  if (&alert != cameraAlert_.get()) return;
  cameraAlert_.reset();
  if (host_.cameraAlertClosed) host_.cameraAlertClosed();
}

void TopicComposerPictures::openCamera() {
  auto picker = std::make_shared<UIImagePickerController>();
  picker->setSourceType(UIImagePickerControllerSourceTypeCamera);
  picker->setAllowsEditing(false);
  picker->setDelegate(weak_from_this());
  host_.present(picker);
}

// The shot goes to the saved-photos album on a thread of its own and joins the
// pictures by its album address; when the album cannot keep it, the shot itself
// joins them, so a photo is never lost.
void TopicComposerPictures::didFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                          const UIImagePickerMediaInfo& info) {
  picker.dismissViewControllerAnimated(true);
  std::weak_ptr<TopicComposerPictures> weak = weak_from_this();
  // Storing the shot finishes later, and the weak pointer covers a composer closed in the
  // meantime. `appendPicture` fetches the lists anew, so the address joins whatever they hold by
  // then.
  TopicComposerParts::keepCameraShot(info.originalImage, [weak](const std::string& address) {
    if (auto pictures = weak.lock()) pictures->appendPicture(address);
  });
}

void TopicComposerPictures::imagePickerControllerDidCancel(UIImagePickerController& picker) {
  picker.dismissViewControllerAnimated(true);
}

// --- The viewer ---

void TopicComposerPictures::showImagePreviewView(int64_t index) {
  const Lists lists = host_.lists();
  if (!lists.added) return;
  // This one flag decides both whether full pictures lead the list and which address type the
  // viewer is told to expect.
  const bool kept = lists.keptFull && !lists.keptFull->empty();
  std::vector<std::string> addresses = kept ? *lists.keptFull : std::vector<std::string>();
  addresses.insert(addresses.end(), lists.added->begin(), lists.added->end());
  if (host_.viewer) {
    // A host with its own viewer gets the same addresses and delegate, so deletions there also
    // come back to `removePicture`.
    host_.push(host_.viewer(addresses, index, weak_from_this()));
    return;
  }
  auto entries = std::make_shared<std::vector<ImagePreviewEntry>>();
  for (const auto& address : addresses) entries->emplace_back(address);
  auto preview = std::make_shared<ImagePreviewViewController>();
  preview->setArrPreviewImg(entries);
  preview->setCurIndex(index);
  preview->setSavePhotoEnabled(false);
  preview->setHidesBottomBarWhenPushed(true);
  preview->setImage_url_type(kept ? ImagePreviewViewController::kAssetOrNetworkURLs : ImagePreviewViewController::kAssetURLs);
  preview->setDelegate(weak_from_this());
  host_.push(preview);
}
