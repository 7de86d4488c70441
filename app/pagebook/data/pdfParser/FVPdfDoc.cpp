/*
 * Strips an optional page-file header from a file's bytes and opens the rest with the PDF kit,
 * going through a list of recent documents shared by all instances. The constructor settles
 * everything: the methods afterwards only read the bytes and compare pages with m_fileRecord,
 * which the owner fills in.
 */
#include "app/pagebook/data/pdfParser/FVPdfDoc.h"

#include "app/pagebook/data/RecentDocuments.h"
#include "app/pagebook/data/englib/PdgHeaders.h"
#include "platform/kits/pdf/PdfKitDocument.h"

namespace fv_pdf_doc_detail {

// The plain PDF of bytes that may come behind the page-file header.
std::vector<uint8_t> plainPdf(std::vector<uint8_t> bytes) {
  using namespace pdg_format;
  // Bytes without the mark pass through unchanged; whether they are a PDF is left to the kit.
  if (bytes.size() < 2 || u16(bytes.data()) != kMagicPage) return bytes;
  if (bytes.size() < static_cast<size_t>(kHeaderSize)) return {};
  tagPDGInfoHeader info;
  std::copy(bytes.begin() + kFileHeaderSize, bytes.begin() + kHeaderSize, info.bytes);
  const size_t offset = info.dataOffset();
  // The data must start behind the header and before the end, so a wrapped file yields at least
  // one byte; an empty result means rejection.
  if (offset < static_cast<size_t>(kHeaderSize) || offset >= bytes.size()) return {};
  return std::vector<uint8_t>(bytes.begin() + static_cast<ptrdiff_t>(offset), bytes.end());
}

// The kit documents of the files read last: every page request of a book reads the
// page's file again.
RecentDocuments<std::shared_ptr<PdfKitDocument>>& recentDocuments() {
  static RecentDocuments<std::shared_ptr<PdfKitDocument>> documents;
  return documents;
}

}  // namespace fv_pdf_doc_detail

FVPdfDoc::FVPdfDoc(std::vector<uint8_t> bytes) {
  std::vector<uint8_t> plain = fv_pdf_doc_detail::plainPdf(std::move(bytes));
  if (plain.empty()) {
    // Rejected input leaves an empty byte vector, no kit document and m_bValid false, so length()
    // and GetPdfData both answer 0.
    m_pBytes = std::make_shared<const std::vector<uint8_t>>();
    return;
  }
  m_pDocument = fv_pdf_doc_detail::recentDocuments().ofBytes(
      std::move(plain), m_pBytes, [](const auto& shared) { return PdfKitDocument::openShared(shared); });
  m_bValid = m_pDocument && m_pDocument->isValid();
}

FVPdfDoc::~FVPdfDoc() = default;

int FVPdfDoc::GetPdfData(std::vector<uint8_t>& out) const {
  if (!m_pBytes || m_pBytes->empty()) return 0;
  out = *m_pBytes;
  return 1;
}

int FVPdfDoc::AttrInFile(PageAttribute attribute) const {
  const int64_t number = page_attribute::number(attribute);
  // With first page 11 and 10 pages, 11 to 20 match and 21 does not. The sum is formed in 64 bits
  // so that large values do not wrap.
  return page_attribute::type(attribute) == m_fileRecord.nPageType && number >= m_fileRecord.nFirstPage &&
                 number < static_cast<int64_t>(m_fileRecord.nFirstPage) + m_fileRecord.nPageCount
             ? 1
             : 0;
}
