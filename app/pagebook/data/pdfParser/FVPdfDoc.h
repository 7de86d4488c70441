#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/pdfParser/CNameReference.h"

class PdfKitDocument;

// One PDF file of a PDF-based book, held in memory and opened with the PDF kit.
// Bytes that come wrapped in the page-file header ("HH", the version word and the
// 128-byte information header) hold the PDF from the offset that header names.
class FVPdfDoc {
 public:
  static constexpr size_t kMaxPath = 255;

  // Takes the bytes over.
  explicit FVPdfDoc(std::vector<uint8_t> bytes);
  ~FVPdfDoc();
  FVPdfDoc(const FVPdfDoc&) = delete;
  FVPdfDoc& operator=(const FVPdfDoc&) = delete;

  // Whether the kit accepts the document.
  bool isValid() const { return m_bValid; }
  const std::shared_ptr<PdfKitDocument>& document() const { return m_pDocument; }
  // A copy of the plain PDF bytes; 1 or 0.
  int GetPdfData(std::vector<uint8_t>& out) const;
  int64_t length() const { return m_pBytes ? static_cast<int64_t>(m_pBytes->size()) : 0; }
  // 1 when the page lies in the held file: the same page type and a number from the
  // file's first page up to (not including) its first page plus its page count.
  int AttrInFile(PageAttribute attribute) const;

  void setPath(const std::string& path) { m_strPath = path.substr(0, kMaxPath); }
  const std::string& path() const { return m_strPath; }
  tagInfoRuleFile m_fileRecord;

 private:
  std::shared_ptr<const std::vector<uint8_t>> m_pBytes;
  std::shared_ptr<PdfKitDocument> m_pDocument;
  bool m_bValid = false;
  std::string m_strPath;
};
