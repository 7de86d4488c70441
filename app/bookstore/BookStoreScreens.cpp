/*
 * Ties four store request types to the functions that create their screens, so a screen can be
 * made from its request alone; install has to run before the first such request is handled.
 */
#include "app/bookstore/BookStoreScreens.h"

#include "app/bookstore/BookDetailCon.h"
#include "app/bookstore/BookListController.h"
#include "app/bookstore/BookStoreRecommendCon.h"
#include "app/bookstore/SystemVevAvovBooksCon.h"
#include "app/bookstore/records/BookStoreScreenRequests.h"
#include "app/widgets/ScreenMakers.h"

void BookStoreScreens::install() {
  // The lambdas state their return type because each create returns a pointer to its own class,
  // and the conversion to UIViewController happens on return.
  ScreenMakers::registerRequest<BookStoreHomeRequest>(
      [](const BookStoreHomeRequest& request) -> std::shared_ptr<UIViewController> {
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
