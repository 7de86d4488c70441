/*
 * Sends share requests through WXApi and UMSocialDataService to a fake open platform, then checks
 * both ends: the JSON the platform received and the answer handed back to the app. The answer
 * returns as a URL, which the fixture's delegate passes to the messaging SDK or to the share
 * service, depending on its wechatToSdk flag. Tests turn the main run loop until the answer or
 * message is there before they read the recorded lists. Messages are kept in the order sent, so
 * index 0 is the first request that got through.
 */
#include <gtest/gtest.h>

#include "platform/core/Base64.h"
#include "platform/kits/share/UMSocialDataService.h"
#include "platform/ui/UIImage.h"
#include "tests/platform/kits/share/ShareKitFixture.h"

namespace share_messaging_test {


class MessagingTest : public share_kit_test::ShareKitFixture {
 protected:
  // The base set-up has to come first: it resets the application and installs the settings and
  // client that the registration relies on. A failed registration stops the test here.
  void SetUp() override {
    ShareKitFixture::SetUp();
    ASSERT_TRUE(WXApi::registerApp(share_kit_test::kWechatId, "weixin"));
  }
  // Builds a new request with its own message on each call, so a test may spoil one field without
  // touching the requests of other cases.
  static std::shared_ptr<SendMessageToWXReq> pageRequest(int scene) {
    auto message = WXMediaMessage::message();
    message->title = "图书：三体";
    message->description = "刘慈欣著";
    message->thumbData = std::vector<uint8_t>(1000, 0xAB);
    auto page = WXWebpageObject::object();
    page->webpageUrl = "http://m.client.test/url.ht?id=123&appType=wx";
    message->mediaObject = page;
    auto request = std::make_shared<SendMessageToWXReq>();
    request->message = message;
    request->scene = scene;
    return request;
  }
  // Posts and turns the run loop until the callback has answered. If no answer comes in time, the
  // expectation fails and a default entity is returned, so the caller's own checks still run.
  UMSocialResponseEntity post(const std::vector<std::string>& types, const UIImagePtr& image = nullptr) {
    std::optional<UMSocialResponseEntity> answer;
    UMSocialDataService::defaultDataService().postSNSWithTypes(
        types, "分享的内容", image, "", "", nullptr, [&](const UMSocialResponseEntity& e) {
          // The callback must come once for the whole post, however many types it names; a second
          // call during the wait fails here.
          EXPECT_FALSE(answer);
          answer = e;
        });
    EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
    return answer.value_or(UMSocialResponseEntity());
  }
};

}  // namespace share_messaging_test

using share_messaging_test::MessagingTest;

TEST_F(MessagingTest, AMomentsRequestReachesTheAppAndItsAnswerZeroComesBackAsSuccess) {
  // Without this flag the "wx" URL would go to the share service and the delegate's response lists
  // would stay empty.
  delegate->wechatToSdk = true;
  ASSERT_TRUE(WXApi::sendReq(*pageRequest(WXSceneTimeline)));
  ASSERT_TRUE(waitFor([&] { return delegate->responseCodes.size() == 1; }));
  EXPECT_EQ(delegate->responseCodes[0], WXSuccess);
  EXPECT_EQ(delegate->sources, std::vector<std::string>{"com.tencent.xin"});
  ASSERT_EQ(platform.messages().size(), 1u);
  const Json sent = platform.messages()[0];
  EXPECT_EQ(sent["appid"], share_kit_test::kWechatId);
  EXPECT_EQ(sent["scene"], 1);
  EXPECT_EQ(sent["bText"], false);
  EXPECT_EQ(sent["message"]["title"], "图书：三体");
  EXPECT_EQ(sent["message"]["description"], "刘慈欣著");
  // The thumbnail travels as padded Base64: 1000 bytes are 333 groups of three and one byte over,
  // so 1336 characters ending in "==".
  EXPECT_EQ(Base64::decode(sent["message"]["thumbData"].get<std::string>(), Base64Padding::Required)->size(), 1000u);
  EXPECT_EQ(sent["message"]["object"]["type"], "webpage");
  EXPECT_EQ(sent["message"]["object"]["webpageUrl"], "http://m.client.test/url.ht?id=123&appType=wx");

  // An app message carries its ext info; the app's refusal comes back with its text.
  platform.setMessageAnswer(WXErrCodeUserCancel, "用户取消");
  // This is the second exchange of the test, hence index 1 in the lists below and a wait for two
  // codes.
  auto request = pageRequest(WXSceneSession);
  auto ext = WXAppExtendObject::object();
  ext->extInfo = "quillmarshare://info?shareMediaType=0&rzNumber=12&productId=3&shareId=1";
  request->message->mediaObject = ext;
  ASSERT_TRUE(WXApi::sendReq(*request));
  ASSERT_TRUE(waitFor([&] { return delegate->responseCodes.size() == 2; }));
  EXPECT_EQ(delegate->responseCodes[1], WXErrCodeUserCancel);
  EXPECT_EQ(delegate->sentTexts[1], "用户取消");
  EXPECT_EQ(platform.messages()[1]["scene"], 0);
  EXPECT_EQ(platform.messages()[1]["message"]["object"]["extInfo"], ext->extInfo);
}

TEST_F(MessagingTest, RequestsTheAppWouldRefuseAreNotSent) {
  auto tooBig = pageRequest(WXSceneSession);
  // One byte over the limit is refused, while exactly the limit is sent further down, so the bound
  // is inclusive.
  tooBig->message->thumbData.assign(WXApi::kMaxThumbBytes + 1, 1);
  auto exactly = pageRequest(WXSceneSession);
  exactly->message->thumbData.assign(WXApi::kMaxThumbBytes, 1);
  auto noObject = pageRequest(WXSceneSession);
  noObject->message->mediaObject = nullptr;
  SendMessageToWXReq emptyText;
  emptyText.bText = true;
  EXPECT_FALSE(WXApi::sendReq(*tooBig));
  EXPECT_FALSE(WXApi::sendReq(*noObject));
  EXPECT_FALSE(WXApi::sendReq(emptyText));
  EXPECT_TRUE(WXApi::sendReq(*exactly));

  // The app counts as installed only by this setting; once it is false, even a well-formed request
  // is refused.
  VendorKitSettings::setValue("wechat", "installed", false);
  EXPECT_FALSE(WXApi::isWXAppInstalled());
  EXPECT_FALSE(WXApi::sendReq(*pageRequest(WXSceneSession)));
  // Of the five requests only the one at the exact limit may arrive, so a count of one is
  // expected.
  ASSERT_TRUE(waitFor([&] { return platform.messages().size() == 1; }));
}

TEST_F(MessagingTest, TheAppsOwnRequestsReachTheDelegate) {
  delegate->wechatToSdk = true;
  const std::string base = std::string("wx") + share_kit_test::kWechatId + "://";
  // The inner URL is percent-encoded so that its "&" (%26) does not split the outer query;
  // decoded, extinfo holds both shareMediaType=1 and siteID=ab, and title is a separate parameter.
  EXPECT_TRUE(app().handleOpenURL(
      base + "showmessage?extinfo=quillmarshare%3A%2F%2Finfo%3FshareMediaType%3D1%26siteID%3Dab&title=%E6%96%B0%E9%97%BB",
      "com.tencent.xin"));
  EXPECT_TRUE(app().handleOpenURL(base + "getmessage", "com.tencent.xin"));
  EXPECT_TRUE(app().handleOpenURL(base + "launch", "com.tencent.xin"));
  // An unknown action is reported as not handled and adds no request, which is why the count below
  // stays at three.
  EXPECT_FALSE(app().handleOpenURL(base + "unknown", "com.tencent.xin"));
  ASSERT_EQ(delegate->requests.size(), 3u);
  // The cast finds the real type because the delegate's clone keeps it; a plain BaseReq copy would
  // give null here.
  auto* show = dynamic_cast<ShowMessageFromWXReq*>(delegate->requests[0].get());
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->message->title, "新闻");
  auto* ext = dynamic_cast<WXAppExtendObject*>(show->message->mediaObject.get());
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->extInfo, "quillmarshare://info?shareMediaType=1&siteID=ab");
  EXPECT_NE(dynamic_cast<GetMessageFromWXReq*>(delegate->requests[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<LaunchFromWXReq*>(delegate->requests[2].get()), nullptr);
  // Another app's scheme never reaches the SDK.
  EXPECT_FALSE(WXApi::handleOpenURL("wx0000000000000000://sendresp?errcode=0", delegate.get()));
}

TEST_F(MessagingTest, TheShareServicePostsToEachWechatSceneWithItsLinkAndThumbnail) {
  UMSocialWechatHandler::setWXAppId(share_kit_test::kWechatId, share_kit_test::kWechatSecret, "http://share.client.test");
  UMSocialData::defaultData().extConfig.wechatSessionData = {"http://m.client.test/topic/9", "小组话题"};
  // The empty title makes the timeline message fall back to the shared content, while the session
  // message keeps its own title.
  UMSocialData::defaultData().extConfig.wechatTimelineData = {"http://m.client.test/topic/9", ""};
  // A picture whose JPEG is far above WeChat's thumbnail limit.
  UIImagePtr picture = UIImage::imageWithPixelSize(900, 900);
  // wechatToSdk stays false in this test, so each hand-back goes to the share service. Two types
  // give two messages but one answer.
  const UMSocialResponseEntity answer = post({UMShareToWechatSession, UMShareToWechatTimeline}, picture);
  EXPECT_EQ(answer.responseCode, UMSResponseCodeSuccess);
  ASSERT_EQ(platform.messages().size(), 2u);
  const Json session = platform.messages()[0];
  const Json timeline = platform.messages()[1];
  EXPECT_EQ(session["scene"], 0);
  EXPECT_EQ(session["message"]["title"], "小组话题");
  EXPECT_EQ(session["message"]["description"], "分享的内容");
  EXPECT_EQ(session["message"]["object"]["webpageUrl"], "http://m.client.test/topic/9");
  const auto thumb = Base64::decode(session["message"]["thumbData"].get<std::string>(), Base64Padding::Required);
  ASSERT_TRUE(thumb);
  // The picture must be shrunk to fit, not dropped: an empty thumbnail would pass the upper bound
  // alone.
  EXPECT_GT(thumb->size(), 0u);
  EXPECT_LE(thumb->size(), WXApi::kMaxThumbBytes);
  EXPECT_EQ(timeline["scene"], 1);
  EXPECT_EQ(timeline["message"]["title"], "分享的内容");  // no title of its own: the content

  // From here the platform refuses, so the next post must come back as failed although the message
  // itself was sent.
  platform.setMessageAnswer(WXErrCodeSentFail, "");
  EXPECT_EQ(post({UMShareToWechatSession}).responseCode, UMSResponseCodeFaild);
  EXPECT_EQ(post({UMShareToSina}).message, UMSocialSnsService::kUnsupportedText);
  // With no types at all, the callback still answers, with the empty-content code.
  EXPECT_EQ(post({}).responseCode, UMSResponseCodeEmptyContent);
}
