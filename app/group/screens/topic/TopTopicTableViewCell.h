#pragma once

#include <memory>
#include <string>

#include "app/widgets/QMCopyableLabel.h"
#include "platform/ui/UITableView.h"

class TopicInfo;
class UILabel;

// What a pinned row tells its owner; the owner sends the request.
class TopTopicCellDelegate {
 public:
  virtual ~TopTopicCellDelegate() = default;
  // true pins, false unpins.
  virtual void TopTopicCellLabelSetTopicTopState(bool top, const NSIndexPath& path) { (void)top; (void)path; }
  virtual void TopTopicCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) { (void)path; }
};

// The one-line row of a pinned topic above a group's topics: a small bordered flag
// and the topic's title (or text, or "[图片]"); a long press opens the menu of pin,
// unpin and delete as the topic's rights allow.
class TopTopicTableViewCell : public UITableViewCell, public QMCopyableLabelDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "topTopicCell";
  static constexpr const char* kDefaultFlag = "置顶";
  static constexpr const char* kPicturesOnly = "[图片]";

  static std::shared_ptr<TopTopicTableViewCell> create(const std::string& reuseIdentifier);
  explicit TopTopicTableViewCell(const std::string& reuseIdentifier);
  ~TopTopicTableViewCell() override;

  void setTopicInfo(std::shared_ptr<TopicInfo> topic);
  const std::shared_ptr<TopicInfo>& topicInfo() const { return topicInfo_; }
  // A non-empty flag replaces the flag's text; line type 0 insets the separator
  // 10 points on both sides, 1 spans the width.
  void setFlagTitle(const std::string& flag, int64_t segLineType, bool needShowBottomView);
  void setCellIndexPath(const NSIndexPath& path) { cellIndexPath_ = path; }
  const NSIndexPath& cellIndexPath() const { return cellIndexPath_; }
  void setDelegate(std::weak_ptr<TopTopicCellDelegate> delegate) { delegate_ = std::move(delegate); }

  void layoutSubviews() override;

  void didPopMenuTopItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuCancelTopItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuDeletePressed(const void* sender, int64_t tag) override;

  // For tests and owners.
  UILabel& flagLabel() const { return *flagLabel_; }
  QMCopyableLabel& contentLabel() const { return *contentLabel_; }
  QMCopyableLabel& menuSheet() const { return *menuSheet_; }
  UIView& separator() const { return *separator_; }
  UIView& bottomView() const { return *bottomView_; }

 private:
  void setup();
  void applyMenuEntries();

  std::shared_ptr<TopicInfo> topicInfo_;
  NSIndexPath cellIndexPath_;
  std::shared_ptr<UIView> contentArea_;
  std::shared_ptr<UILabel> flagLabel_;
  std::shared_ptr<QMCopyableLabel> contentLabel_;
  std::shared_ptr<QMCopyableLabel> menuSheet_;
  std::shared_ptr<UIView> separator_;
  std::shared_ptr<UIView> bottomView_;
  int64_t segLineType_ = 0;
  bool needShowBottomView_ = false;
  std::weak_ptr<TopTopicCellDelegate> delegate_;
};
