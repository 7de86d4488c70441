#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chat/records/ChatCourse.h"
#include "app/chat/view/ChatCardTaps.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIViewController.h"
#include "tests/app/foundation/StoreTestHome.h"

// What card taps open, with no screen: the pages handed to the host, by name and
// opening values.
namespace chat_card_taps_test {

class ChatCardTapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("80001", "");
    ChatCardTaps::Host host;
    host.push = [this](const std::shared_ptr<UIViewController>& page) { pushed_.push_back(page); };
    host.course = [this] { return course_; };
    host.switchTag = [this](int64_t tag, const std::shared_ptr<ChatCourse>& course) {
      tags_.push_back(tag);
      tagCourses_.push_back(course);
    };
    taps_ = std::make_shared<ChatCardTaps>(std::move(host));
  }
  std::string lastName() const { return pushed_.empty() ? "" : ScreenMakers::nameOf(*pushed_.back()); }
  Json lastArguments() const { return pushed_.empty() ? Json() : ScreenMakers::argumentsOf(*pushed_.back()); }

  StoreTestHome home_;
  std::shared_ptr<ChatCourse> course_;
  std::vector<std::shared_ptr<UIViewController>> pushed_;
  std::vector<int64_t> tags_;
  std::vector<std::shared_ptr<ChatCourse>> tagCourses_;
  std::shared_ptr<ChatCardTaps> taps_;
};

// A tap on a card's source: the group's topics, the author's page, the subject's or
// the region's page; nothing for other kinds or missing values.
TEST_F(ChatCardTapsTest, ASourceTapOpensTheGroupTheAuthorOrThePage) {
  struct Case {
    const char* what;
    Json quote;
    int64_t type;
    std::string screen;  // "": nothing opens
    std::string key;
    Json value;
  };
  for (const Case& c : std::vector<Case>{
           {"topic", {{"group", {{"id", "g7"}}}}, 1, ScreenMakers::kEnterSection, "groupId", "g7"},
           {"topic without group", {{"title", "t"}}, 1, "", "", Json()},
           {"own note", {{"creatorId", "80001"}, {"creatorName", "我"}}, 2, "UserInforViewController", "isSelfInfo", true},
           {"someone's note", {{"creatorId", "u9"}, {"creatorName", "周以宁"}}, 2, "UserInforViewController", "userName",
            "周以宁"},
           {"subject", {{"subjectLink", "http://127.0.0.1:1/s"}, {"subjectTitle", "期刊"}}, 3, "WebAppViewController",
            "link", "http://127.0.0.1:1/s"},
           {"region", {{"appUrl", "http://127.0.0.1:1/r"}, {"name", "区域"}}, 16, "WebAppViewController", "title", "区域"},
           {"notice", {{"id", "n1"}}, 8, "", "", Json()},
           {"no object", Json::array(), 1, "", "", Json()},
       }) {
    pushed_.clear();
    taps_->didTransmitInfoTapSourceWithQuoteInfo(c.quote, c.type);
    EXPECT_EQ(lastName(), c.screen) << c.what;
    if (!c.key.empty()) EXPECT_EQ(lastArguments().value(c.key, Json()), c.value) << c.what;
    if (!pushed_.empty()) EXPECT_TRUE(pushed_.back()->hidesBottomBarWhenPushed()) << c.what;
  }
}

// A homework notice names the chat's class; a chapter opens with the tab bar its
// flag asks for.
TEST_F(ChatCardTapsTest, AHomeworkNoticeNamesTheChatsClassAndAChapterKeepsItsTabBarFlag) {
  const Json homework{{"id", "n1"}, {"title", "作业"}, {"tag", "homework"}};
  taps_->didTransmitInfoTapContentWithQuoteInfo(homework, 8);
  EXPECT_EQ(lastName(), "NoticeReplyListViewController");
  EXPECT_EQ(lastArguments()["classId"], "") << "a chat without a course";
  course_ = std::make_shared<ChatCourse>();
  course_->classid = "class-7";
  taps_->didTransmitInfoTapContentWithQuoteInfo(homework, 8);
  EXPECT_EQ(lastArguments()["classId"], "class-7");
  EXPECT_EQ(lastArguments()["toolbarTitle"], ChatCardTaps::kHomeworkTitle);

  taps_->didTransmitInfoTapContentWithQuoteInfo({{"category", 1}, {"chapterLink", "http://127.0.0.1:1/c"}, {"tabBarShowFlag", 1}}, 3);
  ASSERT_EQ(lastName(), "WebAppViewController");
  EXPECT_FALSE(pushed_.back()->hidesBottomBarWhenPushed());
  taps_->didTransmitInfoTapContentWithQuoteInfo({{"category", 1}, {"chapterLink", "http://127.0.0.1:1/c"}}, 3);
  EXPECT_TRUE(pushed_.back()->hidesBottomBarWhenPushed());
}

// A forwarded card's extension: the record of its type, a type in numeric text, an
// unknown type read as a subject; nothing without a record.
TEST_F(ChatCardTapsTest, AForwardedCardOpensTheRecordOfItsType) {
  taps_->tapForwardedCard(Json::object());
  taps_->tapForwardedCard({{"attachment", {{"attachmentType", 99}}}});
  taps_->tapForwardedCard(Json::array());
  EXPECT_TRUE(pushed_.empty());
  taps_->tapForwardedCard({{"attachment", {{"attachmentType", "2"}, {"att_note", {{"cid", "note-1"}}}}}});
  EXPECT_EQ(lastName(), "NoteReplyViewController");
  EXPECT_EQ(lastArguments()["noteCid"], "note-1");
  taps_->tapForwardedCard(
      {{"attachment", {{"attachmentType", 99}, {"att_subject", {{"category", 0}, {"subjectLink", "http://127.0.0.1:1/s"}}}}}});
  EXPECT_EQ(lastName(), "WebAppViewController");
  EXPECT_EQ(pushed_.size(), 2u);
}

// A course card without a page of its own goes to the course menu's item.
TEST_F(ChatCardTapsTest, ACourseCardWithoutItsOwnPageGoesToTheMenusItem) {
  taps_->containControlActionWithAttachment({{"att_chat_course", {{"type", 1}, {"courseInfo", {{"classid", "c2"}}}}}});
  ASSERT_EQ(tags_, std::vector<int64_t>{ChatCardTaps::kCourseLinkTag});
  ASSERT_TRUE(tagCourses_[0]);
  EXPECT_EQ(tagCourses_[0]->classid, "c2");
  taps_->containControlActionWithAttachment({{"att_chat_course", {{"type", 3}, {"url", "http://127.0.0.1:1/x?a=1"}}}});
  EXPECT_EQ(tags_.back(), ChatCardTaps::kCourseSheetTag);
  taps_->containControlActionWithAttachment({{"att_chat_course", {{"type", 2}}}});
  EXPECT_EQ(tags_.size(), 2u) << "a card of another type without a link opens nothing";
  EXPECT_TRUE(pushed_.empty());
}

}  // namespace chat_card_taps_test
