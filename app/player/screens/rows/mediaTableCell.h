#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class UIButton;
class UILabel;
class downloadingProgressView;
class mediaTableCell;

// What the players' episode rows tell their owner. Each message defaults to nothing.
class mediaTableCellDelegate {
 public:
  virtual ~mediaTableCellDelegate() = default;
  // An item was tapped: the row's index path, its cell type and the item's tag (0 to 3).
  virtual void didSelectedCellItemAtIndex(const NSIndexPath& /*indexPath*/, int32_t /*cellType*/, long /*indexNum*/) {}
  // The row's download has completed.
  virtual void needReloadCell(mediaTableCell& /*cell*/) {}
};

// A row of the players' episode lists: one item in a video row (with, in a
// download row, an outline, a progress bar and a title), four side by side in an
// audio row. It lays out its items and reports taps; the owner titles the items,
// hides the ones past its list and highlights the current one.
class mediaTableCell : public UITableViewCell {
 public:
  static constexpr int32_t kVideoMedia = 0, kAudioMedia = 1;
  static constexpr int32_t kEpisodeRow = 0, kDownloadRow = 1;

  mediaTableCell(UITableViewCellStyle style, const std::string& reuseIdentifier, int32_t meidaType);

  const std::shared_ptr<UIButton>& cellItemFirst() const { return items_[0]; }
  const std::shared_ptr<UIButton>& cellItemSecond() const { return items_[1]; }
  const std::shared_ptr<UIButton>& cellItemThird() const { return items_[2]; }
  const std::shared_ptr<UIButton>& cellItemFourth() const { return items_[3]; }
  // Video rows only (else nullptr).
  const std::shared_ptr<UILabel>& mainTitle() const { return mainTitle_; }
  const std::shared_ptr<downloadingProgressView>& progressView() const { return progressView_; }
  const std::shared_ptr<UIView>& borderView() const { return borderView_; }

  int32_t cellType() const { return cellType_; }
  void setCellType(int32_t type);
  int32_t cellMediaType() const { return cellMediaType_; }
  void setCellMediaType(int32_t type) { cellMediaType_ = type; }
  const NSIndexPath& indexPath() const { return indexPath_; }
  void setIndexPath(const NSIndexPath& indexPath) { indexPath_ = indexPath; }
  std::shared_ptr<mediaTableCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<mediaTableCellDelegate> delegate) { delegate_ = std::move(delegate); }

  // 0 to 1; a whole 1 (the download is complete) asks the owner to reload the row.
  void setProgress(float progress);

  void layoutSubviews() override;

 private:
  std::shared_ptr<UIButton> makeItem(long tag);

  std::array<std::shared_ptr<UIButton>, 4> items_;
  std::shared_ptr<UIView> borderView_;
  std::shared_ptr<UILabel> mainTitle_;
  std::shared_ptr<downloadingProgressView> progressView_;
  int32_t cellType_ = kEpisodeRow;
  NSIndexPath indexPath_;
  int32_t cellMediaType_ = kVideoMedia;
  std::weak_ptr<mediaTableCellDelegate> delegate_;
};
