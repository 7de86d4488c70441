#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/QMEditMenu.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"

class QMImageView;
class UILongPressGestureRecognizer;
class UITapGestureRecognizer;

class QMImageViewDelegate {
 public:
  virtual ~QMImageViewDelegate() = default;
  virtual void didTriggerShowEventInQMImageView(QMImageView& view) { (void)view; }
  virtual void didTriggerDeleteEventInQMImageView(QMImageView& view) { (void)view; }
  virtual void didTriggerTopEventInQMImageView(QMImageView& view) { (void)view; }
  virtual void didTriggerCancelTopEventInQMImageView(QMImageView& view) { (void)view; }
  virtual void didTriggerEditEventInQMImageView(QMImageView& view) { (void)view; }
  virtual void didTriggerReportEventInQMImageView(QMImageView& view) { (void)view; }
};

// An image view with the shared edit menu on a long press; a single tap asks the
// owner to show the image, or closes an open menu. Its copy puts the image itself on
// the pasteboard. Made with create (it is its recognisers' target).
class QMImageView : public UIImageView {
 public:
  static std::shared_ptr<QMImageView> create(CGRect frame = CGRectZero);
  explicit QMImageView(CGRect frame);
  ~QMImageView() override;

  const QMEditMenuFlags& flags() const { return flags_; }
  void setCopyingEnabled(bool on);
  void setDeletingEnabled(bool on);
  void setTopEnabled(bool on);
  void setCancelTopEnabled(bool on);
  void setEditEnabled(bool on);
  void setReportEnabled(bool on);
  bool canFirstResponder() const { return canFirstResponder_; }
  void setCanFirstResponder(bool on) { canFirstResponder_ = on; }
  bool isShow() const { return isShow_; }
  void setDelegate(std::weak_ptr<QMImageViewDelegate> delegate) { delegate_ = std::move(delegate); }
  UILongPressGestureRecognizer* longPressGestureRecognizer() const { return longPress_.get(); }

  virtual void handleSingleTapGesture(UIGestureRecognizer& recognizer);
  virtual void handleLongpressGesture(UIGestureRecognizer& recognizer);
  void showPopMenu();

  bool canBecomeFirstResponder() const override { return canFirstResponder_; }
  bool canResignFirstResponder() const override;
  bool canPerformAction(const std::string& action, const void* sender) const override;
  bool performAction(const std::string& action, const void* sender) override;

 protected:
  // Menu items, flags and recognisers; a subclass's own create calls it once made.
  void setup();

 private:
  QMEditMenuFlags flags_;
  bool canFirstResponder_ = true;
  bool isShow_ = false;
  std::weak_ptr<QMImageViewDelegate> delegate_;
  std::shared_ptr<UILongPressGestureRecognizer> longPress_;
  std::shared_ptr<UITapGestureRecognizer> tap_;
  std::vector<NSNotificationCenter::ObserverToken> observers_;
};

class QMLongPressViewDelegate {
 public:
  virtual ~QMLongPressViewDelegate() = default;
  // The text to copy; nothing answers: the empty text is copied.
  virtual std::optional<std::string> didViewPopMenuCopyPressedWithTag(int64_t tag) { (void)tag; return std::nullopt; }
  virtual void didViewPopMenuDeletePressedWithTag(int64_t tag) { (void)tag; }
  virtual void didViewPopMenuTopItemPressedWithTag(int64_t tag) { (void)tag; }
  virtual void didViewPopMenuCancelTopItemPressedWithTag(int64_t tag) { (void)tag; }
  virtual void didViewPopMenuEditItemPressedWithTag(int64_t tag) { (void)tag; }
  virtual void didViewPopMenuReportItemPressedWithTag(int64_t tag) { (void)tag; }
  virtual void didViewClickedContentWithTag(int64_t tag) { (void)tag; }
  // False: a tap outside the passthrough views goes on to the views below, as
  // without a delegate (a row then takes it as its selection).
  virtual bool answersClickedContent() const { return true; }
  virtual void didViewClickedPassThroughViewWithTag(int64_t tag, size_t index, UIView& view) {
    (void)tag;
    (void)index;
    (void)view;
  }
};

// A view over a list row: a long press shows the shared edit menu and tints the view;
// a tap reports the row's tag, or the passthrough view under it with its index.
class QMLongPressView : public UIView {
 public:
  static std::shared_ptr<QMLongPressView> create(CGRect frame);
  explicit QMLongPressView(CGRect frame);
  ~QMLongPressView() override;

  const QMEditMenuFlags& flags() const { return flags_; }
  void setCopyingEnabled(bool on);
  void setDeletingEnabled(bool on);
  void setEditEnabled(bool on);
  void setReportEnabled(bool on);
  void setTopEnabled(bool on);
  void setCancelTopEnabled(bool on);
  void setCanTapOnlyEnabled(bool on);
  bool isShow() const { return isShow_; }
  void setHighlightBackgroundEnabled(bool on) { highlightBackground_ = on; }
  void setHighlightBackgroundColor(const UIColor& color) { highlightColor_ = color; }
  int64_t subTag() const { return subTag_; }
  void setSubTag(int64_t tag) { subTag_ = tag; }
  int64_t reportedTag() const { return subTag_ > 0 ? subTag_ : tag(); }
  void setDelegate(std::weak_ptr<QMLongPressViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setPassthroughViews(std::vector<std::weak_ptr<UIView>> views) { passthrough_ = std::move(views); }
  // The index of the first passthrough view under the point, NSNotFound for none.
  size_t isPassthroughView(CGPoint point) const;
  UILongPressGestureRecognizer* longPressGestureRecognizer() const { return longPress_.get(); }

  void longPressGestureRecognized(UIGestureRecognizer& recognizer);
  bool canBecomeFirstResponder() const override { return true; }
  bool canResignFirstResponder() const override;
  bool canPerformAction(const std::string& action, const void* sender) const override;
  bool performAction(const std::string& action, const void* sender) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

 private:
  void setup();

  QMEditMenuFlags flags_;
  bool canTapOnly_ = true;
  bool highlightBackground_ = true;
  bool isShow_ = false;
  std::optional<UIColor> originalBgColor_;
  UIColor highlightColor_ = UIColor::colorWithRed(0.8, 0.8, 0.8);
  int64_t subTag_ = 0;
  std::weak_ptr<QMLongPressViewDelegate> delegate_;
  std::vector<std::weak_ptr<UIView>> passthrough_;
  std::shared_ptr<UILongPressGestureRecognizer> longPress_;
  std::vector<NSNotificationCenter::ObserverToken> observers_;
};
