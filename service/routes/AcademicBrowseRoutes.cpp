// The academic search's browsing answers: book and journal categories, the journals
// of a category (Chinese and foreign), a journal's years, issues and articles, the
// unit's newspapers (paged), a newspaper's articles and its issue years, months and
// days, and the video catalogue's subjects. The journal "jm-broken" and the
// newspaper "np-broken" answer their years with a page that is not JSON.
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/routes/SamplePictures.h"

namespace {

// One row of the table that drives the category list, the journal lists and the names. The `id`
// becomes part of each journal's magid ("jm" or "fm", then the id, then "-01" and on), and
// browseJournalName takes it apart again, so a changed id changes every magid. "c01" is also
// tested by name in browseJournal and browseJournalList.
struct BrowseJournalCategory {
  const char* id;
  const char* name;
  int journals;         // Chinese journals
  // Applies to the Chinese list only. For c03 the reply says 30 while 8 journals exist, so a
  // client that pages by the total meets an empty page 2.
  int reportedTotal;    // the total the service reports; 0: the real count
  int foreignJournals;
};

// A category of 12 (one page), one of 20 (two pages of 15), one of 8 that reports 30.
constexpr BrowseJournalCategory kBrowseJournalCategories[] = {
    {"c01", "图书馆学、情报学", 12, 0, 3},
    {"c02", "教育", 20, 0, 0},
    {"c03", "医学、卫生", 8, 30, 0},
};

// Both article lists index this with `i % 6`, so it must keep at least six entries.
constexpr const char* kBrowseJournalTopics[] = {"图书馆", "情报", "档案", "出版", "阅读", "教育"};

// Pads numbers below 10 only: 4 gives "04", 12 gives "12". Callers pass numbers from 1 on.
std::string browseTwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Links are built on the host the request named, so they lead back to the host the client already
// reached.
std::string browseBase(const ServiceRequest& request) { return "http://" + request.host; }

// Reads a count or page number that must be positive; zero and negative numbers give the fallback.
// stol stops at the first non-digit, so "12abc" reads as 12.
long browseNumber(const std::string& text, long fallback) {
  try {
    const long value = std::stol(text);
    return value > 0 ? value : fallback;
  } catch (...) {
    // stol throws for text that does not start with a number, the empty text included, and for one
    // too large for a long.
    return fallback;
  }
}

ServiceAnswer browseNotJson() {
  ServiceAnswer answer;
  answer.contentType = "text/html; charset=utf-8";
  answer.body = "<html><body>维护中</body></html>";
  return answer;
}

// The journal at index `i` (from 0) of a category. The result depends on the arguments alone,
// which lets browseJournalName rebuild a journal from its magid. Index 3 of c01, Chinese, gives
// "jmc01-04", the fourth library name, ISSN 1000-4003, a monthly period and an empty "kunit".
Json browseJournal(const BrowseJournalCategory& category, int i, bool foreign) {
  const std::string id = std::string(foreign ? "fm" : "jm") + category.id + "-" + browseTwoDigits(i + 1);
  // The first four names, in this order, are repeated for jmc01-01 to jmc01-04 in academicHotInfo;
  // change both together.
  static const char* const kLibraryJournals[] = {"图书馆论坛", "情报学报", "图书馆杂志", "中国图书馆学报",
                                                 "大学图书馆学报", "档案学通讯", "出版发行研究", "图书情报工作",
                                                 "情报理论与实践", "现代情报", "国家图书馆学刊", "图书馆建设"};
  // The `i < 12` test keeps the index inside the name table even for a magid past the list:
  // "jmc01-13" falls through to the numbered name built from the category.
  std::string name;
  if (foreign) name = "Journal of " + std::string(i % 2 ? "Library Science " : "Information Studies ") + std::to_string(i + 1);
  else if (std::string(category.id) == "c01" && i < 12) name = kLibraryJournals[i];
  else name = std::string(category.name) + "研究（" + std::to_string(i + 1) + "）";
  // "imgLink" stays empty here because a cover address needs the service context;
  // browseJournalList fills it in.
  return Json{{"magid", id}, {"kname", name}, {"issn", "1000-" + std::to_string(4000 + i)},
              {"imgLink", ""}, {"period", i % 3 == 0 ? "月刊" : "双月刊"}, {"kunit", i % 2 ? "" : "示范期刊社"}};
}

// "/magguide?go=magsearch": the journals of category `f`, `size` to a page.
ServiceAnswer browseJournalList(const ServiceRequest& request, ServiceContext& context) {
  const std::string id = request.queryValue("f");
  const bool foreign = request.queryValue("choren") == "1";
  const long page = browseNumber(request.queryValue("pages"), 1), size = browseNumber(request.queryValue("size"), 15);
  Json results = Json::array();
  int count = 0, total = 0;
  // An id that matches no category leaves both counts at 0, and the reply is an empty list rather
  // than an error.
  for (const auto& category : kBrowseJournalCategories) {
    if (id != category.id) continue;
    count = foreign ? category.foreignJournals : category.journals;
    total = category.reportedTotal > 0 && !foreign ? category.reportedTotal : count;
    // Pages count from 1. For c02 with 15 to a page, page 2 covers indexes 15 to 19, five
    // journals, and page 3 is empty.
    for (long i = (page - 1) * size; i < count && i < page * size; ++i) {
      Json journal = browseJournal(category, static_cast<int>(i), foreign);
      journal["imgLink"] = sampleCoverAddress(context, journal["magid"].get<std::string>());
      results.push_back(std::move(journal));
    }
    // The broken journal comes on top of the page size: with `size` 10, page 1 of c01 carries 11
    // entries.
    if (id == "c01" && !foreign && page == 1)
      results.push_back(Json{{"magid", "jm-broken"}, {"kname", "维护中的期刊"}, {"period", ""}, {"issn", ""}});
  }
  // Counted on every page, not just the one that shows the extra journal, so the total for c01
  // stays 13 while a client pages.
  if (id == "c01" && !foreign) total += 1;
  return ServiceAnswer::json(Json{{"hitcount", total}, {"results", results}});
}

// A journal's issues of a year: 13 in 2014 (one with "&" and a space), 12 in 2013,
// none in 2012.
Json browseJournalIssues(const std::string& year, bool foreign) {
  // A year other than these two leaves the array empty, so the reply is still a JSON list.
  Json issues = Json::array();
  if (year == "2014" || year == "2013") {
    // Newest issue first. A foreign issue is named by the year's last two digits: "2014" and 12
    // give "Vol.14 No.12".
    for (int i = 12; i >= 1; --i)
      issues.push_back(Json{{"name", foreign ? "Vol." + year.substr(2) + " No." + std::to_string(i) : browseTwoDigits(i)}});
    // Chinese journals only, so a foreign 2014 has 12 issues. A client must escape this name when
    // it sends it back in a query, or the value ends at the "&".
    if (year == "2014" && !foreign) issues.push_back(Json{{"name", "增刊 1&2"}});
  }
  return issues;
}

// 2012 is offered for Chinese journals although browseJournalIssues has nothing for it, which
// gives the client a year that opens empty.
Json browseJournalYears(bool foreign) {
  return foreign ? Json::array({Json{{"name", "2014"}}, Json{{"name", "2013"}}})
                 : Json::array({Json{{"name", "2014"}}, Json{{"name", "2013"}}, Json{{"name", "2012"}}});
}

// The name of the journal a magid names ("jmc01-04": the fourth of category c01),
// as its list and the academic home's hot list show it; an unknown id stands for itself.
std::string browseJournalName(const std::string& magid) {
  for (const auto& category : kBrowseJournalCategories)
    for (const bool foreign : {false, true}) {
      // The prefix ends in "-", so "jm-broken" matches none and is returned as it came.
      const std::string prefix = std::string(foreign ? "fm" : "jm") + category.id + "-";
      if (magid.rfind(prefix, 0) != 0) continue;
      // Here 0 stands for "no usable number"; the id then falls through to the return below the
      // loops.
      const long n = browseNumber(magid.substr(prefix.size()), 0);
      // Magids count from 1 and browseJournal from 0, so "jmc01-04" asks for index 3. The number
      // is not held against the category's size, so an unlisted journal gets a name too.
      if (n >= 1) return browseJournal(category, static_cast<int>(n - 1), foreign)["kname"].get<std::string>();
    }
  return magid;
}

// 30 articles of one journal (or of its latest issue), 24 to a page.
ServiceAnswer browseJournalArticles(const ServiceRequest& request, const std::string& magid, const char* pageKey) {
  const long page = browseNumber(request.queryValue(pageKey), 1), size = browseNumber(request.queryValue("jpagesize"), 24);
  Json results = Json::array();
  // The limit 30 must agree with the "hitcount" below. With 24 to a page, page 2 holds the last
  // six.
  for (long i = (page - 1) * size; i < 30 && i < page * size; ++i) {
    // The articles alternate between the details "j0" and "j1", the two for which
    // academicJournalDetail gives a "pdfurl".
    const std::string d = "j" + std::to_string(i % 2);
    results.push_back(Json{{"title", "第" + std::to_string(i + 1) + "篇：" + kBrowseJournalTopics[i % 6] + "服务的新做法"},
                           {"author", "林清远"}, {"year", "2014"}, {"qihao", "06"}, {"knam", browseJournalName(magid)},
                           {"rzid", d}, {"interfdetailurl", browseBase(request) + "/detail?d=" + d + "&rzNumber=" + d}});
  }
  return ServiceAnswer::json(Json{{"hitcount", 30}, {"results", results}});
}

// "searchJourInfobyjson.jsp": a journal's years, a year's issues, or (showinfo) its articles.
ServiceAnswer browseJournalInfo(const ServiceRequest& request, ServiceContext&) {
  const std::string magid = request.queryValue("magid");
  // Tested before the broken journal, so "jm-broken" still lists articles; its years and issues
  // are what fail.
  if (request.queryValue("showinfo") == "true") return browseJournalArticles(request, magid, "Pages");
  if (magid == "jm-broken") return browseNotJson();
  if (request.hasQuery("year")) return ServiceAnswer::json(browseJournalIssues(request.queryValue("year"), false));
  return ServiceAnswer::json(browseJournalYears(false));
}

// The magid is not read: all foreign journals share the same years and issues. Their articles come
// from a path of their own, browseLatestForeignArticles.
ServiceAnswer browseForeignJournalYears(const ServiceRequest& request, ServiceContext&) {
  if (request.hasQuery("year")) return ServiceAnswer::json(browseJournalIssues(request.queryValue("year"), true));
  return ServiceAnswer::json(browseJournalYears(true));
}

// The articles are those of a Chinese journal; only the journal name differs, through the magid:
// "fmc01-02" gives "Journal of Library Science 2".
ServiceAnswer browseLatestForeignArticles(const ServiceRequest& request, ServiceContext&) {
  return browseJournalArticles(request, request.queryValue("magid"), "Pages");
}

// The unit's newspapers: three named ones, 22 more and one whose dates are broken.
std::vector<Json> browseNewspapers() {
  // academicNewspapers and academicHotInfo pair the same three ids with the same names, so a
  // renamed paper must change there as well.
  std::vector<Json> papers = {
      Json{{"npname", "青川日报"}, {"npid", "np01"}, {"period", "日报"}, {"issn", "1001-0001"},
           {"imgLink", sampleNewspaperCoverPath("np01")}},
      Json{{"npname", "南湖晚报"}, {"npid", "np02"}, {"period", "日报"}, {"issn", ""}, {"imgLink", sampleNewspaperCoverPath("np02")}},
      Json{{"npname", "北林时报"}, {"npid", "np03"}, {"period", "周报"}, {"issn", "1001-0003"},
           {"imgLink", sampleNewspaperCoverPath("np03")}},
  };
  for (int i = 4; i <= 25; ++i)
    papers.push_back(Json{{"npname", "示范报" + browseTwoDigits(i)}, {"npid", "np" + browseTwoDigits(i)},
                          {"period", "周报"}, {"issn", ""}, {"imgLink", sampleNewspaperCoverPath("np" + browseTwoDigits(i))}});
  papers.push_back(Json{{"npname", "停刊测试报"}, {"npid", "np-broken"}, {"period", ""}, {"issn", ""}, {"imgLink", ""}});
  return papers;
}

// Fixed, whatever "jpagesize" says. The 26 newspapers make a page of 20 and one of 6, with
// "np-broken" last.
constexpr long kBrowseNewspapersPerPage = 20;

// "searchNPInfobyjson.jsp": the newspapers ("tag=npclassify", by "page"), or one
// newspaper's articles ("showinfo=true&npid", by "page"): the first can be read
// online, the second delivered, the third neither.
ServiceAnswer browseNewspaperInfo(const ServiceRequest& request, ServiceContext&) {
  const long page = browseNumber(request.queryValue("page"), 1);
  if (request.queryValue("tag") == "npclassify") {
    const auto papers = browseNewspapers();
    Json result = Json::array();
    for (long i = (page - 1) * kBrowseNewspapersPerPage;
         i < static_cast<long>(papers.size()) && i < page * kBrowseNewspapersPerPage; ++i)
      result.push_back(papers[static_cast<size_t>(i)]);
    // The keys here are "resultcount" and "result", while the article reply below uses "hitcount"
    // and "results".
    return ServiceAnswer::json(Json{{"resultcount", papers.size()}, {"result", result}});
  }
  const long size = browseNumber(request.queryValue("jpagesize"), 24);
  Json results = Json::array();
  // The "npid" is echoed without a lookup, so any newspaper, "np-broken" included, lists the same
  // 30 articles.
  for (long i = (page - 1) * size; i < 30 && i < page * size; ++i) {
    Json hit{{"title", "第" + std::to_string(i % 8 + 1) + "版：" + kBrowseJournalTopics[i % 6] + "周的新消息（" +
                           std::to_string(i + 1) + "）"},
             {"author", "本报记者"}, {"year", "2014.09.26"}, {"npid", request.queryValue("npid")},
             {"rzid", "n" + std::to_string(i % 3)},
             {"interfdetailurl", browseBase(request) + "/detail?d=n" + std::to_string(i % 3)}};
    // The three cases repeat through the list by `i % 3`, in step with the ids n0 to n2. The link
    // opens the page academicNewspaperPage serves.
    if (i % 3 == 0) hit["readerurl"] = browseBase(request) + "/read?d=n0";
    if (i % 3 == 1) hit["hasfirst"] = 1;
    results.push_back(hit);
  }
  return ServiceAnswer::json(Json{{"hitcount", 30}, {"results", results}});
}

// "searchNpDatebyjson.jsp": years [2014, 2013]; 2014's months 9, 8 and 6 (July has
// none), 2013's 12 and 11; the days of each month; newest first.
ServiceAnswer browseNewspaperDates(const ServiceRequest& request, ServiceContext&) {
  // Comes before the year and month are looked at, so all three levels fail for this newspaper.
  if (request.queryValue("npid") == "np-broken") return browseNotJson();
  const std::string year = request.queryValue("year"), month = request.queryValue("month");
  // Wraps each number in an object of its own: "day" with 26 and 19 gives [{"day":26},{"day":19}].
  // The values are JSON numbers, not strings.
  auto values = [](const char* key, std::initializer_list<int> numbers) {
    Json list = Json::array();
    for (int n : numbers) list.push_back(Json{{key, n}});
    return list;
  };
  // The level of the answer follows from which values are empty; a month sent without a year gets
  // the years.
  if (year.empty()) return ServiceAnswer::json(values("year", {2014, 2013}));
  if (month.empty()) {
    if (year == "2014") return ServiceAnswer::json(values("month", {9, 8, 6}));
    if (year == "2013") return ServiceAnswer::json(values("month", {12, 11}));
    return ServiceAnswer::json(Json::array());
  }
  // Compared as text, so the month must come back as it was given: "9" finds September, "09" gets
  // an empty list.
  const std::string key = year + "-" + month;
  if (key == "2014-9") return ServiceAnswer::json(values("day", {26, 19}));
  if (key == "2014-8") return ServiceAnswer::json(values("day", {29, 22, 15}));
  if (key == "2014-6") return ServiceAnswer::json(values("day", {27}));
  if (key == "2013-12") return ServiceAnswer::json(values("day", {27, 20}));
  if (key == "2013-11") return ServiceAnswer::json(values("day", {29}));
  return ServiceAnswer::json(Json::array());
}

ServiceAnswer browseBookCategories(const ServiceRequest&, ServiceContext&) {
  Json cate = Json::array();
  const char* const names[] = {"马克思主义、列宁主义", "哲学、宗教", "社会科学总论", "文化、科学、教育、体育",
                               "语言、文字", "文学", "艺术", "历史、地理"};
  // The bound must match the number of names above; the ids run from "b01" to "b08".
  for (int i = 0; i < 8; ++i) cate.push_back(Json{{"cid", "b" + browseTwoDigits(i + 1)}, {"name", names[i]}});
  return ServiceAnswer::json(Json{{"cate", cate}});
}

ServiceAnswer browseJournalCategories(const ServiceRequest&, ServiceContext&) {
  Json list = Json::array();
  for (const auto& category : kBrowseJournalCategories) list.push_back(Json{{"cid", category.id}, {"name", category.name}});
  return ServiceAnswer::json(list);
}

// The video catalogue's subjects ("action=cate"), flat in reply order whatever their level.
ServiceAnswer browseVideoSubjects() {
  // No field names a parent: `level` alone tells that v11 is a second-level subject, and it stands
  // right after v1.
  struct Subject {
    const char* id;
    const char* name;
    int level;
    int series;
  };
  static const Subject subjects[] = {{"v1", "人文", 1, 2}, {"v11", "历史", 2, 1}, {"v2", "计算机", 1, 1}, {"v3", "艺术", 1, 0}};
  std::string items;
  // Names go into the XML unescaped, so a new one must not hold "&" or "<".
  for (const auto& s : subjects)
    items += "<cateitem><id>" + std::string(s.id) + "</id><name>" + s.name + "</name><level>" + std::to_string(s.level) +
             "</level><seriescount>" + std::to_string(s.series) + "</seriescount></cateitem>";
  ServiceAnswer answer;
  answer.contentType = "text/xml; charset=utf-8";
  answer.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cate>" + items + "</cate>";
  return answer;
}

}  // namespace

// Call this after addAcademicRoutes, which registers the video search at "/ipad/getdata.aspx": the
// handler wrapped below is the one found at the moment of this call.
void addAcademicBrowseRoutes(ServiceRoutes& routes) {
  const auto plain = ServiceRoutes::Signing::None;
  const std::string json = "/views/specific/mobilejson/";
  routes.add("booksearch", json + "bookclassifybyjson.jsp", plain, browseBookCategories);
  routes.add("academicsearch", json + "jourclassifybyjson.jsp", plain, browseJournalCategories);
  routes.add("academicsearch", "/magguide", plain, browseJournalList);
  routes.add("academicsearch", json + "searchJourInfobyjson.jsp", plain, browseJournalInfo);
  routes.add("academicsearch", json + "searchFMagYearByJson.jsp", plain, browseForeignJournalYears);
  routes.add("academicsearch", json + "searchLatestFJourByJourid.jsp", plain, browseLatestForeignArticles);
  routes.add("academicsearch", json + "searchNPInfobyjson.jsp", plain, browseNewspaperInfo);
  routes.add("academicsearch", json + "searchNpDatebyjson.jsp", plain, browseNewspaperDates);
  // The catalogue's searches stay with the route that answers them.
  ServiceRoutes::Handler catalogue;
  // The handler is copied out before the path is added again, so the lambda does not depend on the
  // entry `find` points to.
  if (const auto* existing = routes.find("mobile", "/ipad/getdata.aspx")) catalogue = existing->handler;
  routes.add("mobile", "/ipad/getdata.aspx", plain, [catalogue](const ServiceRequest& request, ServiceContext& context) {
    // Without an earlier handler, every action gets the subjects. Otherwise the request goes on
    // unchanged, raw query included, from which academicVideos reads its GB18030 words.
    if (request.queryValue("action") == "cate" || !catalogue) return browseVideoSubjects();
    return catalogue(request, context);
  });
}
