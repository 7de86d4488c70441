#include "app/epub/reader/EpubScreens.h"

#include <map>
#include <string>

#include "app/epub/ePubParser.h"
#include "app/epub/reader/ePubController.h"
#include "app/pagebook/records/book_info.h"
#include "app/pagebook/entry/ResourceOpener.h"
#include "app/pagebook/entry/ReaderScreens.h"
#include "app/shelf/files/BookFileManager.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"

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

std::shared_ptr<book_info> EpubScreens::bookFromArguments(const Json& bookInfo) {
  auto book = std::make_shared<book_info>();
  auto text = [&](const char* key) { return DictionaryValues::text(bookInfo, key); };
  auto number = [&](const char* key) { return static_cast<int32_t>(DictionaryValues::integer(bookInfo, key)); };
  book->m_book_name = text("bookName");
  book->m_author = text("author");
  book->m_publisher = text("publisher");
  book->m_publish_date = text("publishDate");
  book->m_fvid = text("fvid");
  book->m_rzid = text("rzid");
  book->m_file_dir = text("fileDir");
  book->m_remote_pdg_url = text("remotePdgUrl");
  book->m_remote_book_url = text("remoteBookUrl");
  book->m_n_bookType = number("bookType");
  book->m_n_book_source = number("bookSource");
  book->m_n_pages = number("pages");
  book->m_n_current_page = number("currentPage");
  book->m_n_current_page_type = number("currentPageType");
  book->m_start_page = text("startPage");
  book->m_n_status = number("status");
  return book;
}

void EpubScreens::install() {
  BookFileManager::setEpubCoverReader([](const std::string& path, int width, int height) {
    ePubParser bridge;  // this call's own engine: an open reader keeps its own
    return bridge.getEpubCover(path, CGSize{double(width), double(height)});
  });
  ScreenMakers::registerMaker(ReaderScreens::kEpubController, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    auto screen = ePubController::create(bookFromArguments(DictionaryValues::nonEmptyObject(arguments, "bookInfo")));
    if (auto release = epubScreensReleaseFor(DictionaryValues::text(arguments, "delegate"))) {
      screen->setDelegate(release);
    }
    return screen;
  });
}
