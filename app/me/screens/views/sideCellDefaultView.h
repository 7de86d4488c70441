#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"

class UIButton;
class UIControl;
class UIEvent;
class UIImageView;
class UILabel;

class sideCellDefaultViewDelegate {
 public:
  virtual ~sideCellDefaultViewDelegate() = default;
  // The placeholder's button was tapped.
  virtual void PressdBtnInDefaultView() {}
};

// The placeholder a list screen shows instead of an empty list or a list that needs
// a login: a picture, a main text, a detail text and one action button, centred in
// a column, laid out once from the frame given at creation. An element whose
// argument is absent is built but hidden (nothing moves up); an empty text still
// shows its empty element.
class sideCellDefaultView : public UIView {
 public:
  // Screens give the button this colour and the placeholder this background.
  static UIColor defaultButtonColor();      // RGB 14, 111, 231
  static UIColor defaultBackgroundColor();  // RGB 230, 233, 237

  // A bare view without any element.
  explicit sideCellDefaultView(CGRect frame);
  static std::shared_ptr<sideCellDefaultView> create(CGRect frame, const std::optional<std::string>& imageName,
                                                     const std::optional<std::string>& mainDescribe,
                                                     const std::optional<std::string>& describe,
                                                     const std::optional<std::string>& goNextBtnText,
                                                     const UIColor& btnColor);

  std::shared_ptr<sideCellDefaultViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<sideCellDefaultViewDelegate> delegate) { delegate_ = std::move(delegate); }

  UIImageView* defaultImage() const { return defaultImage_.get(); }
  UILabel* mainDescribe() const { return mainDescribe_.get(); }
  UILabel* describe() const { return describe_.get(); }
  UIButton* goNextBtn() const { return goNextBtn_.get(); }

  // The button's action: tells the delegate, when there is one.
  void clickBtn(UIControl& sender, UIEvent* event);

 private:
  void build(const std::optional<std::string>& imageName, const std::optional<std::string>& mainDescribe,
             const std::optional<std::string>& describe, const std::optional<std::string>& goNextBtnText,
             const UIColor& btnColor);

  std::shared_ptr<UIImageView> defaultImage_;
  std::shared_ptr<UILabel> mainDescribe_;
  std::shared_ptr<UILabel> describe_;
  std::shared_ptr<UIButton> goNextBtn_;
  std::weak_ptr<sideCellDefaultViewDelegate> delegate_;
};
