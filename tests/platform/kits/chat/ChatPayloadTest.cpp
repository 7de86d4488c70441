/*
 * Checks the two JSON forms of message bodies: the one sent to a peer and the one kept in the
 * local store. Each test writes bodies out or takes a hand-written payload, reads it back through
 * chat_detail, and casts the resulting base pointers to the concrete body type before looking at
 * its fields. The forms differ in what they carry: a local path must be missing from the wire but
 * must survive the store.
 */
#include <gtest/gtest.h>

#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/internal/ChatPayload.h"

namespace chat_kit_test {

using chat_detail::Bodies;

Bodies textBodies(const std::string& text) {
  return {std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(text))};
}

TEST(ChatPayload, BodiesAndExtTravelAndComeBackAsSent) {
  auto picture = std::make_shared<EMChatImage>("/home/me/secret/path.jpg", "image");
  auto image = std::make_shared<EMImageMessageBody>(picture);
  image->setRemotePath("https://share.example/f/1.jpg");
  image->setThumbnailRemotePath("https://share.example/f/1-thumb.jpg");
  image->setSize({640, 480});
  const Json ext = {{"attachment", {{"attachmentType", 2}, {"att_note", {{"title", "笔记"}}}}}};
  const std::string wire = chat_detail::payloadForWire({image}, ext);
  // This device's paths stay here.
  EXPECT_EQ(wire.find("/home/me"), std::string::npos);

  const auto read = chat_detail::readPeerContent(wire, "[image]");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->bodies.size(), 1u);
  const auto* got = dynamic_cast<const EMImageMessageBody*>(read->bodies[0].get());
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->remotePath(), "https://share.example/f/1.jpg");
  EXPECT_EQ(got->size(), (CGSize{640, 480}));
  EXPECT_TRUE(got->localPath().empty());
  // The peer's copy has addresses but no files yet, so the thumbnail counts as not fetched.
  EXPECT_EQ(got->thumbnailDownloadStatus(), EMAttachmentNotStarted);
  EXPECT_EQ(read->ext, ext);
}

TEST(ChatPayload, WhatAPeerSendsIsCappedAndChecked) {
  struct Case {
    const char* what;
    std::string payload;
    std::string plain;
    std::string text;   // of the one text body, when one is expected
    bool hasExt;
  };
  // One byte over the cap, so the first case is too long whatever surrounds it. In the last case
  // the plain text is cap + 3 bytes and must come back as exactly cap bytes.
  const std::string big(chat_detail::kMaxPeerBytes + 1, 'x');
  const Case cases[] = {
      {"payload over the cap: the plain body stands", "{\"v\":1,\"ext\":{\"k\":\"" + big + "\"},\"bodies\":[]}",
       "hint", "hint", false},
      {"not JSON", "{{{", "plain", "plain", false},
      {"ext that is no object", "{\"v\":1,\"bodies\":[{\"type\":\"txt\",\"text\":\"t\"}],\"ext\":[1]}", "", "t", false},
      {"unknown kinds are skipped", "{\"v\":1,\"bodies\":[{\"type\":\"rocket\"}]}", "fallback", "fallback", false},
      {"plain body over the cap is cut", "", big + "yy", std::string(chat_detail::kMaxPeerBytes, 'x'), false},
  };
  // Each case must still yield one text body and no ext object. An ext of [1] is dropped without
  // costing the text "t" beside it.
  for (const Case& c : cases) {
    const auto read = chat_detail::readPeerContent(c.payload, c.plain);
    ASSERT_TRUE(read) << c.what;
    ASSERT_EQ(read->bodies.size(), 1u) << c.what;
    const auto* text = dynamic_cast<const EMTextMessageBody*>(read->bodies[0].get());
    ASSERT_NE(text, nullptr) << c.what;
    EXPECT_EQ(text->text(), c.text) << c.what;
    EXPECT_EQ(read->ext.is_object(), c.hasExt) << c.what;
  }
  // With neither a payload nor a plain body there is nothing to show, so no content comes back at
  // all.
  EXPECT_FALSE(chat_detail::readPeerContent("", ""));
}

TEST(ChatPayload, ReceivedFilesComeOnlyFromHttpsAddresses) {
  for (const char* url : {"http://share.example/a.jpg", "file:///etc/passwd", "https://sp ace/a", "ftp://x/y"})
    EXPECT_EQ(chat_detail::checkedRemoteUrl(url), "") << url;
  // The scheme is matched without regard to case, and the address is returned as written, not
  // lowercased.
  EXPECT_EQ(chat_detail::checkedRemoteUrl("HTTPS://share.example/a.jpg"), "HTTPS://share.example/a.jpg");
  // A refused address empties the path but keeps the voice body, and a duration of 999999999 is
  // cut to one day, 86400 seconds.
  const auto read = chat_detail::readPeerContent(
      "{\"v\":1,\"bodies\":[{\"type\":\"audio\",\"url\":\"http://evil/a.amr\",\"duration\":999999999}]}", "");
  ASSERT_TRUE(read);
  const auto* voice = dynamic_cast<const EMVoiceMessageBody*>(read->bodies[0].get());
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->remotePath(), "");
  EXPECT_EQ(voice->duration(), 24 * 3600);
}

TEST(ChatPayload, TheStoreKeepsLocalFilesAndStates) {
  auto voice = std::make_shared<EMChatVoice>("/local/v.amr", "audio", 7);
  auto body = std::make_shared<EMVoiceMessageBody>(voice);
  body->setRemotePath("https://share.example/v.amr");
  body->setAttachmentDownloadStatus(EMAttachmentDownloadFailure);
  const auto back = chat_detail::bodiesFromStore(chat_detail::bodiesForStore({body}));
  ASSERT_EQ(back.size(), 1u);
  const auto* got = dynamic_cast<const EMVoiceMessageBody*>(back[0].get());
  ASSERT_NE(got, nullptr);
  // Path, duration and download state must all come back, since this form is read again on the
  // same device.
  EXPECT_EQ(got->localPath(), "/local/v.amr");
  EXPECT_EQ(got->duration(), 7);
  EXPECT_EQ(got->attachmentDownloadStatus(), EMAttachmentDownloadFailure);
  EXPECT_EQ(chat_detail::plainTextForWire(textBodies("hi")), "hi");
}

}  // namespace chat_kit_test
