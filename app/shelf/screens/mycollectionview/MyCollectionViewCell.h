#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shelf/data/lists/ShelfListDownloads.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UICollectionViewCell.h"

class MyDownloadMaskView;
class UIButton;
class UIGestureRecognizer;
class UIImageView;
class UILabel;
class UITapGestureRecognizer;
class book_info;

// What a shelf row tells its list.
class collectionViewCellDelegate {
 public:
  virtual ~collectionViewCellDelegate() = default;
  virtual void doClickCellForIndexPath(const NSIndexPath& indexPath) = 0;
  virtual void doClickDeleteBtn(const NSIndexPath& indexPath) = 0;
  virtual void willScroll() = 0;
  // Whether a tap may go through; nothing: the list does not answer.
  virtual std::optional<bool> canClickCellForIndexPath(const NSIndexPath& indexPath) {
    (void)indexPath;
    return std::nullopt;
  }
};

// One shelf entry: a book (cover, title, reading or download progress) or a group
// (a collage of its first covers and its book count). Swiping left shows a delete
// button behind the row. Serves the list's rows and the tiles of an open group.
class MyCollectionViewCell : public UICollectionViewCell, public ShelfBookRow {
 public:
  static constexpr CGFloat kDeleteWidth = 60;
  static constexpr CGFloat kCoverSize = 55;
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kUnreadText = "未读";
  static constexpr const char* kPdfBadge = "Folivant.bundle/book_type_pdf.png";

  explicit MyCollectionViewCell(CGRect frame);

  // Draws the entry; every redraw starts from a clean row.
  void reDrawWithDatasource(const std::shared_ptr<book_info>& record, bool autoCalcFrame);
  // A new cell of the same frame drawn with the record (the floating copy of a drag).
  std::shared_ptr<MyCollectionViewCell> cloneCellForDataSource(const std::shared_ptr<book_info>& record,
                                                               int collectionViewTag) const;
  // The lifted look of a dragged copy.
  void longPressStyleState(bool lifted);
  // The row of the entry being dragged stays hidden (also through the list's layout
  // passes) until the drop.
  void setDragHidden(bool hidden);
  bool isDragHidden() const { return dragHidden_; }
  void applyLayoutAttributes(const UICollectionViewLayoutAttributes& attributes) override;
  void scrollRightAnimation(bool animated);
  void scrollLeft();
  // The row's tap waits for `recognizer` (the list's drag) to fail.
  void setGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);

  bool isScrollLeft() const { return isScrollLeft_; }
  const NSIndexPath& indexPath() const { return indexPath_; }
  void setIndexPath(const NSIndexPath& path) { indexPath_ = path; }
  void setUserUUID(std::string uuid) { userUUID_ = std::move(uuid); }
  void setDelegate(std::weak_ptr<collectionViewCellDelegate> delegate) { delegate_ = std::move(delegate); }
  int collectionViewTag() const { return collectionViewTag_; }
  void setCollectionViewTag(int tag) { collectionViewTag_ = tag; }
  const std::shared_ptr<book_info>& record() const { return record_; }

  // ShelfBookRow: 0 or -1 stop, 1 start, anything else nothing.
  void setMaskViewByState(int state) override;
  void hideMask() override;
  void setProgressBar(float progress, bool animated) override;
  void setCover(const std::vector<uint8_t>& data) override;

  // The progress text of a book: "已读 %.01f%%" of a readable position, else "未读".
  static std::string readProgressText(const book_info& book);
  // "有%ld本书".
  static std::string groupCountText(size_t members);

  void layoutSubviews() override;

  // The parts, for drawing checks and drivers.
  UIView& slidingContent() const { return *scrollView_; }
  UIImageView& bookCover() const { return *bookCover_; }
  UILabel& bookCoverTitle() const { return *bookCoverTitle_; }
  UILabel& titleLabel() const { return *title_; }
  UILabel& readProgress() const { return *readProgress_; }
  UIImageView& bookTypeView() const { return *bookTypeView_; }
  MyDownloadMaskView& maskView() const { return *MaskView_; }
  UIButton& deleteButton() const { return *deleteButton_; }

 private:
  void layoutTitle();
  void drawGroup(const book_info& group);
  void drawBook(const book_info& book);
  void tapped();
  void swiped(bool left);
  void slideContentTo(CGFloat x, bool animated);

  std::shared_ptr<UIView> scrollView_;
  std::shared_ptr<UIImageView> bookCover_;
  std::shared_ptr<UILabel> bookCoverTitle_;
  std::shared_ptr<UILabel> title_;
  std::shared_ptr<UILabel> readProgress_;
  std::shared_ptr<UIImageView> bookTypeView_;
  std::shared_ptr<MyDownloadMaskView> MaskView_;
  std::shared_ptr<UIButton> deleteButton_;
  std::shared_ptr<UIView> bottomLine_;
  std::shared_ptr<UITapGestureRecognizer> tap_;
  std::shared_ptr<book_info> record_;
  NSIndexPath indexPath_;
  std::string userUUID_;
  std::weak_ptr<collectionViewCellDelegate> delegate_;
  int collectionViewTag_ = 0;
  bool isScrollLeft_ = false;
  bool dragHidden_ = false;
};
