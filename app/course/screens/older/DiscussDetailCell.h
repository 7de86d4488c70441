#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class DiscussDetailCell;
class DiscussReply;
class UIButton;
class UIImageView;
class UILabel;

class DiscussDetailCellDelegate {
 public:
  virtual ~DiscussDetailCellDelegate() = default;
  virtual void discussDetailCellDidClickReplyButton(DiscussDetailCell&, const std::shared_ptr<DiscussReply>&,
                                                    int64_t index) = 0;
};

// The row of one first-level reply of a class discussion: the replier, the floor,
// the text, the time with "回复", and below them the second-level replies, each a
// text and a line of name and time. The height comes from the same measures.
class DiscussDetailCell : public UITableViewCell {
 public:
  // Tags of the second-level labels: texts from the first, name lines from the second.
  static constexpr int64_t kReplyTextTag = 1015092100;
  static constexpr int64_t kReplyNameTag = 2015092100;

  DiscussDetailCell(UITableViewCellStyle style, CGFloat cellWidth, const std::string& reuseIdentifier);
  static std::shared_ptr<DiscussDetailCell> create(UITableViewCellStyle style, CGFloat cellWidth,
                                                   const std::string& reuseIdentifier);

  void setDiscuss(std::shared_ptr<DiscussReply> reply, int64_t floor);
  // Takes away the second-level labels a reused row still holds.
  void clearReplyContentLabs();
  static CGFloat getDiscussDetailCellHeight(const DiscussReply& reply, CGFloat cellWidth);
  void selectReply();
  void setDelegate(std::weak_ptr<DiscussDetailCellDelegate> delegate) { delegate_ = std::move(delegate); }

  UILabel& nameLab() const { return *createrNameLab_; }
  UILabel& floorLab() const { return *floorLab_; }
  UILabel& contentLab() const { return *contentLab_; }
  UILabel& timeLab() const { return *timeLab_; }
  UIView& timeView() const { return *timeView_; }
  UIButton& replyButton() const { return *replyBtn_; }
  // The second-level labels now in the row, in the order they were added.
  std::vector<UILabel*> replyLabels() const;

 private:
  CGFloat cellWidth_;
  std::shared_ptr<DiscussReply> discuss_;
  int64_t index_ = 0;
  std::weak_ptr<DiscussDetailCellDelegate> delegate_;
  std::shared_ptr<UIImageView> createrImageView_;
  std::shared_ptr<UILabel> createrNameLab_;
  std::shared_ptr<UILabel> floorLab_;
  std::shared_ptr<UILabel> contentLab_;
  std::shared_ptr<UIView> timeView_;
  std::shared_ptr<UILabel> timeLab_;
  std::shared_ptr<UIButton> replyBtn_;
};
