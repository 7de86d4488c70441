#include "app/group/widgets/RowPictures.h"

#include <vector>

#include "app/group/widgets/ImagePreviewViewController.h"

std::shared_ptr<ImagePreviewViewController> RowPictures::viewer(const Json& images, int32_t index, bool zoom) {
  if (!images.is_array() || images.empty()) return nullptr;
  auto entries = std::make_shared<std::vector<ImagePreviewEntry>>();
  for (const Json& image : images) entries->emplace_back(image);
  auto viewer = std::make_shared<ImagePreviewViewController>();
  viewer->setArrPreviewImg(entries);
  viewer->setCurIndex(index);
  viewer->setDeleteHidden(true);
  if (zoom) viewer->setIsCanZoom(true);
  viewer->setImage_url_type(3);
  return viewer;
}
