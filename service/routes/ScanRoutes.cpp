#include <string>
#include <vector>

#include "platform/core/Base64.h"
#include "platform/crypto/Des.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"

// What the book scanner asks: the library catalogue's ISBN search (role
// "booksearch") and the borrowing machines' book lookup (role "kiosk").
namespace scan_routes {

struct CatalogueBook {
  const char* isbn;
  const char* title;
  const char* author;
  const char* rzid;
};

// The catalogue's sample books; two printings share one ISBN, so a search for it
// finds one exact match and one further match.
const std::vector<CatalogueBook>& catalogue() {
  static const std::vector<CatalogueBook> books = {
      {"9787020002207", "山居随笔", "林清远", "rz-9787020002207"},
      {"9787111128069", "Hortus Litterarum", "Marcus Aurelius Lentulus", "rz-9787111128069"},
      {"9787111128069", "Hortus Litterarum（重印本）", "Marcus Aurelius Lentulus", "rz-9787111128069-2"},
  };
  return books;
}

// The kiosk's books by their machine code: the download is one of the sample books.
struct KioskBook {
  const char* code;
  const char* bookNum;
  const char* title;
  const char* file;
};

const std::vector<KioskBook>& kioskBooks() {
  static const std::vector<KioskBook> books = {
      {"K1002", "kiosk-b1002", "Hortus Litterarum", "hortus-litterarum.pdf"},
      {"K1001", "kiosk-b1001", "山居随笔", "shanju-suibi.epub"},
  };
  return books;
}

std::string digitsOf(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c != '-' && c != ' ') digits.push_back(c);
  return digits;
}

ServiceAnswer isbnSearch(const ServiceRequest& request, ServiceContext& context) {
  const std::string wanted = digitsOf(request.queryValue("sw"));
  const std::string base = "http://" + request.host;
  Json exact = Json::array(), others = Json::array();
  for (const CatalogueBook& book : catalogue()) {
    const std::string isbn = book.isbn;
    if (wanted.empty() || isbn != wanted) continue;
    Json item{{"title", book.title}, {"author", book.author}, {"isbn", isbn}, {"rzid", book.rzid},
              {"publisher", "示范出版社"}, {"publishdate", "2014"}, {"pages", 320},
              {"interfdetailurl", base + "/detail?rzid=" + book.rzid}, {"hasfirst", 0}};
    (exact.empty() ? exact : others).push_back(std::move(item));
  }
  (void)context;
  return ServiceAnswer::json(Json{{"bookinfo", exact}, {"others", others},
                                  {"gcurl", base + "/holdings?sw=" + wanted}, {"commenturl", ""}});
}

// "<code>&<milliseconds>" under the shared DES key and vector, Base64.
std::string kioskCodeOf(const std::string& key, const ServiceSettings& settings) {
  if (settings.kioskDesKey.size() < Des::kKeySize || settings.kioskDesIv.size() < Des::kBlockSize) return {};
  const auto cipher = Base64::decode(key, Base64Padding::Required);
  if (!cipher) return {};
  const std::vector<uint8_t> desKey(settings.kioskDesKey.begin(), settings.kioskDesKey.begin() + Des::kKeySize);
  const std::vector<uint8_t> iv(settings.kioskDesIv.begin(), settings.kioskDesIv.begin() + Des::kBlockSize);
  const auto clear = Des::decryptCbc(*cipher, desKey, iv);
  if (!clear) return {};
  const std::string text(clear->begin(), clear->end());
  const size_t amp = text.find('&');
  return amp == std::string::npos ? std::string() : text.substr(0, amp);
}

ServiceAnswer kioskBook(const ServiceRequest& request, ServiceContext& context) {
  // "/g/<code>.h": the path names the code, the key proves the client made it.
  const std::string code = kioskCodeOf(request.queryValue("key"), context.settings);
  const std::string expected = "/g/" + code + ".h";
  if (code.empty() || request.path != expected)
    return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "借阅码无效"}});
  for (const KioskBook& book : kioskBooks()) {
    if (code != book.code) continue;
    const std::string path = "http://" + context.settings.hostOf("books") + "/books/" + book.file;
    return ServiceAnswer::json(Json{{"result", 1},
                                    {"msg", {{"bookNum", book.bookNum}, {"title", book.title}, {"author", "示范作者"},
                                             {"path", path}, {"cover", ""}, {"pageStart", 1}, {"pageNum", 12}}}});
  }
  return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "该图书已被借出"}});
}

}  // namespace scan_routes

void addScanRoutes(ServiceRoutes& routes) {
  routes.add("booksearch", "/search", ServiceRoutes::Signing::None, scan_routes::isbnSearch);
  routes.add("kiosk", "/g/", ServiceRoutes::Signing::None, scan_routes::kioskBook);
}
