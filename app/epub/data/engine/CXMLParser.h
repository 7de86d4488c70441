#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CBook;

// Reads one XML document of an EPUB package with TinyXML-2: the container, the
// package document (metadata, manifest, spine, cover) or the navigation document
// (contents entries). Element and attribute names are compared as written; where a
// name "contains" a word it is a plain substring test, so prefixed names
// (opf:manifest, dc:title) match.
class CXMLParser {
 public:
  // Encoding codes from the XML declaration; a document naming none is UTF-8.
  static constexpr int kEncodingGbk = 0;  // also GB2312
  static constexpr int kEncodingUtf8 = 1;
  static constexpr int kEncodingGb18030 = 2;
  static constexpr int kEncodingOther = 3;  // another

  CXMLParser();
  ~CXMLParser();
  CXMLParser(const CXMLParser&) = delete;
  CXMLParser& operator=(const CXMLParser&) = delete;

  // Parses the bytes: 0, or -1 when they are no XML document.
  int Parser(const char* bytes, size_t length);
  int GetEncodingCode() const { return m_encoding; }

  // The folder of the document being read followed by "/", or empty at the archive
  // root: what manifest and navigation references are prefixed with.
  void SetReferencePrefix(std::string prefix) { m_referencePrefix = std::move(prefix); }
  // The prefix of a document at that entry path.
  static std::string PrefixOf(const std::string& entryPath);

  // The package document's path the container names ("full-path" of its rootfile);
  // nothing when it names none.
  std::optional<std::string> ParseContainer() const;
  // Reads a package document into the book: metadata, the manifest, the spine and
  // the cover.
  void ParseRootFile(CBook& book);
  // Reads a navigation document's navMap into the book's contents entries: numbered
  // by playOrder where every navPoint has a distinct one, else 1, 2, … in playOrder
  // (where every navPoint has one) and document order, a parent before its children.
  void ParseObepsFile(CBook& book);
  // Reads an EPUB 3 navigation document (XHTML) into the book's contents entries: the
  // lists of its nav element of type "toc" (else its first nav), nested lists one
  // level down, in document order.
  void ParseNavDocument(CBook& book);

  // The manifest item of the navigation document ("ncx" in its id, or the NCX media
  // type), the last one.
  const std::string& GetNcxPath() const { return m_ncxPath; }
  // The manifest item with the property "nav": an EPUB 3 navigation document.
  const std::string& GetNavPath() const { return m_navPath; }
  const std::map<std::string, std::string>& GetManifest() const { return m_manifest; }
  const std::vector<std::string>& GetSpineIds() const { return m_spineIds; }
  const std::string& GetCoverId() const { return m_coverId; }

  // Every "%" and the two hexadecimal digits after it become that byte; a "%" not
  // followed by two digits stays as it is.
  static std::string deescapeURL(const std::string& text);

 private:
  struct Document;
  class Reader;
  class NavReader;

  std::string Resolve(const std::string& reference) const;

  std::unique_ptr<Document> m_document;
  int m_encoding = kEncodingOther;
  std::string m_referencePrefix;
  std::map<std::string, std::string> m_manifest;
  std::vector<std::string> m_spineIds;
  bool m_sawManifest = false;
  bool m_sawSpine = false;
  std::string m_coverId;
  std::string m_coverCandidate;
  std::string m_coverFallback;
  std::string m_ncxPath;
  std::string m_navPath;
};
