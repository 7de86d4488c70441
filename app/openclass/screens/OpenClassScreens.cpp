/*
 * Connects the catalogue's screen requests to the code that makes the screens. The root's maker
 * turns each requested tab into a child through the same makers, gathers titles and pictures in
 * step with the children, and then gives the children the root as their delegate. The child makers
 * must therefore be registered by the time a root is requested, not when install runs.
 */
#include "app/openclass/screens/OpenClassScreens.h"

#include "app/openclass/data/records/OpenClassScreenRequests.h"
#include "app/openclass/screens/OpenClassRootController.h"
#include "app/player/data/records/PlayerScreenRequests.h"
#include "app/openclass/screens/RecommendedVideoController.h"
#include "app/openclass/screens/VideoLessonController.h"
#include "app/openclass/screens/VideoPlayHistoryController.h"
#include "app/widgets/ScreenMakers.h"

namespace {

// The child of one tab, made through its owner's request; none for a screen the
// catalogue does not hold.
std::shared_ptr<UIViewController> openClassTabScreen(const std::string& screen) {
  if (screen == RecommendedVideoRequest::kScreen) return ScreenMakers::make(RecommendedVideoRequest{});
  if (screen == VideoLessonRequest::kScreen) return ScreenMakers::make(VideoLessonRequest{});
  if (screen == VideoDownloadRequest::kScreen) return ScreenMakers::make(VideoDownloadRequest{});
  if (screen == VideoPlayHistoryRequest::kScreen) return ScreenMakers::make(VideoPlayHistoryRequest{});
  return nullptr;
}

// Children of the catalogue (the player's downloads screen among them) reach the
// stack through the root.
void openClassSetDelegate(UIViewController& child, const std::shared_ptr<OpenClassRootController>& root) {
  // A child that is not a PopPushChild is left as it is.
  if (auto* screen = dynamic_cast<PopPushChild*>(&child))
    screen->setDelegate(std::static_pointer_cast<PopPushDelegate>(root));
}

}  // namespace

void OpenClassScreens::install() {
  ScreenMakers::registerRequest<RecommendedVideoRequest>(
      [](const RecommendedVideoRequest&) { return std::make_shared<RecommendedVideoController>(); });
  ScreenMakers::registerRequest<VideoLessonRequest>(
      [](const VideoLessonRequest&) { return std::make_shared<VideoLessonController>(); });
  ScreenMakers::registerRequest<VideoPlayHistoryRequest>(
      [](const VideoPlayHistoryRequest&) { return std::make_shared<VideoPlayHistoryController>(); });
  ScreenMakers::registerRequest<OpenClassRootRequest>([](const OpenClassRootRequest& request) {
    std::vector<std::shared_ptr<UIViewController>> children;
    std::vector<std::string> titles, normal, selected;
    for (const OpenClassRootRequest::Tab& tab : request.tabs) {
      auto child = openClassTabScreen(tab.screen);
      // Skipping before anything is added keeps the four lists the same length. Three tabs with an
      // unknown second one give two children, two titles and two names in each picture list.
      if (!child) continue;
      children.push_back(std::move(child));
      titles.push_back(tab.title);
      normal.push_back(tab.image);
      selected.push_back(tab.selectedImage);
    }
    // The children are passed as a copy because the loop below still needs them.
    auto root = OpenClassRootController::initWithControllers(children, titles);
    // Both picture lists have to be in place before the root's view loads, since the tab bar is
    // built then.
    root->setImagesNormal(normal);
    root->setImagesSelected(selected);
    for (const auto& child : children) openClassSetDelegate(*child, root);
    return std::static_pointer_cast<UIViewController>(root);
  });
}
