// The photo library over <home>/Media: albums, filters, asset URLs across library
// objects, writes, refused access and answers that a waiting thread receives.
#include "platform/system/ALAssetsLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/NSBundle.h"
#include "platform/core/RunLoop.h"
#include "platform/system/AVCaptureDevice.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/PHPhotoLibrary.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/TemporaryAppHome.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary home with the sample library and granted access. Library answers
// arrive through callbacks, so the helpers run the main loop until an answer has come and hand
// back plain results.
class PhotoLibraryTest : public TemporaryAppHome {
 protected:
  void SetUp() override {
    // The base class comes first because the sample files and the stored access status belong in
    // the temporary home.
    TemporaryAppHome::SetUp();
    RunLoop::main().reset();
    PhotoLibraryFixture::addSample();
    MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Authorized);
  }
  void TearDown() override {
    // The switch is static and would carry over into the next test. Clearing it here also covers a
    // test that a failed ASSERT ended early.
    ALAssetsLibrary::setWritesFailForTesting(false);
    RunLoop::main().reset();
    TemporaryAppHome::TearDown();
  }

  // What one enumeration delivered. A null group marks the end and is counted apart from the
  // failures, so a test can tell a missing, a repeated and a wrongly mixed answer from a proper
  // one.
  struct Listing {
    std::vector<ALAssetsGroupPtr> groups;
    int endCalls = 0;
    int failures = 0;
    std::optional<NSError> error;
    bool allOnMain = true;
  };

  // Enumerates from the main thread and runs the main loop until the end or the failure.
  static Listing list(unsigned types) {
    // Shared with the callbacks, so a late one still writes to live memory if the wait below gives
    // up.
    auto listing = std::make_shared<Listing>();
    ALAssetsLibrary library;
    library.enumerateGroupsWithTypes(
        types,
        [listing](const ALAssetsGroupPtr& group, bool&) {
          listing->allOnMain = listing->allOnMain && RunLoop::isMainThread();
          if (group) listing->groups.push_back(group);
          else ++listing->endCalls;
        },
        [listing](const NSError& error) {
          listing->allOnMain = listing->allOnMain && RunLoop::isMainThread();
          ++listing->failures;
          listing->error = error;
        });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return listing->endCalls + listing->failures > 0; }));
    // Runs whatever is still queued after the first end or failure, so a surplus callback would
    // show up in the counts.
    RunLoop::main().runUntilIdle();
    return *listing;
  }

  // Null when the listing has no group, so callers assert on it before use.
  static ALAssetsGroupPtr savedPhotos() {
    const Listing listing = list(ALAssetsGroupSavedPhotos);
    return listing.groups.empty() ? nullptr : listing.groups.front();
  }

  // Collects the assets under the group's current filter. The enumeration finishes before the call
  // returns, so the local counter can be checked at once; the null asset that ends it must come
  // exactly once, even when the filter lets nothing through.
  static std::vector<ALAssetPtr> assetsOf(const ALAssetsGroup& group) {
    std::vector<ALAssetPtr> assets;
    int ends = 0;
    group.enumerateAssetsUsingBlock([&](const ALAssetPtr& asset, long, bool&) {
      if (asset) assets.push_back(asset);
      else ++ends;
    });
    EXPECT_EQ(ends, 1);
    return assets;
  }

  // One answer in three forms: an asset when found, a null asset without an error when there is no
  // such asset, or an error when the lookup failed. Only answered tells a null asset from an
  // answer that has not come.
  struct Lookup {
    bool answered = false;
    ALAssetPtr asset;
    std::optional<NSError> error;
  };

  // Uses a library object of its own, so nothing but the URL links the lookup to an earlier
  // listing.
  static Lookup lookUp(const std::string& url) {
    auto lookup = std::make_shared<Lookup>();
    ALAssetsLibrary library;
    library.assetForURL(
        url,
        [lookup](const ALAssetPtr& asset) {
          lookup->asset = asset;
          lookup->answered = true;
        },
        [lookup](const NSError& error) {
          lookup->error = error;
          lookup->answered = true;
        });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return lookup->answered; }));
    return *lookup;
  }

  static std::string savedFolder() {
    return PhotoLibraryFixture::root() + "/" + PhotoLibraryFixture::kSavedPhotosFolder;
  }
  static size_t filesIn(const std::string& folder) {
    size_t count = 0;
    // The bool adds 1 for a regular file and 0 for a folder or other entry.
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
    return count;
  }
};

std::vector<std::string> namesOf(const std::vector<ALAssetsGroupPtr>& groups) {
  std::vector<std::string> names;
  for (const auto& group : groups) names.push_back(group->name());
  return names;
}

}  // namespace

TEST_F(PhotoLibraryTest, ListsSavedPhotosFirstThenTheOtherAlbumsThenNothingOnTheMainThread) {
  // The order is part of the contract: savedPhotos() and the index checks below rely on saved
  // photos being first.
  const Listing all = list(ALAssetsGroupAll);
  EXPECT_EQ(namesOf(all.groups), (std::vector<std::string>{PhotoLibraryFixture::kSavedPhotosName,
                                                           PhotoLibraryFixture::kPhotoStreamName,
                                                           PhotoLibraryFixture::kNamedAlbumName}));
  EXPECT_EQ(all.endCalls, 1);
  EXPECT_EQ(all.failures, 0);
  EXPECT_TRUE(all.allOnMain);
  EXPECT_EQ(all.groups[0]->type(), ALAssetsGroupSavedPhotos);
  // The same type is reachable through the accessor and through the property, so both ways are
  // checked.
  EXPECT_EQ(all.groups[1]->valueForProperty(ALAssetsGroupPropertyType), ALAssetsGroupPhotoStream);

  // The types asked for choose the albums; the end call comes all the same.
  EXPECT_EQ(namesOf(list(ALAssetsGroupLibrary | ALAssetsGroupAlbum | ALAssetsGroupEvent | ALAssetsGroupFaces).groups),
            std::vector<std::string>{PhotoLibraryFixture::kNamedAlbumName});
  // No sample album has this type, so the end call is the sole answer; a caller waiting for it
  // would otherwise hang.
  const Listing none = list(ALAssetsGroupFaces);
  EXPECT_TRUE(none.groups.empty());
  EXPECT_EQ(none.endCalls, 1);
}

TEST_F(PhotoLibraryTest, FiltersDecideCountsPostersAndEnumeration) {
  const ALAssetsGroupPtr saved = savedPhotos();
  ASSERT_NE(saved, nullptr);
  // Without a filter the count takes in both kinds: 5 photos and 2 videos.
  EXPECT_EQ(saved->numberOfAssets(), 7);
  // The filter is state of the group object. It governs the count, the poster and the enumeration
  // until another one replaces it.
  saved->setAssetsFilter(ALAssetsFilter::allPhotos());
  EXPECT_EQ(saved->numberOfAssets(), 5);
  const UIImagePtr poster = saved->posterImage();
  ASSERT_NE(poster, nullptr);
  // The newest photo's thumbnail: the fixture's fifth picture has red 200.
  EXPECT_NEAR(poster->pixelAt(10, 10).r, 200, 4);

  saved->setAssetsFilter(ALAssetsFilter::allVideos());
  const std::vector<ALAssetPtr> videos = assetsOf(*saved);
  ASSERT_EQ(videos.size(), 2u);
  // Durations are compared with a tolerance because a video file stores them in time units of its
  // own.
  EXPECT_NEAR(videos[0]->duration(), 3, 0.05);
  EXPECT_NEAR(videos[1]->valueForProperty(ALAssetPropertyDuration).get<double>(), 8, 0.05);
  EXPECT_EQ(videos[0]->type(), ALAssetTypeVideo);

  // What the pickers' selection rule keeps: videos of at least 5 seconds.
  std::vector<std::string> kept;
  // Of the two videos, the one of 3 seconds is dropped and the one of 8 is kept.
  for (const ALAssetPtr& video : videos)
    if (video->duration() >= 5) kept.push_back(video->defaultRepresentation()->filename());
  EXPECT_EQ(kept, std::vector<std::string>{"IMG_0007.MP4"});

  saved->setAssetsFilter(ALAssetsFilter::allPhotos());
  const std::vector<ALAssetPtr> photos = assetsOf(*saved);
  ASSERT_EQ(photos.size(), 5u);
  // Asking a photo for its duration gives the invalid-property marker, so callers must compare
  // with that before reading a number.
  EXPECT_EQ(photos[0]->valueForProperty(ALAssetPropertyDuration), ALErrorInvalidProperty);
  EXPECT_EQ(photos[0]->valueForProperty(ALAssetPropertyType), ALAssetTypePhoto);
  // Assets come oldest first: index 0 has the first date and index 4 is the fifth picture.
  EXPECT_DOUBLE_EQ(photos[0]->date(), PhotoLibraryFixture::kFirstDate);
  EXPECT_EQ(photos[4]->defaultRepresentation()->filename(), "IMG_0005.JPG");
  const UIImagePtr thumbnail = photos[0]->aspectRatioThumbnail();
  ASSERT_NE(thumbnail, nullptr);
  // The aspect-ratio thumbnail of a picture 40 wide keeps that width, while the plain thumbnail
  // has a fixed width of 150 pixels.
  EXPECT_EQ(thumbnail->size().width, 40);
  EXPECT_EQ(photos[0]->thumbnail()->pixelWidth(), 150);
}

TEST_F(PhotoLibraryTest, StopEndsAnEnumerationWithItsLastCall) {
  const ALAssetsGroupPtr saved = savedPhotos();
  ASSERT_NE(saved, nullptr);
  std::vector<long> indexes;
  saved->enumerateAssetsUsingBlock([&](const ALAssetPtr&, long index, bool& stop) {
    indexes.push_back(index);
    // Index 0 leaves stop false and index 1 sets it, so the third asset is never delivered. The
    // closing call with a null asset still follows, with index -1.
    stop = index == 1;
  });
  EXPECT_EQ(indexes, (std::vector<long>{0, 1, -1}));
}

TEST_F(PhotoLibraryTest, RefusedAccessGivesTheFailureCallbackOnly) {
  struct Case {
    MediaAuthorization status;
    int code;
  };
  // A refusal by the user and one by a restriction carry different codes, so the two can be
  // explained differently.
  for (const Case& c : {Case{MediaAuthorization::Denied, ALAssetsLibraryAccessUserDeniedError},
                        Case{MediaAuthorization::Restricted, ALAssetsLibraryAccessGloballyDeniedError}}) {
    MediaAccess::setStatus(MediaService::PhotoLibrary, c.status);
    const Listing listing = list(ALAssetsGroupAll);
    EXPECT_TRUE(listing.groups.empty());
    EXPECT_EQ(listing.endCalls, 0);
    // Stops the test here if no failure came, since the lines below dereference the error.
    ASSERT_EQ(listing.failures, 1);
    EXPECT_EQ(listing.error->code, c.code);
    EXPECT_EQ(listing.error->domain, ALAssetsLibraryErrorDomain);
    EXPECT_NE(listing.error->localizedDescription.find(NSBundle::mainBundle().displayName()), std::string::npos);
    EXPECT_TRUE(listing.allOnMain);
    // The casts work because the two enums number their states alike.
    EXPECT_EQ(static_cast<int>(ALAssetsLibrary::authorizationStatus()), static_cast<int>(c.status));
  }
}

TEST_F(PhotoLibraryTest, AccessNotYetDecidedIsGrantedAtTheFirstUse) {
  MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::NotDetermined);
  // Reading the status must not settle it. The enumeration on the next line does, and the status
  // read after it shows the grant.
  EXPECT_EQ(ALAssetsLibrary::authorizationStatus(), ALAuthorizationStatusNotDetermined);
  EXPECT_EQ(list(ALAssetsGroupAll).groups.size(), 3u);
  EXPECT_EQ(ALAssetsLibrary::authorizationStatus(), ALAuthorizationStatusAuthorized);
}

TEST_F(PhotoLibraryTest, AnAssetURLReadsBackTheSameAssetThroughANewLibrary) {
  const ALAssetsGroupPtr saved = savedPhotos();
  ASSERT_NE(saved, nullptr);
  // at() throws if the listing is shorter than expected, where an index would read past the end.
  const ALAssetPtr third = assetsOf(*saved).at(2);
  const std::string url = third->defaultRepresentation()->url();
  // The URL is built from the file name: the stem becomes the id, and the extension appears in
  // both the path and the query.
  EXPECT_EQ(url, "assets-library://asset/asset.JPG?id=IMG_0003&ext=JPG");
  EXPECT_EQ(third->valueForProperty(ALAssetPropertyAssetURL), url);

  const Lookup found = lookUp(url);
  ASSERT_FALSE(found.error);
  ASSERT_NE(found.asset, nullptr);
  EXPECT_EQ(found.asset->defaultRepresentation()->url(), url);
  EXPECT_DOUBLE_EQ(found.asset->date(), third->date());
  const ALAssetRepresentationPtr representation = found.asset->defaultRepresentation();
  ASSERT_NE(representation->fullResolutionImage(), nullptr);
  EXPECT_EQ(representation->dimensions().width, 40);
  // Red near 120 identifies the third picture, as the fifth has 200. The tolerance allows for the
  // loss in JPEG coding.
  EXPECT_NEAR(representation->fullResolutionImage()->pixelAt(1, 1).r, 120, 3);
  EXPECT_EQ(representation->UTI(), "public.jpeg");
  const std::optional<std::vector<uint8_t>> bytes = representation->storedBytes();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(static_cast<int64_t>(bytes->size()), representation->size());
  // The two bytes that open a JPEG file. They show that getBytes returns the stored file and not
  // decoded pixels.
  uint8_t head[2] = {};
  EXPECT_EQ(representation->getBytes(head, 0, 2), 2u);
  EXPECT_EQ(head[0], 0xFF);
  EXPECT_EQ(head[1], 0xD8);

  // Another album's asset and a video are found as well.
  EXPECT_NE(lookUp("assets-library://asset/asset.PNG?id=TRIP_1&ext=PNG").asset, nullptr);
  const Lookup video = lookUp("assets-library://asset/asset.MP4?id=IMG_0007&ext=MP4");
  ASSERT_NE(video.asset, nullptr);
  EXPECT_TRUE(video.asset->isVideo());
}

TEST_F(PhotoLibraryTest, LookupsTellFoundMissingAndFailedApart) {
  // A file that is no picture, and a picture whose header announces 30,000 × 30,000
  // pixels: both refused before anything is decoded.
  std::ofstream(savedFolder() + "/BROKEN.JPG") << "not a picture at all";
  const std::vector<uint8_t> hugePng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                        0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  // Both streams are temporaries, so each file is flushed and closed at the end of its statement,
  // before a lookup reads it. The length is passed because the data contains zero bytes.
  std::ofstream(savedFolder() + "/HUGE.PNG", std::ios::binary)
      .write(reinterpret_cast<const char*>(hugePng.data()), static_cast<std::streamsize>(hugePng.size()));

  enum class Answer { Found, Missing, Failed };
  struct Case {
    const char* url;
    Answer answer;
  };
  // Scheme and extension match in either case, and the query order does not matter. The extension
  // must belong to the file: IMG_0001 exists as JPG, so asking for PNG finds nothing. An id or
  // extension with path parts counts as missing, even where the decoded path
  // "../CameraRoll/IMG_0001" might lead to a picture. A file that exists but cannot be used is a
  // failure, not a missing asset.
  const Case cases[] = {
      {"assets-library://asset/asset.JPG?id=IMG_0001&ext=JPG", Answer::Found},
      {"ASSETS-LIBRARY://asset/asset.jpg?ext=jpg&id=IMG_0001", Answer::Found},
      {"assets-library://asset/asset.JPG?id=IMG_9999&ext=JPG", Answer::Missing},
      {"assets-library://asset/asset.PNG?id=IMG_0001&ext=PNG", Answer::Missing},
      {"assets-library://asset/asset.JPG?id=..%2FCameraRoll%2FIMG_0001&ext=JPG", Answer::Missing},
      {"assets-library://asset/asset.JPG?id=..&ext=JPG", Answer::Missing},
      {"assets-library://asset/asset.JPG?id=&ext=JPG", Answer::Missing},
      {"assets-library://asset/asset.JPG?id=IMG_0001&ext=J/G", Answer::Missing},
      {"http://example.invalid/IMG_0001.JPG", Answer::Missing},
      {"assets-library://asset/asset.JPG?id=BROKEN&ext=JPG", Answer::Failed},
      {"assets-library://asset/asset.PNG?id=HUGE&ext=PNG", Answer::Failed},
  };
  for (const Case& c : cases) {
    const Lookup lookup = lookUp(c.url);
    // The error is tested first because a failed lookup also leaves the asset null and would
    // otherwise look like a missing one.
    const Answer answer = lookup.error ? Answer::Failed : lookup.asset ? Answer::Found : Answer::Missing;
    EXPECT_EQ(answer, c.answer) << c.url;
    if (lookup.error) {
      EXPECT_EQ(lookup.error->code, ALAssetsLibraryDataUnavailableError) << c.url;
    }
  }

  MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Denied);
  // The same URL was found in the loop above, so the access status alone makes it fail.
  const Lookup refused = lookUp(cases[0].url);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code, ALAssetsLibraryAccessUserDeniedError);
}

TEST_F(PhotoLibraryTest, APictureWrittenWithOrientationSixReadsBackUpright) {
  // A phone's portrait shot: 4032 × 3024 as stored, turned a quarter to be shown.
  const UIImagePtr shot = UIImage::imageWithPixelSize(4032, 3024);
  ASSERT_NE(shot, nullptr);
  // Two layers of optional: the outer one is empty until the callback has run, the inner one is
  // empty when the write succeeded.
  auto written = std::make_shared<std::optional<std::pair<std::string, std::optional<NSError>>>>();
  bool onMain = false;
  ALAssetsLibrary library;
  // The pixels are handed over unturned; the orientation goes along as information for whoever
  // shows the picture.
  library.writeImageToSavedPhotosAlbum(shot, ALAssetOrientationRight,
                                       [written, &onMain](const std::string& url, const std::optional<NSError>& error) {
                                         onMain = RunLoop::isMainThread();
                                         *written = std::make_pair(url, error);
                                       });
  // Allows 60 here, since encoding 4032 × 3024, about 12 million pixels, can take a while.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return written->has_value(); }, 60));
  const auto& [url, error] = **written;
  EXPECT_FALSE(error);
  EXPECT_TRUE(onMain);
  ASSERT_TRUE(url.starts_with("assets-library://asset/asset.JPG?id="));

  const Lookup lookup = lookUp(url);
  ASSERT_NE(lookup.asset, nullptr);
  const ALAssetRepresentationPtr representation = lookup.asset->defaultRepresentation();
  EXPECT_EQ(representation->orientation(), ALAssetOrientationRight);
  // Dimensions describe the stored pixels, so they stay 4032 × 3024 despite the quarter turn.
  EXPECT_EQ(representation->dimensions().width, 4032);
  EXPECT_EQ(representation->dimensions().height, 3024);
  // The cast relies on both orientation enums using the same numbers. Applying the turn swaps the
  // sides to 3024 × 4032.
  const UIImagePtr upright =
      UIImage::imageWithImage(*representation->fullResolutionImage(), representation->scale(),
                              static_cast<UIImageOrientation>(representation->orientation()));
  EXPECT_EQ(upright->size().width, 3024);
  EXPECT_EQ(upright->size().height, 4032);
  // The newest asset of saved photos, dated by the clock.
  const ALAssetsGroupPtr saved = savedPhotos();
  ASSERT_NE(saved, nullptr);
  // Enumeration runs from oldest to newest, so the asset just written must be last.
  EXPECT_EQ(assetsOf(*saved).back()->assetURL(), url);
}

TEST_F(PhotoLibraryTest, AFailedWriteReportsTheErrorAndLeavesNoFile) {
  // Counted before the attempts, so that a partly written file left behind would show as a
  // difference.
  const size_t before = filesIn(savedFolder());
  struct Case {
    bool failWrites;
    bool withImage;
    int code;
  };
  // The first case has a good image and a forced write failure; the second has working writes but
  // no image. The code must tell them apart.
  for (const Case& c : {Case{true, true, ALAssetsLibraryWriteFailedError},
                        Case{false, false, ALAssetsLibraryWriteInvalidDataError}}) {
    ALAssetsLibrary::setWritesFailForTesting(c.failWrites);
    bool done = false;
    // Starts with a text the callback must replace, so the check for an empty URL proves that one
    // was delivered.
    std::string url = "unset";
    std::optional<NSError> error;
    // The library is a temporary and is gone before the loop runs, so the answer must arrive
    // without the caller keeping the object.
    ALAssetsLibrary().writeImageToSavedPhotosAlbum(c.withImage ? UIImage::imageWithPixelSize(8, 8) : nullptr,
                                                   ALAssetOrientationUp,
                                                   [&](const std::string& u, const std::optional<NSError>& e) {
                                                     url = u;
                                                     error = e;
                                                     done = true;
                                                   });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }));
    EXPECT_EQ(url, "");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, c.code);
    EXPECT_EQ(filesIn(savedFolder()), before);
  }

  // The viewers' form reports the same failure with its image.
  bool done = false;
  std::optional<NSError> error;
  const UIImagePtr image = UIImage::imageWithPixelSize(8, 8);
  // Needs setting again, since the last case above switched the failure off.
  ALAssetsLibrary::setWritesFailForTesting(true);
  UIImageWriteToSavedPhotosAlbum(image, [&](const UIImagePtr& written, const std::optional<NSError>& e) {
    // The callback gets the very image passed in, so a viewer can match the answer to its request.
    EXPECT_EQ(written, image);
    error = e;
    done = true;
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }));
  EXPECT_TRUE(error);
  EXPECT_EQ(filesIn(savedFolder()), before);
  ALAssetsLibrary::setWritesFailForTesting(false);
  // Cleared again, or the next wait would end at once on the old value. The second call is the
  // counter-check: the same image with writes working adds exactly one file.
  done = false;
  UIImageWriteToSavedPhotosAlbum(image, [&](const UIImagePtr&, const std::optional<NSError>& e) {
    error = e;
    done = true;
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }));
  EXPECT_FALSE(error);
  EXPECT_EQ(filesIn(savedFolder()), before + 1);
}

TEST_F(PhotoLibraryTest, AnswersReachAMainThreadThatWaitsOnASemaphore) {
  // The callers' form: ask, then block the main thread until the answer has come.
  MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::NotDetermined);
  // The camera starts undecided as well, so the second block goes through a real grant.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::NotDetermined);
  {
    auto answered = std::make_shared<DispatchSemaphore>();
    std::atomic<int> status{-1};
    // Starts as true, so the false expected below can only come from the callback.
    std::atomic<bool> onMain{true};
    PHPhotoLibrary::requestAuthorization([=, &status, &onMain](PHAuthorizationStatus s) {
      status = s;
      onMain = RunLoop::isMainThread();
      answered->signal();
    });
    // Blocks the main thread without running its loop. An answer posted to that loop would never
    // arrive, so it has to come on another thread.
    ASSERT_TRUE(answered->wait(30));
    EXPECT_EQ(status, PHAuthorizationStatusAuthorized);
    EXPECT_FALSE(onMain);
  }
  {
    auto answered = std::make_shared<DispatchSemaphore>();
    std::atomic<bool> granted{false};
    AVCaptureDevice::requestAccessForMediaType(AVMediaTypeVideo, [=, &granted](bool g) {
      granted = g;
      answered->signal();
    });
    ASSERT_TRUE(answered->wait(30));
    EXPECT_TRUE(granted);
    EXPECT_EQ(AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo), AVAuthorizationStatusAuthorized);
  }
  {
    // A lookup asked on a private serial queue while the main thread waits for it.
    auto answered = std::make_shared<DispatchSemaphore>();
    auto found = std::make_shared<std::atomic<bool>>(false);
    const auto queue = DispatchQueue::serial("dispatch_asset_7_0");
    queue->async([answered, found] {
      // The queued block returns before the answer is certain to have come, so the success
      // callback holds the library too and keeps it alive until then.
      auto library = std::make_shared<ALAssetsLibrary>();
      library->assetForURL(
          "assets-library://asset/asset.JPG?id=IMG_0002&ext=JPG",
          [answered, found, library](const ALAssetPtr& asset) {
            *found = asset != nullptr;
            answered->signal();
          },
          [answered](const NSError&) { answered->signal(); });
    });
    ASSERT_TRUE(answered->wait(30));
    // The error callback signals as well, which ends the wait early; found then stays false and
    // the test fails here instead of timing out.
    EXPECT_TRUE(*found);
  }
  {
    // Asked on the main thread itself, which then blocks until the answer has come
    // (a bounded wait: were the answer queued behind the blocked thread, it fails).
    auto answered = std::make_shared<DispatchSemaphore>();
    auto found = std::make_shared<std::atomic<bool>>(false);
    auto onMain = std::make_shared<std::atomic<bool>>(false);
    ALAssetsLibrary library;
    // Here the answer must arrive on the main thread although its loop is not being run, so it has
    // to be delivered within this call or within the wait that follows.
    library.assetForURL(
        "assets-library://asset/asset.JPG?id=IMG_0002&ext=JPG",
        [answered, found, onMain](const ALAssetPtr& asset) {
          *found = asset != nullptr;
          *onMain = RunLoop::isMainThread();
          answered->signal();
        },
        [answered](const NSError&) { answered->signal(); });
    ASSERT_TRUE(answered->wait(10));
    EXPECT_TRUE(*found);
    EXPECT_TRUE(*onMain);
  }
}

TEST_F(PhotoLibraryTest, AccessSettingsForTheLibraryAndTheCamera) {
  // A null stored text stands for a setting that must be absent.
  struct Case {
    MediaAuthorization status;
    const char* stored;
  };
  const Case cases[] = {{MediaAuthorization::Authorized, MediaAccess::kGranted},
                        {MediaAuthorization::Denied, MediaAccess::kDenied},
                        {MediaAuthorization::Restricted, MediaAccess::kRestricted},
                        {MediaAuthorization::NotDetermined, nullptr}};
  for (const Case& c : cases) {
    MediaAccess::setStatus(MediaService::Camera, c.status);
    // The library stays authorized while the camera goes through its states, which shows that the
    // two settings do not affect each other.
    MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Authorized);
    EXPECT_EQ(static_cast<int>(AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo)),
              static_cast<int>(c.status));
    EXPECT_EQ(PHPhotoLibrary::authorizationStatus(), PHAuthorizationStatusAuthorized);
    const std::optional<std::string> value =
        NSUserDefaults::standardUserDefaults().stringForKey(MediaAccess::kCameraKey);
    if (c.stored) {
      EXPECT_EQ(value, c.stored);
    } else {
      // Follows the Restricted round, so going back to undecided must erase the stored value, not
      // write another one.
      EXPECT_FALSE(value);
    }
  }
  // The microphone is not the camera.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Denied);
  // The camera has just been denied, yet audio reports authorized: a refusal for one media type
  // must not spread to the other.
  EXPECT_EQ(AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeAudio), AVAuthorizationStatusAuthorized);

  const std::string message = MediaAccess::cameraDeniedMessage();
  EXPECT_EQ(message, stringWithFormat(MediaAccess::kCameraDeniedFormat, NSBundle::mainBundle().displayName()));
  // The placeholder must have been filled in, or the user would see it in the message.
  EXPECT_EQ(message.find("%@"), std::string::npos);
}
