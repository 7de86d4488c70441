#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class Discuss;
class DiscussCell;
class UIButton;
class UIImageView;
class UILabel;

class DiscussCellDelegate {
 public:
  virtual ~DiscussCellDelegate() = default;
  virtual void discussCellDidClickPraiseButton(DiscussCell&, const std::shared_ptr<Discuss>&) {}
  virtual void discussCellDidClickReplyButton(DiscussCell&, const std::shared_ptr<Discuss>&, int64_t index) {
    (void)index;
  }
};

// The topic row of a class discussion: the creator, the floor ("#1" for the
// topic), the title and the text joined across line breaks, the time, and the
// praise and reply groups, each a button for the delegate.
class DiscussCell : public UITableViewCell {
 public:
  DiscussCell(UITableViewCellStyle style, CGFloat cellWidth, const std::string& reuseIdentifier);
  static std::shared_ptr<DiscussCell> create(UITableViewCellStyle style, CGFloat cellWidth,
                                             const std::string& reuseIdentifier);

  void setData(std::shared_ptr<Discuss> discuss, int64_t floor);
  void setDelegate(std::weak_ptr<DiscussCellDelegate> delegate) { delegate_ = std::move(delegate); }
  // The height of a text in the app font of the size in the width less 30, not
  // rounded (the bold flag has no effect).
  static CGFloat getStringHeight(const std::string& text, CGFloat fontSize, bool fontBold, CGFloat cellWidth);
  // The topic row's height in a table of the width.
  static CGFloat rowHeight(const Discuss& discuss, CGFloat cellWidth);

  void selectPraise();
  void selectReply();

  UILabel& floorLab() const { return *floorLab_; }
  UILabel& titleLab() const { return *titleLab_; }
  UILabel& contentLab() const { return *contentLab_; }
  UILabel& praiseLab() const { return *praiseLab_; }
  UILabel& replyLab() const { return *replyLab_; }
  UIButton& praiseButton() const { return *praiseButton_; }
  UIButton& replyButton() const { return *replyButton_; }

 private:
  CGFloat cellWidth_;
  std::shared_ptr<Discuss> discuss_;
  int64_t index_ = 0;
  std::weak_ptr<DiscussCellDelegate> delegate_;
  std::shared_ptr<UIImageView> avatar_;
  std::shared_ptr<UILabel> nameLab_;
  std::shared_ptr<UILabel> floorLab_;
  std::shared_ptr<UILabel> titleLab_;
  std::shared_ptr<UILabel> contentLab_;
  std::shared_ptr<UILabel> timeLab_;
  std::shared_ptr<UILabel> praiseLab_;
  std::shared_ptr<UILabel> replyLab_;
  std::shared_ptr<UIButton> praiseButton_;
  std::shared_ptr<UIButton> replyButton_;
};
