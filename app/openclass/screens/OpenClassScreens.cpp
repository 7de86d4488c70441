#include "app/openclass/screens/OpenClassScreens.h"

#include "app/openclass/screens/OpenClassRootController.h"
#include "app/openclass/screens/RecommendedVideoController.h"
#include "app/openclass/screens/VideoLessonController.h"
#include "app/openclass/screens/VideoPlayHistoryController.h"
#include "app/widgets/ScreenMakers.h"

namespace {

std::string openClassTabText(const Json& tab, const char* key) {
  const auto found = tab.find(key);
  return found != tab.end() && found->is_string() ? found->get<std::string>() : "";
}

// Children of the catalogue (the player's downloads screen among them) reach the
// stack through the root.
void openClassSetDelegate(UIViewController& child, const std::shared_ptr<OpenClassRootController>& root) {
  if (auto* screen = dynamic_cast<PopPushChild*>(&child))
    screen->setDelegate(std::static_pointer_cast<PopPushDelegate>(root));
}

}  // namespace

void OpenClassScreens::install() {
  ScreenMakers::registerMaker(RecommendedVideoController::kScreenName,
                              [](const Json&) { return std::make_shared<RecommendedVideoController>(); });
  ScreenMakers::registerMaker(VideoLessonController::kScreenName,
                              [](const Json&) { return std::make_shared<VideoLessonController>(); });
  ScreenMakers::registerMaker(VideoPlayHistoryController::kScreenName,
                              [](const Json&) { return std::make_shared<VideoPlayHistoryController>(); });
  ScreenMakers::registerMaker(OpenClassRootController::kScreenName, [](const Json& arguments) {
    std::vector<std::shared_ptr<UIViewController>> children;
    std::vector<std::string> titles, normal, selected;
    const auto tabs = arguments.find("tabs");
    if (tabs != arguments.end() && tabs->is_array()) {
      for (const Json& tab : *tabs) {
        if (!tab.is_object()) continue;
        const std::string name = openClassTabText(tab, "screen");
        if (name.empty()) continue;
        children.push_back(ScreenMakers::make(name));
        titles.push_back(openClassTabText(tab, "title"));
        normal.push_back(openClassTabText(tab, "image"));
        selected.push_back(openClassTabText(tab, "selectedImage"));
      }
    }
    auto root = OpenClassRootController::initWithControllers(children, titles);
    root->setImagesNormal(normal);
    root->setImagesSelected(selected);
    for (const auto& child : children) openClassSetDelegate(*child, root);
    return std::static_pointer_cast<UIViewController>(root);
  });
}
