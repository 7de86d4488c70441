/*
 * Builds the about page in code: a scrolling part with logo, description and three rows, a title
 * bar, and an overlay with the QR picture that stays hidden until asked for. install() registers
 * the makers for this page and its guide, and must run before ScreenMakers is asked for either. A
 * row turns grey on touch down; a release outside whitens it at once, while a release inside runs
 * its action and whitens it after a short delay. The overlay is built once and then shown and
 * hidden by two animations that share backdrop_ and panel_.
 */
#include "app/me/screens/AboutViewController.h"

#include "app/me/data/records/MeScreenRequests.h"
#include "app/me/screens/UserGuideViewController.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ConfigUtil.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSBundle.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextView.h"

namespace {

bool aboutModernSystem() { return DeviceProfile::current().systemMajorVersion() >= 7; }
// The extra 20 points cover the status bar, under which views lie from system 7 on.
CGFloat aboutBarHeight() { return aboutModernSystem() ? 64 : 44; }
// Phones before the 4.7-inch generation.
bool aboutSmallPhone() { return UIScreen::mainScreen().bounds().size.width < 375; }
UIColor aboutDarkText() { return UIColor::colorWithWhite(0.2); }
// A scale below 1 counts as 1, so the division cannot meet a zero.
CGFloat aboutHairline() { return 1.0 / std::max<CGFloat>(1, UIScreen::mainScreen().scale()); }

std::shared_ptr<UIView> aboutLine(CGRect frame) {
  auto view = std::make_shared<UIView>(frame);
  view->setBackgroundColor(UIColor::colorWithWhite(0.85));
  return view;
}

}  // namespace

void AboutViewController::install() {
  ScreenMakers::registerRequest<AboutRequest>([](const AboutRequest&) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<AboutViewController>());
  });
  // toggleIntroduce makes the guide through ScreenMakers, so its maker is registered together with
  // this page.
  UserGuideViewController::install();  // "功能介绍"
}

AboutViewController::AboutViewController() = default;

AboutViewController::~AboutViewController() {
  // Detaches the delegate, since the scroll view may outlive this screen when something else still
  // holds it. The pointer is null if the view never loaded.
  if (scrollView_) scrollView_->setDelegate({});
}

std::shared_ptr<AboutViewController> AboutViewController::self() {
  return std::static_pointer_cast<AboutViewController>(sharedController());
}

std::string AboutViewController::storeAddress() {
  return ConfigUtil::StringWithKey("appItunesURL", ConfigUtil::kAppAboutKey);
}

// Later subviews lie on top, so the order sets the layers: scrolling content, then the title bar,
// then the overlay that covers both.
void AboutViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  const CGSize size = view()->bounds().size;
  view()->setBackgroundColor(UIColor::colorWithRGB255(240, 241, 243));
  scrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, aboutBarHeight(), size.width, size.height - aboutBarHeight()));
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  scrollView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(self()));
  view()->addSubview(scrollView_);
  buildContent();

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, size.width, aboutBarHeight()));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  toolbar_->setBoldTitleFont(true);
  toolbar_->setFont(UIFont::boldSystemFontOfSize(ToolbarWithTitle::largeTitleFontSize()));
  toolbar_->setTitle(kTitle);
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, aboutModernSystem() ? 29 : 9, 65, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back->setImageEdgeInsets(UIEdgeInsets{0, 0, 0, 37});
  // The handlers capture the screen weakly, because it owns the views that own them and a strong
  // capture would keep it alive for good.
  std::weak_ptr<AboutViewController> weak = self();
  back->addTarget(
      [weak](UIControl&, UIEvent*) {
        auto about = weak.lock();
        // Covers both a screen already gone and one outside a navigation controller; either way
        // nothing is popped.
        if (auto* nav = about ? about->navigationController() : nullptr) nav->popViewControllerAnimated(true);
      },
      UIControlEventTouchUpInside);
  toolbar_->addSubview(back);
  view()->addSubview(toolbar_);
  buildQRCodeView();
}

void AboutViewController::buildContent() {
  const CGFloat width = scrollView_->bounds().size.width;
  auto logo = std::make_shared<UIImageView>(CGRectMake((width - 70) / 2, 30, 70, 70));
  logo->setImage(UIImage::imageNamed("about_logo.png"));
  scrollView_->addSubview(logo);
  const NSBundle bundle = NSBundle::mainBundle();
  auto name = ScreenParts::label(CGRectMake(0, 115, width, 22), bundle.displayName() + " " + bundle.shortVersion(), 18,
                         aboutDarkText());
  name->setTextAlignment(NSTextAlignmentCenter);
  scrollView_->addSubview(name);

  // The height of 20 is provisional. The real one is known only once the attributed text is set
  // and contentSize can be read for this width.
  description_ = std::make_shared<UITextView>(CGRectMake(15, 115 + 22 + 8, width - 30, 20));
  description_->setEditable(false);
  description_->setScrollEnabled(false);
  description_->setBackgroundColor(UIColor::clearColor());
  NSParagraphStyle paragraph;
  paragraph.lineSpacing = 7;
  description_->setAttributedText(NSAttributedString(
      "\u3000\u3000" + ConfigUtil::StringWithKey("appAbstract", ConfigUtil::kAppAboutKey),
      NSAttributes{{NSFontAttributeName, getDefaultFontWithSize(14)},
                   {NSForegroundColorAttributeName, aboutDarkText()},
                   {NSParagraphStyleAttributeName, paragraph}}));
  CGRect frame = description_->frame();
  frame.size.height = description_->contentSize().height;
  description_->setFrame(frame);
  scrollView_->addSubview(description_);

  // frame is the local copy with the measured height, so the card starts where the text ends,
  // however long the text is.
  const CGFloat top = CGRectGetMaxY(frame);
  card_ = std::make_shared<UIView>(CGRectMake(0, top, width, 3 * kRowHeight));
  card_->setBackgroundColor(UIColor::whiteColor());
  // titles and actions are matched by index: row 0 takes the first of each. A new row needs an
  // entry in both, a place in rows_, and the literal 3 changed in the card height, the loop and
  // the bottom line.
  const char* titles[] = {kIntroduceTitle, kScoreTitle, kShareTitle};
  void (AboutViewController::*actions[])(UIControl&) = {&AboutViewController::toggleIntroduce,
                                                        &AboutViewController::toggleScore,
                                                        &AboutViewController::toggleQRCodeShare};
  std::weak_ptr<AboutViewController> weak = self();
  for (int i = 0; i < 3; ++i) {
    auto row = std::make_shared<UIControl>(CGRectMake(0, i * kRowHeight, width, kRowHeight));
    row->setBackgroundColor(UIColor::whiteColor());
    row->addSubview(ScreenParts::label(CGRectMake(15, 0, width - 60, kRowHeight), titles[i], 15, aboutDarkText()));
    auto chevron = std::make_shared<UIImageView>(CGRectMake(width - 15 - 8, (kRowHeight - 13) / 2, 8, 13));
    chevron->setImage(UIImage::imageNamed("group_into_next.png"));
    row->addSubview(chevron);
    // Copied by value into the handler, because the actions array is gone when buildContent
    // returns.
    const auto action = actions[i];
    row->addTarget(
        [weak, action](UIControl& control, UIEvent*) {
          if (auto about = weak.lock()) ((*about).*action)(control);
        },
        UIControlEventTouchUpInside);
    row->addTarget(
        [weak](UIControl& control, UIEvent*) {
          if (auto about = weak.lock()) about->tuchDownInside(control);
        },
        UIControlEventTouchDown);
    row->addTarget(
        [weak](UIControl& control, UIEvent*) {
          if (auto about = weak.lock()) about->tuchUpOutside(control);
        },
        UIControlEventTouchUpOutside);
    card_->addSubview(row);
    rows_[i] = row;
    // Rows 1 and 2 get an inset line at their top, which separates three rows with two lines; the
    // full-width lines at the card's edges are added after the loop.
    if (i > 0) card_->addSubview(aboutLine(CGRectMake(15, i * kRowHeight, width - 15, aboutHairline())));
  }
  card_->addSubview(aboutLine(CGRectMake(0, 0, width, aboutHairline())));
  card_->addSubview(aboutLine(CGRectMake(0, 3 * kRowHeight - aboutHairline(), width, aboutHairline())));
  scrollView_->addSubview(card_);
  // The page ends 30 points below the rows.
  scrollView_->setContentSize(CGSizeMake(width, CGRectGetMaxY(card_->frame()) + 30));
}

// Builds the overlay as a full-screen button with the panel inside it. All of it exists from the
// first load, so showing it later only changes visibility, colour and scale.
void AboutViewController::buildQRCodeView() {
  const CGSize size = view()->bounds().size;
  backdrop_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backdrop_->setFrame(CGRectMake(0, 0, size.width, size.height));
  backdrop_->setBackgroundColor(UIColor::clearColor());
  std::weak_ptr<AboutViewController> weak = self();
  backdrop_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto about = weak.lock()) about->closeQRCodeView();
      },
      UIControlEventTouchUpInside);
  const bool small = aboutSmallPhone();
  const CGFloat height = small ? 340 : 356;
  panel_ = std::make_shared<UIView>(CGRectMake(25, aboutModernSystem() ? 124 : 104, size.width - 50, height));
  panel_->setBackgroundColor(UIColor::whiteColor());
  panel_->layer().setCornerRadius(2);
  // With interaction off, a touch on the panel goes to the backdrop button beneath, so a tap on
  // the QR picture closes the overlay just as a tap beside it does.
  panel_->setUserInteractionEnabled(false);
  const CGFloat panelWidth = size.width - 50;
  auto heading = ScreenParts::label(CGRectMake(0, 32, panelWidth, 24), kQRHeading, small ? 16 : 19, aboutDarkText());
  heading->setTextAlignment(NSTextAlignmentCenter);
  panel_->addSubview(heading);
  // The top is the heading's 32 plus its height of 24 plus a gap of 32, so the picture spans 88 to
  // 264.
  auto qr = std::make_shared<UIImageView>(CGRectMake((panelWidth - 176) / 2, 32 + 24 + 32, 176, 176));
  if (const std::string image = ConfigUtil::appDownloadQRCode(); !image.empty()) qr->setImage(UIImage::imageNamed(image));
  panel_->addSubview(qr);
  // The caption ends 35 points above the panel's lower edge in both sizes: 340 - 305 and 356 -
  // 321.
  const CGFloat captionBottom = small ? 305 : 321;
  auto caption = ScreenParts::label(CGRectMake(0, captionBottom - 20, panelWidth, 20), kQRCaption, small ? 14 : 16,
                            UIColor::colorWithWhite(0.4));
  caption->setTextAlignment(NSTextAlignmentCenter);
  panel_->addSubview(caption);
  backdrop_->addSubview(panel_);
  // Hidden before it is added, or the clear button would swallow the touches meant for the page.
  setQRCodeView(true);
  view()->addSubview(backdrop_);  // above the title bar, so the back button waits for it
}

void AboutViewController::setQRCodeView(bool hidden) {
  backdrop_->setHidden(hidden);
  panel_->setHidden(hidden);
}

// Sets the starting look first, then unhides, then animates, so the panel does not flash at full
// size.
void AboutViewController::showQRCodeView() {
  view()->bringSubviewToFront(backdrop_.get());
  panel_->layer().setOpacity(0.5);
  panel_->setAlpha(0);
  panel_->setTransform(CGAffineTransformMakeScale(0.6, 0.6));
  backdrop_->setBackgroundColor(UIColor::clearColor());
  setQRCodeView(false);
  // The animation blocks hold the two views themselves, not the screen, so they stay valid if the
  // screen goes away meanwhile.
  auto backdrop = backdrop_;
  auto panel = panel_;
  UIView::animateWithDuration(
      0.25, 0.1, 0,
      [backdrop, panel] {
        backdrop->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
        panel->layer().setOpacity(1);
        panel->setAlpha(1);
        // Grows past full size, and the completion block brings it back, which gives a small
        // bounce. A panel 325 points wide goes from 195 to 422.5 and settles at 325.
        panel->setTransform(CGAffineTransformMakeScale(1.3, 1.3));
      },
      [panel](bool) { UIView::animateWithDuration(0.25, [panel] { panel->setTransform(CGAffineTransformIdentity); }); });
}

// Plays the opening backwards. The views are hidden only in the completion block, since hiding
// them first would cut off the fade; until then the backdrop still covers the page.
void AboutViewController::closeQRCodeView() {
  auto backdrop = backdrop_;
  auto panel = panel_;
  std::weak_ptr<AboutViewController> weak = self();
  UIView::animateWithDuration(
      0.25, 0.1, 0,
      [backdrop, panel] {
        backdrop->setBackgroundColor(UIColor::clearColor());
        panel->setTransform(CGAffineTransformMakeScale(0.6, 0.6));
        panel->layer().setOpacity(0);
        panel->setAlpha(0);
      },
      [weak](bool) {
        // If the screen is gone by the end of the fade, there is nothing left to hide.
        if (auto about = weak.lock()) about->setQRCodeView(true);
      });
}

void AboutViewController::tuchDownInside(UIControl& row) { row.setBackgroundColor(UIColor::colorWithWhite(0.851)); }

void AboutViewController::tuchUpOutside(UIControl& row) { row.setBackgroundColor(UIColor::whiteColor()); }

void AboutViewController::tuchUpOutsideAllButton() {
  // The entries are null until buildContent has filled them.
  for (const auto& row : rows_)
    if (row) row->setBackgroundColor(UIColor::whiteColor());
}

// Whitens the row after kHighlightDelay, so that even a quick tap leaves the grey visible for a
// moment. The row is held weakly, so a page closed in between is not kept alive by the timer.
void AboutViewController::clearHighlightLater(UIControl& row) {
  std::weak_ptr<UIView> weak = row.sharedView();
  DispatchQueue::main().asyncAfter(kHighlightDelay, [weak] {
    if (auto view = weak.lock()) view->setBackgroundColor(UIColor::whiteColor());
  });
}

// The highlight is cleared even when there is no navigation controller and nothing is pushed, or
// the row would stay grey.
void AboutViewController::toggleIntroduce(UIControl& row) {
  if (auto* nav = navigationController()) {
    auto guide = ScreenMakers::make(UserGuideRequest{});
    guide->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(guide, true);
  }
  clearHighlightLater(row);
}

void AboutViewController::toggleScore(UIControl& row) {
  const std::string address = storeAddress();
  // Without a store address the user gets a notice, kept in alert_ beyond this call; otherwise the
  // system opens the address outside this page.
  if (address.empty()) {
    alert_ = UIAlertView::create("", kNotOnlineText, {}, "确定");
    alert_->show();
  } else {
    SystemOpener::shared().open(address);
  }
  clearHighlightLater(row);
}

void AboutViewController::toggleQRCodeShare(UIControl& row) {
  // Returns as soon as the animation has started, so the row turns white while the overlay is up.
  showQRCodeView();
  clearHighlightLater(row);
}
