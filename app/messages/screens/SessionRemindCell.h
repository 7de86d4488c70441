#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/messages/screens/SessionRowCell.h"

class EMConversation;
class SessionRemindInfo;
class UIImageView;
class UILabel;

// A reminder row of the messages tab (friend requests, group join requests, a
// category of server messages) or a course conversation: icon, title, subtitle,
// time, count badge, sticky tag and the swipe menu, whose buttons each row may
// switch off.
class SessionRemindCell : public SessionRowCell {
 public:
  static constexpr const char* kPlaceholder = "user_center_user_photo.png";

  SessionRemindCell(UITableViewCellStyle style, const std::string& reuseIdentifier, bool withNeedMenu = true);

  bool canDelete = false;
  bool canTop = true;
  std::string searchKey;

  void configureRemindCell(const SessionRemindInfo& info);
  void configureWithTitle(const std::string& title, const std::string& subTitle, const std::string& imageUrl,
                          int64_t unReadCount, int64_t updateTime);
  // A course chat's row: the course's name and picture, the chat's subtitle and
  // unread count, and `updateTime`.
  void configureCourseChat(const EMConversation& conversation, int64_t updateTime);
  void setMsgCount(int64_t count);

  UIImageView& iconView() const { return *iconView_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& subTitleLabel() const { return *subTitleLabel_; }
  UILabel& msgCountLabel() const { return badge(); }
  UILabel& timeLabel() const { return *timeLabel_; }
  int64_t msgCount() const { return count_; }

  void layoutSubviews() override;

 protected:
  CGFloat topButtonWidth() const override { return canTop ? (isTop ? 100 : 50) : 0; }
  CGFloat deleteButtonWidth() const override { return canDelete ? 50 : 0; }

 private:
  void fill(const std::string& title, const std::string& subTitle, int64_t count, int64_t time);

  int64_t count_ = 0;
  std::shared_ptr<UIImageView> iconView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> subTitleLabel_;
  std::shared_ptr<UILabel> timeLabel_;
};
