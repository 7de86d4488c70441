#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class MessageInfo;
class UIImageView;
class UILabel;
class UIView;

// The row of one server message: logo with the unread dot at its corner, title,
// time and one line of text. It keeps no reference to the message it shows.
class MessageCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "messageCell";
  static constexpr const char* kPlaceholder = "user_center_user_photo.png";

  MessageCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  void configureCell(const MessageInfo& info, CGFloat cellWidth);
  // 80 on wide devices, else 66; the message and the width are not consulted.
  static CGFloat heigthForCellWithInfo(const MessageInfo* info, CGFloat cellWidth);
  // 0: no dot; 1 to 99: the number on red; 100 or more: "99+" on red.
  void setMsgCount(int64_t count);
  // The width of the text on one line in the app font of that size, rounded up.
  static CGFloat getStringWidth(const std::string& text, CGFloat fontSize, bool fontBold, CGFloat viewHeight);

  UIImageView& itemImage() const { return *itemImage_; }
  UIView& msgCountView() const { return *msgCountView_; }
  UILabel& msgCountLab() const { return *msgCountLab_; }
  UILabel& titleLab() const { return *titleLab_; }
  UILabel& subLab() const { return *subLab_; }
  UILabel& timeLab() const { return *timeLab_; }

 private:
  std::shared_ptr<UIImageView> itemImage_;
  std::shared_ptr<UIView> msgCountView_;
  std::shared_ptr<UILabel> msgCountLab_;
  std::shared_ptr<UILabel> titleLab_;
  std::shared_ptr<UILabel> subLab_;
  std::shared_ptr<UILabel> timeLab_;
};
