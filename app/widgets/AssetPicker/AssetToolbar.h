#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIView.h"

class UIImageView;
class UILabel;

// A bar with an optional centred title and an optional banner background; the
// preview pager uses it as the container of its top bar. Colour and font fall back
// to the navigation bar appearance's title attributes, then to 0.2 grey and the app
// font 18.
class AssetToolbar : public UIView {
 public:
  static constexpr CGFloat kTitleWidth = 150;
  static constexpr CGFloat kTitleHeight = 44;

  explicit AssetToolbar(CGRect frame);
  ~AssetToolbar() override;

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  void setTitleAttributedText(const NSAttributedString& text);
  void setTitleFrame(CGRect frame);

  const UIFontPtr& font() const { return font_; }
  void setFont(UIFontPtr font) { font_ = std::move(font); }
  const std::optional<UIColor>& fontColor() const { return fontColor_; }
  void setFontColor(std::optional<UIColor> color) { fontColor_ = color; setNeedsLayout(); }
  bool haveBackground() const { return haveBackground_; }
  void setHaveBackground(bool on) { haveBackground_ = on; setNeedsLayout(); }
  bool boldTitle() const { return boldTitle_; }
  void setBoldTitle(bool on) { boldTitle_ = on; }

  UILabel& titleLabel() const { return *titleLabel_; }
  UIImageView* backgroundView() const { return background_.get(); }

  void layoutSubviews() override;

 private:
  void setTitleLabel();
  void setBackground();

  std::string title_;
  UIFontPtr font_;
  std::optional<UIColor> fontColor_;
  bool haveBackground_ = false;
  bool boldTitle_ = false;
  bool attributedTitle_ = false;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIImageView> background_;
};
