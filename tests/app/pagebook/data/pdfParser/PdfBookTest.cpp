/*
 * Opens whole books from disk and follows a page request down to the PDF file that answers it. The
 * fixture writes a sample folder whose files are named by first page and page count, and the tests
 * open it through CPDFManager, CPdfParser or libpdf_parser. OpenBook has to succeed before pages
 * are prepared, and PreparePage then makes the file holding the page the current document. Single
 * PDFs, a packed container and the catalogue written to the app's temporary folder are covered as
 * well.
 */
#include <gtest/gtest.h>

#include "app/pagebook/data/pdfParser/CPDFManager.h"
#include "app/pagebook/data/pdfParser/CPdfParser.h"
#include "app/pagebook/data/pdfParser/CatalogFile.h"
#include "app/pagebook/data/pdfParser/FVPdfDoc.h"
#include "app/pagebook/data/pdfParser/libpdf_parser.h"
#include "platform/core/AppHome.h"
#include "platform/kits/pdf/PdfKitDocument.h"
#include "tests/app/pagebook/data/PageBookFixtures.h"
#include "tests/platform/kits/document/PdfFixtures.h"
#include "tools/pagefile/InfoRuleWriter.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/PdzWriter.h"
#include "tools/pagefile/SampleBooks.h"

namespace pdf_book_test {

using page_attribute::make;
using page_book_fixtures::readBytes;
using page_book_fixtures::writeBytes;

TEST(CPDFManagerPaths, FoldersAndNamesOfPaths) {
  // For /books/a, whose last part has no extension, the whole path is the folder and gains a
  // separator, while the name is still a. Both slashes and backslashes separate.
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"/books/a/1_10.pdf", "/books/a/", "1_10.pdf"},
      {"/books/a/000001.PDG", "/books/a/", "000001.PDG"},
      {"c:\\books\\b.pdz", "c:\\books\\", "b.pdz"},
      {"/books/a", "/books/a/", "a"},
      {"/books/a/", "/books/a/", ""},
      {"b.pdf", "", ""},  // no separator: no folder
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CPDFManager::GetBookDirectory(c.path), c.folder) << c.path;
    EXPECT_EQ(CPDFManager::GetBookName(c.path), c.name) << c.path;
  }
  EXPECT_EQ(CPDFManager::IsName("x.PdF"), 1);
  EXPECT_EQ(CPDFManager::IsName(".pdf"), 1);
  // The dot is required, while a name with nothing before it passes.
  EXPECT_EQ(CPDFManager::IsName("pdf"), 0);
  EXPECT_EQ(CPDFManager::IsName("a.txt"), 0);
}

TEST(CPDFManagerPaths, WhatLooksLikeAPdf) {
  const auto check = [](const std::string& text) {
    return CPDFManager::IsAPDFFile(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int64_t>(text.size()));
  };
  // Five bytes are too few even though they are the marker itself. Longer input passes with the
  // marker after other text, or when it starts with HH.
  EXPECT_EQ(check("%PDF-"), -1);  // five bytes
  EXPECT_EQ(check("junk\n%PDF-1.4"), 1);
  EXPECT_EQ(check("HHxxxx"), 1);
  EXPECT_EQ(check("no pdf in here"), -1);
}

TEST(FVPdfDoc, HoldsPlainOrWrappedPdfs) {
  const std::vector<uint8_t> pdf = pdf_fixtures::squarePdf(100, 100, 3, 10, 10, 10);
  FVPdfDoc plain{std::vector<uint8_t>(pdf)};
  ASSERT_TRUE(plain.isValid());
  EXPECT_EQ(plain.document()->pageCount(), 3);
  std::vector<uint8_t> wrapped = PageFileWriter::jpegWithHeader({}, 100, 100);  // the page-file header
  wrapped.insert(wrapped.end(), pdf.begin(), pdf.end());
  FVPdfDoc fromPageFile{std::move(wrapped)};
  ASSERT_TRUE(fromPageFile.isValid());
  std::vector<uint8_t> out;
  // GetPdfData must return the PDF without the page-file header that was put before it.
  ASSERT_EQ(fromPageFile.GetPdfData(out), 1);
  EXPECT_EQ(out, pdf);
  EXPECT_FALSE(FVPdfDoc(std::vector<uint8_t>(200, 'x')).isValid());
  // First page 11 and 10 pages cover 11 to 20, so 21 is out, and page 12 of type 1 is out because
  // the type differs.
  plain.m_fileRecord = tagInfoRuleFile::make(6, 11, 10, "11_10.pdg");
  EXPECT_EQ(plain.AttrInFile(make(6, 11)), 1);
  EXPECT_EQ(plain.AttrInFile(make(6, 20)), 1);
  EXPECT_EQ(plain.AttrInFile(make(6, 21)), 0);
  EXPECT_EQ(plain.AttrInFile(make(1, 12)), 0);
}

TEST(CatalogFile, InflatesTheBlockTheHeaderNames) {
  const std::string text = "<Catalog><Item Title=\"一\"/></Catalog>";
  std::vector<uint8_t> file = CatalogWriter::write(text);
  std::vector<uint8_t> inflated;
  uint64_t length = file.size();
  ASSERT_EQ(ParseCatalogFile(file.data(), file.size(), inflated, length), 1);
  EXPECT_EQ(std::string(inflated.begin(), inflated.end()), text);
  file[40] += 1;  // the block runs one byte past the end
  length = file.size();
  EXPECT_EQ(ParseCatalogFile(file.data(), file.size(), inflated, length), 0);
  file[40] -= 1;
  // Byte 40 is put back first, so that byte 8 alone causes this refusal.
  file[8] = 2;
  EXPECT_EQ(ParseCatalogFile(file.data(), file.size(), inflated, length), 0);
}

class PdfBookTest : public PageBookTest {
 protected:
  std::filesystem::path folder(const std::string& name) const {
    return std::filesystem::path(AppHome::documentsPath()) / name;
  }
  std::filesystem::path ruleBook(int bodyPages = 30, int perFile = 10) {
    std::string error;
    // EXPECT is used because an ASSERT can only stand in a function returning void; on failure the
    // folder is still returned and the test goes on.
    EXPECT_TRUE(SampleBooks::ruleNamedBook(folder("rules").string(), bodyPages, perFile, error)) << error;
    return folder("rules");
  }
};

TEST_F(PdfBookTest, OpensARuleNamedFolderAtTheFileItWasGiven) {
  const auto book = ruleBook();
  CPDFManager manager;
  // Page 0 names no page, so OpenBook fills in the first page of the given file, 11 for 11_10.pdg.
  // With a page already set, as below, the file name plays no part.
  PageAttribute attribute = make(6, 0);
  ASSERT_EQ(manager.OpenBook((book / "11_10.pdg").string(), &attribute), 1);
  EXPECT_EQ(attribute, make(6, 11));
  // The count leaves out the cover page, which is asked for by its type.
  EXPECT_EQ(manager.GetPageCount(), 30);
  EXPECT_EQ(manager.GetCertainTypeCount(1), 1);
  PageAttribute named = make(6, 12);
  CPDFManager again;
  ASSERT_EQ(again.OpenBook((book / "nosuch.pdg").string(), &named), 1);  // the name is not looked up
  EXPECT_EQ(named, make(6, 12));
  PageAttribute unnamed = make(6, 0);
  EXPECT_EQ(CPDFManager().OpenBook((book / "nosuch.pdg").string(), &unnamed), 0);
  EXPECT_EQ(CPDFManager().OpenBook("1_10.pdg", &unnamed), 0);  // no folder
  EXPECT_EQ(CPDFManager().OpenBook(folder("empty").string(), &unnamed), 0);  // no rule file
}

TEST_F(PdfBookTest, PagesOfOneFileLoadItOnce) {
  const auto book = ruleBook();
  CPDFManager manager;
  PageAttribute attribute = make(6, 0);
  ASSERT_EQ(manager.OpenBook(book.string(), &attribute), 1);
  PageAttribute page = make(6, 12);
  ASSERT_EQ(manager.PreparePage(&page), 1);
  const FVPdfDoc* document = manager.currentDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->m_fileRecord.name(), "11_10.pdg");
  // The neighbouring files were read ahead into the reader's cache.
  EXPECT_EQ(manager.fileReader().GetReferences((book / "1_10.pdg").c_str()), 0);
  EXPECT_EQ(manager.fileReader().GetReferences((book / "21_10.pdg").c_str()), 0);
  page = make(6, 19);
  ASSERT_EQ(manager.PreparePage(&page), 1);
  EXPECT_EQ(manager.currentDocument(), document);  // the same file, not loaded again
  tagPageInfo info;
  manager.GetCurrentPage(info);
  // Page 19 is the ninth of a file that starts at 11.
  EXPECT_EQ(info.nPageInFile, 9);
  PageAttribute current = 0;
  manager.GetCurrentPage(current);
  EXPECT_EQ(current, make(6, 19));
  page = make(6, 21);
  ASSERT_EQ(manager.PreparePage(&page), 1);
  EXPECT_EQ(manager.currentDocument()->m_fileRecord.name(), "21_10.pdg");
  page = make(6, 31);
  EXPECT_EQ(manager.PreparePage(&page), 0);
  PageAttribute nth = 0;
  // Positions, unlike GetPageCount, do include the cover, so 2 is body page 1. The 31 positions
  // end before 40, which gives -1.
  EXPECT_EQ(manager.GetPage(2, nth), 1);
  EXPECT_EQ(nth, make(6, 1));
  EXPECT_EQ(manager.GetPage(40, nth), -1);
}

TEST_F(PdfBookTest, RuleFileNamesNeverLeaveTheBookFolder) {
  const auto book = folder("escape");
  writeBytes(book / "InfoRule.dat", InfoRuleWriter::write({{6, 1, 2, "../secret.pdf"}}));
  // The file the name leads to exists and has the 2 pages the rule states, so a missing file
  // cannot be what makes PreparePage return 0. OpenBook itself accepts the rule.
  writeBytes(folder("secret.pdf"), pdf_fixtures::squarePdf(100, 100, 2, 0, 0, 10));
  CPDFManager manager;
  PageAttribute attribute = make(6, 0);
  ASSERT_EQ(manager.OpenBook(book.string(), &attribute), 1);
  PageAttribute page = make(6, 1);
  EXPECT_EQ(manager.PreparePage(&page), 0);
  EXPECT_EQ(manager.currentDocument(), nullptr);
}

TEST_F(PdfBookTest, SinglePdfBook) {
  writeBytes(folder("one") / "book.pdf", pdf_fixtures::squarePdf(100, 140, 30, 0, 0, 10));
  CPDFManager manager;
  PageAttribute attribute = 0;
  ASSERT_EQ(manager.OpenBook((folder("one") / "book.pdf").string(), &attribute), 1);
  EXPECT_TRUE(manager.isOnePdf());
  EXPECT_EQ(manager.GetPageCount(), 30);
  // An attribute of 0 comes back as the first body page, and OpenBook has already loaded the
  // document, with no PreparePage.
  EXPECT_EQ(attribute, make(6, 1));
  EXPECT_EQ(manager.currentDocument()->m_fileRecord.name(), "book.pdf");
  PageAttribute page = make(6, 30);
  EXPECT_EQ(manager.PreparePage(&page), 1);
  // A name of 13 characters is not kept in the one-file rule; the book still opens.
  writeBytes(folder("one") / "longname1.pdf", pdf_fixtures::squarePdf(100, 140, 2, 0, 0, 10));
  CPDFManager named;
  PageAttribute second = make(6, 2);
  ASSERT_EQ(named.OpenBook((folder("one") / "longname1.pdf").string(), &second), 1);
  EXPECT_EQ(second, make(6, 2));
  EXPECT_EQ(named.currentDocument()->m_fileRecord.name(), "");
}

TEST_F(PdfBookTest, TheCatalogueGoesToTheAppsTmp) {
  const auto book = ruleBook();
  const std::filesystem::path workingFolder = std::filesystem::current_path();
  // The empty braces make a default directory_iterator, which is the end of the range, so this
  // counts the entries of the working folder. The second count comes after the parser is
  // destroyed, so it also covers what its destructor does.
  const auto before = std::distance(std::filesystem::directory_iterator(workingFolder), {});
  std::string cataloguePath;
  {
    CPdfParser parser((book / "1_10.pdg").c_str(), nullptr, nullptr);
    ASSERT_EQ(parser.openBook((book / "1_10.pdg").string()), 1);
    cataloguePath = parser.manager().cataloguePath();
    ASSERT_FALSE(cataloguePath.empty());
    EXPECT_EQ(std::filesystem::path(cataloguePath).parent_path(), std::filesystem::path(AppHome::tmpPath()));
    const std::vector<uint8_t> text = readBytes(cataloguePath);
    EXPECT_EQ(std::string(text.begin(), text.begin() + 9), "<?xml ver");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(workingFolder), {}), before);
  // The next opening finds the catalogue made before; another catalogue gets a file of its own.
  CPdfParser again(nullptr, nullptr, nullptr);
  ASSERT_EQ(again.openBook(book.string()), 1);
  // The catalogue file outlives the parser that wrote it, and the same content leads to the same
  // path.
  EXPECT_EQ(again.manager().cataloguePath(), cataloguePath);
  writeBytes(book / "Catalog.dat", CatalogWriter::write("<Catalog/>"));
  CPdfParser changed(nullptr, nullptr, nullptr);
  ASSERT_EQ(changed.openBook(book.string()), 1);
  EXPECT_NE(changed.manager().cataloguePath(), cataloguePath);
  const std::vector<uint8_t> text = readBytes(changed.manager().cataloguePath());
  EXPECT_EQ(std::string(text.begin(), text.end()), "<Catalog/>");
  // A catalogue whose block runs past its end is ignored; the book opens.
  std::vector<uint8_t> catalogue = readBytes(book / "Catalog.dat");
  // The block length starts at byte 40, so setting byte 44 adds 2^32 to it.
  catalogue[44] = 1;  // 4 GiB
  writeBytes(book / "Catalog.dat", catalogue);
  CPdfParser damaged(nullptr, nullptr, nullptr);
  ASSERT_EQ(damaged.openBook(book.string()), 1);
  EXPECT_EQ(damaged.manager().cataloguePath(), "");
}

TEST_F(PdfBookTest, PagesThroughTheFacade) {
  const auto book = ruleBook();
  libpdf_parser reader;
  std::vector<uint8_t> bytes;
  int64_t length = 0, inFile = 0;
  EXPECT_EQ(reader.getSpecifiedPage_pdf(1, 6, length, bytes, inFile), 0);  // nothing started
  reader.startPdf((book / "1_10.pdg").c_str(), nullptr, nullptr);
  ASSERT_EQ(reader.getSpecifiedPage_pdf(15, 6, length, bytes, inFile), 1);
  // The file starts at page 11, so 15 is its fifth page. The bytes are the whole file, not one
  // page cut out of it.
  EXPECT_EQ(inFile, 5);
  EXPECT_EQ(length, static_cast<int64_t>(bytes.size()));
  EXPECT_EQ(bytes, readBytes(book / "11_10.pdg"));
  EXPECT_EQ(reader.getSpecifiedPage_pdf(1, 1, length, bytes, inFile), 1);
  EXPECT_EQ(bytes, readBytes(book / "cov1_1.pdg"));
  EXPECT_EQ(reader.getSpecifiedPage_pdf(2, 1, length, bytes, inFile), 0);
  reader.endPdf();
  // After endPdf a request gives 0 again, as it did before startPdf.
  EXPECT_EQ(reader.getSpecifiedPage_pdf(1, 6, length, bytes, inFile), 0);
}

TEST_F(PdfBookTest, ARuleNamedContainer) {
  const auto book = ruleBook(25, 10);
  std::string error;
  // 25 pages at 10 per file make 1_10, 11_10 and 21_5, so page 23 is the third of the last file.
  // The container goes into a folder of its own, away from the loose files.
  const std::vector<uint8_t> container = PdzWriter::packFolder(book.string(), {}, error);
  ASSERT_FALSE(container.empty()) << error;
  writeBytes(folder("box") / "box.pdz", container);
  libpdf_parser reader;
  reader.startPdf((folder("box") / "box.pdz").c_str(), nullptr, nullptr);
  std::vector<uint8_t> bytes;
  int64_t length = 0, inFile = 0;
  ASSERT_EQ(reader.getSpecifiedPage_pdf(23, 6, length, bytes, inFile), 1);
  EXPECT_EQ(inFile, 3);
  EXPECT_EQ(bytes, readBytes(book / "21_5.pdg"));
  // Ends the test here if there is no parser, since the next line dereferences it.
  ASSERT_NE(reader.parser(), nullptr);
  EXPECT_FALSE(reader.parser()->manager().cataloguePath().empty());  // read out of the container too
}

}  // namespace pdf_book_test
