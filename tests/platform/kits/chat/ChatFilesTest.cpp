/*
 * Sends a picture and a voice recording from one kit to another through the server's file share
 * and compares the files at both ends. The sender's body gets its remote path during the upload,
 * the receiver's body carries the same path, and the download fills in a local path. Each step
 * runs in the background, so the tests wait for a state or a recorder entry before they look at
 * the result.
 */
#include "platform/core/PrivateFile.h"
#include "platform/ui/UIImage.h"
#include "tests/platform/kits/chat/ChatKitFixture.h"

namespace chat_kit_test {

using ChatFiles = ChatKitTest;

TEST_F(ChatFiles, AnImageRoundTripsThroughTheFileShare) {
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  Kit& a = onlineKit(alice);
  Kit& b = onlineKit(bob);

  auto picture = std::make_shared<EMChatImage>(UIImage::imageWithPixelSize(640, 480), "image");
  auto body = std::make_shared<EMImageMessageBody>(picture);
  auto message = a.manager().asyncSendMessage(
      std::make_shared<EMMessage>(bob, std::vector<std::shared_ptr<IEMMessageBody>>{body}));
  ASSERT_TRUE(waitFor([&] { return message->deliveryState() == EMMessageDeliveryStateDelivered; }))
      << server().logTail();
  // A search with rfind from position 0 can match only at the start, so this asks whether the path
  // begins with the prefix.
  EXPECT_EQ(body->remotePath().rfind("https://127.0.0.1:", 0), 0u) << body->remotePath();
  EXPECT_FALSE(body->thumbnailRemotePath().empty());
  EXPECT_EQ(body->size(), (CGSize{640, 480}));

  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; }));
  const auto got = b.recorder->received[0];
  // A plain pointer into the message: it is valid as long as got, or the recorder, holds the
  // message.
  auto* image = dynamic_cast<EMImageMessageBody*>(got->firstBody().get());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), (CGSize{640, 480}));
  EXPECT_EQ(image->remotePath(), body->remotePath());
  // The thumbnail comes by itself; the picture when asked for.
  ASSERT_TRUE(waitFor([&] { return image->thumbnailDownloadStatus() == EMAttachmentDownloadSuccessed; }));
  // A width of 200 instead of 640 shows that this file is the scaled picture and not the full one.
  EXPECT_EQ(UIImage::imageWithContentsOfFile(image->thumbnailLocalPath())->pixelWidth(), 200);
  // Has to be asked before the fetch below, since it shows that the arrival alone does not load
  // the full picture.
  EXPECT_EQ(image->attachmentDownloadStatus(), EMAttachmentNotStarted);
  b.manager().asyncFetchMessage(got);
  ASSERT_TRUE(waitFor([&] { return image->attachmentDownloadStatus() == EMAttachmentDownloadSuccessed; }));
  // Compared byte for byte with the sender's file, so a picture that was encoded again on the way
  // would fail.
  EXPECT_EQ(PrivateFile::read(image->localPath()), PrivateFile::read(body->localPath()));
  // The status changes on the download's thread; the store and then the delegate hear
  // of it after that, once for the thumbnail and once for the picture.
  ASSERT_TRUE(waitFor([&] { return b.recorder->attachments.size() == 2; }));
  // Kept: a later page of the conversation has the files.
  const auto stored = b.manager().conversationForChatter(alice, 0)->loadMessage(got->messageId());
  auto* storedImage = dynamic_cast<EMImageMessageBody*>(stored->firstBody().get());
  ASSERT_NE(storedImage, nullptr);
  EXPECT_EQ(storedImage->localPath(), image->localPath());
}

TEST_F(ChatFiles, AVoiceRecordingArrivesWithItsLength) {
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  Kit& a = onlineKit(alice);
  Kit& b = onlineKit(bob);
  const std::string recording = home_->path() + "/voice.amr";
  const std::string amr = std::string("#!AMR\n") + std::string(320, '\x3c');
  ASSERT_TRUE(PrivateFile::writeAtomically(recording, amr));
  // The 3 given here has to come out as duration() at the other end.
  auto voice = std::make_shared<EMChatVoice>(recording, "audio", 3);
  a.manager().asyncSendMessage(std::make_shared<EMMessage>(
      bob, std::vector<std::shared_ptr<IEMMessageBody>>{std::make_shared<EMVoiceMessageBody>(voice)}));

  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; }));
  auto* got = dynamic_cast<EMVoiceMessageBody*>(b.recorder->received[0]->firstBody().get());
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->duration(), 3);
  // Unlike the full picture, the recording is loaded without a call to asyncFetchMessage.
  ASSERT_TRUE(waitFor([&] { return got->attachmentDownloadStatus() == EMAttachmentDownloadSuccessed; }));
  EXPECT_EQ(PrivateFile::read(got->localPath()), amr);
  // The body and the chat object inside it must agree on the path once the download has set it.
  EXPECT_EQ(got->chatObject()->localPath(), got->localPath());
}

}  // namespace chat_kit_test
