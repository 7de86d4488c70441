#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIToolbar.h"

class UIButton;
class UIImageView;
class UILabel;

// The title bar across the top of a screen: a background picture and a centred title
// (one or two lines, shrinking before it is cut), with the screen's buttons added as
// plain subviews. An attributed title's first run (a person's name) can be tapped.
class ToolbarWithTitle : public UIToolbar {
 public:
  static constexpr const char* kBackgroundImageName = "toolbar_banner_background_ios7.png";
  static constexpr const char* kOldBackgroundImageName = "toolbar_banner_background.png";
  static constexpr CGFloat kTitleHeight = 44;
  static constexpr CGFloat kTwoLineFontSize = 16;

  explicit ToolbarWithTitle(CGRect frame);
  ~ToolbarWithTitle() override;

  // The title width: 200 points on an iPhone 6 or later, 150 before.
  static CGFloat titleWidth();
  // The one-line title size: 21 on an iPhone 6 or later, 18 before.
  static CGFloat largeTitleFontSize();
  // The banner picture of the system version (also the picker's bars' background).
  static UIImagePtr bannerImage();

  void drawRect(CGRect rect) override;
  void layoutSubviews() override;

  void setTitleFrame(CGRect frame);
  void setTitleLabel();
  void setBackground();
  void setStyle(int32_t style) { style_ = style; }
  int32_t style() const { return style_; }
  void setEaseAlpha(float alpha);
  void setTitle(const std::string& title);
  void setTitleAttributedText(const NSAttributedString& text);
  void pushToUserInfo();

  UILabel& titleLable() const { return *titleLable_; }
  void setTitleLable(std::shared_ptr<UILabel> label);
  const std::string& title() const { return title_; }
  const UIFontPtr& font() const { return font_; }
  void setFont(UIFontPtr font) { font_ = std::move(font); }
  const std::optional<UIColor>& fontColor() const { return fontColor_; }
  void setFontColor(std::optional<UIColor> color) { fontColor_ = std::move(color); setNeedsLayout(); }
  bool haveBackground() const { return haveBackground_; }
  void setHaveBackground(bool on) { haveBackground_ = on; setNeedsLayout(); }
  bool boldTitleFont() const { return boldTitleFont_; }
  void setBoldTitleFont(bool on) { boldTitleFont_ = on; }
  bool isAttrTitle() const { return isAttrTitle_; }
  const std::string& nameString() const { return nameString_; }
  const std::function<void()>& titleBlock() const { return titleBlock_; }
  void setTitleBlock(std::function<void()> block) { titleBlock_ = std::move(block); }
  UIImageView* backgroundView() const { return backgroundView_.get(); }
  UIButton* nameButton() const { return nameButton_.get(); }

 private:
  std::shared_ptr<UILabel> titleLable_;
  std::string title_;
  UIFontPtr font_;
  std::optional<UIColor> fontColor_;
  bool haveBackground_ = true;
  bool boldTitleFont_ = false;
  std::shared_ptr<UIImageView> backgroundView_;
  bool isAttrTitle_ = false;
  int32_t style_ = 0;
  std::string nameString_;
  std::function<void()> titleBlock_;
  std::shared_ptr<UIButton> nameButton_;
};
