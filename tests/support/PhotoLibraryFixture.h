#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/UIImage.h"

// A photo library in the current app home (<home>/Media), laid out as the library
// reads it: one folder per album with its "Album.json" (name, type, order),
// pictures and videos in it, their file dates as the asset dates.
class PhotoLibraryFixture {
 public:
  static constexpr unsigned kSavedPhotos = 16;
  static constexpr unsigned kAlbum = 2;
  static constexpr unsigned kPhotoStream = 32;
  static constexpr const char* kSavedPhotosFolder = "CameraRoll";
  static constexpr const char* kSavedPhotosName = "相机胶卷";
  static constexpr const char* kPhotoStreamName = "My Photo Stream";
  static constexpr const char* kNamedAlbumName = "旅行";
  // The first picture's date; each next one is a minute later.
  static constexpr double kFirstDate = 1700000000;

  static std::string root();
  // The album's folder, made with its "Album.json".
  static std::string addAlbum(const std::string& folder, const std::string& name, unsigned type, int order);
  // A JPEG (PNG for a ".png" name) in the album: red `shade` everywhere, green and blue
  // growing across and down.
  static std::string addPicture(const std::string& folder, const std::string& fileName, int width, int height,
                                double date, uint8_t shade = 0x80);
  // A copy of the fixture clip of 3 or 8 seconds.
  static std::string addVideo(const std::string& folder, const std::string& fileName, int seconds, double date);
  // Writes a JPEG anywhere (the camera's next picture, a picture from outside).
  static bool writeJpeg(const std::string& path, int width, int height, uint8_t shade = 0x80);
  static bool setDate(const std::string& path, double date);
  // Saves the picture into the saved photos as the camera's shots go and answers its
  // asset address once the library has answered ("" when it failed). Main thread.
  static std::string saveToSavedPhotos(const UIImagePtr& image);

  // Three albums: saved photos with five pictures ("IMG_0001.JPG" … "IMG_0005.JPG",
  // 40 × 30) and the 3 s and 8 s videos ("IMG_0006.MP4", "IMG_0007.MP4"), dated in that
  // order; "My Photo Stream" with two pictures ("STREAM_1.JPG", "STREAM_2.JPG"); and
  // the album "旅行" with one picture ("TRIP_1.PNG").
  static void addSample();
};
