/*
 * Tests the memory cache on its own and then the two-level cache that puts a disk folder behind
 * it. Pictures are told apart by their pixel width, so a look-up shows which stored copy answered.
 * A look-up through imageForKey tries memory and then disk and fills memory on a disk hit, so the
 * tests clear memory or build a new cache object when the disk has to answer. Most caches here
 * live in the fixture's folder; the named and shared ones have folders of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/crypto/Md5.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/ImageMemoryCache.h"
#include "platform/ui/UIViewController.h"
#include "tests/platform/kits/ImageKitFixture.h"

namespace fs = std::filesystem;

namespace {

// With the height left at 1, the pixel cost equals the width: picture(100) costs 100.
UIImagePtr picture(int width, int height = 1) { return UIImage::imageWithPixelSize(width, height); }

std::vector<uint8_t> pngBytes(int width, int height) {
  auto text = image_kit_test::pngOfSize(width, height);
  return {text.begin(), text.end()};
}

// Counts the folder's direct entries only, which is enough because the cache puts its files there
// without subfolders.
uint64_t sizeOfFilesIn(const std::string& folder) {
  uint64_t total = 0;
  for (const auto& entry : fs::directory_iterator(folder)) total += entry.file_size();
  return total;
}

}  // namespace

TEST(ImageMemoryCache, DropsTheLeastRecentlyUsedByPixelCost) {
  ImageMemoryCache cache(300);
  cache.setImage("a", picture(100));
  cache.setImage("b", picture(100));
  cache.setImage("c", picture(100));
  // The look-up itself counts as a use and changes the order to b, c, a, from oldest to newest.
  ASSERT_TRUE(cache.imageForKey("a"));  // a is now the most recently used
  // 300 + 50 exceeds the limit of 300, so b goes and 250 remains.
  cache.setImage("d", picture(50));
  EXPECT_FALSE(cache.imageForKey("b"));
  EXPECT_TRUE(cache.imageForKey("a"));
  EXPECT_TRUE(cache.imageForKey("c"));
  EXPECT_EQ(cache.totalCost(), 250);

  // Replacing a key frees its old cost; a picture costlier than the whole limit is not kept.
  cache.setImage("a", picture(10));
  // 250 - 100 + 10 = 160.
  EXPECT_EQ(cache.totalCost(), 160);
  cache.setImage("huge", picture(301));
  EXPECT_FALSE(cache.imageForKey("huge"));

  // Use order now: a (10), c (100), d (50). Shrinking drops from the old end.
  cache.setMaxCost(110);
  // Dropping d takes 160 down to 110. That equals the new limit, so nothing more has to go.
  EXPECT_FALSE(cache.imageForKey("d"));
  EXPECT_EQ(cache.totalCost(), 110);
  // c alone costs 100, so it goes as the older of the two and only a, at 10, is left.
  cache.setMaxCost(60);
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_TRUE(cache.imageForKey("a"));
}

class ImageCacheTest : public ImageKitFixture {};

TEST_F(ImageCacheTest, DiskCopiesAreNamedByTheKeysDigestAndSurviveANewCacheObject) {
  // Used directly as file names, these keys would lead out of the folder or into subfolders. The
  // digest turns each into one plain name.
  const std::string keys[] = {"http://127.0.0.1/a.png", "../../outside", "/etc/passwd", "a/b\\c"};
  {
    // The inner scope ends this cache object, so the later one starts with empty memory and only
    // the files remain.
    ImageCache cache("test", folder);
    for (const auto& key : keys) ASSERT_TRUE(cache.storeImage(picture(4, 3), key));
  }
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  std::set<std::string> digests;
  for (const auto& key : keys) digests.insert(Md5::hex(key));
  // Comparing whole sets also rules out stray files beside the four expected ones.
  EXPECT_EQ(names, digests);
  EXPECT_FALSE(fs::exists(fs::path(folder).parent_path() / "outside"));

  ImageCache again("test", folder);
  // This has to come before imageForKey, which would put the picture into memory.
  EXPECT_FALSE(again.imageFromMemoryForKey(keys[0]));
  auto image = again.imageForKey(keys[0]);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 4);
  EXPECT_EQ(again.imageFromMemoryForKey(keys[0]), image);  // a disk hit also goes to memory
  EXPECT_FALSE(again.imageForKey("never stored"));
}

TEST_F(ImageCacheTest, StoresAndRemovesInTheChosenParts) {
  ImageCache cache("test", folder);
  cache.storeImage(picture(2), "disk only", ImageCacheStore::DiskOnly);
  cache.storeImage(picture(2), "memory only", ImageCacheStore::MemoryOnly);
  EXPECT_FALSE(cache.imageFromMemoryForKey("disk only"));
  EXPECT_TRUE(cache.imageFromDiskForKey("disk only"));
  EXPECT_FALSE(cache.imageFromMemoryForKey("disk only"));  // a disk look-up alone leaves memory
  EXPECT_TRUE(cache.imageFromMemoryForKey("memory only"));
  EXPECT_FALSE(cache.diskImageExists("memory only"));

  cache.storeImage(picture(2), "both");
  cache.removeImageForKey("both", ImageCacheStore::MemoryOnly);
  EXPECT_FALSE(cache.imageFromMemoryForKey("both"));
  // Removing from memory alone must leave the file, while the default removal below takes both
  // copies.
  EXPECT_TRUE(cache.diskImageExists("both"));
  cache.storeImage(picture(2), "both");
  cache.removeImageForKey("both");
  EXPECT_FALSE(cache.imageForKey("both"));
}

TEST_F(ImageCacheTest, TheDiskSizeIsTheSumOfTheStoredFiles) {
  ImageCache cache("test", folder);
  EXPECT_EQ(cache.diskSize(), 0u);  // no folder yet
  auto small = pngBytes(3, 3), large = pngBytes(40, 30);
  cache.storeImage(UIImage::imageWithData(small), small, "small");
  // Passing the original bytes along makes the cache write them unchanged; the picture stored next
  // has none and is encoded by the cache.
  cache.storeImage(UIImage::imageWithData(large), large, "large");
  cache.storeImage(picture(5), "encoded here");
  EXPECT_EQ(cache.diskCount(), 3u);
  EXPECT_EQ(cache.diskSize(), sizeOfFilesIn(folder));
  EXPECT_EQ(fs::file_size(cache.diskPathForKey("large")), large.size());  // kept as given
  // The mask leaves out special bits such as set-group-id. What remains must be 0700, so the group
  // and others have no access.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(ImageCacheTest, AMemoryWarningEmptiesMemoryAndKeepsDisk) {
  ImageCache cache("test", folder);
  cache.storeImage(picture(2), "k");
  // The cache is not called directly here: it must react to the warning by itself.
  UIViewController::simulateMemoryWarning();
  EXPECT_FALSE(cache.imageFromMemoryForKey("k"));
  EXPECT_TRUE(cache.imageForKey("k"));
}

TEST_F(ImageCacheTest, AFileThatIsNoPictureReadsAsMissing) {
  ImageCache cache("test", folder);
  cache.storeImage(picture(2), "k");
  // Without this the picture in memory would answer and the damaged file would never be read.
  cache.clearMemory();
  std::ofstream(cache.diskPathForKey("k"), std::ios::trunc) << "not a picture";
  EXPECT_FALSE(cache.imageForKey("k"));
}

TEST_F(ImageCacheTest, ClearingANamedNamespaceLeavesTheDefaultOne) {
  ImageCache& members = ImageCache::named("groupMemberPic");
  ImageCache& shared = ImageCache::sharedImageCache();
  // Asking twice for a name must give the same object, as two objects would hold separate memory
  // for one folder.
  EXPECT_EQ(&ImageCache::named("groupMemberPic"), &members);
  EXPECT_NE(members.folder(), shared.folder());
  EXPECT_EQ(fs::path(members.folder()).filename(), "groupMemberPic");
  EXPECT_EQ(fs::path(members.folder()).parent_path().filename(), "Caches");

  // One key with widths 2 and 3 shows whether the namespaces mix: the shared cache must still
  // answer 3 at the end.
  members.storeImage(picture(2), "same key");
  shared.storeImage(picture(3), "same key");
  bool cleared = false;
  // Clearing reports through a callback, so the test runs the main loop until the flag is set
  // before it looks at the size.
  members.clearDisk([&] { cleared = true; });
  waitFor([&] { return cleared; });
  EXPECT_EQ(members.diskSize(), 0u);
  members.clearMemory();
  EXPECT_FALSE(members.imageForKey("same key"));
  shared.clearMemory();
  auto kept = shared.imageForKey("same key");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->pixelWidth(), 3);
  // The fixture's TearDown removes only its own folder, so this entry would otherwise stay in the
  // shared cache.
  shared.removeImageForKey("same key");
}
