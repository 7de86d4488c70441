#include "app/contest/ContestScreens.h"

#include "app/contest/NewPublishedSearchViewController.h"
#include "app/contest/records/ContestScreenRequests.h"
#include "app/widgets/ScreenMakers.h"

void ContestScreens::install() {
  ScreenMakers::registerRequest<ContestSearchRequest>(
      [](const ContestSearchRequest& request) -> std::shared_ptr<UIViewController> {
        auto screen = std::make_shared<NewPublishedSearchViewController>();
        screen->setSearchWords(request.searchWords);
        return screen;
      });
}
