// Reads any bytes as the container, the package document and the navigation
// document of an EPUB. Nothing may crash, leak or overflow; the book's lists must
// stay consistent.
#include "app/epub/data/engine/CBook.h"
#include "app/epub/data/engine/CXMLParser.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  {
    CXMLParser container;
    if (container.Parser(bytes, size) == 0) {
      const auto path = container.ParseContainer();
      if (path && path->empty()) std::abort();
    }
  }
  CBook book(nullptr);
  CXMLParser package;
  if (package.Parser(bytes, size) == 0) {
    package.SetReferencePrefix("OEBPS/");
    package.ParseRootFile(book);
    for (const std::string& path : book.spine.GetVSpine()) {
      if (path.empty()) std::abort();
    }
  }
  CXMLParser navigation;
  if (navigation.Parser(bytes, size) == 0) {
    navigation.SetReferencePrefix("OEBPS/Text/");
    navigation.ParseObepsFile(book);
  }
  const CBookChapter& chapters = book.chapters;
  if (chapters.GetTitles().size() != chapters.size() || chapters.GetReferences().size() != chapters.size()) {
    std::abort();
  }
  for (const int order : chapters.GetOrders()) {
    std::string reference;
    if (chapters.GetFileByOrder(order, reference) != 1) std::abort();
  }
  CXMLParser::deescapeURL(std::string(bytes, size));
  return 0;
}
