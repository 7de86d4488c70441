// The slide-over composer over a host screen: where its panel rests by style and
// keyboard, how its fields grow, mentions, the picture panel and its counters, the
// album's limit, and a publication against a loopback group service.
#include "app/group/screens/composer/NewTopicReplyView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/composer/TopicComposerPictures.h"
#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/screens/composer/NewTopicReplyViewDelegate.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "tests/app/group/screens/composer/FakeForwardSender.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/TopicImages.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/CameraPictureSource.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/UIPanelDriver.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Records what the composer reports, in order, so a test can check both that a call came and that
// no further one did. A test that needs the presenting callbacks derives from it.
class ComposerHost : public NewTopicReplyViewDelegate {
 public:
  bool didPublishedInNewTopicReplyView(bool success) override {
    outcomes.push_back(success);
    return true;
  }
  void didCancelReply() override { ++cancels; }

  std::vector<bool> outcomes;
  int cancels = 0;
};

// Builds the library address for one picture id. Equal ids give equal addresses, which is how a
// test fills nine places from five pictures.
std::string composerAsset(const char* id) { return std::string("assets-library://asset/asset.JPG?id=") + id + "&ext=JPG"; }

class NewTopicReplyViewTest : public ::testing::Test {
 protected:
  // The pictures come along into the settings' bundle.
  NewTopicReplyViewTest() : settings_(SettingsOverride::serviceHostsAt(service_.baseUrl()), {"images"}) {
    StoreTestHome::signIn("80001", "");
    PhotoLibraryFixture::addSample();
    screen_ = std::make_shared<UIViewController>();
    ui.window().setRootViewController(screen_);
    auto title = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, 320, 64));
    title->setTitle("话题详情");
    screen_->view()->addSubview(title);
    ui.advance(0.3);
  }
  ~NewTopicReplyViewTest() override {
    // The keyboard is shared by the whole process, so it is put away here or the next test would
    // start with it showing. composer_ is null when a test never opened one.
    UIKeyboard::shared().dismiss();
    if (composer_) composer_->removeFromSuperview();
  }

  // A composer of `style`, shown without the keyboard unless `keyboard`.
  NewTopicReplyView& open(int64_t style, bool keyboard = false, int64_t replyLevel = 0) {
    // Replaces the composer held so far, so a reference returned by an earlier open() must not be
    // used after the next one. Tests remove the old composer from its superview first.
    composer_ = NewTopicReplyView::initWithParentViewController(screen_);
    composer_->setDelegate(host_);
    composer_->publication().topicStyle = style;
    composer_->publication().groupId = "1001";
    composer_->publication().topicId = "2002";
    composer_->publication().replyLevel = replyLevel;
    // Picture mode is the opposite of opening with the keyboard. Like the publication's fields it
    // is set before show(), an order the tests that build their own composer keep too.
    composer_->setIsImageInputModel(!keyboard);
    composer_->show();
    ui.advance(0.5);
    // Brings the frames up to date, since the tests read positions and sizes straight after this
    // returns.
    composer_->layoutIfNeeded();
    return *composer_;
  }
  void type(UITextView& field, const std::string& text) {
    // Typed text goes through the shared keyboard, so the field has to hold the focus first. Text
    // from a second call continues what is there; it does not replace it.
    field.becomeFirstResponder();
    ui.advance(0.4);
    UIKeyboard::shared().typeText(text);
    ui.advance(0.2);
    composer_->layoutIfNeeded();
  }
  double panelY() const { return composer_->panel().frame().origin.y; }

  StoreTestHome home_;
  UIDriver ui{DeviceProfile::iPhone5S()};  // 320 × 568
  FakeService service_;
  SettingsOverride settings_;
  std::shared_ptr<UIViewController> screen_;
  std::shared_ptr<ComposerHost> host_ = std::make_shared<ComposerHost>();
  std::shared_ptr<NewTopicReplyView> composer_;
};

}  // namespace

// On the 320 × 568 phone with its 216-point keyboard: the topic layout rests at 165
// and rides the keyboard with its publish bar at 129; the compact reply bar rests at
// the bottom with its picture panel (343) and sits on the keyboard (307).
TEST_F(NewTopicReplyViewTest, ThePanelRestsByStyleAndRidesTheKeyboard) {
  struct Case {
    int64_t style;
    double withoutKeyboard, withKeyboard;
  };
  // Styles 0 and 2 share the topic layout, 1 and 3 the compact one. In both, the keyboard lifts
  // the panel by 36 points: 165 - 129 and 343 - 307.
  for (const Case& c : {Case{0, 165, 129}, Case{2, 165, 129}, Case{1, 343, 307}, Case{3, 343, 307}}) {
    NewTopicReplyView& composer = open(c.style);
    EXPECT_FALSE(UIKeyboard::shared().isVisible()) << "the picture mode opens without a keyboard";
    EXPECT_DOUBLE_EQ(panelY(), c.withoutKeyboard) << c.style;
    // The two fields have different types, so both are cast to the text view they share; the
    // compact styles type in the reply box, the topic styles in the title.
    UITextView& field = c.style == 1 || c.style == 3 ? static_cast<UITextView&>(composer.panel().replyBox())
                                                     : static_cast<UITextView&>(composer.panel().titleField());
    field.becomeFirstResponder();
    ui.advance(0.5);
    ASSERT_TRUE(UIKeyboard::shared().isVisible());
    EXPECT_DOUBLE_EQ(composer.keyboardHeight(), 216);
    EXPECT_DOUBLE_EQ(panelY(), c.withKeyboard) << c.style;
    // The publish bar sits right on the keyboard.
    const CGRect bar = composer.panel().publishBar().convertRectToView(composer.panel().publishBar().bounds(), &composer);
    // The bar's frame is relative to its own parent, hence the conversion to the composer's
    // coordinates above. The keyboard's upper edge lies at 568 - 216 = 352.
    EXPECT_DOUBLE_EQ(CGRectGetMaxY(bar), 568 - 216) << c.style;
    UIKeyboard::shared().dismiss();
    ui.advance(0.5);
    EXPECT_DOUBLE_EQ(panelY(), c.withoutKeyboard) << c.style;
    // Each composer leaves the screen before the next style opens, so that two never lie over each
    // other.
    composer.removeFromSuperview();
  }
  // A reply host typing in the text area keeps the title row's place for it.
  composer_ = NewTopicReplyView::initWithParentViewController(screen_);
  composer_->publication().topicStyle = 1;
  composer_->publication().inputViewStyle = 0;
  // Picture mode was not set this time, and the composer comes up with its text area focused.
  composer_->show();
  ui.advance(0.5);
  EXPECT_TRUE(composer_->panel().replyBox().isHidden());
  EXPECT_FALSE(composer_->panel().textArea().isHidden());
  EXPECT_TRUE(composer_->panel().titleField().isHidden());
  EXPECT_TRUE(composer_->panel().textArea().isFirstResponder());
}

TEST_F(NewTopicReplyViewTest, TheTitleStopsAtThreeLinesAndTheReplyBoxAtNinetyFive) {
  NewTopicReplyView& topic = open(0);
  // Rounded up to whole points, as the expected heights below are multiples of it.
  const double L17 = std::ceil(getDefaultFontWithSize(17)->lineHeight());
  type(topic.panel().titleField(), "第一行\n第二行\n第三行\n第四行");
  EXPECT_DOUBLE_EQ(topic.panel().titleField().frame().size.height, 3 * L17);
  // Every title line after the first is taken from the text area, and growth ends at three lines.
  // If L17 were 21, the title would be 63 high and the text area 42 lower than kTextAreaHeight,
  // although four lines were typed.
  EXPECT_DOUBLE_EQ(topic.panel().textArea().frame().size.height, NewTopicReplyView::kTextAreaHeight - 2 * L17);
  // A single line sits centred in a 44-point row, so half of the unused height stays below the
  // title, followed by 9 points. With an L17 of 21 the text area would begin 11.5 + 9 = 20.5 below
  // the title.
  EXPECT_DOUBLE_EQ(topic.panel().textArea().frame().origin.y, CGRectGetMaxY(topic.panel().titleField().frame()) + (44 - L17) / 2 + 9);
  // Each placeholder follows its own field: typing a title hides the title's and leaves the text
  // area's showing.
  EXPECT_TRUE(topic.panel().titlePlaceholder().isHidden());
  EXPECT_FALSE(topic.panel().textPlaceholder().isHidden());
  topic.removeFromSuperview();

  NewTopicReplyView& reply = open(1, true);
  EXPECT_TRUE(reply.panel().replyBox().isFirstResponder());
  EXPECT_DOUBLE_EQ(reply.panel().replyBox().frame().size.height, 38);
  // The bar is the reply box plus 7 points: 38 + 7 = 45 for one line, and 95 + 7 = 102 once the
  // box has reached its limit.
  EXPECT_DOUBLE_EQ(reply.panel().publishBar().frame().size.height, 45);
  type(reply.panel().replyBox(), "一\n二\n三");
  const double three = reply.panel().replyBox().frame().size.height;
  EXPECT_GT(three, 38);
  EXPECT_LT(three, 95);
  EXPECT_FALSE(reply.panel().replyBox().isScrollEnabled());
  // Added to the three lines already there, this makes eight, more than 95 points can show. Only
  // then does the box begin to scroll; until that point it grows.
  type(reply.panel().replyBox(), "\n四\n五\n六\n七\n八");
  EXPECT_DOUBLE_EQ(reply.panel().replyBox().frame().size.height, 95);
  EXPECT_TRUE(reply.panel().replyBox().isScrollEnabled());
  EXPECT_DOUBLE_EQ(reply.panel().publishBar().frame().size.height, std::ceil(95 + 7.0));
  // The panel moves up as its bar grows, keeping the lower edge on the keyboard: 568 - 216 - 102 =
  // 250.
  EXPECT_DOUBLE_EQ(panelY(), 568 - 216 - std::ceil(95 + 7.0));
}

TEST_F(NewTopicReplyViewTest, MentionsAreLinkedAndTheButtonFollowsWhatIsThere) {
  NewTopicReplyView& composer = open(0);
  EXPECT_FALSE(composer.panel().publishButton().isEnabled());
  EXPECT_EQ(composer.panel().publishButton().backgroundColor(), UIColor::whiteColor());
  type(composer.panel().textArea(), "@林晓，明天见 @王五 好");
  const NSAttributedString& text = composer.panel().textArea().attributedText();
  // Looks up the text colour at one character. A missing colour gives nullopt, which equals
  // neither expected colour, so the check fails instead of reading an absent attribute.
  const auto colourAt = [&text](size_t at) -> std::optional<UIColor> {
    const auto& attributes = text.attributesAtIndex(at);
    const auto found = attributes.find(NSForegroundColorAttributeName);
    if (found == attributes.end()) return std::nullopt;
    return std::get<UIColor>(found->second);
  };
  const UIColor link = UIColor::colorWithRGB255(0, 153, 255);
  const UIColor plain = UIColor::colorWithRGB255(51, 51, 51);
  // Positions count characters, not UTF-8 bytes. The first mention takes 0 to 3, the comma that
  // ends it included; plain text starts at 4, and the second mention starts at 8, after a space at
  // 7.
  for (size_t at : {0u, 1u, 2u, 3u}) EXPECT_EQ(colourAt(at), link) << at;  // "@林晓，"
  EXPECT_EQ(colourAt(4), plain);                                          // "明"
  EXPECT_EQ(colourAt(8), link);                                           // "@王五 "
  EXPECT_EQ(colourAt(12), plain);                                         // "好"
  EXPECT_EQ(composer.composerContent(), "@林晓，明天见 @王五 好") << "mentions stay plain text";
  EXPECT_TRUE(composer.panel().publishButton().isEnabled());
  EXPECT_EQ(composer.panel().publishButton().backgroundColor(), UIColor::colorWithRGB255(0, 153, 255));
}

TEST_F(NewTopicReplyViewTest, PicturePanelCountsAndTheAddTile) {
  NewTopicReplyView& composer = open(0);
  EXPECT_EQ(composer.panel().imageCounter().text(), "0/9");
  EXPECT_TRUE(composer.panel().imageStrip().isHidden());
  EXPECT_FALSE(composer.panel().albumButton().isHidden());
  EXPECT_TRUE(composer.panel().countBadge().isHidden());

  // Five different pictures, four of them listed twice: repeats are not merged, and each entry
  // uses up one of the nine places.
  std::vector<std::string> nine;
  for (const char* id : {"IMG_0001", "IMG_0002", "IMG_0003", "IMG_0004", "IMG_0005", "IMG_0001", "IMG_0002",
                         "IMG_0003", "IMG_0004"})
    nine.push_back(composerAsset(id));
  composer.setSelectedImgBarView(nine);
  const auto addTiles = [&composer] {
    size_t tiles = 0;
    // The add tile is an ordinary strip item, told from the pictures by carrying the very image
    // object that imageAddMore() returns.
    for (const auto& item : composer.panel().imageStrip().itemDataArray())
      tiles += item->image() == composer.panel().imageStrip().imageAddMore() ? 1 : 0;
    return tiles;
  };
  EXPECT_EQ(composer.panel().imageCounter().text(), "9/9");
  EXPECT_EQ(composer.panel().countBadge().text(), "9");
  EXPECT_EQ(composer.panel().imageStrip().itemDataArray().size(), 9u);
  EXPECT_EQ(addTiles(), 0u) << "no add tile at the limit";
  EXPECT_TRUE(composer.panel().albumButton().isHidden());
  EXPECT_TRUE(composer.panel().publishButton().isEnabled()) << "pictures alone are publishable";

  // Takes out the fourth picture, IMG_0004, so IMG_0005 moves up to index 3. One place is free
  // again, which brings back the add tile.
  composer.pictures().didDeleteItemAtIndex(3, 1);
  EXPECT_EQ(composer.panel().imageCounter().text(), "8/9");
  EXPECT_EQ(addTiles(), 1u);
  ASSERT_NE(composer.panel().imageStrip().imageAddMore(), nullptr);
  // An ASSERT, because the next line indexes into the list.
  ASSERT_EQ(composer.publisher()->arrSelectedAssetURL.size(), 8u);
  EXPECT_EQ(composer.publisher()->arrSelectedAssetURL[3], composerAsset("IMG_0005"));

  // Tapping the add tile opens the album for the one picture left.
  composer.pictures().didSelectItemAtIndex(8, 1);
  ui.advance(0.6);
  auto* picker = dynamic_cast<AssetPickerController*>(screen_->presentedViewController());
  ASSERT_NE(picker, nullptr);
  // The album gets the full limit although eight pictures are chosen, because pictures from the
  // library are not taken off it. Only kept pictures of an earlier reply are: 9 - 0 here, 3 - 1 =
  // 2 for the sub-reply below.
  EXPECT_EQ(picker->maximumNumberOfSelection(), 9);
  screen_->dismissViewControllerAnimated(false);
  ui.advance(0.3);
  composer.removeFromSuperview();

  // A sub-reply takes three, less the reply's kept pictures.
  composer_ = NewTopicReplyView::initWithParentViewController(screen_);
  composer_->publication().topicStyle = 3;
  composer_->publication().replyLevel = 1;
  composer_->publication().textContent = "旧的回复";
  // A picture already published with the reply. It counts towards the limit from the start, hence
  // 1/3, but is held in arrOldSelectedImgUrl, apart from the library addresses.
  composer_->publication().arrImgData = Json::array({Json{{"imgUrl", "http://127.0.0.1:9/a"}, {"litimg", "http://127.0.0.1:9/a"}}});
  composer_->setIsImageInputModel(true);
  composer_->show();
  ui.advance(0.5);
  EXPECT_EQ(composer_->panel().imageCounter().text(), "1/3");
  EXPECT_EQ(composer_->panel().replyBox().text(), "旧的回复");
  composer_->pictures().btnAddImagePressed();
  ui.advance(0.6);
  picker = dynamic_cast<AssetPickerController*>(screen_->presentedViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->maximumNumberOfSelection(), 2);
  // What the album hands back: the first nine library addresses.
  std::vector<AssetPickerEntry> picked;
  for (const char* id : {"IMG_0001", "IMG_0002"}) picked.push_back(AssetPickerEntry::ofURL(composerAsset(id)));
  picked.push_back(AssetPickerEntry::ofURL("http://127.0.0.1:9/not-an-asset.jpg"));
  composer_->pictures().didFinishPickingAssets(*picker, picked);
  // Three entries were handed over, but the one that is no library address is dropped. Two new
  // pictures and the kept one fill the limit, 3/3.
  EXPECT_EQ(composer_->publisher()->arrSelectedAssetURL.size(), 2u);
  EXPECT_EQ(composer_->panel().imageCounter().text(), "3/3");
  screen_->dismissViewControllerAnimated(false);
  ui.advance(0.3);

  // A picture opens in the viewer, the kept one first; deleting there removes it.
  composer_->pictures().didSelectItemAtIndex(0, 1);
  ui.advance(0.6);
  auto* preview = dynamic_cast<ImagePreviewViewController*>(screen_->presentedViewController());
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->arrPreviewImg()->size(), 3u);
  EXPECT_EQ(preview->curIndex(), 0);
  // The viewer gets a mixed list, one network picture followed by two library ones, so its type
  // has to allow both.
  EXPECT_EQ(preview->image_url_type(), ImagePreviewViewController::kAssetOrNetworkURLs);
  // Kept pictures come first in the shared numbering, so index 0 empties arrOldSelectedImgUrl and
  // leaves the two library pictures alone.
  composer_->pictures().imagePreviewDidDeleteWithIndex(0);
  EXPECT_EQ(composer_->panel().imageCounter().text(), "2/3");
  EXPECT_TRUE(composer_->publisher()->arrOldSelectedImgUrl.empty());
  screen_->dismissViewControllerAnimated(false);
  ui.advance(0.3);
}

// A new topic with two photos reaches the group service and the composer goes.
TEST_F(NewTopicReplyViewTest, ANewTopicWithTwoPhotosIsPublishedAndTheComposerCloses) {
  service_.onJson("/apis/topic/addTopic", Json{{"result", 1}, {"msg", "发表成功"}, {"data", Json::object()}});
  NewTopicReplyView& composer = open(0, true);
  type(composer.panel().titleField(), "周末春游");
  composer.setSelectedImgBarView({composerAsset("IMG_0001"), composerAsset("IMG_0002")});
  // Lets the panel return to its resting place, so the screenshot shows the pictures instead of
  // the keyboard.
  UIKeyboard::shared().dismiss();
  ui.advance(0.5);
  EXPECT_TRUE(ui.screenshot(screenshotPath("composer-topic-pictures.png", "qm-composer-shots")));
  ui.tap(composer.panel().publishButton());
  // The publication finishes some time after the tap, so the main loop has to run until the host
  // hears the outcome.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !host_->outcomes.empty(); }));
  EXPECT_EQ(host_->outcomes, std::vector<bool>{true});
  EXPECT_EQ(service_.requestCount("/apis/topic/addTopic"), 1u);
  ui.advance(1.0);
  // composer_ still holds the composer, so it can be asked for its superview even after it has
  // left the screen.
  EXPECT_EQ(composer.superview(), nullptr) << "closed after the success";
}

// Forward mode: the card in the pictures' place, the fields quoting a forwarded
// forward, and one share request whose success is broadcast and leads back while
// the composer stays.
TEST_F(NewTopicReplyViewTest, ForwardModeShowsTheCardQuotesTheChainAndSendsTheShareRequest) {
  const Json record = TransmitAttachment::record(
      TransmitAttachment::kTopic,
      {{"title", "春游路线"}, {"content", "周六早上八点在东门集合，带好午饭。"}, {"att_group", {{"name", "摄影小组"}}}});
  auto forwarded = std::make_shared<TopicInfo>();
  forwarded->title = "春游路线";
  // The text of the earlier forward. It is quoted in the text area behind two slashes and the name
  // in createrName, while the title is taken over unchanged.
  forwarded->textContent = "这条路线不错";
  forwarded->createrName = "林晓";
  forwarded->attachmentArray = std::make_shared<Json>(Json::array({record}));
  // Answers every share request with a success and keeps what was sent, so no request to the fake
  // service is needed.
  auto sender = std::make_shared<FakeForwardSender>(Json{{"result", 1}});
  auto broadcasts = std::make_shared<std::vector<Json>>();
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      TopicForwarding::kSuccessNotification, nullptr,
      [broadcasts](const NSNotification& n) { broadcasts->push_back(n.userInfo); });
  // Removes the observer when the test ends, also when a failed ASSERT returns early; otherwise it
  // would stay registered for the tests that follow.
  struct Unobserve {
    NSNotificationCenter::ObserverToken token;
    ~Unobserve() { NSNotificationCenter::defaultCenter().removeObserver(token); }
  } unobserve{token};

  composer_ = NewTopicReplyView::initWithParentViewController(screen_);
  composer_->setDelegate(host_);
  // All of these are filled in before show(), because the card and the quoted fields are expected
  // as soon as the composer is up.
  TopicPublication& p = composer_->publication();
  p.topicStyle = 0;
  p.groupId = "1001";
  p.fromType = TopicPublication::kForwardMode;
  p.transmitedObject = TransmitAttachment::itemList(record);
  p.transmitedTopic = forwarded;
  p.transmitDestinationType = TopicForwarding::kToGroups;
  p.tag = 0;
  p.forwardSender = sender;
  composer_->setIsImageInputModel(true);
  composer_->show();
  ui.advance(0.5);
  composer_->layoutIfNeeded();
  NewTopicReplyView& composer = *composer_;

  EXPECT_TRUE(composer.panel().imagePanel().isHidden());
  ASSERT_FALSE(composer.transmitPanel().isHidden());
  // Asks the card itself for its height at 300 points, the 320 of the screen less 10 on each side.
  // The panel around it is 10 points taller and starts 30 below the top of the picture panel it
  // stands in for.
  const double h = TransmitInfoView::contentViewMiniHeightWithAttachment(record, 300);
  const CGRect panel = composer.transmitPanel().frame();
  EXPECT_EQ(panel.origin.x, 10);
  EXPECT_EQ(panel.origin.y, composer.panel().imagePanel().frame().origin.y + 30);
  EXPECT_EQ(panel.size.width, 300);
  EXPECT_EQ(panel.size.height, h + 10);
  EXPECT_EQ(composer.transmitInfoView().frame(), CGRectMake(0, 0, 300, h));
  EXPECT_EQ(composer.transmitInfoView().attachmentType(), TransmitAttachment::kTopic);
  EXPECT_EQ(composer.panel().titleField().text(), "春游路线");
  EXPECT_EQ(composer.panel().textArea().text(), "//林晓：这条路线不错");
  // What the user types later stays through the next layout passes.
  composer.panel().titleField().setText("路线");
  composer.setNeedsLayout();
  // Forces another layout pass: the quotation fills the fields once, and a repeat would overwrite
  // the edited title.
  composer.layoutIfNeeded();
  EXPECT_EQ(composer.panel().titleField().text(), "路线");
  EXPECT_TRUE(composer.panel().publishButton().isEnabled());
  // The text area takes the keyboard; the card shows under the publish bar once it goes.
  UIKeyboard::shared().dismiss();
  ui.advance(0.5);
  EXPECT_EQ(panelY(), 165);
  EXPECT_TRUE(ui.screenshot(screenshotPath("composer-forward-card.png", "qm-composer-shots")));

  ui.tap(composer.panel().publishButton());
  // saveDestinationInfos is one of the steps after a successful answer, so once it has been
  // counted the request's data is complete and can be read.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return sender->saves == 1; }));
  // The edited title is sent, not the forwarded one, together with the quotation exactly as it
  // stands in the text area.
  EXPECT_EQ(sender->append(), (Json{{"title", "路线"}, {"content", "//林晓：这条路线不错"}}));
  // Going back happens only after this delay, so it is let pass before backs is checked.
  ui.advance(TopicForwarding::kBackAfterSuccess);
  EXPECT_EQ(sender->backs, 1);
  ASSERT_EQ(broadcasts->size(), 1u);
  EXPECT_EQ(broadcasts->at(0), (Json{{"tag", 0}, {"result", 1}, {"aid", ""}, {"msg", "转发成功"}}));
  EXPECT_EQ(host_->outcomes, std::vector<bool>{}) << "a forward is no publication of the host's";
  EXPECT_NE(composer.superview(), nullptr) << "going back removes the screen that holds it";
}

TEST_F(NewTopicReplyViewTest, ACompactReplyOnTheKeyboard) {
  // Built by hand because the placeholder has to be set before show(), which open() leaves no room
  // for. Without picture mode this composer starts with the keyboard.
  NewTopicReplyView& reply = [&]() -> NewTopicReplyView& {
    composer_ = NewTopicReplyView::initWithParentViewController(screen_);
    composer_->publication().topicStyle = 1;
    composer_->setTextContentPlaceholder("回复 李四");
    composer_->show();
    ui.advance(0.5);
    return *composer_;
  }();
  EXPECT_EQ(reply.panel().replyPlaceholder().text(), "回复 李四");
  type(reply.panel().replyBox(), "好的，@李四 我也去");
  EXPECT_TRUE(reply.panel().replyPlaceholder().isHidden());
  UIKeyboard::shared().dismiss();
  ui.advance(0.5);
  // The bar's height is read from its frame because it follows the reply's text. Without the
  // keyboard, the picture panel takes the space below the bar.
  EXPECT_DOUBLE_EQ(panelY(), 568 - reply.panel().publishBar().frame().size.height - NewTopicReplyView::kImagePanelHeight);
  EXPECT_TRUE(ui.screenshot(screenshotPath("composer-reply-bar.png", "qm-composer-shots")));
}

// Shots from the file camera join the pictures by their album address, and when
// the album cannot keep one, the shot itself joins them and still uploads.
TEST_F(NewTopicReplyViewTest, CameraShotsJoinThePicturesAlsoWhenTheAlbumFails) {
  const std::string shot = PhotoLibraryFixture::root() + "/../camera-next.jpg";
  ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(shot, 64, 48));
  // The camera reads its next picture from this file. Together with the authorized status this
  // makes the camera button appear.
  CameraPictureSource::setPictureFile(shot);
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Authorized);
  NewTopicReplyView& composer = open(0);
  EXPECT_FALSE(composer.panel().cameraButton().isHidden());
  // The parameter hides the outer `composer`, so the steps act on whichever composer is passed. A
  // failed ASSERT in here leaves only the lambda, and the test runs on.
  const auto shoot = [&](NewTopicReplyView& composer) {
    ui.tap(composer.panel().cameraButton());
    ui.advance(0.6);
    auto* camera = dynamic_cast<UIImagePickerController*>(screen_->presentedViewController());
    ASSERT_NE(camera, nullptr);
    const size_t before = composer.publisher()->arrSelectedAssetURL.size();
    ASSERT_TRUE(camera->takePicture());
    ui.advance(0.6);
    UIView* use = ui.findView("使用照片");
    ASSERT_NE(use, nullptr) << ui.dumpTree();
    ui.tap(*use);
    // The picture joins the list some time after it is confirmed, so the wait is for the list to
    // grow beyond its earlier size.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer.publisher()->arrSelectedAssetURL.size() > before; }));
    ui.advance(0.6);
  };
  shoot(composer);
  EXPECT_EQ(composer.panel().imageCounter().text(), "1/9");
  EXPECT_FALSE(TopicImages::isTakenPictureAddress(composer.publisher()->arrSelectedAssetURL[0]));

  EXPECT_TRUE(composer.panel().cameraButton().isHidden()) << "with pictures the add tile leads on";
  composer.removeFromSuperview();

  ALAssetsLibrary::setWritesFailForTesting(true);
  NewTopicReplyView& failing = open(0);
  shoot(failing);
  // This switch is static and outlives the test, so it goes back before the first ASSERT below
  // could end the test early.
  ALAssetsLibrary::setWritesFailForTesting(false);
  ASSERT_EQ(failing.publisher()->arrSelectedAssetURL.size(), 1u);
  EXPECT_TRUE(TopicImages::isTakenPictureAddress(failing.publisher()->arrSelectedAssetURL[0]));
  EXPECT_EQ(failing.panel().imageCounter().text(), "1/9");
  EXPECT_EQ(failing.panel().imageStrip().itemDataArray().size(), 2u) << "the shot and the add tile";
  std::vector<std::string> addresses = failing.publisher()->arrSelectedAssetURL;
  // The shot has no library address, yet asking for upload data by the address it did get still
  // yields one picture.
  EXPECT_EQ(TopicImages::uploadDataWithAssetURLs(addresses).size(), 1u) << "the kept shot uploads";
  failing.removeFromSuperview();

  // A refused camera explains where to allow it; its button lets the host go on.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Denied);
  NewTopicReplyView& refused = open(1);
  ui.tap(refused.panel().cameraButton());
  ui.advance(0.6);
  ASSERT_NE(refused.pictures().cameraAlert(), nullptr);
  EXPECT_EQ(refused.pictures().cameraAlert()->message(), MediaAccess::cameraDeniedMessage());
  EXPECT_NE(MediaAccess::cameraDeniedMessage().find("请在您的设备的“设置-隐私-相机”选项中，允许"), std::string::npos);
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));  // 确定
  ui.advance(0.3);
  // host_ serves every composer in this test, so a count of 1 also shows that the two earlier ones
  // reported no cancel.
  EXPECT_EQ(host_->cancels, 1);
  refused.removeFromSuperview();

  // Without a camera the button never shows.
  CameraPictureSource::setPictureFile(std::string("/nonexistent/camera.jpg"));
  NewTopicReplyView& none = open(0);
  // Refused access is not what hides the button, for the refused composer above still showed it.
  // Here the file behind the camera does not exist.
  EXPECT_TRUE(none.panel().cameraButton().isHidden());
  CameraPictureSource::setPictureFile(std::nullopt);
}

// A photo of the last ten minutes is offered once to a composer opened for pictures.
TEST_F(NewTopicReplyViewTest, TheLatestPhotoIsOfferedOnce) {
  // Taken two minutes ago, well inside the ten-minute span.
  PhotoLibraryFixture::addPicture(PhotoLibraryFixture::kSavedPhotosFolder, "IMG_0100.JPG", 80, 60,
                                  Clock::nowSeconds() - 120);
  NewTopicReplyView& composer = open(1);
  // The newest photo is looked up in the background, so the offer appears some time after the
  // composer.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer.photoOffer().latestPhoto() != nullptr; }));
  ui.advance(0.2);
  EXPECT_FALSE(composer.photoOffer().isHidden());
  EXPECT_NE(ui.findView(NewTopicReplyView::kLatestPhotoText), nullptr);
  // At 568 - 341 = 227 the offer floats above the compact panel, whose resting place is 343.
  EXPECT_DOUBLE_EQ(composer.photoOffer().frame().origin.y, 568 - 341);
  EXPECT_TRUE(ui.screenshot(screenshotPath("composer-reply-latest-photo.png", "qm-composer-shots")));
  ui.tap(composer.photoOffer());
  ui.advance(0.5);
  ASSERT_EQ(composer.publisher()->arrSelectedAssetURL.size(), 1u);
  // Tapping the offer adds its picture directly, without opening the album, and takes the offer
  // off the screen.
  EXPECT_EQ(composer.publisher()->arrSelectedAssetURL[0], composer.photoOffer().imageUrl());
  EXPECT_EQ(composer.photoOffer().superview(), nullptr);
  // The mark is kept in the user defaults, not in the composer, so it still holds for the next one
  // opened below.
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults().boolForKey(NewTopicReplyView::kLatestPhotoSentKey));
  composer.removeFromSuperview();

  // The same photo is not offered again; an old one never is.
  NewTopicReplyView& again = open(1);
  // There is no event to wait for when nothing is offered, so the lookup is simply given time
  // before the check.
  ui.advance(0.5);
  EXPECT_EQ(again.photoOffer().latestPhoto(), nullptr);
  EXPECT_TRUE(again.photoOffer().isHidden());
}

// Made over a plain view, the composer shows in it and puts its album, preview and
// the camera alert's dismissal up through its delegate, which also hears about the
// back gesture.
TEST_F(NewTopicReplyViewTest, OverAPlainViewTheDelegatePresentsItsScreens) {
  // Adds the calls a composer needs when it has no view controller to present from, and keeps the
  // order in which they arrive. Outcomes and cancels are still recorded by ComposerHost.
  struct ViewHost : ComposerHost {
    void presentViewControllerInNewTopicReplyView(const std::shared_ptr<UIViewController>& controller) override {
      presented.push_back(controller);
    }
    void dismissViewControllerInNewTopicReplyView() override { ++dismissals; }
    void pushViewControllerInNewTopicReplyView(const std::shared_ptr<UIViewController>& controller) override {
      pushed.push_back(controller);
    }
    void enableBackGestureInNewTopicReplyView(bool on) override { gestures.push_back(on); }
    std::vector<std::shared_ptr<UIViewController>> presented, pushed;
    int dismissals = 0;
    std::vector<bool> gestures;
  };
  auto host = std::make_shared<ViewHost>();
  auto page = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  screen_->view()->addSubview(page);
  // Made from a view instead of a view controller, so the composer has to pass every screen it
  // wants shown to its delegate.
  composer_ = NewTopicReplyView::create(page);
  composer_->setDelegate(host);
  composer_->publication().topicStyle = 0;
  composer_->publication().groupId = "1001";
  composer_->setIsImageInputModel(true);
  composer_->show();
  ui.advance(0.5);
  NewTopicReplyView& composer = *composer_;
  EXPECT_EQ(composer.superview(), page.get());
  EXPECT_DOUBLE_EQ(composer.panel().frame().origin.y, 165);

  composer.pictures().btnAddImagePressed();
  ASSERT_EQ(host->presented.size(), 1u);
  EXPECT_NE(dynamic_cast<AssetPickerController*>(host->presented[0].get()), nullptr);
  composer.setSelectedImgBarView({composerAsset("IMG_0001")});
  // The album above was handed over to be presented, but the preview is to be pushed. With a
  // parent view controller, the preview was presented as well.
  composer.pictures().didSelectItemAtIndex(0, 1);
  ASSERT_EQ(host->pushed.size(), 1u);
  EXPECT_NE(dynamic_cast<ImagePreviewViewController*>(host->pushed[0].get()), nullptr);

  composer.enableAllView(false);
  composer.enableAllView(true);
  // Locking the composer's views turns the back gesture off and unlocking turns it on again, one
  // call to the delegate for each.
  EXPECT_EQ(host->gestures, (std::vector<bool>{false, true}));

  // The camera exists, as its picture file is set below, but access is refused. That is the
  // combination which leads to the alert.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Denied);
  const std::string shot = PhotoLibraryFixture::root() + "/../plain-camera.jpg";
  ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(shot, 64, 48));
  CameraPictureSource::setPictureFile(shot);
  composer.cameraButtonPressed();
  ui.advance(0.4);
  ASSERT_NE(composer.pictures().cameraAlert(), nullptr);
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));  // 确定
  ui.advance(0.3);
  EXPECT_EQ(host->cancels, 1);
  // Answering the alert reports the cancel and also asks the delegate to dismiss, once each.
  EXPECT_EQ(host->dismissals, 1);
  // The picture file is a static setting, so it is cleared for the tests that follow.
  CameraPictureSource::setPictureFile(std::nullopt);
  composer.removeFromSuperview();
}
