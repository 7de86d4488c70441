#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"

class UILabel;
class UIImageView;

enum UIButtonType {
  UIButtonTypeCustom = 0,
  UIButtonTypeSystem = 1,
  UIButtonTypeRoundedRect = UIButtonTypeSystem,
  UIButtonTypeDetailDisclosure,
  UIButtonTypeInfoLight,
  UIButtonTypeInfoDark,
  UIButtonTypeContactAdd,
};

// A control with a title, an image and a background image per state. A value
// missing for the current state falls back to the highlighted or selected one, then
// to the normal one. The title label and image view are laid out in the content
// rectangle (bounds less contentEdgeInsets), each moved by its own edge insets.
class UIButton : public UIControl {
 public:
  UIButton();
  explicit UIButton(CGRect frame);
  static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);

  UIButtonType buttonType() const { return type_; }

  void setTitle(const std::optional<std::string>& title, unsigned state);
  std::optional<std::string> titleForState(unsigned state) const;
  std::string currentTitle() const;
  void setTitleColor(const std::optional<UIColor>& color, unsigned state);
  std::optional<UIColor> titleColorForState(unsigned state) const;
  UIColor currentTitleColor() const;
  void setTitleShadowColor(const std::optional<UIColor>& color, unsigned state);
  std::optional<UIColor> titleShadowColorForState(unsigned state) const;
  void setAttributedTitle(const std::optional<NSAttributedString>& title, unsigned state);
  std::optional<NSAttributedString> attributedTitleForState(unsigned state) const;
  void setImage(UIImagePtr image, unsigned state);
  UIImagePtr imageForState(unsigned state) const;
  UIImagePtr currentImage() const;
  void setBackgroundImage(UIImagePtr image, unsigned state);
  UIImagePtr backgroundImageForState(unsigned state) const;
  UIImagePtr currentBackgroundImage() const;

  UILabel* titleLabel() const { return titleLabel_.get(); }
  UIImageView* imageView() const { return imageView_.get(); }

  UIEdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(UIEdgeInsets i) { contentInsets_ = i; setNeedsLayout(); }
  UIEdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(UIEdgeInsets i) { titleInsets_ = i; setNeedsLayout(); }
  UIEdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(UIEdgeInsets i) { imageInsets_ = i; setNeedsLayout(); }
  bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
  void setAdjustsImageWhenHighlighted(bool on) { adjustsImageWhenHighlighted_ = on; }
  bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
  void setAdjustsImageWhenDisabled(bool on) { adjustsImageWhenDisabled_ = on; }
  bool showsTouchWhenHighlighted() const { return showsTouchWhenHighlighted_; }
  void setShowsTouchWhenHighlighted(bool on) { showsTouchWhenHighlighted_ = on; }

  virtual CGRect backgroundRectForBounds(CGRect bounds) const { return bounds; }
  virtual CGRect contentRectForBounds(CGRect bounds) const;
  virtual CGRect titleRectForContentRect(CGRect contentRect) const;
  virtual CGRect imageRectForContentRect(CGRect contentRect) const;

  void layoutSubviews() override;
  CGSize sizeThatFits(CGSize size) const override;
  std::string displayedText() const override { return currentTitle(); }
  UIView* hitTest(CGPoint point, UIEvent* event) override;
  void tintColorDidChange() override { refresh(); }

  // One hit test for every button of the client (an application-wide extension,
  // such as enlarged touch areas). nullptr restores the platform's own.
  using HitTestOverride = std::function<UIView*(UIButton&, CGPoint, UIEvent*)>;
  static void setHitTestOverride(HitTestOverride hook);
  // The platform's own hit test, for overrides that fall back to it.
  UIView* defaultHitTest(CGPoint point, UIEvent* event) { return UIControl::hitTest(point, event); }

 protected:
  void stateDidChange() override { refresh(); }

 private:
  template <class T>
  static std::optional<T> lookup(const std::map<unsigned, T>& values, unsigned state);
  void refresh();
  CGSize titleSize() const;
  CGSize imageSize() const;

  UIButtonType type_ = UIButtonTypeCustom;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, UIColor> titleColors_;
  std::map<unsigned, UIColor> shadowColors_;
  std::map<unsigned, NSAttributedString> attributedTitles_;
  std::map<unsigned, UIImagePtr> images_;
  std::map<unsigned, UIImagePtr> backgrounds_;
  std::shared_ptr<UIImageView> backgroundView_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UILabel> titleLabel_;
  UIEdgeInsets contentInsets_, titleInsets_, imageInsets_;
  bool adjustsImageWhenHighlighted_ = true;
  bool adjustsImageWhenDisabled_ = true;
  bool showsTouchWhenHighlighted_ = false;
};
