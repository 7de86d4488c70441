/*
 * Hands out one fixed JSON document, held in the program as a raw string literal. Its sections
 * refer to each other by id: "subscribed", "covers" and the recommended lists name entries of
 * "sources", while a source's "area", "cata" or "cataid" names a row of the lists under "markets".
 * Nothing here parses or checks the text, so a syntax slip or a broken reference shows up where
 * the text is read.
 */
#include "service/routes/SourceSampleData.h"

// The pointer is to a string literal, so it stays valid for the whole run and must not be freed.
// Newspaper, video and audio ids are numbers in "sources" but strings in "subscribed" and "covers"
// (7101 against "7101"), so matching them needs a conversion. Area 11 has three listed newspapers,
// and the 24 generated ones make 27, three more than one page of 24.
const char* sourceSampleDataText() {
  return R"json({
  "sources": [
    {"st": "np", "rzid": 7101, "name": "青川日报", "scribeType": 2, "cover": "", "area": 11},
    {"st": "np", "rzid": 7102, "name": "青川大学校报", "scribeType": 2, "cover": "", "area": 11},
    {"st": "np", "rzid": 7103, "name": "江南商报", "scribeType": 2, "cover": "", "area": 12},
    {"st": "np", "rzid": 7104, "name": "青川晚报", "scribeType": 2, "cover": "", "area": 11},
    {"st": "np", "rzid": 7105, "name": "江南晨报", "scribeType": 2, "cover": "", "area": 12},
    {"st": "video", "rzid": 7301, "name": "名师讲堂：宋词选读", "scribeType": 3, "cover": "", "cata": 31, "author": "林清和"},
    {"st": "video", "rzid": 7302, "name": "纪录片：大河之源", "scribeType": 3, "cover": "", "cata": 32, "author": ""},
    {"st": "audio", "rzid": 7401, "name": "三国演义（评书）", "scribeType": 4, "itemCount": 12, "cover": "", "cata": 41, "author": "周远山"},
    {"st": "audio", "rzid": 7402, "name": "城南旧事", "scribeType": 4, "itemCount": 8, "cover": "", "cata": 42, "author": "沈一苇"},
    {"st": "audio", "rzid": 7403, "name": "西游记（少儿版）", "scribeType": 4, "itemCount": 20, "cover": "", "cata": 41, "author": "周远山"},
    {"st": "rss", "uuid": "rss-5101", "name": "图书馆新闻", "scribeType": 5, "cataid": 100000004, "cover": ""},
    {"st": "rss", "uuid": "rss-5102", "name": "科技前沿", "scribeType": 5, "cataid": 100000004, "cover": ""},
    {"st": "rss", "uuid": "rss-5103", "name": "读书周刊", "scribeType": 5, "cataid": 100000004, "cover": ""}
  ],
  "subscribed": {
    "80001": ["7101", "7102", "7104", "7301", "7401", "7402", "rss-5101", "rss-5102"],
    "80002": ["7103"]
  },
  "covers": {"rss-5101": "/rss/covers/rss-5101.png", "rss-5102": "/rss/covers/rss-5102.png",
             "7101": "/rss/covers/7101.png", "7102": "/rss/covers/7102.png", "7103": "/rss/covers/7103.png", "7104": "/rss/covers/7104.png",
             "7105": "/rss/covers/7105.png"},
  "markets": {
    "rssCategories": [
      {"cataid": 100000004, "cataName": "新闻资讯", "sorder": 1, "intro": "校园与社会的新消息", "resourceType": "rss"},
      {"cataid": 100000007, "cataName": "读书文化", "sorder": 2, "intro": "书评、书讯与阅读推荐", "resourceType": "rss"}
    ],
    "areas": [{"areaid": 11, "areaname": "青川"}, {"areaid": 12, "areaname": "江南"}],
    "videoCategories": [{"cataid": 31, "cataName": "名师课堂"}, {"cataid": 32, "cataName": "纪录片"}],
    "audioCategories": [{"cataid": 41, "cataName": "评书"}, {"cataid": 42, "cataName": "文学"}],
    "recommendedRss": ["rss-5101", "rss-5103"],
    "recommendedNewspapers": ["7101", "7103", "7105"],
    "generatedNewspapers": {"area": 11, "count": 24, "firstRzid": 7201, "name": "青川乡镇报·第%d期"}
  }
})json";
}
