#pragma once

#include <memory>
#include <string>

#include "app/widgets/VoiceSearchField.h"

class UIImageView;
class UILabel;

// The search box of the whole client: a one-line field with a placeholder of its
// own, a grey text with an optional magnifier that stands centred while the field
// is idle and empty and moves to the left while the user types. Voice input
// (STTButtonDown) opens the dictation pop-up over the window; the recognised text
// becomes the field's.
class QMDiscoverySearchBar : public DictationTextField {
 public:
  static constexpr const char* kIconImageName = "circle_group_search.png";
  static constexpr CGFloat kFontSize = 14;
  static constexpr CGFloat kIconSide = 20;
  static constexpr CGFloat kLabelHeight = 20;
  static constexpr double kLayoutDuration = 0.25;

  QMDiscoverySearchBar(CGRect frame, const std::string& placeholder);
  QMDiscoverySearchBar(CGRect frame, const std::string& placeholder, bool hidePlaceHolderImage);
  ~QMDiscoverySearchBar() override;

  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void setText(const std::string& text) override;
  // Keeps the platform's placeholder empty: the label stands in for it.
  void setPlaceholder(const std::string& placeholder) override;
  void setLeftView(std::shared_ptr<UIView>) override {}
  void setLeftViewMode(UITextFieldViewMode) override {}
  void valueChanged();

  CGRect textRectForBounds(CGRect bounds) const override;
  CGRect editingRectForBounds(CGRect bounds) const override;


  UIImageView& placeholderImageView() const { return *placeholderImageView_; }
  UILabel& placeholderlabel() const { return *placeholderlabel_; }
  CGFloat placeholderWidth() const { return placeholderWidth_; }
  bool hidePlaceHolderImage() const { return hidePlaceHolderImage_; }
  const std::string& placeholderText() const { return placeholderText_; }

 private:
  void setUp(const std::string& placeholder);
  void measurePlaceholder();
  void applyIdleLayout();
  void applyEditingLayout();
  void updateLabelVisibility();

  std::shared_ptr<UIImageView> placeholderImageView_;
  std::shared_ptr<UILabel> placeholderlabel_;
  std::string placeholderText_;
  CGFloat placeholderWidth_ = 0;
  bool hidePlaceHolderImage_ = false;
};
