/*
 * Builds the shared form of the composers and moves its lower part with the keyboard. viewDidLoad
 * creates the fields and bars, then lets the subclass add its buttons through createButtons. A
 * subclass starts the keyboard observer itself; from then on both keyboard notifications end in
 * layoutForKeyboard, until backAction or the destructor removes the observer. For publishing, a
 * subclass can take the checked input from typedTexts and bracket its work with showOverlay and
 * hideOverlay.
 */
#include "app/course/screens/older/DiscussComposerScreen.h"

#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/screens/pages/CourseScreenRoot.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

// One device pixel in points, for the thinnest separator: 0.5 at scale 2.
CGFloat composerPixel() { return 1.0 / UIScreen::mainScreen().scale(); }

}  // namespace

// Removal works from the plain address and the observing_ flag, so it can still run here, where a
// shared pointer to the screen can no longer be obtained.
DiscussComposerScreen::~DiscussComposerScreen() { removeKeyBoardObserver(); }

void DiscussComposerScreen::viewDidLoad() {
  QMViewController::viewDidLoad();
  auto [root, W, H, bar] = CourseScreenRoot::of(*this, ScreenParts::barHeight());
  const CGFloat pixel = composerPixel();
  auto self = std::static_pointer_cast<DiscussComposerScreen>(sharedController());
  // For the back handler: the toolbar belongs to the screen's own view, so a strong capture there
  // would form a cycle.
  const std::weak_ptr<DiscussComposerScreen> weak = self;

  titleField_ = std::make_shared<UITextField>(CGRectMake(10, bar, W - 20, 30));
  titleField_->setPlaceholder("标题");
  titleField_->setFont(getDefaultFontWithSize(14));
  titleField_->setTextColor(UIColor::blackColor());
  titleField_->setTextAlignment(NSTextAlignmentLeft);
  titleField_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  titleField_->setDelegate(self);
  root.addSubview(titleField_);

  auto toolbar = DiscussScreenParts::addTitleBar(root, screenTitle(), [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  });

  auto line = std::make_shared<UIView>(CGRectMake(0, bar + 30, W, pixel));
  line->setBackgroundColor(UIColor::colorWithRGB255(229, 229, 229));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  root.addSubview(line);

  const CGFloat top = bar + 30 + pixel;
  // The 15 and 44 leave room for the strip and the bottom bar. With a bar of 64, scale 2 and H =
  // 568, top is 94.5 and the height 414.5, so the text ends at 509, where the strip starts.
  contentView_ = std::make_shared<UITextView>(CGRectMake(10, top, W - 20, H - top - 15 - 44));
  contentView_->setFont(getDefaultFontWithSize(14));
  contentView_->setTextColor(UIColor::blackColor());
  contentView_->setBackgroundColor(UIColor::clearColor());
  // When the root view resizes, the text view takes up the change in height while the strip and
  // bottom bar keep to the lower edge.
  contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  contentView_->setDelegate(self);
  root.addSubview(contentView_);

  placeholder_ = std::make_shared<UILabel>(CGRectMake(10, top, W - 20, 30));
  placeholder_->setText(contentPlaceholder());
  placeholder_->setTextColor(UIColor::lightGrayColor());
  placeholder_->setFont(getDefaultFontWithSize(14));
  placeholder_->setBackgroundColor(UIColor::clearColor());
  // The label lies over the text view, so it must let touches through for a tap there to start
  // editing.
  placeholder_->setUserInteractionEnabled(false);
  root.addSubview(placeholder_);

  spaceView_ = std::make_shared<UIView>(CGRectMake(0, H - 59, W, 15));
  spaceView_->setBackgroundColor(UIColor::colorWithRGB255(229, 229, 229));
  spaceView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  root.addSubview(spaceView_);

  bottomBar_ = std::make_shared<UIView>(CGRectMake(0, H - 44, W, 44));
  bottomBar_->setBackgroundColor(UIColor::colorWithRGB255(243, 245, 247));
  bottomBar_->layer().setBorderWidth(0.5);
  bottomBar_->layer().setBorderColor(UIColor::colorWithRGB255(229, 229, 229));
  bottomBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  root.addSubview(bottomBar_);
  // Comes last because the subclass receives both bars and may rely on the fields above.
  createButtons(*toolbar, *bottomBar_);
}

void DiscussComposerScreen::backAction() {
  removeKeyBoardObserver();
  // Only drops the reference; hideOverlay is what takes the overlay off the view.
  hud_.reset();
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void DiscussComposerScreen::hideKeyboard() {
  titleField_->resignFirstResponder();
  contentView_->resignFirstResponder();
}

bool DiscussComposerScreen::textFieldShouldReturn(UITextField&) {
  // Return closes the keyboard whichever of the two inputs has the focus.
  hideKeyboard();
  return true;
}

void DiscussComposerScreen::textViewDidBeginEditing(UITextView&) { placeholder_->setHidden(true); }

void DiscussComposerScreen::textViewDidEndEditing(UITextView& textView) {
  // Tests the raw text, so typed blanks alone keep the placeholder hidden, although typedTexts
  // counts them as no content.
  if (textView.text().empty()) placeholder_->setHidden(false);
}

std::string DiscussComposerScreen::cutTitle() const { return Strings::trimWhitespaceAndNewlines(titleField_->text()); }

std::string DiscussComposerScreen::cutContent() const {
  return Strings::trimWhitespaceAndNewlines(contentView_->text());
}

std::optional<DiscussComposerScreen::TypedTexts> DiscussComposerScreen::typedTexts(const char* noTitleText) const {
  TypedTexts typed{cutTitle(), cutContent()};
  // The title is checked first, so with both missing only its alert appears.
  if (typed.title.empty()) {
    DiscussScreenParts::alert(noTitleText);
    return std::nullopt;
  }
  if (typed.content.empty()) {
    DiscussScreenParts::alert("请输入内容");
    return std::nullopt;
  }
  return typed;
}

void DiscussComposerScreen::showOverlay() {
  hud_ = ProgressHUD::showHUDAddedTo(*view(), true);
  hud_->setLabelText(DiscussScreenParts::kWaitText);
  hud_->setBackgroundColor(UIColor::colorWithWhite(0, 0.3));
}

void DiscussComposerScreen::hideOverlay() {
  // Without an overlay this does nothing, so it may be called on any path that ends a publication.
  if (!hud_) return;
  // Set before hiding, so that hide also takes the overlay out of the view.
  hud_->setRemoveFromSuperViewOnHide(true);
  hud_->hide(false);
  hud_.reset();
}

void DiscussComposerScreen::addKeyBoardObserver() {
  // The flag makes repeated calls harmless: a second registration would run the layout twice for
  // each notification.
  if (observing_) return;
  observing_ = true;
  auto self = std::static_pointer_cast<DiscussComposerScreen>(sharedController());
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self, &DiscussComposerScreen::keyboardWillShow, UIKeyboard::kWillShowNotification);
  center.addObserver(self, &DiscussComposerScreen::keyboardWillHide, UIKeyboard::kWillHideNotification);
}

void DiscussComposerScreen::removeKeyBoardObserver() {
  if (!observing_) return;
  observing_ = false;
  NSNotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

void DiscussComposerScreen::keyboardWillShow(const NSNotification& notification) {
  // Uses the end frame, the keyboard's size once its animation is over.
  const CGFloat k = UIKeyboardFrameFromUserInfo(notification.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height;
  layoutForKeyboard(k, UIKeyboard::kAnimationDuration);
}

void DiscussComposerScreen::keyboardWillHide(const NSNotification&) {
  layoutForKeyboard(0, UIKeyboard::kAnimationDuration);
}

void DiscussComposerScreen::layoutForKeyboard(CGFloat k, double duration) {
  // Before the view is loaded the text view, strip and bar do not exist yet.
  if (!isViewLoaded()) return;
  const CGFloat W = view()->bounds().size.width;
  const CGFloat H = view()->bounds().size.height;
  // Must equal the top computed in viewDidLoad, or the text view's lower edge would no longer meet
  // the strip.
  const CGFloat top = ScreenParts::barHeight() + 30 + composerPixel();
  UIView::animateWithDuration(duration, [this, W, H, k, top] {
    CGRect text = contentView_->frame();
    // The three frames shift by the same k. With H = 568, top = 94.5 and k = 216 the text height
    // is 198.5, the strip starts at 293 and the bar at 308; k = 0 restores the first layout.
    text.size.height = H - top - 15 - 44 - k;
    contentView_->setFrame(text);
    spaceView_->setFrame(CGRectMake(0, H - 59 - k, W, 15));
    bottomBar_->setFrame(CGRectMake(0, H - 44 - k, W, 44));
  });
}
