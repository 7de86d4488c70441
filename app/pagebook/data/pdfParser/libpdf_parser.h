#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CPdfParser;

// The facade through which the PDF page renderer reads a PDF-based book: start a
// book, get one page's PDF, end.
class libpdf_parser {
 public:
  libpdf_parser();
  ~libpdf_parser();

  // Opens the book; whether that worked shows in the page requests.
  void startPdf(const char* fileName, const char* ownerPassword, const char* userPassword);
  // The bytes of the PDF file that holds page (type, number) and the page's number
  // inside it. 1, or 0 (also without a started book).
  int getSpecifiedPage_pdf(int64_t number, int32_t pageType, int64_t& length, std::vector<uint8_t>& bytes,
                           int64_t& pageInFile);
  void endPdf();

  CPdfParser* parser() { return m_pParser.get(); }

 private:
  std::unique_ptr<CPdfParser> m_pParser;
};
