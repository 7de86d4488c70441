/*
 * Exercises the forwarding of a topic, note, card or resource, from the form that is built to what
 * the service stores. The form tests build the request without sending it and parse the JSON texts
 * inside it, so single fields can be compared. The card tests check which record and which title
 * come out of a resource. The service tests send real requests as a signed-in demo user, then read
 * the groups or the notebook back, because the reply alone doesn't show where the item landed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/forwarding/screens/TransmitAPI.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"

namespace transmit_api_test {

// A list with one record, since attachments travel as a list. Its title is the text that later
// tests look for in the topics and notes that arrive.
const Json kTopicCard = Json::array({{{"attachmentType", 1}, {"att_topic", {{"id", "2003"}, {"title", "下一本书投票"}}}}});

// The id is also part of the name, so groupOf("1") is called "小组1"; the check of destination
// titles depends on that.
std::shared_ptr<GroupInfo> groupOf(const std::string& id) {
  auto group = GroupInfo::configGroupInfo("{}");
  group->groupId = id;
  group->groupName = "小组" + id;
  return group;
}

// The notebooks made here share one name, so just the cid tells them apart.
std::shared_ptr<NoteFileInfo> notebookOf(const std::string& cid) {
  auto book = std::make_shared<NoteFileInfo>();
  book->fileCid = cid;
  book->fileName = "笔记本";
  return book;
}

// The two descriptions a forward sends, parsed.
struct SentForm {
  // source and destination are parsed from strings inside form. The form itself is kept for the
  // fields at its top level, title and content.
  Json source, destination, form;
};
// When no form is built, all three parts are null. A description that can't be parsed becomes null
// too, so a later comparison fails instead of the parse throwing.
SentForm sentForm(const std::vector<TransmitDestination>& destinations, const Json& source,
                  const std::vector<std::string>& uuids = {}, std::optional<Json> append = std::nullopt) {
  const auto form = TransmitAPI::transmitForm(destinations, uuids, source, append);
  if (!form) return {};
  return {parseJsonLenient((*form)["sourceInfo"].get<std::string>()).value_or(Json()),
          parseJsonLenient((*form)["destinationInfo"].get<std::string>()).value_or(Json()), *form};
}

// The kind follows from which key is present, not from its value: "zhuanti" with an empty text
// still gives 3. A note that comes with a topic counts as a note (2), and a source with no known
// key counts as a topic (1).
TEST(TransmitAPIFormTest, SourceKindsAsATable) {
  StoreTestHome home;
  StoreTestHome::signIn("80001", "7001");
  const struct {
    Json source;
    int64_t sourceType;
  } cases[] = {
      {{{"note", {{"noteCid", "N1"}}}, {"topic", {{"id", "9"}}}}, 2},
      {{{"zhuanti", ""}, {"attachment", kTopicCard}}, 3},
      {{{"resarea", ""}}, 16},
      {{{"netbaozhi", ""}}, 4},
      {{{"netyuedu", ""}}, 5},
      {{{"qikan", ""}}, 6},
      {{{"notice", {{"noticeId", "77"}}}}, 8},
      {{{"chat", {{"username", "im80003"}}}, {"attachment", kTopicCard}}, 9},
      {Json::object(), 1},
  };
  for (const auto& c : cases) {
    // The same number must appear in both descriptions, so each row checks the two. The default -1
    // makes a missing field fail, as no row expects it.
    const SentForm sent = sentForm({groupOf("1001")}, c.source, {"U1"});
    EXPECT_EQ(sent.source.value("source_type", -1), c.sourceType) << c.source.dump();
    EXPECT_EQ(sent.destination.value("source_type", -1), c.sourceType) << c.source.dump();
  }

  // A note without a creator goes as the current user's; its fields are the note's.
  const SentForm note = sentForm({notebookOf("B1")}, {{"note", {{"noteCid", "N1"}, {"fileCid", "B0"}}}});
  EXPECT_EQ(note.source["source_createrId"], "80001");
  EXPECT_EQ(note.source["source_topicId"], "N1");
  // B0 is the notebook the note comes from, not B1, to which it is forwarded. The source
  // description must not pick up the destination's id.
  EXPECT_EQ(note.source["source_circles"], "B0");
  EXPECT_EQ(note.source["attachment"], "");

  // An attachment-only record (a group card) goes as a topic with empty fields.
  const Json groupCard = Json::array({{{"attachmentType", 7}, {"att_group", {{"id", "1001"}}}}});
  // The card's own attachmentType 7 doesn't become the source type; without a topic or another
  // known key the source stays 1.
  const SentForm onlyCard = sentForm({groupOf("1001")}, {{"attachment", groupCard}}, {"U1"});
  EXPECT_EQ(onlyCard.source["source_type"], 1);
  for (const char* key : {"source_circles", "source_topicId", "source_title", "source_createrId", "source_content"})
    EXPECT_EQ(onlyCard.source[key], "") << key;
  // A list that is present is sent as JSON inside the description, while a missing one is replaced
  // by an empty string. The field therefore has two possible JSON types.
  EXPECT_EQ(onlyCard.source["attachment"], groupCard);
  // A topic without any attachment sends it as the empty text.
  EXPECT_EQ(sentForm({groupOf("1")}, {{"topic", {{"id", "5"}, {"title", "t"}}}}).source["attachment"], "");
}

TEST(TransmitAPIFormTest, DestinationKindsAndEntries) {
  const Json topic = {{"topic", {{"id", "5"}}}, {"groupID", "1001"}};
  // The last destination decides the type: a group followed by a notebook gives 2, the reverse
  // order gives 1, and an empty list leaves 0.
  const struct {
    std::vector<TransmitDestination> destinations;
    int64_t type;
  } cases[] = {
      {{groupOf("1"), groupOf("2")}, 1},
      {{notebookOf("B1")}, 2},
      {{groupOf("1"), notebookOf("B1")}, 2},
      {{notebookOf("B1"), groupOf("1")}, 1},
      {{}, 0},
  };
  for (const auto& c : cases) {
    const SentForm sent = sentForm(c.destinations, topic, {"U1", "U2"});
    EXPECT_EQ(sent.source["type"], c.type);
    EXPECT_EQ(sent.destination["type"], c.type);
  }
  EXPECT_EQ(sentForm({}, topic).destination["source_circles"], "[]") << "an empty list still sends, as \"[]\"";

  // Ids are paired with destinations by position. With two groups and three ids, "1" gets U1, "2"
  // gets U2, and U3 is left out.
  const SentForm two = sentForm({groupOf("1"), groupOf("2")}, topic, {"U1", "U2", "U3"});
  // source_circles is itself JSON text inside the parsed destinationInfo, so it needs a second
  // parse before its entries can be compared.
  const Json entries = parseJsonLenient(two.destination["source_circles"].get<std::string>()).value_or(Json());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (Json{{"circleId", "1"}, {"uuid", "U1"}}));
  EXPECT_EQ(entries[1], (Json{{"circleId", "2"}, {"uuid", "U2"}}));
  EXPECT_FALSE(two.form.contains("title")) << "no append record, no title field";
  // An append record with just a title still produces a content field, filled with an empty text.
  const SentForm typed = sentForm({groupOf("1")}, topic, {"U1"}, Json{{"title", "看看"}});
  EXPECT_EQ(typed.form["title"], "看看");
  EXPECT_EQ(typed.form["content"], "");

  // Both the builder and the sender answer with an empty optional here, so a caller has to test
  // the result before reading it.
  EXPECT_FALSE(TransmitAPI::transmitForm({groupOf("1")}, {"U1"}, Json::array(), std::nullopt));
  EXPECT_FALSE(TransmitAPI::transmitData({groupOf("1")}, {"U1"}, Json("text"), std::nullopt))
      << "a source that is no dictionary sends nothing";
}

// The last argument picks the record's shape: 3 and 4 fill att_subject, while 16 puts the resource
// unchanged under att_region.
TEST(TransmitAPICardTest, ResourceCardsAndTitles) {
  // cataid is a number here but must come out as the text "100000001" in unifiedCateID. In the
  // other direction, the transferType text "2" becomes the number 2.
  const Json resource = {{"cataid", 100000001}, {"appname", "专题"}, {"aid", "A-7"}};
  const Json chapter = TransmitAPI::transmitSubAttachmentWith(
      {{"transferType", "2"}, {"transferTitle", "整本"}, {"transferDescription", "第二章"}, {"transferLink", "L"}},
      resource, 3);
  const Json& subject = chapter["att_subject"];
  EXPECT_EQ(subject["category"], 2);
  EXPECT_EQ(subject["chapterTitle"], "第二章");
  EXPECT_EQ(subject["subjectTitle"], "整本");
  EXPECT_EQ(subject["unifiedCateID"], "100000001");
  EXPECT_EQ(subject["settings"], resource);
  // No transferTitle is passed, so the title found must be the chapter's, which was taken from
  // transferDescription.
  EXPECT_EQ(TransmitAPI::getAttachmentTitle(TransmitAPI::getTransmitAttachmentWith(
                {{"transferType", "2"}, {"transferDescription", "第二章"}}, resource, 3)),
            "第二章");
  // With no transfer values the category key is left out altogether, and a resource that is no
  // dictionary gives an empty unifiedCateID.
  const Json noDescription = TransmitAPI::transmitSubAttachmentWith(Json(), Json("x"), 4);
  EXPECT_EQ(noDescription["att_subject"]["unifiedCateID"], "");
  EXPECT_FALSE(noDescription["att_subject"].contains("category"));
  EXPECT_EQ(TransmitAPI::transmitSubAttachmentWith(Json(), resource, 16)["att_region"], resource);

  // A group card yields no title even though its record has one, and an empty list or a source
  // that is no dictionary gives an empty text as well.
  const struct {
    Json source;
    const char* title;
  } titles[] = {
      {{{"attachment", kTopicCard}}, "下一本书投票"},
      {{{"attachment", Json::array({{{"attachmentType", 7}, {"att_group", {{"title", "组"}}}}})}}, ""},
      {{{"attachment", Json::array()}}, ""},
      {Json("no dictionary"), ""},
  };
  for (const auto& c : titles) EXPECT_EQ(TransmitAPI::getAttachmentTitle(c.source), c.title) << c.source.dump();

  QMResInfo journal;
  journal.cateIdStr = "100000006";
  journal.resJsonContent = R"({"appname":"读者","appurl":"http://j","logopath":"l.png"})";
  const Json source = TransmitAPI::getTransmitDictInfoWithResInfo(journal);
  EXPECT_EQ(source["qikan"], "");
  EXPECT_EQ(TransmitAPI::sourceType(source), 6);
  EXPECT_EQ(TransmitAttachment::firstRecord(source)->value("attachmentType", 0), 6);
  // The resource content is unchanged; the category id alone decides, and this one produces an
  // empty source instead of a journal.
  journal.cateIdStr = "100000013";
  EXPECT_EQ(TransmitAPI::getTransmitDictInfoWithResInfo(journal), Json::object());

  EXPECT_EQ(TransmitAPI::transmitTitleInDestinationData(groupOf("1")), "小组1");
  EXPECT_EQ(TransmitAPI::transmitTitleInDestinationData(TransmitDestination{}), "");
}

// --- the request, against the local service as the demo account ---

class TransmitAPIServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("80001", "7001");
    service.emplace("qm-transmit-api");
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    NoteSqlite notes;
    ASSERT_TRUE(notes.createNoteSqlite());
    ASSERT_TRUE(notes.createNoteTables());
    // A fixed answer keeps the tests independent of the machine's real network state.
    AppState::shared().setInternetReach([] { return 1; });
  }
  // AppState is shared by the whole process, so the replaced probe must be taken out again or it
  // would reach later tests. The service is stopped while home still exists.
  void TearDown() override {
    AppState::shared().setInternetReach(nullptr);
    service.reset();
  }

  // Joins each topic's title and its card's title with "|", so one comparison covers both. No list
  // from the service means no titles.
  std::vector<std::string> topicTitles(const std::string& groupId) {
    std::vector<std::string> titles;
    if (auto list = GroupAPI::getTopicListInfo("80001", groupId, 1, 50, 300, "", 0))
      for (const auto& topic : list->topicList) titles.push_back(topic->title + "|" + topic->defaultAttachmentSubjectTitle());
    return titles;
  }

  // Declared before service, and so destroyed after it.
  StoreTestHome home;
  std::optional<LocalServiceFixture> service;
};

TEST_F(TransmitAPIServiceTest, ATopicGoesIntoTheChosenGroupsAndAStrangersGroupIsRefused) {
  const Json source = {{"attachment", kTopicCard}, {"topic", {{"id", "2003"}, {"title", "下一本书投票"}}}, {"groupID", "1001"}};
  const auto reply = TransmitAPI::transmitData({groupOf("1002"), groupOf("1005")}, {"U1", "U2"}, source,
                                               Json{{"title", "一起看"}, {"content", "推荐"}});
  ASSERT_TRUE(reply);
  EXPECT_EQ(JsonValues::integer((*reply)["result"]), 1) << reply->dump();
  for (const char* group : {"1002", "1005"}) {
    const auto titles = topicTitles(group);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "一起看|下一本书投票"), titles.end()) << group;
  }

  // A refusal by the service is still a reply, with result 0 and a message naming the group. An
  // empty optional would mean that there was no reply to read.
  const auto refused = TransmitAPI::transmitData({groupOf("1003")}, {"U3"}, source, Json::object());
  ASSERT_TRUE(refused);
  EXPECT_EQ(JsonValues::integer((*refused)["result"]), 0);
  EXPECT_NE((*refused).value("errorMsg", "").find("校园跑团"), std::string::npos) << refused->dump();
  // The bar in the search text ties the match to the card's title, so a topic that merely has the
  // same title doesn't count.
  for (const auto& title : topicTitles("1003")) EXPECT_EQ(title.find("|下一本书投票"), std::string::npos) << title;
}

TEST_F(TransmitAPIServiceTest, ANotebookForwardLandsInTheNotebookAndSynchronisesEvenWhenRefused) {
  int syncs = 0;
  // The callback holds a reference to the local counter, so the observer has to be removed before
  // this test returns.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END,
                                                                         nullptr, [&](const NSNotification&) { ++syncs; });
  const Json source = {{"attachment", kTopicCard}};
  const std::string mine = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C02";
  const auto reply = TransmitAPI::transmitData({notebookOf(mine)}, {"U1"}, source, Json::object());
  ASSERT_TRUE(reply);
  EXPECT_EQ(JsonValues::integer((*reply)["result"]), 1) << reply->dump();
  const auto notes = NoteApi::getNoteList("80001", mine);
  ASSERT_TRUE(notes);
  bool found = false;
  for (const auto& note : *notes) found = found || note->title == "下一本书投票";
  EXPECT_TRUE(found) << "the notebook holds the forwarded card as a note";
  // The first synchronisation must be over before the second forward starts; otherwise the count
  // of 2 below couldn't be put down to the refused one.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return syncs >= 1; }, 20));

  const auto refused =
      TransmitAPI::transmitData({notebookOf("7B1E4D3F-2C6E-4D8B-8F32-1E5C9A4B8D01")}, {"U1"}, source, Json::object());
  ASSERT_TRUE(refused);
  EXPECT_EQ(JsonValues::integer((*refused)["result"]), 0);
  EXPECT_FALSE((*refused).value("errorMsg", "").empty());
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return syncs >= 2; }, 20)) << "a refused forward synchronises too";
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

}  // namespace transmit_api_test
