#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UIButton;
class UIImageView;
class UILabel;

// The placeholder a list screen lays over its list when there is nothing to show: a
// hint picture near the top right, a grey centred message and, optionally, one part
// of the message in blue that the user can tap.
class QMPromptView : public UIView {
 public:
  static constexpr const char* kDefaultImageName = "tip_prompt.png";
  static constexpr CGFloat kFontSize = 17;
  static constexpr CGFloat kLineStep = 18;  // assumed height of one message line
  static UIColor messageColor();            // (204, 204, 204)
  static UIColor clickTextColor();          // (0, 153, 255)

  explicit QMPromptView(CGRect frame);
  ~QMPromptView() override;

  void createSubViews();
  void createPromptImageView();
  void createPromptLab();
  void createPromptBtn();
  void promptBtnAction();
  void setPromptMessageClickBlock(std::function<void()> block) { clickBlock_ = std::move(block); }
  void setPromptImage(const std::string& name);
  void setPromptImage(const std::string& name, double offsetRight);
  void setPromptMessage(const std::string& text);
  void setPromptMessageWithIgnorePromptImage(const std::string& text);
  void setPromptMessageWithIgnorePromptImage(const std::string& text, const std::string& clickText);

  UIImageView& promptImageView() const { return *promptImageView_; }
  UILabel& promptLab() const { return *promptLab_; }
  UIButton& promptBtn() const { return *promptBtn_; }

 private:
  void placeLabelUnderPicture();

  std::shared_ptr<UIImageView> promptImageView_;
  std::shared_ptr<UILabel> promptLab_;
  std::shared_ptr<UIButton> promptBtn_;
  std::function<void()> clickBlock_;
};
