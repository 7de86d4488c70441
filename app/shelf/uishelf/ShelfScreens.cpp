#include "app/shelf/uishelf/ShelfScreens.h"

#include "app/foundation/BaseAppConfigInfo.h"
#include "app/shelf/fvShelf.h"
#include "app/widgets/ScreenMakers.h"

void ShelfScreens::install() {
  ScreenMakers::registerMaker(kBookShelf, [](const Json&) -> std::shared_ptr<UIViewController> {
    return fvShelf::getGlobalDefaultBookShelf();
  });
}
