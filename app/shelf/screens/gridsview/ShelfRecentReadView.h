#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/UIView.h"

class UIButton;
class UIImage;
class UILabel;
class book_info;
class ShelfRecentReadView;

// The size template of one strip position.
class XSize {
 public:
  XSize() = default;
  explicit XSize(CGSize size) : width_(static_cast<float>(size.width)), height_(static_cast<float>(size.height)) {}
  float width() const { return width_; }
  void setWidth(float width) { width_ = width; }
  float height() const { return height_; }
  void setHeight(float height) { height_ = height; }
  float centerX() const { return centerX_; }
  void setCenterX(float x) { centerX_ = x; }

 private:
  float width_ = 0;
  float height_ = 0;
  float centerX_ = 0;
};

class ShelfRecentReadViewDataSource {
 public:
  virtual ~ShelfRecentReadViewDataSource() = default;
  virtual std::vector<std::shared_ptr<book_info>> itemInfo() = 0;
  virtual int64_t itemRowCount() = 0;
};

class ShelfRecentReadViewDelegate {
 public:
  virtual ~ShelfRecentReadViewDelegate() = default;
  virtual void didSelectIndex(ShelfRecentReadView& view, int64_t index) = 0;
};

// The recently read strip: up to four covers of different sizes standing on the
// strip's bottom edge, or a hint while nothing was read. A tap opens the book
// (after a short move of its neighbour for all but the first). Main thread.
class ShelfRecentReadView : public UIView {
 public:
  static constexpr const char* kEmptyHint = "您最近还没有读过书哦";
  static constexpr long kFirstTag = 100;
  static constexpr double kTapAnimationSeconds = 0.3;

  explicit ShelfRecentReadView(CGRect frame);

  void setDataSource(std::weak_ptr<ShelfRecentReadViewDataSource> source) { dataSource_ = std::move(source); }
  void setDelegate(std::weak_ptr<ShelfRecentReadViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void reload();
  void layoutItems();
  void layoutSubviews() override;
  void clickAnimation(UIButton& button);
  void removeItem() {}

  // The size of a position's cover scaled to its template height; nothing past the shown list.
  std::optional<CGSize> itemSize(size_t position);
  // Side margin by device model: 50 on "iPhone7,2", 100 on "iPhone7,1", else 20.
  static CGFloat sideMargin();

  const std::vector<std::shared_ptr<UIButton>>& items() const { return items_; }
  const std::vector<std::shared_ptr<book_info>>& itemsInfo() const { return itemsInfo_; }
  const std::vector<XSize>& itemsSize() const { return itemsSize_; }
  UILabel* emptyPageLabel() const { return emptyPageLabel_.get(); }

 private:
  std::shared_ptr<UIImage> coverImage(const book_info& book, bool& isDefault) const;
  std::shared_ptr<UIImage> scaledCover(size_t position, bool& isDefault);
  static float widthInPoints(const UIImage& scaled);
  void tellDelegate(int64_t index);

  std::vector<XSize> itemsSize_;
  std::vector<std::shared_ptr<book_info>> itemsInfo_;
  std::vector<std::shared_ptr<UIButton>> items_;
  std::shared_ptr<UILabel> emptyPageLabel_;
  std::weak_ptr<ShelfRecentReadViewDataSource> dataSource_;
  std::weak_ptr<ShelfRecentReadViewDelegate> delegate_;
};
