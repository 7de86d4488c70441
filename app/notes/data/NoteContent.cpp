/*
 * Note content is one string in which pictures stand as markers between runs of text, and nearly
 * everything on the content side starts by splitting that string with one scanner. The editor's
 * block list, the display text, the upload list and the summary line are each built from that
 * split; where pictures matter, the marker ids go to the notes database in one batch and the
 * answers are matched back by position. Forwarding builds on the display form, and notebook
 * ordering sorts first and then derives new keys. Nothing is kept between calls, but some
 * operations write into the notes or notebooks they are given.
 */
#include "app/notes/data/NoteContent.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/crypto/SecureRandom.h"

namespace {

// A content in reading order: the text before each marker with the marker's
// picture id, then the text after the last marker. An opening sequence without
// its closing character is ordinary text.
struct NoteContentScan {
  std::vector<std::pair<std::string, std::string>> markers;  // (text before, picture id)
  std::string tail;
};

// Offsets count bytes, so the multi-byte marker strings are skipped by their size(). For
// "ab（№♂◎┟ξψ┽7）cd" the result is one marker ("ab", "7") and the tail "cd". Without markers the
// whole content is the tail, and two adjacent markers give an empty text before the second.
NoteContentScan scanNoteContent(const std::string& content) {
  NoteContentScan scan;
  const std::string open = NoteContent::kMarkerOpen;
  const std::string close = NoteContent::kMarkerClose;
  size_t position = 0;
  while (true) {
    const size_t start = content.find(open, position);
    // The closing character is searched for after the opening sequence, so a "）" in ordinary text
    // before a marker does not end it.
    const size_t end = start == std::string::npos ? std::string::npos : content.find(close, start + open.size());
    if (end == std::string::npos) {
      scan.tail = content.substr(position);
      return scan;
    }
    scan.markers.emplace_back(content.substr(position, start - position),
                              content.substr(start + open.size(), end - start - open.size()));
    position = end + close.size();
  }
}

// The stored pictures of the markers, in marker order, on one connection.
std::vector<std::shared_ptr<NoteImageInfo>> lookUpNotePictures(const NoteContentScan& scan) {
  // Ids keep marker order, repeats included, because callers pair result i with marker i.
  std::vector<std::string> ids;
  ids.reserve(scan.markers.size());
  for (const auto& marker : scan.markers) ids.push_back(marker.second);
  return NoteSqlite().insertNoteImageInfos(ids);
}

bool noteBlockIsPicture(const NoteContent::Block& block) {
  return std::holds_alternative<std::shared_ptr<NoteImageInfo>>(block);
}

}  // namespace

// Content.

NoteContent::Blocks NoteContent::noteDataSourceWithNoteInfo(const NoteInfo& note) {
  // Element 0 is the title even when it is empty; readers of the list rely on that position.
  Blocks blocks{note.title};
  if (note.content.empty()) {
    // An empty note still gets one text block after the title, so the list ends with a text.
    blocks.emplace_back(std::string());
    return blocks;
  }
  const NoteContentScan scan = scanNoteContent(note.content);
  auto pictures = lookUpNotePictures(scan);
  for (size_t i = 0; i < scan.markers.size(); ++i) {
    // The text before a marker is added even when empty, which gives each picture a text block
    // right before it. If the picture is then left out, two text blocks simply follow each other.
    blocks.emplace_back(scan.markers[i].first);
    if (pictures[i] && pictures[i]->width > 0) blocks.emplace_back(std::move(pictures[i]));
  }
  if (!scan.tail.empty()) blocks.emplace_back(scan.tail);
  // back() is a picture when the content ended with a marker whose picture was kept; the empty
  // text restores the closing text block.
  if (noteBlockIsPicture(blocks.back())) blocks.emplace_back(std::string());
  return blocks;
}

// The reverse of noteDataSourceWithNoteInfo: texts are joined without separators and each picture
// is written back as a marker around its id. An empty list gives an empty note, and a null picture
// adds nothing.
std::shared_ptr<NoteInfo> NoteContent::noteInfoWithNoteDataSource(const Blocks& blocks) {
  auto note = std::make_shared<NoteInfo>();
  if (blocks.empty()) return note;
  if (const auto* title = std::get_if<std::string>(&blocks.front())) note->title = *title;
  for (size_t i = 1; i < blocks.size(); ++i) {
    if (const auto* text = std::get_if<std::string>(&blocks[i])) {
      note->content += *text;
    } else if (const auto& picture = std::get<std::shared_ptr<NoteImageInfo>>(blocks[i])) {
      note->content += std::string(kMarkerOpen) + picture->imageId + kMarkerClose;
    }
  }
  return note;
}

std::vector<std::string> NoteContent::contentWithoutUUID(const std::string& content) {
  std::vector<std::string> runs;
  if (content.empty()) return runs;
  const NoteContentScan scan = scanNoteContent(content);
  // Runs before a marker are kept even when empty, so content that starts with a picture yields ""
  // first; an empty tail is dropped.
  for (const auto& marker : scan.markers) runs.push_back(marker.first);
  if (!scan.tail.empty()) runs.push_back(scan.tail);
  return runs;
}

// One note in gives exactly one display out, so front() is valid.
NoteContent::NoteDisplay NoteContent::noteDictionaryWithNoteInfo(NoteInfo& note) { return noteDisplays({&note}).front(); }

// Each entry must be non-null, since noteDisplays dereferences it. Results stand at the same index
// as their notes.
std::vector<NoteContent::NoteDisplay> NoteContent::noteDictionariesWithNoteInfos(
    const std::vector<std::shared_ptr<NoteInfo>>& notes) {
  std::vector<NoteInfo*> plain;
  plain.reserve(notes.size());
  for (const auto& note : notes) plain.push_back(note.get());
  return noteDisplays(plain);
}

// Works in three passes: split the texts and collect picture ids, look all ids up at once, then
// hand the pictures out. Writing them into the notes lets a later call skip the lookup for notes
// that now have some.
std::vector<NoteContent::NoteDisplay> NoteContent::noteDisplays(const std::vector<NoteInfo*>& notes) {
  std::vector<NoteDisplay> displays(notes.size());
  // The notes whose pictures are looked up, with where their markers start in `ids`.
  std::vector<std::pair<size_t, size_t>> looked;
  std::vector<std::string> ids;
  for (size_t i = 0; i < notes.size(); ++i) {
    NoteInfo& note = *notes[i];
    displays[i].title = note.title;
    // A note without content keeps an unset imageInfos in its display, which differs from the
    // empty list of a note that has text but no pictures.
    if (note.content.empty()) continue;
    const NoteContentScan scan = scanNoteContent(note.content);
    for (const auto& marker : scan.markers) displays[i].content += marker.first;
    displays[i].content += scan.tail;
    // Pictures already on the note are taken as they are and not looked up again.
    if (!note.imageInfos.empty()) continue;
    looked.emplace_back(i, ids.size());
    for (const auto& marker : scan.markers) ids.push_back(marker.second);
  }
  const auto found = NoteSqlite().insertNoteImageInfos(ids);
  for (size_t k = 0; k < looked.size(); ++k) {
    const auto [index, first] = looked[k];
    // A note's ids run up to the start of the next looked-up note, or to the end for the last one.
    // With two markers in note 0, note 1 skipped and one marker in note 2, `looked` is (0,0),
    // (2,2), giving the ranges 0 to 2 and 2 to 3.
    const size_t end = k + 1 < looked.size() ? looked[k + 1].second : ids.size();
    std::vector<std::shared_ptr<NoteImageInfo>> pictures;
    for (size_t j = first; j < end; ++j)
      if (found[j] && found[j]->width > 0) pictures.push_back(found[j]);
    notes[index]->imageInfos = std::move(pictures);
  }
  // Copied after the lookup so that both the pictures found just now and those the note already
  // had reach the display.
  for (size_t i = 0; i < notes.size(); ++i)
    if (!notes[i]->content.empty()) displays[i].imageInfos = notes[i]->imageInfos;
  return displays;
}

void NoteContent::postFileByContent(
    const std::string& content,
    const std::function<void(std::vector<std::string>, std::optional<std::string>)>& block) {
  std::vector<std::string> uploads;
  Json map = Json::object();
  const NoteContentScan scan = scanNoteContent(content);
  const auto pictures = lookUpNotePictures(scan);
  for (size_t i = 0; i < scan.markers.size(); ++i) {
    const std::string& id = scan.markers[i].second;
    // A stored address is what marks a picture as uploaded; an id without a record or with an
    // empty address goes to the upload list.
    if (pictures[i] && !pictures[i]->urlStr.empty()) {
      map[id] = pictures[i]->urlStr;
    } else {
      uploads.push_back(id);
    }
  }
  if (block) block(std::move(uploads), map.empty() ? std::nullopt : std::optional<std::string>(jsonWithDictionary(map)));
}

std::string NoteContent::jsonWithDictionary(const Json& dictionary) { return jsonPretty(dictionary); }

std::string NoteContent::titleForArray(const std::vector<std::string>& runs) {
  for (const std::string& run : runs) {
    // Newlines are taken out before trimming, so a run of nothing but blanks and line breaks
    // counts as empty and the next run is tried.
    std::string flat;
    for (char c : run)
      if (c != '\n') flat.push_back(c);
    if (Strings::trimWhitespace(flat).empty()) continue;
    size_t start = 0;
    // Empty lines are stepped over; for "\n\nabc" the result is "abc". The chosen line is returned
    // untrimmed.
    while (start <= run.size()) {
      size_t end = run.find('\n', start);
      if (end == std::string::npos) end = run.size();
      if (end > start) return run.substr(start, end - start);
      start = end + 1;
    }
  }
  return "";
}

std::string NoteContent::titleByNoteInfo(const NoteInfo& note, size_t litNum) {
  // One pass over the content: its runs between markers and whether a marker names a picture.
  NoteContentScan scan = scanNoteContent(note.content);
  // Judged by the markers' ids alone, so no database lookup is needed for a list row. This has to
  // be read before the texts are moved out of the scan below.
  const bool pictures =
      std::any_of(scan.markers.begin(), scan.markers.end(), [](const auto& marker) { return !marker.second.empty(); });
  std::string suffix = pictures ? kPictureMark : "";
  // A stored title is returned whole; `litNum` limits just the line taken from the content.
  if (!note.title.empty()) return note.title + suffix;
  std::vector<std::string> runs;  // as contentWithoutUUID gives them
  runs.reserve(scan.markers.size() + 1);
  for (auto& marker : scan.markers) runs.push_back(std::move(marker.first));
  if (!scan.tail.empty()) runs.push_back(std::move(scan.tail));
  const std::string line = titleForArray(runs);
  // With a limit of 5, "abcdefgh" becomes "abcde...【图】" when there are pictures and plain "abcde"
  // when there are none.
  if (Strings::utf16Length(line) > litNum && !suffix.empty()) suffix = std::string("...") + kPictureMark;
  return Strings::prefixUtf16(line, litNum) + suffix;
}

// For "a \r\n\r\n b" the lines become "a", "" and "b", and the result is "a\nb". Separators go in
// before each kept line except the first, so no newline is left at either end.
std::string NoteContent::getStirngWithString(const std::string& text) {
  std::string flat;
  size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    for (char c : text.substr(start, end - start))
      if (c != '\r') line.push_back(c);
    line = Strings::trimWhitespaceAndNewlines(line);
    if (!line.empty()) flat += (flat.empty() ? "" : "\n") + line;
    start = end + 1;
  }
  return flat;
}

NoteContent::TransmitSource NoteContent::transmitSourceDictWithNoteInfo(NoteInfo& note,
                                                                  const std::optional<std::vector<std::string>>& images,
                                                                  const std::string& noteBookName) {
  // Written to the caller's note, and done first because the card note and the attachment below
  // take the author from it.
  if (note.createrId.empty()) note.createrId = BaseUserConfigInfo::getUserUID();
  if (note.createrName.empty()) note.createrName = BaseUserConfigInfo::getUserRealName();
  const NoteDisplay display = noteDictionaryWithNoteInfo(note);
  const std::string title = getStirngWithString(display.title);
  const std::string text = getStirngWithString(display.content);
  Json addresses = Json::array();
  // A given list replaces the note's own pictures even when it is empty; otherwise the addresses
  // come from the display, without pictures that have none yet.
  if (images) {
    for (const std::string& address : *images) addresses.push_back(address);
  } else if (display.imageInfos) {
    for (const auto& picture : *display.imageInfos)
      if (!picture->urlStr.empty()) addresses.push_back(picture->urlStr);
  }
  TransmitSource source;
  source.note = std::make_shared<NoteInfo>();
  source.note->fileCid = note.fileCid;
  source.note->noteCid = note.noteCid;
  source.note->createrId = note.createrId;
  source.note->shareUrl = note.shareUrl;
  source.note->title = title;
  source.note->content = text;
  // A note that already carries forwarded items passes them on unchanged, and its own title and
  // text travel as the edit remark. Quote text that cannot be parsed gives an empty attachment
  // list.
  const std::string quote = note.quoteInfo();
  if (!quote.empty()) {
    source.note->setQuoteInfo(quote);
    source.edit = Json{{"editTitle", title}, {"editContent", text}, {"createrName", note.createrName}};
    source.attachment = parseJsonLenient(quote).value_or(Json::array());
    return source;
  }
  const Json attachment{{"attachmentType", 2},
                        {"att_note",
                         {{"title", title},
                          {"contentTxt", text},
                          {"images", addresses},
                          {"creatorId", note.createrId},
                          {"creatorName", note.createrName},
                          {"noteBookCid", note.fileCid},
                          {"noteBookName", noteBookName},
                          {"cid", note.noteCid}}}};
  // The attachment is a list in both branches, and the card note stores the same list as text.
  source.attachment = Json::array({attachment});
  source.note->setQuoteInfo(jsonCompact(source.attachment));
  return source;
}

// Unsent replies.

void NoteContent::saveReplyCacheWithID(const std::string& cacheID, int64_t replyType, const std::string& text,
                                    const std::vector<std::string>& imageStrs, const std::string& replyId,
                                    int64_t replyLevel) {
  NoteSqlite store;
  if (text.empty() && imageStrs.empty()) {
    store.deleteReplyCacheWithID(cacheID, replyType);
    return;
  }
  store.insertReplyCacheWithID(cacheID, replyType, text, imageStrs, replyId, replyLevel);
}

void NoteContent::getReplyCacheWithID(
    const std::string& cacheID, int64_t replyType,
    const std::function<void(std::optional<std::string>, std::optional<std::vector<std::string>>)>& completion,
    const std::function<void(std::optional<std::string>, int64_t)>& otherReplyInfo) {
  NoteSqlite store;
  std::optional<std::string> text, replyId;
  std::optional<std::vector<std::string>> pictures;
  int64_t level = 0;
  if (store.selectReplyCacheWithID(cacheID, replyType)) {
    const Json& reply = store.replyArray().front();
    text = DictionaryValues::optionalText(reply, NoteSqlite::kReplyCacheText);
    // A missing picture entry stays unset, while a stored empty list is reported as an empty list.
    if (auto it = reply.find(NoteSqlite::kReplyCacheImageStrs); it != reply.end()) {
      pictures.emplace();
      for (const Json& picture : *it) pictures->push_back(picture.get<std::string>());
    }
    replyId = DictionaryValues::optionalText(reply, NoteSqlite::kReplyCacheReplyId);
    level = DictionaryValues::integer(reply, NoteSqlite::kReplyCacheReplyLevel);
  }
  // Both callbacks run even when nothing is stored, so a caller can use them to reset its input.
  if (completion) completion(text, pictures);
  if (otherReplyInfo) otherReplyInfo(replyId, level);
}

// Notebook order.

std::vector<std::shared_ptr<NoteFileInfo>> NoteContent::getSortNoteBooks(
    std::vector<std::shared_ptr<NoteFileInfo>>& notebooks) {
  // The caller's vector is reordered in place, and the returned copy shares the same notebooks.
  // Stability keeps notebooks with equal keys, such as several with 0, in their incoming order.
  std::stable_sort(notebooks.begin(), notebooks.end(),
                   [](const auto& a, const auto& b) { return a->sort < b->sort; });
  std::vector<double> keys;
  for (const auto& notebook : notebooks) keys.push_back(notebook->sort);
  const std::vector<double> renumbered = getSortArray(keys);
  // getSortArray returns one key for each key it gets, so the indexes match.
  for (size_t i = 0; i < notebooks.size(); ++i) notebooks[i]->sort = renumbered[i];
  return notebooks;
}

// Each group of zeros is spread evenly between its neighbours, with 1 as the lower bound at the
// start: 0, 0, 4 becomes 2, 3, 4, and 3, 0, 5 becomes 3, 4, 5.
std::vector<double> NoteContent::getSortArray(const std::vector<double>& keys) {
  std::vector<double> result;
  double previous = 1;
  size_t pending = 0;
  for (size_t index = 0; index < keys.size(); ++index) {
    const double k = keys[index];
    if (k == 0) {
      ++pending;
      // Zeros at the end have no upper neighbour and count up by one: 3, 0, 0 becomes 3, 4, 5.
      if (index + 1 == keys.size())
        for (size_t i = 1; i <= pending; ++i) result.push_back(previous + static_cast<double>(i));
      continue;
    }
    for (size_t i = 1; i <= pending; ++i)
      result.push_back(previous + (k - previous) * static_cast<double>(i) / static_cast<double>(pending + 1));
    result.push_back(k);
    pending = 0;
    previous = k;
  }
  // Equal or nearly equal keys leave no room to insert between them, so the whole list is
  // renumbered from 2: 2, 2, 5 becomes 2, 3, 4. Starting at 2 keeps a gap above the lower bound 1,
  // so a later 0 in front gets 1.5.
  if (reSortArray(result)) {
    for (size_t i = 0; i < result.size(); ++i) result[i] = static_cast<double>(i + 2);
  }
  return result;
}

bool NoteContent::reSortArray(const std::vector<double>& keys) {
  for (size_t i = 1; i < keys.size(); ++i)
    if (keys[i] - keys[i - 1] <= 0.000000000001) return true;
  return false;
}

// Utilities.

std::string NoteContent::getKeyValueFormUrl(const std::string& key, const std::string& urlStr) {
  return BaseApi::getKeyValueWithKey(key, urlStr);
}

std::string NoteContent::getSystemTimeStamp() { return BaseApi::getSystemTimeStamp(); }

std::string NoteContent::getTimeByTimeForm(int64_t milliseconds) {
  const Json stamp = milliseconds;
  const double age = (Clock::nowSeconds() - static_cast<double>(milliseconds) / 1000) / 86400;
  const bool thisYear = BaseApi::getDateTimeWithTimeStr(stamp, "yyyy") ==
                        BaseApi::getDateTimeWithTimeStr(Json(Clock::nowSeconds() * 1000), "yyyy");
  // The age is in days, and the short form also covers times in the future. A note from 23:00 on
  // 31 December read two hours later still shows its clock time, though the year has changed.
  return BaseApi::getDateTimeWithTimeStr(stamp, age < 1 || thisYear ? "MM-dd HH:mm" : "yyyy-MM-dd");
}

std::string NoteContent::createUUID() { return SecureRandom::uuidString(); }
