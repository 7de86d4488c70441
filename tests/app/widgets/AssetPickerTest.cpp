// The photo picker on the headless application over a fixture library: the album
// list, the grids with their limits and preselection, the preview pager, the camera
// item, the refused library, and the pictures of docs/screenshots/photo-picker-*.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/AssetPicker/AssetGroupViewController.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/AssetPicker/AssetToolbar.h"
#include "app/widgets/AssetPicker/AssetViewCell.h"
#include "app/widgets/AssetPicker/AssetViewController.h"
#include "app/widgets/AssetPicker/PreviewViewController.h"
#include "app/widgets/AssetPicker/RectangleMessageView.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "app/widgets/NSDateTimeInterval.h"
#include "platform/core/RunLoop.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/CameraPictureSource.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/detail/ImagePickerCameraScreen.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"

namespace {

// Builds the address the library gives a saved picture, from the file name without its extension:
// IMG_0002 yields id=IMG_0002 and ext=JPG. Tests compare these strings exactly, so the helper fits
// the JPG pictures but not the MP4 clips.
std::string pickerAssetURL(const std::string& id) {
  return "assets-library://asset/asset.JPG?id=" + id + "&ext=JPG";
}

// Records what the picker tells its delegate. Each finish adds one entry to results, even an empty
// one, so a finish with nothing selected can be told from no finish at all. Single picks are kept
// as addresses in the order they were announced.
class PickerEvents : public AssetPickerControllerDelegate {
 public:
  void didFinishPickingAssets(AssetPickerController&, const std::vector<AssetPickerEntry>& result) override {
    results.push_back(result);
  }
  void assetPickerControllerDidCancel(AssetPickerController&) override { ++cancels; }
  void didSelectAsset(AssetPickerController&, const ALAssetPtr& asset) override {
    selected.push_back(asset->assetURL());
  }
  void didDeselectAsset(AssetPickerController&, const ALAssetPtr& asset) override {
    deselected.push_back(asset->assetURL());
  }
  void assetPickerControllerDidMaximum(AssetPickerController&) override { ++maximums; }
  void assetPickerControllerDidMinimum(AssetPickerController&) override { ++minimums; }

  std::vector<std::vector<AssetPickerEntry>> results;
  std::vector<std::string> selected, deselected;
  int cancels = 0, maximums = 0, minimums = 0;
};

// The library of these tests: saved photos with three pictures and the 3 s and 8 s
// clips, "旅行" with two pictures and "短片" with one clip only.
class AssetPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver and the scratch home come before the albums, because the pictures are written
    // into that home. A library made later reads what lies there.
    ui = std::make_unique<UIDriver>();
    home = std::make_unique<ScratchAppHome>("qm-asset-picker");
    ASSERT_TRUE(home->ok());
    using F = PhotoLibraryFixture;
    F::addAlbum(F::kSavedPhotosFolder, F::kSavedPhotosName, F::kSavedPhotos, 0);
    F::addAlbum("Trip", F::kNamedAlbumName, F::kAlbum, 1);
    F::addAlbum("Clips", "短片", F::kAlbum, 2);
    // Dates rise by 60 seconds per item, which fixes the grid order: the pictures at +0, +60 and
    // +120, then the clips at +180 and +240. Tests rely on items 0 to 2 being pictures.
    double date = F::kFirstDate;
    for (int i = 1; i <= 3; ++i, date += 60)
      F::addPicture(F::kSavedPhotosFolder, "IMG_000" + std::to_string(i) + ".JPG", 60, 40, date,
                    static_cast<uint8_t>(60 * i));
    F::addVideo(F::kSavedPhotosFolder, "IMG_0004.MP4", 3, date);
    F::addVideo(F::kSavedPhotosFolder, "IMG_0005.MP4", 8, date + 60);
    F::addPicture("Trip", "TRIP_1.JPG", 40, 60, F::kFirstDate + 1000, 0x30);
    F::addPicture("Trip", "TRIP_2.JPG", 40, 60, F::kFirstDate + 1060, 0xA0);
    F::addVideo("Clips", "CLIP_1.MP4", 8, F::kFirstDate + 2000);
    // Permissions and the camera picture are set through static calls and outlast a test, so each
    // test starts from known values; one test below denies the library.
    MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Authorized);
    MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Authorized);
    // Without a picture file the camera counts as absent; useCamera() supplies one.
    CameraPictureSource::setPictureFile(std::nullopt);
    root = std::make_shared<UIViewController>();
    ui->window().setRootViewController(root);
    ui->advance(0.1);
  }
  void TearDown() override {
    // The failing-writes switch is global as well and has to be off again before another test
    // saves a picture.
    ALAssetsLibrary::setWritesFailForTesting(false);
    CameraPictureSource::setPictureFile(std::nullopt);
    root.reset();
    home.reset();
    ui.reset();
  }

  // More pictures in the saved photos, after the clips.
  void addSavedPictures(int count) {
    // These dates start at +500, past the last clip at +240, so the indexes of the first five
    // items do not move.
    for (int i = 0; i < count; ++i)
      PhotoLibraryFixture::addPicture(PhotoLibraryFixture::kSavedPhotosFolder, "MORE_" + std::to_string(i) + ".JPG",
                                      50, 50, PhotoLibraryFixture::kFirstDate + 500 + i, static_cast<uint8_t>(20 * i));
  }

  void useCamera() {
    // The shot lies inside the scratch home. Tests call this before they create the picker, so the
    // camera is already there when the picker is set up.
    cameraPicture = home->path() + "/next-shot.jpg";
    ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(cameraPicture, 64, 48, 0xD0));
    CameraPictureSource::setPictureFile(cameraPicture);
  }

  void settle(int rounds = 20) {
    // The predicate never holds, so each round runs the main loop for its full 0.02 s and then
    // moves the UI clock on by 0.05 s. The two alternate because loaded assets can start UI work
    // and the other way round. The default 20 rounds make about one second of UI time.
    for (int i = 0; i < rounds; ++i) {
      RunLoop::main().runUntil([] { return false; }, 0.02);
      ui->advance(0.05);
    }
  }

  // Presents the picker and waits for the first album's grid (or the album list
  // alone when no grid opens).
  void present(const std::shared_ptr<AssetPickerController>& p) {
    picker = p;
    // The delegate and the library are set before the picker is presented, since presenting starts
    // the loading. The wait ends after 5 s without failing, so callers that need the grid check
    // for it themselves.
    picker->setDelegate(events);
    useFreshLibrary();
    root->presentViewController(picker, false);
    RunLoop::main().runUntil([&] { return grid() != nullptr && !grid()->assets().empty(); }, 5);
    settle();
  }

  // The process-wide library reads the home it was made in; each test has its own.
  void useFreshLibrary() { picker->groupViewController()->assetsLibrary = std::make_shared<ALAssetsLibrary>(); }

  // Null whenever the top controller is not a grid: on the album list, but also while a preview is
  // open. Tests that need the grid under a preview keep the pointer beforehand.
  AssetViewController* grid() const {
    return picker ? dynamic_cast<AssetViewController*>(picker->topViewController()) : nullptr;
  }
  AssetGroupViewController* albums() const { return picker ? picker->groupViewController() : nullptr; }

  // The item view of the grid's i-th entry.
  AssetItemView* item(size_t i) {
    AssetViewController* g = grid();
    if (!g) return nullptr;
    // With four columns, item 5 lies in row 1, column 1. The result is null if the table has no
    // cell for that row or the row holds fewer items.
    const int64_t row = static_cast<int64_t>(i) / g->columns();
    auto* cell = dynamic_cast<AssetViewCell*>(g->tableView()->cellForRowAtIndexPath(NSIndexPath{0, row}));
    if (!cell) return nullptr;
    const auto views = cell->itemViews();
    const size_t column = i % static_cast<size_t>(g->columns());
    return column < views.size() ? views[column] : nullptr;
  }

  CGPoint screenPoint(const UIView& view, CGPoint local) {
    // Converting to no view gives window coordinates; the window's origin is added to get the
    // screen position that a tap takes.
    CGPoint p = view.convertPointToView(local, nullptr);
    if (UIWindow* w = view.window()) {
      p.x += w->frame().origin.x;
      p.y += w->frame().origin.y;
    }
    return p;
  }
  // The half of the item with the mark (bottom right) selects; the other previews.
  void tapSelect(size_t i) {
    AssetItemView* view = item(i);
    ASSERT_NE(view, nullptr) << i;
    const CGSize size = view->bounds().size;
    // Six points in from the bottom right corner, inside the mark.
    ui->tap(screenPoint(*view, CGPointMake(size.width - 6, size.height - 6)));
    // Four rounds are only 0.2 s of UI time, so a message raised by a refused pick, which stays
    // for a second, can still be read afterwards.
    settle(4);
  }
  void tapPreview(size_t i) {
    AssetItemView* view = item(i);
    ASSERT_NE(view, nullptr) << i;
    ui->tap(screenPoint(*view, CGPointMake(6, 6)));
    settle();
  }
  void tapTag(long tag) {
    const auto views = ui->findViewsByTag(tag);
    ASSERT_FALSE(views.empty()) << tag << "\n" << ui->dumpTree();
    // The last match is tapped, as more than one view may carry the tag.
    ui->tap(*views.back());
    settle();
  }
  void tapText(const std::string& text) {
    // The same text can be on several screens at once: both the grid and the album list under it
    // have a 取消 button, and the last match is taken.
    const auto views = ui->findViewsByText(text);
    ASSERT_FALSE(views.empty()) << text << "\n" << ui->dumpTree();
    ui->tap(*views.back());
    settle();
  }
  void openAlbum(int64_t row) {
    // Rows exist only on the album list, so the stack is popped to it first. With the fixture's
    // albums, row 0 is the saved photos, 1 is 旅行 and 2 is 短片.
    picker->popToRootViewControllerAnimated(false);
    settle();
    TableDriver(*albums()->tableView()).tapRow(NSIndexPath{0, row});
    RunLoop::main().runUntil([&] { return grid() != nullptr; }, 5);
    settle();
    ASSERT_NE(grid(), nullptr) << "album " << row << "\n" << ui->dumpTree();
  }
  size_t indexOf(const std::string& id) {
    const auto& assets = grid()->assets();
    // The camera entry has no asset and is skipped. The closing ampersand makes the match exact,
    // so MORE_1 would not find MORE_10. A miss records a failure and returns 0, and the test then
    // goes on with the first item.
    for (size_t i = 0; i < assets.size(); ++i)
      if (assets[i].asset && assets[i].asset->assetURL().find("id=" + id + "&") != std::string::npos) return i;
    ADD_FAILURE() << id;
    return 0;
  }
  std::vector<std::string> selectionURLs() {
    std::vector<std::string> urls;
    for (const auto& asset : grid()->indexPaths4SelectedItems()) urls.push_back(asset->assetURL());
    return urls;
  }
  void shoot(const std::string& name) {
    const std::string path = screenshotPath(name, "qm-widget-shots");
    ASSERT_TRUE(ui->screenshot(path));
  }

  std::unique_ptr<UIDriver> ui;
  std::unique_ptr<ScratchAppHome> home;
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<AssetPickerController> picker;
  // Made with the fixture and shared with the picker, so tests can read it after the picker has
  // been dismissed.
  std::shared_ptr<PickerEvents> events = std::make_shared<PickerEvents>();
  std::string cameraPicture;
};

AssetSelectionFilter atLeastFiveSeconds() {
  // Pictures always pass; of the two clips in the saved photos, the one of 3 s is refused and the
  // one of 8 s accepted.
  return [](const ALAssetPtr& asset) { return !asset->isVideo() || asset->duration() >= 5; };
}

// A selection list for a row bound on its own.
class RowSelection : public AssetViewCellDelegate {
 public:
  // Returns the list itself, not a copy. It starts empty, so a cell that asks it finds nothing
  // selected.
  const std::vector<ALAssetPtr>& indexPaths4SelectedItems() const override { return list; }
  std::vector<ALAssetPtr> list;
};

}  // namespace

// The pickers' shared library belongs to the app home it was made in: in another
// home (another test's, a new start's) pictures go to that home's own library.
TEST(AssetPickerLibrary, TheSharedLibraryFollowsTheCurrentHome) {
  ScratchAppHome first("qm-assets-first");
  ASSERT_TRUE(first.ok());
  MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Authorized);
  const ALAssetsLibraryPtr inFirst = AssetGroupViewController::defaultAssetsLibrary();
  EXPECT_EQ(AssetGroupViewController::defaultAssetsLibrary(), inFirst) << "one library per home";
  // Making a second home changes the current one while the first still exists, so both folders can
  // be inspected at the end.
  ScratchAppHome second("qm-assets-second");
  ASSERT_TRUE(second.ok());
  MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Authorized);
  const ALAssetsLibraryPtr inSecond = AssetGroupViewController::defaultAssetsLibrary();
  ASSERT_NE(inSecond, inFirst);
  bool written = false;
  inSecond->writeImageToSavedPhotosAlbum(UIImage::imageWithPixelSize(8, 8, 1), ALAssetOrientationUp,
                                         [&](const std::string&, const std::optional<NSError>&) { written = true; });
  // The write reports through a callback on the main loop, so the files are looked at only after
  // it has run.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return written; }, 10));
  const std::string media = second.path() + "/Media";
  ASSERT_TRUE(std::filesystem::exists(media));
  // Each file adds the truth value of the condition, one for a regular file that is not a JSON
  // record and nought otherwise.
  size_t pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(media))
    pictures += entry.is_regular_file() && entry.path().extension() != ".json";  // not the albums' records
  EXPECT_EQ(pictures, 1u);
  EXPECT_FALSE(std::filesystem::exists(first.path() + "/Media")) << "nothing went to the first home";
}

TEST(AssetPickerTexts, RunningTimesReadAsMinutesOrHours) {
  const struct {
    // 59.6 s reads as 1:00, so the time is rounded to whole seconds before it is split. From 3600
    // s on an hour is shown and the minutes get two digits: 3725 is 3600 + 2 * 60 + 5, hence
    // 1:02:05.
    double seconds;
    const char* text;
  } cases[] = {{75, "1:15"}, {3600, "1:00:00"}, {5, "0:05"}, {3725, "1:02:05"}, {0, "0:00"}, {59.6, "1:00"}};
  for (const auto& c : cases) EXPECT_EQ(NSDateTimeInterval::timeDescriptionOfTimeInterval(c.seconds), c.text) << c.seconds;
  const DateComponents parts = NSDateTimeInterval::componetsWithTimeInterval(3725);
  EXPECT_EQ(parts.hour, 1);
  EXPECT_EQ(parts.minute, 2);
  EXPECT_EQ(parts.second, 5);
}

TEST_F(AssetPickerTest, InitShowsFourColumnsMarksAtTheBottomRightAndEveryAssetWithoutCamera) {
  // A camera is present, yet the grid must show no item for it: a picker made with the defaults
  // does not ask for one.
  useCamera();
  auto p = AssetPickerController::create();
  EXPECT_EQ(p->maximumNumberOfSelection(), 10);
  EXPECT_EQ(p->minimumNumberOfSelection(), 0);
  EXPECT_EQ(p->assetsFilter(), ALAssetsFilter::allAssets());
  EXPECT_TRUE(p->showCancelButton());
  EXPECT_FALSE(p->showEmptyGroups());
  EXPECT_TRUE(p->isFinishDismissViewController());
  present(p);
  ASSERT_NE(grid(), nullptr) << ui->dumpTree();
  EXPECT_EQ(picker->viewControllers().size(), 2u) << "the album list stays under the first grid";
  EXPECT_EQ(grid()->title(), PhotoLibraryFixture::kSavedPhotosName);
  EXPECT_EQ(grid()->columns(), 4);
  // Four columns leave five gaps of 4 points in a width of 320, so each thumbnail is 75 points
  // wide.
  EXPECT_DOUBLE_EQ(grid()->thumbnailSize().width, (320 - 4 * 5) / 4.0);
  EXPECT_EQ(grid()->assets().size(), 5u) << "photos and videos, no camera item";
  for (const auto& entry : grid()->assets()) EXPECT_FALSE(entry.isCamera());
  AssetItemView* first = item(0);
  ASSERT_NE(first, nullptr);
  const CGRect mark = first->tapAssetView().selectView().frame();
  EXPECT_DOUBLE_EQ(CGRectGetMaxX(mark), first->bounds().size.width);
  EXPECT_DOUBLE_EQ(CGRectGetMaxY(mark), first->bounds().size.height);
  EXPECT_EQ(albums()->groups().size(), 3u);
  // The 3 s clip's strip.
  AssetItemView* clip = item(indexOf("IMG_0004"));
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->videoTitle().isHidden());
  EXPECT_EQ(clip->videoTitle().text(), "0:03");
  EXPECT_TRUE(item(0)->videoTitle().isHidden());
}

TEST_F(AssetPickerTest, CountRowsNameThePhotosAndTheVideos) {
  present(AssetPickerController::create());
  // The count stands in an extra last row below the items. The grid is looked up on each call
  // because openAlbum() changes what is on top, and a missing cell gives its own text so that it
  // is not taken for an empty label.
  auto countText = [&] {
    AssetViewController* g = grid();
    const int64_t last = g->tableView()->numberOfRowsInSection(0) - 1;
    UITableViewCell* cell = g->tableView()->cellForRowAtIndexPath(NSIndexPath{0, last});
    return cell ? cell->textLabel()->text() : std::string("(no cell)");
  };
  EXPECT_EQ(countText(), "3 张照片, 2 部视频");
  openAlbum(1);
  // A kind with no items is left out of the text instead of being shown as zero.
  EXPECT_EQ(countText(), "2 张照片");
  openAlbum(2);
  EXPECT_EQ(countText(), "1 部视频");
}

TEST_F(AssetPickerTest, PhotosOnlyHidesTheClipAlbumUnlessEmptyAlbumsShow) {
  for (bool showEmpty : {false, true}) {
    auto p = AssetPickerController::create();
    // The filter and the empty-album switch are set before the picker is presented, because the
    // album list is loaded by them.
    p->setAssetsFilter(ALAssetsFilter::allPhotos());
    p->setShowEmptyGroups(showEmpty);
    present(p);
    std::vector<std::string> names;
    for (const auto& group : albums()->groups()) names.push_back(group->name());
    const std::vector<std::string> expected =
        showEmpty ? std::vector<std::string>{"相机胶卷", "旅行", "短片"} : std::vector<std::string>{"相机胶卷", "旅行"};
    EXPECT_EQ(names, expected);
    // The saved photos hold five items; with the filter on, the album's own count drops to its
    // three pictures.
    EXPECT_EQ(albums()->groups().front()->numberOfAssets(), 3) << "the saved photos count photos only";
    EXPECT_EQ(grid()->assets().size(), 3u);
    // The root must be free again before the next round presents another picker on it.
    picker->dismissViewControllerAnimated(false);
    settle();
  }
}

TEST_F(AssetPickerTest, PreselectedURLsComeBackWithTheOtherAlbumsFirst) {
  const std::string inFirst = pickerAssetURL("IMG_0002");
  const std::string inTrip = pickerAssetURL("TRIP_2");
  // The caller names one picture of another album and one of the first. Only the latter is met
  // when the grid loads, so it becomes part of the selection while the other stays an address
  // without an asset.
  present(AssetPickerController::create({AssetPickerEntry::ofURL(inTrip), AssetPickerEntry::ofURL(inFirst)}));
  ASSERT_NE(grid(), nullptr);
  EXPECT_EQ(selectionURLs(), std::vector<std::string>{inFirst});
  EXPECT_TRUE(item(indexOf("IMG_0002"))->tapAssetView().selected());
  EXPECT_FALSE(item(indexOf("IMG_0001"))->tapAssetView().selected());
  EXPECT_TRUE(events->selected.empty()) << "preselected entries are not announced";
  ASSERT_EQ(grid()->selection().otherSelectedArray().size(), 1u);
  tapTag(AssetViewController::kDoneButtonTag);
  ASSERT_EQ(events->results.size(), 1u);
  const auto& result = events->results.front();
  ASSERT_EQ(result.size(), 2u);
  // The picture of the unopened album was never loaded, so its entry carries no asset, only the
  // address the caller gave.
  EXPECT_EQ(result[0].asset, nullptr);
  EXPECT_EQ(result[0].url, inTrip) << "in the caller's own form";
  ASSERT_NE(result[1].asset, nullptr);
  EXPECT_EQ(result[1].asset->assetURL(), inFirst);
  EXPECT_EQ(root->presentedViewController(), nullptr) << "finishing dismisses";
}

TEST_F(AssetPickerTest, SelectAndDeselectAreAnnouncedAndFinishingEmptyGivesNothing) {
  present(AssetPickerController::create());
  tapSelect(0);
  const std::string first = pickerAssetURL("IMG_0001");
  EXPECT_EQ(events->selected, std::vector<std::string>{first});
  EXPECT_TRUE(item(0)->tapAssetView().selected());
  // The label is fetched once and checked again after the deselection; it is hidden then, not
  // removed.
  UILabel* badge = dynamic_cast<UILabel*>(ui->findViewsByTag(AssetViewController::kBadgeTag).front());
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->isHidden());
  EXPECT_EQ(badge->text(), "1");
  tapSelect(0);
  EXPECT_EQ(events->deselected, std::vector<std::string>{first});
  EXPECT_TRUE(grid()->indexPaths4SelectedItems().empty());
  EXPECT_TRUE(badge->isHidden());
  auto* done = dynamic_cast<UIButton*>(ui->findViewsByTag(AssetViewController::kDoneButtonTag).front());
  EXPECT_FALSE(done->isEnabled());
  // The button is disabled with nothing selected, so the method is called directly. It reports one
  // result that is empty.
  grid()->finishPickingAssets();
  ASSERT_EQ(events->results.size(), 1u);
  EXPECT_TRUE(events->results.front().empty());
}

TEST_F(AssetPickerTest, TheLimitCountsPreselectedAndEarlierPicksOfOtherAlbums) {
  addSavedPictures(9);  // 12 photos and 2 clips in the saved photos
  // The number accepted is the maximum less both kinds of earlier choice: {3, 1, 1, 1} leaves 3 -
  // 1 - 1 = 1, and {2, 2, 0, 0} leaves none, so that the very first tap is refused.
  const struct {
    long maximum;
    int preselectedInTrip;  // TRIP_1, TRIP_2 given by the caller
    int pickedInTrip;       // picked there before coming back
    size_t accepted;        // picks the saved photos then take
  } cases[] = {{9, 0, 0, 9}, {3, 1, 0, 2}, {3, 0, 1, 2}, {3, 2, 0, 1}, {2, 2, 0, 0}, {3, 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.maximum << " preselected " << c.preselectedInTrip << " picked "
                                    << c.pickedInTrip);
    std::vector<AssetPickerEntry> entries;
    for (int i = 1; i <= c.preselectedInTrip; ++i)
      entries.push_back(AssetPickerEntry::ofURL(pickerAssetURL("TRIP_" + std::to_string(i))));
    auto p = AssetPickerController::create(entries);
    p->setMaximumNumberOfSelection(c.maximum);
    *events = PickerEvents();
    // The recorder was emptied in place, not replaced, so the pointer the fixture holds stays the
    // one given to each new picker.
    present(p);
    if (c.pickedInTrip > 0) {
      openAlbum(1);
      // TRIP_2, because TRIP_1 may already be preselected; a tap on that one would deselect it and
      // spoil the count.
      tapSelect(indexOf("TRIP_2"));
      ASSERT_EQ(events->selected.size(), 1u);
      openAlbum(0);
    }
    events->selected.clear();
    // A pick made in the other album travels along in the selection, so the growth is measured
    // from here and not from zero.
    const size_t before = grid()->indexPaths4SelectedItems().size();
    // One tap more than fits: with nine accepted, items 0 to 8 are taken and item 9 must be
    // refused.
    for (size_t i = 0; i < c.accepted + 1; ++i) tapSelect(i);
    EXPECT_EQ(events->selected.size(), c.accepted);
    EXPECT_EQ(grid()->indexPaths4SelectedItems().size(), before + c.accepted);
    EXPECT_FALSE(item(c.accepted)->tapAssetView().selected()) << "the pick over the limit is refused";
    RectangleMessageView* box = grid()->messages().messageView();
    EXPECT_DOUBLE_EQ(box->alpha(), 1);
    EXPECT_EQ(box->textLabel().text(), "最多只能选择" + std::to_string(c.maximum) + "张图片");
    // Refusing a pick shows the message box but does not call the delegate's maximum method.
    EXPECT_EQ(events->maximums, 0) << "the selection never holds more than the maximum";
    // Two steps because the box first stands for its second and only then starts to fade; each
    // step covers one of the two.
    ui->advance(1.1);
    ui->advance(1.1);
    EXPECT_DOUBLE_EQ(box->alpha(), 0) << "shown for a second, then faded";
    // Deselecting at the limit is always allowed.
    if (c.accepted > 0) {
      // Item 0 was the first pick accepted, so this tap takes it out; in the case with none
      // accepted there is nothing to deselect.
      tapSelect(0);
      EXPECT_EQ(events->deselected.size(), 1u);
    }
    picker->dismissViewControllerAnimated(false);
    settle();
  }
}

TEST_F(AssetPickerTest, RefusedAssetsShowDisabledAndIgnoreTaps) {
  auto p = AssetPickerController::create();
  // A selection filter differs from the assets filter: the refused clip is still listed, but
  // disabled, where the assets filter would leave it out of the grid.
  p->setSelectionFilter(atLeastFiveSeconds());
  present(p);
  AssetItemView* shortClip = item(indexOf("IMG_0004"));
  EXPECT_TRUE(shortClip->tapAssetView().disabled());
  EXPECT_FALSE(item(indexOf("IMG_0005"))->tapAssetView().disabled());
  tapSelect(indexOf("IMG_0004"));
  tapPreview(indexOf("IMG_0004"));
  EXPECT_TRUE(events->selected.empty());
  EXPECT_EQ(picker->topViewController(), grid()) << "no preview either";
}

TEST_F(AssetPickerTest, WithoutDismissalTheCallerDismissesAndOnlyTheAlbumListCancels) {
  auto p = AssetPickerController::create();
  p->setIsFinishDismissViewController(false);
  present(p);
  tapSelect(1);
  tapTag(AssetViewController::kDoneButtonTag);
  ASSERT_EQ(events->results.size(), 1u);
  EXPECT_EQ(events->results.front().size(), 1u);
  EXPECT_EQ(root->presentedViewController(), picker.get()) << "the caller dismisses";
  // With dismissal switched off, the grid's cancel button neither closes the picker nor tells the
  // delegate.
  tapText("取消");  // the grid's: nothing
  EXPECT_EQ(root->presentedViewController(), picker.get());
  EXPECT_EQ(events->cancels, 0);
  picker->popToRootViewControllerAnimated(false);
  settle();
  tapText("取消");  // the album list's: always
  EXPECT_EQ(events->cancels, 1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(AssetPickerTest, FinishingBelowTheMinimumTellsTheDelegateAndGoesOn) {
  auto p = AssetPickerController::create();
  p->setMinimumNumberOfSelection(2);
  present(p);
  tapSelect(0);
  tapTag(AssetViewController::kDoneButtonTag);
  // The minimum does not block: the delegate hears of the shortfall and still receives the single
  // picture.
  EXPECT_EQ(events->minimums, 1);
  EXPECT_EQ(events->results.size(), 1u);
}

TEST_F(AssetPickerTest, ARowReusedForFewerItemsDropsTheRest) {
  present(AssetPickerController::create());
  const auto& assets = grid()->assets();
  auto selection = std::make_shared<RowSelection>();
  // The cell is made by hand and not by a table, so the same object can be bound twice with
  // different numbers of items.
  auto cell = std::make_shared<AssetViewCell>(UITableViewCellStyleDefault, "row");
  cell->setDelegate(selection);
  // Set before the first bind, because new item views take their state from it.
  cell->setSelectedStatus({true, false, false, false});
  std::vector<AssetGridItem> four(assets.begin(), assets.begin() + 4);
  cell->bind(four, {}, 4, 4, CGSizeMake(75, 75), 4);
  ASSERT_EQ(cell->itemViews().size(), 4u);
  EXPECT_TRUE(cell->itemViews()[0]->tapAssetView().selected()) << "a new view shows the grid's status";
  // The fourth item starts after the margin of 4 and three steps of 75 + 4 points, at 241.
  EXPECT_DOUBLE_EQ(cell->itemViews()[3]->frame().origin.x, 4 + 3 * 79);
  std::vector<AssetGridItem> two(assets.begin() + 2, assets.begin() + 4);
  cell->bind(two, {}, 4, 4, CGSizeMake(75, 75), 4);
  const auto views = cell->itemViews();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0]->asset(), assets[2].asset);
  EXPECT_EQ(views[1]->asset(), assets[3].asset);
  // The status list still says true for the first column, but the view is used again and asks the
  // delegate, whose list is empty. Otherwise a scrolled row would show the marks of the row it
  // replaced.
  EXPECT_FALSE(views[0]->tapAssetView().selected()) << "a re-used view shows membership of the selection";
}

TEST_F(AssetPickerTest, TheCameraItemShowsOnlyInTheFirstAlbumAndItsShotIsSavedAndSelected) {
  useCamera();
  // The second argument asks for the camera item, and the fifth puts it first when true and last
  // when false, as here.
  auto p = AssetPickerController::create({}, true, 4, true, false, 1);
  present(p);
  ASSERT_TRUE(grid()->assets().back().isCamera());
  // The camera's index equals the number of real assets. A saved shot takes that index and pushes
  // the camera one further: with five assets the shot becomes entry 5, the camera entry 6, and the
  // size 7, which is cameraIndex + 2.
  const size_t cameraIndex = grid()->assets().size() - 1;
  openAlbum(1);
  for (const auto& entry : grid()->assets()) EXPECT_FALSE(entry.isCamera());
  openAlbum(0);
  ASSERT_TRUE(grid()->assets().back().isCamera());
  tapSelect(cameraIndex);
  settle();
  auto* camera = dynamic_cast<UIImagePickerController*>(grid()->presentedViewController());
  ASSERT_NE(camera, nullptr) << ui->dumpTree();
  tapTag(ImagePickerCameraScreen::kShutterTag);
  tapText("使用照片");
  // The shot is saved asynchronously and the grid then grows by one; the size is asserted
  // afterwards, because the wait itself can run out silently.
  RunLoop::main().runUntil([&] { return grid()->assets().size() == cameraIndex + 2; }, 5);
  settle();
  ASSERT_EQ(grid()->assets().size(), cameraIndex + 2);
  EXPECT_TRUE(grid()->assets().back().isCamera()) << "the camera stays last";
  const ALAssetPtr shot = grid()->assets()[cameraIndex].asset;
  ASSERT_NE(shot, nullptr);
  // The shot is selected without a tap on it and is announced like any other pick.
  ASSERT_EQ(events->selected.size(), 1u);
  EXPECT_EQ(events->selected.front(), shot->assetURL());
  EXPECT_EQ(grid()->presentedViewController(), nullptr) << "the camera closes";
  ui->advance(2);
  EXPECT_DOUBLE_EQ(grid()->messages().rectMsgView()->alpha(), 0);
}

TEST_F(AssetPickerTest, AFailedSaveClosesTheCameraWithAMessage) {
  useCamera();
  present(AssetPickerController::create({}, true, 4, true, true, 1));
  ASSERT_TRUE(grid()->assets().front().isCamera()) << "camera first";
  // Switched on only once the grid is up, so it affects the saving of the shot alone.
  ALAssetsLibrary::setWritesFailForTesting(true);
  tapSelect(0);
  settle();
  ASSERT_NE(grid()->presentedViewController(), nullptr);
  tapTag(ImagePickerCameraScreen::kShutterTag);
  tapText("使用照片");
  // The camera has to close on failure too, and the wait ends at that point; the message is then
  // read before its time is over.
  RunLoop::main().runUntil([&] { return grid()->presentedViewController() == nullptr; }, 5);
  settle();
  EXPECT_EQ(grid()->presentedViewController(), nullptr) << "the camera never stays open";
  EXPECT_EQ(grid()->messages().messageView()->textLabel().text(), "图片保存失败");
  EXPECT_DOUBLE_EQ(grid()->messages().messageView()->alpha(), 1);
  EXPECT_TRUE(events->selected.empty());
  // Long enough for both boxes, the one shown during the work and the one with the failure text,
  // to fade out.
  ui->advance(4);
  EXPECT_DOUBLE_EQ(grid()->messages().rectMsgView()->alpha(), 0) << "the 处理中... box is gone";
  EXPECT_DOUBLE_EQ(grid()->messages().messageView()->alpha(), 0);
}

TEST_F(AssetPickerTest, TheCameraRefusesAShotAtTheMaximum) {
  useCamera();
  auto p = AssetPickerController::create({AssetPickerEntry::ofURL(pickerAssetURL("TRIP_1"))}, true, 4, true, false, 1);
  // Room for two less the preselected picture of the other album leaves one, which the tap on item
  // 0 uses up. The tap on the camera item is then refused before the camera opens.
  p->setMaximumNumberOfSelection(2);
  present(p);
  tapSelect(0);
  ASSERT_EQ(events->selected.size(), 1u);
  tapSelect(grid()->assets().size() - 1);
  EXPECT_EQ(grid()->presentedViewController(), nullptr);
  EXPECT_EQ(grid()->messages().messageView()->textLabel().text(), "最多只能选择2张图片");
}

TEST_F(AssetPickerTest, WithoutACameraTheCameraItemIsOff) {
  // The camera item is asked for here, but the set-up left no picture file, so the picker reports
  // no camera and lists none.
  auto p = AssetPickerController::create({}, true, 4, true, false, 1);
  present(p);
  EXPECT_FALSE(p->containCamera());
  for (const auto& entry : grid()->assets()) EXPECT_FALSE(entry.isCamera());
}

TEST_F(AssetPickerTest, ThePreviewKeepsThreePagesAndMakesNoneBeyondTheEnds) {
  addSavedPictures(3);
  present(AssetPickerController::create());
  // Five items of the fixture and three more make eight.
  const size_t count = grid()->assets().size();
  // Looked up on each use, because the second half of the test opens a different preview.
  auto preview = [&]() { return dynamic_cast<PreviewViewController*>(picker->topViewController()); };
  auto pages = [&]() {
    std::vector<size_t> made;
    // The cache has a slot for each asset, and a slot is null while its page is not made; the
    // filled indexes are what the test compares.
    for (size_t i = 0; i < preview()->pageCache().size(); ++i)
      if (preview()->pageCache()[i]) made.push_back(i);
    return made;
  };
  tapPreview(0);
  ASSERT_NE(preview(), nullptr) << ui->dumpTree();
  EXPECT_EQ(preview()->pageCache().size(), count);
  // Opening at the first item makes that page alone; its neighbour is made once the pager scrolls.
  EXPECT_EQ(pages(), std::vector<size_t>{0});
  EXPECT_EQ(preview()->title(), "1/" + std::to_string(count));
  UIScrollView* pager = preview()->pagingScrollView();
  const CGFloat w = pager->bounds().size.width;
  // Steps through one page at a time. At most the current page and its two neighbours may exist,
  // so the memory used does not grow with the album; at the end, page 7 of 0 to 7 has only page 6
  // beside it.
  for (size_t page = 1; page < count; ++page) {
    pager->setContentOffset(CGPointMake(w * static_cast<CGFloat>(page), 0));
    EXPECT_LE(pages().size(), 3u);
  }
  EXPECT_EQ(pages(), (std::vector<size_t>{count - 2, count - 1}));
  EXPECT_EQ(preview()->curIndex(), static_cast<long>(count - 1));
  picker->popViewControllerAnimated(false);
  settle();
  tapPreview(count - 1);
  ASSERT_NE(preview(), nullptr);
  // The pager scrolls there from the start, passing the pages before: the last one
  // and its neighbour stay, nothing past the end.
  EXPECT_EQ(preview()->curIndex(), static_cast<long>(count - 1));
  EXPECT_EQ(pages(), (std::vector<size_t>{count - 2, count - 1}));
  // The full picture comes from the background queue.
  RunLoop::main().runUntil([&] { return preview()->pageCache()[count - 1]->imageView().image() != nullptr; }, 5);
  EXPECT_NE(preview()->pageCache()[count - 1]->imageView().image(), nullptr);
}

TEST_F(AssetPickerTest, ThePreviewsCheckButtonAsksTheGrid) {
  auto p = AssetPickerController::create({AssetPickerEntry::ofURL(pickerAssetURL("TRIP_1"))});
  p->setSelectionFilter(atLeastFiveSeconds());
  p->setMaximumNumberOfSelection(2);
  present(p);
  // Kept now, since grid() gives null as soon as the preview is on top; the clip's index is taken
  // here for the same reason.
  AssetViewController* g = grid();
  const size_t shortClip = indexOf("IMG_0004");
  auto preview = [&]() { return dynamic_cast<PreviewViewController*>(picker->topViewController()); };
  tapPreview(shortClip);  // the refused 3 s clip: no preview from a disabled item
  ASSERT_EQ(preview(), nullptr);
  tapPreview(0);
  ASSERT_NE(preview(), nullptr);
  UIButton* done = preview()->doneButton();
  ASSERT_NE(done, nullptr);
  EXPECT_FALSE(done->isEnabled()) << "an empty selection";
  EXPECT_TRUE(preview()->badge()->isHidden());
  EXPECT_TRUE(preview()->checkButton()->isEnabled());
  tapTag(PreviewViewController::kCheckButtonTag);
  ASSERT_EQ(g->indexPaths4SelectedItems().size(), 1u);
  // The preview holds no selection of its own: its check button changes the grid's list, and the
  // badge and the done button follow from that.
  EXPECT_EQ(g->indexPaths4SelectedItems().front()->assetURL(), pickerAssetURL("IMG_0001"));
  EXPECT_TRUE(preview()->checkButton()->isSelected());
  EXPECT_TRUE(done->isEnabled());
  EXPECT_EQ(preview()->badge()->text(), "1");
  // Room: 2 less the preselected picture of the other album.
  UIScrollView* pager = preview()->pagingScrollView();
  // On the second page one pick and one preselected picture already fill the maximum of 2, so an
  // unselected asset cannot be checked.
  pager->setContentOffset(CGPointMake(pager->bounds().size.width, 0));
  EXPECT_FALSE(preview()->checkButton()->isSelected());
  EXPECT_FALSE(preview()->checkButton()->isEnabled()) << "disabled at the room";
  // Calls what the check button asks of the grid. The asset is selected already, so this takes it
  // out, and the full selection does not stand in the way.
  EXPECT_TRUE(g->didSelectInPreviewWithImageAsset(g->assets()[0].asset, 0)) << "deselecting is allowed";
  EXPECT_TRUE(preview()->selectedAssetArray()->empty()) << "the list is the grid's own";
  // One place is free again after the deselection, so this refusal comes from the filter and not
  // from the maximum.
  EXPECT_FALSE(g->didSelectInPreviewWithImageAsset(g->assets()[shortClip].asset, 3)) << "the predicate refuses";
  EXPECT_TRUE(g->indexPaths4SelectedItems().empty());
}

TEST_F(AssetPickerTest, ABarTapHidesAndShowsBothBarsAndFinishingFromThePreviewEnds) {
  present(AssetPickerController::create());
  tapSelect(1);
  // Opened by the button, the preview pages through the selected assets only, here one; opened
  // from an item it covers the whole grid.
  tapTag(AssetViewController::kPreviewButtonTag);
  auto* preview = dynamic_cast<PreviewViewController*>(picker->topViewController());
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->allAssetArray().size(), 1u);
  preview->setToolBarHidden(true);
  // The bars hide and show with an animation, so their state is read only after it has had time to
  // end.
  ui->advance(0.5);
  EXPECT_TRUE(preview->isHiddenToolBar());
  EXPECT_TRUE(ui->findViewsByTag(PreviewViewController::kTopBarTag).front()->isHidden());
  preview->setToolBarHidden(false);
  ui->advance(0.5);
  EXPECT_FALSE(ui->findViewsByTag(PreviewViewController::kBottomBarTag).front()->isHidden());
  tapTag(PreviewViewController::kDoneButtonTag);
  ASSERT_EQ(events->results.size(), 1u);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(AssetPickerTest, ARefusedLibraryShowsTheNotAllowedNotice) {
  // Denied before the library is made and the picker presented, so the first attempt to load
  // already meets the refusal.
  MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Denied);
  auto p = AssetPickerController::create();
  picker = p;
  picker->setDelegate(events);
  useFreshLibrary();
  root->presentViewController(picker, false);
  // present() is not used because it would wait its full 5 s for a grid that does not open; 40
  // rounds give two seconds of UI time instead.
  settle(40);
  EXPECT_EQ(picker->viewControllers().size(), 1u) << "no grid opens";
  EXPECT_TRUE(albums()->groups().empty());
  EXPECT_NE(ui->findView("此应用无法使用您的照片或视频。"), nullptr) << ui->dumpTree();
  EXPECT_NE(ui->findView("你可以在「隐私设置」中启用存取。"), nullptr);
  EXPECT_EQ(albums()->title(), "");
  shoot("photo-picker-not-allowed.png");
}

TEST_F(AssetPickerTest, AnEmptyLibraryShowsTheNoPhotosNotice) {
  auto p = AssetPickerController::create();
  p->setAssetsFilter(ALAssetsFilter::allVideos());
  // The clips are deleted before the fresh library reads the folders. The pictures stay, so it is
  // the videos-only filter that leaves nothing to show.
  std::filesystem::remove_all(PhotoLibraryFixture::root() + "/Clips");
  std::filesystem::remove(PhotoLibraryFixture::root() + "/CameraRoll/IMG_0004.MP4");
  std::filesystem::remove(PhotoLibraryFixture::root() + "/CameraRoll/IMG_0005.MP4");
  picker = p;
  useFreshLibrary();
  root->presentViewController(picker, false);
  settle(40);
  EXPECT_EQ(picker->viewControllers().size(), 1u);
  EXPECT_NE(ui->findView("没有照片或视频。"), nullptr) << ui->dumpTree();
}

TEST(AssetPickerBoxes, MessageBoxAndToolbarKeepTheirStateWhereNothingChanges) {
  UIDriver ui;
  auto box = std::make_shared<RectangleMessageView>(CGRectMake(0, 0, 110, 88));
  box->setMessage("处理中...");
  box->show();
  // Showing needs a superview: the message was set, but the label stays empty until the box is in
  // the window.
  EXPECT_EQ(box->textLabel().text(), "") << "no superview: nothing";
  ui.window().addSubview(box);
  box->setShowIndicator(true);
  box->showMessageBelowIndicatorDone(false);
  ASSERT_NE(box->indicator(), nullptr);
  // Remembered before the box grows from 110 to 200 points. The second call swaps the indicator
  // for the done image without laying the indicator out again, while the label does take the new
  // width.
  const CGRect mark = box->indicator()->frame();
  box->setFrame(CGRectMake(0, 0, 200, 88));
  box->showMessageBelowIndicatorDone(true);
  EXPECT_EQ(box->indicator()->frame(), mark) << "only switched, not placed again";
  EXPECT_FALSE(box->doneImageView()->isHidden());
  EXPECT_DOUBLE_EQ(box->textLabel().frame().size.width, 200) << "the label is centred again";

  AssetToolbar bar(CGRectMake(0, 0, 320, 64));
  bar.setTitle("1/5");
  const UIFontPtr font = bar.titleLabel().font();
  // A new font does not reach the label by itself, and setting an equal title returns early, so
  // the label keeps its old font.
  bar.setFont(UIFont::systemFontOfSize(30));
  bar.setTitle("1/5");
  EXPECT_EQ(bar.titleLabel().font(), font) << "the same title leaves the label alone";
}

TEST_F(AssetPickerTest, Screenshots) {
  addSavedPictures(9);
  // The preselected picture is in this album and counts toward the maximum of 4. IMG_0001, the 8 s
  // clip and MORE_0 fill the other three places, so MORE_1 is refused and raises the message.
  auto p = AssetPickerController::create({AssetPickerEntry::ofURL(pickerAssetURL("IMG_0002"))});
  p->setMaximumNumberOfSelection(4);
  p->setSelectionFilter(atLeastFiveSeconds());
  present(p);
  picker->popToRootViewControllerAnimated(false);
  settle();
  shoot("photo-picker-albums.png");
  TableDriver(*albums()->tableView()).tapRow(NSIndexPath{0, 0});
  RunLoop::main().runUntil([&] { return grid() != nullptr; }, 5);
  settle();
  tapSelect(indexOf("IMG_0001"));
  tapSelect(indexOf("IMG_0005"));
  shoot("photo-picker-grid.png");
  tapSelect(indexOf("MORE_0"));
  tapSelect(indexOf("MORE_1"));
  EXPECT_EQ(grid()->messages().messageView()->textLabel().text(), "最多只能选择4张图片");
  shoot("photo-picker-limit.png");
  // The limit message has to be gone before the preview is opened and photographed.
  ui->advance(3);
  tapTag(AssetViewController::kPreviewButtonTag);
  auto* preview = dynamic_cast<PreviewViewController*>(picker->topViewController());
  ASSERT_NE(preview, nullptr);
  // The full picture is loaded in the background, and a shot taken earlier would show an empty
  // page.
  RunLoop::main().runUntil([&] { return preview->pageCache()[0]->imageView().image() != nullptr; }, 5);
  settle();
  shoot("photo-picker-preview.png");
  // The preview answers taps afterwards.
  tapTag(PreviewViewController::kCheckButtonTag);
  // Unchecking the first page takes one of the four assets out of the grid's list, which the
  // preview reads directly.
  EXPECT_EQ(preview->selectedAssetArray()->size(), 3u);
}
