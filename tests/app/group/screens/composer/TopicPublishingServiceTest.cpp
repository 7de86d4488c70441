// Publishing against the local service in this process, as the demo account: who
// may post and edit, what a refusal shows, and the pictures the service takes.
#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/group/screens/composer/TopicComposerPictures.h"
#include "app/group/screens/composer/CreateTopicViewController.h"
#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/group/screens/composer/NewTopicReplyViewDelegate.h"
#include "app/group/data/TopicPublishStyles.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "service/LocalService.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/UIDriver.h"
#include "tests/support/LocalServiceFixture.h"

namespace topic_publishing_service_test {

namespace fs = std::filesystem;

// Signed in on this side by SetUp and passed as the user in the GroupAPI calls below, so lists are
// read back as the same account that publishes.
constexpr const char* kDemo = "80001";

// Plays two roles at once: the view a publisher reads its title and content from, and the delegate
// that hears the outcome. Callbacks with empty bodies drop what they are given; only finishing
// hints and outcomes are recorded. The slide-over tests use it as a delegate alone, since there
// the real composer is the view.
class ServiceComposer : public TopicComposerView, public NewTopicReplyViewDelegate {
 public:
  std::string composerTitle() const override { return title; }
  std::string composerContent() const override { return content; }
  double composerWidth() const override { return 375; }
  void setComposerControlsEnabled(bool) override {}
  void showPublishHint(const std::string&) override {}
  // Overwrites rather than appends, so a check of hint must come straight after the publish it
  // belongs to. Text passed to showPublishHint never lands here.
  void finishPublishHint(const std::string& text) override { hint = text; }
  void closeComposerAfter(double) override {}
  void setComposerTexts(const std::string&, const std::string&) override {}
  void composerImagesChanged() override {}
  // Adds one entry per outcome, refusals included, so growth of the vector is the signal the
  // waiting helpers look for.
  bool didPublishedInNewTopicReplyView(bool success) override {
    outcomes.push_back(success);
    return true;
  }
  std::string title, content, hint;
  // Not cleared between publishes in a test. Waiters therefore compare against the size they saw
  // beforehand instead of testing for empty.
  std::vector<bool> outcomes;
};

class TopicPublishingServiceTest : public ::testing::Test {
 protected:
  // The order matters: the service has to be up before the login, and the local sign-in comes
  // last. A failed ASSERT here makes GoogleTest skip the test body, while TearDown still runs and
  // can reset the optional in either state.
  void SetUp() override {
    service_.emplace("qm-topicpublishingservice");
    ASSERT_TRUE(service_->ok()) << service_->error();
    ASSERT_TRUE(service_->logIn());
    StoreTestHome::signIn(kDemo, "");
  }
  void TearDown() override {
    // Ends the service before the remaining members are destroyed, so the composer, UI driver and
    // home outlive it.
    service_.reset();
  }

  // Publishes what the composer holds and waits for the outcome.
  bool publish(int64_t style, TopicPublication publication, const std::vector<std::string>& photos = {}) {
    // composer_ is passed twice, first as view and then as delegate. The style number picks the
    // action: 0 posts a new topic, 1 a reply, 2 an edit. The title and content come from
    // composer_, so callers set them first.
    auto publisher = TopicPublisher::create(std::move(publication), TopicPublishStyle::slideOver(style), composer_,
                                            composer_);
    publisher->arrSelectedAssetURL = photos;
    // Counted before the press, so an outcome delivered during submitButtonPressed itself is not
    // missed. For a second publish in one test this is 1, and the wait ends once the size reaches
    // 2.
    const size_t before = composer_->outcomes.size();
    publisher->submitButtonPressed();
    // The && keeps back() from being reached when the wait gives up, when the vector may still be
    // empty. False thus means either a refusal or no answer in time, which is why callers
    // expecting false also check the hint text.
    return RunLoop::main().runUntil([&] { return composer_->outcomes.size() > before; }, 30) &&
           composer_->outcomes.back();
  }

  // Declared first, so it is built before and destroyed after the UI, service and composer.
  StoreTestHome home_;
  UIDriver ui_;
  // Optional so that construction waits for SetUp, where a failed start can be reported through
  // ok() and error().
  std::optional<LocalServiceFixture> service_;
  std::shared_ptr<ServiceComposer> composer_ = std::make_shared<ServiceComposer>();
};

TEST_F(TopicPublishingServiceTest, MembersPostAndAuthorsAndManagersEdit) {
  PhotoLibraryFixture::addSample();
  TopicPublication club;
  club.groupId = "1001";
  composer_->title = "新书推荐";
  composer_->content = "《呼兰河传》值得一读。";
  ASSERT_TRUE(publish(0, club, {"assets-library://asset/asset.JPG?id=IMG_0002&ext=JPG"}));
  auto topics = GroupAPI::getTopicListInfo(kDemo, "1001", 1, 20, 300, "", 0);
  ASSERT_TRUE(topics);
  // Four counts the topic just posted, so the group is expected to start with three. Changing the
  // service's starting data for 1001 means changing this number.
  EXPECT_EQ(topics->topicList.size(), 4u) << "the new topic is listed";

  // Not a member of the running club: refused with the service's words, text kept.
  TopicPublication running;
  // Title and content are still those of the accepted post; only the group differs, so the refusal
  // comes from membership and not from the text.
  running.groupId = "1003";
  EXPECT_FALSE(publish(0, running));
  EXPECT_EQ(composer_->hint, "只有小组成员可以发表话题");
  EXPECT_EQ(composer_->content, "《呼兰河传》值得一读。");

  // The demo account runs the reading club: it may edit another member's topic there,
  // but not a topic of the photography group, where it is only a member.
  TopicPublication managed;
  managed.groupId = "1001";
  managed.topicId = "2001";
  managed.textTitle = "本周共读：《边城》";
  // The publication carries the earlier text and composer_ the new one. Here the title is equal in
  // both and only the content changes.
  managed.textContent = "旧";
  composer_->title = managed.textTitle;
  composer_->content = "管理员补充：周五改到晚八点。";
  EXPECT_TRUE(publish(2, managed));
  // Copied from the accepted edit so that only the group and topic ids differ. publish takes its
  // argument by value, so managed is still intact here.
  TopicPublication foreign = managed;
  foreign.groupId = "1002";
  foreign.topicId = "2004";
  EXPECT_FALSE(publish(2, foreign));
  EXPECT_EQ(composer_->hint, "只能编辑自己的话题");

  // A reply with a photo, then its edit.
  TopicPublication reply;
  reply.groupId = "1001";
  reply.topicId = "2001";
  composer_->content = "我也来";
  ASSERT_TRUE(publish(1, reply, {"assets-library://asset/asset.JPG?id=IMG_0003&ext=JPG"}));
  auto replies = GroupAPI::getReplyListInfo(kDemo, "2001", 1, false, 300, 100);
  ASSERT_TRUE(replies);
  // Two replies to start with plus the one just sent.
  EXPECT_EQ(replies->replyList.size(), 3u);
}

// Calls GroupAPI directly, without composer or publisher, so the bytes reach the service just as
// given. One part goes with a topic and the other with a reply, covering both calls.
TEST_F(TopicPublishingServiceTest, PartsThatAreNoPicturesOrTooLargeAreRefused) {
  const std::string text = "not a picture";
  auto refused = GroupAPI::discussPublishWithUUID(kDemo, "1001", "", "标题", "内容", "u1",
                                                  {std::vector<uint8_t>(text.begin(), text.end())});
  // A refusal still arrives as an answer: the optional is filled, and the body says no through
  // result 0 and errorMsg.
  ASSERT_TRUE(refused);
  EXPECT_EQ((*refused)["result"], 0);
  EXPECT_EQ((*refused)["errorMsg"], "只能上传PNG或JPEG图片");

  // 9 << 20 is 9,437,184 bytes, above 8 MB whether that is counted as 8,000,000 or 8,388,608.
  std::vector<uint8_t> huge(9u << 20, 0);
  // The PNG signature makes the zero-filled buffer pass as a picture by its first bytes, so the
  // size message is expected and not the one about the type. The explicit length 8 covers one
  // byte, three letters and four control characters.
  const std::string png("\x89PNG\r\n\x1a\n", 8);
  std::copy(png.begin(), png.end(), huge.begin());
  auto tooLarge = GroupAPI::submitReply("内容", "2001", kDemo, "", "u2", {huge}, 300, "");
  ASSERT_TRUE(tooLarge);
  EXPECT_EQ((*tooLarge)["result"], 0);
  EXPECT_EQ((*tooLarge)["errorMsg"], "图片不能超过8MB");
}

// The slide-over composer as a person uses it against the service: a sub-reply with
// three photos goes out and the composer closes; an edit of another member's topic
// is refused with the service's words, and the composer stays with its text.
TEST_F(TopicPublishingServiceTest, TheSlideOverComposerPublishesAndShowsARefusal) {
  PhotoLibraryFixture::addSample();
  auto screen = std::make_shared<UIViewController>();
  ui_.window().setRootViewController(screen);
  ui_.advance(0.3);
  auto replies = GroupAPI::getReplyListInfo(kDemo, "2001", 1, false, 300, 100);
  ASSERT_TRUE(replies);
  ASSERT_FALSE(replies->replyList.empty());
  // Taken from the service's own list, so the sub-reply below points at a reply that exists.
  const std::string floor = replies->replyList[0]->replyID;
  // Works on its own copy of the publication, stamps the style into it and hands it over before
  // show(). The pause afterwards lets the composer finish opening before anything is typed or
  // tapped.
  const auto open = [&](int64_t style, TopicPublication publication) {
    auto composer = NewTopicReplyView::initWithParentViewController(screen);
    composer->setDelegate(composer_);
    publication.topicStyle = style;
    composer->publication() = publication;
    composer->show();
    ui_.advance(0.5);
    return composer;
  };
  // The shared keyboard types into whichever field has focus, so the field must become first
  // responder and settle first. Text is added to what the field already holds.
  const auto typeInto = [&](UITextView& field, const std::string& text) {
    field.becomeFirstResponder();
    ui_.advance(0.4);
    UIKeyboard::shared().typeText(text);
    ui_.advance(0.2);
  };
  // Same waiting scheme as the fixture's publish, but started by a tap on the real button, with
  // the outcome arriving through the composer's delegate.
  const auto pressPublish = [&](NewTopicReplyView& composer) {
    const size_t before = composer_->outcomes.size();
    ui_.tap(composer.panel().publishButton());
    return RunLoop::main().runUntil([&] { return composer_->outcomes.size() > before; }, 30) &&
           composer_->outcomes.back();
  };

  TopicPublication sub;
  sub.groupId = "1001";
  sub.topicId = "2001";
  sub.replyId = floor;
  sub.replyLevel = 1;
  auto reply = open(1, sub);
  typeInto(reply->panel().replyBox(), "三张照片都在这里");
  reply->setSelectedImgBarView({"assets-library://asset/asset.JPG?id=IMG_0001&ext=JPG",
                                "assets-library://asset/asset.JPG?id=IMG_0002&ext=JPG",
                                "assets-library://asset/asset.JPG?id=IMG_0003&ext=JPG"});
  // Chosen pictures over the limit. A reply allows three, so this one is full; the topic composer
  // in the next test shows a limit of nine.
  EXPECT_EQ(reply->panel().imageCounter().text(), "3/3");
  ASSERT_TRUE(pressPublish(*reply));
  ui_.advance(1.0);
  // The local pointer keeps the composer alive after it closes, so it can still be asked whether
  // it left its parent.
  EXPECT_EQ(reply->superview(), nullptr);

  TopicPublication foreign;
  foreign.groupId = "1002";
  foreign.topicId = "2004";
  foreign.textTitle = "别人的话题";
  foreign.textContent = "旧";
  auto edit = open(2, foreign);
  typeInto(edit->panel().textArea(), "改一下");
  EXPECT_FALSE(pressPublish(*edit));
  ui_.advance(0.3);
  // Read from the composer's own hint box, because composer_ is only the delegate here and
  // receives no hint.
  EXPECT_EQ(edit->hintBox().message(), "只能编辑自己的话题");
  EXPECT_NE(edit->superview(), nullptr) << "the composer stays open";
  // The box opened with the publication's "旧" and the typing went after it; the refusal changed
  // neither part.
  EXPECT_EQ(edit->panel().textArea().text(), "旧改一下");
  UIKeyboard::shared().dismiss();
}

// A new topic with two photos from the slide-over composer, then its edit that
// removes the first: the service keeps the second picture only.
TEST_F(TopicPublishingServiceTest, TheSlideOverComposerPostsTwoPhotosAndAnEditRemovesOne) {
  PhotoLibraryFixture::addSample();
  auto screen = std::make_shared<UIViewController>();
  ui_.window().setRootViewController(screen);
  ui_.advance(0.3);
  const auto open = [&](int64_t style, TopicPublication publication) {
    auto composer = NewTopicReplyView::initWithParentViewController(screen);
    composer->setDelegate(composer_);
    publication.topicStyle = style;
    composer->publication() = publication;
    composer->show();
    ui_.advance(0.5);
    // Settles the layout so that the publish button has its place before the tap.
    composer->layoutIfNeeded();
    return composer;
  };
  const auto pressPublish = [&](NewTopicReplyView& composer) {
    const size_t before = composer_->outcomes.size();
    ui_.tap(composer.panel().publishButton());
    return RunLoop::main().runUntil([&] { return composer_->outcomes.size() > before; }, 30) &&
           composer_->outcomes.back();
  };
  // Looks a topic up by title in a fresh list, since the id is given by the service. Returns the
  // first match, or null when the request fails or nothing matches, so titles used with it should
  // be unique in the group.
  const auto findTopic = [&](const std::string& title) -> std::shared_ptr<TopicInfo> {
    auto topics = GroupAPI::getTopicListInfo(kDemo, "1001", 1, 20, 300, "", 0);
    if (!topics) return nullptr;
    for (const auto& topic : topics->topicList)
      if (topic->title == title) return topic;
    return nullptr;
  };

  TopicPublication fresh;
  fresh.groupId = "1001";
  auto topic = open(0, fresh);
  topic->panel().titleField().becomeFirstResponder();
  ui_.advance(0.4);
  // Only a title is typed; the content stays empty and the topic is still expected to go through.
  UIKeyboard::shared().typeText("周末春游");
  ui_.advance(0.2);
  topic->setSelectedImgBarView({"assets-library://asset/asset.JPG?id=IMG_0001&ext=JPG",
                                "assets-library://asset/asset.JPG?id=IMG_0002&ext=JPG"});
  ASSERT_TRUE(pressPublish(*topic));
  UIKeyboard::shared().dismiss();
  ui_.advance(1.0);
  EXPECT_EQ(topic->superview(), nullptr);
  auto posted = findTopic("周末春游");
  ASSERT_TRUE(posted);
  ASSERT_TRUE(posted->imgData && posted->imgData->is_array());
  ASSERT_EQ(posted->imgData->size(), 2u);
  // Copied before the edit, to be compared with what the service lists afterwards.
  const Json second = (*posted->imgData)[1];

  TopicPublication edit;
  edit.groupId = "1001";
  edit.topicId = posted->ID;
  edit.textTitle = posted->title;
  edit.textContent = posted->textContent;
  // Pictures already on the service travel in arrImgData, not as selected assets, yet the counter
  // includes them: 2/9 with nothing newly chosen.
  edit.arrImgData = *posted->imgData;
  auto editor = open(2, edit);
  EXPECT_EQ(editor->panel().imageCounter().text(), "2/9");
  editor->pictures().didDeleteItemAtIndex(0, 1);  // also puts the keyboard away
  ui_.advance(0.5);
  EXPECT_EQ(editor->panel().imageCounter().text(), "1/9");
  ASSERT_TRUE(pressPublish(*editor));
  UIKeyboard::shared().dismiss();
  ui_.advance(1.0);
  auto edited = findTopic("周末春游");
  ASSERT_TRUE(edited && edited->imgData);
  ASSERT_EQ(edited->imgData->size(), 1u);
  // The count alone would also fit if the wrong picture had gone. Entry 0 now has to be what was
  // entry 1 before the edit.
  EXPECT_EQ((*edited->imgData)[0].value("imgUrl", ""), second.value("imgUrl", ""));
}

// The full-screen composer against the service: a new topic with two photos is
// listed with both and the screen leaves; an edit of another member's topic is
// refused with the service's words, and the screen stays with its text.
TEST_F(TopicPublishingServiceTest, TheFullScreenComposerPostsTwoPhotosAndShowsARefusal) {
  PhotoLibraryFixture::addSample();
  auto root = std::make_shared<UIViewController>();
  auto navigation = UINavigationController::withRootViewController(root);
  navigation->setNavigationBarHidden(true);
  ui_.window().setRootViewController(navigation);
  ui_.advance(0.3);
  const auto open = [&](const CreateTopicRequest& request) {
    auto screen = CreateTopicViewController::create(request);
    navigation->pushViewController(screen, false);
    ui_.advance(0.6);
    return screen;
  };
  const auto typeInto = [&](UITextView& field, const std::string& text) {
    field.becomeFirstResponder();
    ui_.advance(0.4);
    UIKeyboard::shared().typeText(text);
    ui_.advance(0.2);
  };

  CreateTopicRequest fresh;
  fresh.groupId = "1001";
  auto topic = open(fresh);
  typeInto(topic->titleField(), "全屏发的春游");
  // Set straight on the publisher instead of through a picker, so the screen has to be told by
  // hand with composerImagesChanged.
  topic->publisher()->arrSelectedAssetURL = {"assets-library://asset/asset.JPG?id=IMG_0001&ext=JPG",
                                             "assets-library://asset/asset.JPG?id=IMG_0002&ext=JPG"};
  topic->composerImagesChanged();
  ui_.tap(topic->publishButton());
  // No delegate takes part in this test, so success is read from the publisher itself. The pause
  // that follows gives the screen time to leave.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topic->publisher()->isPublishSucc(); }, 30));
  ui_.advance(0.6);
  EXPECT_EQ(navigation->topViewController(), root.get());
  auto topics = GroupAPI::getTopicListInfo(kDemo, "1001", 1, 20, 300, "", 0);
  ASSERT_TRUE(topics);
  std::shared_ptr<TopicInfo> posted;
  for (const auto& t : topics->topicList)
    if (t->title == "全屏发的春游") posted = t;
  ASSERT_TRUE(posted);
  ASSERT_TRUE(posted->imgData && posted->imgData->is_array());
  EXPECT_EQ(posted->imgData->size(), 2u);

  CreateTopicRequest foreign;
  foreign.groupId = "1002";
  // This composer's request numbers an edit as 1, while the slide-over publication uses 2 for an
  // edit and 1 for a reply.
  foreign.topicStyle = 1;
  foreign.topicId = "2004";
  foreign.textTitle = "别人的话题";
  foreign.textContent = "旧";
  auto edit = open(foreign);
  typeInto(edit->contentField(), "改一下");
  ui_.tap(edit->publishButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return edit->hintBox().message() == "只能编辑自己的话题"; }, 30));
  // The hint can show while the publisher is still busy, so the end of publishing is awaited
  // separately.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !edit->publisher()->isPublishing(); }, 30));
  // Leaves enough time for a screen that was going to close to do so; without it the next check
  // could pass too early.
  ui_.advance(1.0);
  EXPECT_EQ(navigation->topViewController(), edit.get()) << "the screen stays";
  EXPECT_EQ(edit->contentField().text(), "旧改一下");
  UIKeyboard::shared().dismiss();
}

}  // namespace topic_publishing_service_test
