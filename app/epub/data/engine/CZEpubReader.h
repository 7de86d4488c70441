#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/epub/data/engine/CBook.h"

class CStringConver;
class EpubArchive;

// Opens a book for the layout engine and builds its model (CBook). An EPUB (any file
// whose extension is not "txt") is opened as a ZIP archive: the container, package
// and navigation documents are read at once, the spine documents later, one at a
// time, when the engine asks for them. A TXT book is read whole at once, split into
// line records, and its chapter titles are found.
//
// The engine's pagination thread has an opener of its own, attached to the drawing
// opener's archive (SetEpubOpp); the archive reads each entry on its own, so both
// may read at the same time.
class CZEpubReader {
 public:
  // A TXT book larger than this is not opened.
  static constexpr size_t kMaxTxtBytes = size_t(256) << 20;
  // The entry that names the package document.
  static constexpr const char* kContainerPath = "META-INF/container.xml";

  CZEpubReader() = default;
  ~CZEpubReader() { Close(); }
  CZEpubReader(const CZEpubReader&) = delete;
  CZEpubReader& operator=(const CZEpubReader&) = delete;

  // 0 opened; -1 the TXT file cannot be read into memory, or the file is no ZIP
  // archive; -2 the container is missing, unreadable, unparsable or names no
  // package; -3 the package document is missing, unreadable or unparsable; -4 the
  // navigation document is unparsable (one missing from the archive is no error:
  // the book has no contents entries).
  int OpenFile(const std::string& path);
  // Reads one EPUB document (entry path, optionally with "#" and an anchor) into the
  // book's content records: 0 read (or kept, for the document already read with an
  // anchor); 1 the document already read, no anchor, records untouched; -2 no such
  // entry or no buffer for it; -3 it cannot be tokenised.
  int ReadFileByFilePath(const std::string& path);
  // Uses another opener's archive without owning it, with a fresh book model.
  void SetEpubOpp(std::shared_ptr<const EpubArchive> archive);
  // Releases the book and the archive and forgets the paths: 0.
  int Close();

  // A TXT book already in memory (`encodingCode` as MAlgorithm::CheckFileEncodingType
  // gives it), `path` its file's path: 0. The byte-order mark the code was chosen by
  // is no text; a byte that starts no character becomes U+FFFD.
  int OpenTxtBytes(std::string_view bytes, int encodingCode, const std::string& path);

  void putRootFile(std::string path) { m_packagePath = std::move(path); }
  void PutNcxFile(std::string path) { m_ncxPath = std::move(path); }

  CBook* GetBook() const { return m_book.get(); }
  const std::shared_ptr<const EpubArchive>& GetArchive() const { return m_archive; }
  int IsTxt() const { return m_isTxt; }
  bool OwnsArchive() const { return m_ownsArchive; }
  const std::string& GetPackagePath() const { return m_packagePath; }
  const std::string& GetNcxPath() const { return m_ncxPath; }

 private:
  int OpenEpub(const std::string& path);
  int OpenTxt(const std::string& path);
  // A line with "第" and, after it, "章", of fewer than 40 characters after its
  // leading run, is a chapter: a contents entry, and its GBK and UTF-8 forms anchors.
  void AutoTakeChapterinfo(const CStringConver& conver, const Content& line, int index, const std::string& path,
                           CBook::AnchorMap& anchors);

  std::unique_ptr<CBook> m_book;
  std::shared_ptr<const EpubArchive> m_archive;
  int m_isTxt = 0;
  std::string m_packagePath;
  std::string m_ncxPath;
  bool m_ownsArchive = true;
  int m_txtChapterCount = 0;
};
