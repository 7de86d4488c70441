#include <algorithm>
#include <cctype>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Base64.h"
#include "service/PasswordHash.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

// The book store's service (role "books", "/apis/bookrack/") and the OPDS catalogues
// (role "opds"), both from bookstore.json.
namespace book_store_routes {

constexpr const char* kBookrack = "/apis/bookrack/";
constexpr long long kMaxPageSize = 100;

Json documentOf(ServiceContext& context, const char* name, Json fallback) {
  return context.database.bookStoreDocument(name).value_or(std::move(fallback));
}

std::string textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  return {};
}

// A positive whole number of the query, `fallback` when absent; nothing when malformed.
std::optional<long long> positiveQueryNumber(const ServiceRequest& request, const char* name, long long fallback) {
  if (!request.hasQuery(name)) return fallback;
  const std::string text = request.queryValue(name);
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
  const long long value = std::stoll(text);
  return value > 0 ? std::optional<long long>(value) : std::nullopt;
}

std::optional<Json> bookByRzid(const Json& books, const std::string& rzid) {
  for (const Json& book : books)
    if (textOf(book, "rzid") == rzid) return book;
  return std::nullopt;
}

Json booksByRzids(const Json& books, const Json& rzids) {
  Json list = Json::array();
  for (const Json& rzid : rzids)
    if (auto book = bookByRzid(books, rzid.is_string() ? rzid.get<std::string>() : "")) list.push_back(*book);
  return list;
}

bool containsWord(const Json& book, const std::string& word) {
  return word.empty() || textOf(book, "title").find(word) != std::string::npos ||
         textOf(book, "author").find(word) != std::string::npos;
}

// One page of a book list, as every list request answers it.
ServiceAnswer bookPage(const ServiceRequest& request, const Json& matching) {
  const auto page = positiveQueryNumber(request, "page", 1);
  const auto pageSize = positiveQueryNumber(request, "pageSize", 20);
  if (!page || !pageSize || *pageSize > kMaxPageSize) return ServiceAnswer::refusal(400, "分页参数有误");
  const long long count = static_cast<long long>(matching.size());
  const long long first = (*page - 1) * *pageSize;
  Json list = Json::array();
  for (long long i = first; i < std::min(count, first + *pageSize); ++i) list.push_back(matching[static_cast<size_t>(i)]);
  const long long pages = (count + *pageSize - 1) / *pageSize;
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", {{"allCount", count}, {"pageCount", pages}, {"list", list}}}});
}

// Books of a collection ("bookType", any when absent) that pass `keep`.
template <class Keep>
Json booksWhere(const ServiceRequest& request, const Json& books, Keep keep) {
  const std::string collection = request.queryValue("bookType");
  Json matching = Json::array();
  for (const Json& book : books)
    if ((collection.empty() || textOf(book, "bookType") == collection) && keep(book)) matching.push_back(book);
  return matching;
}

ServiceAnswer recommendBooks(const ServiceRequest&, ServiceContext& context) {
  const Json books = documentOf(context, "books", Json::array());
  const Json series = documentOf(context, "series", Json::array());
  const Json set = documentOf(context, "recommend", Json::object());
  Json list = Json::array();
  for (const Json& item : set.value("items", Json::array())) {
    if (item.contains("book")) {
      if (auto book = bookByRzid(books, textOf(item, "book"))) {
        list.push_back(Json{{"type", 1},
                            {"title", textOf(*book, "title")},
                            {"author", textOf(*book, "author")},
                            {"bookCover", textOf(*book, "bookCover")},
                            {"summary", textOf(*book, "summary")},
                            {"bookPath", textOf(*book, "downloadUrl")},
                            {"rzid", textOf(*book, "rzid")}});
      }
    } else {
      for (const Json& one : series)
        if (one.value("id", 0LL) == item.value("series", -1LL)) list.push_back(Json{{"type", 2}, {"series", one}});
    }
  }
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", {{"name", textOf(set, "name")}, {"image", textOf(set, "image")}, {"list", list}}}});
}

ServiceAnswer hotBooks(const ServiceRequest& request, ServiceContext& context) {
  const Json books = documentOf(context, "books", Json::array());
  const Json categories = documentOf(context, "hotCategories", Json::array());
  if (request.hasQuery("cataId")) {
    const auto cataId = positiveQueryNumber(request, "cataId", 0);
    if (!cataId) return ServiceAnswer::refusal(400, "分类编号有误");
    for (const Json& category : categories)
      if (category.value("cataId", 0LL) == *cataId) return bookPage(request, booksByRzids(books, category.value("books", Json::array())));
    return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "没有这个分类"}});
  }
  Json list = Json::array();
  for (const Json& category : categories) {
    list.push_back(Json{{"cataId", category.value("cataId", 0LL)},
                        {"name", textOf(category, "name")},
                        {"description", textOf(category, "description")},
                        {"image", textOf(category, "image")},
                        {"list", booksByRzids(books, category.value("books", Json::array()))}});
  }
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", {{"list", list}}}});
}

ServiceAnswer categoryNames(const ServiceRequest& request, ServiceContext& context) {
  const Json names = documentOf(context, "categories", Json::object());
  const std::string collection = request.queryValue("bookType");
  Json list = Json::array();
  for (const auto& [type, ofType] : names.items()) {
    if (!collection.empty() && type != collection) continue;
    for (const Json& name : ofType)
      if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  }
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", {{"list", list}}}});
}

ServiceAnswer bookSearch(const ServiceRequest& request, ServiceContext& context) {
  const std::string word = request.queryValue("kw");
  return bookPage(request, booksWhere(request, documentOf(context, "books", Json::array()),
                                      [&](const Json& book) { return containsWord(book, word); }));
}

ServiceAnswer categorySearch(const ServiceRequest& request, ServiceContext& context) {
  const std::string category = request.queryValue("category");
  return bookPage(request, booksWhere(request, documentOf(context, "books", Json::array()), [&](const Json& book) {
                    return category.empty() || textOf(book, "category") == category;
                  }));
}

ServiceAnswer seriesBooks(const ServiceRequest& request, ServiceContext& context) {
  const std::string series = request.queryValue("seriesId");
  return bookPage(request, booksWhere(request, documentOf(context, "books", Json::array()),
                                      [&](const Json& book) { return !series.empty() && textOf(book, "series") == series; }));
}

ServiceAnswer bookDetail(const ServiceRequest& request, ServiceContext& context) {
  const auto book = bookByRzid(documentOf(context, "books", Json::array()), request.queryValue("rzid"));
  if (!book) return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "没有这本书"}});
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", *book}});
}

// OPDS.

std::string xmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A query value as one component (letters, digits and "-._~" stay).
std::string queryComponent(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

const char* acquisitionType(const std::string& fileType) {
  if (fileType == "epub") return "application/epub+zip";
  if (fileType == "pdf") return "application/pdf";
  if (fileType == "txt") return "text/plain";
  return "application/octet-stream";
}

std::string bookEntry(const Json& book) {
  return "<entry><title>" + xmlText(textOf(book, "title")) + "</title><id>urn:qm:store:" + xmlText(textOf(book, "rzid")) +
         "</id><updated>2026-01-01T00:00:00Z</updated><author><name>" + xmlText(textOf(book, "author")) +
         "</name></author><category term=\"" + xmlText(textOf(book, "category")) + "\" label=\"" +
         xmlText(textOf(book, "category")) + "\">" + xmlText(textOf(book, "category")) + "</category><dcterms:issued>" +
         xmlText(textOf(book, "issued")) + "</dcterms:issued><summary>" + xmlText(textOf(book, "summary")) +
         "</summary><link rel=\"http://opds-spec.org/acquisition\" type=\"" + acquisitionType(textOf(book, "fileType")) +
         "\" href=\"" + xmlText(textOf(book, "downloadUrl")) + "\"/></entry>";
}

std::string navigationEntry(const std::string& title, const std::string& href) {
  return "<entry><title>" + xmlText(title) + "</title><id>urn:qm:section:" + xmlText(title) +
         "</id><updated>2026-01-01T00:00:00Z</updated><content type=\"text\">" + xmlText(title) +
         "</content><link rel=\"subsection\" type=\"application/atom+xml;profile=opds-catalog;kind=acquisition\" href=\"" +
         xmlText(href) + "\"/></entry>";
}

ServiceAnswer atomAnswer(std::string body) {
  ServiceAnswer answer;
  answer.contentType = "application/atom+xml; charset=utf-8";
  answer.body = std::move(body);
  return answer;
}

// A feed page: the navigation entries, then the page's books, with a next link
// while more pages follow.
ServiceAnswer feedPage(const ServiceRequest& request, const Json& catalogue, const std::string& title,
                       const std::vector<std::string>& navigation, const Json& books, long long pageSize,
                       const std::string& selfPath) {
  const auto page = positiveQueryNumber(request, "page", 1);
  if (!page) return ServiceAnswer::refusal(400, "分页参数有误");
  const std::string base = textOf(catalogue, "path");
  std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<feed xmlns=\"http://www.w3.org/2005/Atom\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
                     "xmlns:opds=\"http://opds-spec.org/2010/catalog\"><id>urn:qm:" + xmlText(base) + "</id><title>" +
                     xmlText(title) + "</title><subtitle>" + xmlText(textOf(catalogue, "subtitle")) +
                     "</subtitle><updated>2026-01-01T00:00:00Z</updated>"
                     "<link rel=\"search\" type=\"application/opensearchdescription+xml\" href=\"" + xmlText(base) +
                     "opensearch.xml\"/>";
  const long long count = static_cast<long long>(books.size());
  const long long first = (*page - 1) * pageSize;
  if (first + pageSize < count) {
    const std::string joiner = selfPath.find('?') == std::string::npos ? "?" : "&";
    body += "<link rel=\"next\" type=\"application/atom+xml;profile=opds-catalog\" href=\"" +
            xmlText(selfPath + joiner + "page=" + std::to_string(*page + 1)) + "\"/>";
  }
  if (*page == 1) body += std::accumulate(navigation.begin(), navigation.end(), std::string());
  for (long long i = first; i < std::min(count, first + pageSize); ++i) body += bookEntry(books[static_cast<size_t>(i)]);
  body += "</feed>\n";
  return atomAnswer(std::move(body));
}

bool loginAccepted(const Json& login, const std::string& authorization) {
  constexpr std::string_view kBasic = "Basic ";
  if (authorization.rfind(kBasic, 0) != 0) return false;
  const auto decoded = Base64::decode(authorization.substr(kBasic.size()), Base64Padding::Required);
  if (!decoded) return false;
  const std::string pair(decoded->begin(), decoded->end());
  const size_t colon = pair.find(':');
  return colon != std::string::npos && pair.substr(0, colon) == textOf(login, "username") &&
         PasswordHash::verify(pair.substr(colon + 1), textOf(login, "passwordHash"));
}

ServiceAnswer catalogueAnswer(const ServiceRequest& request, ServiceContext& context) {
  const Json opds = documentOf(context, "opds", Json::object());
  const long long pageSize = std::max(1LL, opds.value("pageSize", 4LL));
  const Json catalogues = opds.value("catalogues", Json::array());
  const Json* catalogue = nullptr;
  for (const Json& one : catalogues)
    if (request.path.rfind(textOf(one, "path"), 0) == 0) catalogue = &one;
  if (!catalogue) return ServiceAnswer::refusal(404, "没有这个书目");
  if (catalogue->contains("login") && !loginAccepted((*catalogue)["login"], request.authorization)) {
    ServiceAnswer refused = ServiceAnswer::refusal(401, "需要登录");
    refused.headers.emplace_back("WWW-Authenticate", "Basic realm=\"" + textOf(*catalogue, "title") + "\"");
    return refused;
  }
  const std::string base = textOf(*catalogue, "path");
  const std::string file = request.path.substr(base.size());
  const Json books = booksByRzids(documentOf(context, "books", Json::array()), catalogue->value("books", Json::array()));
  const std::string title = textOf(*catalogue, "title");
  if (file == "root.xml") {
    std::vector<std::string> navigation;
    for (const Json& section : catalogue->value("sections", Json::array())) {
      navigation.push_back(navigationEntry(textOf(section, "name"),
                                           base + "section.xml?category=" + queryComponent(textOf(section, "category"))));
    }
    return feedPage(request, *catalogue, title, navigation, books, pageSize, base + "root.xml");
  }
  if (file == "section.xml") {
    const std::string category = request.queryValue("category");
    Json matching = Json::array();
    for (const Json& book : books)
      if (textOf(book, "category") == category) matching.push_back(book);
    return feedPage(request, *catalogue, title + " · " + category, {}, matching, pageSize,
                    base + "section.xml?category=" + queryComponent(category));
  }
  if (file == "search.xml") {
    const std::string word = request.queryValue("query");
    Json matching = Json::array();
    for (const Json& book : books)
      if (!word.empty() && containsWord(book, word)) matching.push_back(book);
    return feedPage(request, *catalogue, title, {}, matching, pageSize, base + "search.xml?query=" + queryComponent(word));
  }
  if (file == "opensearch.xml") {
    ServiceAnswer answer;
    answer.contentType = "application/opensearchdescription+xml; charset=utf-8";
    answer.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.1/\"><ShortName>" + xmlText(title) +
                  "</ShortName><Description>" + xmlText(textOf(*catalogue, "subtitle")) +
                  "</Description><InputEncoding>UTF-8</InputEncoding>"
                  "<Url type=\"text/html\" template=\"" + xmlText(base) + "search.html?q={searchTerms}\"/>"
                  "<Url type=\"application/atom+xml;profile=opds-catalog\" template=\"" + xmlText(base) +
                  "search.xml?query={searchTerms}&amp;page={startPage?}\"/></OpenSearchDescription>\n";
    return answer;
  }
  return ServiceAnswer::refusal(404, "没有这个书目页");
}

}  // namespace book_store_routes

void addBookStoreRoutes(ServiceRoutes& routes) {
  namespace r = book_store_routes;
  const auto add = [&](const char* name, ServiceRoutes::Handler handler) {
    routes.add("books", std::string(r::kBookrack) + name, ServiceRoutes::Signing::None, std::move(handler));
  };
  add("recommendBooks.jspx", r::recommendBooks);
  add("hotBooks.jspx", r::hotBooks);
  add("epubBookCategory.jspx", r::categoryNames);
  add("epubBookSearch.jspx", r::bookSearch);
  add("epubBookCateSearch.jspx", r::categorySearch);
  add("seriesBooks.jspx", r::seriesBooks);
  add("epubBookDetail.jspx", r::bookDetail);
  routes.add("opds", "/opds/", ServiceRoutes::Signing::None, r::catalogueAnswer);
  routes.add("opds", "/private/", ServiceRoutes::Signing::None, r::catalogueAnswer);
}
