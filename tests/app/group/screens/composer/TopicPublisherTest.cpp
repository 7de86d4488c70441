// The publishing pipeline of the composers: what each style sends, when nothing is
// sent, the pictures' cap, the outcomes the user, the host and the app are told.
#include "app/group/screens/composer/TopicPublisher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/screens/composer/NewTopicReplyViewDelegate.h"
#include "app/group/data/TopicForwarding.h"
#include "app/group/data/records/TopicInfo.h"
#include "tests/app/group/screens/composer/FakeForwardSender.h"
#include "tests/app/group/screens/composer/PostedNames.h"
#include "app/group/screens/composer/TopicDrafts.h"
#include "app/widgets/TopicImages.h"
#include "app/group/data/GroupSqlite.h"
#include "platform/core/DispatchQueue.h"
#include "app/group/data/TopicPublishStyles.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// A composer as far as the pipeline sees one, and its host.
class ComposerProbe : public TopicComposerView, public NewTopicReplyViewDelegate {
 public:
  std::string composerTitle() const override { return title; }
  std::string composerContent() const override { return content; }
  double composerWidth() const override { return 320; }
  // The whole sequence is kept, because the order tells the outcome: {false, true} is locked and
  // released again, {false} alone stays locked as after a success.
  void setComposerControlsEnabled(bool on) override { controls.push_back(on); }
  void showPublishHint(const std::string& text) override { hints.push_back(text); }
  void finishPublishHint(const std::string& text) override { finals.push_back(text); }
  void closeComposerAfter(double seconds) override { closes.push_back(seconds); }
  // Like a real field being refilled: an empty argument does not wipe text that is already there.
  void setComposerTexts(const std::string& t, const std::string& c) override {
    if (!t.empty()) title = t;
    if (!c.empty()) content = c;
  }
  void composerImagesChanged() override { ++imageRefreshes; }

  bool didPublishedInNewTopicReplyView(bool success) override {
    outcomes.push_back(success);
    return true;
  }
  // Returning false means the host does not publish replies itself. Otherwise text, picture count
  // and style go into one string, such as "笔记的回复 0 6" for no pictures in style 6.
  bool didSubmitReply(const std::string& text, const std::vector<std::vector<uint8_t>>& images,
                      const std::optional<std::vector<std::string>>&, int64_t style) override {
    if (!hostPublishes) return false;
    submitted.push_back(text + " " + std::to_string(images.size()) + " " + std::to_string(style));
    return true;
  }

  // True after a close or after the host was told an outcome, whichever comes first. Forwards do
  // not close the composer, so the tests for them wait for finals instead.
  bool ended() const { return !closes.empty() || !outcomes.empty(); }

  std::string title, content;
  std::vector<bool> controls, outcomes;
  std::vector<std::string> hints, finals, submitted;
  std::vector<double> closes;
  int imageRefreshes = 0;
  bool hostPublishes = false;
};

// The body of a successful answer: result 1, the message shown to the user, and the data a test
// wants carried along.
std::string publishAnswer(const Json& data = Json::object()) {
  return Json{{"result", 1}, {"msg", "发表成功"}, {"data", data}}.dump();
}

class TopicPublisherTest : public ::testing::Test {
 protected:
  // The settings send the app's requests to the fake service, so service_ must exist before
  // settings_ is built from its base URL. Members are built in declaration order; swapping the two
  // would use a service that is not there yet.
  TopicPublisherTest() : settings_(SettingsOverride::serviceHostsAt(service_.baseUrl())) {
    StoreTestHome::signIn("80001", "");
    // Each publishing path succeeds by default. A test that needs a refusal, a stall or other data
    // registers its own answer for the path.
    for (const char* path : {"/apis/topic/addTopic", "/apis/topic/updateTopic", "/apis/invitation/addReply",
                             "/apis/invitation/updateReply"})
      service_.on(path, FakeService::Answer{200, publishAnswer({{"replyId", "9"}, {"floor", "3"}}),
                                            "application/json", {}});
  }

  // Fills in group and topic only where they are empty, so a test can set its own. The probe is
  // taken at the moment of the call: a test that replaces it must do so before creating the
  // publisher.
  std::shared_ptr<TopicPublisher> publisher(int64_t style, TopicPublication publication = {}) {
    if (publication.groupId.empty()) publication.groupId = "1001";
    if (publication.topicId.empty()) publication.topicId = "2002";
    return TopicPublisher::create(publication, TopicPublishStyle::slideOver(style), probe, probe);
  }
  // An edit of a topic that had three pictures.
  static TopicPublication editOfThree() {
    TopicPublication p;
    p.textTitle = "旧标题";
    p.textContent = "旧内容";
    for (const char* name : {"a", "b", "c"}) p.arrImgData.push_back(Json{{"imgUrl", name}, {"litimg", name}});
    return p;
  }
  // Returns at once if the probe still holds an earlier close or outcome. A second round therefore
  // needs a new probe or cleared outcomes.
  bool settle() { return RunLoop::main().runUntil([&] { return probe->ended(); }); }

  StoreTestHome home_;
  UIDriver ui_;
  FakeService service_;
  SettingsOverride settings_;
  std::shared_ptr<ComposerProbe> probe = std::make_shared<ComposerProbe>();
};

}  // namespace

// What the edit styles send: only the changed fields, and the kept pictures only
// when the pictures changed (never for a topic that carries a forwarded item).
TEST_F(TopicPublisherTest, EditsSendTheChangedFieldsAndTheKeptPictures) {
  // filesUrl tells two cases apart: nullopt means the part must be missing, an empty string means
  // it must be sent and be empty. The second is how an edit says that all pictures are gone.
  struct Case {
    const char* name;
    int64_t style;
    std::string title, content;
    std::vector<std::string> kept;
    bool sendsTitle, sendsContent;
    std::optional<std::string> filesUrl;
  };
  // Kept names are joined with a semicolon after each one, so "a" and "b" give "a;b;". The last
  // row also loses pictures, but in style 4 the part stays out and just the text is sent.
  const Case cases[] = {
      {"text only", 2, "旧标题", "新内容", {"a", "b", "c"}, false, true, std::nullopt},
      {"one of three removed", 2, "旧标题", "旧内容", {"a", "b"}, false, false, "a;b;"},
      {"all removed", 2, "新标题", "旧内容", {}, true, false, ""},
      {"forwarded, pictures removed", 4, "旧标题", "新内容", {"a"}, false, true, std::nullopt},
  };
  for (const auto& c : cases) {
    // A new probe for each row, because settle() would return immediately on the closes left by
    // the row before.
    probe = std::make_shared<ComposerProbe>();
    probe->title = c.title;
    probe->content = c.content;
    auto edit = publisher(c.style, editOfThree());
    // The publication still lists three pictures, so a shorter list here is what makes the
    // pictures count as changed.
    edit->arrOldSelectedImgUrl = c.kept;
    // The service counts over the whole test, so each row compares with the count it started from.
    const size_t before = service_.requestCount("/apis/topic/updateTopic");
    edit->submitButtonPressed();
    ASSERT_TRUE(settle()) << c.name;
    ASSERT_EQ(service_.requestCount("/apis/topic/updateTopic"), before + 1) << c.name;
    const auto sent = service_.lastRequest("/apis/topic/updateTopic");
    // Looks for the part itself and not for its value, since a files_url that is present but empty
    // is a valid expectation.
    const auto hasPart = [&](const std::string& name) {
      for (const auto& part : sent.parts)
        if (part.name == name) return true;
      return false;
    };
    EXPECT_EQ(hasPart("topicTitle"), c.sendsTitle) << c.name;
    EXPECT_EQ(hasPart("topicContent"), c.sendsContent) << c.name;
    EXPECT_EQ(hasPart("files_url"), c.filesUrl.has_value()) << c.name;
    if (c.filesUrl) { EXPECT_EQ(sent.formValue("files_url"), *c.filesUrl) << c.name; }
    EXPECT_EQ(probe->outcomes, std::vector<bool>{true}) << c.name;
    EXPECT_EQ(probe->closes, std::vector<double>{0.5}) << c.name;
  }
}

TEST_F(TopicPublisherTest, AnUnchangedEditSendsNothingAndCloses) {
  // Title and content differ from the originals just by white space at the ends, which is trimmed
  // before comparing.
  probe->title = " 旧标题 ";
  probe->content = "旧内容\n";
  auto edit = publisher(2, editOfThree());
  edit->arrOldSelectedImgUrl = {"a", "b", "c"};
  edit->submitButtonPressed();
  // Checked right after the press without running the main loop: nothing is sent, so there is no
  // answer to wait for. The delay is 0.25 here, against 0.5 after a real publication.
  EXPECT_EQ(probe->closes, std::vector<double>{0.25});
  EXPECT_TRUE(probe->hints.empty());
  EXPECT_TRUE(probe->outcomes.empty()) << "the host is not told";
  EXPECT_FALSE(edit->isPublishing());
  EXPECT_EQ(service_.requestCount("/apis/topic/updateTopic"), 0u);
}

TEST_F(TopicPublisherTest, WhatIsPublishableAndHowManyPictures) {
  struct Case {
    const char* name;
    int64_t style, replyLevel;
    std::string content;
    int pictures;
    bool publishable;
    int limit;
  };
  // The limit falls from 9 to 3 for a reply of level 2. The last row has the same level but is a
  // new topic and keeps 9, so the level alone does not decide.
  const Case cases[] = {
      {"white space", 1, 0, " \n\t ", 0, false, 9},
      {"one picture", 1, 0, "", 1, true, 9},
      {"a sub-reply", 1, 2, "好", 0, true, 3},
      {"a new topic", 0, 2, "内容", 0, true, 9},
  };
  for (const auto& c : cases) {
    probe->content = c.content;
    TopicPublication p;
    p.replyLevel = c.replyLevel;
    auto pipeline = publisher(c.style, p);
    // The same address is repeated because only the number of pictures matters here; one picture
    // makes an empty text publishable.
    pipeline->arrSelectedAssetURL.assign(static_cast<size_t>(c.pictures), "assets-library://asset/asset.JPG?id=X");
    EXPECT_EQ(pipeline->canDiscuss(), c.publishable) << c.name;
    EXPECT_EQ(pipeline->imageLimit(), c.limit) << c.name;
  }
  // A forwarded object makes anything publishable; white space alone sends nothing.
  TopicPublication forwarding;
  // The attachment list is empty on purpose: that a forwarded object is set at all is enough,
  // whatever it contains.
  forwarding.transmitedObject = Json{{"attachment", Json::array()}};
  probe->content = "  ";
  EXPECT_TRUE(publisher(4, forwarding)->canDiscuss());
  // The probe still holds just blanks and there is no forwarded object, so the press must end
  // before a hint is shown.
  auto empty = publisher(1);
  empty->submitButtonPressed();
  EXPECT_FALSE(empty->isPublishing());
  EXPECT_TRUE(probe->hints.empty());
}

TEST_F(TopicPublisherTest, ASecondPressIsIgnoredWhileTheFirstRuns) {
  // Set up before the first press, so that it is already listening when the posts come.
  PostedNames posted({TopicPublishStyle::kPublishTopicFinished, TopicPublishStyle::kWebRefreshIfNeeded});
  probe->title = "新话题";
  TopicPublication p;
  // Coming from a web page adds a second post, the one that lets the page refresh, after the usual
  // one.
  p.fromType = TopicPublication::kFromWebPage;
  auto topic = publisher(0, p);
  topic->submitButtonPressed();
  // The flag is set during the press itself, before the loop has run. That is what the second
  // press runs into.
  EXPECT_TRUE(topic->isPublishing());
  topic->submitButtonPressed();
  ASSERT_TRUE(settle());
  EXPECT_EQ(service_.requestCount("/apis/topic/addTopic"), 1u);
  EXPECT_EQ(probe->hints, std::vector<std::string>{"正在发表话题，请稍候..."});
  EXPECT_EQ(probe->finals, std::vector<std::string>{"发表成功"});
  // Nothing gives the controls back after a success, so the same text cannot be sent again while
  // the composer is closing.
  EXPECT_EQ(probe->controls, std::vector<bool>{false});
  ASSERT_EQ(posted.posts.size(), 2u);
  EXPECT_EQ(posted.posts[0].first, TopicPublishStyle::kPublishTopicFinished);
  EXPECT_EQ(posted.posts[1].first, TopicPublishStyle::kWebRefreshIfNeeded);
  EXPECT_TRUE(topic->isPublishSucc());
  EXPECT_EQ(service_.lastRequest("/apis/topic/addTopic").formValue("topicTitle"), "新话题");

  // Leaving after the success (before the composer has closed) keeps no draft.
  auto drafts = TopicComposerDrafts::create(topic, probe, probe);
  // The probe still holds the title, which an ordinary leave would store. It is the recorded
  // success that keeps the draft away.
  drafts->backgroundButtonPressed();
  // The query below is meaningful only once the store's workers have finished what leaving may
  // have started.
  ASSERT_TRUE(DispatchQueue::waitForWorkers(10));
  EXPECT_TRUE(StoreTestHome::queryRaw(GroupSqlite::kFileName, "SELECT ID FROM topicPublishCacheTable").empty());
}

TEST_F(TopicPublisherTest, OutcomesOfFailures) {
  // No answer at all, then a refusal: the hint says why, the controls come back.
  service_.on("/apis/invitation/addReply", FakeService::Answer{500, "", "text/plain", {}});
  probe->content = "回复";
  auto reply = publisher(1);
  reply->submitButtonPressed();
  ASSERT_TRUE(settle());
  EXPECT_EQ(probe->hints, std::vector<std::string>{"正在发表，请稍候..."});
  EXPECT_EQ(probe->finals, std::vector<std::string>{TopicPublishStyle::kNoAnswerText});
  EXPECT_EQ(probe->controls, (std::vector<bool>{false, true}));
  EXPECT_EQ(probe->outcomes, std::vector<bool>{false});
  EXPECT_FALSE(reply->isPublishing());
  EXPECT_TRUE(reply->publication().replyUUId.empty()) << "the next try gets a fresh request id";

  service_.onJson("/apis/invitation/addReply", Json{{"result", 0}, {"errorMsg", "只有小组成员可以回复"}});
  // Without this, settle() would see the first failure and return before the second answer is in.
  probe->outcomes.clear();
  reply->submitButtonPressed();
  ASSERT_TRUE(settle());
  // finals goes on growing over both tries, so the refusal is the last entry.
  EXPECT_EQ(probe->finals.back(), "只有小组成员可以回复");
  EXPECT_EQ(probe->content, "回复") << "the text stays";
}

// A publication that a server which stopped answering holds ends with the shutdown, within its
// wait: the composer is told it failed and gets its controls back; nothing is sent again.
TEST_F(TopicPublisherTest, APublicationAStalledServerHoldsEndsWithTheShutdown) {
  FakeService::Answer stalled;
  stalled.stall = true;
  // One style for each of two request paths, a new topic and a reply; both have to let go of a
  // stalled request.
  const struct {
    int64_t style;
    const char* path;
  } cases[] = {{0, "/apis/topic/addTopic"}, {1, "/apis/invitation/addReply"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    probe = std::make_shared<ComposerProbe>();
    probe->title = "新话题";
    probe->content = "内容";
    service_.on(c.path, stalled);
    auto publishing = publisher(c.style);
    publishing->submitButtonPressed();
    // Waits until the request has reached the server, so the shutdown meets a publication in
    // flight and not one that has yet to start.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return service_.requestCount(c.path) == 1; }));

    EXPECT_TRUE(Shutdown::run()) << "the publishing job ended within the shutdown";
    // The shutdown ends the job, but the composer hears of it through the main loop, which has to
    // run once more.
    ASSERT_TRUE(settle());
    EXPECT_EQ(probe->outcomes, std::vector<bool>{false});
    EXPECT_EQ(probe->controls.back(), true);
    EXPECT_FALSE(publishing->isPublishing());
    // Still the one request from before the shutdown: a publication that was cut off is not tried
    // again by itself.
    EXPECT_EQ(service_.requestCount(c.path), 1u);
  }
}

TEST_F(TopicPublisherTest, AnEditedTopicIsAnnouncedWithItsSuccessInfo) {
  PostedNames posted({TopicPublishStyle::kUpdateTopicFinished});
  // Replaces the fixture's answer with one that has data of its own, because fields of that data
  // must turn up in the posted info.
  service_.on("/apis/topic/updateTopic",
              FakeService::Answer{200, publishAnswer({{"updateText", "新内容"}, {"img_data", Json::array()}}),
                                  "application/json", {}});
  probe->title = "旧标题";
  probe->content = "新内容";
  TopicPublication p = editOfThree();
  // The position of the edited cell travels through the publication and comes back in the info as
  // "cellindex".
  p.cellIndex = 4;
  auto edit = publisher(2, p);
  edit->arrOldSelectedImgUrl = {"a", "b", "c"};
  edit->submitButtonPressed();
  ASSERT_TRUE(settle());
  ASSERT_EQ(posted.posts.size(), 1u);
  const Json& info = posted.posts[0].second;
  // "content" is the text as typed and "updateText" the server's version of it; the info carries
  // both, even where they are equal as here.
  EXPECT_EQ(info["content"], "新内容");
  EXPECT_EQ(info["cellindex"], 4);
  EXPECT_EQ(info["updateText"], "新内容");
  // Checked because the slide-over rows differ here from the full-screen ones, whose info leaves
  // this key out.
  EXPECT_TRUE(info.contains("jsonResult"));
}

// Styles 5 and 6 hand the reply to the host; a host that does not publish is told
// so and the button works again.
TEST_F(TopicPublisherTest, TheHostPublishesItsOwnReplies) {
  probe->content = "笔记的回复";
  // hostPublishes is still false, so the probe declines the reply. The checks follow the press
  // directly, since no request is under way.
  auto mute = publisher(5);
  mute->submitButtonPressed();
  EXPECT_FALSE(mute->isPublishing());
  EXPECT_EQ(probe->outcomes, std::vector<bool>{false});

  probe->outcomes.clear();
  probe->hostPublishes = true;
  auto hosted = publisher(6);
  hosted->submitButtonPressed();
  // The text, no pictures, and the style handed through unchanged, so one host can tell styles 5
  // and 6 apart.
  EXPECT_EQ(probe->submitted, std::vector<std::string>{"笔记的回复 0 6"});
  EXPECT_EQ(probe->closes, std::vector<double>{0.5});
  EXPECT_EQ(service_.requestCount("/apis/invitation/updateReply"), 0u);
}

// The full-screen composer's rows: its styles 0–3 are the kinds of new topic and
// the three edits, every success is announced with "PublishTopicFinished" first, an
// edited topic is refreshed by id, its info carries no "jsonResult" and a reply
// edit goes under the screen's own request id.
TEST_F(TopicPublisherTest, TheFullScreenRowsAnnounceEveryPublication) {
  using Kind = TopicPublishStyle::Kind;
  // There are four styles but five entries: style 4 lies past the last row and must fall back to a
  // new topic.
  const Kind kinds[] = {Kind::NewTopic, Kind::EditTopic, Kind::EditReply, Kind::EditForwardedTopic, Kind::NewTopic};
  for (int64_t style = 0; style < 5; ++style) {
    const TopicPublishStyle& row = TopicPublishStyle::fullScreenStyle(style);
    EXPECT_EQ(row.kind, kinds[style]) << style;
    EXPECT_STREQ(row.progressHint, "正在发表话题，请稍候...") << style;
    EXPECT_STREQ(row.noAnswerText, "操作失败") << style;
  }
  // The server's text differs from what the probe types, so the later check on "updateText" can
  // only pass with the answer's value.
  service_.onJson("/apis/invitation/updateReply",
                  Json{{"result", 1}, {"msg", "发表成功"}, {"data", {{"updateText", "改好的回复"}}}});
  const std::string refresh = TopicPublishStyle::kRefreshSingleTopic;
  // posts lists the names in the order expected; infoKeys must be sorted, as the keys collected
  // below are sorted before comparing.
  struct Case {
    int64_t style;
    const char* path;
    std::vector<std::string> posts;
    std::vector<std::string> infoKeys;  // of the last post
  };
  const Case cases[] = {
      {0, "/apis/topic/addTopic", {TopicPublishStyle::kPublishTopicFinished}, {}},
      {1, "/apis/topic/updateTopic",
       {TopicPublishStyle::kPublishTopicFinished, refresh, TopicPublishStyle::kUpdateTopicFinished},
       {"atTo", "cellindex", "content", "imgdata", "title", "updateText"}},
      {2, "/apis/invitation/updateReply", {TopicPublishStyle::kPublishTopicFinished, TopicPublishStyle::kUpdateReplyFinished},
       {"atTo", "cellindex", "content", "imgdata", "replyId", "title", "updateText"}},
      {3, "/apis/topic/updateTopic",
       {TopicPublishStyle::kPublishTopicFinished, refresh, TopicPublishStyle::kUpdateTopicFinished},
       {"atTo", "cellindex", "content", "imgdata", "title", "updateText"}},
  };
  for (const Case& c : cases) {
    // Created anew for each row so that posts do not carry over. It listens for all four names, so
    // a post that a row does not expect is noticed too.
    PostedNames posted({TopicPublishStyle::kPublishTopicFinished, refresh, TopicPublishStyle::kUpdateTopicFinished,
                        TopicPublishStyle::kUpdateReplyFinished});
    probe = std::make_shared<ComposerProbe>();
    probe->title = "新标题";
    probe->content = "改好的 @林晓 内容";
    // A new topic starts from an empty publication; the edits need the old title, text and
    // pictures to compare with.
    TopicPublication p = c.style == 0 ? TopicPublication{} : editOfThree();
    p.groupId = "1001";
    p.topicId = "2002";
    p.replyId = "31";
    // Set for each row but checked for the reply edit, where it must be the request id in place of
    // a newly made one.
    p.topicUUID = "uuid-of-the-screen";
    // Built directly because the fixture's helper takes its styles from the slide-over rows.
    auto pipeline = TopicPublisher::create(p, TopicPublishStyle::fullScreenStyle(c.style), probe, probe);
    pipeline->submitButtonPressed();
    ASSERT_TRUE(settle()) << c.style;
    EXPECT_EQ(probe->hints, std::vector<std::string>{"正在发表话题，请稍候..."}) << c.style;
    ASSERT_EQ(posted.posts.size(), c.posts.size()) << c.style;
    for (size_t i = 0; i < c.posts.size(); ++i) EXPECT_EQ(posted.posts[i].first, c.posts[i]) << c.style;
    // For topic edits the refresh is the middle one of three posts and names the topic by its id
    // alone.
    if (c.style == 1 || c.style == 3) { EXPECT_EQ(posted.posts[1].second, (Json{{"topicId", "2002"}})) << c.style; }
    std::vector<std::string> keys;
    // For style 0 the last post is the plain success, which carries no info, so the list of keys
    // stays empty.
    for (const auto& [key, value] : posted.posts.back().second.items()) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, c.infoKeys) << c.style;
    if (c.style == 2) {
      EXPECT_EQ(posted.posts.back().second["replyId"], "31");
      EXPECT_EQ(posted.posts.back().second["updateText"], "改好的回复");
      EXPECT_EQ(service_.lastRequest(c.path).queryValue("uuid"), "uuid-of-the-screen");
      EXPECT_EQ(service_.lastRequest(c.path).formValue("content"), "改好的 @林晓 内容");
    }
    EXPECT_EQ(probe->closes, std::vector<double>{0.5}) << c.style;
  }

  // No answer: "操作失败", and the controls come back.
  service_.on("/apis/topic/addTopic", FakeService::Answer{500, "", "text/plain", {}});
  probe = std::make_shared<ComposerProbe>();
  probe->title = "新话题";
  auto fresh = TopicPublisher::create({}, TopicPublishStyle::fullScreenStyle(0), probe, probe);
  fresh->submitButtonPressed();
  // Waits for the final hint, which a failed publication shows too, instead of a close that does
  // not come.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !probe->finals.empty(); }));
  EXPECT_EQ(probe->finals, std::vector<std::string>{"操作失败"});
  EXPECT_EQ(probe->controls, (std::vector<bool>{false, true}));
}

// Forward mode sends one share request, with or without texts, and tells the
// forwarding screen its outcome by tag; only a success saves and goes back.
TEST_F(TopicPublisherTest, ForwardModeSendsTheShareRequestAndBroadcastsByTag) {
  // answer is what the fake sender returns: nullopt stands for no answer, while an empty array is
  // an answer of the wrong type. Both end in the same failure text.
  struct Case {
    const char* name;
    int64_t destinations, tag;
    std::optional<Json> answer;
    std::vector<std::string> hints;
    const char* final;
    const char* broadcast;  // nullptr: none
    int64_t result;
  };
  const Json ok{{"result", 1}};
  // A post needs a usable answer and a tag that is not negative: the refusal with tag 0 is posted
  // with its result 5, the one with tag -1 is not, and no answer is not posted even with tag 0.
  const Case cases[] = {
      {"success into groups", 2, 3, ok, {"正在发表话题，请稍候..."}, "转发成功", TopicForwarding::kSuccessNotification, 1},
      {"success with its message into notebooks", 1, 0, Json{{"result", 1}, {"msg", "已转发"}},
       {"正在转发笔记，请稍候..."}, "已转发", TopicForwarding::kSuccessNotification, 1},
      {"a refusal", 2, 0, Json{{"result", 5}, {"errorMsg", "无权转发"}}, {"正在发表话题，请稍候..."}, "无权转发",
       TopicForwarding::kFailedNotification, 5},
      {"a refusal without words, no tag", 2, -1, Json{{"result", 0}}, {"正在发表话题，请稍候..."}, "转发失败", nullptr, 0},
      {"no answer", 2, 0, std::nullopt, {"正在发表话题，请稍候..."}, "转发失败", nullptr, 0},
      {"an answer that is no dictionary", 2, 0, Json::array(), {"正在发表话题，请稍候..."}, "转发失败", nullptr, 0},
      // No progress hint for another kind of destination: the outcome still shows.
      {"other destinations", 0, 1, ok, {"转发成功"}, "转发成功", TopicForwarding::kSuccessNotification, 1},
  };
  // A special topic carries its source id.
  const Json item = TransmitAttachment::itemList(
      TransmitAttachment::record(TransmitAttachment::kSubject, {{"subjectTitle", "唐诗"}, {"settings", {{"aid", 77}}}}));
  for (const Case& c : cases) {
    PostedNames posted({TopicForwarding::kSuccessNotification, TopicForwarding::kFailedNotification});
    *probe = ComposerProbe();
    // The blanks around the comment are trimmed, so "值得一看" is what the sender must receive.
    probe->content = "  值得一看 ";
    auto sender = std::make_shared<FakeForwardSender>(c.answer);
    TopicPublication p;
    p.fromType = TopicPublication::kForwardMode;
    p.transmitedObject = item;
    p.transmitDestinationType = c.destinations;
    p.tag = c.tag;
    p.forwardSender = sender;
    auto forward = publisher(0, p);
    forward->submitButtonPressed();
    // settle() would not do here: a forward leaves the composer open, so the final hint is the
    // sign that it is over.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !probe->finals.empty(); })) << c.name;
    EXPECT_EQ(sender->requests(), 1) << c.name;
    EXPECT_EQ(sender->append(), (Json{{"title", ""}, {"content", "值得一看"}})) << c.name;
    EXPECT_EQ(sender->source(), item) << c.name;
    EXPECT_EQ(probe->hints, c.hints) << c.name;
    EXPECT_EQ(probe->finals, std::vector<std::string>{c.final}) << c.name;
    EXPECT_FALSE(forward->isPublishing()) << c.name;
    ASSERT_EQ(posted.posts.size(), c.broadcast ? 1u : 0u) << c.name;
    if (c.broadcast) {
      EXPECT_EQ(posted.posts[0].first, c.broadcast) << c.name;
      // The id is a number in the item, 77, and a string in the post, "77". The message is the
      // same text the user saw.
      EXPECT_EQ(posted.posts[0].second,
                (Json{{"tag", c.tag}, {"result", c.result}, {"aid", "77"}, {"msg", c.final}})) << c.name;
    }
    // The order of the three tests matters: the answer must exist and be an object before "result"
    // can be looked up in it.
    const bool success = c.answer && c.answer->is_object() && (*c.answer)["result"] == 1;
    EXPECT_EQ(forward->isPublishSucc(), success) << c.name;
    EXPECT_TRUE(probe->closes.empty()) << c.name << ": the composer never closes itself";
    if (success) {
      EXPECT_EQ(probe->controls, std::vector<bool>{false}) << c.name;
      // Saving happens with the success, going back only after the delay, so the user can read the
      // hint first. Until the clock is moved on, backs must still be 0.
      EXPECT_EQ(sender->saves, 1) << c.name;
      EXPECT_EQ(sender->backs, 0) << c.name;
      ui_.advance(TopicForwarding::kBackAfterSuccess);
      EXPECT_EQ(sender->backs, 1) << c.name;
    } else {
      // After a failure the controls return so that the user can try again, and the forwarding
      // screen is neither saved nor left.
      EXPECT_EQ(probe->controls, (std::vector<bool>{false, true})) << c.name;
      EXPECT_EQ(sender->saves + sender->backs, 0) << c.name;
    }
  }

  // With both texts empty the item's own title goes as the title.
  *probe = ComposerProbe();
  auto sender = std::make_shared<FakeForwardSender>(ok);
  TopicPublication p;
  p.fromType = TopicPublication::kForwardMode;
  p.transmitedObject = item;
  p.forwardSender = sender;
  // No variable holds this publisher, so the outcome has to arrive without the caller keeping it
  // alive.
  publisher(0, p)->submitButtonPressed();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !probe->finals.empty(); }));
  // The slide-over composer falls back to the item's "subjectTitle" here. The full-screen one
  // sends an empty title in the same situation, as the next test shows.
  EXPECT_EQ(sender->append(), (Json{{"title", "唐诗"}, {"content", ""}}));
}

// The full-screen composer forwards the title as typed, also when both texts are
// empty, and sends no source id for a notebook.
TEST_F(TopicPublisherTest, TheFullScreenForwardSendsTheTitleAsTyped) {
  PostedNames posted({TopicForwarding::kSuccessNotification});
  auto sender = std::make_shared<FakeForwardSender>(Json{{"result", 1}});
  TopicPublication p;
  p.fromType = TopicPublication::kForwardMode;
  // The notebook has both a title and an id, so the empty values expected below come from the
  // composer's rules and not from missing data.
  p.transmitedObject = TransmitAttachment::itemList(TransmitAttachment::record(
      TransmitAttachment::kNotebook, {{"title", "读书笔记"}, {"settings", {{"aid", "n-1"}}}}));
  // 0 is a valid tag, so the success is posted.
  p.tag = 0;
  p.forwardSender = sender;
  auto forward = TopicPublisher::create(p, TopicPublishStyle::fullScreenStyle(0), probe, probe);
  forward->submitButtonPressed();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !probe->finals.empty(); }));
  EXPECT_EQ(sender->append(), (Json{{"title", ""}, {"content", ""}}));
  ASSERT_EQ(posted.posts.size(), 1u);
  // The key is still in the info, with an empty value, so a listener can read it without checking
  // for it first.
  EXPECT_EQ(posted.posts[0].second["aid"], "");
}

TEST(TopicForwardingTest, SourceIdsByKindAndComposer) {
  struct Case {
    int64_t kind;
    Json subject;
    const char* slideOver;
    const char* fullScreen;
  };
  const Json withAid{{"settings", {{"aid", "a-9"}}}};
  // The two composers agree on the first six kinds and part on notebooks, resources and chat
  // courses, where the full-screen one sends no id. The last three rows cover a numeric id, which
  // becomes text, and settings that are no object or are absent, which give an empty id.
  const Case cases[] = {
      {TransmitAttachment::kTopic, withAid, "", ""},       {TransmitAttachment::kNote, withAid, "", ""},
      {TransmitAttachment::kNotice, withAid, "", ""},      {TransmitAttachment::kRegion, withAid, "", ""},
      {TransmitAttachment::kSubject, withAid, "a-9", "a-9"}, {TransmitAttachment::kJournal, withAid, "a-9", "a-9"},
      {TransmitAttachment::kNotebook, withAid, "a-9", ""}, {TransmitAttachment::kResource, withAid, "a-9", ""},
      {TransmitAttachment::kChatCourse, withAid, "a-9", ""},
      {TransmitAttachment::kSubject, Json{{"settings", {{"aid", 42}}}}, "42", "42"},
      {TransmitAttachment::kSubject, Json{{"settings", "x"}}, "", ""},
      {TransmitAttachment::kSubject, Json::object(), "", ""},
  };
  for (const Case& c : cases) {
    // The record is put together by hand so that the subject can be malformed; itemList then wraps
    // it the way a forwarded item is wrapped.
    Json record{{TransmitAttachment::kTypeKey, c.kind}, {TransmitAttachment::kSubjectKey, c.subject}};
    const Json item = TransmitAttachment::itemList(record);
    // The same item goes through both lists of excluded kinds, so a difference in the result can
    // only come from the list.
    EXPECT_EQ(TopicForwarding::getTransmitSourceId(item, TopicForwarding::kSlideOverKindsWithoutId), c.slideOver)
        << c.kind << " " << c.subject.dump();
    EXPECT_EQ(TopicForwarding::getTransmitSourceId(item, TopicForwarding::kFullScreenKindsWithoutId), c.fullScreen)
        << c.kind << " " << c.subject.dump();
  }
  EXPECT_EQ(TopicForwarding::getTransmitSourceId(Json{{"attachment", Json::array()}},
                                                 TopicForwarding::kSlideOverKindsWithoutId),
            "");
  // Even a value that is no object at all gives an empty id and no error, so callers may pass on
  // what they have.
  EXPECT_EQ(TopicForwarding::getTransmitSourceId(Json("x"), TopicForwarding::kSlideOverKindsWithoutId), "");
}

// Only a topic that itself forwards an item fills the fields; the comment quotes
// its author and text, so a forward of a forward keeps the chain.
TEST(TopicForwardingTest, AForwardOfAForwardQuotesTheChain) {
  TopicInfo topic;
  topic.title = "春游路线";
  topic.textContent = "大家看看";
  topic.createrName = "林晓";
  // The source type and a valid attachment are both needed before the fields are filled; the cases
  // at the end take away one of them at a time.
  topic.sourceType = TopicInfo::kSourceTopic;
  topic.attachmentArray = std::make_shared<Json>(Json::array({TransmitAttachment::record(
      TransmitAttachment::kSubject, {{"subjectTitle", "唐诗"}})}));
  auto prefill = TopicForwarding::titleAndContentInfo(&topic);
  ASSERT_TRUE(prefill);
  EXPECT_EQ(prefill->title, "春游路线");
  // The quote is built from the author's name and text, while the title is taken over unchanged.
  EXPECT_EQ(prefill->content, "//林晓：大家看看");

  topic.textContent.clear();
  prefill = TopicForwarding::titleAndContentInfo(&topic);
  ASSERT_TRUE(prefill);
  // The result still exists and has its title; only the quote is left out, so no bare "//林晓："
  // appears.
  EXPECT_EQ(prefill->content, "") << "an empty text quotes nothing";

  TopicInfo own = topic;
  own.sourceType = TopicInfo::kSourceNone;
  EXPECT_FALSE(TopicForwarding::titleAndContentInfo(&own)) << "a topic of its own";
  TopicInfo bare = topic;
  // The copy shares its attachment array with topic through the pointer. A new array is assigned,
  // since changing the shared one would change topic as well.
  bare.attachmentArray = std::make_shared<Json>(Json::array({Json::object()}));
  EXPECT_FALSE(TopicForwarding::titleAndContentInfo(&bare)) << "no valid forwarded item";
  EXPECT_FALSE(TopicForwarding::titleAndContentInfo(nullptr));
}

TEST(TopicImagesTest, PicturesAreCappedAtTheirShortSideAndEncoded) {
  struct Case {
    int width, height;
    CGSize capped;
  };
  // The short side is brought down to 1080 and the long side follows, rounded up: 5000 × 1080 /
  // 1081 is about 4995.4 and gives 4996; 9000 × 1080 / 2200 is about 4418.2 and gives 4419. A
  // short side of 800 is left alone.
  const Case cases[] = {{4000, 3000, CGSizeMake(1440, 1080)},
                        {3000, 4000, CGSizeMake(1080, 1440)},
                        {2000, 2000, CGSizeMake(1080, 1080)},
                        {1000, 800, CGSizeMake(1000, 800)},
                        {1081, 5000, CGSizeMake(1080, 4996)},
                        {9000, 2200, CGSizeMake(4419, 1080)}};  // twice the target is past the scaling limit
  for (const auto& c : cases) {
    const auto image = UIImage::imageWithPixelSize(c.width, c.height);
    const auto capped = TopicImages::getMaxScaleImage(image);
    EXPECT_EQ(capped->size(), c.capped) << c.width << "x" << c.height;
    // Compares the pointers, not the pixels: an image within the cap must come back as the same
    // object, not as a copy.
    if (c.width == 1000) { EXPECT_EQ(capped, image) << "a small picture is sent as it is"; }
  }
  const auto data = TopicImages::uploadDataForImage(UIImage::imageWithPixelSize(4000, 3000));
  // The size is read from the encoded bytes, which shows that the cap was applied before encoding.
  const auto size = UIImage::pixelSizeOfData(data);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 1440);
  EXPECT_EQ(size->height, 1080);
  EXPECT_EQ(data[0], 0xFF) << "JPEG";

  // One-pixel black and white stripes at twice the target average to grey: the
  // steps down to the target lose no pixel and make no pattern of their own.
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(2880, 2160), true, 1);
  CGContext* context = UIGraphicsGetCurrentContext();
  context->setFillColor(UIColor::whiteColor());
  context->fillRect(CGRectMake(0, 0, 2880, 2160));
  context->setFillColor(UIColor::blackColor());
  // Each second column is black on the white ground, so every pair of columns that ends up in one
  // target pixel holds one of each.
  for (int x = 0; x < 2880; x += 2) context->fillRect(CGRectMake(x, 0, 1, 2160));
  const auto stripes = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  const auto grey = TopicImages::getMaxScaleImage(stripes);
  ASSERT_EQ(grey->size(), CGSizeMake(1440, 1080));
  // The points lie at the edges as well as inside, where a scaling step that drops or repeats a
  // column would show first.
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 540}, {719, 300}, {1438, 1079}}) {
    const auto pixel = grey->pixelAt(x, y);
    // Half black and half white is 255 / 2 = 127.5; the tolerance of 2 leaves room for rounding in
    // each step.
    EXPECT_NEAR(pixel.r, 128, 2) << x << "," << y;
    EXPECT_NEAR(pixel.g, 128, 2) << x << "," << y;
  }
}

// The photo library answers on its own queue, so the main thread may wait for it;
// a picture deleted from the library drops out of the list.
TEST(TopicImagesTest, PhotosLoadByAddressAndAMissingOneIsDropped) {
  StoreTestHome home;
  UIDriver ui;
  PhotoLibraryFixture::addSample();
  // The missing photo is in the middle, so dropping it has to close the gap and not just shorten
  // the end.
  std::vector<std::string> urls = {"assets-library://asset/asset.JPG?id=IMG_0001&ext=JPG",
                                   "assets-library://asset/asset.JPG?id=IMG_9999&ext=JPG",
                                   "assets-library://asset/asset.PNG?id=TRIP_1&ext=PNG"};
  // The list is changed in place: the address without a photo is removed, so the remaining
  // addresses and the returned data match by position.
  const auto data = TopicImages::uploadDataWithAssetURLs(urls);
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(urls.size(), 2u);
  EXPECT_EQ(UIImage::pixelSizeOfData(data[0])->width, 40);
  // Works on the list already shortened above, so both of its addresses must give a thumbnail.
  const auto thumbnails = TopicImages::thumbnailsWithAssetURLs(urls);
  EXPECT_EQ(thumbnails.size(), 2u);
}
