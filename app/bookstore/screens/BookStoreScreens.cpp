/*
 * Ties four request types of the book store to the controllers that show them. Each factory
 * captures nothing and passes its request unchanged to the controller's create, so whatever a
 * screen is to be told at its start has to travel in the request.
 */
#include "app/bookstore/screens/BookStoreScreens.h"

#include "app/bookstore/screens/BookDetailCon.h"
#include "app/bookstore/screens/BookListController.h"
#include "app/bookstore/screens/BookStoreRecommendCon.h"
#include "app/bookstore/screens/SystemVevAvovBooksCon.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/widgets/ScreenMakers.h"

void BookStoreScreens::install() {
  ScreenMakers::registerRequest<BookStoreHomeRequest>(
      [](const BookStoreHomeRequest& request) -> std::shared_ptr<UIViewController> {
        // The declared return type turns the concrete controller pointer into the common base
        // pointer.
        return BookStoreRecommendCon::create(request);
      });
  ScreenMakers::registerRequest<BookListRequest>(
      [](const BookListRequest& request) -> std::shared_ptr<UIViewController> {
        return BookListController::create(request);
      });
  ScreenMakers::registerRequest<SystemVevAvovBooksRequest>(
      [](const SystemVevAvovBooksRequest& request) -> std::shared_ptr<UIViewController> {
        return SystemVevAvovBooksCon::create(request);
      });
  ScreenMakers::registerRequest<BookDetailRequest>(
      [](const BookDetailRequest& request) -> std::shared_ptr<UIViewController> {
        return BookDetailCon::create(request);
      });
}
