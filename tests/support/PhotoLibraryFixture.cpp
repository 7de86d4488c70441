/*
 * Builds a photo library on disk for tests: a folder per album under the application's home, with
 * an Album.json and media files whose modification time serves as their date. An album is added
 * before its pictures and videos, since only addAlbum creates the folder. Paths are computed from
 * AppHome::path() at each call, so the home must not change in between. Saving through
 * ALAssetsLibrary is the one asynchronous step, and it is waited for on the main run loop.
 */
#include "tests/support/PhotoLibraryFixture.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/PixelBuffer.h"
#include "platform/system/ALAssetsLibrary.h"

namespace photo_library_fixture {

// Empty bytes, as from a picture that could not be made, count as a failure, though the file is
// still created or emptied.
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out) && !bytes.empty();
}

// Pixels are packed as opaque alpha, red, green, blue. At width 40, green runs from 0 to 39 * 255
// / 40 = 248, so 255 is never reached. Empty when no buffer can be created.
std::vector<uint8_t> picture(int width, int height, uint8_t shade, bool png) {
  std::optional<PixelBuffer> pixels = PixelBuffer::create(width, height);
  if (!pixels) return {};
  // Red is the shade everywhere; green and blue run across and down the picture.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels->row(y)[x] = 0xFF000000u | (uint32_t(shade) << 16) | (uint32_t(x * 255 / width) << 8) |
                          uint32_t(y * 255 / height);
  return png ? ImageEncoder::png(pixels->view()) : ImageEncoder::jpeg(pixels->view(), 0.9);
}

}  // namespace photo_library_fixture

std::string PhotoLibraryFixture::root() { return AppHome::path() + "/Media"; }

std::string PhotoLibraryFixture::addAlbum(const std::string& folder, const std::string& name, unsigned type,
                                          int order) {
  const std::string path = root() + "/" + folder;
  std::filesystem::create_directories(path);
  // The name goes into the JSON unescaped, so it must hold no quotes or backslashes. A second call
  // for the folder rewrites the file.
  std::ofstream(path + "/Album.json") << "{\"name\": \"" << name << "\", \"type\": " << type
                                      << ", \"order\": " << order << "}\n";
  return path;
}

bool PhotoLibraryFixture::setDate(const std::string& path, double date) {
  timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the access time as it is; only the modification time, in whole seconds, is set.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(date);
  times[1].tv_nsec = 0;
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// Takes a full path, not an album's folder, and leaves the date at the time of writing.
bool PhotoLibraryFixture::writeJpeg(const std::string& path, int width, int height, uint8_t shade) {
  return photo_library_fixture::writeBytes(path, photo_library_fixture::picture(width, height, shade, false));
}

std::string PhotoLibraryFixture::addPicture(const std::string& folder, const std::string& fileName, int width,
                                            int height, double date, uint8_t shade) {
  const std::string path = root() + "/" + folder + "/" + fileName;
  // Just these two spellings give a PNG; any other name, even "A.Png", gets JPEG data.
  const bool png = fileName.size() > 4 && (fileName.ends_with(".PNG") || fileName.ends_with(".png"));
  photo_library_fixture::writeBytes(path, photo_library_fixture::picture(width, height, shade, png));
  // Set after the writing, which would itself move the modification time to now.
  setDate(path, date);
  return path;
}

std::string PhotoLibraryFixture::addVideo(const std::string& folder, const std::string& fileName, int seconds,
                                          double date) {
  // Without the variable the clips are looked for below the working directory. The seconds pick
  // the file, 3 being "clip-3s.mp4", so a clip of that length must exist.
  const char* source = std::getenv("QM_SOURCE_DIR");
  const std::string clip = std::string(source ? source : ".") + "/tests/support/fixtures/photos/clip-" +
                           std::to_string(seconds) + "s.mp4";
  const std::string path = root() + "/" + folder + "/" + fileName;
  // Throws when the clip or the album's folder is missing, whereas addPicture returns its path
  // even if nothing was written.
  std::filesystem::copy_file(clip, path, std::filesystem::copy_options::overwrite_existing);
  setDate(path, date);
  return path;
}

void PhotoLibraryFixture::addSample() {
  addAlbum(kSavedPhotosFolder, kSavedPhotosName, kSavedPhotos, 0);
  addAlbum("PhotoStream", kPhotoStreamName, kPhotoStream, 1);
  addAlbum("Trip", kNamedAlbumName, kAlbum, 2);
  // The loop dates five pictures 60 s apart, from kFirstDate to + 240, and leaves `date` at + 300
  // for the first video; the second gets + 360. The shades run from 40 to 200 and so fit a byte.
  double date = kFirstDate;
  for (int i = 1; i <= 5; ++i, date += 60)
    addPicture(kSavedPhotosFolder, "IMG_000" + std::to_string(i) + ".JPG", 40, 30, date,
               static_cast<uint8_t>(40 * i));
  addVideo(kSavedPhotosFolder, "IMG_0006.MP4", 3, date);
  addVideo(kSavedPhotosFolder, "IMG_0007.MP4", 8, date + 60);
  addPicture("PhotoStream", "STREAM_1.JPG", 30, 40, kFirstDate + 1000, 0x20);
  addPicture("PhotoStream", "STREAM_2.JPG", 30, 40, kFirstDate + 1060, 0x60);
  addPicture("Trip", "TRIP_1.PNG", 50, 50, kFirstDate + 2000, 0xC0);
}

std::string PhotoLibraryFixture::saveToSavedPhotos(const UIImagePtr& image) {
  // The library answers on a worker thread.
  struct Answer {
    std::mutex lock;
    std::string address;
    std::atomic<bool> done{false};
  };
  // Shared with the callback, so an answer that comes after the wait has ended still finds a live
  // object.
  auto answer = std::make_shared<Answer>();
  ALAssetsLibrary library;
  library.writeImageToSavedPhotosAlbum(image, ALAssetOrientationUp,
                                       [answer](const std::string& url, const std::optional<NSError>&) {
                                         std::lock_guard<std::mutex> guard(answer->lock);
                                         answer->address = url;
                                         // Set after the address, so whoever sees `done` finds the
                                         // address filled in.
                                         answer->done = true;
                                       });
  RunLoop::main().runUntil([&] { return answer->done.load(); }, 30);
  // Needed even after the wait: if that ended without an answer, the worker may be writing just
  // now. The result is then usually empty.
  std::lock_guard<std::mutex> guard(answer->lock);
  return answer->address;
}
