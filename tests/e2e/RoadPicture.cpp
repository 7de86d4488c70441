#include "tests/e2e/RoadPicture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "app/group/screens/widgets/TopicThumbnails.h"
#include "app/pagebook/screens/content/FVRefreshView.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/WebImageManager.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// A toast, hint layer or progress overlay is in a picture whole or not at all:
// drawn at an opacity between none and full, it is fading in or out.
bool midFade(const UIView& view) {
  if (view.isHidden() || (!dynamic_cast<const ProgressHUD*>(&view) && !dynamic_cast<const MessageView*>(&view)))
    return false;
  const double opacity = view.layer().presentation().opacity;
  return opacity > 0.01 && opacity < 0.99;
}

// The texts a view and its subviews show, for a fault's message.
std::string textsIn(const UIView& view) {
  std::string texts = view.displayedText();
  for (const auto& child : view.subviews()) {
    const std::string inner = textsIn(*child);
    if (!inner.empty()) texts += (texts.empty() ? "" : " ") + inner;
  }
  return texts;
}

// The faults of one visible view and, below it, of its visible subviews.
void lookAt(const UIView& view, std::vector<std::string>& faults) {
  // Looked at before the model's alpha: a fading-out overlay has its alpha at 0 already.
  if (midFade(view))
    faults.push_back(view.className() + " is mid-fade: \"" + textsIn(view) + "\"");
  if (view.isHidden() || view.alpha() <= 0.01) return;
  if (const auto* stub = dynamic_cast<const RecordingScreenStub*>(view.owningResponder()))
    faults.push_back("a stand-in screen is shown for " + stub->screenName());
  if (dynamic_cast<const LoadView*>(&view)) faults.push_back("a reload placeholder (LoadView) is shown");
  if (dynamic_cast<const FVRefreshView*>(&view)) faults.push_back("the page reader's reload view is shown");
  if (const auto* label = dynamic_cast<const UILabel*>(&view)) {
    const std::string& text = label->text();
    if (!text.empty() && (text.front() == '{' || text.front() == '[')) {
      const Json parsed = Json::parse(text, nullptr, false);
      if (!parsed.is_discarded() && (parsed.is_object() || parsed.is_array()) && !parsed.empty())
        faults.push_back("a label shows raw JSON: " + text.substr(0, 60));
    }
  }
  for (const auto& child : view.subviews()) lookAt(*child, faults);
}

bool oneColour(const UIImage& picture) {
  const UIImage::RGBA first = picture.pixelAt(0, 0);
  // Every fourth pixel of every fourth row is enough to see any drawing.
  for (int y = 0; y < picture.pixelHeight(); y += 4)
    for (int x = 0; x < picture.pixelWidth(); x += 4)
      if (!(picture.pixelAt(x, y) == first)) return false;
  return true;
}

bool oneColour(const std::string& path) {
  const auto picture = UIImage::imageWithContentsOfFile(path);
  return !picture || oneColour(*picture);
}

// The faults of what the screen's windows show now.
std::vector<std::string> faultsOnScreen() {
  std::vector<std::string> faults;
  for (const auto& window : UIApplication::sharedApplication().windows())
    if (window) lookAt(*window, faults);
  return faults;
}

bool showsOnScreen(const UIView& view) {
  for (const UIView* each = &view; each; each = each->superview())
    if (each->isHidden() || each->alpha() <= 0.01) return false;
  return view.window() != nullptr;
}

// A spinner turning somewhere on screen (a progress overlay's too).
bool busyOnScreen(const UIView& view) {
  if (view.isHidden() || view.alpha() <= 0.01) return false;
  if (const auto* spinner = dynamic_cast<const UIActivityIndicatorView*>(&view); spinner && spinner->isAnimating())
    return showsOnScreen(view);
  if (const auto* spinner = dynamic_cast<const DOVezuruZevoduvIred*>(&view); spinner && spinner->isAnimating())
    return showsOnScreen(view);  // a hint box's "正在载入数据" ring
  // The same hint without a ring (a folder's list asking for its first page).
  if (const auto* label = dynamic_cast<const UILabel*>(&view); label && label->text().rfind("正在载入数据", 0) == 0)
    return showsOnScreen(view);
  for (const auto& child : view.subviews())
    if (busyOnScreen(*child)) return true;
  return false;
}

}  // namespace

// What a road's picture waits for, so that it is the same on every run: the
// pictures the screen is fetching (through the image manager or the topic rows'
// own loads) and its spinners (each ends with an answer that comes sooner or
// later). At most 10 s: a spinner that turns for good is drawn.
namespace {
// On a virtual clock, moves it on by `seconds` (its timers and fades run); on the real
// clock nothing: there the screens move by themselves.
void stepVirtualClock(double seconds) {
  if (Clock::current().isVirtual()) RunLoop::main().runFor(seconds);
}
}  // namespace

bool roadPictureContentComing() {
  // Laid out first: a list's rows are made, and ask for their pictures, by its layout.
  UIViewRunDisplayPass();
  if (WebImageManager::shared().runningTransfers() > 0) return true;
  if (TopicThumbnailRequests::unsettledEverywhere() > 0) return true;  // the topic rows' own loads
  for (const auto& window : UIApplication::sharedApplication().windows())
    if (window && busyOnScreen(*window)) return true;
  return false;
}

void awaitRoadPictureContent() {
  // Every web page showing drawn as it stands: a page whose document is done may not
  // have drawn it yet (a blank page in the picture), nor the styles it sets last (its
  // text at another size). In real time: a virtual clock is not moved on meanwhile.
  awaitPagesOnScreenStanding();
  const auto loading = [] { return roadPictureContentComing(); };
  if (!loading()) {
    awaitStillScreens();  // a hint or a push that is still moving is not the picture either
    return;
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (loading() && std::chrono::steady_clock::now() < end) {
    RunLoop::main().runUntil([&] { return !loading(); }, 0.05);
    stepVirtualClock(0.05);  // the screens' timers and fades
  }
  // An overlay that went fades out: on a virtual clock its fade runs as the clock does.
  for (int step = 0; step < 60 && Clock::current().isVirtual() && CALayer::anyAnimationRunning(); ++step)
    stepVirtualClock(0.05);
  awaitStillScreens();
}

std::vector<std::string> roadPictureFaults(const std::string& path) {
  std::vector<std::string> faults = faultsOnScreen();
  // The picture is looked at as it was drawn, not read back from its file.
  const auto picture = UIScreenSnapshot();
  if (!picture || !UIWriteSnapshotPNG(*picture, path)) faults.push_back("the picture could not be written");
  else if (oneColour(*picture)) faults.push_back("the picture is of one colour");
  return faults;
}

bool writeScreenPicture(const std::string& path) {
  const std::vector<std::string> faults = roadPictureFaults(path);
  for (const std::string& fault : faults) ADD_FAILURE() << path << ": " << fault;
  return faults.empty();
}

bool writeRoadPicture(const std::string& name) {
  awaitRoadPictureContent();
  return writeScreenPicture(screenshotPath(name, "main-road"));
}

bool checkRoadPicture(const std::string& name, const std::string& path, const UIView* shown) {
  std::vector<std::string> faults;
  if (shown) lookAt(*shown, faults);
  else faults = faultsOnScreen();
  if (oneColour(path)) faults.push_back("the picture is of one colour (or unreadable)");
  for (const std::string& fault : faults) ADD_FAILURE() << name << ": " << fault;
  return faults.empty();
}
