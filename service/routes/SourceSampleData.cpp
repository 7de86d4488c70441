#include "service/routes/SourceSampleData.h"

const char* sourceSampleDataText() {
  return R"json({
  "sources": [
    {"st": "np", "rzid": 7101, "name": "青川日报", "scribeType": 2, "cover": ""},
    {"st": "np", "rzid": 7102, "name": "青川大学校报", "scribeType": 2, "cover": ""},
    {"st": "np", "rzid": 7103, "name": "江南商报", "scribeType": 2, "cover": ""},
    {"st": "np", "rzid": 7104, "name": "青川晚报", "scribeType": 2, "cover": ""},
    {"st": "video", "rzid": 7301, "name": "名师讲堂：宋词选读", "scribeType": 3, "cover": ""},
    {"st": "video", "rzid": 7302, "name": "纪录片：大河之源", "scribeType": 3, "cover": ""},
    {"st": "audio", "rzid": 7401, "name": "三国演义（评书）", "scribeType": 4, "itemCount": 12, "cover": ""},
    {"st": "audio", "rzid": 7402, "name": "城南旧事", "scribeType": 4, "itemCount": 8, "cover": ""},
    {"st": "rss", "uuid": "rss-5101", "name": "图书馆新闻", "scribeType": 5, "cataid": 100000004, "cover": ""},
    {"st": "rss", "uuid": "rss-5102", "name": "科技前沿", "scribeType": 5, "cataid": 100000004, "cover": ""},
    {"st": "rss", "uuid": "rss-5103", "name": "读书周刊", "scribeType": 5, "cataid": 100000004, "cover": ""}
  ],
  "subscribed": {
    "80001": ["7101", "7102", "7104", "7301", "7401", "7402", "rss-5101", "rss-5102"],
    "80002": ["7103"]
  },
  "covers": {"rss-5101": "/rss/covers/rss-5101.png", "rss-5102": "/rss/covers/rss-5102.png",
             "7101": "/rss/covers/7101.png", "7102": "/rss/covers/7102.png", "7103": "/rss/covers/7103.png", "7104": "/rss/covers/7104.png"}
})json";
}
