/*
 * Displays a page of plain text with a waiting spinner and turns taps into page or toolbar
 * commands. The spinner runs from create until setText delivers the text, which is converted on
 * the calling thread and shown on the main queue. Layout uses fixed sizes chosen by the status
 * bar's orientation. The subviews exist only in views built by create, which is why the methods
 * that use them check for null first.
 */
#include "app/pagebook/screens/content/textReadView.h"

#include <cctype>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextView.h"

namespace {
bool textReadViewPortrait() {
  const auto o = UIApplication::sharedApplication().statusBarOrientation();
  return o == UIInterfaceOrientationPortrait || o == UIInterfaceOrientationPortraitUpsideDown;
}

// Replaces every occurrence of `tag` (lower case) in any letter case.
std::string textReadViewReplaceTag(const std::string& text, const std::string& tag, const std::string& with) {
  // Only the text is folded to lower case, so a tag containing capitals would not match them. The
  // tag must not be empty either, since the position advances by its length after a match.
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // The length check comes first, so the comparison can't read past the end of the text.
    bool match = i + tag.size() <= text.size();
    for (size_t k = 0; match && k < tag.size(); ++k)
      match = std::tolower(static_cast<unsigned char>(text[i + k])) == tag[k];
    if (match) {
      out += with;
      i += tag.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}
}  // namespace

// The complete way to build the view: subviews, tap handling and a running spinner. The two
// factories below skip all of that.
std::shared_ptr<textReadView> textReadView::create() {
  auto view = std::make_shared<textReadView>(CGRectZero);
  view->setUp();
  std::weak_ptr<textReadView> weak = view;
  // The view holds the recognizer, and the recognizer holds this callback, so a strong capture
  // would keep the view alive forever.
  view->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer& r) {
    if (auto self = weak.lock()) self->handleTap(r);
  }));
  view->startActivityView();
  return view;
}

std::shared_ptr<textReadView> textReadView::createWithFrame(CGRect frame) {
  return std::make_shared<textReadView>(frame);
}

std::shared_ptr<textReadView> textReadView::createWithText(std::string text) {
  auto view = std::make_shared<textReadView>(CGRectZero);
  // Stored as given, without the paragraph conversion that setText applies.
  view->text_ = std::move(text);
  return view;
}

textReadView::textReadView(CGRect frame) : UIView(frame) {}

void textReadView::setUp() {
  const bool portrait = textReadViewPortrait();
  activity_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activity_->setFrame(portrait ? CGRectMake(141.5, 211.5, kSpinnerSide, kSpinnerSide)
                               : CGRectMake(221.5, 131.5, kSpinnerSide, kSpinnerSide));
  activity_->setHidden(true);
  textView_ = std::make_shared<UITextView>();
  textView_->setEditable(false);
  textView_->setBackgroundColor(UIColor::clearColor());
  // Landscape uses the same two measures with width and height swapped.
  textView_->setFrame(portrait ? CGRectMake(10, 0, kTextWidth, kTextHeight) : CGRectMake(10, 0, kTextHeight, kTextWidth));
  textView_->setExclusiveTouch(false);
  textView_->setTextContainerInset(UIEdgeInsetsMake(10, 0, 10, 0));
  textView_->setFont(getDefaultFontWithSize(15));
  textView_->setTextColor(UIColor::darkGrayColor());
  addSubview(textView_);
  addSubview(activity_);
}

// "<P>One</P>" becomes a tab, "One" and two line breaks. The order of the two passes doesn't
// matter, because the slash keeps the opening tag from matching inside the closing one.
std::string textReadView::convertParagraphs(const std::string& text) {
  return textReadViewReplaceTag(textReadViewReplaceTag(text, "<p>", "\t"), "</p>", "\n\n");
}

// Waits until the main queue has shown the text, so it must be called from another thread. The
// text is stored before the block is queued, as showText reads it from the field.
void textReadView::setText(const std::string& text) {
  text_ = convertParagraphs(text);
  std::weak_ptr<textReadView> weak = std::static_pointer_cast<textReadView>(sharedView());
  DispatchQueue::main().sync(
      [weak] {
        if (auto self = weak.lock()) self->showText();
      });
}

void textReadView::showText() {
  if (textView_) textView_->setText(text_);
  stopActivityView();
}

void textReadView::startActivityView() {
  if (!activity_) return;
  bringSubviewToFront(activity_.get());
  activity_->setHidden(false);
  activity_->startAnimating();
}

void textReadView::stopActivityView() {
  if (!activity_) return;
  activity_->stopAnimating();
  activity_->setHidden(true);
  // Moved behind the text view; startActivityView brings it forward again.
  sendSubviewToBack(activity_.get());
}

// The orientation argument is ignored in favour of the status bar's. The text view keeps its
// origin and takes the new size, and this view is then resized to match. Without subviews it
// returns true and changes nothing.
bool textReadView::AutorotateToInterfaceOrientation(UIInterfaceOrientation) {
  if (!textView_) return true;
  const bool portrait = textReadViewPortrait();
  CGRect text = textView_->frame();
  text.size = portrait ? CGSizeMake(kTextWidth, kTextHeight) : CGSizeMake(kTextHeight, kTextWidth);
  textView_->setFrame(text);
  activity_->setFrame(portrait ? CGRectMake(141.5, 211.5, kSpinnerSide, kSpinnerSide)
                               : CGRectMake(141.5, 131, kSpinnerSide, kSpinnerSide));
  CGRect own = frame();
  own.size = text.size;
  setFrame(own);
  setNeedsLayout();
  return true;
}

// Splits the width into a left sixth for the previous page, a right sixth for the next, and a
// middle that toggles the toolbar. At width 320, x = 53 goes back, x = 54 to 266 reaches the
// toolbar, and x = 267 goes forward.
void textReadView::handleTap(UIGestureRecognizer& recognizer) {
  if (recognizer.state() != UIGestureRecognizerStateEnded) return;
  auto delegate = delegate_.lock();
  if (!delegate) return;
  const CGFloat w = bounds().size.width;
  const CGFloat x = recognizer.locationInView(this).x;
  const auto width = static_cast<int64_t>(w);
  // Guards the remainder below against division by zero before the view has a width.
  if (width <= 0) return;
  const int64_t d = static_cast<int64_t>(x) % width;
  if (d <= width / 6) delegate->prevPage();
  else if (x > w / 6 && x < 5 * w / 6) delegate->changeToolbarState();
  else delegate->nextPage();
}

void textReadView::layoutSubviews() { setBackgroundColor(UIColor::clearColor()); }
