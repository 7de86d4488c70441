// What a forwarded item on a topic opens, with no window: each item type its screen
// or page, the source line its own, through a host that records what it is asked.
#include "app/group/screens/topic/TopicForwardedItems.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "app/widgets/ScreenMakers.h"

namespace {

// An object's members in the order of their names.
std::string sortedText(const Json& object) {
  // Going through a std::map sorts the members by key, so the text does not depend on the order
  // the Json keeps them in. dump() leaves the quotes on strings and puts none on numbers, hence
  // cellType=1,notebookCid="b1".
  std::map<std::string, std::string> members;
  for (auto it = object.begin(); it != object.end(); ++it) members[it.key()] = it.value().dump();
  std::string text;
  for (const auto& [key, value] : members) text += (text.empty() ? "" : ",") + key + "=" + value;
  return text;
}

// What the host was asked, one line each: "screen <name> <arguments>", "topic <id>
// <group> <author>", "web <url> <hidden>", "person <uid> <name>", "group <id>".
struct ForwardedRecord {
  std::vector<std::string> asked;

  // The callbacks capture this, so the record has to outlive the items that use the host; the
  // tests declare the record first for that reason. The topic is captured as a shared pointer and
  // is null unless a test passes one, which is how a page without a loaded topic is played.
  TopicForwardedItems::Host host(std::shared_ptr<TopicInfo> topic = nullptr) {
    // The kind of screen is told by casting, the recording stub first and the topic page second.
    // Another screen still leaves "other" and a null one "nothing", so an unexpected opening shows
    // up in the comparison instead of passing unseen.
    return {[this](const std::shared_ptr<UIViewController>& screen) {
              if (auto stub = std::dynamic_pointer_cast<RecordingScreenStub>(screen))
                asked.push_back("screen " + stub->screenName() + " " + sortedText(stub->arguments()));
              else if (auto page = std::dynamic_pointer_cast<TopicReplyListViewController>(screen))
                asked.push_back("topic " + page->topicId + " " + (page->groupInfo ? page->groupInfo->groupName : "") +
                                " " + page->showUserName);
              else
                asked.push_back(screen ? "other" : "nothing");
            },
            [this](const std::string& url, bool hidden) {
              asked.push_back("web " + url + (hidden ? " hidden" : " shown"));
            },
            [this](const std::string& uid, const std::string& name) { asked.push_back("person " + uid + " " + name); },
            [this](const std::string& id) { asked.push_back("group " + id); },
            [topic] { return topic; }, [] { return std::shared_ptr<UserAuthority>(); }};
  }
};

TEST(TopicForwardedItems, EachItemTypeOpensItsScreen) {
  struct Case {
    const char* name;
    Json quote;
    int64_t type;
    // Empty means the host must not be asked anything: the check below turns it into an empty
    // list, not into a list holding one empty line.
    std::string asked;
  };
  // Twenty-two characters of three UTF-8 bytes each. The expected title keeps the first twenty and
  // adds "...", so the cut counts characters; a cut at twenty bytes would end inside the seventh
  // one.
  const std::string longName = "一二三四五六七八九十一二三四五六七八九十一二";
  // Type 3 stands here twice: with tabBarShowFlag 1 the page is asked for as "shown", and without
  // the flag as "hidden". The first case ends in a space because the host has no topic to take an
  // author's name from.
  const std::vector<Case> cases = {
      {"a group's topic", Json{{"id", "t9"}, {"att_group", {{"id", "g9"}, {"name", "读书会"}}}}, 1,
       "topic t9 读书会 "},
      {"a topic without an id", Json{{"att_group", {{"id", "g9"}}}}, 1, ""},
      {"a note", Json{{"cid", "n1"}, {"creatorId", "u1"}, {"noteBookName", "笔记"}}, 2,
       "screen NoteReplyViewController isAttachment=false,noteBookName=\"笔记\",noteCid=\"n1\",uid=\"u1\""},
      {"a notebook with a long name", Json{{"cid", "b1"}, {"name", longName}}, 10,
       "screen ShareNoteListViewController cellType=1,notebookCid=\"b1\",toolbarTitle=\"" +
           std::string("一二三四五六七八九十一二三四五六七八九十") + "...\",type=1"},
      {"a shared folder", Json{{"content", "{\"cfid\":7,\"folderName\":\"书单\"}"}}, 11,
       "screen ResInShareFolderViewController cfName=\"书单\",cfid=7"},
      {"a folder without its content", Json::object(), 11, ""},
      {"a web app", Json{{"appUrl", "http://127.0.0.1:1/app"}}, 16, "web http://127.0.0.1:1/app hidden"},
      {"a chapter shown with the bottom bar", Json{{"category", 1}, {"chapterLink", "http://127.0.0.1:1/c"},
                                                   {"tabBarShowFlag", 1}},
       3, "web http://127.0.0.1:1/c shown"},
      {"a subject", Json{{"subjectLink", "http://127.0.0.1:1/s"}}, 3, "web http://127.0.0.1:1/s hidden"},
  };
  for (const Case& c : cases) {
    // A new record for each case keeps the requests of one item out of the next comparison.
    ForwardedRecord record;
    TopicForwardedItems items(record.host());
    items.didTopicDetailSelectTransmitContentWithQuote(c.quote, c.type);
    // The whole list is compared, so a second request for the same item fails too, not only a
    // wrong one.
    EXPECT_EQ(record.asked, c.asked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.asked})
        << c.name;
  }
}

// A forwarded notice opens the page of that notice: its id and what the card tells
// of it (the card once travelled under a key the page never read, so the page came
// up without a notice).
TEST(TopicForwardedItems, AForwardedNoticeOpensThePageOfThatNotice) {
  // A card tagged for a topic's discussion opens the page under that page's title.
  struct Case {
    const char* tag;
    const char* title;
  };
  for (const Case c : {Case{"", ""}, Case{"topicDiscuss", "主题讨论"}}) {
    ForwardedRecord record;
    TopicForwardedItems::Host host = record.host();
    std::shared_ptr<UIViewController> opened;
    // Only the open callback is replaced, to keep the screen itself and read single arguments from
    // it. Holding it in a shared pointer keeps it alive after the call returns.
    host.open = [&opened](const std::shared_ptr<UIViewController>& screen) { opened = screen; };
    TopicForwardedItems items(host);
    // The card spells the read state "isread", while the screen is given it as "isRead"; the check
    // below fails if that change of name is lost.
    Json card{{"id", "n7"}, {"title", "周五读书会"}, {"content", "改到三楼"}, {"createId", "80002"}, {"isread", 1}};
    // Without a tag the member is left out altogether, not sent as an empty string.
    if (*c.tag) card["tag"] = c.tag;
    items.didTopicDetailSelectTransmitContentWithQuote(card, 8);
    auto stub = std::dynamic_pointer_cast<RecordingScreenStub>(opened);
    ASSERT_NE(stub, nullptr) << c.tag;
    EXPECT_EQ(stub->screenName(), "NoticeReplyListViewController");
    // value() with a default gives "" when the member is absent, so a lost argument fails the
    // comparison instead of throwing.
    EXPECT_EQ(stub->arguments().value("noticeId", ""), "n7");
    EXPECT_EQ(stub->arguments()["notice"].value("title", ""), "周五读书会");
    EXPECT_EQ(stub->arguments()["notice"].value("createId", ""), "80002");
    EXPECT_EQ(stub->arguments().value("isRead", 0), 1);
    EXPECT_TRUE(stub->arguments().value("isReplyMode", false));
    EXPECT_EQ(stub->arguments().value("toolbarTitle", ""), c.title) << c.tag;
  }
}

TEST(TopicForwardedItems, TheOpenedTopicPageShowsTheForwardedTopicsAuthor) {
  // The author comes from the topic the host returns, not from the quote: the quote below names
  // only the topic and its group, yet the page is expected to carry the attachment's creatorName.
  auto topic = std::make_shared<TopicInfo>();
  topic->attachmentArray = std::make_shared<Json>(
      Json::array({{{"attachmentType", 1}, {"att_topic", {{"creatorName", "原作者"}, {"creatorId", "u7"}}}}}));
  ForwardedRecord record;
  TopicForwardedItems items(record.host(topic));
  items.didTopicDetailSelectTransmitContentWithQuote(Json{{"id", "t9"}, {"att_group", {{"id", "g9"}, {"name", "读书会"}}}},
                                                     1);
  EXPECT_EQ(record.asked, std::vector<std::string>{"topic t9 读书会 原作者"});
}

TEST(TopicForwardedItems, TheSourceLineOpensTheAppTheAuthorTheGroupOrTheSubject) {
  struct Case {
    int64_t type;
    Json quote;
    std::string asked;
  };
  // The same types lead elsewhere than from the content: type 2 opens the author instead of the
  // note and type 1 the group instead of the topic. Types 16 and 3 open their link from either
  // place.
  const std::vector<Case> cases = {
      {16, Json{{"appUrl", "http://127.0.0.1:1/app"}}, "web http://127.0.0.1:1/app hidden"},
      {2, Json{{"creatorId", "u1"}, {"creatorName", "作者"}}, "person u1 作者"},
      {1, Json{{"att_group", {{"id", "g9"}}}}, "group g9"},
      {3, Json{{"subjectLink", "http://127.0.0.1:1/s"}}, "web http://127.0.0.1:1/s hidden"},
  };
  for (const Case& c : cases) {
    ForwardedRecord record;
    TopicForwardedItems items(record.host());
    items.didTopicDetailSelectTransmitSourceWithQuote(c.quote, c.type);
    EXPECT_EQ(record.asked, std::vector<std::string>{c.asked}) << c.type;
  }
}

}  // namespace
