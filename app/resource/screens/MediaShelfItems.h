#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/widgets/grids/QMMediaShelfTypes.h"
#include "platform/ui/UILabel.h"

class UIButton;
class UIImageView;
class UILabel;

// The device classes the tiles are sized for: S before the 4.7-inch phones, M the
// 4.7-inch ones, L the larger ones.
enum class MediaShelfDeviceClass { S, M, L };
MediaShelfDeviceClass mediaShelfDeviceClass();

// The edit-mode overlay of a tile: a 24 × 24 check mark at its bottom-right corner.
class myItemSelectedView : public UIView {
 public:
  explicit myItemSelectedView(CGRect frame);
  UIImageView& checkedImageView() const { return *checkedImageView_; }

 private:
  std::shared_ptr<UIImageView> checkedImageView_;
};

// The title label of the tiles: its text sits at the top of the label, so a one-line
// title of a two-line label stays on the first line.
class myMediaItemLable : public UILabel {
 public:
  using UILabel::UILabel;
  void drawTextInRect(CGRect rect) override { UILabel::drawTextInRect(textRectForBounds(rect, numberOfLines())); }
};

// The tile of one source on the media shelf, laid out for its shelf type
// (0 books, 1 newspapers, 2 videos, 3 audio-book rows, 4 web reading, 5 journals).
// The screen sets every field again when the tile is reused.
class myMediaShelfItem : public QMMediaItemView {
 public:
  static constexpr const char* kDefaultWebCover = "item_default.png";
  static constexpr const char* kSelectedImage = "round_checkbox_selected.png";
  static constexpr const char* kDeselectedImage = "round_checkbox_deselected.png";

  explicit myMediaShelfItem(int32_t mediaViewType);

  // The cached cover of a source: "<private documents>/fvRes/rssResource/<id>/<id>_cover.jpg",
  // the folder made when missing; "" for an empty id.
  static std::string localLogoPath(const std::string& siteUUID);
  // The tile's size on its shelf.
  static CGSize itemSizeOfType(int32_t type);

  int32_t mediaViewType() const { return mediaViewType_; }
  int64_t dataIndex() const { return dataIndex_; }
  void setDataIndex(int64_t index) { dataIndex_ = index; }
  const std::string& media_rss_siteUUID() const { return siteUUID_; }
  void setMedia_rss_siteUUID(const std::string& id) { siteUUID_ = id; }
  const std::string& netCoverUrl() const { return netCoverUrl_; }
  UIButton& coverButton() const { return *coverButton_; }
  UILabel* titleLabel() const;
  UILabel* detailLabel() const { return detailLabelForAudio_.get(); }
  bool selectedViewHidden() const;
  // The check mark's picture name ("" before a status was given).
  const std::string& statusImage() const { return statusImage_; }
  // Whether the cover shows a picture of its own (loaded, or read from the cache).
  bool hasOwnCover() const { return hasOwnCover_; }

  void setItemTitle(const std::string& title);
  void setDetailText(const std::string& text);
  void setNetCoverUrl(const std::string& url);
  void setSelectedViewHidden(bool hidden);
  void setItemStatus(int32_t status);
  // Type 4: the cover from a file address ("file://…" or a path).
  void reloadItemCoverImage(const std::string& fileAddress);

 private:
  void build();
  bool showCachedCover(const std::string& path);

  int32_t mediaViewType_;
  int64_t dataIndex_ = 0;
  std::string siteUUID_;
  std::string netCoverUrl_;
  std::string statusImage_;
  bool hasOwnCover_ = false;
  std::shared_ptr<UILabel> titleLable_;
  std::shared_ptr<UILabel> titleLableForAudio_;
  std::shared_ptr<UILabel> detailLabelForAudio_;
  std::shared_ptr<UIButton> coverButton_;
  std::shared_ptr<UIImageView> borderView_;
  std::shared_ptr<UIImageView> standByView_;
  std::shared_ptr<UIImageView> coverImageView_;
  std::shared_ptr<UIView> gradientView_;
  std::shared_ptr<myItemSelectedView> selectedView_;
};

// One row of the media shelf; it draws nothing of its own.
class myMediaShelfCell : public QMMediaShelfCell {
 public:
  explicit myMediaShelfCell(int32_t mediaViewType) : mediaViewType_(mediaViewType) {}
  int32_t mediaViewType() const { return mediaViewType_; }

 private:
  int32_t mediaViewType_;
};

class myMediaAddItemDelegate {
 public:
  virtual ~myMediaAddItemDelegate() = default;
  virtual void didAddEventBeTriggered() = 0;
};

// An "add" tile of a shelf type: one button (type 0 the book cover "media_book_add",
// 1 the newspaper and journal cover size with "default_add_cover", 2 a dashed box with
// a plus, 3 a row without a picture, any other no frame) that reports to its
// delegate. The other messages of a source tile do nothing. The shelf's list never
// holds one.
class myMediaAddItem : public QMMediaItemView {
 public:
  explicit myMediaAddItem(int32_t mediaViewType);

  // The type 2 picture: a dashed grey box along `bounds` with the plus centred.
  static std::shared_ptr<UIImage> getImageWithBounds(CGRect bounds);

  int32_t mediaViewType() const { return mediaViewType_; }
  void setMediaViewType(int32_t type) { mediaViewType_ = type; }
  int64_t dataIndex() const { return dataIndex_; }
  void setDataIndex(int64_t index) { dataIndex_ = index; }
  std::shared_ptr<myMediaAddItemDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<myMediaAddItemDelegate> delegate) { delegate_ = std::move(delegate); }
  UIButton& imageButton() const { return *button_; }
  void imageBtnBepressed();
  void setItemStatus(int64_t) {}
  void setNetCoverUrl(const std::string&) {}
  void setSelectedViewHidden(bool) {}

 private:
  int32_t mediaViewType_ = 0;
  int64_t dataIndex_ = 0;
  std::weak_ptr<myMediaAddItemDelegate> delegate_;
  std::shared_ptr<UIButton> button_;
};
