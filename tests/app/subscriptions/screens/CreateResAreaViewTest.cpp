/*
 * Drives the publishing screen as a user would: it is made through the screen registry, pushed,
 * given a logo and confirmed, while a fake service records the requests and answers with the
 * fixture's current status and body. Two groups of plain tests cover the static helpers that scale
 * the logo and read the reply. The fixture tests follow whole submissions in the order open,
 * optionally pick, then publish. Changing status or body between two publish calls changes the
 * next answer, which is how a refusal and its retry are played out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/subscriptions/screens/mine/CreateResAreaViewController.h"
#include "app/subscriptions/data/records/SubscriptionScreenRequests.h"
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImageView.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr const char* kPublish = CreateResAreaViewController::kPath;

// Draws a w by h image, blue with a white rectangle over the middle half. The scale of 1 makes a
// point equal a pixel, so picture(3000, 2000) really has that many pixels. The image must be taken
// before the context ends, and each begin needs its end.
UIImagePtr picture(int w, int h) {
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(w, h), true, 1);
  CGContext* c = UIGraphicsGetCurrentContext();
  c->setFillColor(UIColor::colorWithRGB255(0, 156, 251));
  c->fillRect(CGRectMake(0, 0, w, h));
  c->setFillColor(UIColor::whiteColor());
  c->fillRect(CGRectMake(w / 4.0, h / 4.0, w / 2.0, h / 2.0));
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

class CreateResAreaViewTest : public ListScreenFixture {
 protected:
  void SetUp() override {
    ListScreenFixture::SetUp();
    SubscriptionScreens::install();
    // The handler reads status and body when a request arrives, not when it is installed, so a
    // test can change them between submissions.
    service.on(kPublish, [this](const FakeService::Request& request) {
      requests.push_back(request);
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.status = status;
      answer.body = body;
      return answer;
    });
  }
  void TearDown() override {
    // Lets go of the screen first, so that this pointer does not keep it alive through the base
    // teardown.
    screen.reset();
    ListScreenFixture::TearDown();
  }
  // Making the screen from JSON also exercises the request's decoding and the installed maker. The
  // folder name sits in a JSON text inside the JSON. The cast yields null if the registry made
  // another type; the assertion then leaves open() only, and the calling test goes on.
  void open() {
    screen = std::dynamic_pointer_cast<CreateResAreaViewController>(
        ScreenMakers::make(CreateResAreaRequest::fromJson(Json{{"resUID", "f7"},
                                                                {"cateIdStr", "100000017"},
                                                                {"resJsonContent", R"({"cfid":7,"folderName":"我的专题"})"}})));
    ASSERT_NE(screen, nullptr);
    push(screen);
  }
  // Follows the album route: sheet, button 0, picker. The edited image is then handed straight to
  // the delegate method, in place of a user choosing one.
  void pick(const UIImagePtr& image) {
    screen->chooseLogo();
    settle();
    ASSERT_NE(screen->actionSheet(), nullptr);
    EXPECT_EQ(screen->actionSheet()->buttonTitleAtIndex(0), "相册");
    screen->actionSheet()->tapButtonAtIndex(0);
    settle();
    auto* picker = dynamic_cast<UIImagePickerController*>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->allowsEditing());
    UIImagePickerMediaInfo info;
    info.editedImage = image;
    screen->didFinishPickingMediaWithInfo(*picker, info);
    // The condition calls settle itself, so each poll gives the dismissal time to progress.
    ASSERT_TRUE(RunLoop::main().runUntil([this] {
      settle(0.1);
      return screen->presentedViewController() == nullptr;
    }, 10)) << "the picker is dismissed";
  }
  // Taps "发布", confirms, and waits for the reply.
  void publish() {
    // A retry starts with requests already filled, so the wait looks for growth instead of a
    // non-empty list. It also checks isSubmitting, because the service records a request before
    // the screen has handled the answer.
    const size_t before = requests.size();
    screen->confirmButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    settle();
    ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
    EXPECT_EQ(UIAlertView::visibleAlert()->message(), CreateResAreaViewController::kReviewText);
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(UIAlertView::visibleAlert()->firstOtherButtonIndex(),
                                                               false);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return requests.size() > before && !screen->isSubmitting(); }, 10));
    settle(0.1);
  }

  // The answer to the next submission; by default it is accepted.
  int status = 200;
  std::string body = R"({"result":1})";
  // What reached the publishing path, oldest first.
  std::vector<FakeService::Request> requests;
  std::shared_ptr<CreateResAreaViewController> screen;
};

TEST(CreateResAreaLogo, TheSquareIsScaledInto180To1024PixelsASide) {
  struct Case {
    int w, h, side;
  };
  // The side is the shorter edge held between 180 and 1024: 3000x2000 gives 2000, cut to 1024;
  // 100x300 gives 100, raised to 180; 180x1024 stays at 180, exactly on the lower limit.
  for (const Case c : {Case{3000, 2000, 1024}, Case{100, 300, 180}, Case{500, 500, 500}, Case{180, 1024, 180},
                       Case{1025, 1025, 1024}}) {
    const auto jpeg = CreateResAreaViewController::logoData(picture(c.w, c.h));
    ASSERT_FALSE(jpeg.empty()) << c.w << "x" << c.h;
    EXPECT_EQ(jpeg[0], 0xFF) << "JPEG";
    auto decoded = UIImage::imageWithData(jpeg);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->pixelWidth(), c.side) << c.w << "x" << c.h;
    EXPECT_EQ(decoded->pixelHeight(), c.side) << c.w << "x" << c.h;
  }
  // Without a picture there is no data, which the caller can tell by the empty result.
  EXPECT_TRUE(CreateResAreaViewController::logoData(nullptr).empty());
}

TEST(CreateResAreaLogo, TheReplyReadsAsTheServiceMeantIt) {
  struct Case {
    std::optional<Json> reply;
    bool published;
    const char* text;
  };
  // Publishing needs result 1 and status 200 together, so result 1 with 404 still fails. The text
  // is msg on success and errorMsg on refusal. A missing text falls back to the fixed one, and an
  // empty msg counts as missing. No reply at all reads as a failure.
  const Case cases[] = {
      {Json{{"result", 1}, {"httpResponseStatusCode", 200}}, true, "发布域成功！"},
      {Json{{"result", 1}, {"msg", ""}, {"httpResponseStatusCode", 200}}, true, "发布域成功！"},
      {Json{{"result", 1}, {"msg", "已提交审核"}, {"httpResponseStatusCode", 200}}, true, "已提交审核"},
      {Json{{"result", 0}, {"errorMsg", "名称已存在"}, {"httpResponseStatusCode", 200}}, false, "名称已存在"},
      {Json{{"result", 0}, {"httpResponseStatusCode", 200}}, false, "发布域失败！"},
      {Json{{"httpResponseStatusCode", 500}}, false, "发布域失败！"},
      {Json{{"result", 1}, {"httpResponseStatusCode", 404}}, false, "发布域失败！"},
      {std::nullopt, false, "发布域失败！"},
  };
  for (const auto& c : cases) {
    const auto outcome = CreateResAreaViewController::readReply(c.reply);
    EXPECT_EQ(outcome.published, c.published) << (c.reply ? c.reply->dump() : "none");
    EXPECT_EQ(outcome.text, c.text) << (c.reply ? c.reply->dump() : "none");
  }
}

TEST_F(CreateResAreaViewTest, WithoutALogoTheFolderIsSentAloneAndASuccessGoesBack) {
  open();
  EXPECT_EQ(screen->titleBar()->title(), "发布域");
  publish();
  ASSERT_EQ(requests.size(), 1u);
  const auto& sent = requests.back();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.queryValue("uid"), "u1");
  EXPECT_EQ(sent.queryValue("circleName"), "我的专题");
  EXPECT_EQ(sent.queryValue("sourceFolderId"), "f7");
  EXPECT_FALSE(sent.queryValue("token").empty()) << "the query is signed";
  // The request may be without parts or have other ones; what matters is that none is named
  // "file".
  EXPECT_TRUE(sent.parts.empty() || std::none_of(sent.parts.begin(), sent.parts.end(),
                                                 [](const auto& part) { return part.name == "file"; }));
  EXPECT_EQ(hintOf(screen->messageView()), "发布域成功！");
  EXPECT_EQ(nav->topViewController(), screen.get()) << "still shown right after the answer";
  // publish() already let 0.1 s pass after the answer, so this brings the total to about 0.6 s,
  // past the delay before the screen goes.
  settle(0.5);
  EXPECT_NE(nav->topViewController(), screen.get()) << "gone 0.4 s later";
}

TEST_F(CreateResAreaViewTest, TheChosenLogoGoesAsOneJpegFileAndARefusalKeepsItForTheRetry) {
  open();
  pick(picture(3000, 2000));
  ASSERT_FALSE(screen->postImageData().empty());
  ASSERT_NE(screen->logoPreview()->image(), nullptr);
  // The preview holds the scaled square, not the 3000x2000 picture that was picked.
  EXPECT_EQ(screen->logoPreview()->image()->pixelWidth(), 1024);
  ui->screenshot(screenshotPath("publish-area-logo.png"));

  // The status stays 200 here, so the refusal comes from result alone and its own text is shown.
  body = R"({"result":0,"errorMsg":"该文件夹已发布"})";
  publish();
  ASSERT_EQ(requests.size(), 1u);
  const auto file = std::find_if(requests[0].parts.begin(), requests[0].parts.end(),
                                 [](const auto& part) { return part.name == "file"; });
  ASSERT_NE(file, requests[0].parts.end());
  EXPECT_EQ(file->fileName, "upfile0.jpg");
  // The uploaded bytes are those the screen holds, with no second encoding in between.
  EXPECT_EQ(std::vector<uint8_t>(file->content.begin(), file->content.end()), screen->postImageData());
  EXPECT_EQ(hintOf(screen->messageView()), "该文件夹已发布");
  settle(0.5);
  EXPECT_EQ(nav->topViewController(), screen.get()) << "a refusal stays";

  // Now the body is no JSON either, so the fixed failure text has to appear. No logo is picked
  // again before this second submission.
  status = 500;
  body = "oops";
  publish();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(std::find_if(requests[1].parts.begin(), requests[1].parts.end(),
                         [](const auto& part) { return part.name == "file"; }),
            requests[1].parts.end())
      << "the retry sends the same logo";
  EXPECT_EQ(hintOf(screen->messageView()), "发布域失败！");
  EXPECT_EQ(nav->topViewController(), screen.get());
}

TEST_F(CreateResAreaViewTest, ACancelledSheetPickerOrReviewSendsNothingAndKeepsTheLogo) {
  open();
  pick(picture(500, 500));
  // A copy taken before the cancelled attempts, to compare with afterwards.
  const auto chosen = screen->postImageData();
  screen->chooseLogo();
  settle();
  screen->actionSheet()->tapButtonAtIndex(screen->actionSheet()->cancelButtonIndex());
  settle();
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  screen->chooseLogo();
  settle();
  screen->actionSheet()->tapButtonAtIndex(0);
  settle();
  auto* picker = dynamic_cast<UIImagePickerController*>(screen->presentedViewController());
  ASSERT_NE(picker, nullptr);
  screen->imagePickerControllerDidCancel(*picker);
  settle();
  EXPECT_EQ(screen->postImageData(), chosen);
  screen->confirmButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  settle();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(UIAlertView::visibleAlert()->cancelButtonIndex(), false);
  // Gives a request sent by mistake time to arrive before the list is checked for being empty.
  settle();
  EXPECT_TRUE(requests.empty());
  ui->screenshot(screenshotPath("publish-area-screen.png"));
}

}  // namespace
