#include "app/forwarding/screens/share/ShareListViewController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/kits/compose/MailComposeSender.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIWindow.h"
#include "app/forwarding/screens/share/ShareListItemView.h"
#include "app/forwarding/screens/share/WeiboAuthorizeViewController.h"
#include "platform/kits/share/WXApiObject.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "tests/app/forwarding/screens/share/ShareAccountsFixture.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

std::string shareListLetters(size_t count) { return std::string(count, 'a'); }

// A picture of random-looking pixels, which JPEG cannot squeeze much.
std::vector<uint8_t> shareListNoisyJpeg(int side) {
  // Scale 1 makes a point a pixel, so side is also the picture's size in pixels.
  UIGraphicsBeginImageContextWithOptions(CGSize{static_cast<CGFloat>(side), static_cast<CGFloat>(side)}, true, 1);
  CGContext* context = UIGraphicsGetCurrentContext();
  uint32_t seed = 12345;
  for (int y = 0; y < side; y += 2) {
    for (int x = 0; x < side; x += 2) {
      // The product wraps at 32 bits, which is defined for unsigned values. The fixed seed gives
      // the same pixels on each run, so the JPEG sizes compared with the thumbnail limit do not
      // drift. The channels start at bit 8 because the lowest bits of such a generator repeat
      // after few steps.
      seed = seed * 1103515245u + 12345u;
      const auto channel = [seed](int shift) { return ((seed >> shift) & 255) / 255.0; };
      context->setFillColor(UIColor::colorWithRed(channel(8), channel(16), channel(24)));
      context->fillRect(CGRect{{static_cast<CGFloat>(x), static_cast<CGFloat>(y)}, {2, 2}});
    }
  }
  const UIImagePtr image = UIGraphicsTakeImageAndEndImageContext();
  return UIImageJPEGRepresentation(*image, 1.0);
}

}  // namespace

TEST(ShareListViewController, CutsThePostTextSoThatTextAndLinkFitAPost) {
  // The part before the digits has 24 characters, so 6 digits make 30 and 14 make 38. The asserts
  // below guard these lengths, as the expected cuts are worked out from them.
  const std::string link30 = "http://s.test/url.ht?id=" + std::string(6, '1');
  const std::string link38 = "http://s.test/url.ht?id=" + std::string(14, '2');
  ASSERT_EQ(Strings::utf16Length(link30), 30u);
  ASSERT_EQ(Strings::utf16Length(link38), 38u);
  // Text, one space and link together may take 139 UTF-16 units. The 30 unit link leaves 139 - 1 -
  // 30 = 108 of the 120 letters; beside the 38 unit link exactly 100 letters fit, so none is lost.
  // The third text already holds the link in capitals: the match ignores case, and the text comes
  // back unchanged. In the last, the emoji's 2 units and 106 letters make up the 108.
  const struct {
    std::string text, link, expected;
  } cases[] = {
      {shareListLetters(120), link30, shareListLetters(108) + " " + link30},
      {shareListLetters(100), link38, shareListLetters(100) + " " + link38},
      {"看 HTTP://S.TEST/URL.HT?ID=111111 吧", link30, "看 HTTP://S.TEST/URL.HT?ID=111111 吧"},
      // Chinese characters count one unit each; an emoji counts two and is never split.
      {"😀" + shareListLetters(120), link30, "😀" + shareListLetters(106) + " " + link30},
  };
  for (const auto& c : cases) {
    const std::string cut = ShareShortLink::cutPostText(c.text, c.link);
    EXPECT_EQ(cut, c.expected) << c.text;
  }
  EXPECT_EQ(Strings::utf16Length(ShareShortLink::cutPostText(shareListLetters(120), link30)), 139u);

  ShareListViewController picture;
  picture.shareMediaType = ShareListViewController::kPictureKind;
  picture.postText = shareListLetters(150);
  picture.shareLink = link30;
  picture.postImageURL = "http://img.test/a.jpg";
  picture.getSharePostTextByMaxShareLength();
  EXPECT_EQ(picture.postText, shareListLetters(150));
  // A picture's short message points to postImageURL although shareLink is set too. Once postText
  // is empty, postDescription takes its place.
  EXPECT_EQ(ShareMessages::shortMessageBody(picture.item()), shareListLetters(150) + "\n链接 http://img.test/a.jpg");
  picture.postText.clear();
  picture.postDescription = "图片";
  EXPECT_EQ(ShareMessages::shortMessageBody(picture.item()), "图片\n链接 http://img.test/a.jpg");
}

TEST(ShareListViewController, AppendsTheProductAndShareIdsOnceAndEncoded) {
  // Each id is looked up on its own and without regard to case. In the third case PRODUCTID is
  // found and keeps its value, so only shareId is added; the fourth has both and stays as it is.
  // In the value "P &1" the space becomes %20 and the ampersand %26, which would otherwise end the
  // field early. Empty input stays empty and gets no ids.
  const struct {
    std::string extra, expected;
  } cases[] = {
      {"", ""},
      {"shareMediaType=0&d=x", "shareMediaType=0&d=x&productId=P%20%261&shareId=S9"},
      {"shareMediaType=0&PRODUCTID=p%20%261", "shareMediaType=0&PRODUCTID=p%20%261&shareId=S9"},
      {"a=1&productId=P%20%261&shareId=S9", "a=1&productId=P%20%261&shareId=S9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShareShortLink::addingProductFields(c.extra, "P &1", "S9"), c.expected) << c.extra;
  }
  // The query is taken as already encoded: %E4%B9%A6 goes through as it is, and its percent signs
  // are not encoded again.
  EXPECT_EQ(ShareShortLink::shortLinkRequestURL("http://m.test", "shareMediaType=3&id=%E4%B9%A6"),
            "http://m.test/apis/other/getUrlHandle.jspx?shareMediaType=3&id=%E4%B9%A6");
}

TEST(ShareListViewController, TakesTheShortLinkOnlyFromAnAnswerThatCounts) {
  // A link needs status 200, a result of 1, as number or string, and an id inside msg. The id
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so reading it through floating point
  // would link to another item. A msg that is plain text, cut off JSON, HTML and an empty body all
  // give no link rather than an error.
  const struct {
    int status;
    std::string body;
    std::optional<std::string> link;
  } cases[] = {
      {200, R"({"result":1,"msg":{"id":123}})", "http://m.test/url.ht?id=123"},
      {200, R"({"result":"1","msg":{"id":9007199254740993}})", "http://m.test/url.ht?id=9007199254740993"},
      {200, R"({"result":0,"msg":{"id":123}})", std::nullopt},
      {200, R"({"result":1,"msg":"亲，出错了"})", std::nullopt},
      {200, "<html>busy</html>", std::nullopt},
      {200, R"({"result":1,"msg":{"id":1)", std::nullopt},
      {200, "", std::nullopt},
      {500, R"({"result":1,"msg":{"id":123}})", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShareShortLink::shortLinkFromAnswer("http://m.test", c.status, c.body), c.link) << c.body;
  }
}

TEST(ShareListViewController, KnowsWhichRouteIsReady) {
  ShareListViewController sheet;
  EXPECT_FALSE(sheet.readyForRoute(ShareListViewController::kWeChatFriendRoute));
  // A failed thumbnail counts as settled, so it does not hold up the share. That is enough for the
  // WeChat friend route, which is ready with an empty shareLink; mail also waits for the link.
  sheet.getThumbImagFaild = true;
  EXPECT_TRUE(sheet.readyForRoute(ShareListViewController::kWeChatFriendRoute));
  EXPECT_FALSE(sheet.readyForRoute(ShareListViewController::kMailRoute));
  sheet.shareLink = "http://m.test/url.ht?id=1";
  EXPECT_TRUE(sheet.readyForRoute(ShareListViewController::kMailRoute));
  ShareListViewController ignoring;
  ignoring.isIgnoreThumbImage = true;
  ignoring.shareLink = "http://page.test/a";
  EXPECT_TRUE(ignoring.readyForRoute(ShareListViewController::kSinaRoute));
}

TEST(ShareListViewController, StoresAThumbnailByItsAddressAndKeepsItUnderTheWeChatLimit) {
  UIDriver ui;
  const std::vector<uint8_t> jpeg = shareListNoisyJpeg(64);
  // The ending of the address decides first, ignoring case and a query: .JPG and .png?x=1 pass,
  // while .gif is refused although its bytes are a good JPEG. With an accepted ending the bytes
  // must still decode as a picture.
  const struct {
    std::string address;
    std::vector<uint8_t> bytes;
    bool stored;
  } cases[] = {
      {"http://img.test/a.JPG", jpeg, true},
      {"http://img.test/a.png?x=1", jpeg, true},
      {"http://img.test/a.gif", jpeg, false},
      {"http://img.test/a.jpg", {'n', 'o', 't'}, false},
      {"", jpeg, false},
  };
  for (const auto& c : cases) {
    ShareListViewController sheet;
    sheet.thumbImageURL = c.address;
    EXPECT_EQ(sheet.storeThumbnail(c.bytes), c.stored) << c.address;
    EXPECT_EQ(sheet.getThumbImagFaild, !c.stored) << c.address;
    // Refused or stored, the thumbnail is settled afterwards, so a bad picture cannot leave the
    // sheet waiting.
    EXPECT_EQ(sheet.thumbnailSettled(), true) << c.address;
  }

  // Data of exactly the limit is returned untouched. These bytes are no picture, so the size must
  // be tested before any decoding.
  std::vector<uint8_t> exact(ShareListViewController::kMaxThumbBytes, 7);
  EXPECT_EQ(ShareMessages::scaleImageIfNeed(exact), exact);
  const std::vector<uint8_t> large = shareListNoisyJpeg(400);
  // Makes sure the input really is over the limit; otherwise the checks below would pass without
  // any scaling.
  ASSERT_GT(large.size(), ShareListViewController::kMaxThumbBytes);
  const std::vector<uint8_t> small = ShareMessages::scaleImageIfNeed(large);
  ASSERT_FALSE(small.empty());
  EXPECT_LE(small.size(), ShareListViewController::kMaxThumbBytes);
  EXPECT_NE(UIImage::imageWithData(small), nullptr);
  // One byte over the limit forces the scaling path, and bytes that cannot be decoded there come
  // back empty, not oversized.
  std::vector<uint8_t> notAPicture(ShareListViewController::kMaxThumbBytes + 1, 7);
  EXPECT_TRUE(ShareMessages::scaleImageIfNeed(notAPicture).empty());
}

TEST(ShareListViewController, WritesTheMailSubjectAndBodyByKind) {
  // Kinds 0 to 2 name the sort of item and leave the title out. Kind 3 and the unknown 9 put the
  // title in book marks, so that form is also the fallback.
  const struct {
    int kind;
    std::string subject;
  } cases[] = {{0, "书院分享—— 图书"}, {1, "书院分享—— 新闻"}, {2, "书院分享—— 期刊"}, {3, "书院分享—— 《红楼梦》"},
               {9, "书院分享—— 《红楼梦》"}};
  for (const auto& c : cases) {
    ShareListViewController sheet;
    sheet.shareMediaType = c.kind;
    sheet.postTitle = "红楼梦";
    EXPECT_EQ(ShareMessages::mailSubject(sheet.item(), "书院"), c.subject) << c.kind;
  }
  ShareListViewController sheet;
  sheet.postTitle = "红楼梦";
  sheet.shareLink = "http://m.test/url.ht?id=5";
  sheet.postText = "好书 http://m.test/url.ht?id=5";
  // The text already ends with the link. The body takes it out of the paragraph, leaving the space
  // before it, and adds it once as an anchor, so the reader does not see it twice.
  EXPECT_EQ(ShareMessages::mailBody(sheet.item()),
            "<html><body><div align=\"center\"><h2>红楼梦</h2></div><p>好书 </p><a "
            "href=\"http://m.test/url.ht?id=5\">http://m.test/url.ht?id=5</a></body></html>");
  sheet.shareMediaType = ShareListViewController::kPictureKind;
  sheet.postImageURL = "http://img.test/p.jpg";
  // A picture's mail uses both addresses: postImageURL for the image shown and shareLink for the
  // anchor after it.
  EXPECT_NE(ShareMessages::mailBody(sheet.item()).find("<span><img src=\"http://img.test/p.jpg\"></span><a href=\"http://m.test/url.ht?id=5\" "
                                  "style=\"display:block;padding-bottom:20px\">"),
            std::string::npos);
}

TEST(ShareListViewController, FetchesTheShortLinkOfAKnownItemFromTheLocalService) {
  RunLoop::main().reset();
  LocalServiceFixture service("qm-share-sheet-links");
  ASSERT_TRUE(service.ok()) << service.error();
  const std::string host = "http://www.search.client.test";
  const struct {
    std::string extra;
    bool linked;
  } cases[] = {{"shareMediaType=3&bookId=42", true}, {"shareMediaType=3&title=%E4%B9%A6", false}};
  for (const auto& c : cases) {
    ShareListViewController sheet;
    sheet.extraInfor = c.extra;
    // Stays empty until the callback runs, which tells "no answer yet" from "answered without a
    // link". The wait below depends on that difference, and its assert guards the dereference.
    std::optional<bool> linked;
    int route = -1;
    sheet.asyGetShareLink(ShareListViewController::kMailRoute, host, [&](int r, bool ok) {
      route = r;
      linked = ok;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return linked.has_value(); }, 20)) << c.extra;
    EXPECT_EQ(*linked, c.linked) << c.extra;
    EXPECT_EQ(route, ShareListViewController::kMailRoute);
    EXPECT_EQ(sheet.shareLink.empty(), !c.linked);
    if (!c.linked) continue;
    EXPECT_TRUE(Strings::hasPrefix(sheet.shareLink, host + "/url.ht?id=")) << sheet.shareLink;
    // The short link leads back to the item.
    HttpRequest follow(sheet.shareLink);
    // With no redirects followed, the 302 itself comes back and its Location can be read;
    // otherwise the answer would be that of the item's page.
    follow.setMaxRedirects(0);
    const HttpResponse answer = HttpClient::shared().send(follow);
    EXPECT_EQ(answer.statusCode, 302);
    EXPECT_TRUE(Strings::contains(answer.headers.value("Location"), "bookId=42"));
  }

  // A cancelled request reports nothing.
  ShareListViewController sheet;
  sheet.extraInfor = "bookId=7";
  bool reported = false;
  sheet.asyGetShareLink(ShareListViewController::kSinaRoute, host, [&](int, bool) { reported = true; });
  // Shows that a request was under way, so the silence after the cancel means something. Running
  // the loop until idle then gives a late callback its chance to appear.
  EXPECT_TRUE(sheet.shortLink().isRunning());
  sheet.shortLink().cancel();
  RunLoop::main().runUntilIdle();
  EXPECT_FALSE(reported);
  RunLoop::main().reset();
}

namespace {

// Counts the sheet's calls and does nothing else: a quit does not remove the sheet, so tests take
// its view out themselves. Holding the presented screen keeps it alive after the tap; null means
// nothing was presented.
struct ShareSheetHost : ShareListViewDelegate {
  void triggerShareListQuiteEvent() override { ++quits; }
  void presentShareComponentViewController(std::shared_ptr<UIViewController> screen) override {
    presented = std::move(screen);
  }
  void dismissShareComponentViewController() override { ++dismissals; }
  int quits = 0, dismissals = 0;
  std::shared_ptr<UIViewController> presented;
};

// Stands in for the mail service: send keeps the draft and reports success before it returns, so
// no mail leaves the test. The availability is fixed at construction, and a test swaps in a second
// sender to change it.
class ShareSheetMailSender : public MailComposeSender {
 public:
  explicit ShareSheetMailSender(bool available) : available_(available) {}
  bool isAvailable() const override { return available_; }
  void send(const MailDraft& draft, const std::string&, Completion completion) override {
    drafts.push_back(draft);
    completion(true, "");
  }
  std::vector<MailDraft> drafts;

 private:
  bool available_;
};

}  // namespace

TEST(ShareListViewController, LaysItsTargetsOverTheHostAndClosesOnCancelOrATapOutside) {
  UIDriver ui;
  auto host = std::make_shared<ShareSheetHost>();
  auto sheet = ShareListViewController::create();
  sheet->setDelegate(host);
  sheet->view()->setFrame(ui.window().bounds());
  ui.window().addSubview(sheet->sharedViewHandle());
  // As the host's showing animation leaves it.
  sheet->view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  sheet->showPanalView();
  ui.advance(0.3);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("share-sheet-targets.png")));

  ASSERT_EQ(sheet->items().size(), 7u);
  // Four columns of 60 points leave 80 for five gaps of 16. Item 1 is in the second column at 16 *
  // 2 + 60 = 92; item 5 is below it, 76 points further down. The seven targets thus fill one row
  // of four and one of three.
  const CGFloat gap = (320 - 240) / 5.0;
  EXPECT_EQ(sheet->items()[1]->frame(), CGRectMake(gap * 2 + 60, 44, 60, 70));
  EXPECT_EQ(sheet->items()[5]->frame(), CGRectMake(gap * 2 + 60, 120, 60, 70));
  EXPECT_EQ(sheet->panelView()->frame().origin.y, ui.window().bounds().size.height - 240);
  for (const auto& target : ShareListViewController::targets()) EXPECT_NE(ui.findView(target.title), nullptr);

  ui.tap(*ui.findView("分享"));  // inside the panel: stays
  EXPECT_EQ(host->quits, 0);
  // A point above the panel. The sheet stays in the window after this first quit, which is why
  // Cancel can still be tapped and brings the count to 2.
  ui.tap(CGPoint{160, 100});
  EXPECT_EQ(host->quits, 1);
  ui.tap(*ui.findView("取消"));
  EXPECT_EQ(host->quits, 2);
  sheet->view()->removeFromSuperview();
}

TEST(ShareListViewController, MailsTheItemThroughTheHostAndClosesAfterTheSuccess) {
  UIDriver ui;
  auto host = std::make_shared<ShareSheetHost>();
  auto sheet = ShareListViewController::create();
  sheet->setDelegate(host);
  sheet->view()->setFrame(ui.window().bounds());
  ui.window().addSubview(sheet->sharedViewHandle());
  sheet->showPanalView();
  sheet->shareMediaType = 3;
  sheet->postTitle = "红楼梦";
  sheet->postText = "一部好书";
  // With the thumbnail ignored and the link given, the mail route is ready at once and the test
  // needs no network.
  sheet->isIgnoreThumbImage = true;
  sheet->shareLink = "http://m.test/url.ht?id=9";

  MFMailComposeViewController::setSender(std::make_shared<ShareSheetMailSender>(false));
  ui.tap(*ui.findView("邮箱"));
  EXPECT_NE(ui.findView(ShareListViewController::kNoMailText), nullptr);
  EXPECT_EQ(host->presented, nullptr);

  auto sender = std::make_shared<ShareSheetMailSender>(true);
  MFMailComposeViewController::setSender(sender);
  ui.advance(3.5);
  ui.tap(*ui.findView("邮箱"));
  auto* composer = dynamic_cast<MFMailComposeViewController*>(host->presented.get());
  ASSERT_NE(composer, nullptr);
  // Searches for the fixed part only, since the subject begins with a name that the sheet
  // supplies.
  EXPECT_EQ(composer->draft().subject.find("分享—— 《红楼梦》") != std::string::npos, true);
  composer->setToRecipients({"reader@example.test"});
  composer->send();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->dismissals == 1; }, 10));
  // Brackets the delay after the dismissal: at 0.45 seconds the success text is up and the host
  // has not been told to quit, and by 1.0 second it has.
  ui.advance(0.45);
  EXPECT_NE(ui.findView(ShareListViewController::kShareSucceededText), nullptr);
  EXPECT_EQ(host->quits, 0);
  ui.advance(0.55);
  EXPECT_EQ(host->quits, 1);
  // The sender is static and would otherwise stay in use for later tests in the same process.
  MFMailComposeViewController::setSender(nullptr);
  sheet->view()->removeFromSuperview();
}

namespace {

// A host that also shows the share component's pages (a Weibo login) on its stack.
struct ShareSheetWeiboHost : ShareSheetHost {
  void pushShareComponentViewController(std::shared_ptr<UIViewController> screen) override {
    pushed.push_back(std::move(screen));
  }
  void popShareComponentViewController() override { ++pops; }
  std::vector<std::shared_ptr<UIViewController>> pushed;
  int pops = 0;
};

// The sheet over the driver's window, its panel up.
struct ShareSheetWeiboStage {
  // Members are destroyed in reverse order, so the sheet and host go before the accounts, and the
  // driver with its window goes last. Keep that order: the constructor's body uses all four.
  UIDriver ui;
  ShareAccountsFixture accounts;
  std::shared_ptr<ShareSheetWeiboHost> host = std::make_shared<ShareSheetWeiboHost>();
  std::shared_ptr<ShareListViewController> sheet = ShareListViewController::create();

  explicit ShareSheetWeiboStage(const std::string& name) : accounts(name) {
    sheet->setDelegate(host);
    sheet->view()->setFrame(ui.window().bounds());
    ui.window().addSubview(sheet->sharedViewHandle());
    // As the host's showing animation leaves it.
    sheet->view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    sheet->showPanalView();
    ui.advance(0.3);
  }
  ~ShareSheetWeiboStage() {
    // The keyboard is shared by the process, so editing ends here before the view leaves the
    // window; a test that stops early would otherwise leave it up for the next.
    sheet->view()->endEditing(true);
    sheet->view()->removeFromSuperview();
  }
  WeiboAuthorizeViewController* lastPage() const {
    // Null both when nothing was pushed and when the latest screen is of another type. The host
    // owns the page, so the pointer lasts as long as its entry in pushed.
    return host->pushed.empty() ? nullptr : dynamic_cast<WeiboAuthorizeViewController*>(host->pushed.back().get());
  }
  // True as soon as the top edge is above the window's bottom, so also while the editor is still
  // moving. Tests that check frames first advance the time.
  bool editorOpen() { return sheet->editor()->frame().origin.y < ui.window().bounds().size.height; }
};

// The text is on screen: some view holds it and neither it nor a parent is hidden or clear.
bool shareSheetShows(const UIDriver& ui, const std::string& text) {
  for (UIView* view : ui.findViewsByText(text)) {
    bool shown = true;
    // Goes up to the root, since one hidden parent hides the view. Alphas are tested one by one
    // and not multiplied: two parents at 0.05 each still count as shown.
    for (UIView* v = view; v; v = v->superview()) shown = shown && !v->isHidden() && v->alpha() > 0.01;
    if (shown) return true;
  }
  return false;
}

Json shareSheetSinaTimeline() {
  const HttpResponse answer = HttpClient::shared().send(HttpRequest(
      "http://open.weibo.vendor.test/2/statuses/user_timeline.json?access_token=" +
      ShareAccountsFixture::clients().sinaWeibo->accessToken));
  // An answer without statuses gives an empty array, so callers can use size() as the number of
  // posts.
  return Json::parse(answer.bodyText(), nullptr, false).value("statuses", Json::array());
}

}  // namespace

TEST(ShareListViewController, AnUnboundWeiboLogsInThroughTheHostThenTheEditorPostsWhatIsTyped) {
  ShareSheetWeiboStage stage("qm-share-sheet-weibo");
  ASSERT_TRUE(stage.accounts.ok()) << stage.accounts.error();
  auto& sheet = *stage.sheet;
  sheet.shareMediaType = 3;
  sheet.postTitle = "红楼梦";
  sheet.postText = "一部好书";
  sheet.isIgnoreThumbImage = true;
  sheet.shareLink = "http://m.client.test/url.ht?id=9";

  // Not bound: the platform's page goes to the host, the targets stay.
  stage.ui.tap(*stage.ui.findView("新浪微博"));
  WeiboAuthorizeViewController* page = stage.lastPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ShareAccountsFixture::finishOnPage(*page));
  // Waits in two steps: the client gets its login first, and the host is asked to take the page
  // away as a separate call that may come later.
  ASSERT_TRUE(RunLoop::main().runUntil([] { return ShareAccountsFixture::isValid(weiboCommom::kSina); }, 20));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stage.host->pops == 1; }, 20));
  EXPECT_EQ(weiboCommom::readAuthorizeData(weiboCommom::kSina).value_or(weiboCommom::Record{})[weiboCommom::kUserID],
            "5000001");
  // The login does not go on to the editor by itself. The person is back at the targets and has to
  // tap again.
  EXPECT_FALSE(stage.editorOpen());
  EXPECT_EQ(sheet.panelView()->frame().origin.y, stage.ui.window().bounds().size.height - 240);

  // Bound: the second tap opens the editor over the keyboard.
  stage.ui.tap(*stage.ui.findView("新浪微博"));
  stage.ui.advance(0.5);
  ASSERT_TRUE(stage.editorOpen());
  EXPECT_TRUE(sheet.sinaEnabled);
  EXPECT_FALSE(sheet.tencentEnabled || sheet.renrenEnabled);
  EXPECT_EQ(sheet.editor()->editorTitle()->text(), "新浪微博");
  // The host gave the link: no preparation ran, so the text is as the host set it.
  EXPECT_EQ(sheet.editor()->editorView()->text(), "一部好书");
  // The counter shows 140 less the characters typed: 140 - 4 = 136 here, and 138 once two are
  // deleted.
  EXPECT_EQ(sheet.editor()->editorCounter()->text(), "还可以输入136字");
  // The editor is 164 points high and rests directly on the keyboard, while the panel has moved
  // below the window.
  EXPECT_EQ(sheet.editor()->frame().origin.y,
            stage.ui.window().bounds().size.height - 164 - UIKeyboard::shared().frame().size.height);
  EXPECT_GE(sheet.panelView()->frame().origin.y, stage.ui.window().bounds().size.height);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("share-sheet-editor.png")));

  // The person shortens the text: the post carries what is left.
  for (int i = 0; i < 2; ++i) UIKeyboard::shared().deleteBackward();
  const std::string shortened = sheet.editor()->editorView()->text();
  ASSERT_EQ(shortened, "一部");
  EXPECT_EQ(sheet.editor()->editorCounter()->text(), "还可以输入138字");
  stage.ui.tap(*stage.ui.findView(ShareListViewController::kSubmitTitle));
  EXPECT_NE(stage.ui.findView(ShareListViewController::kSubmittingText), nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return stage.ui.findView(ShareListViewController::kShareSucceededText) != nullptr; }, 20));
  const Json statuses = shareSheetSinaTimeline();
  ASSERT_EQ(statuses.size(), 1u);
  // The post equals what was left in the editor; the link is not added to it on the way out.
  EXPECT_EQ(statuses[0]["text"], shortened);
  EXPECT_EQ(stage.host->quits, 0);
  stage.ui.advance(0.55);
  EXPECT_EQ(stage.host->quits, 1);
}

TEST(ShareListViewController, APictureTextOpensOverLongAndARepeatedPostSaysSo) {
  ShareSheetWeiboStage stage("qm-share-sheet-picture");
  ASSERT_TRUE(stage.accounts.ok()) << stage.accounts.error();
  ASSERT_TRUE(ShareAccountsFixture::bindDirectly(weiboCommom::kSina));
  auto& sheet = *stage.sheet;
  sheet.shareMediaType = ShareListViewController::kPictureKind;
  sheet.postText = shareListLetters(150);
  sheet.postImageData = UIImagePNGRepresentation(*UIImage::imageWithPixelSize(4, 4));
  sheet.isIgnoreThumbImage = true;
  sheet.shareLink = "http://m.client.test/url.ht?id=10";
  stage.ui.tap(*stage.ui.findView("新浪微博"));
  stage.ui.advance(0.5);
  ASSERT_TRUE(stage.editorOpen());
  EXPECT_EQ(sheet.editor()->editorView()->text(), shareListLetters(150)) << "a picture's text is never cut";
  // 140 - 150 = -10. While over the limit typing is refused, so the counter stays, but deleting
  // works and gives 140 - 149 = -9.
  EXPECT_EQ(sheet.editor()->editorCounter()->text(), "还可以输入-10字");
  UIKeyboard::shared().typeText("a");
  EXPECT_EQ(sheet.editor()->editorCounter()->text(), "还可以输入-10字");
  UIKeyboard::shared().deleteBackward();
  EXPECT_EQ(sheet.editor()->editorCounter()->text(), "还可以输入-9字");

  // The platform already holds this text: "您已经分享过了哦", the editor stays for another try.
  ShareAccountsFixture::clients().sinaWeibo->postStatus(shareListLetters(149));
  // The platform must hold the 149 letters, the editor's text after the deletion, before the sheet
  // submits the same. Without the wait the sheet's post could arrive first and be accepted.
  ASSERT_TRUE(RunLoop::main().runUntil([] { return shareSheetSinaTimeline().size() == 1; }, 20));
  sheet.setDelegate(stage.host);
  stage.ui.tap(*stage.ui.findView(ShareListViewController::kSubmitTitle));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return stage.ui.findView(ShareListViewController::kRepeatedPostText) != nullptr; }, 20));
  EXPECT_TRUE(stage.editorOpen());
  EXPECT_EQ(stage.host->quits, 0);
}

TEST(ShareListViewController, AFailedSinaLoginSaysSoAQuarterSecondLaterATencentCancelSaysNothing) {
  ShareSheetWeiboStage stage("qm-share-sheet-logins");
  ASSERT_TRUE(stage.accounts.ok()) << stage.accounts.error();
  stage.sheet->isIgnoreThumbImage = true;
  stage.sheet->shareLink = "http://m.client.test/url.ht?id=11";
  stage.ui.tap(*stage.ui.findView("新浪微博"));
  ASSERT_NE(stage.lastPage(), nullptr);
  ShareAccountsFixture::clients().sinaWeibo->didFailWithErrorInfo({{"error", "invalid_client"}, {"error_code", "21324"}});
  // The two short steps bracket the quarter second: nothing is visible at 0.2 seconds, and the
  // text is there at 0.3.
  stage.ui.advance(0.2);
  EXPECT_FALSE(shareSheetShows(stage.ui, ShareListViewController::kAuthorizeFailedText));
  stage.ui.advance(0.1);
  EXPECT_TRUE(shareSheetShows(stage.ui, ShareListViewController::kAuthorizeFailedText));
  stage.ui.advance(3);
  EXPECT_FALSE(shareSheetShows(stage.ui, ShareListViewController::kAuthorizeFailedText));

  stage.ui.tap(*stage.ui.findView("腾讯微博"));
  // The host drops no page from its list, so the Sina page is still the first entry and Tencent's
  // is the second.
  ASSERT_EQ(stage.host->pushed.size(), 2u);
  ShareAccountsFixture::clients().tencentWeibo->didCancelAuthorizeView();
  // Half a second is longer than the delay seen for Sina above, so a message for the cancel would
  // have shown by now.
  stage.ui.advance(0.5);
  EXPECT_FALSE(shareSheetShows(stage.ui, ShareListViewController::kAuthorizeFailedText));
  EXPECT_FALSE(stage.editorOpen());
}

TEST(ShareListViewController, ABookWithoutItsThumbnailGoesToSinaByAddressAndToTencentAsText) {
  ShareSheetWeiboStage stage("qm-share-sheet-book");
  ASSERT_TRUE(stage.accounts.ok()) << stage.accounts.error();
  ASSERT_TRUE(ShareAccountsFixture::bindDirectly(weiboCommom::kSina));
  ASSERT_TRUE(ShareAccountsFixture::bindDirectly(weiboCommom::kTencent));
  auto& sheet = *stage.sheet;
  sheet.shareMediaType = ShareListViewController::kBookKind;
  sheet.postText = "三体";
  sheet.extraInfor = "shareMediaType=0&bookId=42";
  sheet.thumbImageURL = "http://m.client.test/covers/missing.png";
  // The preparations: no thumbnail, then the short link, then the editor.
  stage.ui.tap(*stage.ui.findView("新浪微博"));
  // No link was given, so the tap first runs the preparations over the network and the editor
  // opens only after them. Its text then has the short link added after the title.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stage.editorOpen(); }, 20));
  EXPECT_TRUE(sheet.getThumbImagFaild);
  EXPECT_TRUE(Strings::hasPrefix(sheet.editor()->editorView()->text(), "三体 http://")) << sheet.editor()->editorView()->text();
  stage.ui.advance(0.5);
  stage.ui.tap(*stage.ui.findView(ShareListViewController::kSubmitTitle));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return stage.ui.findView(ShareListViewController::kShareSucceededText) != nullptr; }, 20))
      << [&] {
           // Evaluated only when the wait fails; it then lists the requests the service answered,
           // which shows how far the post got.
           std::string lines;
           for (const auto& line : stage.accounts.requestLines()) lines += line + "\n";
           return lines;
         }();
  EXPECT_TRUE(stage.accounts.requested("/2/statuses/upload_url_text.json"));
  EXPECT_EQ(shareSheetSinaTimeline().size(), 1u);

  // A new sheet of the same book: Tencent gets the text alone.
  stage.ui.advance(1);
  auto tencentSheet = ShareListViewController::create();
  tencentSheet->setDelegate(stage.host);
  tencentSheet->view()->setFrame(stage.ui.window().bounds());
  stage.ui.window().addSubview(tencentSheet->sharedViewHandle());
  tencentSheet->showPanalView();
  tencentSheet->shareMediaType = ShareListViewController::kBookKind;
  tencentSheet->postText = "三体";
  // Set by hand to the state the first sheet reached. With the thumbnail settled and the link
  // copied, no preparation is needed.
  tencentSheet->getThumbImagFaild = true;
  tencentSheet->thumbImageURL = sheet.thumbImageURL;
  tencentSheet->shareLink = sheet.shareLink;
  // Calls the steps directly, because the first sheet is still in the window with the same titles
  // and a search by text could find its buttons.
  tencentSheet->tryShareToTencentWeiBo();
  stage.ui.advance(0.5);
  tencentSheet->shareToWeibo();
  // Waits for either address, so a post by the wrong one fails in the checks below and not by
  // running out of time. The path is matched between spaces, so /api/t/add does not match
  // /api/t/add_pic.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return stage.accounts.requested("/api/t/add") || stage.accounts.requested("/api/t/add_pic"); }, 20));
  EXPECT_TRUE(stage.accounts.requested("/api/t/add"));
  EXPECT_FALSE(stage.accounts.requested("/api/t/add_pic"));
  // The stage's destructor cleans up its own sheet only, so this one has to be taken down here.
  tencentSheet->view()->endEditing(true);
  tencentSheet->view()->removeFromSuperview();
}

TEST(ShareListViewController, BuildsTheWeChatMessageOfEachKind) {
  const std::string link = "http://m.client.test/url.ht?id=5";
  // Kind 3 depends on the scene: an app object for a session, a web page for the timeline. A web
  // page stays a page in a session, and a picture stays an image on the timeline.
  const struct {
    int kind;
    int scene;
    const char* expectedObject;  // "app", "page" or "image"
  } cases[] = {
      {3, WXSceneSession, "app"},
      {3, WXSceneTimeline, "page"},
      {ShareListViewController::kWebPageKind, WXSceneSession, "page"},
      {ShareListViewController::kPictureKind, WXSceneTimeline, "image"},
  };
  for (const auto& c : cases) {
    ShareListViewController sheet;
    sheet.shareMediaType = c.kind;
    sheet.postTitle = "红楼梦";
    sheet.postText = "一部好书";
    sheet.postDescription = "短";
    sheet.extraInfor = "shareMediaType=3&bookId=42";
    // The app object carries the item in extInfo, so its request is built without a short link.
    sheet.shareLink = c.kind == 3 && c.scene == WXSceneSession ? "" : link;
    sheet.postImageData = {1, 2, 3};
    sheet.thumbImageData = shareListNoisyJpeg(160);
    const SendMessageToWXReq request = sheet.weChatRequest(c.scene);
    ASSERT_NE(request.message, nullptr);
    EXPECT_FALSE(request.bText);
    EXPECT_EQ(request.scene, c.scene);
    EXPECT_EQ(request.message->title, "红楼梦");
    EXPECT_LE(request.message->thumbData.size(), ShareListViewController::kMaxThumbBytes) << c.kind;
    EXPECT_FALSE(request.message->thumbData.empty());
    const std::string object = c.expectedObject;
    if (object == "app") {
      auto* app = dynamic_cast<WXAppExtendObject*>(request.message->mediaObject.get());
      ASSERT_NE(app, nullptr);
      // The item's own fields come first and unchanged, followed by the product and share ids.
      // Their values are left open here.
      EXPECT_TRUE(Strings::hasPrefix(app->extInfo, "quillmarshare://info?shareMediaType=3&bookId=42&productId="))
          << app->extInfo;
      EXPECT_NE(app->extInfo.find("&shareId="), std::string::npos);
      EXPECT_EQ(request.message->description, "一部好书") << "a description under 7 characters gives way";
    } else if (object == "page") {
      auto* page = dynamic_cast<WXWebpageObject*>(request.message->mediaObject.get());
      ASSERT_NE(page, nullptr);
      // The link already has a query, so the extra field is joined with an ampersand.
      EXPECT_EQ(page->webpageUrl, link + "&appType=wx");
      if (c.kind == ShareListViewController::kWebPageKind) {
        EXPECT_EQ(request.message->description, "一部好书 " + link);
      }
    } else {
      auto* image = dynamic_cast<WXImageObject*>(request.message->mediaObject.get());
      ASSERT_NE(image, nullptr);
      // The three bytes are no picture, yet they arrive unchanged: the image is passed on without
      // decoding or scaling, unlike the thumbnail, which must fit the limit.
      EXPECT_EQ(image->imageData, std::vector<uint8_t>({1, 2, 3}));
    }
  }
  // Without a thumbnail the app's icon stands in.
  EXPECT_FALSE(ShareMessages::thumbnail({}).empty());
}
