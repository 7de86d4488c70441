/*
 * Answers the share command by building a sheet from the payload, laying it over the host's view
 * and acting as the sheet's delegate until it has slid out. sheet_ both owns the sheet and marks
 * it as up: it is set when a share starts and released when the closing animation ends, so a
 * second share in between is ignored. Pages the sheet pushes or presents are remembered weakly,
 * and are taken down only while they are still the one in front.
 */
#include "app/webapp/screens/WebAppShareCommands.h"

#include <mutex>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

// The handler takes the host from the call and captures nothing, so one table entry serves
// whichever host runs the command.
void webAppInstallShareEntries() {
  WebAppCommandTable::setHandler(WebAppCommandTable::kShareItem, [](WebAppViewController& host, const Json& userInfo) {
    host.parts().shareCommands().showShareControllerWithUserInfor(userInfo);
  });
}

}  // namespace

// The private Passkey steers construction through create(), which puts the object under a
// shared_ptr; weak_from_this(), used for the delegate and the closing animation, depends on that.
std::shared_ptr<WebAppShareCommands> WebAppShareCommands::create(const std::shared_ptr<WebAppViewController>& host) {
  return std::make_shared<WebAppShareCommands>(Passkey{}, host);
}

WebAppShareCommands::WebAppShareCommands(Passkey, std::weak_ptr<WebAppViewController> host) : host_(std::move(host)) {}

void WebAppShareCommands::install() { WebAppCommandTable::installOnce<webAppInstallShareEntries>(); }

// Goes past installOnce, so the entry is written again even after an earlier install().
void WebAppShareCommands::reinstall() { webAppInstallShareEntries(); }

std::string WebAppShareCommands::linkWithShareIds(const std::string& url, const std::string& productId,
                                                  const std::string& shareId) {
  const size_t lastSlash = url.rfind('/');
  const size_t lastQuestion = url.rfind('?');
  const bool queryLast =
      lastSlash != std::string::npos && lastQuestion != std::string::npos && lastQuestion > lastSlash;
  // With ids 7 and 9, "/a/b?x=1" becomes "/a/b?x=1&productId=7&shareId=9" and "/a/b" becomes
  // "/a/b?productId=7&shareId=9". Encoding keeps a "&" or "=" inside an id from splitting the
  // query.
  return url + (queryLast ? "&" : "?") + "productId=" + GlobalEncoder::URLEncodedBytes(productId) +
         "&shareId=" + GlobalEncoder::URLEncodedBytes(shareId);
}

ShareSheetRequest WebAppShareCommands::requestFor(const Json& userInfo) {
  ShareSheetRequest request = ShareSheetRequest::fromJson(userInfo);
  if (request.shareMediaType != ShareSheetRequest::kWebPageKind) return request;
  const std::string link = linkWithShareIds(request.targetURL, BaseAppConfigInfo::getProductIDString(),
                                            BaseAppConfigInfo::getShareIDString());
  // Both fields get the extended link; other kinds have returned above with their request
  // untouched.
  request.shareLink = link;
  request.targetURL = link;
  return request;
}

void WebAppShareCommands::showShareControllerWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object() || sheet_) return;
  ShareSheetRequest request = requestFor(userInfo);
  // A page's item without its kind is logged by the request and shares nothing.
  if (!request.faults.empty()) return;
  // Set before the sheet is made from the request. The reference is weak because this object owns
  // the sheet, and a strong one back would keep both alive.
  request.delegate = weak_from_this();
  sheet_ = ScreenMakers::make(request);
  // The cast also yields null when no screen was made. sheet_ must then be emptied, or the check
  // at the top would refuse every later share.
  auto* panel = dynamic_cast<ShareSheetPanel*>(sheet_.get());
  if (!panel) {
    sheet_.reset();
    return;
  }
  UIView* over = sheet_->view();
  over->setFrame(host->view()->bounds());
  over->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Starts clear so that the animation has something to fade from. The raw pointers it captures
  // stay valid because sheet_ owns the screen.
  over->setBackgroundColor(UIColor::clearColor());
  host->view()->addSubview(sheet_->sharedViewHandle());
  UIView::animateWithDuration(kSlideSeconds, [over, panel] {
    over->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    panel->showPanalView();
  });
}

void WebAppShareCommands::triggerShareListQuiteEvent() {
  if (!sheet_) return;
  // This copy travels into the completion block and keeps the sheet alive until it has slid out,
  // even if this object goes first.
  auto sheet = sheet_;
  auto* panel = dynamic_cast<ShareSheetPanel*>(sheet.get());
  UIView* over = sheet->view();
  std::weak_ptr<WebAppShareCommands> weak = weak_from_this();
  UIView::animateWithDuration(
      kSlideSeconds,
      [over, panel] {
        over->setBackgroundColor(UIColor::clearColor());
        if (panel) panel->hidePanalView();
      },
      [weak, sheet](bool) {
        sheet->view()->removeFromSuperview();
        // Clears sheet_ only if it still holds the sheet that was closed.
        if (auto commands = weak.lock(); commands && commands->sheet_ == sheet) commands->sheet_.reset();
      });
}

void WebAppShareCommands::pushShareComponentViewController(std::shared_ptr<UIViewController> screen) {
  auto host = host_.lock();
  UINavigationController* stack = host ? host->navigationController() : nullptr;
  if (!stack || !screen) return;
  // Kept weakly, so a page the user has left is not held in memory by this object.
  pushed_ = screen;
  stack->pushViewController(std::move(screen), true);
}

// The user may already have gone back by hand; an unchecked pop would then take away another
// screen, possibly the host itself.
void WebAppShareCommands::popShareComponentViewController() {
  auto host = host_.lock();
  UINavigationController* stack = host ? host->navigationController() : nullptr;
  auto pushed = pushed_.lock();
  // Only the page the sheet pushed, when it is still on top.
  if (!stack || !pushed || stack->topViewController() != pushed.get()) return;
  stack->popViewControllerAnimated(true);
}

void WebAppShareCommands::presentShareComponentViewController(std::shared_ptr<UIViewController> screen) {
  auto host = host_.lock();
  if (!host || !screen) return;
  presented_ = screen;
  host->presentViewController(screen, true);
}

// Compares with what the host presents now, so a composer that has already closed, or another
// screen shown since, is left alone.
void WebAppShareCommands::dismissShareComponentViewController() {
  auto host = host_.lock();
  auto presented = presented_.lock();
  // Only the composer the sheet presented.
  if (!host || !presented || host->presentedViewController() != presented.get()) return;
  host->dismissViewControllerAnimated(true);
}
