#include <gtest/gtest.h>

#include "app/news/data/FavoriteRows.h"
#include "app/resource/data/records/rssNewsInfo.h"

// The second line of a favourite of another kind than news: each part only when it is there.
TEST(FavoriteRows, TheAuthorLineJoinsThePartsThatAreThere) {
  struct Case {
    int64_t type;
    const char* author;
    const char* from;
    const char* year;
    const char* issue;
    const char* date;
    const char* kind;
    const char* line;
  };
  for (const Case& c : {Case{1, "李白", "出版社", "2026", "4", "", "图书", "李白"},
                        Case{2, "", "青川学报", "2026", "4", "", "期刊", "青川学报,2026,4"},
                        Case{2, "", "青川学报", "2026", "", "", "期刊", "青川学报,2026"},
                        Case{2, "", "青川学报", "", "4", "", "期刊", "青川学报"},
                        Case{3, "", "青川日报", "", "", "2026-12-01", "报纸", "青川日报,2026-12-01"},
                        Case{3, "", "青川日报", "", "", "", "报纸", "青川日报"},
                        Case{0, "李白", "新闻源", "", "", "2026-12-01", "", ""}}) {
    rssNewsInfo item;
    item.type = c.type;
    item.author = c.author;
    item.originateFrom = c.from;
    item.year = c.year;
    item.issue = c.issue;
    item.newsPubDate = c.date;
    SCOPED_TRACE(c.line);
    EXPECT_STREQ(FavoriteRows::kindWordOf(item), c.kind);
    EXPECT_EQ(FavoriteRows::authorTextOf(item), c.line);
  }
}
