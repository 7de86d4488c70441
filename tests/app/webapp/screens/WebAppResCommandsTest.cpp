/*
 * Sends a web page's commands about subscribed resources to the host and compares the answers, the
 * service requests and the rows of the local table. A status question is answered from that table
 * alone, whereas subscribing and removing ask the service first and change the table after its
 * consent. The user may come in between, through a folder picker or an alert. The stubbed reply
 * therefore has to be registered before the step that sends the request.
 */
#include <gtest/gtest.h>

#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/crypto/Md5.h"
#include "platform/ui/UIWebView.h"
#include "tests/app/webapp/screens/HostCommandFixture.h"

namespace {

using T = WebAppCommandTable;

using WebAppResCommandsTest = HostCommandFixture;

TEST_F(WebAppResCommandsTest, AppStatusByIdOrByTheMd5OfAWebAddress) {
  open();
  const std::string url = "http://apps.test/calendar";
  // Binds the first app under the MD5 of its address and the second under a plain id, the two ways
  // in which the status command can find one.
  bindApp("site-1", Md5::hex(url));
  bindApp("site-2", "bound_app");
  struct Case {
    Json payload;
    Json answer;
  };
  // An appid is looked up as it stands; without one, an http address is hashed and looked up.
  // "http:" and the ftp address do not qualify, so both fields come back empty with status "0". In
  // the fifth case the id is found, and the unusable address "x" is left out of the answer.
  const Case cases[] = {
      {Json{{"appurl", url}}, Json{{"appurl", url}, {"status", "1"}}},
      {Json{{"appurl", "http://apps.test/other"}}, Json{{"appurl", "http://apps.test/other"}, {"status", "0"}}},
      {Json{{"appurl", "http:"}}, Json{{"appid", ""}, {"appurl", ""}, {"status", "0"}}},
      {Json{{"appurl", "ftp://apps.test/x"}}, Json{{"appid", ""}, {"appurl", ""}, {"status", "0"}}},
      {Json{{"appid", "bound_app"}, {"appurl", "x"}}, Json{{"appid", "bound_app"}, {"status", "1"}}},
      {Json{{"appid", "bound_app"}, {"appurl", url}}, Json{{"appid", "bound_app"}, {"appurl", url}, {"status", "1"}}},
      {Json::object(), Json{{"appid", ""}, {"appurl", ""}, {"status", "0"}}},
  };
  size_t n = 0;
  for (const auto& c : cases) {
    command(T::kAppSubscriptionStatus, c.payload);
    // The count is checked without waiting, so the answer must be there as soon as the command
    // returns.
    ASSERT_EQ(answers(T::kAppSubscriptionStatus).size(), ++n) << c.payload.dump();
    EXPECT_EQ(answers(T::kAppSubscriptionStatus).back(), c.answer) << c.payload.dump();
  }
  // Payloads that are no dictionary are ignored.
  for (const Json& bad : {Json(), Json::array({1}), Json("appid")}) command(T::kAppSubscriptionStatus, bad);
  command(T::kResSubscriptionStatus, Json("key"));
  EXPECT_EQ(answers(T::kAppSubscriptionStatus).size(), n);
  EXPECT_TRUE(answers(T::kResSubscriptionStatus).empty());
}

TEST_F(WebAppResCommandsTest, SubscribingThroughThePickerOrIntoTheHostsFolder) {
  const Json topic{{"key", "topic-1"}, {"cataid", "100000001"},
                   {"content", {{"aid", "t1"}, {"appid", "t1"}, {"appname", "读书月"}, {"cataid", "100000001"}}}};
  const Json group{{"key", "group-1"}, {"cataid", "100000013"}, {"content", {{"id", "g1"}}}};
  // Gives the host its own folder, 77, which is the folder expected when the picker is skipped.
  host->options().setExtraInfoDict(Json{{"dataInfo", {{"cfid", 77}}}});
  open();

  // Through the picker: the chosen folder goes to the service, the special topic
  // becomes the first bound app (the table was empty: order -1).
  service.onJson("/apis/app/addExternalSubscribe.jspx", Json{{"result", 1}, {"msg", topic}});
  command(T::kSubscribeRes, topic);
  auto* picker = dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->eventType(), 1);
  // Stands for the user's choice; the request follows from it and must carry 42, not the host's
  // 77.
  picker->moveDataToDestinationFid(42);
  ASSERT_TRUE(waitForAnswers(T::kSubscribeRes, 1));
  EXPECT_EQ(answers(T::kSubscribeRes).back(), (Json{{"status", "1"}, {"cataid", "100000001"}, {"key", "topic-1"}}));
  EXPECT_EQ(service.lastRequest("/apis/app/addExternalSubscribe.jspx").queryValue("cfid"), "42");
  // Compared as parsed JSON, so the order of the keys in the sent text does not matter.
  EXPECT_EQ(parseJsonLenient(service.lastRequest("/apis/app/addExternalSubscribe.jspx").formValue("resinfo")),
            topic);
  auto apps = rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable);
  ASSERT_EQ(apps.size(), 1u);
  EXPECT_EQ(apps[0]->siteOrder, -1);
  EXPECT_EQ(postedNames(), (std::vector<std::string>{"didCreateResSite"}));

  // "ignoreFolder" as the text "1": no picker, the host's own folder; a group
  // succeeds without a local row.
  service.onJson("/apis/app/addExternalSubscribe.jspx", Json{{"result", 1}, {"msg", group}});
  Json ignoring = group;
  ignoring["ignoreFolder"] = "1";
  command(T::kSubscribeRes, ignoring);
  EXPECT_EQ(nav->topViewController(), host.get());
  ASSERT_TRUE(waitForAnswers(T::kSubscribeRes, 2));
  EXPECT_EQ(answers(T::kSubscribeRes).back()["status"], "1");
  EXPECT_EQ(service.lastRequest("/apis/app/addExternalSubscribe.jspx").queryValue("cfid"), "77");
  // Still the one row of the special topic: the group was accepted by the service but added
  // nothing to this table or to the feeds.
  EXPECT_EQ(rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable).size(), 1u);
  EXPECT_TRUE(rssSqlite().allRssInforForCurrentUser().empty());

  // A refusal or a reply without a category answers "0" and stores nothing.
  for (const Json& reply : {Json{{"result", 0}, {"msg", topic}}, Json{{"result", 1}, {"msg", {{"key", "x"}}}}}) {
    service.onJson("/apis/app/addExternalSubscribe.jspx", reply);
    const size_t before = answers(T::kSubscribeRes).size();
    command(T::kSubscribeRes, ignoring);
    ASSERT_TRUE(waitForAnswers(T::kSubscribeRes, before + 1));
    EXPECT_EQ(answers(T::kSubscribeRes).back()["status"], "0") << reply.dump();
  }
  // One notice for the topic and one for the group; the two failures posted none.
  EXPECT_EQ(postedNames().size(), 2u);
}

TEST_F(WebAppResCommandsTest, RemovalAsksByCategoryAndOwner) {
  // Makes p7 the user's own id, the value that authorPuid is compared with below.
  AppState::shared().updateUserInfor([](User_Infor& user) { user.dictAccountInfo = {{"qm_veldo", {{"uid", "p7"}}}}; });
  open();
  struct Case {
    Json payload;
    std::string question;
  };
  // A special topic is deleted if its author is the user (p7) and merely unsubscribed otherwise
  // (p8). The content may be an object or JSON text; text that does not parse counts as someone
  // else's. The other categories choose the question without looking at an owner. The confirmation
  // steps below use entry 6, so its position matters.
  const Case cases[] = {
      {Json{{"key", "t"}, {"cataid", "100000001"}, {"content", "{\"authorPuid\":\"p8\"}"}}, "真的要取消订阅吗(>﹏<)"},
      {Json{{"key", "t"}, {"cataid", "100000001"}, {"content", "{\"authorPuid\":\"p7\"}"}}, "真的要删除专题吗(>﹏<)"},
      {Json{{"key", "t"}, {"cataid", "100000001"}, {"content", {{"authorPuid", "p7"}}}}, "真的要删除专题吗(>﹏<)"},
      {Json{{"key", "t"}, {"cataid", "100000001"}, {"content", "not json"}}, "真的要取消订阅吗(>﹏<)"},
      {Json{{"key", "c"}, {"cataid", "100000002"}}, "真的要删除课程吗(>﹏<)"},
      {Json{{"key", "f"}, {"cataid", "100000017"}}, "真的要删除文件夹吗(>﹏<)"},
      {Json{{"key", "s"}, {"cataid", "100000008"}}, "真的要取消订阅吗(>﹏<)"},
  };
  for (const auto& c : cases) {
    command(T::kRemoveRes, c.payload);
    auto* alert = UIAlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), c.question) << c.payload.dump();
    // The host keeps the payload while the alert is open, since the alert's answer carries no
    // resource; it is cleared once the alert has been dismissed.
    EXPECT_EQ(host->userInfoDict, c.payload);
    alert->dismissWithClickedButtonIndex(0, false);
    settle(0.05);
  }
  EXPECT_TRUE(host->userInfoDict.is_null());
  EXPECT_EQ(service.requestCount("/apis/subscribe/cancelSubscribe.jspx"), 0u) << "cancel sends nothing";
  EXPECT_TRUE(answers(T::kRemoveRes).empty());

  // Confirmed: the service's refusal answers "0" and keeps the row; its consent
  // removes the bound app.
  bindApp("s", "s_app");
  service.onJson("/apis/subscribe/cancelSubscribe.jspx", Json{{"result", 0}, {"errorMsg", "不能删除他人的订阅"}});
  command(T::kRemoveRes, cases[6].payload);
  // Button 1 confirms and sends the request; button 0, used above, cancels.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(1, false);
  ASSERT_TRUE(waitForAnswers(T::kRemoveRes, 1));
  EXPECT_EQ(answers(T::kRemoveRes).back(), (Json{{"status", "0"}, {"cataid", "100000008"}, {"key", "s"}}));
  EXPECT_EQ(rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable).size(), 1u);

  service.onJson("/apis/subscribe/cancelSubscribe.jspx", Json{{"result", 1}});
  command(T::kRemoveRes, cases[6].payload);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(1, false);
  ASSERT_TRUE(waitForAnswers(T::kRemoveRes, 2));
  EXPECT_EQ(answers(T::kRemoveRes).back()["status"], "1");
  EXPECT_EQ(service.lastRequest("/apis/subscribe/cancelSubscribe.jspx").queryValue("key"), "s");
  EXPECT_TRUE(rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable).empty());
}

TEST_F(WebAppResCommandsTest, AnUnknownCategoryFetchesTheListOnceThenRefuses) {
  open();
  // The fetched list has 100000099 but not the category asked for, 100000015, so it is still
  // unknown after the fetch and opening is refused.
  service.onJson("/apis/subscribe/getCataList.jspx",
                 Json{{"result", 1}, {"cataChannelList", {{{"cataid", "100000099"}, {"available", 1}}}}});
  command(T::kOpenRes, Json{{"key", "k1"}, {"cataid", "100000015"}, {"name", "页"}});
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return hintOf(host->hints().messageView()) == "权限认证失败！"; }, 10));
  // Leaves time for a second fetch to show up before the requests are counted, so a retry loop
  // would be noticed.
  settle();
  EXPECT_EQ(service.requestCount("/apis/subscribe/getCataList.jspx"), 1u);
  EXPECT_TRUE(answers(T::kOpenRes).empty()) << "opening answers nothing";

  // Without a key or a category nothing is fetched.
  command(T::kOpenRes, Json{{"cataid", "100000015"}});
  command(T::kOpenRes, Json{{"key", "k1"}});
  settle();
  EXPECT_EQ(service.requestCount("/apis/subscribe/getCataList.jspx"), 1u);
}

}  // namespace
