/*
 * Connects the page book's screens and its container reader to the registries that other code
 * asks. Screens are keyed here by request type, and each request is turned into a newly made
 * controller when it arrives.
 */
#include "app/pagebook/screens/PageReaderScreens.h"

#include "app/pagebook/screens/entry/UIPreviewViewController.h"
#include "app/pagebook/data/pdzParser/ContainerBooks.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/ReaderViewController.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/widgets/ScreenMakers.h"

void PageReaderScreens::install() {
  BookFileManager::setContainerReader({&ContainerBooks::bookInfo, &ContainerBooks::saveEpub});
  ScreenMakers::registerRequest<PageReaderRequest>(
      [](const PageReaderRequest& request) -> std::shared_ptr<UIViewController> { return makeReader(request); });
  ScreenMakers::registerRequest<OfficePreviewRequest>(
      [](const OfficePreviewRequest& request) -> std::shared_ptr<UIViewController> {
        auto preview = std::make_shared<UIPreviewViewController>();
        preview->setBookinfor(request.book);
        return preview;
      });
}

std::shared_ptr<ReaderViewController> PageReaderScreens::makeReader(const PageReaderRequest& request) {
  auto reader = std::make_shared<ReaderViewController>();
  // A request without a book still gives the reader an empty record, so the setter is not handed a
  // null pointer from the request.
  reader->setBookInfo(request.book ? ReaderScreens::readerRecord(*request.book) : std::make_shared<book_info>());
  reader->setUser(UserModel(request.userUUID, request.loginStatus));
  // The section start is asked for only when the request is range-limited; otherwise the reader
  // keeps the range it was built with.
  if (request.rangeLimited) reader->setSectionRange(SectionRange(request.sectionStart(), ReaderScreens::kSectionRange));
  return reader;
}
