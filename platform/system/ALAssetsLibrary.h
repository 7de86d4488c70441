#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetsGroup.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIImage.h"

class MediaLibraryFolder;

enum ALAuthorizationStatus {
  ALAuthorizationStatusNotDetermined = 0,
  ALAuthorizationStatusRestricted = 1,
  ALAuthorizationStatusDenied = 2,
  ALAuthorizationStatusAuthorized = 3,
};

inline constexpr const char* ALAssetsLibraryErrorDomain = "ALAssetsLibraryErrorDomain";
enum ALAssetsLibraryError {
  ALAssetsLibraryUnknownError = -1,
  ALAssetsLibraryWriteFailedError = -3300,
  ALAssetsLibraryWriteInvalidDataError = -3302,
  ALAssetsLibraryWriteDiskSpaceError = -3305,
  ALAssetsLibraryDataUnavailableError = -3310,
  ALAssetsLibraryAccessUserDeniedError = -3311,
  ALAssetsLibraryAccessGloballyDeniedError = -3312,
};

// The photo library: the folder <home>/Media (see MediaLibraryFolder), the saved
// photos' album always in it. Library objects are cheap; every one sees the same
// folder, and asset URLs stay valid across them.
//
// Answers come later, never inside the call: on the main queue when the call was
// made on the main thread, else on a worker queue (so a caller may block any
// thread, the main one too, until they have come). The file work runs in call
// order on one serial queue. Access not yet decided is granted at the first use
// (the desktop's answer); refused access gives the failure callback only.
class ALAssetsLibrary {
 public:
  using GroupsBlock = std::function<void(const ALAssetsGroupPtr& group, bool& stop)>;
  using AssetBlock = std::function<void(const ALAssetPtr& asset)>;
  using FailureBlock = std::function<void(const NSError& error)>;
  using WriteCompletion = std::function<void(const std::string& assetURL, const std::optional<NSError>& error)>;

  ALAssetsLibrary();
  ~ALAssetsLibrary();

  static ALAuthorizationStatus authorizationStatus();

  // One call per album whose type is among `types` (saved photos first, then the
  // others by their order), then one with nothing; or the failure alone.
  void enumerateGroupsWithTypes(unsigned types, GroupsBlock enumeration, FailureBlock failure);
  // Found: the asset. Missing (no such asset, or no asset URL): the result block with
  // nothing. Failed (refused access, a file that does not read as its kind): the
  // failure block. Asked on the main thread, the answer comes before the call
  // returns; elsewhere as the other answers do.
  void assetForURL(const std::string& assetURL, AssetBlock result, FailureBlock failure);
  // Stores the image's pixels as a JPEG with the orientation into the saved photos'
  // album, on the library's queue; the completion gets the new asset's URL, or an
  // empty URL and the error. A failed write leaves no file.
  void writeImageToSavedPhotosAlbum(const UIImagePtr& image, ALAssetOrientation orientation,
                                    WriteCompletion completion);

  // Tests: every write fails (with ALAssetsLibraryWriteFailedError) while set.
  static void setWritesFailForTesting(bool fail);

 private:
  std::shared_ptr<const MediaLibraryFolder> folder_;
};

using ALAssetsLibraryPtr = std::shared_ptr<ALAssetsLibrary>;

// Writes the image, turned by its own orientation, into the saved photos' album; the
// completion gets the image and nothing or the error, where the library answers.
void UIImageWriteToSavedPhotosAlbum(
    const UIImagePtr& image,
    std::function<void(const UIImagePtr& image, const std::optional<NSError>& error)> completion);
