#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/widgets/QMLongPressMenus.h"
#include "platform/ui/UIScrollView.h"

class ImageItem;
class UIButton;
class UIControl;
class UIImage;
class WebImageOperation;

// What a tile tells its strip; all optional.
class ImageItemDelegate {
 public:
  virtual ~ImageItemDelegate() = default;
  virtual void didTriggerDeleteEventAtImageItem(ImageItem& item) { (void)item; }
  virtual void didTriggerClickedEventAtImageItem(ImageItem& item) { (void)item; }
  virtual void didTriggerTopEventAtImageItem(ImageItem& item) { (void)item; }
  virtual void didTriggerCancelTopEventAtImageItem(ImageItem& item) { (void)item; }
  virtual void didTriggerEditEventAtImageItem(ImageItem& item) { (void)item; }
  virtual void didTriggerReportEventAtImageItem(ImageItem& item) { (void)item; }
  virtual void didTriggerLongPressGestureWillBeginAtImageItem(ImageItem& item) { (void)item; }
};

// A tile of the strip: a long-press image view whose taps and menu go to its strip;
// its menu opens `willLongPressAfterDelay` seconds after the press begins.
class ImageItem : public QMImageView {
 public:
  static std::shared_ptr<ImageItem> create(CGRect frame = CGRectZero);
  explicit ImageItem(CGRect frame);
  ~ImageItem() override;

  void setItemDelegate(std::weak_ptr<ImageItemDelegate> delegate) { itemDelegate_ = std::move(delegate); }
  double willLongPressAfterDelay() const { return willLongPressAfterDelay_; }
  void setWillLongPressAfterDelay(double seconds) { willLongPressAfterDelay_ = seconds; }

  void handleLongpressGesture(UIGestureRecognizer& recognizer) override;
  void handleSingleTapGesture(UIGestureRecognizer& recognizer) override;
  bool performAction(const std::string& action, const void* sender) override;

 private:
  std::weak_ptr<ImageItemDelegate> itemDelegate_;
  double willLongPressAfterDelay_ = 0;
};

// What the strip tells its owner. A delegate that takes height changes says so
// with answersDidRowChange.
class ImageBarViewDelegate {
 public:
  virtual ~ImageBarViewDelegate() = default;
  virtual void didSelectItemAtIndex(int64_t index, int64_t style) = 0;
  virtual bool answersDidRowChange() const { return false; }
  virtual void didRowChange(int64_t change, int64_t style) {
    (void)change;
    (void)style;
  }
  virtual void didDeleteItemAtIndex(int64_t index, int64_t style) {
    (void)index;
    (void)style;
  }
  virtual void didLongPressGestureRecognizerWillBeginWithBarViewStyle(int64_t style) { (void)style; }
};

// An element of the strip: a picture, or the address of one; anything else gives an
// empty tile.
using ImageBarItem = std::variant<std::monostate, std::string, std::shared_ptr<UIImage>>;

// The pictures chosen for a post as square tiles: style 0 a grid that wraps into
// rows and grows row by row, style 1 one scrolling row with delete badges. A tile
// whose picture is the strip's add image (that very object) is the add tile.
// Made with create (it is its tiles' delegate).
class ImageBarView : public UIScrollView, public ImageItemDelegate {
 public:
  static constexpr const char* kAddMoreImage = "discuss_item_add.png";
  static constexpr const char* kDeleteBadgeImage = "discuss_item_delete.png";
  static constexpr const char* kPlaceholder = "group_topic_image_placeholder.png";
  static constexpr const char* kLoadFailedText = "   加载失败！";

  static std::shared_ptr<ImageBarView> create(CGRect frame, int64_t style = 0);
  ImageBarView(CGRect frame, int64_t style);
  ~ImageBarView() override;

  int64_t barViewStyle() const { return style_; }
  void setBarDelegate(std::weak_ptr<ImageBarViewDelegate> delegate) { barDelegate_ = std::move(delegate); }
  double itemWidth() const { return itemWidth_; }
  void setItemWidth(double v) { itemWidth_ = v; }
  double spacingHorizontal() const { return spacingHorizontal_; }
  void setSpacingHorizontal(double v) { spacingHorizontal_ = v; }
  double spacingVertical() const { return spacingVertical_; }
  void setSpacingVertical(double v) { spacingVertical_ = v; }
  double marginHorizontal() const { return marginHorizontal_; }
  void setMarginHorizontal(double v) { marginHorizontal_ = v; }
  double marginVertical() const { return marginVertical_; }
  void setMarginVertical(double v) { marginVertical_ = v; }
  int64_t columnCount() const { return columnCount_; }
  void setColumnCount(int64_t v) { columnCount_ = v; }
  bool longPressDeleteEnable() const { return longPressDeleteEnable_; }
  void setLongPressDeleteEnable(bool on) { longPressDeleteEnable_ = on; }
  bool deleteButtonHidden() const { return deleteButtonHidden_; }
  void setDeleteButtonHidden(bool on) { deleteButtonHidden_ = on; }
  bool canFirstResponder() const { return canFirstResponder_; }
  void setCanFirstResponder(bool on) { canFirstResponder_ = on; }
  bool bottomLineHidden() const { return bottomLineHidden_; }
  void setBottomLineHidden(bool on);
  bool isContainAddMore() const { return isContainAddMore_; }
  void setIsContainAddMore(bool on);
  const std::shared_ptr<UIImage>& imageAddMore() const { return imageAddMore_; }
  const std::vector<std::shared_ptr<ImageItem>>& itemDataArray() const { return itemDataArray_; }
  const std::vector<std::shared_ptr<UIButton>>& deleteButtons() const { return badges_; }
  double lastHeight() const { return lastHeight_; }

  void layoutSubviews() override;
  void removeAllItems();
  // The tiles of `items` with the strip's own add image.
  void setItems(const std::optional<std::vector<ImageBarItem>>& items);
  void setItems(const std::optional<std::vector<ImageBarItem>>& items, std::shared_ptr<UIImage> addMoreImage);
  void resetFrameHeight(double height);
  void setLoadFailed();
  void setLoadFailedWithTitle(const std::string& title);
  void setAddMoreHintWithTitle(const std::string& title);
  // One row of tiles: itemWidth + 2 × marginVertical.
  double defaultImageBarHeight() const { return itemWidth_ + 2 * marginVertical_; }
  void quitNetWork();
  void resetCanResponder(bool) {}
  void deleteButtonPressed(UIControl& sender);

  void didTriggerClickedEventAtImageItem(ImageItem& item) override;
  void didTriggerDeleteEventAtImageItem(ImageItem& item) override;
  void didTriggerLongPressGestureWillBeginAtImageItem(ImageItem& item) override;

 private:
  void setItemsGrid(const std::vector<ImageBarItem>& items);
  void setItemsImageBar(const std::vector<ImageBarItem>& items);
  std::shared_ptr<ImageItem> makeTile(const ImageBarItem& item, CGRect frame);
  void downloadImageWithUrl(const std::string& address, ImageItem& item);
  int64_t indexOf(const ImageItem& item) const;

  int64_t style_ = 0;
  std::weak_ptr<ImageBarViewDelegate> barDelegate_;
  double itemWidth_ = 68, spacingHorizontal_ = 8, spacingVertical_ = 10, marginHorizontal_ = 0, marginVertical_ = 10;
  int64_t columnCount_ = 0;
  bool longPressDeleteEnable_ = false, deleteButtonHidden_ = true, canFirstResponder_ = true;
  bool bottomLineHidden_ = false, isContainAddMore_ = true, isSetContainMore_ = false;
  std::shared_ptr<UIImage> imageAddMore_;
  std::vector<std::shared_ptr<WebImageOperation>> arrNetRequest_;
  std::vector<std::shared_ptr<ImageItem>> itemDataArray_;
  std::vector<std::shared_ptr<UIButton>> badges_;
  double lastHeight_ = 49;
  std::shared_ptr<UIView> indicator_, labelMsg_, bottomLine_;
};
