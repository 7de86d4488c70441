/*
 * Shows a book's document in the platform previewer by answering its questions itself: one item,
 * whose path is worked out from the book record when the previewer asks. The book therefore has to
 * be set before the previewer asks for the item. Once loaded, the screen registers itself as data
 * source and delegate, and GoBack undoes both before it leaves. The optional title bar and the tap
 * gesture are separate pieces joined through the bar's alpha, which tells the tap handler whether
 * to slide the bar in or out.
 */
#include "app/pagebook/screens/entry/UIPreviewViewController.h"

#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/ResourceRecords.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIToolbar.h"
#include "platform/ui/UITouch.h"

UIPreviewViewController::UIPreviewViewController() = default;
UIPreviewViewController::~UIPreviewViewController() = default;

// Without a book the answer is the private folder, the same as for a book whose status is not -1.
std::string UIPreviewViewController::work_dir() const {
  if (bookinfor_ && bookinfor_->m_n_status == -1) return AppHome::documentsPath();
  return AppHome::libraryPath() + "/" + BookFolders::kPrivateFolder;
}

// The status picks both the root folder and the file name, so the two branches have to stay in
// step with work_dir(). For example, status 0, folder "a", m_fvid "123" and a type in the office
// range give <private folder>/a/123 plus that type's extension. With no book the result is just
// the folder and a slash, which names no document.
std::string UIPreviewViewController::documentPath() const {
  if (!bookinfor_) return work_dir() + "/";
  const book_info& book = *bookinfor_;
  const std::string& name = book.m_n_status == -1 ? book.m_book_name : book.m_fvid;
  const int32_t type = book.m_n_bookType;
  // A range test, so it relies on the office type constants being consecutive from kTypeDoc to
  // kTypeXlsx.
  const bool office = type >= book_info::kTypeDoc && type <= book_info::kTypeXlsx;
  return work_dir() + "/" + book.m_file_dir + "/" + name + (office ? ResourceRecords::fileExtension(type) : "");
}

long UIPreviewViewController::numberOfPreviewItemsInPreviewController(QLPreviewController&) { return 1; }

// The index is ignored because there is only one item. The book's name goes along as the title,
// since the file itself may be named by m_fvid.
QLPreviewItem UIPreviewViewController::previewItemAtIndex(QLPreviewController&, long) {
  return QLPreviewItem::fileItem(documentPath(), bookinfor_ ? bookinfor_->m_book_name : std::string());
}

bool UIPreviewViewController::previewControllerShouldOpenURL(QLPreviewController&, const std::string&,
                                                             const QLPreviewItem&) {
  return true;
}

void UIPreviewViewController::viewDidLoad() {
  QLPreviewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  setAutomaticallyAdjustsScrollViewInsets(false);
  // The data source and delegate interfaces are separate bases of this class, so the shared
  // pointer is first cast down to the class and then up to each of them.
  auto self = std::static_pointer_cast<UIPreviewViewController>(sharedController());
  setDataSource(std::static_pointer_cast<QLPreviewControllerDataSource>(self));
  setDelegate(std::static_pointer_cast<QLPreviewControllerDelegate>(self));
  // Chosen after the data source is in place, because the index refers to the items that source
  // supplies.
  setCurrentPreviewItemIndex(0);
}

// Pairs with viewWillDisappear: the navigation bar is visible only while this screen is, and both
// switches are made without animation. Outside a navigation stack neither does anything to a bar.
void UIPreviewViewController::viewDidAppear(bool animated) {
  QLPreviewController::viewDidAppear(animated);
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(false, false);
}

void UIPreviewViewController::viewWillDisappear(bool animated) {
  QLPreviewController::viewWillDisappear(animated);
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
}

void UIPreviewViewController::GoBack() {
  setDataSource({});
  setDelegate({});
  UINavigationController* stack = navigationController();
  // A stack's root cannot be popped, so popping needs at least two controllers. With a single one
  // the screen is dismissed if it was presented, and otherwise stays where it is.
  if (stack && stack->viewControllers().size() > 1) {
    stack->popViewControllerAnimated(true);
  } else if (presentingViewController()) {
    dismissViewControllerAnimated(true);
  }
}

// Builds the bar once; later calls return at the first line. The title is read here, so it has to
// be set beforehand to appear in the label; an empty title falls back to the book's name.
void UIPreviewViewController::createTopToolbar() {
  if (topToolbar_) return;
  const CGFloat width = view()->bounds().size.width;
  topToolbar_ = std::make_shared<UIToolbar>(CGRectMake(0, 0, width, kTopToolbarHeight));
  topToolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  auto background = std::make_shared<UIView>(topToolbar_->bounds());
  background->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  if (auto pattern = UIImage::imageNamed("Folivant.bundle/standard_toolbar_background_ios7.png")) {
    background->setBackgroundColor(UIColor::colorWithPatternImage(pattern));
  } else {
    background->setBackgroundColor(UIColor::colorWithWhite(0.97));
  }
  topToolbar_->addSubview(background);

  // Centres a label 200 wide: at a width of 320 it starts at x = 60. With a bar height of 64 it
  // covers y from 22 to 62. The two flexible margins keep it centred when the width changes.
  titleLabel_ = std::make_shared<UILabel>(CGRectMake((width - 200) / 2, kTopToolbarHeight - 42, 200, 40));
  titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  titleLabel_->setFont(UIFont::systemFontOfSize(14));
  titleLabel_->setTextColor(UIColor::colorWithWhite(0.2));
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setText(!topToolbarTitle_.empty() ? topToolbarTitle_
                                                 : (bookinfor_ ? bookinfor_->m_book_name : std::string()));
  topToolbar_->addSubview(titleLabel_);

  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, kTopToolbarHeight - 37, 40, 30));
  back->setImage(UIImage::imageNamed("Folivant.bundle/pdg_goback.png"), UIControlStateNormal);
  if (back->imageView()) back->imageView()->setContentMode(UIViewContentModeScaleAspectFit);
  back->addTarget(std::static_pointer_cast<UIPreviewViewController>(sharedController()), &UIPreviewViewController::GoBack,
                  UIControlEventTouchUpInside);
  topToolbar_->addSubview(back);
  view()->addSubview(topToolbar_);
}

// Adds the recognizer at most once. The screen is also its delegate, so shouldReceiveTouch filters
// touches before handelSingleTap can run.
void UIPreviewViewController::addSingleTapGesture() {
  if (singleTap_) return;
  auto self = std::static_pointer_cast<UIPreviewViewController>(sharedController());
  singleTap_ = std::make_shared<UITapGestureRecognizer>(self, &UIPreviewViewController::handelSingleTap);
  singleTap_->setNumberOfTapsRequired(1);
  singleTap_->setNumberOfTouchesRequired(1);
  singleTap_->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self));
  view()->addGestureRecognizer(singleTap_);
}

bool UIPreviewViewController::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  const CGFloat width = view()->bounds().size.width;
  // Guards the division below while the view has no width yet.
  if (width <= 0) return false;
  const CGFloat share = touch.locationInView(view()).x / width;
  // Both ends are exclusive. At a width of 400, x = 200 gives 0.5 and is taken, while x = 280
  // gives 0.7 and is left alone. The back button ends at x = 40, so at that width its touches fall
  // outside the band.
  return share > 0.3 && share < 0.6;
}

void UIPreviewViewController::handelSingleTap() {
  if (!topToolbar_) return;
  // The exact comparisons work because showTopToolbar and hideTopToolbar set the alpha only to 1
  // or 0, never to a value in between.
  if (topToolbar_->alpha() == 1) {
    hideTopToolbar();
  } else if (topToolbar_->alpha() == 0) {
    showTopToolbar();
  }
}

// Slides the bar up by its own height and makes it transparent only once the slide has ended, so
// it stays visible on the way out. Until then the alpha still reads 1.
void UIPreviewViewController::hideTopToolbar() {
  if (!topToolbar_) return;
  // The animation blocks hold the bar weakly, so a pending animation does not keep it alive after
  // the screen has gone.
  std::weak_ptr<UIView> bar = topToolbar_;
  UIView::animateWithDuration(
      0.2,
      [bar] {
        if (auto view = bar.lock()) {
          CGRect frame = view->frame();
          frame.origin.y = -kTopToolbarHeight;
          view->setFrame(frame);
        }
      },
      [bar](bool) {
        if (auto view = bar.lock()) view->setAlpha(0);
      });
}

void UIPreviewViewController::showTopToolbar() {
  if (!topToolbar_) return;
  // Set outside the animation, so the bar is already opaque when it starts to slide in.
  topToolbar_->setAlpha(1);
  std::weak_ptr<UIView> bar = topToolbar_;
  UIView::animateWithDuration(0.2, [bar] {
    if (auto view = bar.lock()) {
      CGRect frame = view->frame();
      frame.origin.y = 0;
      view->setFrame(frame);
    }
  });
}

void UIPreviewViewController::logViewTreeForPreviewViewController() {
  // Walks upwards from the parent of the screen's view and stops before the topmost view, which
  // has no superview. With window > A > B > view, it logs B and then A as levels, but not the
  // window.
  for (UIView* level = view()->superview(); level && level->superview(); level = level->superview()) {
    Log::info("superview class is " + level->className());
    for (const auto& subview : level->subviews()) {
      Log::info("subview class is " + subview->className());
      for (const auto& recognizer : subview->gestureRecognizers()) {
        // Through the reference typeid reports the recognizer's dynamic type; the text of name()
        // depends on the compiler.
        const auto& kind = *recognizer;
        Log::info("gestureRecognizer class is " + std::string(typeid(kind).name()));
      }
    }
  }
}
