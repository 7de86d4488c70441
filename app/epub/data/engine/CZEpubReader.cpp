/*
 * Picks the TXT or EPUB route by extension and, for an EPUB, follows a chain in which each
 * document names the next: container, package document, then NCX or navigation document. All of
 * them fill one CBook, which shares the archive with this opener. ReadFileByFilePath later loads
 * content into that same book, so it needs a prior OpenFile or SetEpubOpp; both start by closing
 * what was open.
 */
#include "app/epub/data/engine/CZEpubReader.h"

#include "app/epub/data/engine/CXMLParser.h"
#include "app/epub/data/engine/EpubArchive.h"
#include "app/epub/data/engine/MAlgorithm.h"

namespace epub_reader_detail {

// The two failures stay apart because OpenEpub tolerates an unreadable NCX but can fail on an
// unparsable one.
enum class XmlRead { Parsed, Unreadable, Unparsable };

// Reads one XML entry of the archive into `parser`.
XmlRead readXml(const EpubArchive& archive, const std::string& entry, CXMLParser& parser) {
  const ZipArchive::WholeEntry read = archive.ReadEntry(entry);
  if (read.status != ZipArchive::EntryStatus::Read) return XmlRead::Unreadable;
  const char* bytes = reinterpret_cast<const char*>(read.bytes.data());
  return parser.Parser(bytes, read.bytes.size()) == 0 ? XmlRead::Parsed : XmlRead::Unparsable;
}

}  // namespace epub_reader_detail

int CZEpubReader::OpenFile(const std::string& path) {
  Close();
  const size_t dot = path.rfind('.');
  // Only the text after the last dot counts: "a.b.txt" gives "txt". A path without a dot takes the
  // EPUB route.
  if (dot != std::string::npos && MAlgorithm::myStrCaseCmp(std::string_view(path).substr(dot + 1), "txt") == 0) {
    m_isTxt = 1;
    return OpenTxt(path);
  }
  m_isTxt = 0;
  return OpenEpub(path);
}

int CZEpubReader::OpenEpub(const std::string& path) {
  using epub_reader_detail::XmlRead;
  m_archive = EpubArchive::Open(path);
  if (!m_archive) return -1;
  m_ownsArchive = true;
  m_book = std::make_unique<CBook>(m_archive);

  CXMLParser container;
  if (epub_reader_detail::readXml(*m_archive, kContainerPath, container) != XmlRead::Parsed) return -2;
  const auto packagePath = container.ParseContainer();
  if (!packagePath) return -2;
  putRootFile(*packagePath);

  CXMLParser package;
  if (epub_reader_detail::readXml(*m_archive, m_packagePath, package) != XmlRead::Parsed) return -3;
  package.SetReferencePrefix(CXMLParser::PrefixOf(m_packagePath));
  package.ParseRootFile(*m_book);
  PutNcxFile(package.GetNcxPath());

  const std::string& navPath = package.GetNavPath();
  if (!m_ncxPath.empty()) {
    CXMLParser navigation;
    const XmlRead read = epub_reader_detail::readXml(*m_archive, m_ncxPath, navigation);
    // With a navigation document to fall back on, a broken NCX is not fatal.
    if (read == XmlRead::Unparsable && navPath.empty()) return -4;
    if (read == XmlRead::Parsed) {
      // References resolve against the NCX's own folder, which may differ from the package's:
      // "OEBPS/nav/toc.ncx" gives "OEBPS/nav/".
      navigation.SetReferencePrefix(CXMLParser::PrefixOf(m_ncxPath));
      navigation.ParseObepsFile(*m_book);
    }
  }
  if (!m_book->chapters.bHaveChapter() && !navPath.empty()) {
    // An EPUB 3 book whose NCX is missing, unreadable or empty: its contents are the
    // navigation document's. One that cannot be read leaves the book without
    // contents, as an unreadable NCX does.
    CXMLParser navigation;
    if (epub_reader_detail::readXml(*m_archive, navPath, navigation) == XmlRead::Parsed) {
      navigation.SetReferencePrefix(CXMLParser::PrefixOf(navPath));
      navigation.ParseNavDocument(*m_book);
    }
  }
  return 0;
}

int CZEpubReader::ReadFileByFilePath(const std::string& path) {
  if (!m_book || m_isTxt) return -2;
  const int opened = m_book->htmlFile.OpenFile(path, true, false);
  if (opened == -2 || opened == -1) return -2;
  // An anchor must still reach the parser: with "a.xhtml" already read, "a.xhtml" stops here but
  // "a.xhtml#s2" goes on.
  if (opened == 1 && path.find('#') == std::string::npos) return 1;
  return m_book->parser(path);
}

void CZEpubReader::SetEpubOpp(std::shared_ptr<const EpubArchive> archive) {
  // Must come before the assignments, since it resets both archive fields. The by-value parameter
  // keeps the archive alive meanwhile.
  Close();
  m_archive = std::move(archive);
  m_ownsArchive = false;
  m_book = std::make_unique<CBook>(m_archive);
}

int CZEpubReader::Close() {
  if (m_book) m_book->ClearVContent();
  m_book.reset();
  // Drops only this opener's share; another opener attached to the archive can go on reading.
  m_archive.reset();
  m_packagePath.clear();
  m_ncxPath.clear();
  m_ownsArchive = true;
  return 0;
}
