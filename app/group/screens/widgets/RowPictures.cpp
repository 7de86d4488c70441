/*
 * Turns a row's picture list into a configured preview viewer. Both public overloads copy their
 * input into a new list, so a change the viewer makes to its entries never reaches the row's data.
 */
#include "app/group/screens/widgets/RowPictures.h"

#include <vector>

#include "app/group/screens/widgets/ImagePreviewViewController.h"

namespace {

std::shared_ptr<ImagePreviewViewController> rowPicturesViewer(std::shared_ptr<std::vector<ImagePreviewEntry>> entries,
                                                              int64_t index, bool zoom, int32_t addressKind) {
  auto viewer = std::make_shared<ImagePreviewViewController>();
  viewer->setArrPreviewImg(std::move(entries));
  viewer->setCurIndex(index);
  viewer->setDeleteHidden(true);
  // Zooming is off by default in the viewer, so false needs no call.
  if (zoom) viewer->setIsCanZoom(true);
  viewer->setImage_url_type(addressKind);
  return viewer;
}

}  // namespace

std::shared_ptr<ImagePreviewViewController> RowPictures::viewer(const Json& images, int32_t index, bool zoom) {
  if (!images.is_array() || images.empty()) return nullptr;
  auto entries = std::make_shared<std::vector<ImagePreviewEntry>>();
  for (const Json& image : images) entries->emplace_back(image);
  // Kind 3 is kDictionaries, matching the Json entries stored above.
  return rowPicturesViewer(std::move(entries), index, zoom, 3);
}

std::shared_ptr<ImagePreviewViewController> RowPictures::viewer(const std::vector<std::string>& addresses,
                                                                int64_t index) {
  // With three addresses, indexes 0 to 2 pass; an empty list rejects every index.
  if (index < 0 || index >= static_cast<int64_t>(addresses.size())) return nullptr;
  auto entries = std::make_shared<std::vector<ImagePreviewEntry>>(addresses.begin(), addresses.end());
  return rowPicturesViewer(std::move(entries), index, true, 1);
}
