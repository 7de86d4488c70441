/*
 * Checks the chat's small data helpers: emoticon conversion, mentions, group names and flags, the
 * sticky list, forwarded cards and the course descriptor. Most are called directly and compared
 * with tables of expected results. The ChatToolTest cases also need a signed-in user and a store,
 * because mentions are looked up in the contacts database and the sticky list is saved per user.
 * Only the mention lookup answers later, through the main run loop. The last tests cover the
 * descriptor's way into JSON and back, and the session row that parses it on demand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/data/ConvertToCommonEmoticonsHelper.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace chat_records_test {

using Emoticons = ConvertToCommonEmoticonsHelper;

const std::string kGrin = "\U0001F603";   // [:D]
const std::string kCry = "\U0001F62D";    // [:'(]
const std::string kSad = "\U0001F61E";    // [:(]
const std::string kKiss = "\U0001F61A";   // [(})]
const std::string kHeart = "\U0001F60D";  // [({)]

TEST(ChatEmoticonsTest, EveryPairRoundTripsAndCodesAreDistinctBrackets) {
  const auto& pairs = Emoticons::pairs();
  // The panel test expects 35 faces too, so a new pair changes both counts.
  ASSERT_EQ(pairs.size(), 35u);
  EXPECT_EQ(pairs.front().second, "[):]");
  // Each pair is tried between two letters, which shows that a match inside a text is found and
  // its neighbours are kept.
  for (const auto& [emoji, code] : pairs) {
    EXPECT_EQ(Emoticons::convertToCommonEmoticons("a" + emoji + "b"), "a" + code + "b") << code;
    EXPECT_EQ(Emoticons::convertToSystemEmoticons("a" + code + "b"), "a" + emoji + "b") << code;
    EXPECT_EQ(code.front(), '[');
    EXPECT_EQ(code.back(), ']');
    // No code may occur inside another, or replacing the shorter one first would break up the
    // longer one. For example "[:(]" is not contained in "[:'(]", because the quote comes between.
    for (const auto& other : pairs) {
      if (other.second != code) {
        EXPECT_EQ(other.second.find(code), std::string::npos) << code << " in " << other.second;
      }
    }
  }
}

TEST(ChatEmoticonsTest, ConversionsAreLiteralAndLeaveTheRestAlone) {
  // A code that was typed by hand stays as it is, so both forms end up the same and converting
  // back gives two faces, as the next line shows.
  EXPECT_EQ(Emoticons::convertToCommonEmoticons("ok" + kGrin + "[:D]"), "ok[:D][:D]");
  EXPECT_EQ(Emoticons::convertToSystemEmoticons("ok" + kGrin + "[:D]"), "ok" + kGrin + kGrin);
  // Two codes with nothing between them must both be found.
  EXPECT_EQ(Emoticons::convertToSystemEmoticons("[:'(][:(]"), kCry + kSad);
  EXPECT_EQ(Emoticons::convertToSystemEmoticons("[:d]"), "[:d]") << "no case folding";
  const std::string foreign = "\U0001F680 \xE4\xBD\xA0\xE5\xA5\xBD";  // a rocket, 你好
  EXPECT_EQ(Emoticons::convertToCommonEmoticons(foreign), foreign);
  EXPECT_EQ(Emoticons::convertToSystemEmoticons(foreign), foreign);
  // A value that is not a string gives an empty text, and an array is not searched for strings
  // inside it.
  EXPECT_EQ(Emoticons::convertToSystemEmoticons(Json(42)), "");
  EXPECT_EQ(Emoticons::convertToSystemEmoticons(Json::array({"[:D]"})), "");
  EXPECT_EQ(Emoticons::convertToSystemEmoticons(""), "");
  EXPECT_EQ(Emoticons::convertToCommonEmoticons(""), "");
}

TEST(ChatEmoticonsTest, ThePanelSwapsTheThirtiethAndThirtyFirstFaces) {
  const auto& faces = Emoticons::allEmoji();
  ASSERT_EQ(faces.size(), 35u);
  // Indexes count from 0, so 29 and 30 are the thirtieth and thirty-first faces. The loop below
  // leaves these two out and requires the rest to follow the order of the pairs.
  EXPECT_EQ(faces[29], kHeart);
  EXPECT_EQ(faces[30], kKiss);
  for (size_t i = 0; i < faces.size(); ++i) {
    if (i != 29 && i != 30) {
      EXPECT_EQ(faces[i], Emoticons::pairs()[i].first) << i;
    }
  }
}

// Runs each test as user 77 over a test home. The home is a member, so it exists before SetUp
// signs in.
class ChatToolTest : public ::testing::Test {
 protected:
  void SetUp() override { StoreTestHome::signIn("77", "1"); }

  // Waits for the mention lookup and gives its entries. It also checks that the callback came on
  // the main thread, which is noted inside the callback because only there can it be seen.
  static Json fetchMentions(const std::string& text) {
    bool done = false;
    bool onMain = false;
    Json got;
    ChatTool::asyncFetchAtToExtsForText(text, [&](Json entries) {
      onMain = RunLoop::isMainThread();
      got = std::move(entries);
      done = true;
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 20));
    EXPECT_TRUE(onMain);
    return got;
  }

  StoreTestHome home;
};

TEST_F(ChatToolTest, MentionsAreResolvedThroughTheContactsCacheOncePerName) {
  ContactsSqlite store;
  ASSERT_TRUE(store.createContactsSqlite());
  ASSERT_TRUE(store.createPersonInfoTable());
  // The lookup goes from the name to this id, so "zs-im" is what the mention must carry as its
  // uid.
  ASSERT_TRUE(store.insertIm_name("zs-im", "张三", "", "", "", "", ""));

  // Three mentions of two names, one ended by a full-width comma and the others by a space. The
  // repeated name is merged, which leaves two entries.
  const Json entries = fetchMentions("@张三，你好 @李四 再问 @张三 一次");
  ASSERT_EQ(entries.size(), 2u) << entries.dump();
  // Gathered by name, so the test doesn't depend on the order of the entries.
  Json byName = Json::object();
  for (const auto& entry : entries) byName[entry.at("name").get<std::string>()] = entry.at("uid");
  // The "?" stands for an entry that is missing altogether, which keeps that apart from an entry
  // with an empty uid.
  EXPECT_EQ(byName.value("张三", "?"), "zs-im");
  EXPECT_EQ(byName.value("李四", "?"), "") << "an unknown name is still sent";

  EXPECT_EQ(fetchMentions("no mention"), Json::array());
  EXPECT_EQ(fetchMentions("@"), Json::array());
  // An "@" in the middle of a word counts as well, and the name ends at the dot, which leaves "b".
  EXPECT_EQ(ChatTool::mentionedNames("mail a@b.org"), std::vector<std::string>{"b"});
  // With no separator after the name, the following words are taken as part of it.
  EXPECT_EQ(ChatTool::mentionedNames("@张三来了"), std::vector<std::string>{"张三来了"});
}

TEST_F(ChatToolTest, GroupSubjectsFollowThePlace) {
  // The position selects the fallback that is used when the subject is no real name.
  struct Case {
    std::string subject;
    std::vector<std::string> members;
    int position;
    std::string expected;
  };
  const std::vector<std::string> forty(40, "m");
  // A subject that contains the chat's id, such as "x_42" for chat 42, counts as no name. Position
  // 1 then gives the member count, while 0 and 3 list members. Empty names are skipped, so four
  // entries with one empty give three names and no dots, but four real names are cut to three with
  // "...". With no members, positions 0 and 3 fall back to the id, as does the unlisted position 9
  // even with a member.
  const std::vector<Case> cases = {
      {"数学组", {}, 1, "数学组"},
      {"x_42", forty, 1, "群聊（40）"},
      {"", {"甲", "", "乙", "丙"}, 0, "甲、乙、丙"},
      {"", {"甲", "乙", "丙", "丁"}, 0, "甲、乙、丙..."},
      {"", {"甲", "乙", "丙"}, 3, "甲、乙、丙"},
      {"", {}, 0, "42"},
      {"x_42", {}, 3, "42"},
      {"", {}, 2, "未命名"},
      {"", {}, 4, ""},
      {"", {"甲"}, 9, "42"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChatTool::groupSubject(c.subject, "42", c.members, c.position), c.expected)
        << c.subject << " at " << c.position;
}

TEST_F(ChatToolTest, TheStickyListStartsWithContactIdAndKeepsTheLastStuckLast) {
  EXPECT_EQ(ChatTool::sessionMenuDicts(), Json::parse(R"([{"kId":"ContactId","kIsTop":true}])"));
  EXPECT_TRUE(ChatTool::isTopForSessionMenuWithId("ContactId"));
  // Reads the stored key directly, because the list itself looks the same whether the default was
  // stored or not.
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults().arrayForKey("77.sessionMenuDicts")) << "the default is not stored";

  // Removing the default has to store an empty list. If nothing were stored, the next read would
  // bring ContactId back.
  ChatTool::updateSessionMenuDictWithId("ContactId", false);
  EXPECT_EQ(ChatTool::sessionMenuDicts(), Json::array());
  EXPECT_FALSE(ChatTool::isTopForSessionMenuWithId("ContactId"));

  ChatTool::updateSessionMenuDictWithId("A", true);
  ChatTool::updateSessionMenuDictWithId("B", true);
  // Sticking A again moves it instead of adding it twice: A, B, A ends as B, A. Unsticking C,
  // which was never there, changes nothing.
  ChatTool::updateSessionMenuDictWithId("A", true);
  ChatTool::updateSessionMenuDictWithId("C", false);
  EXPECT_EQ(ChatTool::sessionMenuDicts(), Json::parse(R"([{"kId":"B","kIsTop":true},{"kId":"A","kIsTop":true}])"));
  EXPECT_TRUE(ChatTool::isTopForSessionMenuWithId("A"));
  EXPECT_FALSE(ChatTool::isTopForSessionMenuWithId("C"));

  // User 78 has nothing stored and gets the default, although user 77 has removed it.
  StoreTestHome::signIn("78", "1");
  EXPECT_TRUE(ChatTool::isTopForSessionMenuWithId("ContactId")) << "kept per user";
}

TEST_F(ChatToolTest, GroupDescriptionsGiveTheirFlagsOrFalse) {
  struct Case {
    std::string description;
    bool silent;
    bool showQRCode;
  };
  // Flags may come as numbers or as text: "1" and 2 are true, 0 is false, and an object or the
  // text "x" falls back to false. A description that is empty, broken or an array gives false for
  // both flags.
  const std::vector<Case> cases = {
      {R"({"silent":"1"})", true, false},
      {R"({"silent":0,"showQRCode":2})", false, true},
      {"", false, false},
      {"not json", false, false},
      {R"(["silent"])", false, false},
      {R"({"silent":{"a":1},"showQRCode":"x"})", false, false},
  };
  for (const auto& c : cases) {
    // Counted right after the call, without running the loop, so the callback has to come before
    // the method returns.
    int calls = 0;
    ChatTool::parseGroupDescription(c.description, [&](bool silent, bool quit, bool showQRCode) {
      ++calls;
      EXPECT_EQ(silent, c.silent) << c.description;
      EXPECT_FALSE(quit);
      EXPECT_EQ(showQRCode, c.showQRCode) << c.description;
    });
    EXPECT_EQ(calls, 1) << "called at once";
  }
  // A null callback must be accepted.
  ChatTool::parseGroupDescription("{}", nullptr);

  // New keys are merged into the old description: "silent" changes from 0 to 1 and the course info
  // survives. When the old text is no JSON, as below, it is dropped and only the new keys remain.
  EXPECT_EQ(ChatTool::newGroupDescriptionWithDes(R"({"courseInfo":{"a":1},"silent":0})", {{"silent", 1}}),
            R"({"courseInfo":{"a":1},"silent":1})");
  EXPECT_EQ(ChatTool::newGroupDescriptionWithDes("plain text", {{"showQRCode", 1}}), R"({"showQRCode":1})");
  const std::string uuid = ChatTool::createUUID();
  EXPECT_EQ(uuid.size(), 36u);
  EXPECT_NE(uuid, ChatTool::createUUID());
}

// Only the sources whose cards a chat draws give one; a group card (no chat row
// draws it) and the other sources give nothing, even with an item list.
TEST(ChatToolTransmitTest, OnlyCardSourcesGiveTheirFirstItemToAChat) {
  const Json note{{"attachmentType", 2}, {"att_note", {{"title", "笔记"}}}};
  const Json topic{{"attachmentType", 1}, {"att_topic", {{"title", "话题"}}}};
  const Json group{{"attachmentType", 7}, {"att_group", {{"name", "小组"}}}};
  const Json subject{{"attachmentType", 3}, {"att_subject", {{"subjectTitle", "专题"}}}};
  // Going through a vector always gives a JSON array. With braces alone the JSON library may read
  // the items as an object's pairs or copy a single item.
  const auto list = [](std::initializer_list<Json> items) { return Json(std::vector<Json>(items)); };
  struct Case {
    const char* what;
    Json item;
    std::optional<Json> card;
  };
  // The key beside the item list names the source and decides whether there is a card. The note
  // has two items and gives the first; the topic with an empty outer list falls back to the list
  // inside the topic itself.
  const std::vector<Case> cases = {
      {"note", {{"note", {{"noteCid", "n1"}}}, {"attachment", list({note, topic})}}, note},
      {"topic", {{"topic", {{"id", "t1"}}}, {"groupID", "9"}, {"attachment", list({topic})}}, topic},
      {"topic, its own item", {{"topic", {{"id", "t1"}, {"attachment", list({topic})}}}, {"attachment", Json::array()}},
       topic},
      {"topic without any", {{"topic", {{"id", "t1"}}}, {"attachment", Json::array()}}, std::nullopt},
      {"special topic", {{"zhuanti", ""}, {"attachment", list({subject})}}, subject},
      {"newspaper", {{"netbaozhi", ""}, {"attachment", list({subject})}}, subject},
      {"resource area", {{"resarea", ""}, {"attachment", list({subject})}}, subject},
      {"journal", {{"qikan", ""}, {"attachment", list({subject})}}, subject},
      {"group", {{"group", {{"groupId", "9"}}}, {"groupID", "9"}, {"attachment", list({group})}}, std::nullopt},
      {"notice", {{"notice", {{"noticeId", "77"}}}, {"attachment", list({note})}}, std::nullopt},
      {"chat message", {{"chat", {{"messageId", "m1"}}}, {"attachment", list({topic})}}, std::nullopt},
      {"online reading", {{"netyuedu", ""}, {"attachment", list({subject})}}, std::nullopt},
      {"no source", {{"attachment", list({note})}}, std::nullopt},
      {"note without items", {{"note", {{"noteCid", "n1"}}}}, std::nullopt},
      {"no dictionary", Json::array({note}), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatTool::getAttachmentWithTransmitedObject(c.item), c.card) << c.what;
}

TEST(ChatCourseTest, ANewDescriptorHasElevenKeysAndTheClassNameStaysInMemory) {
  const Json object = ChatCourse::chatCourseObjByChatCourse(ChatCourse());
  ASSERT_EQ(object.size(), 11u);
  // Seven empty texts and four false flags add up to the eleven keys, so none is null or of
  // another type.
  int texts = 0;
  int flags = 0;
  for (const auto& [key, value] : object.items()) {
    if (value == "") ++texts;
    if (value == false) ++flags;
  }
  EXPECT_EQ(texts, 7);
  EXPECT_EQ(flags, 4);

  ChatCourse course;
  course.chatId = "g1";
  course.coursename = "语文";
  course.classname = "一班";
  course.isTeacher = true;
  const auto back = ChatCourse::parseWithChatCourseStr(ChatCourse::chatCourseStrByChatCourse(course));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->chatId, "g1");
  EXPECT_EQ(back->coursename, "语文");
  EXPECT_TRUE(back->isTeacher);
  EXPECT_EQ(back->classname, "") << "not in JSON";
  // A copy keeps the class name, which the way through JSON loses.
  EXPECT_EQ(course.copy()->classname, "一班");
}

TEST(ChatCourseTest, ReadingIsTolerantAndRefusesWhatIsNoObject) {
  // Flags given as text are read by their value, so "0" is false although it is not empty. Numbers
  // become text, and an array gives an empty text.
  EXPECT_TRUE(ChatCourse::parseWithChatCourseStr(Json{{"isTeacher", "1"}})->isTeacher);
  EXPECT_FALSE(ChatCourse::parseWithChatCourseStr(Json{{"isTeacher", "0"}})->isTeacher);
  EXPECT_EQ(ChatCourse::parseWithChatCourseStr(Json{{"courseid", 12}})->courseid, "12");
  EXPECT_EQ(ChatCourse::parseWithChatCourseStr(Json{{"courseid", Json::array()}})->courseid, "");
  // "[1]" parses but is no object, so it is refused just like text that doesn't parse.
  for (const Json& refused : {Json(""), Json("not json"), Json("[1]"), Json(3), Json()})
    EXPECT_FALSE(ChatCourse::parseWithChatCourseStr(refused)) << refused.dump();

  EXPECT_EQ(ChatCourse::chatCourseStrByGroupDescribe(R"({"courseInfo":{"chatid":"g"},"silent":1})"),
            R"({"chatid":"g"})");
  EXPECT_FALSE(ChatCourse::chatCourseStrByGroupDescribe(R"({"silent":1})"));
  EXPECT_FALSE(ChatCourse::chatCourseStrByGroupDescribe(""));
  // Course info that is itself a string comes back as a JSON literal, quotes included, so having a
  // result does not mean that it can be read as a descriptor.
  const auto literal = ChatCourse::chatCourseStrByGroupDescribe(R"({"courseInfo":"g"})");
  ASSERT_TRUE(literal);
  EXPECT_EQ(*literal, "\"g\"");
  EXPECT_FALSE(ChatCourse::parseWithChatCourseStr(Json(*literal))) << "a string literal is refused";
}

TEST(SessionRemindInfoTest, TheDescriptorIsReadFromTheExtraParameterOnceItParses) {
  SessionRemindInfo row;
  EXPECT_FALSE(row.chatCourse());
  // A failed parse must not be remembered, or the valid text set next would never be read.
  row.extend_param = "not json";
  EXPECT_FALSE(row.chatCourse());
  row.extend_param = R"({"chatid":"g7"})";
  ASSERT_TRUE(row.chatCourse()) << "asked again";
  EXPECT_EQ(row.chatCourse()->chatId, "g7");
  // After the first success the descriptor no longer follows the parameter, so changing the text
  // of a row that was already asked has no effect.
  row.extend_param = R"({"chatid":"g8"})";
  EXPECT_EQ(row.chatCourse()->chatId, "g7") << "kept once stored";
}

}  // namespace chat_records_test
