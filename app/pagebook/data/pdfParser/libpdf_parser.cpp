/*
 * Forwards page requests to a parser that exists only between startPdf and endPdf.
 */
#include "app/pagebook/data/pdfParser/libpdf_parser.h"

#include "app/pagebook/data/pdfParser/CPdfParser.h"

libpdf_parser::libpdf_parser() = default;
// Defined here, where CPdfParser is a complete type, as the unique_ptr needs to delete it.
libpdf_parser::~libpdf_parser() = default;

void libpdf_parser::startPdf(const char* fileName, const char* ownerPassword, const char* userPassword) {
  m_pParser = std::make_unique<CPdfParser>(fileName, ownerPassword, userPassword);
  // A null name still creates the parser, but no book is opened in it.
  if (fileName) m_pParser->openBook(fileName);
}

int libpdf_parser::getSpecifiedPage_pdf(int64_t number, int32_t pageType, int64_t& length,
                                        std::vector<uint8_t>& bytes, int64_t& pageInFile) {
  if (!m_pParser) return 0;
  return m_pParser->getSpecifiedPage_pdf(number, pageType, length, bytes, pageInFile);
}

void libpdf_parser::endPdf() { m_pParser.reset(); }
