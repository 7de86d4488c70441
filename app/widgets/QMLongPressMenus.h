#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/QMEditMenuView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"

class QMImageView;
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
class QMImageView : public QMEditMenuView<UIImageView> {
 public:
  static std::shared_ptr<QMImageView> create(CGRect frame = CGRectZero);
  explicit QMImageView(CGRect frame);
  ~QMImageView() override;

  // Copy only while delete is off, and without the view's touches.
  void setCopyingEnabled(bool on);
  void setDeletingEnabled(bool on);
  bool canFirstResponder() const { return canFirstResponder_; }
  void setCanFirstResponder(bool on) { canFirstResponder_ = on; }
  void setDelegate(std::weak_ptr<QMImageViewDelegate> delegate) { delegate_ = std::move(delegate); }

  virtual void handleSingleTapGesture(UIGestureRecognizer& recognizer);
  virtual void handleLongpressGesture(UIGestureRecognizer& recognizer);
  void showPopMenu();

  bool canBecomeFirstResponder() const override { return canFirstResponder_; }
  bool performAction(const std::string& action, const void* sender) override;

 protected:
  // Menu items, flags and recognisers; a subclass's own create calls it once made.
  void setup();

 private:
  bool canFirstResponder_ = true;
  std::weak_ptr<QMImageViewDelegate> delegate_;
  std::shared_ptr<UITapGestureRecognizer> tap_;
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
class QMLongPressView : public QMEditMenuView<UIView> {
 public:
  static std::shared_ptr<QMLongPressView> create(CGRect frame);
  explicit QMLongPressView(CGRect frame);
  ~QMLongPressView() override;

  void setCanTapOnlyEnabled(bool on);
  void setHighlightBackgroundEnabled(bool on) { highlightBackground_ = on; }
  void setHighlightBackgroundColor(const UIColor& color) { highlightColor_ = color; }
  int64_t subTag() const { return subTag_; }
  void setSubTag(int64_t tag) { subTag_ = tag; }
  int64_t reportedTag() const { return subTag_ > 0 ? subTag_ : tag(); }
  void setDelegate(std::weak_ptr<QMLongPressViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setPassthroughViews(std::vector<std::weak_ptr<UIView>> views) { passthrough_ = std::move(views); }
  // The index of the first passthrough view under the point, NSNotFound for none.
  size_t isPassthroughView(CGPoint point) const;

  void longPressGestureRecognized(UIGestureRecognizer& recognizer);
  bool canBecomeFirstResponder() const override { return true; }
  bool performAction(const std::string& action, const void* sender) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

 private:
  void setup();

  bool canTapOnly_ = true;
  bool highlightBackground_ = true;
  std::optional<UIColor> originalBgColor_;
  UIColor highlightColor_ = UIColor::colorWithRed(0.8, 0.8, 0.8);
  int64_t subTag_ = 0;
  std::weak_ptr<QMLongPressViewDelegate> delegate_;
  std::vector<std::weak_ptr<UIView>> passthrough_;
};
