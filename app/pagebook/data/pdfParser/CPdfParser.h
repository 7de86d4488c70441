#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pagebook/data/pdfParser/CNameReference.h"
#include "platform/kits/pdf/PdfKitParameters.h"

class CPDFManager;
class PdfKitRasterizer;

// One open PDF-based book: the PDF kit's parameters (read from the reader's
// resource folder and current while the parser lives), the book manager, the
// rasterising output device and the page of the last request.
class CPdfParser {
 public:
  // Null passwords stay absent.
  CPdfParser(const char* fileName, const char* ownerPassword, const char* userPassword);
  ~CPdfParser();
  CPdfParser(const CPdfParser&) = delete;
  CPdfParser& operator=(const CPdfParser&) = delete;

  // Opens the book and inflates its catalogue file (when there is one) into a file of
  // the app's tmp folder named by the catalogue's content, whose path the manager
  // keeps. 1 or 0.
  int openBook(const std::string& path);
  int turnPage(PageAttribute attribute);
  // Prepares the page (type, number) and hands out a copy of the PDF file that holds
  // it, with the page's number inside that file. 1 or 0.
  int getSpecifiedPage_pdf(int64_t number, int32_t pageType, int64_t& length, std::vector<uint8_t>& bytes,
                           int64_t& pageInFile);
  PdfKitRasterizer* getOutputDev() { return m_pOutputDev.get(); }
  CPDFManager& manager() { return *m_pManager; }
  PageAttribute attribute() const { return m_attribute; }

 private:
  std::string m_strFileName;
  std::optional<std::string> m_ownerPassword, m_userPassword;
  std::unique_ptr<PdfKitParameters::Installation> m_pParameters;
  std::unique_ptr<PdfKitRasterizer> m_pOutputDev;
  std::unique_ptr<CPDFManager> m_pManager;
  PageAttribute m_attribute = page_attribute::make(6, 0);
};
