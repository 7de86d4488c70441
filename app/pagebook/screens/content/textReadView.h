#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UIView.h"

class UIActivityIndicatorView;
class UIGestureRecognizer;
class UITextView;

class textReadViewDelegate {
 public:
  virtual ~textReadViewDelegate() = default;
  virtual void prevPage() = 0;
  virtual void nextPage() = 0;
  virtual void changeToolbarState() = 0;
};

// A page of plain text (the paragraph marks of simple HTML turned into tabs and blank
// lines) in a read-only text view, with a spinner while the text is prepared. Taps in
// the left sixth turn back, in the right sixth forward, in between show or hide the
// toolbar.
class textReadView : public UIView {
 public:
  static constexpr CGFloat kTextWidth = 300;
  static constexpr CGFloat kTextHeight = 460;
  static constexpr CGFloat kSpinnerSide = 37;

  // `init`: the text view, the spinner (turning) and the tap handling.
  static std::shared_ptr<textReadView> create();
  // `initWithFrame:` and `initWithText:`: the bare view only.
  static std::shared_ptr<textReadView> createWithFrame(CGRect frame);
  static std::shared_ptr<textReadView> createWithText(std::string text);
  explicit textReadView(CGRect frame);

  // Converts the paragraph marks and shows the text on the main thread, waiting.
  void setText(const std::string& text);
  void showText();
  void startActivityView();
  void stopActivityView();
  bool AutorotateToInterfaceOrientation(UIInterfaceOrientation orientation);
  void handleTap(UIGestureRecognizer& recognizer);
  void layoutSubviews() override;

  const std::string& m_text() const { return text_; }
  void setM_text(std::string text) { text_ = std::move(text); }
  const std::shared_ptr<UIActivityIndicatorView>& m_activity_view() const { return activity_; }
  const std::shared_ptr<UITextView>& m_text_view() const { return textView_; }
  void setM_delegate(std::weak_ptr<textReadViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // "<p>" becomes a tab and "</p>" a blank line, in any letter case.
  static std::string convertParagraphs(const std::string& text);

 private:
  void setUp();

  std::shared_ptr<UIActivityIndicatorView> activity_;
  std::shared_ptr<UITextView> textView_;
  std::string text_;
  std::weak_ptr<textReadViewDelegate> delegate_;
};
