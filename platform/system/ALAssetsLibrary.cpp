/*
 * Runs photo library requests on one serial queue and hands their outcome back to the caller's
 * side. Each request first checks access, then does its file work, then delivers either a result
 * or an NSError. The Reply is made in the calling method and carried into the queued work, where
 * it delivers the callbacks. Looking up an asset on the main thread is the exception: it waits for
 * the queue and answers directly. The queued work holds the folder by shared pointer rather than
 * the library object, so a library may be destroyed while its requests are pending.
 */
#include "platform/system/ALAssetsLibrary.h"

#include <atomic>
#include <fstream>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/detail/AssetPictures.h"
#include "platform/system/detail/AssetURL.h"
#include "platform/system/detail/LibraryQueue.h"
#include "platform/system/detail/MediaLibraryFolder.h"
#include "platform/system/detail/VideoDiscoverer.h"

namespace assets_library {

// Atomic because it is set on the caller's thread and read on the library's queue.
std::atomic<bool> gWritesFail{false};

// Enough of a picture's head for its size, even behind large metadata blocks.
constexpr size_t kHeadBytes = 1024 * 1024;

NSError libraryError(ALAssetsLibraryError code, std::string description) {
  return NSError{ALAssetsLibraryErrorDomain, code, std::move(description)};
}

// Refused access as the failure, else nothing (access not yet decided is granted).
std::optional<NSError> refusal() {
  switch (MediaAccess::answerRequest(MediaService::PhotoLibrary)) {
    case MediaAuthorization::Denied:
      return libraryError(ALAssetsLibraryAccessUserDeniedError, MediaAccess::photoLibraryDeniedReason());
    case MediaAuthorization::Restricted:
      return libraryError(ALAssetsLibraryAccessGloballyDeniedError, MediaAccess::photoLibraryDeniedReason());
    default:
      return std::nullopt;
  }
}

// A picture whose head names a size the decoders take, or a video GStreamer reads.
bool readsAsItsKind(const MediaAsset& asset) {
  // The whole duration query serves as the test; the duration itself is dropped here.
  if (asset.kind == MediaKind::Video)
    return VideoDiscoverer::durationSeconds(asset.path, asset.size, asset.date).has_value();
  std::ifstream in(asset.path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> head(kHeadBytes);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // Cut to what was really read, so a small file is not parsed with the buffer's trailing zeros.
  head.resize(static_cast<size_t>(in.gcount()));
  const std::optional<PixelSize> size = UIImage::pixelSizeOfData(head);
  return size && UIImage::decodersAccept(*size);
}

}  // namespace assets_library

ALAssetsLibrary::ALAssetsLibrary()
    : folder_(std::make_shared<const MediaLibraryFolder>(MediaLibraryFolder::defaultRoot())) {}
ALAssetsLibrary::~ALAssetsLibrary() = default;

ALAuthorizationStatus ALAssetsLibrary::authorizationStatus() {
  // The cast relies on both enums giving the same number to the same state.
  return static_cast<ALAuthorizationStatus>(MediaAccess::status(MediaService::PhotoLibrary));
}

void ALAssetsLibrary::setWritesFailForTesting(bool fail) { assets_library::gWritesFail = fail; }

void ALAssetsLibrary::enumerateGroupsWithTypes(unsigned types, GroupsBlock enumeration, FailureBlock failure) {
  // Made before the work is queued, while still on the calling thread, because the place of the
  // answer depends on that thread.
  const LibraryQueue::Reply reply;
  LibraryQueue::work().async([folder = folder_, types, enumeration = std::move(enumeration),
                              failure = std::move(failure), reply] {
    if (std::optional<NSError> refused = assets_library::refusal()) {
      reply.deliver([failure, error = std::move(*refused)] {
        if (failure) failure(error);
      });
      return;
    }
    // Comes after the access check, so a refused request leaves the folder alone.
    folder->prepare();
    std::vector<ALAssetsGroupPtr> groups;
    for (MediaAlbum& album : folder->albums())
      if (album.type & types)
        groups.push_back(std::make_shared<ALAssetsGroup>(folder, std::make_shared<const MediaAlbum>(std::move(album))));
    // The groups are collected first and delivered as one piece of work, so the blocks run outside
    // the library's queue.
    reply.deliver([groups = std::move(groups), enumeration] {
      if (!enumeration) return;
      bool stop = false;
      for (const ALAssetsGroupPtr& group : groups) {
        enumeration(group, stop);
        if (stop) break;
      }
      enumeration(nullptr, stop);
    });
  });
}

void ALAssetsLibrary::assetForURL(const std::string& assetURL, AssetBlock result, FailureBlock failure) {
  // Three outcomes: an error, an asset, or neither, which means that no such asset exists.
  struct Found {
    ALAssetPtr asset;
    std::optional<NSError> error;
  };
  // Captures copies only, so it can run at once or after the caller has returned.
  auto lookUp = [folder = folder_, assetURL] {
    Found found{nullptr, assets_library::refusal()};
    if (found.error) return found;
    const std::optional<AssetURL::Parts> parts = AssetURL::parse(assetURL);
    std::optional<MediaAsset> asset = parts ? folder->findAsset(parts->id, parts->extension) : std::nullopt;
    // Checked before the asset is handed out, so a caller gets a damaged file as a failure and not
    // as an asset without a picture.
    if (asset && !assets_library::readsAsItsKind(*asset))
      found.error = assets_library::libraryError(ALAssetsLibraryDataUnavailableError, "The asset's file cannot be read.");
    else if (asset)
      found.asset = std::make_shared<ALAsset>(std::make_shared<const MediaAsset>(std::move(*asset)));
    return found;
  };
  auto answer = [result = std::move(result), failure = std::move(failure)](const Found& found) {
    if (found.error) {
      if (failure) failure(*found.error);
    } else if (result) {
      result(found.asset);
    }
  };
  if (RunLoop::isMainThread()) {
    // In the library's order, but answered before the call returns: a main-thread
    // caller that waits for its answer would otherwise wait for itself.
    Found found;
    // Waits for requests queued earlier, such as a write whose asset is looked up. Capturing by
    // reference is fine because sync returns only after the block has run.
    LibraryQueue::work().sync([&] { found = lookUp(); });
    // Called after sync has returned, not inside it: the callback may use the library again, and a
    // nested sync on the serial queue would deadlock.
    answer(found);
    return;
  }
  const LibraryQueue::Reply reply;
  LibraryQueue::work().async([lookUp = std::move(lookUp), answer = std::move(answer), reply] {
    // The capture runs lookUp() here on the library's queue, before delivery; only the finished
    // answer moves on.
    reply.deliver([found = lookUp(), answer] { answer(found); });
  });
}

void ALAssetsLibrary::writeImageToSavedPhotosAlbum(const UIImagePtr& image, ALAssetOrientation orientation,
                                                   WriteCompletion completion) {
  const LibraryQueue::Reply reply;
  LibraryQueue::work().async([folder = folder_, image, orientation, completion = std::move(completion), reply] {
    // The first problem wins: refused access, then a missing image, then the test switch, then
    // encoding or storing.
    std::optional<NSError> error = assets_library::refusal();
    std::string url;
    if (!error && !image) {
      error = assets_library::libraryError(ALAssetsLibraryWriteInvalidDataError, "There is no image to write.");
    } else if (!error && assets_library::gWritesFail) {
      error = assets_library::libraryError(ALAssetsLibraryWriteFailedError, "The photo could not be saved.");
    } else if (!error) {
      const std::vector<uint8_t> jpeg =
          AssetPictures::jpegWithOrientation(*image, static_cast<UIImageOrientation>(orientation));
      // An empty JPEG means that encoding failed; the folder is then not touched and the write is
      // reported as failed.
      const std::optional<MediaAsset> written =
          jpeg.empty()
              ? std::nullopt
              : folder->addToSavedPhotos(std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()),
                                         "JPG", Clock::nowSeconds());
      if (written) url = AssetURL::make(written->id, written->extension);
      else error = assets_library::libraryError(ALAssetsLibraryWriteFailedError, "The photo could not be saved.");
    }
    // All outcomes meet here, so the completion is called once, with the URL empty whenever an
    // error is set.
    reply.deliver([url, error, completion] {
      if (completion) completion(url, error);
    });
  });
}

void UIImageWriteToSavedPhotosAlbum(
    const UIImagePtr& image,
    std::function<void(const UIImagePtr& image, const std::optional<NSError>& error)> completion) {
  // A null image is passed on as Up, so its error comes through the completion like the others.
  const ALAssetOrientation orientation =
      image ? static_cast<ALAssetOrientation>(image->imageOrientation()) : ALAssetOrientationUp;
  // The temporary library is gone when this statement ends; the queued write keeps the folder,
  // image and completion it needs.
  ALAssetsLibrary().writeImageToSavedPhotosAlbum(
      image, orientation,
      [image, completion = std::move(completion)](const std::string&, const std::optional<NSError>& error) {
        if (completion) completion(image, error);
      });
}
