// The image picker on the headless application: library and camera sources,
// editing, the camera's overlay and controls, cancel, and screens pushed inside it.
#include "platform/system/UIImagePickerController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AppHome.h"
#include "platform/system/CameraPictureSource.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/detail/ImagePickerAlbumsScreen.h"
#include "platform/system/detail/ImagePickerCameraScreen.h"
#include "platform/system/detail/ImagePickerGridScreen.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"

namespace {

// Counts the picker's reports and keeps the last media info. Its cancel dismisses the picker but
// its finish does not, so a test can still look at the screens after a pick.
class PickerRecorder : public UIImagePickerControllerDelegate {
 public:
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override {
    ++finishes;
    last = info;
    // Pushed from within the callback, while the picker is still handing over the pick.
    if (pushOnFinish) picker.pushViewController(std::make_shared<UIViewController>(), false);
  }
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override {
    ++cancels;
    picker.dismissViewControllerAnimated(false);
  }

  int finishes = 0;
  int cancels = 0;
  bool pushOnFinish = false;
  UIImagePickerMediaInfo last;
};

// Presents pickers from a plain root controller in a headless window, over a sample photo library
// and a camera whose next shot is a JPEG file. The helpers tap as a user would and then let the
// screens come to rest, so a test can check the recorder right after them.
class ImagePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui = std::make_unique<UIDriver>();
    home = std::make_unique<ScratchAppHome>("qm-picker");
    ASSERT_TRUE(home->ok());
    PhotoLibraryFixture::addSample();
    // Both services start out granted; the tests about refusal set Denied themselves.
    MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Authorized);
    MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Authorized);
    cameraPicture = home->path() + "/next-shot.jpg";
    // The camera tests look for this size and for the shade 0xD0 in what the picker hands over.
    ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(cameraPicture, 64, 48, 0xD0));
    CameraPictureSource::setPictureFile(cameraPicture);
    root = std::make_shared<UIViewController>();
    ui->window().setRootViewController(root);
    ui->advance(0.1);
  }
  void TearDown() override {
    // The setting is process-wide and names a file in the home that is about to go.
    CameraPictureSource::setPictureFile(std::nullopt);
    // Taken down in the reverse order of SetUp: the controllers go while the home and the window
    // still exist.
    root.reset();
    home.reset();
    ui.reset();
  }

  // Sets the picker up fully before presenting it, because the source decides which screen it
  // opens with. The recorder is its delegate, so a test that needs another delegate builds its own
  // picker.
  std::shared_ptr<UIImagePickerController> present(UIImagePickerControllerSourceType source, bool editing,
                                                   std::vector<std::string> mediaTypes = {kUTTypeImage}) {
    auto picker = std::make_shared<UIImagePickerController>();
    picker->setSourceType(source);
    picker->setMediaTypes(std::move(mediaTypes));
    picker->setAllowsEditing(editing);
    picker->setDelegate(recorder);
    root->presentViewController(picker, false);
    // The album list answers on the main queue after a trip to the library's queue.
    RunLoop::main().runUntil([&] { return picker->isViewLoaded(); }, 5);
    // A loaded view may still be waiting for its content, so the remaining work is run too.
    settle();
    return picker;
  }

  // Takes turns between the main loop and the UI clock, because work done in one can start work in
  // the other. The condition is always false, so each runUntil() uses its whole 0.02; the UI clock
  // moves on by 20 * 0.05 = 1 in all.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      RunLoop::main().runUntil([] { return false; }, 0.02);
      ui->advance(0.05);
    }
  }

  // A failed ASSERT leaves only this helper, not the test that called it, so the message carries
  // the view tree to show what was on screen.
  void tapText(const std::string& text) {
    UIView* view = ui->findView(text);
    ASSERT_NE(view, nullptr) << text << "\n" << ui->dumpTree();
    ui->tap(*view);
    settle();
  }

  // A tap on the album list's row.
  void tapAlbum(UIImagePickerController& picker, int64_t row) {
    // The cast gives null when another screen is on top, which stops the tap before it reaches the
    // wrong table.
    auto* albums = dynamic_cast<ImagePickerAlbumsScreen*>(picker.topViewController());
    ASSERT_NE(albums, nullptr);
    TableDriver(*albums->tableView()).tapRow(NSIndexPath{0, row});
    settle();
  }

  void tapTag(long tag) {
    const auto views = ui->findViewsByTag(tag);
    // More than one view may carry the tag; the first one found is tapped.
    ASSERT_FALSE(views.empty()) << tag << "\n" << ui->dumpTree();
    ui->tap(*views.front());
    settle();
  }

  std::unique_ptr<UIDriver> ui;
  std::unique_ptr<ScratchAppHome> home;
  std::shared_ptr<UIViewController> root;
  // Each test gets a new fixture object and with it a new recorder, so the counters start at 0.
  std::shared_ptr<PickerRecorder> recorder = std::make_shared<PickerRecorder>();
  std::string cameraPicture;
};

}  // namespace

TEST_F(ImagePickerTest, SourcesAreAvailableAsTheDesktopHasThem) {
  EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypePhotoLibrary));
  EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeSavedPhotosAlbum));
  EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
  // Without the camera's picture there is no camera.
  CameraPictureSource::setPictureFile(std::nullopt);
  // With no file set, the path falls back to a fixed place in the home, where no picture exists
  // yet.
  EXPECT_EQ(CameraPictureSource::pictureFile(), AppHome::libraryPath() + "/Camera/NextPicture.jpg");
  EXPECT_FALSE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
  EXPECT_TRUE(
      UIImagePickerController::availableMediaTypesForSourceType(UIImagePickerControllerSourceTypeCamera).empty());
  std::filesystem::create_directories(AppHome::libraryPath() + "/Camera");
  // Writing the file is enough to bring the camera back: availability is looked up at each call.
  ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(CameraPictureSource::defaultPictureFile(), 8, 8));
  EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
}

TEST_F(ImagePickerTest, ALibraryPickWithEditingGivesTheSquareAndTheOriginal) {
  auto picker = present(UIImagePickerControllerSourceTypePhotoLibrary, true);
  auto* albums = dynamic_cast<ImagePickerAlbumsScreen*>(picker->topViewController());
  ASSERT_NE(albums, nullptr);
  // Photos only: the album of pictures shows its five photos, not the videos.
  ASSERT_EQ(albums->groups().size(), 3u);
  EXPECT_EQ(albums->groups()[0]->numberOfAssets(), 5);
  tapAlbum(*picker, 0);
  auto* grid = dynamic_cast<ImagePickerGridScreen*>(picker->topViewController());
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->assets().size(), 5u);
  // Tiles are tagged by index from 0, so + 2 is the third photo.
  tapTag(ImagePickerGridScreen::kTileTagBase + 2);  // IMG_0003, 40 × 30
  EXPECT_EQ(recorder->finishes, 0) << "editing comes first";
  // Move the picture: the square stays inside it.
  ui->drag(CGPointMake(160, 250), CGPointMake(400, 250));
  settle();
  tapText("选取");

  ASSERT_EQ(recorder->finishes, 1);
  const UIImagePickerMediaInfo& info = recorder->last;
  EXPECT_EQ(info.text(UIImagePickerControllerMediaType), kUTTypeImage);
  EXPECT_EQ(info.text(UIImagePickerControllerReferenceURL), "assets-library://asset/asset.JPG?id=IMG_0003&ext=JPG");
  const UIImagePtr original = info.image(UIImagePickerControllerOriginalImage);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->size().width, 40);
  EXPECT_EQ(original->size().height, 30);
  const UIImagePtr edited = info.image(UIImagePickerControllerEditedImage);
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->size().width, 30);
  EXPECT_EQ(edited->size().height, 30);
  // The largest square in 40 × 30 has side 30, so its x can run from 0 to 40 - 30 = 10. Dragging
  // the picture 240 to the right moves the square toward the picture's left edge, and it stops at
  // 0.
  ASSERT_TRUE(info.cropRect);
  EXPECT_DOUBLE_EQ(info.cropRect->origin.x, 0) << "dragged right to the picture's left edge";
  EXPECT_DOUBLE_EQ(info.cropRect->size.width, 30);
  EXPECT_NEAR(edited->pixelAt(15, 15).r, 120, 3);
  EXPECT_EQ(recorder->cancels, 0);
  EXPECT_EQ(root->presentedViewController(), picker.get()) << "the delegate dismisses, not the picker";
}

TEST_F(ImagePickerTest, ACameraShotHandsOverTheFixturePicture) {
  auto picker = present(UIImagePickerControllerSourceTypeCamera, false);
  auto overlay = std::make_shared<UIView>(CGRectMake(0, 0, 320, 100));
  overlay->setTag(77);
  // Set after the camera is already on screen; the overlay must still end up in that screen's
  // view.
  picker->setCameraOverlayView(overlay);
  ASSERT_NE(dynamic_cast<ImagePickerCameraScreen*>(picker->topViewController()), nullptr);
  EXPECT_EQ(overlay->superview(), picker->topViewController()->view());
  tapTag(ImagePickerCameraScreen::kShutterTag);
  EXPECT_EQ(recorder->finishes, 0) << "the review comes first";
  tapText("使用照片");
  ASSERT_EQ(recorder->finishes, 1);
  const UIImagePickerMediaInfo& info = recorder->last;
  const UIImagePtr original = info.image(UIImagePickerControllerOriginalImage);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->size().width, 64);
  EXPECT_EQ(original->size().height, 48);
  // JPEG is lossy, so the shade may be off by up to 3.
  EXPECT_NEAR(original->pixelAt(3, 3).r, 0xD0, 3);
  EXPECT_FALSE(info.contains(UIImagePickerControllerReferenceURL)) << "a shot is not in the library";
  EXPECT_FALSE(info.contains(UIImagePickerControllerEditedImage));
}

TEST_F(ImagePickerTest, WithoutControlsAShotWithEditingIsHandedOverAtOnceAsItsCentreSquare) {
  auto picker = present(UIImagePickerControllerSourceTypeCamera, true);
  // With the controls hidden there is no review or editing step, so the picker has to choose the
  // crop itself.
  picker->setShowsCameraControls(false);
  const auto bars = ui->findViewsByTag(ImagePickerCameraScreen::kBarTag);
  ASSERT_EQ(bars.size(), 1u);
  // The bar stays in the view tree and is hidden, not removed.
  EXPECT_TRUE(bars.front()->isHidden());
  ASSERT_TRUE(picker->takePicture());
  // No settle() comes before this check: the delegate is called before takePicture() returns.
  ASSERT_EQ(recorder->finishes, 1);
  const UIImagePtr edited = recorder->last.image(UIImagePickerControllerEditedImage);
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->size().width, 48);
  EXPECT_EQ(edited->size().height, 48);
  // The square has side 48, so it starts at (64 - 48) / 2 = 8.
  EXPECT_DOUBLE_EQ(recorder->last.cropRect->origin.x, 8);

  // A refused camera takes nothing.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Denied);
  // Access is checked for each shot, so a refusal counts even while the camera is already on
  // screen.
  EXPECT_FALSE(picker->takePicture());
  EXPECT_EQ(recorder->finishes, 1);
}

TEST_F(ImagePickerTest, CancelCallsOnlyTheCancel) {
  for (const auto source : {UIImagePickerControllerSourceTypeCamera, UIImagePickerControllerSourceTypePhotoLibrary}) {
    // Both rounds share one recorder, so the cancels start again from 0. finishes is not reset and
    // has to stay 0 through both.
    recorder->cancels = 0;
    auto picker = present(source, false);
    tapText("取消");
    EXPECT_EQ(recorder->cancels, 1) << source;
    EXPECT_EQ(recorder->finishes, 0) << source;
    settle();
    // Here the recorder's own cancel did the dismissing.
    EXPECT_EQ(root->presentedViewController(), nullptr) << source;
  }
  // Without a delegate that answers the cancel, the picker dismisses itself.
  struct Silent : UIImagePickerControllerDelegate {};
  // Silent overrides nothing, so the protocol's default cancel is what the picker meets.
  auto silent = std::make_shared<Silent>();
  // Built by hand, because present() would make the recorder the delegate.
  auto picker = std::make_shared<UIImagePickerController>();
  picker->setSourceType(UIImagePickerControllerSourceTypeCamera);
  picker->setDelegate(silent);
  root->presentViewController(picker, false);
  settle();
  tapText("取消");
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ImagePickerTest, ADelegatePushesItsOwnScreenInsideThePicker) {
  // Set before the tap, as the recorder reads it during the finish callback.
  recorder->pushOnFinish = true;
  auto picker = present(UIImagePickerControllerSourceTypeSavedPhotosAlbum, false);
  auto* grid = dynamic_cast<ImagePickerGridScreen*>(picker->topViewController());
  ASSERT_NE(grid, nullptr) << "saved photos open at once";
  EXPECT_EQ(grid->title(), PhotoLibraryFixture::kSavedPhotosName);
  tapTag(ImagePickerGridScreen::kTileTagBase + 4);
  ASSERT_EQ(recorder->finishes, 1);
  // Index 4 is the fifth photo, hence IMG_0005.
  EXPECT_EQ(recorder->last.referenceURL, "assets-library://asset/asset.JPG?id=IMG_0005&ext=JPG");
  settle();
  // The grid was on top before the pick, so it is the second screen, with one below it and the
  // pushed one above.
  EXPECT_EQ(picker->viewControllers().size(), 3u);
  EXPECT_EQ(dynamic_cast<ImagePickerGridScreen*>(picker->topViewController()), nullptr);
}

TEST_F(ImagePickerTest, RefusedLibraryShowsTheNotice) {
  MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Denied);
  // The returned pointer is dropped here; being presented is enough to keep the picker on screen.
  present(UIImagePickerControllerSourceTypePhotoLibrary, false);
  EXPECT_NE(ui->findView(ImagePickerAlbumsScreen::kDeniedTitle), nullptr) << ui->dumpTree();
  // The sum is 0 only if both counters are: a refusal is shown to the user and not reported as a
  // cancel.
  EXPECT_EQ(recorder->finishes + recorder->cancels, 0);
}

TEST_F(ImagePickerTest, Screenshot) {
  // With movies allowed, the same first album shows its five photos and two videos, seven in all;
  // the editing test sees five because it asks for images alone.
  auto picker = present(UIImagePickerControllerSourceTypePhotoLibrary, false, {kUTTypeImage, kUTTypeMovie});
  tapAlbum(*picker, 0);
  auto* grid = dynamic_cast<ImagePickerGridScreen*>(picker->topViewController());
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->assets().size(), 7u) << "with movies, the videos too";
  EXPECT_NE(ui->findView("0:08"), nullptr);
  // A video is handed over by its URL, without a picture.
  tapTag(ImagePickerGridScreen::kTileTagBase + 6);
  ASSERT_EQ(recorder->finishes, 1);
  EXPECT_EQ(recorder->last.mediaType, kUTTypeMovie);
  EXPECT_EQ(recorder->last.referenceURL, "assets-library://asset/asset.MP4?id=IMG_0007&ext=MP4");
  EXPECT_EQ(recorder->last.originalImage, nullptr);
  // Written for the docs when asked (QM_SCREENSHOT_DIR), else beside the tests.
  const char* dir = std::getenv("QM_SCREENSHOT_DIR");
  const std::filesystem::path folder =
      dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "ui_screenshots";
  std::filesystem::create_directories(folder);
  // Taken after the pick with the grid still in front, since the recorder neither pushes nor
  // dismisses here.
  EXPECT_TRUE(ui->screenshot((folder / "image-picker.png").string()));
}
