/*
 * Drives a ChatVoicePlayback through taps, a stop and sensor changes, and checks what reaches its
 * four host callbacks. The fixture makes a FileAudioDevice the current device, records the
 * callbacks in its fields and builds voice messages from recordings written under a scratch home.
 * The audio device, EMCDDeviceManager, MessageReadManager and audio session are process-wide, so
 * what one test leaves there can reach the next. Effects that may come after a call returns are
 * awaited by running the main RunLoop until a condition holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chat/view/ChatVoicePlayback.h"
#include "app/chat/view/MessageModel.h"
#include "app/chat/view/MessageModelManager.h"
#include "app/chat/view/MessageReadManager.h"
#include "platform/core/NSBundle.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/kits/chat/EMChatVoice.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/FileAudioDevice.h"
#include "tests/support/ScratchAppHome.h"

// Playing the chat's voice messages with no screen: what the part tells its host.
namespace chat_voice_playback_test {

class ChatVoicePlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = AudioDevice::current();
    AudioDevice::setCurrent(std::make_shared<FileAudioDevice>(home_.path()));
    ChatVoicePlayback::Host host;
    host.played = [this](const std::shared_ptr<EMMessage>& message) { played_.push_back(message); };
    host.reloadRows = [this] { ++reloads_; };
    host.reloadRowOf = [this](const MessageModel* model) { redrawn_.push_back(model); };
    host.hint = [this](const std::string& text) { hints_.push_back(text); };
    voice_ = ChatVoicePlayback::make(std::move(host));
  }
  void TearDown() override {
    // Stop first, while the device the playback started on is still the current one.
    voice_->stopAudioPlaying();
    AudioDevice::setCurrent(previous_);
  }
  // A four-second recording from someone, as the kit keeps it.
  std::shared_ptr<MessageModel> voiceModel(const std::string& name) {
    const std::string recording = home_.path() + "/" + name + ".amr";
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void. The
    // file holds a 6-byte header and 320 filler bytes; the length of 4 is passed separately below,
    // not worked out from them.
    EXPECT_TRUE(PrivateFile::writeAtomically(recording, std::string("#!AMR\n") + std::string(320, '\x3c')));
    auto body = std::make_shared<EMVoiceMessageBody>(std::make_shared<EMChatVoice>(recording, "audio", 4));
    auto message = std::make_shared<EMMessage>("me", std::vector<std::shared_ptr<IEMMessageBody>>{body});
    message->setFrom("bob");
    message->setConversationChatter("bob");
    return MessageModelManager::modelWithMessage(message);
  }

  ScratchAppHome home_{"qm-chat-voice"};
  std::shared_ptr<AudioDevice> previous_;
  std::vector<std::shared_ptr<EMMessage>> played_;
  int reloads_ = 0;
  std::vector<const MessageModel*> redrawn_;
  std::vector<std::string> hints_;
  // Declared last and so released first: the host callbacks capture this fixture and write to the
  // fields above.
  std::shared_ptr<ChatVoicePlayback> voice_;
};

TEST_F(ChatVoicePlaybackTest, AVoiceStillLoadingGivesTheHintAndPlaysNothing) {
  auto model = voiceModel("loading");
  // Set after the model was built, so the tap must go by the body's present status.
  std::dynamic_pointer_cast<EMVoiceMessageBody>(model->message->firstBody())
      ->setAttachmentDownloadStatus(EMAttachmentDownloading);
  voice_->chatAudioCellBubblePressed(model);
  EXPECT_EQ(hints_, std::vector<std::string>{NSBundle::mainBundle().localizedStringForKey("message.downloadingAudio")});
  EXPECT_TRUE(played_.empty());
  EXPECT_FALSE(voice_->isPlayingAudio());
  EXPECT_FALSE(model->isPlaying);
  // A null model is ignored: the hint count stays at 1.
  voice_->chatAudioCellBubblePressed(nullptr);
  EXPECT_EQ(hints_.size(), 1u);
}

// A tap plays and marks the message played; a tap on another switches; leaving
// stops the one playing and has its row redrawn.
TEST_F(ChatVoicePlaybackTest, ATapPlaysASecondSwitchesAndStoppingRedrawsThePlayingRow) {
  auto first = voiceModel("first");
  auto second = voiceModel("second");
  voice_->chatAudioCellBubblePressed(first);
  ASSERT_EQ(played_.size(), 1u);
  EXPECT_EQ(played_[0], first->message);
  EXPECT_TRUE(voice_->isPlayingAudio());
  EXPECT_TRUE(first->isPlaying);
  EXPECT_GE(reloads_, 1);
  // isPlayingAudio() is already true when the tap returns, but the device manager may start later,
  // hence the wait.
  EXPECT_TRUE(RunLoop::main().runUntil([] { return EMCDDeviceManager::sharedInstance().isPlaying(); }));

  // No stop in between: this one tap must clear the first model's flag and report the second
  // message.
  voice_->chatAudioCellBubblePressed(second);
  EXPECT_FALSE(first->isPlaying);
  EXPECT_TRUE(second->isPlaying);
  EXPECT_EQ(played_.size(), 2u);

  voice_->stopAudioPlaying();
  EXPECT_FALSE(voice_->isPlayingAudio());
  EXPECT_FALSE(second->isPlaying);
  // ASSERT, since back() on an empty vector is undefined.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !redrawn_.empty(); }));
  EXPECT_EQ(redrawn_.back(), second.get());
  EXPECT_FALSE(MessageReadManager::defaultManager().audioMessageModel());
}

// No voice is playing here, so the category must follow the sensor alone.
TEST_F(ChatVoicePlaybackTest, TheSensorSwitchesBetweenEarpieceAndLoudspeaker) {
  voice_->proximitySensorChanged(true);
  EXPECT_EQ(AVAudioSession::sharedInstance().category(), AVAudioSessionCategoryPlayAndRecord);
  voice_->proximitySensorChanged(false);
  EXPECT_EQ(AVAudioSession::sharedInstance().category(), AVAudioSessionCategoryPlayback);
}

}  // namespace chat_voice_playback_test
