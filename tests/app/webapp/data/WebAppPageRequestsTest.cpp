#include "app/webapp/data/WebAppPageRequests.h"

#include <gtest/gtest.h>

#include "app/resource/data/records/rssNewsInfo.h"

namespace web_app_page_requests_test {

TEST(WebAppPageRequestsTest, ANewsItemOfAReply) {
  const std::string item =
      R"({"result":1,"msg":{"title":"T","iphcover":"c.png","infoUrl":"u","pubDate":"d","description":" 摘要 \n",)"
      R"("id":12,"newsid":34,"chnlUuid":"ch","author":"A"}})";
  const auto news = WebAppPageRequests::newsOfReply(false, 200, item, false, "src");
  ASSERT_TRUE(news);
  EXPECT_EQ(news->newsTitle, "T");
  EXPECT_EQ(news->newsID, "12");
  EXPECT_EQ(news->siteID, "ch");
  EXPECT_EQ(news->newsOwner, "A");
  EXPECT_EQ(news->newsAbastract, " 摘要 \n") << "a source's description as it came";
  EXPECT_EQ(news->siteType, 0);
  EXPECT_EQ(news->originateFrom, "src");

  const auto paper = WebAppPageRequests::newsOfReply(false, 200, item, true, "");
  ASSERT_TRUE(paper);
  EXPECT_EQ(paper->newsID, "12");
  EXPECT_EQ(paper->siteID, "34");
  EXPECT_EQ(paper->newsAbastract, "　　摘要") << "a newspaper's trimmed and indented";
  EXPECT_EQ(paper->siteType, 1);
  EXPECT_TRUE(paper->newsOwner.empty());

  struct Case {
    bool failed;
    int64_t status;
    const char* body;
  };
  const Case refused[] = {
      {true, 200, R"({"result":1,"msg":{}})"},  {false, 500, R"({"result":1,"msg":{}})"},
      {false, 200, ""},                         {false, 200, "oops"},
      {false, 200, R"({"result":0,"msg":{}})"}, {false, 200, R"({"result":1,"msg":"x"})"},
  };
  for (const Case& c : refused) {
    EXPECT_FALSE(WebAppPageRequests::newsOfReply(c.failed, c.status, c.body, false, "")) << c.body;
  }
}

}  // namespace web_app_page_requests_test
