#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/epub/data/engine/CHtmlParser.h"
#include "app/epub/data/engine/CStyleSheetParser.h"
#include "app/epub/data/engine/HTMLNode.h"

class Content;
class EpubArchive;

// One archive entry at a time, read whole by its path, and the parse state of the
// document or style sheet read through it: the nodes and anchors of a document, the
// rule map, the linked style sheets. A request for the entry already read is
// answered without touching the archive.
class CZLFile {
 public:
  using AnchorMap = CHtmlParser::AnchorMap;
  using RuleMap = CStyleSheetParser::RuleMap;

  // Anchors are cut at this many bytes, extensions at this many characters.
  static constexpr size_t kMaxAnchorBytes = 255;
  static constexpr size_t kMaxExtensionBytes = 49;

  explicit CZLFile(std::shared_ptr<const EpubArchive> archive);

  // Reads the entry named by the path's part before the first "#" (letter case
  // ignored): 0 read; 1 the entry already read, nothing read again; -2 no such entry;
  // 2 the entry cannot be read (no bytes held); -1 no buffer for it (it passes the
  // size cap). `dropNodes` forgets the previous document's nodes (documents only),
  // `dropRules` the rule map (style sheets only).
  int OpenFile(const std::string& path, bool dropNodes, bool dropRules);
  // Tokenises the bytes as XHTML into the node list and anchor map, takes over the
  // embedded rules and the style-sheet links and releases the bytes: 0, or -1 with no
  // bytes. For the entry already read it changes nothing.
  int Parser();
  // Parses the bytes as a style sheet and adds its rules: 0.
  int ParserCSS();
  // Opens a linked style sheet and adds its rules (OpenFile, then ParserCSS) once per
  // path: a sheet merged before would add nothing, as a selector keeps its first
  // rule, so it is not read again and the request names the entry already read
  // (LastOpen, answer 1). Documents of a book mostly link the same sheets.
  int MergeStyleSheet(const std::string& path);
  // Adds each rule under its selector (first comment removed, trimmed); a selector
  // already present keeps its rule.
  void PutCssIntoFileCss(const RuleMap& rules);
  void ClearHtmlData() { m_nodes.clear(); }

  // The entry's bytes followed by one zero byte (nullptr when none are held); the
  // length counts the zero byte.
  const char* GetFileData() const { return m_hasBytes ? m_bytes.data() : nullptr; }
  size_t GetDataLength() const { return m_hasBytes ? m_bytes.size() : 0; }
  bool IsHaveCSS() const { return m_hasCss; }
  // The linked style sheets' entry paths, resolved against the current folder.
  const std::vector<std::string>& ReturnCSSFilepath() const { return m_cssPaths; }
  const std::string& GetCurDir() const { return m_curDir; }
  const std::string& GetCurFilePath() const { return m_curFilePath; }
  // The last request named the entry already read.
  bool LastOpen() const { return m_lastOpen; }
  const AnchorMap& GetAnchorContentNumber() const { return m_anchors; }
  const std::string& GetAnchor() const { return m_anchor; }
  bool HasAnchor() const { return m_hasAnchor; }
  const std::string& GetExtension() const { return m_extension; }
  const std::vector<HTMLNode>& GetNodes() const { return m_nodes; }
  const RuleMap& GetRules() const { return m_rules; }

  // Whether an extension names a document the tokeniser reads (html, htm, xhtml,
  // xml in any letter case).
  static bool IsDocumentExtension(const std::string& extension);
  // Built-in formatting of tags: b is bold; h1 … h6 are bold, 30, 24, 20, 16, 13 and
  // 10 pixels and of heading level 1 … 6.
  static void GetFrontStyleFormTag(HTMLTagType tag, Content& record);

 private:
  void ReleaseData();

  std::shared_ptr<const EpubArchive> m_archive;
  std::string m_path;
  std::string m_anchor;
  bool m_hasAnchor = false;
  std::string m_lastPathRead;
  std::string m_curFilePath;
  std::string m_curDir;
  std::string m_extension;
  std::vector<char> m_bytes;
  bool m_hasBytes = false;
  bool m_lastOpen = false;
  std::vector<HTMLNode> m_nodes;
  AnchorMap m_anchors;
  RuleMap m_rules;
  bool m_hasCss = false;
  std::vector<std::string> m_cssPaths;
  std::set<std::string> m_sheetsMerged;  // style sheets whose rules the map holds
};
