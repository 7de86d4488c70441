#pragma once

#include <memory>

class ReaderViewController;
struct PageReaderRequest;

// Puts the page book's screens in the registry of screen makers by their requests:
// the page-image reader (PageReaderRequest) and the office-file preview
// (OfficePreviewRequest); and gives the shelf's book files the page engines'
// container reader.
class PageReaderScreens {
 public:
  static void install();
  // The reader on its own record of the request's book.
  static std::shared_ptr<ReaderViewController> makeReader(const PageReaderRequest& request);
};
