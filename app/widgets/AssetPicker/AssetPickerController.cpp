/*
 * Builds the picker around an album list and passes the display options on to it. The picker's own
 * fields are the source and the list holds copies, so a setter on the picker changes nothing in
 * the list by itself. handDownOptions does the copying, once in create and again in viewDidLoad.
 */
#include "app/widgets/AssetPicker/AssetPickerController.h"

#include "app/widgets/AssetPicker/AssetGroupViewController.h"
#include "platform/system/UIImagePickerController.h"

std::shared_ptr<AssetPickerController> AssetPickerController::create(std::vector<AssetPickerEntry> selectedURLs,
                                                                     bool needShowPreview, long columns,
                                                                     bool containCamera, bool cameraInFirst,
                                                                     long selectViewMode) {
  auto picker = std::make_shared<AssetPickerController>();
  picker->selectedURLs_ = std::move(selectedURLs);
  picker->showPreview_ = needShowPreview;
  picker->columns_ = columns;
  picker->containCamera_ = containCamera;
  picker->cameraInFirst_ = cameraInFirst;
  picker->selectViewMode_ = selectViewMode;
  picker->group_ = std::make_shared<AssetGroupViewController>();
  // The list has to exist by now, as handDownOptions returns at once without one.
  picker->handDownOptions();
  picker->setViewControllers({picker->group_});
  picker->setPreferredContentSize(CGSizeMake(320, 480));
  return picker;
}

AssetPickerController::AssetPickerController() = default;
AssetPickerController::~AssetPickerController() = default;

void AssetPickerController::handDownOptions() {
  // A picker made through its constructor instead of create has no list to fill.
  if (!group_) return;
  group_->selectedImageUrlArray = selectedURLs_;
  group_->needShowPreviewInAssetGroup = showPreview_;
  group_->fixedColumnCountsInAssetGroup = columns_;
  group_->containCamera = containCamera_;
  group_->cameraInFirst = cameraInFirst_;
  group_->selectViewMode = selectViewMode_;
}

void AssetPickerController::viewDidLoad() {
  UINavigationController::viewDidLoad();
  // The device can only take the camera away here, never add it. The check has to come before the
  // hand-down, or the list would still get the old value.
  if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) containCamera_ = false;
  // Changes made between creation and display apply.
  handDownOptions();
}

unsigned AssetPickerController::supportedInterfaceOrientations() const { return UIInterfaceOrientationMaskPortrait; }

bool AssetPickerController::shouldAutorotate() const { return true; }

UIInterfaceOrientation AssetPickerController::preferredInterfaceOrientationForPresentation() const {
  return UIInterfaceOrientationPortrait;
}

void AssetPickerController::dismissPicker() {
  // The presenter does the dismissing; when nobody presents the picker, the call does nothing.
  if (UIViewController* presenter = presentingViewController()) presenter->dismissViewControllerAnimated(true);
}
