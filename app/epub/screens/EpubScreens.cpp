#include "app/epub/screens/EpubScreens.h"

#include <map>
#include <string>

#include "app/epub/data/ePubParser.h"
#include "app/epub/screens/ePubController.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/entry/ResourceOpener.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/widgets/ScreenMakers.h"

namespace {

// The opener that made a reader waits for its release (it keeps a reader that is shown).
class EpubScreensOpenerRelease : public epubControllerDelegate {
 public:
  explicit EpubScreensOpenerRelease(std::string openerName) : openerName_(std::move(openerName)) {}
  void viewCanRelease(UIViewController& screen) override {
    if (auto opener = ResourceOpener::openerNamed(openerName_)) opener->viewCanRelease(screen);
  }

 private:
  std::string openerName_;
};

// The release listener of the named opener, kept for the process (readers hold
// theirs weakly); none for a name no opener has. Main thread, as the screen makers are.
std::shared_ptr<EpubScreensOpenerRelease> epubScreensReleaseFor(const std::string& openerName) {
  static auto* listeners = new std::map<std::string, std::shared_ptr<EpubScreensOpenerRelease>>();
  if (!ResourceOpener::openerNamed(openerName)) return nullptr;
  auto& listener = (*listeners)[openerName];
  if (!listener) listener = std::make_shared<EpubScreensOpenerRelease>(openerName);
  return listener;
}

}  // namespace

void EpubScreens::install() {
  BookFileManager::setEpubCoverReader([](const std::string& path, int width, int height) {
    ePubParser bridge;  // this call's own engine: an open reader keeps its own
    return bridge.getEpubCover(path, CGSize{double(width), double(height)});
  });
  ScreenMakers::registerRequest<EpubReaderRequest>([](const EpubReaderRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = ePubController::create(request.book ? ReaderScreens::readerRecord(*request.book) : std::make_shared<book_info>());
    if (auto release = epubScreensReleaseFor(request.delegateName)) screen->setDelegate(release);
    return screen;
  });
}
