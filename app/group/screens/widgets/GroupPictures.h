#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class UIImage;
class WebImageOperation;

// The picture addresses and the thumbnail loading that the group widgets share.
namespace GroupPictures {

// Settings keys (serviceHosts) of the primary image host and its mirror.
constexpr const char* kImageHostKey = "groupImageHost";
constexpr const char* kImageMirrorHostKey = "groupImageMirrorHost";

// Whether a picture given as text is loaded from the network: it begins with
// "http://" or "https://", in any letter case.
bool isNetworkAddress(const std::string& address);
// An address on the primary image host moved to the mirror host; any other
// address, or either host unset, unchanged.
std::string mirroredAddress(const std::string& address);
// The picture redrawn so that its short side is `side` and its long side keeps the
// proportion, rounded up, when either side exceeds `side`; else the picture itself.
std::shared_ptr<UIImage> scaledToSide(const std::shared_ptr<UIImage>& image, CGFloat side);
// Loads a picture through the shared image cache (disk, else the network, kept on
// disk afterwards), scales it to `side` on a background queue and hands it over on
// the main queue. `done` is not called for a failure, nor after the operation is
// cancelled before the download ends (the caller holds its view weakly for the
// scaling step after it).
std::shared_ptr<WebImageOperation> loadThumbnail(const std::string& address, CGFloat side,
                                                 std::function<void(std::shared_ptr<UIImage>)> done);

}  // namespace GroupPictures
