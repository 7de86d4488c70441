/*
 * Ties `BookScanRequest` to a maker lambda that captures nothing and passes each request it is
 * given straight to `BookScanController::create`.
 */
#include "app/bookstore/screens/scan/BookScanScreens.h"

#include "app/bookstore/data/records/BookScanRequest.h"
#include "app/bookstore/screens/scan/BookScanController.h"
#include "app/widgets/ScreenMakers.h"

void BookScanScreens::install() {
  ScreenMakers::registerRequest<BookScanRequest>(
      [](const BookScanRequest& request) -> std::shared_ptr<UIViewController> {
        return BookScanController::create(request);
      });
}
