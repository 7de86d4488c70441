/*
 * Fetches one address, turns the answer into JSON and lets reader functions fill the shared
 * m_reply. parse() resets the state, fetches, cleans the body in readBody(), runs the readers and
 * ends in finish(). The readers are chosen by tables of address pieces, except that a non-zero
 * reply kind takes the place of the academic table. Each table yields at most one reader, so one
 * reply may pass through several readers in a fixed order, all writing to the same result.
 * parseFeedbackWithCookie() takes a shorter way that goes by kind alone.
 */
#include "app/foundation/replies/jsonParser.h"

#include <algorithm>
#include <functional>

#include "app/foundation/replies/AcademicCatalogueReader.h"
#include "app/foundation/replies/AcademicSearchReader.h"
#include "app/foundation/Asyhttp_request.h"
#include "app/foundation/replies/ContestMessageReader.h"
#include "app/foundation/state/LegacyReaderSettings.h"
#include "app/foundation/LegacyReplyFields.h"
#include "app/foundation/replies/MediaReader.h"
#include "app/foundation/replies/SubscriptionReader.h"
#include "platform/core/Strings.h"

namespace {

using F = LegacyReplyFields;
using Reader = std::function<void(const Json& reply, ParsedReply& result)>;

// One row of an address table: the first row whose pieces the address contains wins.
struct AddressEntry {
  std::vector<const char*> pieces;
  Reader read;
};

bool addressContains(const std::string& url, const char* piece) {
  return Strings::contains(url, piece, Strings::kCaseInsensitive);
}

// The pieces of a row are alternatives: one of them in the address is enough.
bool matches(const std::string& url, const AddressEntry& entry) {
  for (const char* piece : entry.pieces) {
    if (addressContains(url, piece)) return true;
  }
  return false;
}

// The address is taken from the result, not from the parser, so prepareReply() has to run first.
// Without a match the result stays as it was.
void runFirstMatch(const std::vector<AddressEntry>& table, const Json& reply, ParsedReply& result) {
  for (const auto& entry : table) {
    if (matches(result.requestUrl, entry)) {
      entry.read(reply, result);
      return;
    }
  }
}

const Json& memberOrNull(const Json& reply, const char* key) {
  // A static null lets the function return a reference that outlives the call. A missing key
  // therefore reaches the reader as JSON null; the reader is still called.
  static const Json kNull;
  const Json* found = F::member(reply, key);
  return found ? *found : kNull;
}

// A hit list: "hitcount" is the page counter, "results" the items.
Reader hitList(void (*read)(const Json&, ParsedReply&)) {
  return [read](const Json& reply, ParsedReply& result) {
    // Set before the items are read, so the count stands even when "results" is missing.
    result.totalResultPages = F::integer(reply, "hitcount");
    read(memberOrNull(reply, "results"), result);
  };
}

Reader memberOf(const char* key, void (*read)(const Json&, ParsedReply&)) {
  // Captures the key as a pointer, not its text, so callers must pass a string that lives as long
  // as the table, such as a literal.
  return [key, read](const Json& reply, ParsedReply& result) {
    read(memberOrNull(reply, key), result);
  };
}

void readContent(const Json& reply, ParsedReply& result) {
  result.content = F::text(reply, "content");
}

const std::vector<AddressEntry>& contestEntries() {
  static const std::vector<AddressEntry> table = {
      {{"superPosters.jspx", "newPosters.jspx", "searchPosters.jspx"},
       ContestMessageReader::parseBeautifulCampusInfor},
      {{"addGoodPoster.jspx?"}, ContestMessageReader::parseBeautifulCampusVote},
      {{"myPosters.jspx?"}, ContestMessageReader::parseBeautifulCampusInfor},
      {{"delMyPoster.jspx?"}, ContestMessageReader::parseBeautifulCampusVote},
  };
  return table;
}

const std::vector<AddressEntry>& academicEntries() {
  using S = AcademicSearchReader;
  using C = AcademicCatalogueReader;
  // Order matters, as an earlier row hides a later one. The closing "&" in a piece ends the
  // channel value: "channel=searchJour&" does not contain "channel=search&" and so passes the book
  // row and reaches the journal row.
  static const std::vector<AddressEntry> table = {
      {{"message/messageList"}, ContestMessageReader::parseQMMessageInfor},
      {{"channel=search&", "channel=searchFBook&"}, hitList(S::setSearch_book)},
      {{"channel=goqw.jsp"}, hitList(S::setSearch_chapter)},
      {{"channel=searchJour&", "channel=searchFJour&"}, hitList(S::setSearch_journal)},
      {{"channel=searchThesis&"}, hitList(S::setSearch_thesis)},
      {{"channel=searchNP&"}, hitList(S::setSearch_newspaper)},
      {{"mobilejson/bookclassifybyjson"}, memberOf("cate", C::setCatagory_book)},
      {{"booktxt.jsp?"}, readContent},
      {{"jourclassifybyjson.jsp"}, C::setCatagory_jour},
      {{"magguide?go=magsearch"}, hitList(C::setJourOfCatagory)},
      {{"searchJourInfobyjson.jsp?magid", "searchFMagYearByJson.jsp?magid"},
       [](const Json& reply, ParsedReply& result) {
         // One address serves two levels. With "magid=5&year=2010" the reply goes to the issue
         // reader, with "magid=5" alone to the year reader.
         if (addressContains(result.requestUrl, "&year=")) {
           C::get_journal_issue_info(reply, result);
         } else {
           C::get_journal_year_info(reply, result);
         }
       }},
      {{"showinfo=true&magid=", "searchLatestFJourByJourid"}, hitList(S::setSearch_journal)},
      {{"searchNPInfobyjson.jsp?tag=npclassify"},
       [](const Json& reply, ParsedReply& result) {
         // hitList() does not fit here: this reply names its fields "resultcount" and "result",
         // not "hitcount" and "results".
         result.totalResultPages = F::integer(reply, "resultcount");
         C::get_all_newspaper_info(memberOrNull(reply, "result"), result);
       }},
      {{"searchNpDatebyjson.jsp?"}, C::getNewspaperInfoList},
      {{"searchNP?channel=searchNP&json=mjson&np_id", "showinfo=true&npid="},
       hitList(S::setSearch_newspaper)},
      {{"searchBookContentbyjson.jsp?"}, readContent},
      {{"searJourInfobyrzid.jsp?"}, S::getJourInfo},
  };
  return table;
}

// Group B by reply kind (parseGroupRSS).
void parseGroupRSS(int64_t kind, const Json& reply, ParsedReply& result) {
  using R = SubscriptionReader;
  using M = MediaReader;
  // Kinds 31 and 32 also end in the default branch, because the feedback readers are reached only
  // through parseFeedbackWithCookie().
  switch (kind) {
    case 1:
      return R::parseResourceCatagory(reply, result);
    case 2:
      return R::parseRSSSiteList(reply, result);
    case 3:
      return R::parseRssNewsList(reply, result);
    case 4:
      return R::parseRssNewsDetail(reply, result);
    case 5:
      return R::parseRssLatestNewsThumbnailUrl(reply, result);
    case 7:
      return R::parseNPNewsList(reply, result);
    case 8:
      return R::parseNPNewsDetail(reply, result);
    case 9:
      return M::parseVideoCategory(reply, result);
    case 10:
      return M::parseVideoSeries(reply, result);
    case 11:
      return M::parserVideoList(reply, result);
    case 12:
      return M::parseAudioCategory(reply, result);
    case 13:
      return M::parseAudioSeries(reply, result);
    case 14:
      return M::parseAudioList(reply, result);
    case 15:
      return R::parseWebAppList(reply, result);
    case 17:
      return M::parseAudioSearchList(reply, result);
    case 20:
      return R::parseAllNPRecommendList(reply, result);
    case 21:
      return R::parseAllNPArea(reply, result);
    case 22:
      return R::parseAllNPList(reply, result);
    case 23:
      return R::parseSearchNPList(reply, result);
    default:
      return;  // 6, 16, 18, 19 and every other kind read nothing
  }
}

const std::vector<AddressEntry>& homeAndOpenClassEntries() {
  using C = AcademicCatalogueReader;
  using M = MediaReader;
  static const std::vector<AddressEntry> table = {
      {{"channel=book&start="},
       [](const Json& reply, ParsedReply& result) {
         // "msg" is read only when "result" is 1; otherwise this row adds nothing.
         if (F::integer(reply, "result") == 1)
           C::setInfos_books_info(memberOrNull(reply, "msg"), result);
       }},
      {{"hot=jour"}, memberOf("items", C::setInfos_journal_info)},
      {{"hot=np"}, memberOf("items", C::setInfos_newspaper_info)},
      {{"getCommentByAjax"},
       [](const Json& reply, ParsedReply& result) {
         // The count is under "hitcount" as in a hit list, but the items are under "result", so
         // hitList() cannot be used.
         result.totalResultPages = F::integer(reply, "hitcount");
         AcademicSearchReader::setBookComment_info(memberOrNull(reply, "result"), result);
       }},
      {{"video/videoCatas"}, M::getOpenClassVideoCategory},
      {{"video/videos"}, M::getOpenClassOfCategory},
      {{"video/videoVo"}, M::getOpenClassVideos},
      {{"apis/video/searchVideos"}, M::searchOpenClassVideo},
      {{"apis/video/videoRecoms"}, M::getOpenClassHotVideos},
  };
  return table;
}

const std::vector<AddressEntry>& unitEntries() {
  static const std::vector<AddressEntry> table = {
      {{"apis/unit/schools4Locate"}, ContestMessageReader::getLocationFacilityList},
  };
  return table;
}

// An object or a list; null for anything else.
Json parseJsonDocument(const std::string& text) { return parseJsonLenient(text).value_or(Json()); }

}  // namespace

jsonParser::jsonParser() = default;

jsonParser::~jsonParser() = default;

void jsonParser::InitVars() {
  // Clears the interruption flag too, so this must come before the fetch: a later call would wipe
  // out an interruption of the running parse.
  m_netRequest.reset();
  m_reply.totalResultPages = 0;
  m_reply.infoArray.clear();
}

void jsonParser::InterruptPaser() { m_netRequest.interrupt(); }

void jsonParser::prepareReply() {
  m_reply.requestUrl = m_requestUrl;
  m_reply.fullTextDomain = LegacyReaderSettings::fullTextDomain();
  m_reply.newspaperCoverHost = LegacyReaderSettings::newspaperCoverHost();
  // A pointer to the live flag, not a copy, so an interruption that arrives while a reader works
  // is visible to it. It stays valid because both members belong to this object, which cannot be
  // copied.
  m_reply.interrupted = &m_netRequest.interruptionFlag();
}

int64_t jsonParser::parse() {
  // Tested before InitVars(), so an empty address leaves the earlier records in place, while a
  // failed fetch leaves none.
  if (m_requestUrl.empty()) return -1;
  InitVars();

  const auto request = m_netRequest.fetch(m_requestUrl, kTimeOutSeconds);
  // A transfer that broke off after a 200 head is a failure too, not a shorter reply.
  if (request->userInterrupt() || m_netRequest.interrupted() || !request->bDownLoadSucced() ||
      request->revData().empty()) {
    return -1;
  }
  return readBody(request->revData());
}

// Does not clear earlier records itself; parse() has done that through InitVars(). No reader runs
// on a null document.
int64_t jsonParser::readBody(const std::vector<uint8_t>& body) {
  const Json reply = parseJsonDocument(textOfBody(body));
  if (reply.is_null()) return -1;
  runReaders(reply);
  return finish();
}

void jsonParser::runReaders(const Json& reply) {
  prepareReply();
  runFirstMatch(contestEntries(), reply, m_reply);
  // The kind replaces only the academic table. With kind 9 and an address containing "hot=np",
  // parseVideoCategory runs first and the newspaper reader of the home table after it.
  if (m_jsonType != 0) {
    parseGroupRSS(m_jsonType, reply, m_reply);
  } else {
    runFirstMatch(academicEntries(), reply, m_reply);
  }
  runFirstMatch(homeAndOpenClassEntries(), reply, m_reply);
  runFirstMatch(unitEntries(), reply, m_reply);
}

int64_t jsonParser::finish() {
  // A last look at the flag, for an interruption during reading: the records gathered so far are
  // dropped, so no partial list is left behind.
  if (m_netRequest.interrupted()) {
    m_reply.infoArray.clear();
    return -1;
  }
  return 0;
}

int64_t jsonParser::parseFeedbackWithCookie(bool useCookies) {
  if (m_requestUrl.empty()) return -1;
  InitVars();

  const auto request = m_netRequest.fetch(m_requestUrl, kTimeOutSeconds, useCookies);
  // Only a complete 200 answer that is JSON counts: an error page is no feedback.
  if (!request->bDownLoadSucced() || request->userInterrupt() || m_netRequest.interrupted())
    return -1;
  const auto& body = request->revData();
  // The bytes go to the JSON parser as they came, not through textOfBody(), so line breaks and
  // zero bytes are not removed here.
  const Json reply = parseJsonDocument(std::string(body.begin(), body.end()));
  if (reply.is_null()) return -1;

  prepareReply();
  // The address tables are not consulted. A kind other than these two runs no reader, yet still
  // returns 0 when not interrupted.
  if (m_jsonType == kFeedbackIndicator) {
    ContestMessageReader::parseFeedbackIndicator(reply, m_reply);
  } else if (m_jsonType == kFeedbackMessages) {
    ContestMessageReader::parseFeedbackMessages(reply, m_reply);
  }
  return finish();
}

// Each piece between zero bytes is checked on its own. The bytes {"a", 00, :1} and a line feed
// give {"a":1}, but a character split by a zero byte spoils the pieces on both sides, and both are
// left out whole. A body without zero bytes is one piece, so a single bad byte empties the text.
std::string jsonParser::textOfBody(const std::vector<uint8_t>& body) {
  std::string text;
  text.reserve(body.size());
  auto pieceStart = body.begin();
  for (;;) {
    auto zero = std::find(pieceStart, body.end(), uint8_t{0});
    std::string piece(pieceStart, zero);
    if (Strings::isValidUtf8(piece)) text += piece;  // an undecodable piece contributes nothing
    // The last piece is added before the loop ends; it is empty when the body is empty or ends in
    // a zero byte.
    if (zero == body.end()) break;
    pieceStart = zero + 1;
  }
  // Only the raw control characters go. An escaped line feed inside a JSON string is a backslash
  // and a letter, and stays.
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
  return text;
}
