#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UIButton;
class UIImageView;
class UILabel;
class UIView;

// Told of a tap in a code row: 0 the client's name in the picture row's hint, 2
// "使用说明", 3 "设置".
class QRCodeViewCellDelegate {
 public:
  virtual ~QRCodeViewCellDelegate() = default;
  virtual void ClickCellButSelected(long tag) { (void)tag; }
};

// A row of a group chat's codes: type 0 the QR picture the server renders with the
// hint under it, type 1 an invite row (the text at the left, a link at the right).
class QRCodeViewCell : public UITableViewCell {
 public:
  static constexpr const char* kPlaceholder = "group_topic_image_placeholder.png";
  static constexpr const char* kHintText = "使用岚岫客户端首页右上角的扫一扫";
  static constexpr const char* kClientName = "岚岫客户端";
  static constexpr long kLinkLabelTag = 1000;

  explicit QRCodeViewCell(long codeCellType);

  std::weak_ptr<QRCodeViewCellDelegate> delegate;
  long codeCellType() const { return codeCellType_; }

  void createSubviews();
  // Invite rows: "邀请码：%@" with the code in large blue, the help link; "有效期至：%@"
  // with the "设置" link for the owner. Without a record the rows show no text.
  void showInviteCode(const std::string& code, bool known);
  void showExpiry(const std::string& expiry, bool known, bool owner);
  // The picture row: the address loads into the picture (the placeholder until then).
  void showPicture(const std::string& address);
  // The link's text; empty hides the link.
  void upButtonFrame(const std::string& text);
  void clickBut(long tag);

  UILabel& mainLabel() const { return *main_; }
  UILabel* linkLabel() const { return link_.get(); }
  UIImageView* QRImageView() const { return picture_.get(); }
  UIView* placeholderOverlay() const { return overlay_.get(); }

  void layoutSubviews() override;

 private:
  long codeCellType_;
  std::shared_ptr<UILabel> main_;
  std::shared_ptr<UILabel> link_;
  std::shared_ptr<UIButton> linkButton_;
  long linkTag_ = 0;
  std::shared_ptr<UIImageView> picture_;
  std::shared_ptr<UIView> overlay_;
  std::shared_ptr<UILabel> describeLab_;
  std::shared_ptr<UIButton> hintButton_;
  std::shared_ptr<UIView> line_;
};
