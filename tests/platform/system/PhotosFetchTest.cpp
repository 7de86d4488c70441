// The newer path to the photo library: fetches by URL, identifier and album, and
// pictures at a size from the image manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/PHAsset.h"
#include "platform/system/PHAssetCollection.h"
#include "platform/system/PHImageManager.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/TemporaryAppHome.h"

namespace {

// Sets up the sample library with access granted before each case, so a case may change the status
// and leave it changed. The base's set-up runs first and its tear-down last, which keeps the
// temporary home in place while the run loop is reset.
class PhotosFetchTest : public TemporaryAppHome {
 protected:
  void SetUp() override {
    TemporaryAppHome::SetUp();
    RunLoop::main().reset();
    PhotoLibraryFixture::addSample();
    MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Authorized);
  }
  void TearDown() override {
    RunLoop::main().reset();
    TemporaryAppHome::TearDown();
  }

  // Writes the extension twice, as file name and as parameter: IMG_0004 with JPG ends in
  // "asset.JPG?id=IMG_0004&ext=JPG". Nothing is escaped, so an id must not hold "&".
  static std::string url(const std::string& id, const std::string& ext) {
    return "assets-library://asset/asset." + ext + "?id=" + id + "&ext=" + ext;
  }

  // Returns the picture of a request that answers before the call returns. The callback holds
  // references to the locals here, so this works only for synchronous requests; a later answer
  // would write to variables that are gone.
  static UIImagePtr syncImage(const std::shared_ptr<PHAsset>& asset, CGSize target, PHImageContentMode mode) {
    PHImageRequestOptions options;
    options.synchronous = true;
    UIImagePtr result;
    bool answered = false;
    PHImageManager::defaultManager().requestImageForAsset(asset, target, mode, &options,
                                                          [&](const UIImagePtr& image, const PHImageResultInfo& info) {
                                                            result = image;
                                                            answered = true;
                                                            EXPECT_FALSE(info.degraded);
                                                          });
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a function
    // that returns one. The flag also tells an answer of null from no answer at all.
    EXPECT_TRUE(answered) << "a synchronous request answers inside the call";
    return result;
  }
};

}  // namespace

TEST_F(PhotosFetchTest, FetchesByURLInTheirOrderLeavingMissingOnesOut) {
  // Five inputs give two assets: GONE names nothing, the last text is no asset URL, and the second
  // IMG_0004 adds no second entry. The rest keep the order in which they were asked for.
  const PHFetchResult<PHAsset> found = PHAsset::fetchAssetsWithALAssetURLs(
      {url("IMG_0004", "JPG"), url("GONE", "JPG"), url("TRIP_1", "PNG"), url("IMG_0004", "JPG"), "not a url"});
  ASSERT_EQ(found.count(), 2);
  EXPECT_EQ(found.objectAtIndex(0)->localIdentifier(), "IMG_0004/L0/001");
  EXPECT_EQ(found.lastObject()->localIdentifier(), "TRIP_1/L0/001");
  // An index past the end, here 5 of 2, gives null, so callers can test the pointer.
  EXPECT_EQ(found.objectAtIndex(5), nullptr);
  EXPECT_EQ(found.firstObject()->mediaType(), PHAssetMediaTypeImage);

  // An identifier names the same asset; the text of a URL between "id=" and the next
  // "&" is the identifier's first part.
  const PHFetchResult<PHAsset> again = PHAsset::fetchAssetsWithLocalIdentifiers({"IMG_0004/L0/001", "../x/L0/001"});
  // Only the first identifier finds an asset; the one that starts with "../" is left out like a
  // missing one.
  ASSERT_EQ(again.count(), 1);
  EXPECT_DOUBLE_EQ(again.firstObject()->creationDate(), found.firstObject()->creationDate());

  const PHFetchResult<PHAsset> videos = PHAsset::fetchAssetsWithMediaType(PHAssetMediaTypeVideo);
  ASSERT_EQ(videos.count(), 2);
  EXPECT_NEAR(videos.lastObject()->duration(), 8, 0.05);

  // The URL below was found a moment ago under the granted status. Access is thus checked at the
  // fetch itself, and a refusal looks to the caller like an empty library, for assets and albums
  // alike.
  MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Denied);
  EXPECT_EQ(PHAsset::fetchAssetsWithALAssetURLs({url("IMG_0004", "JPG")}).count(), 0);
  EXPECT_EQ(PHAssetCollection::fetchAssetCollectionsWithType(PHAssetCollectionTypeAlbum,
                                                             PHAssetCollectionSubtypeAny).count(), 0);
}

TEST_F(PhotosFetchTest, AlbumsByTypeAndSubtypeWithTheirAssets) {
  // The subtype narrows the albums to one; the same type with any subtype gives two further down.
  const auto stream = PHAssetCollection::fetchAssetCollectionsWithType(PHAssetCollectionTypeAlbum,
                                                                       PHAssetCollectionSubtypeAlbumMyPhotoStream);
  ASSERT_EQ(stream.count(), 1);
  EXPECT_EQ(stream.firstObject()->localizedTitle(), PhotoLibraryFixture::kPhotoStreamName);
  const PHFetchResult<PHAsset> keys = PHAsset::fetchKeyAssetsInAssetCollection(*stream.firstObject());
  ASSERT_EQ(keys.count(), 2);
  EXPECT_EQ(keys.firstObject()->localIdentifier(), "STREAM_1/L0/001");

  EXPECT_EQ(PHAssetCollection::fetchAssetCollectionsWithType(PHAssetCollectionTypeAlbum, PHAssetCollectionSubtypeAny)
                .count(),
            2);
  // The whole library is reached as a smart album, a type of its own, so it needs a separate
  // fetch.
  const auto library = PHAssetCollection::fetchAssetCollectionsWithType(
      PHAssetCollectionTypeSmartAlbum, PHAssetCollectionSubtypeSmartAlbumUserLibrary);
  ASSERT_EQ(library.count(), 1);
  // The media type is a filter on the album's assets, so the five counted below are images alone.
  // Newest first makes firstObject the latest one, IMG_0005.
  PHFetchOptions newestPhotos;
  newestPhotos.mediaType = PHAssetMediaTypeImage;
  newestPhotos.newestFirst = true;
  const PHFetchResult<PHAsset> photos = PHAsset::fetchAssetsInAssetCollection(*library.firstObject(), &newestPhotos);
  ASSERT_EQ(photos.count(), 5);
  EXPECT_EQ(photos.firstObject()->localIdentifier(), "IMG_0005/L0/001");
}

TEST_F(PhotosFetchTest, PicturesAtATargetSizeFitOrFillAndNeverGrow) {
  const auto asset = PHAsset::fetchAssetsWithALAssetURLs({url("IMG_0001", "JPG")}).firstObject();  // 40 × 30
  ASSERT_NE(asset, nullptr);
  struct Case {
    CGSize target;
    PHImageContentMode mode;
    CGSize expected;
  };
  // Fit takes the smaller of the two ratios, fill the larger. For 40 × 30 into 20 × 20 these are
  // 0.5 and 0.667: fit gives 20 × 15, fill gives 26.67 × 20, rounded to 27 × 20 and not cropped to
  // the square. A target of 400 would mean a factor of 10 but the size stays 40 × 30, and a zero
  // target also gives the full size.
  const Case cases[] = {
      {PHImageManagerMaximumSize, PHImageContentModeAspectFit, {40, 30}},
      {{20, 20}, PHImageContentModeAspectFit, {20, 15}},
      {{20, 20}, PHImageContentModeAspectFill, {27, 20}},
      {{400, 400}, PHImageContentModeAspectFit, {40, 30}},
      {{0, 0}, PHImageContentModeAspectFit, {40, 30}},
  };
  for (const Case& c : cases) {
    const UIImagePtr image = syncImage(asset, c.target, c.mode);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size().width, c.expected.width) << c.target.width << " mode " << c.mode;
    EXPECT_EQ(image->size().height, c.expected.height) << c.target.width << " mode " << c.mode;
  }
  // Videos have no picture here: nothing and an error.
  const auto video = PHAsset::fetchAssetsWithALAssetURLs({url("IMG_0006", "MP4")}).firstObject();
  ASSERT_NE(video, nullptr);
  // Null here means answered with nothing, because syncImage fails the case by itself if no answer
  // came.
  EXPECT_EQ(syncImage(video, PHImageManagerMaximumSize, PHImageContentModeDefault), nullptr);
}

// Both callbacks write to locals of this case, so each request is waited for before the case ends.
TEST_F(PhotosFetchTest, AsynchronousRequestsAnswerOnTheMainQueueOrCancelled) {
  const auto asset = PHAsset::fetchAssetsWithALAssetURLs({url("IMG_0002", "JPG")}).firstObject();
  ASSERT_NE(asset, nullptr);
  PHImageManager& manager = PHImageManager::defaultManager();
  int answers = 0;
  bool onMain = false;
  UIImagePtr image;
  // Null options make the request asynchronous; syncImage has to ask for the other way explicitly.
  manager.requestImageForAsset(asset, CGSizeMake(10, 10), PHImageContentModeAspectFit, nullptr,
                               [&](const UIImagePtr& result, const PHImageResultInfo& info) {
                                 ++answers;
                                 onMain = RunLoop::isMainThread();
                                 image = result;
                                 EXPECT_FALSE(info.cancelled);
                               });
  // The answer cannot have come yet, as the main run loop has not run since the request.
  EXPECT_EQ(answers, 0) << "an asynchronous request answers later";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return answers > 0; }));
  EXPECT_TRUE(onMain);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size().width, 10);

  bool cancelled = false;
  const PHImageRequestID id = manager.requestImageForAsset(
      asset, PHImageManagerMaximumSize, PHImageContentModeAspectFit, nullptr,
      [&](const UIImagePtr& result, const PHImageResultInfo& info) {
        cancelled = info.cancelled && !result;
        ++answers;
      });
  // Cancelled before the run loop gets a turn, so the picture cannot have been delivered first.
  // The callback is still called, with the cancelled flag and no image, and a caller can rely on
  // it to clean up.
  manager.cancelImageRequest(id);
  // The counter goes on from the first request's 1, so the second answer brings it to 2.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return answers > 1; }));
  EXPECT_TRUE(cancelled);
}

TEST_F(PhotosFetchTest, AWrittenPortraitShotComesBackUprightAtFullSize) {
  bool done = false;
  std::string written;
  // The pixels lie across, 4032 × 3024, and the orientation says they are to be turned by a
  // quarter. Upright, the sides change places: 3024 × 4032.
  ALAssetsLibrary().writeImageToSavedPhotosAlbum(UIImage::imageWithPixelSize(4032, 3024), ALAssetOrientationRight,
                                                 [&](const std::string& u, const std::optional<NSError>&) {
                                                   written = u;
                                                   done = true;
                                                 });
  // About 12.2 million pixels have to be written, so this wait has its own limit of 60 seconds in
  // place of the default.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 60));
  // The URL from the older library is handed to the newer fetch, so both must agree on its form.
  // The callback ignores its error; a failed write shows up as no asset found.
  const auto asset = PHAsset::fetchAssetsWithALAssetURLs({written}).firstObject();
  ASSERT_NE(asset, nullptr);
  const UIImagePtr image = syncImage(asset, PHImageManagerMaximumSize, PHImageContentModeAspectFit);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size().width, 3024);
  EXPECT_EQ(image->size().height, 4032);
}
