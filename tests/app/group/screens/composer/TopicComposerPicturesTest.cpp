// The composers' pictures without a composer: what a tap on the grid opens, by
// where it lands and whether the host has a source sheet.
#include "app/group/screens/composer/TopicComposerPictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/TopicPublishStyles.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "platform/system/CameraPictureSource.h"
#include "platform/ui/UIView.h"
#include "tests/support/UIDriver.h"

namespace {

// One tap and what it must open. The grid shows kept pictures first, then the added ones, and the
// add tile comes right after them: with 1 kept and 2 added the pictures are 0 to 2 and the tile is
// 3.
struct Tap {
  const char* what;
  size_t kept, added;
  bool sheet;
  int64_t index;
  // "album <most>", "viewer <index> <entries>", "sheet" or "" for nothing.
  std::string opens;
};

TEST(TopicComposerPictures, AGridTapOpensWhatItLandsOn) {
  UIDriver ui;
  // The picture file is set through a static call and so outlives a single test; clearing it here
  // gives these rows a known state without a camera.
  CameraPictureSource::setPictureFile(std::nullopt);
  // The album's maximum subtracts the kept pictures but not the added ones: with 1 kept and 2
  // added it is 9 - 1 = 8, not 6. With 9 added the grid is full and has no add tile, so index 9
  // opens nothing.
  const std::vector<Tap> taps = {
      {"the add tile after three", 1, 2, false, 3, "album 8"},
      {"the add tile of a composer with a sheet", 1, 2, true, 3, "sheet"},
      {"the first, a kept picture", 1, 2, false, 0, "viewer 0 3"},
      {"the last picture", 1, 2, false, 2, "viewer 2 3"},
      {"past the add tile", 1, 2, false, 4, ""},
      {"before the grid", 1, 2, false, -1, ""},
      {"where the add tile would be at the limit", 0, 9, false, 9, ""},
      {"the add tile of an empty grid", 0, 0, false, 0, "album 9"},
  };
  for (const Tap& tap : taps) {
    SCOPED_TRACE(tap.what);
    auto publisher = TopicPublisher::create({}, TopicPublishStyle::fullScreenStyle(0), {}, {});
    // A kept picture needs an entry at the same position in both lists, the full picture in one
    // and the thumbnail in the other.
    for (size_t i = 0; i < tap.kept; ++i) {
      publisher->arrOldSelectedImgUrl.push_back("http://127.0.0.1:9/" + std::to_string(i) + ".jpg");
      publisher->arrOldSelectedLitUrl.push_back("http://127.0.0.1:9/" + std::to_string(i) + "s.jpg");
    }
    for (size_t i = 0; i < tap.added; ++i)
      publisher->arrSelectedAssetURL.push_back("assets-library://asset/asset.JPG?id=IMG_000" + std::to_string(i));
    std::string opened;
    int keyboardHidden = 0;
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    TopicComposerPictures::Host host;
    // The lambda captures the publisher by reference, so the publisher has to outlive the pictures
    // object. It does, being declared earlier in the loop body and therefore destroyed later.
    host.lists = TopicComposerPictures::listsOf([&] { return publisher.get(); });
    host.present = [&](const std::shared_ptr<UIViewController>& screen) {
      if (auto* album = dynamic_cast<AssetPickerController*>(screen.get()))
        opened = "album " + std::to_string(album->maximumNumberOfSelection());
    };
    host.push = [&](const std::shared_ptr<UIViewController>& screen) {
      if (auto* viewer = dynamic_cast<ImagePreviewViewController*>(screen.get()))
        opened = "viewer " + std::to_string(viewer->curIndex()) + " " + std::to_string(viewer->arrPreviewImg()->size());
    };
    host.hideKeyboard = [&] { ++keyboardHidden; };
    host.changed = [] {};
    // Leaving sheetParent unset is what makes a host without a sheet; the add tile then goes
    // straight to the album.
    if (tap.sheet) host.sheetParent = [&] { return parent.get(); };
    auto pictures = TopicComposerPictures::make(std::move(host));

    pictures->didSelectItemAtIndex(tap.index, 0);
    // The sheet reaches no host callback, so it is looked up after the tap. It overwrites what the
    // callbacks noted, which is why a sheet row expects just "sheet".
    if (pictures->sourceSheet()) opened = "sheet";
    EXPECT_EQ(opened, tap.opens);
    EXPECT_EQ(keyboardHidden, 1) << "every tap puts the keyboard away";
    // An open sheet is cancelled without animation before the row ends, because its parent view is
    // a local of this loop body.
    if (pictures->sourceSheet()) pictures->sourceSheet()->dismissWithClickedButtonIndex(pictures->sourceSheet()->cancelButtonIndex(), false);
  }
}

// The sheet offers the camera only below the composer's limit, kept pictures
// counted: at the limit a shot would be one picture too many.
TEST(TopicComposerPictures, TheSheetLeavesTheCameraOutAtTheLimit) {
  UIDriver ui;
  // The process id in the name keeps test runs that share a temporary directory from deleting each
  // other's file.
  const std::filesystem::path shot = std::filesystem::temp_directory_path() / ("qm-composer-pictures-camera-" + std::to_string(::getpid()) + ".jpg");
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the camera source is pointed at it.
  std::ofstream(shot) << "a camera is there while this file is";
  CameraPictureSource::setPictureFile(shot.string());
  struct Case {
    const char* what;
    size_t kept, added;
    long limit;
    bool camera;
  };
  const std::vector<Case> cases = {
      {"one below the limit", 0, 8, 9, true},
      {"at the limit", 0, 9, 9, false},
      {"at the limit with a kept picture", 1, 8, 9, false},
      {"an empty grid", 0, 0, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> keptFull(c.kept, "http://127.0.0.1:9/k.jpg"), keptThumbnails(c.kept, "http://127.0.0.1:9/ks.jpg");
    std::vector<std::string> added(c.added, "assets-library://asset/asset.JPG?id=IMG_0001");
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    TopicComposerPictures::Host host;
    // Lists carries pointers to the three vectors, so they must live as long as the pictures
    // object; the limit comes from the row instead of a publisher.
    host.lists = [&] { return TopicComposerPictures::Lists{&keptFull, &keptThumbnails, &added, c.limit}; };
    host.present = [](const std::shared_ptr<UIViewController>&) {};
    host.push = [](const std::shared_ptr<UIViewController>&) {};
    host.changed = [] {};
    host.sheetParent = [&] { return parent.get(); };
    auto pictures = TopicComposerPictures::make(std::move(host));
    // The sheet is opened directly because a full grid has no add tile to tap, which would leave
    // the rows at the limit untestable.
    pictures->showActionSheetView();
    UIActionSheet* sheet = pictures->sourceSheet();
    ASSERT_NE(sheet, nullptr);
    // The titles are searched instead of checking a fixed position, since leaving the camera out
    // changes the number of buttons.
    bool camera = false;
    for (long i = 0; i < sheet->numberOfButtons(); ++i)
      camera = camera || sheet->buttonTitleAtIndex(i) == TopicComposerPictures::kCameraChoice;
    EXPECT_EQ(camera, c.camera);
    sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
  }
  CameraPictureSource::setPictureFile(std::nullopt);
  std::filesystem::remove(shot);
}

}  // namespace
