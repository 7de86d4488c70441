#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/QMEditMenuView.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTextCheckingResult.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"

class UILongPressGestureRecognizer;
class UITapGestureRecognizer;

// Every operation has an empty answer here; `answers...` say which ones the owner gives,
// so that a tap on a link falls back to the tag when the owner does not take links.
class QMCopyableLabelDelegate {
 public:
  virtual ~QMCopyableLabelDelegate() = default;
  virtual void didPopMenuDeletePressed(const void* sender, int64_t tag) { (void)sender; (void)tag; }
  virtual void didPopMenuTopItemPressed(const void* sender, int64_t tag) { (void)sender; (void)tag; }
  virtual void didPopMenuCancelTopItemPressed(const void* sender, int64_t tag) { (void)sender; (void)tag; }
  virtual void didPopMenuEditItemPressed(const void* sender, int64_t tag) { (void)sender; (void)tag; }
  virtual void didPopMenuReportItemPressed(const void* sender, int64_t tag) { (void)sender; (void)tag; }
  virtual void didQMCopyLabelSelectLinkWithURL(const std::string& url) { (void)url; }
  virtual void didQMCopyLabelClickedContentWithTag(int64_t tag) { (void)tag; }
  virtual void didQMCopyLabelSelectAddressWithComponents(const Json& components) { (void)components; }
  virtual bool answersSelectLink() const { return true; }
  virtual bool answersSelectAddress() const { return true; }
};

// A label whose text the user may copy or act on: a long press opens the shared edit
// menu with the items its owner switched on; web links found by a fixed pattern and
// the names and at-sign mentions the owner lists are tappable; a tap elsewhere
// reports the label's tag.
class QMCopyableLabel : public QMEditMenuView<UILabel>, public UIGestureRecognizerDelegate {
 public:
  static constexpr const char* kLinkPattern =
      "((http[s]{0,1}|ftp)://)?(((?:(?:25[0-5]|2[0-4]\\d|((1\\d{2})|([1-9]?\\d)))\\.){3}(?:25[0-5]|2[0-4]\\d|((1\\d{2})|"
      "([1-9]?\\d)))(:\\d+)?)|(([a-zA-Z0-9\\-]+\\.)+((hk)|(tw)|(cn\\.com)|(com\\.cn)|(com)|(top)|(cn)|(wang)|(net)|(org)|"
      "(co)|(cc)|(me)|(pw)|(la)|(asia)|(biz)|(mobi)|(name)|(info)|(tm)|(tv)|(tel)|(us)|(website)|(host)|(press)|(ren)))("
      ":\\d+)?)(/[a-zA-Z0-9\\.\\-~!@#$%^&#$%^&amp;*+?:_/=&#$%^&amp;*+?:_/=&lt;&#$%^&amp;*+?:_/=&lt;&gt;]*)?";

  // Made with create, since the label is its recognisers' target and delegate.
  static std::shared_ptr<QMCopyableLabel> create(CGRect frame);
  explicit QMCopyableLabel(CGRect frame);
  ~QMCopyableLabel() override;

  // One mention entry per member: "uid" as text and "name" "@" + the member's name.
  static std::vector<Json> addAtAddressWithAddress(const std::vector<Json>& members);

  void checkTypeLinkInText();
  void checkTypeAddressInTextWithAddress(const std::vector<Json>& entries);
  void checkTypeAtAddressInTextWithAddress(const std::vector<Json>& members, const std::string& ignoreFrontStr = {});

  std::optional<NSTextCheckingResult> linkAtPoint(CGPoint point) const;
  std::optional<NSTextCheckingResult> linkAtCharacterIndex(size_t index) const;
  // NSNotFound outside the text.
  size_t characterIndexAtPoint(CGPoint point) const;
  CGRect textRect() const;
  void addLinkWithTextCheckingResult(const NSTextCheckingResult& result);
  void clearLinkCache() { links_.clear(); }
  void clearUrlLinkCache() { removeLinkCacheWithType(NSTextCheckingResult::kLink); }
  void clearAddressLinkCache() { removeLinkCacheWithType(NSTextCheckingResult::kAddress); }
  const std::vector<NSTextCheckingResult>& links() const { return links_; }

  // Flags.
  void setCanTapOnlyEnabled(bool on);
  bool canTapOnlyEnabled() const { return canTapOnly_; }
  bool highlightBackgroundEnabled() const { return highlightBackground_; }
  void setHighlightBackgroundEnabled(bool on) { highlightBackground_ = on; }

  int64_t subTag() const { return subTag_; }
  void setSubTag(int64_t tag) { subTag_ = tag; }
  // subTag when above 0, else the view's tag.
  int64_t reportedTag() const;
  void setTimeString(std::string text) { timeString_ = std::move(text); }
  void setTextString(std::string text) { textString_ = std::move(text); }
  void setHighlightBackgroundColor(const UIColor& color) { highlightColor_ = color; }
  void setAddressColor(const UIColor& color) { addressColor_ = color; }
  const UIColor& addressColor() const { return addressColor_; }
  void setDelegate(std::weak_ptr<QMCopyableLabelDelegate> delegate) { delegate_ = std::move(delegate); }

  // Responder answers.
  bool canBecomeFirstResponder() const override { return true; }
  bool performAction(const std::string& action, const void* sender) override;
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch&) override { return isShow_; }

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

  void longPressGestureRecognized(UIGestureRecognizer& recognizer);
  void handleTap(UIGestureRecognizer& recognizer);
  // The text a copy takes.
  std::string copiedText() const;

 private:
  void setup();
  void setInteraction(bool on);
  void removeLinkCacheWithType(NSTextCheckingResult::Type type);
  // Colours the names of `entries` (dictionaries with "name") in the text after
  // `frontLength` UTF-16 units and makes their address entries.
  void markAddresses(const std::vector<Json>& entries, size_t frontLength);
  void menuWillHide();

  bool canTapOnly_ = true;
  bool highlightBackground_ = true;
  std::optional<UIColor> originalBgColor_;
  int64_t subTag_ = 0;
  std::optional<NSTextCheckingResult> activeLink_;
  std::vector<NSTextCheckingResult> links_;
  std::string timeString_, textString_;
  UIColor highlightColor_ = UIColor::colorWithRed(0.8, 0.8, 0.8);
  UIColor addressColor_ = UIColor::colorWithRed(0, 0.6, 1);
  std::weak_ptr<QMCopyableLabelDelegate> delegate_;
  std::shared_ptr<UITapGestureRecognizer> tap_;
};
