#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ImageBarView;
class TopicComposerPictures;
class UIImage;
class UIView;
class UIViewController;

// The notice and homework composers' photo strip: the photo selection (at most
// nine photo-library addresses), the grid of its thumbnails with the add tile below
// nine ("添加图片" while it is empty), and the composers' pictures part over them
// (the sheet, the album, the camera), with the viewer other subsystems open by
// request, where a photo can be saved. The composer owns it and makes it once.
class NoticePhotoStrip : public std::enable_shared_from_this<NoticePhotoStrip> {
 public:
  static constexpr size_t kPhotoLimit = 9;
  static constexpr const char* kAddPhotosHint = "添加图片";
  static constexpr const char* kAddPhotoTile = "discuss_item_add.png";

  struct Host {
    // Shows the album or the camera over the composer.
    std::function<void(const std::shared_ptr<UIViewController>&)> present;
    // Shows the viewer.
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
    std::function<void()> hideKeyboard;
    // Where the source sheet shows.
    std::function<UIView*()> sheetParent;
    // The selection changed (the composer's publish button follows it).
    std::function<void()> selectionChanged;
    // The grid changed its items or its height: the composer's layout.
    std::function<void()> layout;
  };

  explicit NoticePhotoStrip(Host host) : host_(std::move(host)) {}
  static std::shared_ptr<NoticePhotoStrip> make(Host host);

  // The grid at the top of `parent`, `width` wide; a composer without it (one with a
  // forwarded item) keeps an empty selection.
  void build(UIView& parent, double width);

  const std::vector<std::string>& photos() const { return photos_; }
  // The selection in place of the one there was, its first nine kept.
  void setPhotos(std::vector<std::string> assetURLs);
  // The grid shows the selection as it is now.
  void setSelectedImgBarView();

  ImageBarView* imageBar() const { return imageBar_.get(); }
  TopicComposerPictures& pictures() const { return *pictures_; }

 private:
  void picturesChanged();

  Host host_;
  std::vector<std::string> photos_;
  std::shared_ptr<ImageBarView> imageBar_;
  std::shared_ptr<UIImage> addTile_;
  std::shared_ptr<TopicComposerPictures> pictures_;
};
