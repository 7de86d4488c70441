/*
 * Sets up the mobile-network prompt and the maker that answers shelf requests.
 */
#include "app/shelf/screens/ShelfScreens.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/shelf/screens/download/DownloadMobilePrompt.h"
#include "app/widgets/ScreenMakers.h"

void ShelfScreens::install() {
  DownloadMobilePrompt::install();
  // The shelf is fetched when a request arrives, not at installation, and the request's contents
  // are not used.
  ScreenMakers::registerRequest<BookShelfRequest>(
      [](const BookShelfRequest&) -> std::shared_ptr<UIViewController> { return fvShelf::getGlobalDefaultBookShelf(); });
}
