/*
 * Ties a book manager to an output device and hands out the PDF file behind a requested page.
 * openBook comes first and also prepares the catalogue; each page request then goes through
 * turnPage, which records the attribute and lets the manager load the file, before the bytes are
 * copied out.
 */
#include "app/pagebook/data/pdfParser/CPdfParser.h"

#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/pdfParser/CPDFManager.h"
#include "app/pagebook/data/pdfParser/CatalogFile.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/PrivateFile.h"
#include "platform/kits/pdf/PdfKitRasterizer.h"

CPdfParser::CPdfParser(const char* fileName, const char* ownerPassword, const char* userPassword)
    : m_strFileName(fileName ? fileName : ""),
      m_pParameters(PdfKitParameters::install(BookFolders::readerResourceFolder())),
      m_pOutputDev(std::make_unique<PdfKitRasterizer>()),
      m_pManager(std::make_unique<CPDFManager>()) {
  if (ownerPassword) m_ownerPassword = ownerPassword;
  if (userPassword) m_userPassword = userPassword;
  // The manager keeps a plain pointer and uses it in LoadFile, so it is set before any book is
  // opened.
  m_pManager->setOutputDev(m_pOutputDev.get());
}

// The manager goes first: its document was started on the output device.
CPdfParser::~CPdfParser() { m_pManager.reset(); }

int CPdfParser::openBook(const std::string& path) {
  if (!m_pManager->OpenBook(path, &m_attribute)) return 0;
  if (m_pManager->isOnePdf()) return 1;
  std::vector<uint8_t> catalogue;
  // The catalogue is optional: from here on each failure still returns 1, with the catalogue path
  // simply not set by this call.
  if (!m_pManager->ReadBookFile(m_pManager->GetBookDir() + catalog_file::kFileName, catalogue, 1)) return 1;
  // Every page request opens the book again: the catalogue inflated once stays.
  const std::string file = CPDFManager::MakeTempFileName(
      ".xml", std::string_view(reinterpret_cast<const char*>(catalogue.data()), catalogue.size()));
  if (file.empty()) return 1;
  bool isDirectory = false;
  if (NSFileManager::defaultManager().fileExistsAtPath(file, isDirectory) && !isDirectory) {
    m_pManager->setCataloguePath(file);
    return 1;
  }
  std::vector<uint8_t> inflated;
  // The compressed size serves as the first guess; DataUncompress enlarges the buffer when it
  // falls short.
  uint64_t inflatedLength = catalogue.size();
  if (!ParseCatalogFile(catalogue.data(), catalogue.size(), inflated, inflatedLength)) return 1;
  // The check above takes an existing file as complete, so a half-written one must not appear
  // under this name; hence the atomic write.
  if (PrivateFile::writeAtomically(file, std::string_view(reinterpret_cast<const char*>(inflated.data()),
                                                          inflated.size()))) {
    m_pManager->setCataloguePath(file);
  }
  return 1;
}

int CPdfParser::turnPage(PageAttribute attribute) {
  m_attribute = attribute;
  return m_pManager->PreparePage(&m_attribute);
}

int CPdfParser::getSpecifiedPage_pdf(int64_t number, int32_t pageType, int64_t& length, std::vector<uint8_t>& bytes,
                                     int64_t& pageInFile) {
  // The page is made current first, because both GetCurrentPage and GetPdfData answer for the
  // current state. The bytes are the whole file, and pageInFile tells where in it the page lies.
  if (!turnPage(page_attribute::make(pageType, number))) return 0;
  tagPageInfo info;
  m_pManager->GetCurrentPage(info);
  if (!m_pManager->GetPdfData(bytes)) return 0;
  length = static_cast<int64_t>(bytes.size());
  pageInFile = info.nPageInFile;
  return 1;
}
