/*
 * Registers a maker that builds a transfer screen for each WiFiTransferRequest and ties its start
 * and end to the Documents watch of the global shelf.
 */
#include "app/shelf/screens/WiFiTransfer/WiFiTransferScreens.h"

#include <memory>

#include "app/foundation/state/AppState.h"
#include "app/shelf/screens/WiFiTransfer/WiFiTransferCon.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/shelf/data/lists/DocumentsWatch.h"
#include "app/widgets/ScreenMakers.h"

namespace {

// The screen's upload start and end, told to the global shelf's Documents watch.
class ShelfUploadEvents : public WiFiTransferConDelegate {
 public:
  void didStartWifiUploadEvent() override {
    if (DocumentsWatch* watch = shelfWatch()) watch->didStartWifiUploadEvent();
  }
  void didFinishWifiUploadEvent() override {
    if (DocumentsWatch* watch = shelfWatch()) watch->didFinishWifiUploadEvent();
  }

 private:
  static DocumentsWatch* shelfWatch() {
    // Looked up at each event, because the shelf may be made later and has a watch only once its
    // view has loaded. Without either, the event is dropped.
    const auto shelf = std::static_pointer_cast<fvShelf>(AppState::shared().globalShelf());
    return shelf ? shelf->documentsWatch() : nullptr;
  }
};

}  // namespace

void WiFiTransferScreens::install(Prepare prepare) {
  // The screens hold their delegate weakly, so this static is what keeps the shared events object
  // alive.
  static const auto events = std::make_shared<ShelfUploadEvents>();
  ScreenMakers::registerRequest<WiFiTransferRequest>([prepare](const WiFiTransferRequest&) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<WiFiTransferCon>();
    screen->setDelegate(events);
    if (prepare) prepare(*screen);
    return screen;
  });
}
