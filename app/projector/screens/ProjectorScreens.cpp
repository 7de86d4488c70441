#include "app/projector/screens/ProjectorScreens.h"

#include "app/projector/data/records/ProjectorScreenRequests.h"
#include "app/projector/screens/ProjectorPPTViewController.h"
#include "app/projector/screens/ProjectorSelectViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"

void ProjectorScreens::install() {
  // The list is presented in a stack of its own, so the PC software's address can open on it.
  ScreenMakers::registerRequest<ProjectorSelectRequest>(
      [](const ProjectorSelectRequest& request) -> std::shared_ptr<UIViewController> {
        auto stack = UINavigationViewController::withRootViewController(
            ProjectorSelectViewController::create(request.projectorTask));
        stack->setNavigationBarHidden(true);
        return stack;
      });
  ScreenMakers::registerRequest<ProjectorPPTRequest>(
      [](const ProjectorPPTRequest& request) -> std::shared_ptr<UIViewController> {
        return ProjectorPPTViewController::initWithPPTFilePath(request.pptFilePath);
      });
}
