#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/epub/data/engine/CBookChapter.h"
#include "app/epub/data/engine/CBookInfo.h"
#include "app/epub/data/engine/CBookSpine.h"
#include "app/epub/data/engine/CZLFile.h"
#include "app/epub/data/engine/Content.h"

class EpubArchive;

// The book model of the layout engine: what opening a book learns (metadata, spine,
// contents entries, cover) and what the engine reads back: the content records of
// the document being laid out (EPUB) or of the whole book (TXT), and the anchors of
// every document seen. A TXT book has no archive.
class CBook {
 public:
  using AnchorMap = CZLFile::AnchorMap;

  // The cover path of a book whose package names none (looked up ignoring letter
  // case, so OPS/images/cover.jpg is found).
  static constexpr const char* kDefaultCoverPath = "ops/images/cover.jpg";

  explicit CBook(std::shared_ptr<const EpubArchive> archive);

  bool IsTxt() const { return !m_archive; }
  const std::shared_ptr<const EpubArchive>& GetArchive() const { return m_archive; }

  // Reads the document whose bytes `htmlFile` holds (path as requested, may carry a
  // "#" anchor): tokenises it, keeps its anchors, reads its linked style sheets and
  // rebuilds `contents` unless it is the document already read. 0, or -3 when it
  // cannot be tokenised (`contents` untouched). Other extensions than the
  // documents' give 0 without changes.
  int parser(const std::string& path);
  // Converts `htmlFile`'s nodes into a fresh `contents` list, with the book's linked
  // style rules when `useLinkedRules`, and forgets the nodes.
  void ProcessHtmlCSS(bool useLinkedRules);
  // Empties `contents`; a record still held elsewhere (the engine's cache) lives on.
  void ClearVContent() { contents.clear(); }

  // `coverPath`; when empty it first becomes kDefaultCoverPath.
  const std::string& GetCoverFile();
  void PutCoverFile(std::string path) { coverPath = std::move(path); }
  void CopyMapAnchorContent(const CBook& other) { anchorMaps = other.anchorMaps; }

  // Where a contents entry leads: (entry path, content number); an unknown order
  // gives ("", 0).
  std::pair<std::string, int> GetChapterInforFromChapterOrder(int order);
  // Where a reference (path with "#" and anchor) leads; an unknown anchor gives
  // content number 0.
  std::pair<std::string, int> GetChapterInforFromFilePath(const std::string& reference);
  // Reads and tokenises a document only to learn its anchors: the read result, or -2
  // when it cannot be tokenised.
  int OpenFileByFilePath(const std::string& path);

  CBookInfo bookInfo;
  CBookSpine spine;
  CBookChapter chapters;
  CZLFile htmlFile;  // the spine documents
  CZLFile cssFile;   // linked style sheets; its rule map collects every sheet's rules
  std::vector<ContentPtr> contents;
  int txtEncoding = 0;  // TXT: 2 GB18030 (or GBK), 1 UTF-8, 0 another
  // Document path → anchors; a path keeps its first map.
  std::map<std::string, AnchorMap> anchorMaps;
  std::string coverPath;

 private:
  void ShowMissingPicturesAlternativeText();
  // Whether the archive holds that entry (letter case ignored); true without an archive.
  bool HoldsEntry(const std::string& path);

  std::shared_ptr<const EpubArchive> m_archive;
  std::optional<std::set<std::string>> m_entryNames;  // lower-cased, read once
};
