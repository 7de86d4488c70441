#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/widgets/View.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextView.h"

class UILabel;

// The share sheet's Weibo editor: a panel with the platform's name over the post's
// text, "取消" and "提交", and the count of what may still be typed (a post holds
// kMaxPostLength UTF-16 units). It waits below its parent's bottom edge until opened,
// then rises with its top kAboveKeyboard points above the keyboard.
class ShareWeiboEditor : public View<ShareWeiboEditor>, public UITextViewDelegate {
 public:
  struct Host {
    std::function<void()> cancel;
    std::function<void()> submit;
  };
  static constexpr CGFloat kHeight = 204;
  static constexpr CGFloat kAboveKeyboard = 164;
  static constexpr size_t kMaxPostLength = 140;
  static constexpr const char* kTitle = "分享至微博";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kSubmitTitle = "提交";
  static constexpr const char* kCounterFormat = "还可以输入%ld字";

  // The panel `width` wide, its top at `top` (the parent's height: out of sight).
  ShareWeiboEditor(CGFloat width, CGFloat top, Host host);
  ~ShareWeiboEditor() override;

  // The post `text` in the editor, which takes the keyboard.
  void open(const std::string& text);
  std::string text() const;
  void stopObservingKeyboard();

  UITextView* editorView() const { return editor_.get(); }
  UILabel* editorTitle() const { return title_.get(); }
  UILabel* editorCounter() const { return counter_.get(); }

  // The editor's rule: replacing characters is always allowed, an insertion only
  // while the text stays within kMaxPostLength UTF-16 units.
  static bool editorAcceptsChange(const std::string& text, NSRange range, const std::string& replacement);
  bool shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& replacement) override;
  void textViewDidChange(UITextView& view) override;

 private:
  void didCreate() override;
  void updateCounter();
  void keyboardWillShow(const NSNotification& note);

  Host host_;
  std::shared_ptr<UILabel> title_;
  std::shared_ptr<UITextView> editor_;
  std::shared_ptr<UILabel> counter_;
  std::optional<NSNotificationCenter::ObserverToken> keyboardObserver_;
};
