/*
 * Answers a BookShelfRequest with the global shelf, fetched when the request is handled rather
 * than at install().
 */
#include "app/shelf/uishelf/ShelfScreens.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/shelf/uishelf/fvShelf.h"
#include "app/shelf/records/ShelfScreenRequests.h"
#include "app/widgets/ScreenMakers.h"

void ShelfScreens::install() {
  ScreenMakers::registerRequest<BookShelfRequest>(
      [](const BookShelfRequest&) -> std::shared_ptr<UIViewController> { return fvShelf::getGlobalDefaultBookShelf(); });
}
