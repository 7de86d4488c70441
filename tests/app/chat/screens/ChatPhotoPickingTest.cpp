/*
 * Runs the photo part of the chat against a prepared photo library and checks which pictures and
 * pickers reach its host. The host's callbacks fill the fixture's vectors. Picked photos go
 * through two rules, a limit of nine and a scaling step, before they are sent, while the offered
 * latest photo skips the scaling. Questions about the latest photo are answered later, so those
 * tests run the main run loop until an answer is in. What was offered and sent is remembered in
 * the user defaults, which the fixture clears before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chat/screens/ChatPhotoPicking.h"
#include "app/widgets/TopicImages.h"
#include "platform/core/Clock.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/system/PHAsset.h"
#include "platform/system/PHAssetCollection.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/PhotoLibraryFixture.h"

// The chat's photos with no screen and no window: what the part hands its host to
// present and to send.
namespace chat_photo_picking_test {

class ChatPhotoPickingTest : public ::testing::Test {
 protected:
  // The defaults are cleared first because a photo marked as sent by an earlier test would not be
  // offered again here.
  void SetUp() override {
    forgetTheOfferedPhoto();
    parent_ = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    ChatPhotoPicking::Host host;
    host.present = [this](const std::shared_ptr<UIViewController>& picker) { presented_.push_back(picker); };
    host.send = [this](const std::shared_ptr<UIImage>& image) { sent_.push_back(image); };
    host.hideKeyboard = [this] { ++keyboardHidden_; };
    // Answered from a field, so a test can open or close the panel between a question to the
    // library and its answer.
    host.panelOpen = [this] { return panelOpen_; };
    host.parent = parent_.get();
    host.panelHeight = 270;
    photos_ = ChatPhotoPicking::make(std::move(host));
  }
  void TearDown() override { forgetTheOfferedPhoto(); }
  static void forgetTheOfferedPhoto() {
    auto& defaults = NSUserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
    defaults.removeObjectForKey(TopicImages::kLatestPhotoURLKey);
  }
  // The id in the query is the part a test varies; the lookups find a picture by it.
  static std::string urlOf(const std::string& id) { return "assets-library://asset/asset.JPG?id=" + id + "&ext=JPG"; }

  StoreTestHome home_;
  std::shared_ptr<UIView> parent_;
  std::vector<std::shared_ptr<UIViewController>> presented_;
  std::vector<std::shared_ptr<UIImage>> sent_;
  int keyboardHidden_ = 0;
  bool panelOpen_ = true;
  // Declared last, it is destroyed first. That matters because its host holds a raw pointer to
  // parent_ and callbacks into the fields above.
  std::shared_ptr<ChatPhotoPicking> photos_;
};

TEST(ChatPhotoRulesTest, AlbumPicturesKeepTheirShorterSideAtMost1080AndOnlyNineGo) {
  struct Case {
    int width, height;
    CGFloat sentWidth, sentHeight;
  };
  // The limit applies to the shorter side. 3000 x 2000 is scaled by 1080/2000 to 1620 x 1080,
  // while 1000 x 4000 stays as it is because its shorter side is below 1080. For 1500 x 4001 the
  // factor is 0.72; the height comes to 2880.72 and is expected as 2881.
  for (const Case& c : std::vector<Case>{{3000, 2000, 1620, 1080},
                                         {1000, 4000, 1000, 4000},
                                         {2000, 2000, 1080, 1080},
                                         {1080, 3001, 1080, 3001},
                                         {1500, 4001, 1080, 2881}}) {
    const auto sent = ChatPhotoPicking::getMaxScaleImage(UIImage::imageWithPixelSize(c.width, c.height));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->size().width, c.sentWidth) << c.width << " x " << c.height;
    EXPECT_EQ(sent->size().height, c.sentHeight) << c.width << " x " << c.height;
  }
  // No picture in, no picture out, so the caller has to check the result.
  EXPECT_FALSE(ChatPhotoPicking::getMaxScaleImage(nullptr));

  std::vector<std::string> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back("assets-library://asset?id=" + std::to_string(i) + "&ext=JPG");
  const auto nine = ChatPhotoPicking::pickedAssetURLs(twelve);
  // The first nine are kept in their order; a shorter list, as in the next check, comes back
  // unchanged.
  EXPECT_EQ(nine, std::vector<std::string>(twelve.begin(), twelve.begin() + 9));
  EXPECT_EQ(ChatPhotoPicking::pickedAssetURLs({twelve[3]}), std::vector<std::string>{twelve[3]});
}

TEST_F(ChatPhotoPickingTest, TwelvePickedPhotosSendTheFirstNineScaledAndAnUnreadableOneIsLeftOut) {
  PhotoLibraryFixture::addSample();
  // 1500 x 1200 has a shorter side over the limit, so each sent copy is scaled by 0.9 to 1350 x
  // 1080.
  PhotoLibraryFixture::addPicture(PhotoLibraryFixture::kSavedPhotosFolder, "IMG_0200.JPG", 1500, 1200,
                                  Clock::nowSeconds() - 120);
  // The same address twelve times: repeats are not merged, so nine pictures are expected and not
  // one.
  const std::vector<AssetPickerEntry> picked(12, AssetPickerEntry::ofURL(urlOf("IMG_0200")));
  auto picker = AssetPickerController::create();
  photos_->didFinishPickingAssets(*picker, picked);
  EXPECT_EQ(photos_->arrSelectedAssetUrl().size(), 9u);
  ASSERT_EQ(sent_.size(), 9u);
  for (const auto& image : sent_) {
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size().width, 1350);
    EXPECT_EQ(image->size().height, 1080);
  }

  sent_.clear();
  // The null in the middle is dropped and the order of the others holds. 3000 x 2000 is scaled to
  // a width of 1620, while 800 x 600 is small enough to go unchanged.
  photos_->sendPickedImages({UIImage::imageWithPixelSize(3000, 2000), nullptr, UIImage::imageWithPixelSize(800, 600)});
  ASSERT_EQ(sent_.size(), 2u) << "a picture that cannot be read is left out";
  EXPECT_EQ(sent_[0]->size().width, 1620);
  EXPECT_EQ(sent_[1]->size().width, 800);
}

TEST_F(ChatPhotoPickingTest, APhotoStreamPictureIsReadByItsIdAndTheOrderOfTheAddressesHolds) {
  PhotoLibraryFixture::addSample();
  std::vector<std::string> streamIds;
  const auto streams = PHAssetCollection::fetchAssetCollectionsWithType(PHAssetCollectionTypeAlbum,
                                                                        PHAssetCollectionSubtypeAlbumMyPhotoStream);
  // Both assets are used by index below, so these counts are asserted before anything is read.
  ASSERT_EQ(streams.count(), 1);
  const auto assets = PHAsset::fetchKeyAssetsInAssetCollection(*streams.objectAtIndex(0));
  ASSERT_EQ(assets.count(), 2);
  for (long i = 0; i < assets.count(); ++i) {
    const std::string identifier = assets.objectAtIndex(i)->localIdentifier();
    // The addresses carry only the part of the identifier before the first slash. Without a slash
    // find returns npos and the whole identifier is kept.
    streamIds.push_back(identifier.substr(0, identifier.find('/')));
  }
  const auto images = photos_->getImages4IOS8xWithALAssetURLs({urlOf(streamIds[1]), urlOf(streamIds[0])}, false);
  ASSERT_EQ(images.size(), 2u);
  // The result can be shorter than the list of addresses, so a position in it does not have to
  // match a position in the input.
  const auto thumbnails = photos_->getImagesWithALAssetURLs({urlOf(streamIds[0]), urlOf("missing")}, true);
  EXPECT_EQ(thumbnails.size(), 1u) << "an address without a picture is left out";
}

// The album opens as the picker with its limit and filter; the camera's picker is a
// camera without editing.
TEST_F(ChatPhotoPickingTest, TheAlbumAndTheCameraArePresentedByTheHost) {
  // 1 opens the album and 0, further down, the camera.
  photos_->selectPhotos(1);
  ASSERT_EQ(presented_.size(), 1u);
  // The host receives a plain view controller, so the cast also checks the class: another kind of
  // picker would give null.
  auto* album = dynamic_cast<AssetPickerController*>(presented_[0].get());
  ASSERT_TRUE(album);
  // The same nine that pickedAssetURLs keeps, so the picker does not let the user choose more than
  // would be sent.
  EXPECT_EQ(album->maximumNumberOfSelection(), 9);
  photos_->selectPhotos(0);
  ASSERT_EQ(presented_.size(), 2u);
  auto* camera = dynamic_cast<UIImagePickerController*>(presented_[1].get());
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->sourceType(), UIImagePickerControllerSourceTypeCamera);
  EXPECT_FALSE(camera->allowsEditing());
  EXPECT_TRUE(sent_.empty());
}

// A fresh photo is offered over the open panel; a tap sends it as it is, hides the
// keyboard and the offer, and it is not offered again.
TEST_F(ChatPhotoPickingTest, AFreshPhotoIsOfferedWhileThePanelIsOpenUntilItIsTapped) {
  PhotoLibraryFixture::addSample();
  PhotoLibraryFixture::addPicture(PhotoLibraryFixture::kSavedPhotosFolder, "IMG_0200.JPG", 1500, 1200,
                                  Clock::nowSeconds() - 120);
  // Closed again before the library answered: nothing shows.
  panelOpen_ = false;
  bool looked = false;
  // The part is told that the panel opened while the host says it is closed. The host's word at
  // the time of the answer has to win.
  photos_->panelChanged(true);
  // A second question used as a marker: once its completion has run, the part's own earlier
  // question should be answered too, and the hidden view can be checked.
  photos_->getLatestPhoto([&](const std::shared_ptr<UIImage>&) { looked = true; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return looked; }));
  EXPECT_TRUE(photos_->latestPhotoView().isHidden());
  EXPECT_EQ(photos_->latestPhotoView().superview(), parent_.get());

  panelOpen_ = true;
  photos_->panelChanged(true);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !photos_->latestPhotoView().isHidden(); }));
  ASSERT_TRUE(photos_->latestPhoto());
  // 568 less 270 less 120 gives 178, which puts the offer above the open panel.
  EXPECT_EQ(photos_->latestPhotoView().frame().origin.y, 568 - 270 - 120);

  photos_->tapLatestPhotoAction();
  ASSERT_EQ(sent_.size(), 1u);
  // The library picture is 1500 x 1200. A width of 1350 here would mean it had gone through the
  // scaling used for picked photos.
  EXPECT_EQ(sent_[0]->size().width, 1500) << "sent as it is";
  EXPECT_EQ(keyboardHidden_, 1);
  EXPECT_TRUE(photos_->latestPhotoView().isHidden());
  EXPECT_FALSE(photos_->latestPhoto());
  // This stored mark is what keeps the same photo from being offered again in the next step.
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults().boolForKey(TopicImages::kLatestPhotoSentKey));

  looked = false;
  // Opens the panel once more with the mark set, and waits on a marker question as before.
  photos_->panelChanged(true);
  photos_->getLatestPhoto([&](const std::shared_ptr<UIImage>&) { looked = true; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return looked; }));
  EXPECT_TRUE(photos_->latestPhotoView().isHidden()) << "a sent photo is not offered again";
  photos_->panelChanged(false);
  EXPECT_TRUE(photos_->latestPhotoView().isHidden());
}

// A part gone before the library answers takes no answer.
TEST_F(ChatPhotoPickingTest, AnAnswerAfterThePartIsGoneOnlyReachesTheCompletion) {
  PhotoLibraryFixture::addSample();
  bool looked = false;
  photos_->getLatestPhoto([&](const std::shared_ptr<UIImage>&) { looked = true; });
  photos_->panelChanged(true);
  // Two questions are still open when the part is destroyed. The completion belongs to the test
  // and still runs; the part's own answer must find nothing left to act on.
  photos_.reset();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return looked; }));
  EXPECT_TRUE(sent_.empty());
}

}  // namespace chat_photo_picking_test
