/*
 * Loads archive entries and turns them into parse state: OpenFile fetches the bytes, then Parser
 * takes nodes, anchors and embedded rules from a document, or ParserCSS adds a style sheet's rules
 * to the same map. These steps share m_bytes and m_lastOpen, so a parse belongs directly after its
 * OpenFile. A selector keeps its first rule, so embedded rules win over the linked sheets merged
 * after them.
 */
#include "app/epub/data/engine/CZLFile.h"

#include "app/epub/data/engine/Content.h"
#include "app/epub/data/engine/EpubArchive.h"
#include "app/epub/data/engine/MAlgorithm.h"

CZLFile::CZLFile(std::shared_ptr<const EpubArchive> archive) : m_archive(std::move(archive)) {}

bool CZLFile::IsDocumentExtension(const std::string& extension) {
  for (const char* known : {"html", "htm", "xhtml", "xml"}) {
    if (MAlgorithm::myStrCaseCmp(extension, known) == 0) return true;
  }
  return false;
}

void CZLFile::ReleaseData() {
  // Swapping with a temporary gives the memory back; clear() would keep the capacity.
  std::vector<char>().swap(m_bytes);
  m_hasBytes = false;
}

int CZLFile::OpenFile(const std::string& path, bool dropNodes, bool dropRules) {
  const size_t hash = path.find('#');
  const std::string entry = path.substr(0, hash);
  // The folder of the entry itself: an anchor may hold a "/" of its own.
  const size_t slash = entry.rfind('/');
  m_curDir = slash == std::string::npos ? std::string() : entry.substr(0, slash);
  m_lastOpen = false;
  m_hasAnchor = hash != std::string::npos;
  m_anchor = m_hasAnchor ? path.substr(hash + 1, kMaxAnchorBytes) : std::string();
  // Folder and anchor are already updated here: with a.html read, a.html#b sets the anchor to b
  // and keeps the nodes. The empty check stops an empty path from matching before the first read.
  if (!m_lastPathRead.empty() && entry == m_lastPathRead) {
    m_lastOpen = true;
    return 1;
  }

  m_path = entry;
  // The list goes with every newly opened entry, style sheets included, so a caller merging the
  // sheets of ReturnCSSFilepath must loop over a copy.
  m_cssPaths.clear();
  const size_t dot = entry.rfind('.');
  if (dot != std::string::npos) m_extension = entry.substr(dot + 1, kMaxExtensionBytes);
  if (dropNodes && IsDocumentExtension(m_extension)) ClearHtmlData();
  if (dropRules && MAlgorithm::myStrCaseCmp(m_extension, "css") == 0) {
    m_rules.clear();
    m_sheetsMerged.clear();
  }

  ReleaseData();
  if (!m_archive) return -2;
  ZipArchive::WholeEntry read = m_archive->ReadEntry(entry);
  switch (read.status) {
    case ZipArchive::EntryStatus::Missing:
      return -2;
    case ZipArchive::EntryStatus::Unreadable:
      return 2;
    case ZipArchive::EntryStatus::TooLarge:
      return -1;
    case ZipArchive::EntryStatus::Read:
      break;
  }
  m_bytes.reserve(read.bytes.size() + 1);
  m_bytes.assign(read.bytes.begin(), read.bytes.end());
  m_bytes.push_back('\0');
  m_hasBytes = true;
  // Set only after a successful read, so an entry that failed is asked of the archive again.
  m_lastPathRead = entry;
  m_curFilePath = entry;
  return 0;
}

int CZLFile::Parser() {
  if (m_lastOpen) return 0;
  m_anchors.clear();
  if (!m_hasBytes) {
    ReleaseData();
    return -1;
  }
  CHtmlParser parser(m_bytes.data(), m_bytes.size(), &m_nodes);
  parser.PutAnchor(&m_anchors);
  parser.ParserHtml();
  m_rules = parser.GetStyleRules();
  // The assignment above replaced the whole map; names left here would make MergeStyleSheet skip
  // sheets whose rules are gone.
  m_sheetsMerged.clear();
  m_hasCss = parser.IsHaveCSS();
  m_cssPaths.clear();
  for (const std::string& reference : parser.ReturnCSSFilePath()) {
    m_cssPaths.push_back(MAlgorithm::MergerDir(m_curDir, reference));
  }
  ReleaseData();
  return 0;
}

int CZLFile::ParserCSS() {
  if (!m_hasBytes) return 0;
  CStyleSheetParser parser;
  parser.PutData(m_bytes.data(), long(m_bytes.size() - 1));
  parser.Parser();
  PutCssIntoFileCss(parser.GetRules());
  return 0;
}

int CZLFile::MergeStyleSheet(const std::string& path) {
  if (m_sheetsMerged.count(path)) {
    m_lastOpen = true;
    return 1;
  }
  const int read = OpenFile(path, true, false);
  if (read >= 0) ParserCSS();
  if (read == 0) m_sheetsMerged.insert(path);
  return read;
}

void CZLFile::PutCssIntoFileCss(const RuleMap& rules) {
  for (const auto& [selector, rule] : rules) {
    std::string key = selector;
    const size_t open = key.find("/*");
    if (open != std::string::npos) {
      const size_t close = key.find("*/", open + 2);
      key.erase(open, close == std::string::npos ? std::string::npos : close + 2 - open);
    }
    MAlgorithm::m_TrimString(key);
    m_rules.emplace(std::move(key), rule);
  }
}

void CZLFile::GetFrontStyleFormTag(HTMLTagType tag, Content& record) {
  static constexpr uint8_t kHeadingSizes[] = {30, 24, 20, 16, 13, 10};
  if (tag == HTML_TAG_B) {
    record.style.bold = 1;
  } else if (IsHeadingTag(tag)) {
    // Relies on h1 to h6 being consecutive tag values: h3 gives level 3 and, at index 2, 20
    // pixels.
    const int level = tag - HTML_TAG_H1 + 1;
    record.style.fontSize = kHeadingSizes[level - 1];
    record.style.bold = 1;
    record.headingLevel = level;
  }
}
