#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/mail/data/records/MailCellInfo.h"
#include "platform/ui/UITableViewCell.h"

class UIImageView;
class UILabel;

// One row of a mail list, 95 points high: the status icon (unread, else
// attachment), the sender and the time with the arrow, the subject and two lines
// of the body preview.
class MailInfoCell : public UITableViewCell {
 public:
  static constexpr CGFloat kRowHeight = 95;
  static constexpr const char* kUnreadImageName = "mailUnread.png";
  static constexpr const char* kAttachmentImageName = "attachFlag.png";
  static constexpr const char* kArrowImageName = "global_table_accessory_rss.png";

  explicit MailInfoCell(const std::string& reuseIdentifier);
  ~MailInfoCell() override;

  void bindData(const MailCellInfo& info);
  void setMailStauImg(int64_t status);
  // The time shown: the send date when status bit 0 is set, else the received date.
  static std::string timeText(const MailCellInfo& info);

  UIImageView& statusImageView() const { return *statusImage_; }
  UILabel& senderLabel() const { return *sender_; }
  UILabel& timeLabel() const { return *time_; }
  UILabel& subjectLabel() const { return *subject_; }
  UILabel& bodyLabel() const { return *body_; }
  // The name of the status picture shown ("" for none).
  const std::string& statusImageName() const { return statusImageName_; }

  void setDeleteAction(std::function<void()> action) { deleteAction_ = std::move(action); }
  void layoutSubviews() override;

 private:
  std::shared_ptr<UIImageView> statusImage_;
  std::shared_ptr<UILabel> sender_, time_, subject_, body_;
  std::shared_ptr<UIImageView> arrow_;
  std::string statusImageName_;
  std::function<void()> deleteAction_;
};
