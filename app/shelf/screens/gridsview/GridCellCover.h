#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/CGGeometry.h"

class UIImage;
class UIImageView;
class UILabel;
class UIView;
class book_info;

// The cover of one shelf grid cell: the book's cover file, else one of the default
// covers with the book's title printed on it, and for a book of the shelf list its
// remote cover, fetched off the main thread, faded in and kept in the book's folder.
// The cover view also carries the cell's download mask and edit shade. Main thread.
class GridCellCover : public std::enable_shared_from_this<GridCellCover> {
 public:
  using Book = std::shared_ptr<book_info>;
  // Told once a cover that came later has been faded in (the cell fits its frames to it).
  using Faded = std::function<void()>;

  explicit GridCellCover(Faded faded) : faded_(std::move(faded)) {}

  // The fitted cover: the image's aspect inside `frame`, on its bottom edge.
  static CGRect fittedCoverFrame(CGRect frame, const UIImage* image);
  // Whether an address is fetched as a cover: "http" in any case.
  static bool isCoverAddress(const std::string& url);
  // "<base>/<fvid>/Cover<fvid>.jpg", the base folder being Documents for an imported
  // book and the private folder otherwise; nothing for an id that is no usable path
  // component.
  static std::optional<std::string> coverPathOf(const book_info& book);

  // The title printed over a default cover, at `frame` inside the cover.
  void setTitle(const std::string& title, CGRect frame);
  // Lays the cover view at `frame` above `background` in `cell` (the first time) and
  // shows `book`'s cover; `fetch` lets a remote cover be fetched for it.
  void showCover(UIView& cell, UIView& background, CGRect frame, Book book, bool fetch);
  // The add tile's: no picture, no title, no book.
  void clear();
  // Fades in the picture of cover bytes, or the default cover when they are none.
  void setCover(const std::vector<uint8_t>& bytes);
  // The image of cover bytes, enlarged to the cover frame when smaller; nothing
  // when the bytes are no picture.
  std::shared_ptr<UIImage> getScaledImage(const std::vector<uint8_t>& bytes) const;
  std::string defaultCover() const;

  // The cover file the shelf found for the book ("" for none).
  void setLocalCoverName(std::string path) { localCoverName_ = std::move(path); }
  const std::string& localCoverName() const { return localCoverName_; }
  UIImageView* coverView() const { return coverView_.get(); }
  UILabel* titleOverCover() const { return titleLabel_.get(); }

 private:
  void showDefaultCover();
  // The cover fetched from `url` (CoverFetch), shown and kept by the cover that still
  // shows that address.
  static void coverArrived(std::weak_ptr<GridCellCover> cover, const std::string& url, std::vector<uint8_t> bytes);

  Faded faded_;
  std::shared_ptr<UIImageView> coverView_;
  std::shared_ptr<UILabel> titleLabel_;
  CGRect frame_{};
  Book book_;
  std::string coverUrl_;
  std::string localCoverName_;
};
