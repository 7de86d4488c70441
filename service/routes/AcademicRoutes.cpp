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
#include <map>
#include <mutex>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Strings.h"
#include "platform/core/TextEncoding.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceSettings.h"
#include "service/routes/ImageCodes.h"
#include "service/routes/SamplePictures.h"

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

ServiceAnswer academicBooks(const ServiceRequest& request, ServiceContext& context) {
  static const std::vector<AcademicSample> books = academicSampleBooks();
  return academicPage(request, books, "Pages", 24, [&request, &context](const AcademicSample& book, long i) {
    const std::string id = "ac" + std::to_string(1000 + i);
    return Json{{"title", book.title}, {"author", book.author}, {"isbn", "97870000" + std::to_string(10000 + i)},
                {"rzid", id}, {"publisher", "示范出版社"}, {"publishdate", book.year}, {"pages", 200 + i},
                {"coverurl", sampleCoverAddress(context, id)},
                {"interfdetailurl", academicBase(request) + "/detail?d=" + id + "&rzNumber=" + id}};
  });
}

ServiceAnswer academicJournals(const ServiceRequest& request, ServiceContext&) {
  // A browsed issue ("qihao" with "year" or "sectyear") lists its articles under that issue.
  const std::string issue = request.queryValue("qihao");
  const std::string issueYear = request.hasQuery("sectyear") ? request.queryValue("sectyear") : request.queryValue("year");
  return academicPage(request, academicSampleJournals(), "Pages", 24, [&request, issue, issueYear](const AcademicSample& item, long i) {
    if (!issue.empty())
      return Json{{"title", item.title}, {"author", item.author}, {"year", issueYear}, {"qihao", issue},
                  {"knam", item.extra}, {"rzid", "j" + std::to_string(i % 2)},
                  {"interfdetailurl", academicBase(request) + "/detail?d=j" + std::to_string(i % 2) + "&rzNumber=j" +
                                          std::to_string(i % 2)}};
    return Json{{"title", item.title}, {"author", item.author}, {"year", item.year}, {"qihao", "0" + std::to_string(i + 1)},
                {"knam", item.extra}, {"rzid", "j" + std::to_string(i)},
                {"interfdetailurl", academicBase(request) + "/detail?d=j" + std::to_string(i) + "&rzNumber=j" +
                                        std::to_string(i)}};
  });
}

ServiceAnswer academicNewspapers(const ServiceRequest& request, ServiceContext&) {
  // A browsed day ("np_id" with "date") lists that day's articles.
  const std::string day = request.queryValue("date"), paperId = request.queryValue("np_id");
  const std::string paper = paperId == "np01" ? "青川日报" : paperId == "np02" ? "南湖晚报" : paperId == "np03" ? "北林时报"
                                                                                                    : "示范报";
  return academicPage(request, academicSampleNewspapers(), "Pages", 24, [&request, day, paper](const AcademicSample& item, long i) {
    Json hit{{"title", day.empty() ? item.title : "（" + day + "）" + item.title}, {"author", item.author},
             {"year", day.empty() ? item.year : day}, {"from", day.empty() ? item.extra : paper},
             {"rzid", "n" + std::to_string(i)}, {"interfdetailurl", academicBase(request) + "/detail?d=n" + std::to_string(i)}};
    // The first can be read online, the second delivered, the third neither.
    if (i == 0) hit["readerurl"] = academicBase(request) + "/read?d=n0";
    hit["rzid"] = "n" + std::to_string(i);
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


// The detail pages' answers. A detail address names its item by "d": "ac…" a book,
// "j…" a journal article, "n…" a newspaper article, "t…" a thesis.
constexpr const char* kAcademicSampleFvid = "qingchuan-tuzhi-zaixian";
constexpr const char* kAcademicCommentPath = "/api/note/comment/getCommentByAjax.jspx";

// The delivery link of an item, on the document-delivery host.
std::string academicDeliveryLink(ServiceContext& context, const std::string& id) {
  return "http://" + context.settings.hostOf("library") + "/transmit?action=document_transmit&amp;id=" + id +
         "&amp;unit=100";
}

// A book's detail: the first is a page book that can be downloaded and read, the
// second an EPUB, the others can be read, delivered and found in other libraries.
ServiceAnswer academicBookDetail(const ServiceRequest& request, ServiceContext& context, long index) {
  static const std::vector<AcademicSample> books = academicSampleBooks();
  if (index < 0 || index >= static_cast<long>(books.size())) return ServiceAnswer::json(Json::object());
  const AcademicSample& book = books[static_cast<size_t>(index)];
  const std::string id = "ac" + std::to_string(1000 + index);
  const std::string bookHost = context.settings.hostOf("books");
  const std::string base = academicBase(request);
  Json info{{"interfdetailurl", base + "/detail?d=" + id + "&rzNumber=" + id},
            {"introduce", "《" + book.title + "》是" + book.author + "为图书馆学与信息科学的读者写的一本入门书，"
                          "从文献的收集、整理、检索到利用，一章一章讲来，附有练习与书目。"},
            {"rzid", id}, {"pages", 200 + index}, {"hasfirst", true}, {"coverurl", sampleCoverAddress(context, id)}};
  Json reply{{"bookinfo", Json::array({info})}};
  const std::string pageLink = "book://" + bookHost + "/pagebook/path?fvid=" + kAcademicSampleFvid;
  if (index == 1) {
    info["fvnum"] = "ac-epub-1001";
    reply["epuburl"] = pageLink + "&amp;usestyle=2&amp;type=epub";
    reply["readurl"] = pageLink + "&amp;usestyle=1";
  } else {
    if (index == 0) {
      info["fvnum"] = kAcademicSampleFvid;
      reply["downurl"] = pageLink + "&amp;usestyle=2";
    }
    reply["readurl"] = pageLink + "&amp;usestyle=1";
  }
  reply["bookinfo"] = Json::array({info});
  reply["firsturl"] = academicDeliveryLink(context, id);
  reply["othergcurl"] = "http://" + context.settings.hostOf("booksearch") + "/views/specific/mobilejson/searchothergc.jsp";
  reply["commenturl"] = "http://" + context.settings.hostOf("mobile") + kAcademicCommentPath + "?rzid=" + id;
  return ServiceAnswer::json(reply);
}

// A journal article's detail: the first reads as a PDF, the second's PDF link
// serves a page that is no PDF, the third is a web page, the fourth only delivered.
ServiceAnswer academicJournalDetail(const ServiceRequest& request, ServiceContext& context, long index) {
  const std::string base = academicBase(request);
  const std::string id = "j" + std::to_string(index);
  Json reply{{"firsturl", academicDeliveryLink(context, id)},
             {"maginfo", Json::array({Json{{"hasfirst", true}}})}};
  const std::string reader = base + "/marrowlightactions?action=read&amp;readurl=";
  if (index == 0 || index == 1) reply["pdfurl"] = reader + base + "/qkpdf.jsp?id=" + id;
  if (index == 2) reply["pictureurl"] = base + "/journal/" + id + ".html";
  return ServiceAnswer::json(reply);
}

ServiceAnswer academicDetail(const ServiceRequest& request, ServiceContext& context) {
  const std::string d = request.queryValue("d");
  const auto number = [&d](size_t prefix) { return academicNumber(d.substr(prefix), -1) ; };
  if (d.rfind("ac", 0) == 0) return academicBookDetail(request, context, number(2) - 1000);
  if (d == "j0") return academicJournalDetail(request, context, 0);
  if (d.rfind("j", 0) == 0) return academicJournalDetail(request, context, number(1));
  // Newspaper articles and theses: their delivery link.
  if (d.rfind("n", 0) == 0 || d.rfind("t", 0) == 0) return ServiceAnswer::json(Json{{"firsturl", academicDeliveryLink(context, d)}});
  return ServiceAnswer::json(Json::object());
}

// A journal's PDF: the first article's is the sample PDF, any other a page that is
// no PDF.
ServiceAnswer academicJournalPdf(const ServiceRequest& request, ServiceContext& context) {
  if (request.queryValue("id") == "j0" && !context.booksFolder.empty())
    return ServiceAnswer::file(context.booksFolder + "/hortus-litterarum.pdf", "application/pdf");
  return ServiceAnswer::html("<html><body>本文暂无全文</body></html>");
}

// Other libraries that hold a book, by province; "d" must come back.
ServiceAnswer academicHoldings(const ServiceRequest& request, ServiceContext&) {
  if (request.queryValue("d").empty()) return ServiceAnswer::refusal(400, "缺少参数");
  return ServiceAnswer::json(Json::array({
      Json{{"province", "青川省"}, {"include", Json::array({"青川大学图书馆", "青川省图书馆", "青川师范学院图书馆"})}},
      Json{{"province", "南湖省"}, {"include", Json::array({"南湖大学图书馆", "南湖市图书馆"})}},
      Json{{"province", "北林省"}, {"include", Json::array()}},
  }));
}

// The comments of the sample books, kept while the service runs; the first books
// start with a few.
struct AcademicComments {
  std::mutex lock;
  std::map<std::string, std::vector<Json>> byBook;
};

AcademicComments& academicComments() {
  static AcademicComments comments;
  return comments;
}

std::vector<Json>& academicCommentsOf(AcademicComments& comments, const std::string& rzid) {
  auto [it, added] = comments.byBook.try_emplace(rzid);
  if (added && rzid == "ac1000") {
    static const char* const kReaders[] = {"林清远", "周若溪", "陈一帆"};
    static const char* const kTexts[] = {"入门很合适，第三章的检索练习很实用。", "书目部分整理得很用心。",
                                         "希望再版时补充数字资源的内容。"};
    for (int i = 0; i < 3; ++i)
      it->second.push_back(Json{{"rzd", rzid}, {"id", "c" + std::to_string(i)}, {"username", kReaders[i]},
                                {"detail", kTexts[i]}, {"inserttime", "2026-0" + std::to_string(i + 3) + "-12"}});
  }
  return it->second;
}

ServiceAnswer academicCommentList(const ServiceRequest& request, ServiceContext&) {
  AcademicComments& comments = academicComments();
  std::lock_guard<std::mutex> guard(comments.lock);
  const std::vector<Json>& list = academicCommentsOf(comments, request.queryValue("rzid"));
  const long size = academicNumber(request.queryValue("pageSize"), 20);
  const long page = academicNumber(request.queryValue("pageNum"), 1);
  Json result = Json::array();
  for (long i = (page - 1) * size; i < static_cast<long>(list.size()) && i < page * size; ++i)
    result.push_back(list[list.size() - 1 - static_cast<size_t>(i)]);  // newest first
  return ServiceAnswer::json(Json{{"hitcount", list.size()}, {"result", result}});
}

// A newspaper article read online: the article, and a second page it links to.
ServiceAnswer academicNewspaperPage(const ServiceRequest& request, ServiceContext&) {
  const auto& papers = academicSampleNewspapers();
  const AcademicSample& paper = papers.front();
  if (request.queryValue("page") == "2")
    return ServiceAnswer::html("<html><head><meta charset=\"utf-8\"><title>相关报道</title></head><body>"
                               "<h2>相关报道</h2><p>新馆开放首周接待读者两万人次。</p></body></html>");
  return ServiceAnswer::html("<html><head><meta charset=\"utf-8\"><title>" + paper.title + "</title></head><body>"
                             "<h2>" + paper.title + "</h2><p>" + paper.extra + " " + paper.year + " " + paper.author +
                             "</p><p>青川大学图书馆新馆今日正式向读者开放，馆内设有阅览座位三千余个。</p>"
                             "<p><a id=\"more\" href=\"/read?d=n0&amp;page=2\">相关报道</a></p></body></html>");
}

// A new comment belongs to the session's user; without one it is refused.
ServiceAnswer academicAddComment(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return ServiceAnswer::json(Json{{"result", 0}, {"msg", "请先登录后再发表评论"}});
  const std::string detail = request.queryValue("detail");
  if (detail.empty()) return ServiceAnswer::json(Json{{"result", 0}, {"msg", "评论内容不能为空"}});
  const auto user = context.database.userById(uid);
  AcademicComments& comments = academicComments();
  std::lock_guard<std::mutex> guard(comments.lock);
  std::vector<Json>& list = academicCommentsOf(comments, request.queryValue("rzid"));
  list.push_back(Json{{"rzd", request.queryValue("rzid")}, {"id", "c" + std::to_string(list.size())},
                      {"username", user && user->profile.is_object() ? user->profile.value("name", user->username) : uid}, {"detail", detail}, {"userid", uid}});
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", "评论成功"}});
}

// The delivery address of the signed-in user only.
ServiceAnswer academicUserPerfect(const ServiceRequest& request, ServiceContext& context) {
  if (context.sessionUser(request).empty()) return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "请先登录"}});
  if (request.queryValue("regtype") != "3" || request.queryValue("userinfo.email").find('@') == std::string::npos)
    return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "邮箱地址有误"}});
  return ServiceAnswer::json(Json{{"result", 1}});
}

// A delivery: the code must be the one of the image whose cookie came with it.
ServiceAnswer academicDelivery(const ServiceRequest& request, const std::string& codeKey, const std::string& what) {
  const auto expected = ImageCodes::codeOf(request.cookie(ImageCodes::kCookieName));
  if (!expected || request.queryValue(codeKey) != *expected)
    return ServiceAnswer::json(Json{{"state", "3"}, {"msg", "验证码错误，请重新输入"}});
  if (request.queryValue("id").empty()) return ServiceAnswer::json(Json{{"state", "2"}, {"msg", "参数错误"}});
  return ServiceAnswer::json(Json{{"state", "0"}, {"msg", what + "已提交，请稍后查收邮箱"}});
}

ServiceAnswer academicBookDelivery(const ServiceRequest& request, ServiceContext&) {
  const long start = academicNumber(request.queryValue("stpage"), 0), end = academicNumber(request.queryValue("etpage"), 0);
  if (start < 1 || end <= start || end - start > 50)
    return ServiceAnswer::json(Json{{"state", "4"}, {"msg", "页码范围有误"}});
  return academicDelivery(request, "fbf.verifycode", "第" + std::to_string(start) + "至" + std::to_string(end) + "页的传递请求");
}

ServiceAnswer academicArticleDelivery(const ServiceRequest& request, ServiceContext&) {
  return academicDelivery(request, "mf.verifycode", "文章的传递请求");
}

// The academic home's hot lists. Recommended books ("result" 1, items under "msg"),
// whose links name the book's "d" and "rzNumber" with "&amp;"; the hot journals and
// newspapers of a unit ("schoolid"): 青川大学's (30001) lists, 青川市图书馆's (30002)
// "items" that is no list, nothing for the others; the catalogue's hot series.
ServiceAnswer academicRecommendedBooks(const ServiceRequest& request, ServiceContext& context) {
  static const std::vector<AcademicSample> books = academicSampleBooks();
  if (request.queryValue("channel") != "book") return ServiceAnswer::json(Json{{"result", 0}, {"msg", "没有推荐"}});
  const std::string site = "http://" + context.settings.hostOf("booksearch");
  Json items = Json::array();
  for (long i = 0; i < 6; ++i) {
    const AcademicSample& book = books[static_cast<size_t>(i)];
    const std::string id = "ac" + std::to_string(1000 + i);
    items.push_back(Json{{"title", book.title}, {"author", i == 2 ? "" : book.author}, {"rzid", id},
                         {"uuid", "97870000" + std::to_string(10000 + i)}, {"unitName", "示范出版社"}, {"pages", 200 + i},
                         {"upImgLink", sampleCoverAddress(context, id)},
                         {"channelLink", site + "/detail?x&amp;d=" + id + "&amp;rzNumber=" + id + "&amp;from=reco"}});
  }
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", items}});
}

ServiceAnswer academicHotInfo(const ServiceRequest& request, ServiceContext& context) {
  const std::string unit = request.queryValue("schoolid"), kind = request.queryValue("hot");
  if (unit == "30002") return ServiceAnswer::json(Json{{"items", Json{{"title", "不是列表"}}}});
  Json items = Json::array();
  if (unit == "30001" && kind == "jour") {
    const char* const names[] = {"图书馆论坛", "情报学报", "图书馆杂志", "中国图书馆学报"};
    for (int i = 0; i < 4; ++i) {
      const std::string magid = "jmc01-0" + std::to_string(i + 1);
      items.push_back(Json{{"title", names[i]}, {"magid", magid}, {"period", i % 2 ? "双月刊" : "月刊"},
                           {"issn", "1000-" + std::to_string(4000 + i)}, {"imgLink", sampleCoverAddress(context, magid)}});
    }
  }
  if (unit == "30001" && kind == "np") {
    const char* const names[] = {"青川日报", "南湖晚报", "北林时报"};
    const char* const periods[] = {"日报", "日报", "周报"};
    for (int i = 0; i < 3; ++i) {
      const std::string npid = "np0" + std::to_string(i + 1);
      items.push_back(Json{{"title", names[i]}, {"npid", npid}, {"period", periods[i]}, {"issn", ""},
                           {"imgLink", sampleCoverAddress(context, npid)}});
    }
  }
  return ServiceAnswer::json(Json{{"items", items}});
}

ServiceAnswer academicHotSeries(const ServiceRequest& request, ServiceContext&) {
  if (academicRawValue(request.rawQuery, "action") != "hot") return academicXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root></root>");
  std::string items;
  long i = 0;
  for (const auto& item : academicSampleSeries()) {
    items += "<seriesitem><id>s" + std::to_string(i++) + "</id><title>" + item.title + "</title><owner>" + item.author +
             "</owner><catename>" + item.extra + "</catename></seriesitem>";
  }
  return academicXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><series>" + items + "</series>");
}

// The book page's details by the "d" of a recommended book.
ServiceAnswer academicBookByNumber(const ServiceRequest& request, ServiceContext& context) {
  const std::string d = request.queryValue("d");
  if (d.rfind("ac", 0) != 0) return ServiceAnswer::json(Json::object());
  return academicBookDetail(request, context, academicNumber(d.substr(2), -1) - 1000);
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
  for (const char* role : {"academicsearch", "booksearch"}) {
    routes.add(role, "/detail", plain, academicDetail);
    routes.add(role, "/qkpdf.jsp", plain, academicJournalPdf);
    routes.add(role, "/read", plain, academicNewspaperPage);
  }
  routes.add("booksearch", "/views/specific/mobilejson/searchothergc.jsp", plain, academicHoldings);
  routes.add("mobile", kAcademicCommentPath, plain, academicCommentList);
  routes.add("mobile", "/api/note/comment/addCommentAPI.jspx", plain, academicAddComment);
  routes.add("mobile", "/apis/user/userPerfect.jspx", plain, academicUserPerfect);
  routes.add("library", "/booksubmit.do", plain, academicBookDelivery);
  routes.add("library", "/magsubmit.do", plain, academicArticleDelivery);
  routes.add("mobile", "/apis/ird/reco.jspx", plain, academicRecommendedBooks);
  routes.add("group", "/api/group/hotinfo/hotInfo.jspx", plain, academicHotInfo);
  routes.add("mobile", "/openv/getdata.aspx", plain, academicHotSeries);
  routes.add("booksearch", "/views/specific/mobilejson/searchbookforiphone.jsp", plain, academicBookByNumber);
  routes.add("mobile", "/api/hisfav/search/addSearch.jspx", plain,
             [](const ServiceRequest&, ServiceContext&) { return ServiceAnswer::json(Json{{"result", 1}}); });
}
