#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class GroupHeadPicView;
class NoticeInfo;
class UILabel;

// The row of one notice in the notice lists: logo with the unread mark, title,
// time, and a bottom line with the read count of a sent notice or the sender and
// read count of a received one. Made with create.
class NoticeListCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "NoticeListCell";
  static constexpr const char* kAttachmentTitle = "【附件】";
  static constexpr const char* kPictureTitle = "【图片】";
  static constexpr const char* kReadFormat = "已读：%ld/%ld";
  static constexpr const char* kSenderFormat = "发送人：%@";

  static std::shared_ptr<NoticeListCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
  explicit NoticeListCell(const std::string& reuseIdentifier);  // use create

  void setNoticeInfo(const std::shared_ptr<NoticeInfo>& notice);
  // 0 hides the mark; below 100 the number; from 100 "99+".
  void setMsgCount(int64_t count);
  void layoutSubviews() override;
  void prepareForReuse() override;
  // The rounded-up one-line width of the text in the app font; 0 for none.
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);

  const std::shared_ptr<NoticeInfo>& nInfo() const { return nInfo_; }
  GroupHeadPicView& itemImage() const { return *itemImage_; }
  UIView& msgCountView() const { return *msgCountView_; }
  UILabel& msgCountLab() const { return *msgCountLab_; }
  UILabel& titleLab() const { return *titleLab_; }
  UILabel& timeLab() const { return *timeLab_; }
  UILabel& newTopicLab() const { return *newTopicLab_; }
  UILabel& subLab() const { return *subLab_; }

 private:
  void createSubviews();
  void reSetSubViewFrame();

  std::shared_ptr<NoticeInfo> nInfo_;
  std::shared_ptr<GroupHeadPicView> itemImage_;
  std::shared_ptr<UIView> msgCountView_;
  std::shared_ptr<UILabel> msgCountLab_, titleLab_, timeLab_, newTopicLab_, subLab_;
};
