// The academic search's stand-in search sites: books (Chinese and foreign), journal
// articles, newspaper articles, chapters and theses answer JSON hit lists of our own
// sample items; the video catalogue reads its words in GB18030 and answers its count
// and series in XML; the search log is taken and dropped. A search word matches an
// item whose title or author holds it (every item for no word). The words "error500"
// and "notjson" answer a status 500 and a body that is not JSON, so the client's
// failure paths can be walked by hand; "slowsearch" answers its (empty) page only
// after a few seconds, long enough to cancel the search.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Strings.h"
#include "platform/core/TextEncoding.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"

namespace {

struct AcademicSample {
  std::string title;
  std::string author;
  std::string year;
  std::string extra;  // journal name, newspaper name, chapter text or thesis unit
};

// Thirty books, so a first page of 24 leaves a second one.
std::vector<AcademicSample> academicSampleBooks() {
  static const char* const kTopics[] = {"图书馆学", "信息检索", "古籍整理", "数字阅读", "目录学", "文献计量"};
  static const char* const kAuthors[] = {"林清远", "周若溪", "陈一帆", "吴晓雪", "赵明川"};
  std::vector<AcademicSample> books;
  for (int i = 0; i < 30; ++i)
    books.push_back({std::string(kTopics[i % 6]) + "导论（第" + std::to_string(i / 6 + 1) + "卷）", kAuthors[i % 5],
                     std::to_string(2000 + i % 20), ""});
  return books;
}

const std::vector<AcademicSample>& academicSampleJournals() {
  static const std::vector<AcademicSample> items = {
      {"高校图书馆的移动服务", "林清远", "2024", "图书馆论坛"},
      {"学术检索中的中文分词", "周若溪", "2023", "情报学报"},
      {"图书馆古籍数字化的元数据", "陈一帆", "", "图书馆杂志"},
      {"开放获取期刊的引用", "吴晓雪", "2022", "中国图书馆学报"},
  };
  return items;
}

const std::vector<AcademicSample>& academicSampleNewspapers() {
  static const std::vector<AcademicSample> items = {
      {"青川大学图书馆新馆开放", "本报记者", "2026-09-01", "青川日报"},
      {"全民阅读月活动启动", "王思远", "2026-04-23", "南湖晚报"},
      {"数字图书馆走进社区", "何佳怡", "", "北林时报"},
  };
  return items;
}

const std::vector<AcademicSample>& academicSampleTheses() {
  static const std::vector<AcademicSample> items = {
      {"图书馆移动阅读行为研究", "许诺", "2025", "青川大学"},
      {"学术搜索的排序模型", "蒋欣", "2024", "南湖师范学院"},
      {"古籍图像的版面分析", "沈嘉", "", "北林工业大学"},
      {"馆藏推荐的冷启动问题", "韩笑", "2023", "青川大学"},
  };
  return items;
}

const std::vector<AcademicSample>& academicSampleSeries() {
  static const std::vector<AcademicSample> items = {
      {"图书馆的历史", "林清远", "", "人文"},
      {"信息检索入门（MOOC）", "周若溪", "", "计算机"},
      {"古籍修复技艺", "陈一帆", "", "人文"},
  };
  return items;
}

bool academicMatches(const AcademicSample& item, const std::string& word) {
  return word.empty() || item.title.find(word) != std::string::npos || item.author.find(word) != std::string::npos;
}

// The words a search within results narrows: the "allsw" value "#,<field><words>".
std::string academicNarrowedWords(const std::string& allsw) {
  std::string rest = allsw.rfind("#,", 0) == 0 ? allsw.substr(2) : allsw;
  if (rest.rfind("all", 0) == 0) return rest.substr(3);
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  return rest.substr(digits);
}

std::vector<const AcademicSample*> academicHits(const std::vector<AcademicSample>& items, const ServiceRequest& request) {
  const std::string word = request.queryValue("sw");
  const std::string narrowed = request.hasQuery("allsw") ? academicNarrowedWords(request.queryValue("allsw")) : "";
  std::vector<const AcademicSample*> hits;
  for (const auto& item : items)
    if (academicMatches(item, word) && academicMatches(item, narrowed)) hits.push_back(&item);
  return hits;
}

long academicNumber(const std::string& text, long fallback) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return end && *end == '\0' && value > 0 ? value : fallback;
}

constexpr int kAcademicSlowSearchSeconds = 3;

// The failure answers a word asks for; nothing for an ordinary word.
std::optional<ServiceAnswer> academicFailure(const ServiceRequest& request) {
  const std::string word = request.queryValue("sw");
  if (word == "error500") return ServiceAnswer::refusal(500, "检索服务暂不可用");
  if (word == "slowsearch") std::this_thread::sleep_for(std::chrono::seconds(kAcademicSlowSearchSeconds));
  if (word == "notjson") {
    ServiceAnswer answer;
    answer.contentType = "text/html; charset=utf-8";
    answer.body = "<html><body>维护中</body></html>";
    return answer;
  }
  return std::nullopt;
}

// One page of hits: {"hitcount", "results"}; `pageKey` names the page number.
template <class Make>
ServiceAnswer academicPage(const ServiceRequest& request, const std::vector<AcademicSample>& items, const char* pageKey,
                           long pageSize, Make make) {
  if (auto failure = academicFailure(request)) return *failure;
  const auto hits = academicHits(items, request);
  const long page = academicNumber(request.queryValue(pageKey), 1);
  Json results = Json::array();
  for (long i = (page - 1) * pageSize; i < static_cast<long>(hits.size()) && i < page * pageSize; ++i)
    results.push_back(make(*hits[static_cast<size_t>(i)], i));
  return ServiceAnswer::json(Json{{"hitcount", hits.size()}, {"results", results}});
}

std::string academicBase(const ServiceRequest& request) { return "http://" + request.host; }

ServiceAnswer academicBooks(const ServiceRequest& request, ServiceContext&) {
  static const std::vector<AcademicSample> books = academicSampleBooks();
  return academicPage(request, books, "Pages", 24, [&request](const AcademicSample& book, long i) {
    const std::string id = "ac" + std::to_string(1000 + i);
    return Json{{"title", book.title}, {"author", book.author}, {"isbn", "97870000" + std::to_string(10000 + i)},
                {"rzid", id}, {"publisher", "示范出版社"}, {"publishdate", book.year}, {"pages", 200 + i},
                {"interfdetailurl", academicBase(request) + "/detail?d=" + id + "&rzNumber=" + id}};
  });
}

ServiceAnswer academicJournals(const ServiceRequest& request, ServiceContext&) {
  return academicPage(request, academicSampleJournals(), "Pages", 24, [&request](const AcademicSample& item, long i) {
    return Json{{"title", item.title}, {"author", item.author}, {"year", item.year}, {"qihao", "0" + std::to_string(i + 1)},
                {"knam", item.extra}, {"rzid", "j" + std::to_string(i)},
                {"interfdetailurl", academicBase(request) + "/detail?d=j" + std::to_string(i)}};
  });
}

ServiceAnswer academicNewspapers(const ServiceRequest& request, ServiceContext&) {
  return academicPage(request, academicSampleNewspapers(), "Pages", 24, [&request](const AcademicSample& item, long i) {
    Json hit{{"title", item.title}, {"author", item.author}, {"year", item.year}, {"from", item.extra},
             {"rzid", "n" + std::to_string(i)}, {"interfdetailurl", academicBase(request) + "/detail?d=n" + std::to_string(i)}};
    // The first can be read online, the second delivered, the third neither.
    if (i == 0) hit["readerurl"] = academicBase(request) + "/read?d=n0";
    if (i == 1) hit["hasfirst"] = 1;
    return hit;
  });
}

ServiceAnswer academicTheses(const ServiceRequest& request, ServiceContext& context) {
  const std::string books = context.settings.hostOf("books");
  return academicPage(request, academicSampleTheses(), "Pages", 24, [&request, books](const AcademicSample& item, long i) {
    Json hit{{"title", item.title}, {"author", item.author}, {"year", item.year},
             {"interfdetailurl", academicBase(request) + "/detail?d=t" + std::to_string(i)}};
    const std::string action = academicBase(request) + "/marrowlightactions?action=read&amp;";
    if (i == 0)
      hit["readerurl"] = action + "book://" + books + "/pagebook/path?fvid=qingchuan-tuzhi-zaixian&amp;usestyle=1";
    if (i == 1) hit["readerurl"] = action + "readurl=" + academicBase(request) + "/thesis/t1.html";
    if (i == 2) hit["readerurl"] = action + "id=t2";
    if (i == 3) hit["hasfirst"] = 1;
    return hit;
  });
}

ServiceAnswer academicChapters(const ServiceRequest& request, ServiceContext& context) {
  static const std::vector<AcademicSample> books = academicSampleBooks();
  const std::string link = "book://" + context.settings.hostOf("books") +
                           "/pagebook/path?fvid=qingchuan-tuzhi-zaixian&pagenum=1&pagetype=6&usestyle=1";
  return academicPage(request, books, "Page", 50, [link](const AcademicSample& book, long i) {
    return Json{{"title", book.title}, {"author", book.author}, {"year", book.year}, {"datatype", "book"},
                {"url", link}, {"pageNum", std::to_string(i % 5 + 1)},
                {"content", "……" + book.title + "的第" + std::to_string(i % 5 + 1) + "页&nbsp;正文……"}};
  });
}

// The catalogue's answers are UTF-8, which the client's catalogue reader expects;
// only the request's words are GB18030.
ServiceAnswer academicXml(const std::string& document) {
  ServiceAnswer answer;
  answer.contentType = "text/xml; charset=utf-8";
  answer.body = document;
  return answer;
}

// A value of the raw query with its escapes decoded as bytes (the video words are
// GB18030, which the service's own query reading, UTF-8 only, refuses).
std::string academicRawValue(const std::string& rawQuery, const std::string& name) {
  size_t start = 0;
  while (start <= rawQuery.size()) {
    const size_t end = std::min(rawQuery.find('&', start), rawQuery.size());
    const std::string pair = rawQuery.substr(start, end - start);
    if (pair.rfind(name + "=", 0) == 0) {
      const std::string encoded = pair.substr(name.size() + 1);
      std::string bytes;
      for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
          bytes += static_cast<char>(std::strtol(encoded.substr(i + 1, 2).c_str(), nullptr, 16));
          i += 2;
        } else {
          bytes += encoded[i] == '+' ? ' ' : encoded[i];
        }
      }
      return bytes;
    }
    start = end + 1;
  }
  return {};
}

// The video catalogue: "action=searchtopic" with "getcount=1" answers the count,
// otherwise a page of series; "kw" arrives in GB18030.
ServiceAnswer academicVideos(const ServiceRequest& request, ServiceContext&) {
  const auto value = [&request](const char* name) { return academicRawValue(request.rawQuery, name); };
  if (value("action") != "searchtopic") return ServiceAnswer::refusal(404, "没有这个目录");
  const std::string word = TextEncoding::fromGB18030(value("kw")).value_or("");
  if (word == "nocount") return academicXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root></root>");
  std::vector<const AcademicSample*> hits;
  for (const auto& item : academicSampleSeries())
    if (academicMatches(item, word)) hits.push_back(&item);
  if (value("getcount") == "1")
    return academicXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><count>" + std::to_string(hits.size()) +
                       "</count></root>");
  const long page = academicNumber(value("page"), 1);
  std::string items;
  for (long i = (page - 1) * 10; i < static_cast<long>(hits.size()) && i < page * 10; ++i) {
    const AcademicSample& item = *hits[static_cast<size_t>(i)];
    items += "<seriesitem><id>s" + std::to_string(i) + "</id><title>" + item.title + "</title><owner>" + item.author +
             "</owner><catename>" + item.extra + "</catename></seriesitem>";
  }
  return academicXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><series>" + items + "</series>");
}

}  // namespace

void addAcademicRoutes(ServiceRoutes& routes) {
  const auto plain = ServiceRoutes::Signing::None;
  // The book site's "/search" also answers the scanner's ISBN search: a request
  // without a page size ("jpagesize", which every academic book search names) goes
  // on to that route.
  ServiceRoutes::Handler isbnSearch;
  if (const auto* existing = routes.find("booksearch", "/search")) isbnSearch = existing->handler;
  routes.add("booksearch", "/search", plain, [isbnSearch](const ServiceRequest& request, ServiceContext& context) {
    if (request.hasQuery("jpagesize") || !isbnSearch) return academicBooks(request, context);
    return isbnSearch(request, context);
  });
  routes.add("academicsearch", "/searchFBook", plain, academicBooks);
  routes.add("academicsearch", "/searchJour", plain, academicJournals);
  routes.add("academicsearch", "/searchFJour", plain, academicJournals);
  routes.add("academicsearch", "/searchNP", plain, academicNewspapers);
  routes.add("academicsearch", "/searchThesis", plain, academicTheses);
  routes.add("academicsearch", "/json", plain, academicChapters);
  routes.add("mobile", "/ipad/getdata.aspx", plain, academicVideos);
  routes.add("mobile", "/api/hisfav/search/addSearch.jspx", plain,
             [](const ServiceRequest&, ServiceContext&) { return ServiceAnswer::json(Json{{"result", 1}}); });
}
