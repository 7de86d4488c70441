#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

class UIImageView;

// Both messages are optional.
class UserHelperViewDelegate {
 public:
  virtual ~UserHelperViewDelegate() = default;
  // May a tap remove the overlay? None: yes.
  virtual std::optional<bool> shouldDismiss() { return std::nullopt; }
  virtual void didDismiss() {}
};

// The hint overlay: half-transparent black over a host view with one hint picture,
// gone at the first tap. `showOnce` shows it only while a user-defaults key is unset.
class UserHelperView : public UIView {
 public:
  static std::shared_ptr<UserHelperView> create(CGRect frame);
  explicit UserHelperView(CGRect frame);
  ~UserHelperView() override;

  // The overlay with `picture` centred in `host`, once per installation for `key`;
  // none when the key was set already.
  static std::shared_ptr<UserHelperView> showOnce(UIView& host, const UIImagePtr& picture, const std::string& key);

  void setDelegate(std::weak_ptr<UserHelperViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void showInView(UIView& host);
  void presentImage(const UIImagePtr& picture, CGRect rect);
  void dismiss();

  UIImageView& imageView() const { return *imageView_; }
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

 private:
  std::shared_ptr<UIImageView> imageView_;
  std::weak_ptr<UserHelperViewDelegate> delegate_;
  bool dismissing_ = false;
};
