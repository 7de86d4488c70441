#include "app/epub/reader/EpubScreens.h"

#include "app/epub/reader/ePubController.h"
#include "app/pagebook/book_info.h"
#include "app/pagebook/entry/CommonReaderController.h"
#include "app/pagebook/entry/ReaderScreens.h"
#include "app/shell/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"

namespace {

// The reader entry waits for the release of the reader it opened.
class EpubReaderEntryRelease : public epubControllerDelegate {
 public:
  void viewCanRelease(UIViewController& screen) override {
    CommonReaderController::sharedController().viewCanRelease(screen);
  }
};

std::shared_ptr<EpubReaderEntryRelease> epubReaderEntryRelease() {
  static const auto release = std::make_shared<EpubReaderEntryRelease>();
  return release;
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
  ScreenMakers::registerMaker(ReaderScreens::kEpubController, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    auto screen = ePubController::create(bookFromArguments(DictionaryValues::nonEmptyObject(arguments, "bookInfo")));
    if (DictionaryValues::text(arguments, "delegate") == "CommonReaderController") {
      screen->setDelegate(epubReaderEntryRelease());
    }
    return screen;
  });
}
