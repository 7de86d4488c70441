/*
 * Remote control for a slide show on a PC: the user picks a PC, the file is uploaded, and taps or
 * drags then turn the slides while the picture of the coming slide is shown. Connecting, uploading
 * and slide commands block, so they run on `queue_`, and their results return to the main queue.
 * Queued blocks hold the screen weakly and do nothing once it is gone. The shared `closing_` flag
 * tells work in progress to give up.
 */
#include "app/projector/screens/ProjectorPPTViewController.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/projector/data/ProjectorPorts.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

// Waits on the calling worker for clock time (virtual in tests).
void pptWorkerWait(double seconds) { RunLoop::current().runMode(NSDefaultRunLoopMode, Clock::nowSeconds() + seconds); }

}  // namespace

std::shared_ptr<ProjectorPPTViewController> ProjectorPPTViewController::initWithPPTFilePath(std::string path) {
  return std::shared_ptr<ProjectorPPTViewController>(new ProjectorPPTViewController(std::move(path)));
}

// The display was given the same flag in `viewDidLoad`, so work that still holds it sees the end
// even after the screen is gone.
ProjectorPPTViewController::~ProjectorPPTViewController() { closing_->store(true); }

std::shared_ptr<ProjectorPPTViewController> ProjectorPPTViewController::self() {
  return std::static_pointer_cast<ProjectorPPTViewController>(sharedController());
}

void ProjectorPPTViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::blackColor());
  const CGRect screen = UIScreen::mainScreen().bounds();
  const CGFloat width = screen.size.width, height = screen.size.height;
  // The screen owns the views and they own their handlers; a strong reference in a handler would
  // form a cycle and keep the screen alive.
  std::weak_ptr<ProjectorPPTViewController> weak = self();

  const ProjectorPorts ports = ProjectorPorts::current();
  display_ = ControlPPTDisplay::create(ports.phonePort, ports.pcPort, ports.listenAddress);
  display_->setDelegate(std::weak_ptr<ControlPPTDelegate>(self()));
  display_->setExitSymbolAddress(closing_);

  // Leaves a tenth of the height free above and below, the upper strip being for the label and the
  // end button.
  picture_ = std::make_shared<UIImageView>(CGRectMake(0, height * 0.1, width, height * 0.8));
  picture_->setContentMode(UIViewContentModeScaleAspectFit);
  picture_->setBackgroundColor(UIColor::blackColor());
  // Image views ignore touches by default, so the recognizers below would get none without this.
  picture_->setUserInteractionEnabled(true);
  picture_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto s = weak.lock()) s->nextPosition();
  }));
  picture_->addGestureRecognizer(std::make_shared<UIPanGestureRecognizer>([weak](UIGestureRecognizer& r) {
    if (auto s = weak.lock()) s->pan(r);
  }));
  root.addSubview(picture_);

  const CGFloat fontSize = UIFont::systemFontSize() * 1.2;
  label_ = std::make_shared<UILabel>(CGRectMake(width * 0.3, height * 0.048, width * 0.3, fontSize + 10));
  label_->setFont(getDefaultFontWithSize(fontSize));
  label_->setTextColor(UIColor::whiteColor());
  label_->setTextAlignment(NSTextAlignmentCenter);
  label_->setText(kNextLabel);
  root.addSubview(label_);

  endButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  endButton_->setTitle(std::string(kEndTitle), UIControlStateNormal);
  endButton_->setBackgroundColor(UIColor::blackColor());
  endButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  endButton_->sizeToFit();
  const CGSize titleSize = endButton_->frame().size;
  // Pads the fitted size and puts the button flush right: a fitted 40 × 30 becomes 70 × 40 at x =
  // width - 70.
  const CGSize buttonSize = CGSizeMake(titleSize.width + 30, titleSize.height + 10);
  endButton_->setFrame(CGRectMake(root.bounds().size.width - buttonSize.width, root.bounds().size.height * 0.05,
                                  buttonSize.width, buttonSize.height));
  endButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto s = weak.lock()) s->buttonEndTouchDown();
  }, UIControlEventTouchDown, this);
  root.addSubview(endButton_);

  overlay_ = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
  overlay_->setBackgroundColor(UIColor::colorWithWhite(0, 0.3));
  overlay_->setUserInteractionEnabled(true);  // swallows the touches under it
  const CGFloat side = width * 0.2;
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhiteLarge);
  // Places the spinner's lower edge at mid-height, above the text. On 320 × 568 the side is 64, so
  // x is 128 and y is 252 - 32 = 220; the spinner ends at 284 and the text starts at 294.
  spinner_->setFrame(CGRectMake((width - side) / 2, (height - side) / 2 - side / 2, side, side));
  overlay_->addSubview(spinner_);
  overlay_->setHidden(true);
  root.addSubview(overlay_);
  waitText_ = std::make_shared<UILabel>(CGRectMake(0, height / 2 + 10, width, 30));
  waitText_->setTextColor(UIColor::whiteColor());
  waitText_->setTextAlignment(NSTextAlignmentCenter);
  waitText_->setHidden(true);
  root.addSubview(waitText_);
}

void ProjectorPPTViewController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  // The view appears again when the PC list is dismissed; without the flag the list would come
  // straight back.
  if (listShownOnce_) return;
  listShownOnce_ = true;
  displaySelectViewController();
}

void ProjectorPPTViewController::displaySelectViewController() {
  auto list = ProjectorSelectViewController::create(1);
  list->setDelegate(std::weak_ptr<ProjectorSelectViewControllerDelegte>(self()));
  presentViewController(list, true);
}

void ProjectorPPTViewController::selecteIP(ProjectorSelectViewController& list, const std::string& ip) {
  list.closeViewController();
  setIPAndConnect(ip);
}

void ProjectorPPTViewController::ProjectorSelectViewControllerBackButtonTouch(ProjectorSelectViewController&) {
  std::weak_ptr<ProjectorPPTViewController> weak = self();
  // The short delay lets this callback return to the list before the screen starts to end.
  RunLoop::main().performAfter(0.1, [weak] {
    if (auto s = weak.lock()) s->buttonEndTouchDown();
  });
}

// Main queue only, as it changes views. `waitShown_` is also what `waitForSlides` watches, so
// hiding the overlay ends that wait.
void ProjectorPPTViewController::changeWaitStatusToHide(bool hide) {
  waitShown_ = !hide;
  overlay_->setHidden(hide);
  waitText_->setHidden(hide);
  if (hide) {
    spinner_->stopAnimating();
    return;
  }
  // Showing clears the text, so callers set theirs after this call.
  waitText_->setText("");
  view()->bringSubviewToFront(overlay_.get());
  view()->bringSubviewToFront(waitText_.get());
  // Raised last, above the overlay that swallows touches, so the user can still end during a wait.
  view()->bringSubviewToFront(endButton_.get());
  spinner_->startAnimating();
}

// Changes the text alone; whether it is visible stays with `changeWaitStatusToHide`.
void ProjectorPPTViewController::showWaitOnMain(const std::string& text) {
  std::weak_ptr<ProjectorPPTViewController> weak = self();
  DispatchQueue::main().async([weak, text] {
    if (auto s = weak.lock()) s->waitText_->setText(text);
  });
}

void ProjectorPPTViewController::setIPAndConnect(const std::string& ip) {
  display_->setIp(ip);
  changeWaitStatusToHide(false);
  waitText_->setText(kConnectingText);
  std::weak_ptr<ProjectorPPTViewController> weak = self();
  // The strong reference lives only in the inner block. It covers the connection and upload, and
  // is dropped before the wait for slides, which can be long.
  queue_->async([weak] {
    {
      auto s = weak.lock();
      if (!s || !s->connectAndUpload()) return;
    }
    waitForSlides(weak);
  });
}

// Runs on the worker and returns true only when slides are to be expected. `closing_` is looked at
// again after the blocking calls, so a user who ended meanwhile gets no error text.
bool ProjectorPPTViewController::connectAndUpload() {
  pptWorkerWait(1);
  const bool reachable = display_->isIpCanConnect();
  if (closing_->load()) return false;
  if (!reachable) {
    threadDisplayErrorMsg(kConnectFailedText);
    // Reached after the error text has had its 3 s; false goes to the alert without another
    // attempt.
    netCanNotConnectIfNeedRetry(false);
    return false;
  }
  showWaitOnMain(kUploadingText);
  // A count of 0 makes `changePPTPageImage` return early, so pictures arriving during the upload
  // are not shown against an old count.
  pageCount_ = 0;
  if (closing_->load()) return false;
  int pages = 0;
  const bool uploaded = display_->sendPPTFile(pptFilePath_, pages);
  if (closing_->load()) return false;
  if (!uploaded) {
    threadDisplayErrorMsg(kUploadFailedText);
    return false;
  }
  pageCount_ = pages;
  std::weak_ptr<ProjectorPPTViewController> weak = self();
  // Pictures that came before the count was known are shown now.
  DispatchQueue::main().async([weak] {
    if (auto s = weak.lock()) s->changePPTPageImage();
  });
  // The upload worked but gave no pages. The message stays for its 3 s, then the PC list opens;
  // the overlay's hiding is queued before it.
  if (pages == 0) {
    threadDisplayErrorMsg(kParseFailedText);
    DispatchQueue::main().async([weak] {
      if (auto s = weak.lock()) s->displaySelectViewController();
    });
    return false;
  }
  showWaitOnMain(kWaitingText);
  return true;
}

// Until the first picture hides the overlay; the screen is not kept alive meanwhile,
// so closing it ends the wait.
void ProjectorPPTViewController::waitForSlides(const std::weak_ptr<ProjectorPPTViewController>& weak) {
  // Taken once, so the limit covers the whole wait and not each round of about 0.1 s.
  const double start = Clock::nowSeconds();
  for (;;) {
    {
      auto s = weak.lock();
      if (!s || !s->waitShown_ || s->closing_->load()) return;
      if (Clock::nowSeconds() - start >= kSlideWait) {
        s->threadDisplayErrorMsg(kNoSlidesText);
        return;
      }
    }
    pptWorkerWait(0.1);
  }
}

// Holds the calling worker for 3 s so the text can be read, then queues the hiding of the overlay.
// It belongs on a worker, as on the main queue it would hold up the very block that sets the text.
void ProjectorPPTViewController::threadDisplayErrorMsg(const std::string& text) {
  showWaitOnMain(text);
  pptWorkerWait(3);
  std::weak_ptr<ProjectorPPTViewController> weak = self();
  DispatchQueue::main().async([weak] {
    if (auto s = weak.lock()) s->changeWaitStatusToHide(true);
  });
}

void ProjectorPPTViewController::ControlPPTDisplayWithSocketError(ControlPPTDisplay&, const std::string&, bool retry) {
  netCanNotConnectIfNeedRetry(retry);
}

// With `retry` one more connection attempt is made under the overlay: success hides it and ends
// here, failure falls through to the alert. The attempt blocks the calling thread.
void ProjectorPPTViewController::netCanNotConnectIfNeedRetry(bool retry) {
  if (closing_->load()) return;
  std::weak_ptr<ProjectorPPTViewController> weak = self();
  if (retry) {
    DispatchQueue::main().async([weak] {
      if (auto s = weak.lock()) {
        s->changeWaitStatusToHide(false);
        s->waitText_->setText(kReconnectingText);
      }
    });
    if (display_->isIpCanConnect()) {
      DispatchQueue::main().async([weak] {
        if (auto s = weak.lock()) s->changeWaitStatusToHide(true);
      });
      return;
    }
  }
  DispatchQueue::main().async([weak] {
    auto s = weak.lock();
    // Checked again because the user may have ended between the queuing of this block and its run.
    if (!s || s->closing_->load()) return;
    s->changeWaitStatusToHide(true);
    s->alert_ = UIAlertView::create(kAlertTitle, kAlertMessage, std::weak_ptr<UIAlertViewDelegate>(s),
                                    std::string(kCancelTitle), {kChooseTitle});
    s->alert_->show();
  });
}

void ProjectorPPTViewController::clickedButtonAtIndex(UIAlertView&, long buttonIndex) {
  alert_.reset();
  // Index 0 is the cancel button and ends the show; the other button opens the PC list to pick
  // again.
  if (buttonIndex == 0) buttonEndTouchDown();
  else displaySelectViewController();
}

// The page number is not used: any arrival hides the overlay, and the picture is chosen from the
// current position.
void ProjectorPPTViewController::didReceivePage(ControlPPTDisplay&, int) {
  std::weak_ptr<ProjectorPPTViewController> weak = self();
  DispatchQueue::main().async([weak] {
    if (auto s = weak.lock()) {
      s->changeWaitStatusToHide(true);
      s->changePPTPageImage();
    }
  });
}

void ProjectorPPTViewController::changePPTPageImage() {
  // Read once, so the checks and the label use the same count even if the worker sets a new one.
  const int count = pageCount_;
  if (currentSlide_ == displayedSlide_ || count <= 0) return;
  // Shows the slide after the current one, or the last slide itself at the end. With 5 pages,
  // position 0 shows index 1 and the label gets 2 and 5; position 4 has no next, so index 4 is
  // shown with 5 and 5.
  const int shown = currentSlide_ + 1 < count ? currentSlide_ + 1 : currentSlide_;
  const auto path = display_->getPageImageFilePath(shown);
  // The picture may not have arrived yet. `displayedSlide_` stays as it was, so the next page
  // received tries again.
  if (!path) return;
  displayedSlide_ = currentSlide_;
  shownPath_ = *path;
  picture_->setImage(path->empty() ? nullptr : UIImage::imageWithContentsOfFile(*path));
  label_->setText(stringWithFormat(kNextFormat, shown + 1, count));
}

void ProjectorPPTViewController::nextPosition() { step(ControlPPTDisplay::kNext); }

void ProjectorPPTViewController::prevPosition() { step(ControlPPTDisplay::kPrevious); }

void ProjectorPPTViewController::pan(UIGestureRecognizer& recognizer) {
  // A drag reports many states; acting only on the end turns one slide per drag.
  if (recognizer.state() != UIGestureRecognizerStateEnded) return;
  auto* drag = dynamic_cast<UIPanGestureRecognizer*>(&recognizer);
  // A drag to the right goes back; one to the left, or with no sideways movement, goes forward.
  if (drag && drag->translationInView(view()).x > 0) prevPosition();
  else nextPosition();
}

// The PC is asked first and the position follows only if it reports a turn, so a command that
// succeeds without one leaves the picture alone.
void ProjectorPPTViewController::step(int32_t command) {
  std::weak_ptr<ProjectorPPTViewController> weak = self();
  queue_->async([weak, command] {
    auto s = weak.lock();
    if (!s) return;
    bool turned = false;
    if (!s->display_->executeAnimationCmd(command, turned) || !turned) return;
    DispatchQueue::main().async([weak, command] {
      auto screen = weak.lock();
      if (!screen) return;
      // The position stays within 0 and `pageCount_` - 1: with 5 pages, next at 4 and previous at
      // 0 change nothing. It moves on the main queue, where the picture is updated as well.
      if (command == ControlPPTDisplay::kNext && screen->currentSlide_ + 1 < screen->pageCount_) ++screen->currentSlide_;
      if (command == ControlPPTDisplay::kPrevious && screen->currentSlide_ - 1 >= 0) --screen->currentSlide_;
      screen->changePPTPageImage();
    });
  });
}

void ProjectorPPTViewController::buttonEndTouchDown() {
  // The first call wins, so repeated touches queue one closing. Setting the flag also makes
  // `connectAndUpload` and `waitForSlides` return at their next check.
  if (closing_->exchange(true)) return;
  changeWaitStatusToHide(false);
  waitText_->setText(kEndingText);
  std::weak_ptr<ProjectorPPTViewController> weak = self();
  queue_->async([weak] {
    auto s = weak.lock();
    if (!s) return;
    // Blocks on the worker while the overlay shows the ending text; the dismissal is queued only
    // once this returns.
    s->display_->closePPT();
    DispatchQueue::main().async([weak] {
      if (auto screen = weak.lock()) screen->dismissViewControllerAnimated(true);
    });
  });
}
