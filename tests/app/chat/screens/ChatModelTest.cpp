/*
 * Sends messages between two logged-in chat kits, turns them into row models and checks what
 * travelled, what was stored and what a row would read. In the ChatModelTest cases Bob's kit and
 * the user's own each have a recorder of arrivals, and since sending returns before anything
 * arrives, a test waits on a recorder or a delivery state before it reads. ChatModelBodiesTest
 * builds its messages by hand and converts them directly. The last case works on conversations:
 * marks kept in their extension, and the clean-up that removes empty ones. The current user, the
 * card manager and the notification centre are shared by the process, so what a test changes there
 * is put back.
 */
#include "app/account/data/records/User_Infor.h"
#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/data/ChatSendHelper.h"
#include "app/chat/data/MessageModel.h"
#include "app/chat/screens/MessageModelManager.h"
#include "app/foundation/state/AppState.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/PrivateFile.h"
#include "platform/ui/UIImage.h"
#include "tests/app/chat/screens/SharedChatKitFixture.h"

namespace chat_model_test {

using chat_kit_test::ChatKitTest;
using chat_kit_test::Kit;
using chat_kit_test::Recorder;

// Sent as the body of a card and compared whole on arrival, so the emoji step has to leave this
// text as it is.
const char* const kCardHint = "您的设备不支持该类型，请升级客户端";
// The emoji whose code on the wire is [:D]; the first test checks the conversion in both
// directions with it.
const std::string kModelGrin = "\U0001F603";

// The shared kit logged in as the current user, beside Bob.
using ChatModelTest = chat_shared_kit_test::SharedChatKitTest;

// Follows one conversation from both ends. Bob's recorder is not cleared between the steps, so the
// text is his message 0 and the card his message 1.
TEST_F(ChatModelTest, SendersEmojiAndCardsAsTheWireCarriesThem) {
  const std::string bob = bob_;
  Kit& b = onlineKit(bob);

  // A text without mentions goes out with an empty list, its emoji as codes.
  bool fetched = false;
  // Starts as null, which is not equal to an empty array, so the comparison below also shows that
  // the callback handed over a real list.
  Json atToInfo;
  // The callback writes to two locals by reference, so the test must wait for it before it goes on
  // to use them.
  ChatTool::asyncFetchAtToExtsForText("ok" + kModelGrin, [&](Json entries) {
    atToInfo = std::move(entries);
    fetched = true;
  });
  ASSERT_TRUE(waitFor([&] { return fetched; }));
  EXPECT_EQ(atToInfo, Json::array());
  // The 0 is the conversation type of a single chat. The helper receives the emoji itself and
  // makes the code, so callers do not convert beforehand.
  const auto sent = ChatSendHelper::sendTextMessageWithString("ok" + kModelGrin, bob, 0, false,
                                                              {{"atToInfo", atToInfo}});
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; })) << server().logTail();
  // Compares the received body without building a model: "ok" plus the emoji arrives as "ok[:D]".
  EXPECT_EQ(textOf(*b.recorder->received[0]), "ok[:D]");
  // The whole extension is compared, not just its key, so anything the helper added on its own
  // would fail here.
  EXPECT_EQ(b.recorder->received[0]->ext(), Json({{"atToInfo", Json::array()}}));
  // The sender's own copy runs through the same conversion as a received one, so its content shows
  // the emoji although the code is what travelled.
  const auto own = MessageModelManager::modelWithMessage(sent);
  EXPECT_TRUE(own->isSender);
  EXPECT_EQ(own->content, "ok" + kModelGrin);
  EXPECT_EQ(own->messageId(), sent->messageId());

  // Bob's reply: codes come back as emoji, the sender is Bob.
  b.manager().asyncSendMessage(textMessage(me_, "[:D] [:'(]"));
  const auto reply = MessageModelManager::modelWithMessage(receivedByMe(1));
  EXPECT_FALSE(reply->isSender);
  EXPECT_FALSE(reply->isChatGroup);
  EXPECT_EQ(reply->username, bob);
  EXPECT_EQ(reply->type, EMMessageBodyTypeText);
  // Only the codes are replaced. "[:D] [:'(]" becomes two emoji with the space between them kept.
  EXPECT_EQ(reply->content, kModelGrin + " \U0001F62D");

  // A message without a sender is the user's own.
  auto local = textMessage(bob, "draft");
  local->setFrom("");
  EXPECT_TRUE(MessageModelManager::modelWithMessage(local)->isSender);

  // A card: the upgrade hint as body, one item under `attachment`.
  const Json item = {{"attachmentType", 15}, {"att_chat_course", {{"title", "第一课"}}}};
  ChatSendHelper::sendTextMessageWithString(kCardHint, bob, 0, false, {{"attachment", item}});
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 2; }));
  EXPECT_EQ(textOf(*b.recorder->received[1]), kCardHint);
  // Compares the nested item as a whole, so the number stays a number and the Chinese title
  // survives the trip.
  EXPECT_EQ(b.recorder->received[1]->ext().at("attachment"), item);
}

// Checks that the model of a group message takes its username from the member who wrote it and not
// from the group it was addressed to.
TEST_F(ChatModelTest, AGroupMessageNamesTheGroupSender) {
  const std::string bob = bob_;
  Kit& b = onlineKit(bob);
  // Both are in the room once their group lists came.
  chat().asyncFetchMyGroupsList();
  b.manager().asyncFetchMyGroupsList();
  // Either list may come first, so one wait covers both.
  ASSERT_TRUE(waitFor([&] { return !mine_->groupLists.empty() && !b.recorder->groupLists.empty(); }));
  auto message = textMessage(group_, "大家好");
  // textMessage is given only a receiver and a text, so the group kind is set by hand, and before
  // the message is sent.
  message->setMessageType(1);
  const auto sent = b.manager().asyncSendMessage(message);
  // The send returns at once and the same message object is updated later, so its state is polled
  // until it reads delivered.
  ASSERT_TRUE(waitFor([&] { return sent->deliveryState() == EMMessageDeliveryStateDelivered; }));
  const auto received = receivedByMe(1);
  ASSERT_TRUE(received) << server().logTail();
  const auto model = MessageModelManager::modelWithMessage(received);
  EXPECT_TRUE(model->isChatGroup);
  EXPECT_FALSE(model->isSender);
  // Two checks on one value: the first ties the model to the message, the second ties the message
  // to Bob. A failure tells which of the two steps went wrong.
  EXPECT_EQ(model->username, received->groupSenderName());
  EXPECT_EQ(model->username, bob);
  EXPECT_EQ(model->content, "大家好");
}

// Makes four sends and expects one report. A report needs both isFromTransmit to be set and a
// source id in the card, while the sending itself depends on neither.
TEST_F(ChatModelTest, ForwardedCardsGoAsCardMessagesAndResourceCardsAreAnnounced) {
  const std::string bob = bob_;
  Kit& b = onlineKit(bob);
  std::vector<Json> reports;
  // A null object means notifications of this name are taken from any sender. Each user info is
  // kept in order, so the number of reports can be checked as well as their content.
  const auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      ChatMemberManager::kTransmitDataSuccessNotification, nullptr,
      [&reports](const NSNotification& note) { reports.push_back(note.userInfo); });
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  // The manager is shared, so this flag would stay set for later tests; it is switched back to
  // false after the last send.
  manager.isFromTransmit = true;
  // The id to announce lies deep in the card, under att_subject, settings, aid. The topic card
  // next to it has no such id, which is why it stays unreported.
  const Json subject = {{"attachmentType", 3}, {"att_subject", {{"settings", {{"aid", "a9"}}}}}};
  const Json topic = {{"attachmentType", 1}, {"att_topic", {{"title", "t"}}}};

  // Type 5 is no conversation type: the card goes as a single-chat message.
  ChatMemberManager::prepareSendTransmitMessageWithChatter(bob, 5, {{"attachment", subject}});
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; })) << server().logTail();
  EXPECT_EQ(textOf(*b.recorder->received[0]), ChatMemberManager::kCardMessageText);
  EXPECT_EQ(b.recorder->received[0]->messageType(), EMMessageTypeChat);
  EXPECT_EQ(b.recorder->received[0]->ext().at("attachment"), subject);
  ASSERT_EQ(reports.size(), 1u);
  // The whole user info is compared. Its aid "a9" is the one taken from the settings of the
  // subject card.
  EXPECT_EQ(reports[0], (Json{{"result", 1}, {"tag", ChatMemberManager::kTransmitReportTag}, {"aid", "a9"}}));

  // A topic card is sent, but has no source to announce; outside forwarding
  // nothing is announced.
  ChatMemberManager::prepareSendTransmitMessageWithChatter(bob, 0, {{"attachment", topic}});
  manager.isFromTransmit = false;
  // The same subject card that was reported above, now with the flag off: Bob still gets it, but
  // no second report is posted.
  ChatMemberManager::prepareSendTransmitMessageWithChatter(bob, 0, {{"attachment", subject}});
  manager.isFromTransmit = true;
  // An array is not a map, so the message goes out without an extension. With no attachment to
  // read there is nothing to report, even though the flag is on.
  ChatMemberManager::prepareSendTransmitMessageWithChatter(bob, 2, Json::array({subject}));
  manager.isFromTransmit = false;
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 4; }));
  EXPECT_EQ(b.recorder->received[1]->ext().at("attachment"), topic);
  EXPECT_TRUE(b.recorder->received[3]->ext().is_null()) << "an extension that is no map is not sent";
  // Still the one report from the first send: the topic had no source id, the second subject went
  // with the flag off, and the array gave no attachment.
  EXPECT_EQ(reports.size(), 1u);
  // The observer writes to the local vector by reference, so it must not outlive this test.
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

// Converting a voice message has a side effect. When the message has no extension,
// modelWithMessage writes an unplayed mark into the message and into the store; when there is one,
// nothing is written, even if it lacks isPlayed.
TEST_F(ChatModelTest, AVoiceWithoutExtIsMarkedUnplayedAndStoredButAnExtIsLeftAlone) {
  const std::string bob = bob_;
  Kit& b = onlineKit(bob);
  // The uploads may finish in any order: the messages are found by their ids.
  const std::vector<std::string> ids = {b.manager().asyncSendMessage(voiceTo(me_, Json()))->messageId(),
                                        b.manager().asyncSendMessage(voiceTo(me_, {{"other", 1}}))->messageId(),
                                        b.manager().asyncSendMessage(voiceTo(me_, {{"isPlayed", true}}))->messageId()};
  ASSERT_TRUE(receivedByMe(3));
  const auto byId = [this](const std::string& id) {
    for (const auto& message : mine_->received)
      if (message->messageId() == id) return message;
    // The type is written out because both returns of the lambda must deduce the same one. An id
    // that was not received gives this null pointer, which the assertion below catches.
    return std::shared_ptr<EMMessage>();
  };
  const auto bare = byId(ids[0]);
  const auto withExt = byId(ids[1]);
  const auto played = byId(ids[2]);
  ASSERT_TRUE(bare && withExt && played);
  // Checked before the conversion, so the mark found afterwards can only have come from
  // modelWithMessage.
  EXPECT_TRUE(bare->ext().is_null());

  const auto bareModel = MessageModelManager::modelWithMessage(bare);
  EXPECT_EQ(bareModel->type, EMMessageBodyTypeVoice);
  EXPECT_EQ(bareModel->time, 4);
  EXPECT_FALSE(bareModel->isPlayed);
  EXPECT_FALSE(bareModel->isPlaying);
  EXPECT_EQ(bare->ext(), Json({{"isPlayed", false}}));
  const auto conversation = chat().conversationForChatter(bob, 0);
  // Reads the message back through the conversation by its id, so the check does not rest on the
  // object that was just changed in memory.
  EXPECT_EQ(conversation->loadMessage(bare->messageId())->ext(), Json({{"isPlayed", false}})) << "stored";

  const auto extModel = MessageModelManager::modelWithMessage(withExt);
  // An extension without isPlayed reads as unplayed, and the key is not added to it.
  EXPECT_FALSE(extModel->isPlayed);
  EXPECT_EQ(withExt->ext(), Json({{"other", 1}}));
  EXPECT_EQ(conversation->loadMessage(withExt->messageId())->ext(), Json({{"other", 1}})) << "nothing written";
  EXPECT_TRUE(MessageModelManager::modelWithMessage(played)->isPlayed);
}

}  // namespace chat_model_test

namespace chat_model_test {

// Pictures, films and places need no server: only voices write through the kit.
class ChatModelBodiesTest : public ::testing::Test {
 protected:
  // Makes "me" the current user, which is what turns a message from "me" into an own one. The
  // thumbnail is a real PNG of 20 x 10 pixels, so the models can load it and a test can recognise
  // it by its width. A failed assertion here keeps the test body from running.
  void SetUp() override {
    auto user = std::make_shared<User_Infor>();
    user->uuid = "me";
    AppState::shared().setUserInfor(user);
    ASSERT_TRUE(home_.ok());
    thumbnail_ = home_.path() + "/thumb.png";
    const auto png = UIImagePNGRepresentation(*UIImage::imageWithPixelSize(20, 10));
    ASSERT_TRUE(PrivateFile::writeAtomically(thumbnail_, std::string(png.begin(), png.end())));
  }
  // The app state outlives the test, so an empty user replaces "me".
  void TearDown() override { AppState::shared().setUserInfor(std::make_shared<User_Infor>()); }

  // Puts the body into a list of one. A null body is allowed and gives a list holding a null
  // pointer, which the last checks of the test use.
  static std::shared_ptr<EMMessage> messageFrom(const std::string& from, std::shared_ptr<IEMMessageBody> body) {
    auto message = std::make_shared<EMMessage>("peer", std::vector<std::shared_ptr<IEMMessageBody>>{std::move(body)});
    message->setFrom(from);
    return message;
  }
  // Nothing is written at full.jpg here, so an image found in a model comes from the thumbnail.
  // The declared sizes differ from the file's 20 x 10, which lets the test tell declared values
  // from decoded ones.
  std::shared_ptr<EMImageMessageBody> imageBody() const {
    auto body = std::make_shared<EMImageMessageBody>(std::make_shared<EMChatImage>(home_.path() + "/full.jpg", "image"));
    body->setThumbnailLocalPath(thumbnail_);
    body->setRemotePath("https://127.0.0.1/full.jpg");
    body->setSize({640, 480});
    body->setThumbnailSize({200, 150});
    return body;
  }

  ScratchAppHome home_{"qm-chat-model"};
  std::string thumbnail_;
};

TEST_F(ChatModelBodiesTest, ImagesVideosAndPlacesFillTheirFields) {
  const auto sent = MessageModelManager::modelWithMessage(messageFrom("me", imageBody()));
  EXPECT_TRUE(sent->isSender);
  EXPECT_EQ(sent->type, EMMessageBodyTypeImage);
  EXPECT_EQ(sent->size, (CGSize{640, 480}));
  EXPECT_EQ(sent->thumbnailSize, (CGSize{200, 150}));
  ASSERT_TRUE(sent->image) << "a sent image shows its thumbnail file";
  // 20 is the pixel width of the file on disk, while thumbnailSize keeps the 200 x 150 that the
  // body declares.
  EXPECT_EQ(sent->image->pixelWidth(), 20);
  EXPECT_TRUE(sent->thumbnailImage);
  // The body does have a remote path, but an own image does not pass it on.
  EXPECT_EQ(sent->imageRemoteURL, "");

  const auto received = MessageModelManager::modelWithMessage(messageFrom("other", imageBody()));
  EXPECT_FALSE(received->isSender);
  // The reverse of the sent case: a received picture has its thumbnail and its remote address, but
  // no image yet.
  EXPECT_FALSE(received->image);
  EXPECT_TRUE(received->thumbnailImage);
  EXPECT_EQ(received->imageRemoteURL, "https://127.0.0.1/full.jpg");

  auto videoBody = std::make_shared<EMVideoMessageBody>(std::make_shared<EMChatVideo>(home_.path() + "/f.mp4", "video", 9));
  videoBody->setThumbnailLocalPath(thumbnail_);
  videoBody->setSize({320, 240});
  // Differs from 320 x 240, so the check below shows that for a film the model uses the film's
  // size in both fields.
  videoBody->setThumbnailSize({1, 1});
  const auto video = MessageModelManager::modelWithMessage(messageFrom("other", videoBody));
  EXPECT_EQ(video->size, (CGSize{320, 240}));
  EXPECT_EQ(video->thumbnailSize, video->size);
  // For a film the local path is that of the thumbnail, not that of f.mp4.
  EXPECT_EQ(video->localPath, thumbnail_);
  // Compares the pointers: the two fields share one image.
  EXPECT_EQ(video->image, video->thumbnailImage);
  EXPECT_TRUE(video->image);

  const auto place = MessageModelManager::modelWithMessage(
      messageFrom("other", std::make_shared<EMLocationMessageBody>(std::make_shared<EMChatLocation>(39.9, 116.4, "北京"))));
  EXPECT_EQ(place->address, "北京");
  EXPECT_DOUBLE_EQ(place->longitude, 116.4);
  // The place name goes to address only; content stays empty.
  EXPECT_EQ(place->content, "");

  // A null body leaves the type at 0, and a null message still gives a model, so callers get an
  // object in both cases.
  const auto empty = MessageModelManager::modelWithMessage(messageFrom("other", nullptr));
  EXPECT_EQ(empty->type, 0);
  EXPECT_TRUE(MessageModelManager::modelWithMessage(nullptr));
}

}  // namespace chat_model_test

namespace chat_model_test {

// Uses three conversations that differ in what they hold: a course mark but no message, nothing at
// all, and one message. Only the second may disappear in the clean-up.
TEST_F(ChatModelTest, CourseMarksLiveInTheConversationAndEmptyOnesAreCleanedUp) {
  auto course = chat().conversationForChatter(uniqueName("class"), 1);
  auto empty = chat().conversationForChatter(uniqueName("nobody"), 0);
  auto talked = chat().conversationForChatter(bob_, 0);
  auto stored = textMessage(bob_, "kept");
  stored->setFrom(bob_);
  // Puts the message into Bob's conversation without sending it, which gives that conversation the
  // one message that must save it later.
  ASSERT_TRUE(chat().insertMessagesToDB({stored}, bob_, false));

  EXPECT_FALSE(ChatTool::hasChatCourse(*course));
  EXPECT_FALSE(ChatTool::getChatCourse(*course));
  // The course is passed as JSON text and read back as a record. Each argument is optional, and
  // std::nullopt means leave that key alone, not clear it.
  ChatTool::setCourseConversation(*course, std::string(R"({"chatid":"g1","coursename":"语文"})"), 1700000000000,
                                  std::nullopt);
  EXPECT_TRUE(ChatTool::hasChatCourse(*course));
  ASSERT_TRUE(ChatTool::getChatCourse(*course));
  EXPECT_EQ(ChatTool::getChatCourse(*course)->coursename, "语文");
  EXPECT_FALSE(ChatTool::getSubTitle(*course)) << "a missing argument leaves its key";
  ChatTool::setCourseConversation(*course, std::nullopt, std::nullopt, std::string("一班"));
  EXPECT_EQ(ChatTool::getSubTitle(*course), "一班");
  // The default is an int64_t because its type decides the type that is read: 1700000000000 does
  // not fit into 32 bits.
  EXPECT_EQ(course->ext().value("time", int64_t(0)), 1700000000000) << "kept from the first call";

  // A conversation counts as new until it is flagged as old; the message in it does not change
  // that.
  EXPECT_TRUE(ChatTool::isNewConversation(*talked));
  ChatTool::setOldFlagForConversation(*talked);
  EXPECT_FALSE(ChatTool::isNewConversation(*talked));

  const Json summary = ChatTool::chatDictionaryByConversation(talked.get());
  EXPECT_EQ(summary.value("chatID", ""), bob_);
  // The default of -1 cannot be taken for a timestamp, so an absent key would fail the check.
  EXPECT_EQ(summary.value("latestMessageTime", int64_t(-1)), stored->timestamp());
  // Without a message the key is left out instead of being set to 0, so readers have to test for
  // it.
  EXPECT_FALSE(ChatTool::chatDictionaryByConversation(empty.get()).contains("latestMessageTime"));
  EXPECT_EQ(ChatTool::chatDictionaryByConversation(nullptr), Json({{"chatID", ""}, {"unReadMsgCount", 0}}));

  // The clean-up keeps the course chat and the one with a message.
  const std::string emptyChatter = empty->chatter();
  // Having no message is not enough to be removed: the course conversation has none either, and
  // its mark keeps it. The name of the empty one was copied beforehand, so the check below does
  // not need the removed conversation.
  ChatTool::removeEmptyConversationsFromDB();
  std::vector<std::string> left;
  for (const auto& conversation : chat().conversations()) left.push_back(conversation->chatter());
  EXPECT_NE(std::find(left.begin(), left.end(), course->chatter()), left.end());
  EXPECT_NE(std::find(left.begin(), left.end(), bob_), left.end());
  EXPECT_EQ(std::find(left.begin(), left.end(), emptyChatter), left.end());
  // The clean-up works on whole conversations; the message inside a kept one is untouched.
  EXPECT_EQ(chat().conversationForChatter(bob_, 0)->loadAllMessages().size(), 1u);
}

}  // namespace chat_model_test
