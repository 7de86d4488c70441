#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/englib/CRLFile.h"
#include "app/pagebook/data/pdfParser/CNameReference.h"

class CPdzParser;
class FVPdfDoc;
class PdfKitRasterizer;

// One PDF-based book: a folder (or a PDZ container) with the rule file
// "InfoRule.dat" that maps every page to a PDF file and a page inside it, or a single
// PDF file. It walks the book's pages and makes the PDF file of the current page the
// current document; files of the folder are read through the file reader, whose
// cache keeps the files next to the current one. Names the rule file gives become
// path components only when SafePath accepts them.
class CPDFManager {
 public:
  static constexpr size_t kMaxContainerPath = 255;

  CPDFManager();
  virtual ~CPDFManager();
  CPDFManager(const CPDFManager&) = delete;
  CPDFManager& operator=(const CPDFManager&) = delete;

  // Opens the book at `path` (a folder, a file of the folder, a ".pdz" container or a
  // ".pdf" file). With a file path, an attribute that names no page yet is set to
  // the first page of that file. 1 or 0.
  virtual int OpenBook(const std::string& path, PageAttribute* attribute);
  virtual int NextPageA();
  virtual int PrevPageA();
  virtual int GotoPageA(PageAttribute attribute);
  // The number of body pages (page type 6).
  virtual int64_t GetPageCount();
  virtual int64_t GetCertainTypeCount(int64_t type);
  virtual int GetCurrentPage(PageAttribute& attribute);
  virtual int GetCurrentPage(tagPageInfo& info);
  virtual int64_t GetPageNum(PageAttribute attribute);
  // The attribute of the n-th page of the book: 1, or -1 (attribute untouched).
  virtual int GetPage(int64_t n, PageAttribute& attribute);
  virtual void Reserved() {}
  virtual void Close();

  // Makes the page current and its PDF file the current document. 1 or 0.
  int PreparePage(PageAttribute* attribute);
  int GetPageInfo(PageAttribute* attribute, tagPageInfo& info);
  // A copy of the current document's PDF bytes. 1 or 0.
  int GetPdfData(std::vector<uint8_t>& out) const;

  static int IsName(const std::string& path);
  static std::string GetBookDirectory(const std::string& path);
  static std::string GetBookName(const std::string& path);
  const std::string& GetBookDir() const { return m_strBookDir; }
  // The file in the app's tmp folder that holds what is made of `source` (a name of
  // its own for every content, so the file made once serves every later opening).
  static std::string MakeTempFileName(const std::string& suffix, std::string_view source);
  static int WriteToFile(const std::string& path, const uint8_t* bytes, size_t length);
  static int IsAPDFFile(const uint8_t* bytes, int64_t length);

  int LoadFile(const std::string& path);
  int GetMetaData(const std::string& folder);
  void GetNextFileData();
  void GetPrevFileData();
  // A file of the book, whole: out of the container for a container book, else
  // through the file reader. 1 or 0.
  int ReadBookFile(const std::string& path, std::vector<uint8_t>& bytes, int64_t tag);

  // The device the current document is started on (owned by the parser).
  void setOutputDev(PdfKitRasterizer* device) { m_pOutputDev = device; }
  // The file that holds the inflated catalogue.
  void setCataloguePath(const std::string& path) { m_strCataloguePath = path; }
  const std::string& cataloguePath() const { return m_strCataloguePath; }
  bool isOpen() const { return m_bOpen; }
  bool isOnePdf() const { return m_bOnePdf; }
  bool isContainer() const { return m_bContainer; }
  const FVPdfDoc* currentDocument() const { return m_pDocument.get(); }
  const CNameReference& rule() const { return m_rule; }
  CRLFile& fileReader() { return m_file; }

 private:
  std::string m_strBookPath;
  std::string m_strBookDir;
  std::string m_strCataloguePath;
  bool m_bOpen = false;
  bool m_bOnePdf = false;
  bool m_bContainer = false;
  CNameReference m_rule;
  CRLFile m_file;
  std::unique_ptr<CPdzParser> m_pContainer;
  std::unique_ptr<FVPdfDoc> m_pDocument;
  PdfKitRasterizer* m_pOutputDev = nullptr;
};
