#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/foundation/InterruptibleFetch.h"
#include "app/foundation/replies/ParsedReply.h"

// The older request-and-parse path: fetches one complete address with the
// blocking fetch, reads the answer as JSON and hands it to the readers that the
// reply kind or the address chooses. One parser serves one request; parse()
// blocks, so callers run it on a background thread.
class jsonParser {
 public:
  // Reply kinds (jsonType) read only by parseFeedbackWithCookie().
  static constexpr int64_t kFeedbackMessages = 31;
  static constexpr int64_t kFeedbackIndicator = 32;
  static constexpr double kTimeOutSeconds = 20.0;

  jsonParser();
  ~jsonParser();
  jsonParser(const jsonParser&) = delete;
  jsonParser& operator=(const jsonParser&) = delete;

  void setRequestUrl(const std::string& url) { m_requestUrl = url; }
  const std::string& requestUrl() const { return m_requestUrl; }
  // 0 (the default) lets the address choose the readers.
  void setJsonType(int64_t type) { m_jsonType = type; }
  int64_t jsonType() const { return m_jsonType; }

  // 0 when the answer was fetched and read (even if nothing matched), -1 when
  // there is no address, the fetch failed, the text is not JSON or the parse was
  // interrupted.
  int64_t parse();
  // The feedback conversation (kind 31) and indicator (kind 32): a plain GET, with
  // or without the shared cookie store. 0 on success, -1 otherwise.
  int64_t parseFeedbackWithCookie(bool useCookies);
  // Abandons a running parse; safe from any thread.
  void InterruptPaser();
  // Resets the per-parse state: not interrupted, no records, no page count.
  void InitVars();

  // Steps after the fetch: assembles the body, reads it and runs the readers.
  int64_t readBody(const std::vector<uint8_t>& body);
  // Runs the readers of the four groups on an already parsed reply.
  void runReaders(const Json& reply);
  // The body as text: zero bytes dropped between UTF-8 pieces, then every
  // carriage return, line feed and tab removed.
  static std::string textOfBody(const std::vector<uint8_t>& body);

  const std::vector<ParsedItem>& infoArray() const { return m_reply.infoArray; }
  void setInfoArray(std::vector<ParsedItem> items) { m_reply.infoArray = std::move(items); }
  int64_t totalResultPages() const { return m_reply.totalResultPages; }
  void setTotalResultPages(int64_t pages) { m_reply.totalResultPages = pages; }
  const std::string& content() const { return m_reply.content; }
  void setContent(const std::string& text) { m_reply.content = text; }
  const std::string& pubDate() const { return m_reply.pubDate; }
  void setPubDate(const std::string& date) { m_reply.pubDate = date; }

 private:
  int64_t finish();
  void prepareReply();

  std::string m_requestUrl;
  int64_t m_jsonType = 0;
  InterruptibleFetch m_netRequest;  // the running fetch and the interruption flag
  ParsedReply m_reply;
};
