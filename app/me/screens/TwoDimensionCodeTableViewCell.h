#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UIButton;
class UILabel;
class UITableView;

// The me page's personal QR row, 220 points high: the QR code of
// "userInviteCodeQR:" and the user's invitation code on a 200-point button, and the
// scanning hint whose word "岚岫客户端" opens the download page.
class TwoDimensionCodeTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "DimensionCode";
  static constexpr const char* kQRPrefix = "userInviteCodeQR:";
  static constexpr const char* kHint = "使用岚岫客户端首页右上角的扫一扫";
  static constexpr double kRowHeight = 220;
  static constexpr double kCodeSide = 200;

  static std::shared_ptr<TwoDimensionCodeTableViewCell> cellWithTableView(UITableView& table);
  TwoDimensionCodeTableViewCell();
  ~TwoDimensionCodeTableViewCell() override;

  // Keeps the code and draws its QR picture; an empty code shows none.
  void setQrCode(const std::string& code);
  const std::string& qrCode() const { return qrCode_; }
  void setDownLoadBlock(std::function<void()> block) { downLoadBlock_ = std::move(block); }

  UIButton& codeButton() const { return *codeButton_; }
  UILabel& hintLabel() const { return *hintLabel_; }
  // The highlighted word's area in the content view.
  CGRect downloadWordFrame() const;

  void layoutSubviews() override;
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;

 private:
  void setup();

  std::string qrCode_;
  std::function<void()> downLoadBlock_;
  std::shared_ptr<UIButton> codeButton_;
  std::shared_ptr<UILabel> hintLabel_;
};
