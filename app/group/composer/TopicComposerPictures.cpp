#include "app/group/composer/TopicComposerPictures.h"

#include "app/group/composer/TopicComposerParts.h"
#include "app/group/composer/TopicPublishStyles.h"
#include "app/group/composer/TopicPublisher.h"
#include "app/group/widgets/ImagePreviewViewController.h"
#include "app/widgets/TopicImages.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/UIImage.h"

int64_t TopicComposerPictures::count() const {
  const TopicPublisher* publisher = host_.publisher();
  if (!publisher) return 0;
  return static_cast<int64_t>(publisher->arrOldSelectedLitUrl.size() + publisher->arrSelectedAssetURL.size());
}

std::vector<ImageBarItem> TopicComposerPictures::gridItems(int64_t limit, const std::shared_ptr<UIImage>& addTile) {
  std::vector<ImageBarItem> items;
  TopicPublisher* publisher = host_.publisher();
  if (!publisher) return items;
  for (const auto& address : publisher->arrOldSelectedLitUrl) items.emplace_back(address);
  for (auto& thumbnail : TopicImages::thumbnailsWithAssetURLs(publisher->arrSelectedAssetURL))
    items.emplace_back(std::move(thumbnail));
  if (static_cast<int64_t>(items.size()) < limit) items.emplace_back(addTile);
  return items;
}

void TopicComposerPictures::keepPictures(const Json& entries) {
  TopicPublisher* publisher = host_.publisher();
  if (!publisher) return;
  publisher->arrOldSelectedImgUrl.clear();
  publisher->arrOldSelectedLitUrl.clear();
  if (!entries.is_array()) return;
  for (const Json& item : entries) {
    if (!item.is_object()) continue;
    const auto text = [&item](const char* key) {
      const auto found = item.find(key);
      return found != item.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    if (!text("imgUrl").empty()) publisher->arrOldSelectedImgUrl.push_back(text("imgUrl"));
    if (!text("litimg").empty()) publisher->arrOldSelectedLitUrl.push_back(text("litimg"));
  }
}

void TopicComposerPictures::appendPicture(const std::string& address) {
  TopicPublisher* publisher = host_.publisher();
  if (!publisher) return;
  publisher->arrSelectedAssetURL.push_back(address);
  host_.changed();
}

void TopicComposerPictures::removePicture(int64_t index) {
  TopicPublisher* publisher = host_.publisher();
  if (publisher && TopicComposerParts::removePicture(*publisher, index)) host_.changed();
}

// --- The grid ---

// The add tile (shown below the limit) asks for a source, or opens the album when the
// composer has no sheet; a picture opens the viewer.
void TopicComposerPictures::didSelectItemAtIndex(int64_t index, int64_t) {
  hideKeyboard();
  if (!host_.publisher()) return;
  const int64_t pictures = count();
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

void TopicComposerPictures::showActionSheetView() {
  std::vector<std::string> choices;
  if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera))
    choices.push_back(kCameraChoice);
  choices.push_back(kAlbumChoice);
  sourceSheet_ = UIActionSheet::create("", weak_from_this(), std::string("取消"), std::nullopt, choices);
  sourceSheet_->showInView(host_.sheetParent ? host_.sheetParent() : nullptr);
}

void TopicComposerPictures::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  if (&sheet != sourceSheet_.get()) return;
  sourceSheet_.reset();
  if (buttonIndex == sheet.cancelButtonIndex()) return;
  const bool camera = UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera);
  if (camera && buttonIndex == sheet.firstOtherButtonIndex()) takePicture();
  else btnAddImagePressed();
}

void TopicComposerPictures::btnAddImagePressed() {
  if (const TopicPublisher* publisher = host_.publisher())
    host_.present(TopicComposerParts::albumPicker(*publisher, weak_from_this()));
}

void TopicComposerPictures::didFinishPickingAssets(AssetPickerController&, const std::vector<AssetPickerEntry>& result) {
  TopicPublisher* publisher = host_.publisher();
  if (!publisher) return;
  publisher->arrSelectedAssetURL = TopicComposerParts::pickedAssetURLs(result);
  host_.changed();
}

void TopicComposerPictures::takePicture() {
  if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) return;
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
  TopicComposerParts::keepCameraShot(info.originalImage, [weak](const std::string& address) {
    if (auto pictures = weak.lock()) pictures->appendPicture(address);
  });
}

void TopicComposerPictures::imagePickerControllerDidCancel(UIImagePickerController& picker) {
  picker.dismissViewControllerAnimated(true);
}

// --- The viewer ---

void TopicComposerPictures::showImagePreviewView(int64_t index) {
  const TopicPublisher* publisher = host_.publisher();
  if (!publisher) return;
  auto entries = std::make_shared<std::vector<ImagePreviewEntry>>();
  for (const auto& address : publisher->arrOldSelectedImgUrl) entries->emplace_back(address);
  for (const auto& address : publisher->arrSelectedAssetURL) entries->emplace_back(address);
  auto preview = std::make_shared<ImagePreviewViewController>();
  preview->setArrPreviewImg(entries);
  preview->setCurIndex(index);
  preview->setSavePhotoEnabled(false);
  preview->setHidesBottomBarWhenPushed(true);
  preview->setImage_url_type(publisher->arrOldSelectedImgUrl.empty() ? ImagePreviewViewController::kAssetURLs
                                                                     : ImagePreviewViewController::kAssetOrNetworkURLs);
  preview->setDelegate(weak_from_this());
  host_.push(preview);
}
