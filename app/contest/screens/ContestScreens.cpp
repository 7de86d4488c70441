/*
 * Gives ScreenMakers one factory per contest request, so that callers can open these screens
 * without naming their classes. Each call of a factory makes a new controller.
 */
#include "app/contest/screens/ContestScreens.h"

#include "app/contest/screens/EventBeautifulCampusController.h"
#include "app/contest/screens/NewPublishedSearchViewController.h"
#include "app/contest/data/records/ContestScreenRequests.h"
#include "app/widgets/ScreenMakers.h"

void ContestScreens::install() {
  ScreenMakers::registerRequest<ContestHomeRequest>([](const ContestHomeRequest&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<EventBeautifulCampusController>();
  });
  ScreenMakers::registerRequest<ContestSearchRequest>(
      [](const ContestSearchRequest& request) -> std::shared_ptr<UIViewController> {
        auto screen = std::make_shared<NewPublishedSearchViewController>();
        // The words are set before the screen is handed over, so they are in place when the caller
        // shows it.
        screen->setSearchWords(request.searchWords);
        return screen;
      });
}
