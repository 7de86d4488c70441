/*
 * Turns the document held by htmlFile into content records and finds where contents entries and
 * references lead. parser() records the anchors and merges the linked rules first, then
 * ProcessHtmlCSS() builds the records from the nodes and those rules. The lookups read anchorMaps,
 * which parser() and OpenFileByFilePath() fill; an EPUB document not yet in it is tokenised on
 * demand.
 */
#include "app/epub/data/engine/CBook.h"

#include "app/epub/data/engine/CHtmlContentBuilder.h"
#include "app/epub/data/engine/CStringConver.h"
#include "app/epub/data/engine/EpubArchive.h"
#include "app/epub/data/engine/MAlgorithm.h"

CBook::CBook(std::shared_ptr<const EpubArchive> archive)
    : htmlFile(archive), cssFile(archive), m_archive(std::move(archive)) {}

int CBook::parser(const std::string& path) {
  if (!CZLFile::IsDocumentExtension(htmlFile.GetExtension())) return 0;
  if (htmlFile.Parser() != 0) return -3;
  anchorMaps.emplace(path, htmlFile.GetAnchorContentNumber());
  if (htmlFile.IsHaveCSS()) {
    // Merged before the records are built, because the builder looks the rules up as it converts
    // the nodes.
    for (const std::string& sheet : htmlFile.ReturnCSSFilepath()) cssFile.MergeStyleSheet(sheet);
  }
  if (!htmlFile.LastOpen()) ProcessHtmlCSS(htmlFile.IsHaveCSS());
  return 0;
}

void CBook::ProcessHtmlCSS(bool useLinkedRules) {
  CHtmlContentBuilder builder(htmlFile.GetCurFilePath(), htmlFile.GetCurDir(),
                              useLinkedRules ? &cssFile.GetRules() : nullptr);
  contents = builder.Build(htmlFile.GetNodes());
  htmlFile.ClearHtmlData();
  ShowMissingPicturesAlternativeText();
}

// A picture the book does not hold is shown by its alternative text: the record
// becomes a paragraph of that text.
void CBook::ShowMissingPicturesAlternativeText() {
  for (const ContentPtr& record : contents) {
    // A picture without alternative text stays a picture even when the book lacks it. This also
    // keeps inline drawings, whose refPath names no archive entry and which carry no text.
    if (!record->isImage() || record->text().empty() || HoldsEntry(record->refPath)) continue;
    record->contentType = Content::kTypeText;
    record->imageFit = Content::ImageFit::kNatural;
    record->paragraphStart = 1;
    record->lineBreakAfter = 1;
  }
}

bool CBook::HoldsEntry(const std::string& path) {
  if (!m_archive) return true;
  if (!m_entryNames) {
    // Created before the names are read, so a failed read leaves an empty set, is not repeated,
    // and makes each picture count as absent.
    m_entryNames.emplace();
    for (std::string name : ZipArchive::entryNames(m_archive->path()).value_or(std::vector<std::string>{})) {
      m_entryNames->insert(MAlgorithm::m_ToLower(name));
    }
  }
  std::string lowered = path;
  return m_entryNames->count(MAlgorithm::m_ToLower(lowered)) != 0;
}

const std::string& CBook::GetCoverFile() {
  if (coverPath.empty()) coverPath = kDefaultCoverPath;
  return coverPath;
}

std::pair<std::string, int> CBook::GetChapterInforFromChapterOrder(int order) {
  std::pair<std::string, int> result{std::string(), 0};
  if (IsTxt()) {
    chapters.GetFileByOrder(order, result.first);
    std::u32string title;
    if (chapters.GetChapterByOrder(order, title) && !anchorMaps.empty()) {
      const AnchorMap& anchors = anchorMaps.begin()->second;
      auto found = anchors.find(CStringConver::ToUtf8(title));
      // The anchors of a TXT book are looked up by title bytes, first as UTF-8, then as GBK. An
      // unmatched title leaves content number 0.
      if (found == anchors.end()) found = anchors.find(CStringConver().NarrowToGbk(title));
      if (found != anchors.end()) result.second = found->second;
    }
    return result;
  }
  std::string reference;
  if (chapters.GetFileByOrder(order, reference)) result = GetChapterInforFromFilePath(reference);
  return result;
}

std::pair<std::string, int> CBook::GetChapterInforFromFilePath(const std::string& reference) {
  const size_t hash = reference.find('#');
  // A reference that starts with "#" is taken whole as the path.
  const bool split = hash != std::string::npos && hash > 0;
  std::pair<std::string, int> result{split ? reference.substr(0, hash) : reference, 0};
  const std::string anchor = split ? reference.substr(hash + 1, CZLFile::kMaxAnchorBytes) : std::string();
  // "OPS/a.xhtml#s2" gives the path "OPS/a.xhtml" and the anchor "s2". Without a split the answer
  // is content number 0, and no document is read.
  if (!split) return result;
  // Only a path's first map is kept, so a document already seen is not read again.
  if (!IsTxt() && !anchorMaps.count(result.first)) OpenFileByFilePath(result.first);
  const auto document = anchorMaps.find(result.first);
  if (document == anchorMaps.end()) return result;
  const auto found = document->second.find(anchor);
  if (found != document->second.end()) result.second = found->second;
  return result;
}

int CBook::OpenFileByFilePath(const std::string& path) {
  // A separate file object leaves htmlFile, and so the document being laid out, untouched.
  CZLFile file(m_archive);
  const int read = file.OpenFile(path, true, true);
  if (read < 0) return read;
  if (file.Parser() != 0) return -2;
  anchorMaps.emplace(path, file.GetAnchorContentNumber());
  return read;
}
