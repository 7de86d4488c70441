#include "app/shelf/data/download/RequestFV2path.h"

#include <libxml/parser.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "app/foundation/NetErrorTexts.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TextEncoding.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"

namespace {

int32_t fv2pathLeadingInteger(const std::string& text) {
  return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

int32_t fv2pathPageTypeCode(const std::string& title) {
  static const char* const kTitles[] = {"封面页", "书名页", "版权页", "前言页", "目录页",
                                        "正文页", "插页页", "附录页", "封底页"};
  for (int32_t i = 0; i < 9; ++i) {
    if (title == kTitles[i]) return i + 1;
  }
  return 0;
}

// The shared state of one wait: the transfer thread fills it, the waiting thread reads it.
struct Fv2pathExchange {
  std::mutex mutex;
  std::atomic<bool> done{false};
  HttpResponse response;
  std::shared_ptr<RunLoop> waiter;
};

}  // namespace

// The event-driven reading of the reply (libxml2's SAX interface, no network, no
// entity substitution).
struct RequestFV2path::ReplyReader {
  RequestFV2path& owner;
  bool storingCharacters = false;
  bool inGuideNode = false;
  std::string currentString{};

  static const xmlChar* attribute(const xmlChar** attributes, const char* name) {
    for (int i = 0; attributes && attributes[i]; i += 2) {
      if (xmlStrcmp(attributes[i], reinterpret_cast<const xmlChar*>(name)) == 0) return attributes[i + 1];
    }
    return nullptr;
  }
  static std::string text(const xmlChar* value) {
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
  }
  static bool isValueElement(const std::string& name) {
    static const char* const kNames[] = {"Title", "Creator", "FVID", "Publisher", "Date",
                                         "Pages", "MediaType", "Code", "Message"};
    for (const char* value : kNames) {
      if (name == value) return true;
    }
    return false;
  }

  void start(const std::string& name, const xmlChar** attributes) {
    book_info& book = *owner.bookInfo;
    if (isValueElement(name)) {
      currentString.clear();
      storingCharacters = true;
    } else if (name == "Url") {
      book.m_remote_pdg_url = text(attribute(attributes, "herf"));
    } else if (name == "ZipUrl") {
      book.m_remote_book_url = text(attribute(attributes, "href"));
    } else if (name == "Guide") {
      inGuideNode = true;
    } else if (name == "Reference" && inGuideNode) {
      addReference(text(attribute(attributes, "Title")), text(attribute(attributes, "href")),
                   text(attribute(attributes, "pages")));
    }
  }

  void addReference(const std::string& title, const std::string& href, const std::string& pages) {
    auto category = std::make_shared<category_info>();
    category->m_page_type_title = title;
    category->m_page_name = href;
    int32_t count = fv2pathLeadingInteger(pages);
    // For body pages the server gives the number of the last page; a name shorter
    // than six characters counts from what it has.
    if (title == "正文页" && href.find("00") != std::string::npos) {
      count = count - fv2pathLeadingInteger(href.substr(0, 6)) + 1;
    }
    category->m_n_page_type_pages = count;
    if (count > 0) {
      category->m_n_page_num_in_book = owner.m_page_num + 1;
      owner.m_page_num += count;
    }
    category->m_n_page_type = fv2pathPageTypeCode(title);
    owner.bookInfo->m_page_type.push_back(std::move(category));
  }

  void end(const std::string& name) {
    if (name == "Guide") inGuideNode = false;
    if (storingCharacters) finishValue(name);
    storingCharacters = false;
  }

  void finishValue(const std::string& name) {
    book_info& book = *owner.bookInfo;
    const std::string& value = currentString;
    if (name == "Title") book.m_book_name = value;
    else if (name == "Creator") book.m_author = value;
    else if (name == "FVID") book.m_fvid = value;
    else if (name == "Publisher") book.m_publisher = value;
    else if (name == "Date") book.m_publish_date = value;
    else if (name == "Pages") book.m_n_pages = fv2pathLeadingInteger(value);
    else if (name == "MediaType") {
      book.m_n_bookType = value == "book/epubpdg"    ? book_info::kTypePdzx
                          : value == "book/graphpdg" ? book_info::kTypePdzStandard
                                                     : book_info::kTypePdzRuleNamed;
    } else if (name == "Code") owner.responseErrorCode = fv2pathLeadingInteger(value);
    else if (name == "Message") owner.strErrorMsg = value;
  }

  void characters(const char* bytes, int length) {
    if (storingCharacters) currentString.append(bytes, static_cast<size_t>(length));
  }
};

RequestFV2path::RequestFV2path() = default;
RequestFV2path::~RequestFV2path() = default;

std::string RequestFV2path::requestBody(int32_t type) const {
  const std::string user =
      strDownloadUserName.empty() ? std::string(kUnregisteredUser) : strDownloadUserName;
  auto p = [](const std::string& name, const std::string& value) {
    return "<p name=\"" + HtmlEntities::escape(name) + "\" value=\"" + HtmlEntities::escape(value) + "\"/>";
  };
  std::string body = "<?xml version=\"1.0\" encoding=\"GB2312\"?><Request>";
  body += "<FVID>" + HtmlEntities::escape(strFVNum) + "</FVID>";
  body += "<UserInfo Account=\"2\" name=\"" + HtmlEntities::escape(userUUID) + "\"/>";
  body += std::string("<Operation>") + (type == kOperationDownload ? "DownLoad" : "Open") + "</Operation>";
  body += "<ResVer>0</ResVer><ServerKey></ServerKey><AppVer>FOLIVANT/4.0.0.0001</AppVer><UrlAuth></UrlAuth>";
  body += "<url-params>";
  if (epubFlag == 1) body += p("req_book_type", "1");
  body += p("fvid", strFVNum) + p("bed", "2010-12-18") + p("ua", strUA) + p("dun", user) +
          p("username", user) + p("ipad_req_type", std::to_string(type));
  body += "</url-params><ulib-info membertype=\"\" expdate=\"\" authcode=\"\"/></Request>";
  return body;
}

void RequestFV2path::parseReply(const std::vector<uint8_t>& body) {
  bookInfo->m_page_type.clear();
  ReplyReader reader{*this};
  xmlSAXHandler handler{};
  handler.initialized = 0;
  handler.startElement = [](void* context, const xmlChar* name, const xmlChar** attributes) {
    static_cast<ReplyReader*>(context)->start(ReplyReader::text(name), attributes);
  };
  handler.endElement = [](void* context, const xmlChar* name) {
    static_cast<ReplyReader*>(context)->end(ReplyReader::text(name));
  };
  handler.characters = [](void* context, const xmlChar* bytes, int length) {
    static_cast<ReplyReader*>(context)->characters(reinterpret_cast<const char*>(bytes), length);
  };
  handler.cdataBlock = handler.characters;
  xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, &reader, nullptr, 0, "reply.xml");
  if (!context) return;
  xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  xmlParseChunk(context, reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()), 1);
  xmlFreeParserCtxt(context);
}

int32_t RequestFV2path::request(const std::string& url, const std::string& fvnum, int32_t type) {
  if (fvnum.empty()) return -1;
  responseErrorCode = 0;
  nError = 0;
  nStatusCode = 0;
  strFVNum = fvnum;
  bookInfo = std::make_shared<book_info>();

  const auto encoded = TextEncoding::toGB18030(requestBody(type));
  HttpRequest post(url, "POST");
  post.setBody(encoded.value_or(std::string()), "text/xml");
  post.setHeader("Content-Length", std::to_string(encoded ? encoded->size() : 0));
  post.setUserAgent(kUserAgent);
  post.setHeader("Cache-Control", "no-cache");

  // The transfer runs on a global queue; this thread runs its own loop until the
  // answer has arrived or the wait has run out.
  auto exchange = std::make_shared<Fv2pathExchange>();
  exchange->waiter = RunLoop::isMainThread() ? nullptr : RunLoop::currentShared();
  HttpCancelToken cancel;
  const double deadline = Clock::nowSeconds() + kWaitSeconds;
  // The answer wakes the waiting run loop, not the main queue's replies.
  MainQueueReply::runUnanswered(DispatchQueue::global(), [exchange, post, cancel] {
    HttpResponse response = HttpClient::shared().send(post, cancel);
    std::shared_ptr<RunLoop> waiter;
    {
      std::lock_guard lock(exchange->mutex);
      exchange->response = std::move(response);
      waiter = exchange->waiter;
    }
    exchange->done.store(true);
    if (waiter) waiter->stop();
    else RunLoop::main().post([] {});
  });
  if (RunLoop::isMainThread()) {
    RunLoop::main().runMode(NSDefaultRunLoopMode, [&] { return exchange->done.load(); }, kWaitSeconds);
  } else {
    while (!exchange->done.load() && Clock::nowSeconds() < deadline) {
      RunLoop::current().runMode(NSDefaultRunLoopMode, deadline);
    }
  }
  if (!exchange->done.load()) {
    cancel.cancel();
    nError = -1;
    return nError;
  }

  HttpResponse response;
  {
    std::lock_guard lock(exchange->mutex);
    response = std::move(exchange->response);
  }
  if (response.failed()) {
    if (response.errorCode != NetError::kNotConnectedToInternet) {
      strErrorMsg = NetErrorTexts::forResponse(response);
      nStatusCode = response.errorCode;
    }
    nError = -1;
    return nError;
  }
  nStatusCode = response.statusCode;
  if (response.statusCode != 200) {
    nError = response.statusCode;
    strErrorMsg = NetErrorTexts::forResponse(response);
  }
  if ((response.statusCode == 200 || response.statusCode == 500) && !response.body.empty()) {
    parseReply(response.body);
  } else {
    nError = response.statusCode;
  }
  return nError;
}
