/*
 * Answers book lists as JSON and catalogues as Atom feeds, building both anew from the store's
 * documents for each request. Listed books and books generated from shelf records are first joined
 * into one array; the handlers then select from it by collection, word, category, series or rzid,
 * and pass long results to one of two pagers, bookPage for JSON and feedPage for XML. Generated
 * books carry addresses that lead back to the cover and file handlers here, so the address form
 * and those handlers must change together. Nothing is kept between requests.
 */
#include <algorithm>
#include <cctype>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Base64.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "service/PasswordHash.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

// The book store's service (role "books", "/apis/bookrack/") and the OPDS catalogues
// (role "opds"), both from bookstore.json.
namespace book_store_routes {

constexpr const char* kBookrack = "/apis/bookrack/";
constexpr long long kMaxPageSize = 100;

// Gives `fallback` when the database has no such document. Callers pass an empty array or object
// of the kind they go on to read, so a missing document acts as an empty one and needs no check.
Json documentOf(ServiceContext& context, const char* name, Json fallback) {
  return context.database.bookStoreDocument(name).value_or(std::move(fallback));
}

// The covers of the generated books: 12 x 16 pictures, one colour each with a
// darker spine and a light label band.
struct CoverPicture {
  const char* name;
  // Raw picture bytes, not a C string: they contain zero bytes, so strlen would stop early and the
  // length has to come from kCoverBytes.
  const char* png;
};
const CoverPicture kCoverPictures[] = {
    {"red",
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x0c\x00\x00\x00\x10\x08"
        "\x02\x00\x00\x00\xad\x03\x09\x50\x00\x00\x00\x21\x49\x44\x41\x54\x78\xda\x63\xe8\x12\xe2\xd9\x64\x65"
        "\x82\x1f\x31\x8c\x2a\xa2\xba\xa2\x0f\x6f\x1e\x61\x45\xa4\x2b\x1a\x54\xbe\x03\x00\xb4\x1d\xea\x61\xc8"
        "\xf4\x44\xe4\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"},
    {"green",
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x0c\x00\x00\x00\x10\x08"
        "\x02\x00\x00\x00\xad\x03\x09\x50\x00\x00\x00\x21\x49\x44\x41\x54\x78\xda\x63\x10\x8b\xd0\xb3\x6b\x08"
        "\xc3\x8f\x18\x46\x15\x51\x5d\xd1\x87\x37\x8f\xb0\x22\xd2\x15\x0d\x2a\xdf\x01\x00\x6f\x27\xe2\x21\xc8"
        "\xf6\x82\xdc\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"},
    {"blue",
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x0c\x00\x00\x00\x10\x08"
        "\x02\x00\x00\x00\xad\x03\x09\x50\x00\x00\x00\x21\x49\x44\x41\x54\x78\xda\x63\x60\xd1\xcb\xd3\x09\x9b"
        "\x86\x1f\x31\x8c\x2a\xa2\xba\xa2\x0f\x6f\x1e\x61\x45\xa4\x2b\x1a\x54\xbe\x03\x00\x80\xb4\xe4\xe1\x03"
        "\x79\x07\x59\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"},
    {"amber",
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x0c\x00\x00\x00\x10\x08"
        "\x02\x00\x00\x00\xad\x03\x09\x50\x00\x00\x00\x21\x49\x44\x41\x54\x78\xda\x63\x98\x93\xc2\x76\xa4\x47"
        "\x0f\x3f\x62\x18\x55\x44\x75\x45\x1f\xde\x3c\xc2\x8a\x48\x57\x34\xa8\x7c\x07\x00\x0e\x4f\x2b\x10\x9b"
        "\xd5\x1f\xfa\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"},
};
// Taken as the length of every picture in the table. A new picture of another length would be cut
// short or read past its end.
constexpr size_t kCoverBytes = 90;
// This folder name and the next serve twice, in the addresses shelfBooks writes and in the routes
// that answer them. The closing slash belongs to them, since file names are appended directly.
constexpr const char* kCoverFolder = "covers/";
constexpr const char* kFileFolder = "files/";

// Reads a member as text whether the document wrote it as a string or as a whole number, so 7 and
// "7" compare equal. An absent member or one of another kind gives an empty text, which callers
// therefore cannot tell from an empty string.
std::string textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  return {};
}

// A positive whole number of the query, `fallback` when absent; nothing when malformed.
std::optional<long long> positiveQueryNumber(const ServiceRequest& request, const char* name, long long fallback) {
  // Absent and malformed are kept apart: the first gives the fallback, the second nothing, which
  // callers turn into a 400. The fallback itself is not checked for being positive.
  if (!request.hasQuery(name)) return fallback;
  const std::string text = request.queryValue(name);
  // Nine digits always fit, so stoll cannot overflow or throw. The digit test also stops forms
  // that stoll would take wholly or in part, such as "+5", " 5" or "5x"; "007" passes and gives 7.
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
  const long long value = std::stoll(text);
  // "0" passes the digit test and is turned away here, so page and size arithmetic never meets a
  // zero from the query.
  return value > 0 ? std::optional<long long>(value) : std::nullopt;
}

// Shelves of generated books ("shelves"): `count` books numbered from 1, the odd
// ones EPUB and the even ones PDF, each under its own address with a cover of
// the shelf's colour. Their files are the sample EPUB and PDF.
constexpr const char* kSampleEpub = "shanju-suibi.epub";
constexpr const char* kSamplePdf = "hortus-litterarum.pdf";

// Pads to two places: 7 gives "07" and 12 gives "12". Larger numbers are not cut, and shelfBooks
// stays below 100.
std::string twoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Depends on nothing but the shelf record and `base`, so repeated calls give the same rzids and
// addresses. hotCategoriesOf and shelfFileAnswer rely on that: they generate the books again
// instead of looking up stored ones.
Json shelfBooks(const Json& shelf, const std::string& base) {
  Json books = Json::array();
  // Bounds what a document can ask for: -3 gives no books and 500 gives 99, which also keeps the
  // numbers at two digits.
  const long long count = std::clamp(shelf.value("count", 0LL), 0LL, 99LL);
  for (long long n = 1; n <= count; ++n) {
    // With the prefix "s", book 3 gets the rzid "s03" and, being odd, the type epub. Prefixes must
    // differ between shelves, or the first shelf's book hides the other's in every lookup.
    const std::string rzid = textOf(shelf, "rzidPrefix") + twoDigits(n);
    const std::string type = n % 2 ? "epub" : "pdf";
    // The months run through the year and start again: volume 1 is issued 2020-01, volume 12 is
    // 2020-12 and volume 13 is 2020-01 once more. The download address ends in rzid, dot and type,
    // such as s03.epub, which is the exact name shelfFileAnswer compares.
    books.push_back(Json{{"rzid", rzid},
                         {"title", textOf(shelf, "titleStem") + " · 第" + std::to_string(n) + "卷"},
                         {"author", textOf(shelf, "author")},
                         {"bookType", textOf(shelf, "bookType")},
                         {"fileType", type},
                         {"category", textOf(shelf, "category")},
                         {"summary", textOf(shelf, "description") + "（第" + std::to_string(n) + "卷）"},
                         {"issued", "2020-" + twoDigits(1 + (n - 1) % 12)},
                         {"downloadUrl", base + kBookrack + kFileFolder + rzid + "." + type},
                         {"bookCover", base + kBookrack + kCoverFolder + textOf(shelf, "cover") + ".png"},
                         {"source", 0}});
  }
  return books;
}

// Without a closing slash, because the paths appended to it begin with one.
std::string booksBase(ServiceContext& context) { return "http://" + context.settings.hostOf("books"); }

// The store's books: the listed ones, then every shelf's.
Json storeBooks(ServiceContext& context) {
  // Order counts: lookups take the first match, so a listed book wins over a generated one with
  // the same rzid.
  Json books = documentOf(context, "books", Json::array());
  const std::string base = booksBase(context);
  // Each generated array is a temporary owned by the inner loop, so its books can be moved out
  // instead of copied.
  for (const Json& shelf : documentOf(context, "shelves", Json::array()))
    for (Json& book : shelfBooks(shelf, base)) books.push_back(std::move(book));
  return books;
}

// The hot categories: the listed ones, then one per shelf.
Json hotCategoriesOf(ServiceContext& context) {
  Json categories = documentOf(context, "hotCategories", Json::array());
  const std::string base = booksBase(context);
  for (const Json& shelf : documentOf(context, "shelves", Json::array())) {
    // A category holds only rzids, as the listed categories do; hotBooks turns them into books
    // through booksByRzids, so both kinds take the same path.
    Json rzids = Json::array();
    for (const Json& book : shelfBooks(shelf, base)) rzids.push_back(textOf(book, "rzid"));
    // A shelf without a cataId gets 0. It still shows in the full list but cannot be asked for
    // alone, since the query number must be positive.
    categories.push_back(Json{{"cataId", shelf.value("cataId", 0LL)},
                              {"name", textOf(shelf, "name")},
                              {"description", textOf(shelf, "description")},
                              {"image", ""},
                              {"books", rzids}});
  }
  return categories;
}

// A linear search in which the first match wins. It returns a copy, so the result stays valid when
// `books` is a temporary, as in bookDetail.
std::optional<Json> bookByRzid(const Json& books, const std::string& rzid) {
  for (const Json& book : books)
    if (textOf(book, "rzid") == rzid) return book;
  return std::nullopt;
}

// Follows the order of `rzids`, not that of the books. Unknown ids are dropped without notice, so
// the result can be shorter than the request, and an id given twice yields its book twice. The ids
// have to be strings; here a number is not converted as textOf would do.
Json booksByRzids(const Json& books, const Json& rzids) {
  Json list = Json::array();
  for (const Json& rzid : rzids)
    if (auto book = bookByRzid(books, rzid.is_string() ? rzid.get<std::string>() : "")) list.push_back(*book);
  return list;
}

// An empty word matches every book. Otherwise this is a plain byte search in title or author: case
// counts, and a match may lie inside a longer word.
bool containsWord(const Json& book, const std::string& word) {
  return word.empty() || textOf(book, "title").find(word) != std::string::npos ||
         textOf(book, "author").find(word) != std::string::npos;
}

// One page of a book list, as every list request answers it.
ServiceAnswer bookPage(const ServiceRequest& request, const Json& matching) {
  const auto page = positiveQueryNumber(request, "page", 1);
  const auto pageSize = positiveQueryNumber(request, "pageSize", 20);
  // A page size above the limit is refused, not lowered, so a client never gets pages of another
  // size than it asked for.
  if (!page || !pageSize || *pageSize > kMaxPageSize) return ServiceAnswer::refusal(400, "分页参数有误");
  const long long count = static_cast<long long>(matching.size());
  // With 45 books and 20 a page, page 3 starts at index 40 and holds 40 to 44. Page 4 starts at
  // 60, so the loop does not run and the answer is a success with an empty list. With nine digits
  // at most for the page and 100 for the size, the product cannot overflow.
  const long long first = (*page - 1) * *pageSize;
  Json list = Json::array();
  for (long long i = first; i < std::min(count, first + *pageSize); ++i) list.push_back(matching[static_cast<size_t>(i)]);
  // Rounds up: 45 books at 20 a page are (45 + 19) / 20 = 3 pages, 40 are 2, and an empty list has
  // 0.
  const long long pages = (count + *pageSize - 1) / *pageSize;
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", {{"allCount", count}, {"pageCount", pages}, {"list", list}}}});
}

// Books of a collection ("bookType", any when absent) that pass `keep`.
template <class Keep>
Json booksWhere(const ServiceRequest& request, const Json& books, Keep keep) {
  // The collection test lives here so that the search handlers share it and supply only their own
  // condition. Matches are copied in store order.
  const std::string collection = request.queryValue("bookType");
  Json matching = Json::array();
  for (const Json& book : books)
    if ((collection.empty() || textOf(book, "bookType") == collection) && keep(book)) matching.push_back(book);
  return matching;
}

ServiceAnswer recommendBooks(const ServiceRequest&, ServiceContext& context) {
  const Json books = storeBooks(context);
  const Json series = documentOf(context, "series", Json::array());
  const Json set = documentOf(context, "recommend", Json::object());
  Json list = Json::array();
  // An item names either a book by rzid or a series by id. One that leads to nothing is left out,
  // so the list may be shorter than the document's.
  for (const Json& item : set.value("items", Json::array())) {
    if (item.contains("book")) {
      if (auto book = bookByRzid(books, textOf(item, "book"))) {
        // Only these fields are sent, and the download address goes under the name "bookPath". A
        // series, in contrast, is passed on whole under type 2.
        list.push_back(Json{{"type", 1},
                            {"title", textOf(*book, "title")},
                            {"author", textOf(*book, "author")},
                            {"bookCover", textOf(*book, "bookCover")},
                            {"summary", textOf(*book, "summary")},
                            {"bookPath", textOf(*book, "downloadUrl")},
                            {"rzid", textOf(*book, "rzid")}});
      }
    } else {
      // The two defaults differ on purpose of the comparison: a series without an id counts as 0
      // and an item without a series as -1, so two missing values never match.
      for (const Json& one : series)
        if (one.value("id", 0LL) == item.value("series", -1LL)) list.push_back(Json{{"type", 2}, {"series", one}});
    }
  }
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", {{"name", textOf(set, "name")}, {"image", textOf(set, "image")}, {"list", list}}}});
}

ServiceAnswer hotBooks(const ServiceRequest& request, ServiceContext& context) {
  const Json books = storeBooks(context);
  const Json categories = hotCategoriesOf(context);
  // Two answers of different shape: with a cataId, one page of that category's books; without it,
  // every category with its complete, unpaged book list.
  if (request.hasQuery("cataId")) {
    // The fallback 0 is never returned, because hasQuery has already held; nothing here means a
    // malformed number. That is a 400, while a well-formed number no category has is an ordinary
    // answer with result 0.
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
  // The document maps each collection to its array of names. Without a bookType the collections
  // are merged.
  for (const auto& [type, ofType] : names.items()) {
    if (!collection.empty() && type != collection) continue;
    // A name found in several collections is listed once, at its first place.
    for (const Json& name : ofType)
      if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  }
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", {{"list", list}}}});
}

ServiceAnswer bookSearch(const ServiceRequest& request, ServiceContext& context) {
  // Without "kw" the word is empty and matches everything, so the request pages through the whole
  // collection.
  const std::string word = request.queryValue("kw");
  return bookPage(request, booksWhere(request, storeBooks(context),
                                      [&](const Json& book) { return containsWord(book, word); }));
}

ServiceAnswer categorySearch(const ServiceRequest& request, ServiceContext& context) {
  // Compared as a whole, unlike the search word; an absent category lets every book through.
  const std::string category = request.queryValue("category");
  return bookPage(request, booksWhere(request, storeBooks(context), [&](const Json& book) {
                    return category.empty() || textOf(book, "category") == category;
                  }));
}

ServiceAnswer seriesBooks(const ServiceRequest& request, ServiceContext& context) {
  const std::string series = request.queryValue("seriesId");
  // An absent seriesId must be tested for, since textOf gives an empty text for books outside any
  // series and these would all compare equal to it. The outcome is an empty page, not the whole
  // store.
  return bookPage(request, booksWhere(request, storeBooks(context),
                                      [&](const Json& book) { return !series.empty() && textOf(book, "series") == series; }));
}

ServiceAnswer bookDetail(const ServiceRequest& request, ServiceContext& context) {
  // The store array is a temporary that ends with this statement; the copy from bookByRzid is what
  // remains.
  const auto book = bookByRzid(storeBooks(context), request.queryValue("rzid"));
  if (!book) return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "没有这本书"}});
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", *book}});
}

// OPDS.

std::string xmlText(const std::string& text) {
  // One pass over the input, so the ampersands written here are not escaped again: "A & B" becomes
  // "A &amp; B". Apostrophes stay as they are, so in attributes the result belongs between double
  // quotes. UTF-8 passes unharmed, as its multi-byte characters contain no ASCII bytes.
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
  // The unsigned type matters: for a negative char the shift below would give a negative index
  // into kHex. The byte 0xE6 gives 14 and 6, hence "%E6"; a blank becomes "%20", and a Chinese
  // character in UTF-8 becomes three such groups.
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

// Used both for the type a feed announces and for the one shelfFileAnswer sends, so the two agree
// for generated books.
const char* acquisitionType(const std::string& fileType) {
  if (fileType == "epub") return "application/epub+zip";
  if (fileType == "pdf") return "application/pdf";
  if (fileType == "txt") return "text/plain";
  if (fileType == "mobi") return "application/x-mobipocket-ebook";
  return "application/octet-stream";
}

std::string bookEntry(const Json& book) {
  // Every value taken from the record goes through xmlText, as one bare ampersand would make the
  // whole feed unreadable to an XML parser. The acquisition type needs no escaping because it
  // comes from a fixed set. A book without a cover gets no thumbnail link instead of one with an
  // empty address.
  return "<entry><title>" + xmlText(textOf(book, "title")) + "</title><id>urn:qm:store:" + xmlText(textOf(book, "rzid")) +
         "</id><updated>2026-01-01T00:00:00Z</updated><author><name>" + xmlText(textOf(book, "author")) +
         "</name></author><category term=\"" + xmlText(textOf(book, "category")) + "\" label=\"" +
         xmlText(textOf(book, "category")) + "\">" + xmlText(textOf(book, "category")) + "</category><dcterms:issued>" +
         xmlText(textOf(book, "issued")) + "</dcterms:issued><summary>" + xmlText(textOf(book, "summary")) +
         "</summary><link rel=\"http://opds-spec.org/acquisition\" type=\"" + acquisitionType(textOf(book, "fileType")) +
         "\" href=\"" + xmlText(textOf(book, "downloadUrl")) + "\"/>" +
         (textOf(book, "bookCover").empty()
              ? std::string()
              : "<link rel=\"http://opds-spec.org/image/thumbnail\" type=\"image/png\" href=\"" +
                    xmlText(textOf(book, "bookCover")) + "\"/>") +
         "</entry>";
}

// An entry leading to a further feed, or to a web page when `webPage`.
std::string navigationEntry(const std::string& title, const std::string& href, bool webPage = false) {
  // The link's type is what lets a reader decide between opening the address as another feed and
  // handing it to a browser.
  return "<entry><title>" + xmlText(title) + "</title><id>urn:qm:section:" + xmlText(title) +
         "</id><updated>2026-01-01T00:00:00Z</updated><content type=\"text\">" + xmlText(title) +
         "</content><link rel=\"subsection\" type=\"" +
         (webPage ? "text/html" : "application/atom+xml;profile=opds-catalog;kind=acquisition") + "\" href=\"" +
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
  // Only the page number comes from the query; the page size is the catalogue's own. selfPath must
  // already be encoded and must not contain a page parameter, because one is appended to it for
  // the next link.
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
  // With 10 books at 4 a page, page 2 gives 4 + 4 < 10 and gets a next link; page 3 gives 8 + 4,
  // which is not below 10, and ends the chain with its two books. With exactly 8 books page 2 is
  // the last, so no link leads to an empty page.
  if (first + pageSize < count) {
    // root.xml gets "?page=2", while an address that already has a query, such as
    // section.xml?category=x, gets "&page=2". The whole address is escaped afterwards, as it
    // stands in an attribute.
    const std::string joiner = selfPath.find('?') == std::string::npos ? "?" : "&";
    body += "<link rel=\"next\" type=\"application/atom+xml;profile=opds-catalog\" href=\"" +
            xmlText(selfPath + joiner + "page=" + std::to_string(*page + 1)) + "\"/>";
  }
  // Navigation appears on the first page only, so a reader that follows the next links and joins
  // the pages does not show it again.
  if (*page == 1) body += std::accumulate(navigation.begin(), navigation.end(), std::string());
  // A page past the end starts beyond `count`, so the loop does not run and the feed is valid but
  // without books.
  for (long long i = first; i < std::min(count, first + pageSize); ++i) body += bookEntry(books[static_cast<size_t>(i)]);
  body += "</feed>\n";
  return atomAnswer(std::move(body));
}

bool loginAccepted(const Json& login, const std::string& authorization) {
  constexpr std::string_view kBasic = "Basic ";
  // Position 0 makes rfind a prefix test; an absent header or another scheme fails here.
  if (authorization.rfind(kBasic, 0) != 0) return false;
  const auto decoded = Base64::decode(authorization.substr(kBasic.size()), Base64Padding::Required);
  if (!decoded) return false;
  const std::string pair(decoded->begin(), decoded->end());
  // Split at the first colon, since in Basic authentication the user name cannot contain one but
  // the password can: "ann:a:b" is the user ann with the password a:b.
  const size_t colon = pair.find(':');
  // The npos test has to come first: npos + 1 wraps to 0, and the whole text would then be taken
  // for the password. The hash is checked only once the name fits.
  return colon != std::string::npos && pair.substr(0, colon) == textOf(login, "username") &&
         PasswordHash::verify(pair.substr(colon + 1), textOf(login, "passwordHash"));
}

ServiceAnswer catalogueAnswer(const ServiceRequest& request, ServiceContext& context) {
  const Json opds = documentOf(context, "opds", Json::object());
  // At least 1, because with 0 every page would be empty and still carry a next link as long as
  // there are books.
  const long long pageSize = std::max(1LL, opds.value("pageSize", 4LL));
  const Json catalogues = opds.value("catalogues", Json::array());
  // Points into `catalogues`, which must therefore live until the function ends.
  const Json* catalogue = nullptr;
  // The loop does not stop at a match, so where one path is the beginning of another the later
  // catalogue in the document wins. Paths should end in a slash: the rest of the request is taken
  // as the file name, and links are made by appending names directly.
  for (const Json& one : catalogues)
    if (request.path.rfind(textOf(one, "path"), 0) == 0) catalogue = &one;
  if (!catalogue) return ServiceAnswer::refusal(404, "没有这个书目");
  const std::string base = textOf(*catalogue, "path");
  const std::string file = request.path.substr(base.size());
  const std::string title = textOf(*catalogue, "title");
  // A protected catalogue's open entrance: a feed of links into it, so that it can
  // be added without a login.
  const Json* entrance = DictionaryValues::member(*catalogue, "entrance");
  // This has to stay ahead of the login check, or the entrance would ask for the login it is meant
  // to spare. It passes an empty book list, so only the links show.
  if (entrance && file == textOf(*entrance, "file")) {
    std::vector<std::string> navigation;
    for (const Json& link : entrance->value("links", Json::array()))
      navigation.push_back(navigationEntry(textOf(link, "name"), textOf(link, "href")));
    return feedPage(request, *catalogue, title, navigation, Json::array(), pageSize, base + file);
  }
  // Its search description is open too, so that the catalogue is added with its search.
  const bool open = entrance && file == "opensearch.xml";
  // A catalogue without a "login" member is open. For a protected one, everything below needs
  // accepted credentials, apart from the search description of a catalogue that has an entrance;
  // without an entrance that description is protected too.
  if (!open && catalogue->contains("login") && !loginAccepted((*catalogue)["login"], request.authorization)) {
    ServiceAnswer refused = ServiceAnswer::refusal(401, "需要登录");
    // A 401 needs this header: it tells the client which scheme to use, and the realm is what it
    // can show when asking for the login.
    refused.headers.emplace_back("WWW-Authenticate", "Basic realm=\"" + textOf(*catalogue, "title") + "\"");
    return refused;
  }
  // Narrowed to the catalogue's own rzids, in its order. Sections and search work on this array
  // and so cannot show a store book the catalogue does not list.
  const Json books = booksByRzids(storeBooks(context), catalogue->value("books", Json::array()));
  if (file == "root.xml") {
    std::vector<std::string> navigation;
    // Each section becomes a link back into this handler with its category in the query. The
    // category is encoded here because it may hold blanks, ampersands or Chinese text.
    for (const Json& section : catalogue->value("sections", Json::array())) {
      navigation.push_back(navigationEntry(textOf(section, "name"),
                                           base + "section.xml?category=" + queryComponent(textOf(section, "category"))));
    }
    // Further links as they stand: a logout, a feed elsewhere, a web page.
    for (const Json& link : catalogue->value("links", Json::array()))
      navigation.push_back(navigationEntry(textOf(link, "name"), textOf(link, "href"), textOf(link, "type") == "page"));
    return feedPage(request, *catalogue, title, navigation, books, pageSize, base + "root.xml");
  }
  if (file == "section.xml") {
    const std::string category = request.queryValue("category");
    Json matching = Json::array();
    for (const Json& book : books)
      if (textOf(book, "category") == category) matching.push_back(book);
    // The category is encoded again for selfPath, so that the next link asks for the same section.
    return feedPage(request, *catalogue, title + " · " + category, {}, matching, pageSize,
                    base + "section.xml?category=" + queryComponent(category));
  }
  if (file == "search.xml") {
    const std::string word = request.queryValue("query");
    // An empty query finds nothing here, unlike in the store's JSON search; the guard is needed
    // because containsWord accepts every book for an empty word.
    Json matching = Json::array();
    for (const Json& book : books)
      if (!word.empty() && containsWord(book, word)) matching.push_back(book);
    return feedPage(request, *catalogue, title, {}, matching, pageSize, base + "search.xml?query=" + queryComponent(word));
  }
  if (file == "opensearch.xml") {
    ServiceAnswer answer;
    answer.contentType = "application/opensearchdescription+xml; charset=utf-8";
    // The names in braces are placeholders for the client to fill in, and "query" and "page" must
    // match what search.xml reads. The ampersand between them is written as an entity by hand,
    // since this literal does not pass through xmlText.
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

// A cover of the generated books by its colour.
ServiceAnswer coverAnswer(const ServiceRequest& request, ServiceContext&) {
  // The route is registered with this same prefix, and what follows it is the picture's name.
  const std::string name = request.path.substr(std::string(kBookrack).size() + std::string(kCoverFolder).size());
  for (const CoverPicture& cover : kCoverPictures) {
    if (name != std::string(cover.name) + ".png") continue;
    ServiceAnswer answer;
    answer.contentType = "image/png";
    // Assigned with an explicit length, because assigning the pointer alone would stop at the
    // first zero byte.
    answer.body.assign(cover.png, kCoverBytes);
    return answer;
  }
  return ServiceAnswer::refusal(404, "没有这个封面");
}

// The file of a generated book: the sample book of its type.
ServiceAnswer shelfFileAnswer(const ServiceRequest& request, ServiceContext& context) {
  const std::string name = request.path.substr(std::string(kBookrack).size() + std::string(kFileFolder).size());
  const std::string base = booksBase(context);
  for (const Json& shelf : documentOf(context, "shelves", Json::array())) {
    // The books are generated again and compared by full name, so the number and the type must
    // both fit: with the prefix "s", s03.epub is found but s03.pdf is not, as book 3 is an EPUB.
    // An empty books folder lets nothing match and ends in the 404.
    for (const Json& book : shelfBooks(shelf, base)) {
      const std::string type = textOf(book, "fileType");
      if (name != textOf(book, "rzid") + "." + type || context.booksFolder.empty()) continue;
      return ServiceAnswer::file(context.booksFolder + "/" + (type == "epub" ? kSampleEpub : kSamplePdf),
                                 acquisitionType(type));
    }
  }
  return ServiceAnswer::refusal(404, "没有这本书");
}

// A feed on another origin than the catalogues': its one entry says whether the
// request carried a login, which a catalogue's credentials must never reach.
ServiceAnswer elsewhereFeed(const ServiceRequest& request, ServiceContext&) {
  const std::string seen = request.authorization.empty() ? "未收到登录信息" : "收到了登录信息";
  return atomAnswer("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<feed xmlns=\"http://www.w3.org/2005/Atom\"><id>urn:qm:elsewhere</id><title>别处的书目</title>"
                    "<updated>2026-01-01T00:00:00Z</updated>" +
                    navigationEntry(seen, request.path) + "</feed>\n");
}

}  // namespace book_store_routes

void addBookStoreRoutes(ServiceRoutes& routes) {
  namespace r = book_store_routes;
  // Puts the common path in front of each name. The two folder names end in a slash and stand for
  // everything below them, while the other names are single addresses.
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
  add(r::kCoverFolder, r::coverAnswer);
  add(r::kFileFolder, r::shelfFileAnswer);
  add("elsewhere.xml", r::elsewhereFeed);
  // Both prefixes lead to one handler, which picks the catalogue by its path, so a catalogue's
  // path in the document has to begin with one of them to be reached. The routes are unsigned;
  // whether a login is needed is decided there for each catalogue.
  routes.add("opds", "/opds/", ServiceRoutes::Signing::None, r::catalogueAnswer);
  routes.add("opds", "/private/", ServiceRoutes::Signing::None, r::catalogueAnswer);
}
