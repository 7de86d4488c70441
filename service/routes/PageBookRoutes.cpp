#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/HtmlEntities.h"
#include "platform/core/SafePath.h"
#include "platform/core/TextEncoding.h"
#include "platform/crypto/Md5.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"

namespace {

constexpr const char* kPageBookPathRoute = "/pagebook/path";
// Where the download search sends a moved book: the same server answers it with the
// book it moved to.
constexpr const char* kPageBookResolvedRoute = "/pagebook/resolved";
constexpr const char* kPageBookPagesRoute = "/pagebook/pages/";
constexpr const char* kPageBookContentsRoute = "/cat/cat2xml.dll";

std::string pageBookText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  return "";
}

// The text of the first <name>...</name> of the request body.
std::string pageBookElement(const std::string& body, const std::string& name) {
  const std::string open = "<" + name + ">", close = "</" + name + ">";
  const size_t start = body.find(open);
  if (start == std::string::npos) return "";
  const size_t end = body.find(close, start + open.size());
  return end == std::string::npos ? "" : body.substr(start + open.size(), end - start - open.size());
}

ServiceAnswer pageBookXml(const std::string& body, int status = 200) {
  ServiceAnswer answer;
  answer.status = status;
  answer.contentType = "text/xml; charset=utf-8";
  answer.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response>" + body + "</Response>";
  return answer;
}

// The reply of the book-path server: what the book is, where its container and its
// online pages are, and its page-type guide.
ServiceAnswer pageBookReply(const Json& book, const std::string& origin) {
  if (book.contains("code")) {
    return pageBookXml("<Code>" + pageBookText(book, "code") + "</Code><Message>" +
                       HtmlEntities::escape(pageBookText(book, "message")) + "</Message>");
  }
  const std::string fvid = pageBookText(book, "fvid");
  std::string xml = "<Code>0</Code>";
  const std::pair<const char*, const char*> values[] = {{"Title", "title"},         {"Creator", "creator"},
                                                        {"FVID", "fvid"},           {"Publisher", "publisher"},
                                                        {"Date", "date"},           {"Pages", "pages"},
                                                        {"MediaType", "mediaType"}};
  for (const auto& [element, key] : values) {
    xml += std::string("<") + element + ">" + HtmlEntities::escape(pageBookText(book, key)) + "</" + element + ">";
  }
  xml += "<Url herf=\"" + HtmlEntities::escape(origin + kPageBookPagesRoute + fvid + "/000001.pdg") + "\"/>";
  xml += "<ZipUrl href=\"" + HtmlEntities::escape(origin + "/books/" + pageBookText(book, "file")) + "\"/>";
  xml += "<Guide>";
  if (const auto guide = book.find("guide"); guide != book.end() && guide->is_array()) {
    for (const Json& entry : *guide) {
      xml += "<Reference Title=\"" + HtmlEntities::escape(pageBookText(entry, "title")) + "\" href=\"" +
             HtmlEntities::escape(pageBookText(entry, "href")) + "\" pages=\"" +
             HtmlEntities::escape(pageBookText(entry, "pages")) + "\"/>";
    }
  }
  xml += "</Guide>";
  return pageBookXml(xml);
}

// The book id a contents request's "kid" carries: hexadecimal bytes, the id split as
// A\B\C and shifted by the key, then eight digits whose last byte is the key;
// nothing when it does not read so.
std::optional<std::string> pageBookKidId(const std::string& kid) {
  if (kid.size() % 2 != 0 || kid.size() < 2 * (9 + 8)) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < kid.size(); i += 2) {
    const std::string pair = kid.substr(i, 2);
    if (pair.find_first_not_of("0123456789ABCDEF") != std::string::npos) return std::nullopt;
    bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
  }
  const auto key = static_cast<unsigned char>(bytes.back());
  std::string joined;
  for (size_t i = 0; i + 8 < bytes.size(); ++i) joined += static_cast<char>((static_cast<unsigned char>(bytes[i]) - key) & 0xFF);
  if (joined[3] != '\\' || joined[7] != '\\') return std::nullopt;
  return joined.substr(0, 3) + joined.substr(4, 3) + joined.substr(8);
}

std::string pageBookContentsEntry(const char* element, const Json& entry, int& id) {
  std::string xml = std::string("<") + element + " id=\"" + std::to_string(++id) + "\" Caption=\"" +
                    HtmlEntities::escape(pageBookText(entry, "caption")) + "\" PageNumber=\"" +
                    pageBookText(entry, "page") + "\" InsertPageNumber=\"\" PageType=\"" + pageBookText(entry, "type") +
                    "\" Note=\"\"";
  const auto children = entry.find("children");
  if (children == entry.end() || !children->is_array() || children->empty()) return xml + "/>";
  xml += ">";
  for (const Json& child : *children) xml += pageBookContentsEntry("node", child, id);
  return xml + "</" + element + ">";
}

// The contents document of a book as the contents server writes it: GB2312 declared,
// GB18030 bytes; an empty answer for a book without contents.
ServiceAnswer pageBookContents(const Json& book) {
  ServiceAnswer answer;
  answer.contentType = "text/xml";
  const auto contents = book.find("contents");
  if (contents == book.end() || !contents->is_array() || contents->empty()) return answer;
  std::string xml = "<?xml version=\"1.0\" encoding=\"GB2312\"?><catalog>";
  int id = 0;
  for (const Json& entry : *contents) xml += pageBookContentsEntry("tree", entry, id);
  answer.body = TextEncoding::toGB18030(xml + "</catalog>").value_or("");
  return answer;
}

}  // namespace

// The page-image library: the book-path server (an XML request in GB18030), the book
// service's download search, and the online pages of its books from the sample
// books' page folders. The containers themselves are book downloads ("/books/").
void addPageBookRoutes(ServiceRoutes& routes) {
  for (const bool followMoves : {false, true}) {
    routes.add("books", followMoves ? kPageBookResolvedRoute : kPageBookPathRoute, ServiceRoutes::Signing::None,
               [followMoves](const ServiceRequest& request, ServiceContext& context) {
                 if (request.method != "POST") return ServiceAnswer::refusal(405, "只接受 POST");
                 const std::string body = TextEncoding::fromGB18030(request.body).value_or("");
                 const std::string fvid = pageBookElement(body, "FVID");
                 auto book = fvid.empty() ? std::nullopt : context.database.pageBook(fvid);
                 if (book && followMoves && book->contains("moved")) {
                   book = context.database.pageBook(pageBookText(*book, "moved"));
                 }
                 if (!book) return pageBookXml("<Code>1</Code><Message>没有这本书</Message>");
                 return pageBookReply(*book, "http://" + request.host);
               });
  }

  routes.add("books", "/views/specific/mobilejson/searchbookforiphone.jsp", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const auto moved = context.database.pageBookByRzid(request.queryValue("rzNumber"));
               if (!moved || !moved->contains("moved")) {
                 return ServiceAnswer::json({{"downurl", ""}, {"epuburl", ""}, {"flag", 1}, {"error", "没有找到这本书"}});
               }
               // The address as the service writes it into its pages: "&" as "&amp;".
               const std::string address =
                   "book://" + request.host + kPageBookResolvedRoute + "?fvid=" + pageBookText(*moved, "fvid") + "&amp;dun=";
               return ServiceAnswer::json({{"downurl", address}, {"epuburl", ""}, {"flag", 1}, {"error", ""}});
             });

  // The contents server: "kid" names the book, "a" proves the shared text.
  routes.add("books", kPageBookContentsRoute, ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const auto fvid = pageBookKidId(request.queryValue("kid"));
               if (!fvid) return ServiceAnswer::refusal(404, "没有这本书");
               if (request.queryValue("a") != Md5::hex(*fvid + context.settings.contentsAuthText, true)) {
                 return ServiceAnswer::refusal(403, "校验失败");
               }
               const auto book = context.database.pageBook(*fvid);
               if (!book) return ServiceAnswer::refusal(404, "没有这本书");
               return pageBookContents(*book);
             });

  routes.add("books", kPageBookPagesRoute, ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string rest = request.path.substr(std::string(kPageBookPagesRoute).size());
               const size_t slash = rest.find('/');
               const auto fvid = SafePath::component(rest.substr(0, slash));
               const auto page = slash == std::string::npos ? std::nullopt : SafePath::component(rest.substr(slash + 1));
               if (!fvid || !page || context.booksFolder.empty() || !context.database.pageBook(*fvid)) {
                 return ServiceAnswer::refusal(404, "没有这一页");
               }
               const std::string path = context.booksFolder + "/pages/" + *fvid + "/" + *page;
               std::error_code ec;
               if (!std::filesystem::is_regular_file(path, ec)) return ServiceAnswer::refusal(404, "没有这一页");
               return ServiceAnswer::file(path, "application/octet-stream");
             });
}
