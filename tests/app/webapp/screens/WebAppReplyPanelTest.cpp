/*
 * Exercises the reply panel that belongs to the bar of a hosted web page, together with the praise
 * controls beside it. A command gives the bar its topic, the panel collects text and photos, and
 * submitting sends them to a stubbed service; the reply then reaches local observers, the topic
 * record and the page. The reply level runs through all of this, as it sets the photo limit and
 * who is answered. Keyboard, album, camera and image viewer act on the same photo list and on the
 * switch between text mode and image mode.
 */
#include "app/webapp/screens/group/WebAppReplyPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/group/data/records/TopicInfo.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/group/WebAppPraiseControls.h"
#include "app/webapp/screens/group/WebAppReplyBar.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/TopicImages.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextField.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "platform/ui/UILabel.h"
#include "tests/app/webapp/screens/HostCommandFixture.h"

namespace {

class WebAppReplyPanelTest : public HostCommandFixture {
 protected:
  // Level 0 sends just the command that shows the bar, so the panel answers the topic itself.
  // Another level also aims it at reply R-7. The fixture's open() is called in here, so tests do
  // not call it first. The reference points to the bar's panel.
  WebAppReplyPanel& openTopic(int64_t replyLevel) {
    open();
    command(WebAppCommandTable::kShowTopicReplyBar,
            Json{{"topicInfo", Json{{"id", "T-1"}, {"isPraise", 0}, {"praiseCount", 0}}}, {"groupId", "G-1"}});
    if (replyLevel != 0)
      command(WebAppCommandTable::kTriggerReplyInput,
              Json{{"replyInfo", Json{{"id", "R-7"}, {"creater_name", "LiLei"}}}, {"replyLevel", replyLevel}});
    return *WebAppReplyBar::of(*host).panel();
  }
  // Makes pictures 40, 41, 42 and so on pixels wide, so no two are alike, and returns the
  // addresses under which they were kept.
  static std::vector<std::string> replyPanelPhotos(size_t count) {
    std::vector<std::string> addresses;
    for (size_t i = 0; i < count; ++i)
      addresses.push_back(TopicImages::keepTakenPicture(UIImage::imageWithPixelSize(40 + static_cast<int>(i), 30)));
    return addresses;
  }
};

}  // namespace

TEST(WebAppReplyPanel, TheTextAreaGrowsFrom36To85AndTheRowFrom44To93) {
  const struct {
    // The area is the fitting height held between 36 and 85, and the row adds 8: 10 becomes 36 and
    // 44, 60 stays 60 with a row of 68, and 400 stops at 85 and 93.
    double fitting, area, row;
  } cases[] = {{10, 36, 44}, {36, 36, 44}, {60, 60, 68}, {85, 85, 93}, {400, 85, 93}};
  for (const auto& c : cases) {
    EXPECT_EQ(WebAppReplyPanel::textAreaHeight(c.fitting), c.area) << c.fitting;
    EXPECT_EQ(WebAppReplyPanel::rowHeight(c.fitting), c.row) << c.fitting;
  }
  // The argument is the reply level: nine photos for an answer to the topic, three for a reply to
  // a reply.
  EXPECT_EQ(WebAppReplyPanel::imageLimit(0), 9);
  EXPECT_EQ(WebAppReplyPanel::imageLimit(2), 3);
}

TEST_F(WebAppReplyPanelTest, ThePanelAndItsBarControlsAreBuiltHidden) {
  WebAppReplyPanel& panel = openTopic(0);
  EXPECT_EQ(panel.maskControlView()->alpha(), 0);
  const WebAppPraiseControls& praise = *WebAppReplyBar::of(*host).praise();
  EXPECT_TRUE(praise.praiseButton()->isHidden());
  EXPECT_TRUE(praise.transmitButton()->isHidden());
  EXPECT_TRUE(WebAppReplyBar::of(*host).defaultTextField()->isHidden());
  // A count of zero is shown as empty text, not as "0".
  EXPECT_EQ(praise.praiseCountLabel()->text(), "");
  panel.showReplyInputView();
  EXPECT_EQ(panel.maskControlView()->alpha(), 1);
  EXPECT_EQ(panel.replyInputBar()->frame().size.height, 44);
  // Five lines: the row stops at 93.
  panel.replyInputTextView()->setText("一\n二\n三\n四\n五\n六");
  // Called directly because in UIKit setting the text from code does not report a change to the
  // delegate.
  panel.textViewDidChange(*panel.replyInputTextView());
  EXPECT_EQ(panel.replyInputBar()->frame().size.height, 93);
  EXPECT_TRUE(panel.replyInputPlaceholder()->isHidden());
  panel.dismissReplyInputView();
  EXPECT_EQ(panel.maskControlView()->alpha(), 0);
  // Dismissing empties the text view but keeps the draft apart from it, which is why showing the
  // panel again can restore it.
  EXPECT_EQ(panel.replyInputTextView()->text(), "");
  panel.showReplyInputView();  // the unsent text comes back
  EXPECT_EQ(panel.replyInputTextView()->text(), "一\n二\n三\n四\n五\n六");
}

TEST_F(WebAppReplyPanelTest, NinePhotosHideTheAddTileAndAReplyToAReplyWithFourSendsNothing) {
  // A successful answer is prepared although none should be asked for, so the empty request list
  // at the end is due to the panel's own check.
  service.onJson("/apis/invitation/addReply", Json{{"result", 1}, {"data", {{"replyId", "R-100"}}}});
  WebAppReplyPanel& topicPanel = openTopic(0);
  topicPanel.setCurrentReplyAssertUrlArray(replyPanelPhotos(9));
  topicPanel.setSelectedImgBarView(topicPanel.getCurrentReplyAssertUrlArray());
  // Nine photos fill the limit, so the ninth tile is a photo and no add tile follows.
  EXPECT_EQ(topicPanel.tileCount(), 9u);
  EXPECT_EQ(topicPanel.imageCountBadge()->text(), "9");
  topicPanel.setCurrentReplyAssertUrlArray(replyPanelPhotos(2));
  topicPanel.setSelectedImgBarView(topicPanel.getCurrentReplyAssertUrlArray());
  EXPECT_EQ(topicPanel.tileCount(), 3u);  // two photos and the add tile

  command(WebAppCommandTable::kTriggerReplyInput, Json{{"replyInfo", Json{{"id", "R-7"}}}, {"replyLevel", 1}});
  // Fetched again from the bar, because the second command has given it a new target with a lower
  // limit.
  WebAppReplyPanel& panel = *WebAppReplyBar::of(*host).panel();
  // Four photos are more than this level allows, but setting the list does not shorten it. The
  // limit is enforced when the reply is submitted.
  panel.setCurrentReplyAssertUrlArray(replyPanelPhotos(4));
  panel.showReplyInputView();
  panel.replyInputTextView()->setText("看图");
  panel.submitButtonBepressed();
  ASSERT_TRUE(panel.imageAlert());
  EXPECT_EQ(panel.imageAlert()->message(), WebAppReplyPanel::kTooManyImagesText);
  // The refusal comes before publishing starts, so the button is still usable and the user can
  // correct the reply.
  EXPECT_FALSE(panel.isPublishing());
  EXPECT_TRUE(panel.submitButton()->isEnabled());
  // Choosing to edit keeps all four photos and opens image mode. There are four tiles because the
  // list is beyond the limit and gets no add tile.
  panel.didDismissWithButtonIndex(*panel.imageAlert(), 1);  // "编辑图片"
  EXPECT_TRUE(panel.needImagePanel());
  EXPECT_EQ(panel.maskControlView()->alpha(), 1);
  EXPECT_EQ(panel.tileCount(), 4u);
  EXPECT_TRUE(service.requestsTo("/apis/invitation/addReply").empty());
}

TEST_F(WebAppReplyPanelTest, AReplyToTheTopicGoesOutWithItsPhotoAndTellsTheListsInOrder) {
  service.onJson("/apis/invitation/addReply", Json{{"result", 1}, {"data", {{"replyId", "R-100"}, {"atTo", ""}}}});
  WebAppReplyPanel& panel = openTopic(0);
  std::vector<std::string> order;
  Json last;
  std::vector<NSNotificationCenter::ObserverToken> watch;
  // The name is captured by value: it is a loop variable that is gone when the observer runs, and
  // a reference to it would dangle.
  for (const char* name : {WebAppReplyPanel::kPraiseOrReplyFinished, WebAppReplyPanel::kAddTopReplyFinished,
                           WebAppReplyPanel::kAddSubReplyFinished})
    watch.push_back(NSNotificationCenter::defaultCenter().addObserverForName(name, nullptr, [&, name](const NSNotification& n) {
      order.push_back(name);
      // Some notices may come without a reply, so the last one that carried it is kept.
      if (n.userInfo.is_object() && n.userInfo.contains("lastReplyInfo")) last = n.userInfo["lastReplyInfo"];
    }));
  panel.submitButtonBepressed();  // nothing typed, no photo: nothing happens
  EXPECT_FALSE(panel.isPublishing());
  panel.setCurrentReplyAssertUrlArray(replyPanelPhotos(1));
  panel.showReplyInputView();
  panel.replyInputTextView()->setText("好帖");
  panel.submitButtonBepressed();
  // Both hold as soon as the submit call returns, before the service has answered; the disabled
  // button keeps a second tap from sending the reply twice.
  EXPECT_TRUE(panel.isPublishing());
  EXPECT_FALSE(panel.submitButton()->isEnabled());
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kTriggerReplyInput, 1));
  // The observers refer to order and last, which are local to this test, so they have to go before
  // these do.
  for (auto token : watch) NSNotificationCenter::defaultCenter().removeObserver(token);

  const auto request = service.lastRequest("/apis/invitation/addReply");
  EXPECT_EQ(request.queryValue("topicId"), "T-1");
  EXPECT_EQ(request.formValue("content"), "好帖");
  // The text and the photo travel as separate parts of one request.
  EXPECT_EQ(request.parts.size() >= 2, true);
  // The general notice comes before the specific one, and the notice for sub-replies stays out
  // because the reply was to the topic.
  EXPECT_EQ(order, (std::vector<std::string>{WebAppReplyPanel::kPraiseOrReplyFinished,
                                             WebAppReplyPanel::kAddTopReplyFinished}));
  // The announced reply joins two sources: the content typed here and the id that the service
  // returned.
  EXPECT_EQ(last["content"], "好帖");
  EXPECT_EQ(last["id"], "R-100");
  // The topic was sent without a reply count, so this first reply brings it to 1.
  EXPECT_EQ(WebAppReplyBar::of(*host).topicInfor()->relplyCount, 1);
  // Success clears the photos and the host's reply UUID and enables the button, leaving nothing of
  // this reply for the next one.
  EXPECT_TRUE(panel.getCurrentReplyAssertUrlArray().empty());
  EXPECT_TRUE(host->replyUUID.empty());
  EXPECT_TRUE(panel.submitButton()->isEnabled());
  const Json answer = answers(WebAppCommandTable::kTriggerReplyInput)[0];
  EXPECT_EQ(answer["topicId"], "T-1");
  EXPECT_EQ(Json::parse(answer["jsonResult"].get<std::string>())["data"]["replyId"], "R-100");
}

TEST_F(WebAppReplyPanelTest, PraiseAndWithdrawalReturnTheCountAndAFailureShowsTheServersText) {
  service.onJson("/apis/praise/addPraise", Json{{"result", 1}, {"msg", "ok"}});
  service.onJson("/apis/praise/cancelPraise", Json{{"result", 0}, {"errorMsg", "撤销失败"}});
  openTopic(0);
  WebAppPraiseControls& praise = *WebAppReplyBar::of(*host).praise();
  // The pointer refers to the record the bar itself uses, so changes made by the praise controls
  // can be read through it.
  auto topic = WebAppReplyBar::of(*host).topicInfor();
  praise.triggerPariseEvent();
  praise.triggerPariseEvent();  // ignored while the first runs
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !praise.isPraising(); }, 10));
  EXPECT_EQ(service.requestsTo("/apis/praise/addPraise").size(), 1u);
  EXPECT_TRUE(topic->isPraise);
  EXPECT_EQ(topic->praiseCount, 1);
  EXPECT_EQ(praise.praiseCountLabel()->text(), "1");
  ASSERT_EQ(topic->praiseUserArray.size(), 1u);

  // The same method serves both directions: the topic is praised now, so this call asks for the
  // withdrawal, which the service refuses at first.
  praise.triggerPariseEvent();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !praise.isPraising(); }, 10));
  EXPECT_TRUE(topic->isPraise);  // refused: the state stays
  EXPECT_EQ(topic->praiseCount, 1);
  // Replaces the refusal registered above, so the same withdrawal now succeeds and count, label
  // and user list all go back to empty.
  service.onJson("/apis/praise/cancelPraise", Json{{"result", 1}, {"msg", "ok"}});
  praise.triggerPariseEvent();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !praise.isPraising(); }, 10));
  EXPECT_FALSE(topic->isPraise);
  EXPECT_EQ(topic->praiseCount, 0);
  EXPECT_EQ(praise.praiseCountLabel()->text(), "");
  EXPECT_TRUE(topic->praiseUserArray.empty());
}

TEST_F(WebAppReplyPanelTest, TheRowRidesOnTheKeyboardAndItsGoingClosesThePanelOutsideImageMode) {
  WebAppReplyPanel& panel = openTopic(0);
  // The row's lower edge is what has to meet the keyboard. With a cover 600 high and a keyboard of
  // 216, for example, it must come to rest at 384.
  const auto rowBottom = [&] { return panel.replyInputBar()->frame().origin.y + panel.replyInputBar()->frame().size.height; };
  const double cover = panel.maskControlView()->bounds().size.height;
  // The keyboard and the panel move on the screen's clock.
  const auto until = [&](const std::function<bool()>& done) {
    return RunLoop::main().runUntil([&] {
      settle(0.05);
      return done();
    }, 10);
  };
  // The bar's hidden reply field never edits: it opens the panel for the topic.
  EXPECT_FALSE(WebAppReplyBar::of(*host).defaultTextField()->delegate()->textFieldShouldBeginEditing(
      *WebAppReplyBar::of(*host).defaultTextField()));
  EXPECT_EQ(panel.maskControlView()->alpha(), 1);
  EXPECT_EQ(panel.replyInputPlaceholder()->text(), "回复话题");
  ASSERT_TRUE(until([&] { return panel.keyboardHeight() > 0; })) << "the keyboard rose";
  ASSERT_TRUE(until([&] { return rowBottom() == cover - panel.keyboardHeight(); }));

  // The add-image button: the keyboard goes, the panel stays over the album button.
  panel.addImageButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Image mode has to be on by the time the keyboard goes. Without it the same event would close
  // the panel, as the end of this test shows.
  ASSERT_TRUE(until([&] { return !UIKeyboard::shared().isVisible(); }));
  EXPECT_EQ(panel.maskControlView()->alpha(), 1);
  EXPECT_TRUE(panel.needImagePanel());
  EXPECT_FALSE(panel.albumButton()->isHidden());
  // The camera button depends on the device, so the expected value is asked for and not fixed.
  EXPECT_EQ(panel.cameraButton()->isHidden(),
            !UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
  ASSERT_TRUE(until([&] { return rowBottom() == cover - WebAppReplyPanel::kImageBarHeight; }));

  // Typing again: the keyboard rises and image mode ends with it.
  panel.replyInputTextView()->becomeFirstResponder();
  ASSERT_TRUE(until([&] { return !panel.needImagePanel() && panel.albumButton()->isHidden(); }));
  ASSERT_TRUE(until([&] { return rowBottom() == cover - panel.keyboardHeight(); }));
  // The keyboard going down in text mode closes the panel; the text is kept.
  panel.replyInputTextView()->setText("草稿");
  panel.replyInputTextView()->resignFirstResponder();
  ASSERT_TRUE(until([&] { return panel.maskControlView()->alpha() == 0; }));
  // The draft moves to the bar's field as its placeholder once the panel has closed.
  EXPECT_EQ(WebAppReplyBar::of(*host).defaultTextField()->placeholder(), "草稿");
}

TEST_F(WebAppReplyPanelTest, MentionsAreHighlightedWithTheBlanksAndCommasAfterThem) {
  WebAppReplyPanel& panel = openTopic(0);
  panel.showReplyInputView();
  // One mark per character: '+' in the link colour, '.' in the common grey.
  const struct {
    std::string text;
    std::string marks;
  } cases[] = {
      {"看 @LiLei， 好", "..++++++++."},
      {"@甲,@乙 你们好", "++++++..."},
      {"没有提到谁", "....."},
      {"邮件 a@", "....."},
  };
  const UIColor link = UIColor::colorWithRed(0, 0.6, 1, 1);
  for (const auto& c : cases) {
    panel.replyInputTextView()->setText(c.text);
    panel.textViewDidChange(*panel.replyInputTextView());
    const NSAttributedString& styled = panel.replyInputTextView()->attributedText();
    std::string marks;
    // Runs over characters, not bytes: a Chinese character takes three bytes in UTF-8 but yields
    // one mark.
    for (size_t at = 0; at < styled.length(); ++at) {
      const auto& attributes = styled.attributesAtIndex(at);
      const auto found = attributes.find(NSForegroundColorAttributeName);
      // A character without any colour attribute counts as not highlighted too.
      marks += found != attributes.end() && std::get<UIColor>(found->second) == link ? '+' : '.';
    }
    EXPECT_EQ(marks, c.marks) << c.text;
    EXPECT_EQ(panel.replyInputTextView()->text(), c.text) << "the text itself stays plain";
  }
}

TEST_F(WebAppReplyPanelTest, TheAlbumAndTheCameraFillTheStripWithinTheLimit) {
  PhotoLibraryFixture::addSample();
  WebAppReplyPanel& panel = openTopic(2);  // a reply to a reply: 3 photos at most
  panel.showReplyInputView();
  panel.showAddImgReplyView();
  panel.albumButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto* picker = dynamic_cast<AssetPickerController*>(host->presentedViewController());
  ASSERT_NE(picker, nullptr);
  // The picker is given the limit for this reply level, but the panel does not rely on it, as the
  // longer list below shows.
  EXPECT_EQ(picker->maximumNumberOfSelection(), 3);
  std::vector<AssetPickerEntry> picked;
  for (const char* id : {"IMG_0001", "IMG_0002", "IMG_0003", "IMG_0004"})
    picked.push_back(AssetPickerEntry::ofURL(std::string("assets-library://asset/asset.JPG?id=") + id + "&ext=JPG"));
  // The list is now 0001, the web address, 0002, 0003, 0004. The web address is dropped first and
  // the rest is cut to three, leaving 0001 to 0003. Cutting first would leave two photos, and the
  // checks below would fail.
  picked.insert(picked.begin() + 1, AssetPickerEntry::ofURL("http://pictures.test/a.jpg"));  // no library photo
  picker->delegate()->didFinishPickingAssets(*picker, picked);
  picker->dismissPicker();
  ASSERT_EQ(panel.getCurrentReplyAssertUrlArray().size(), 3u);
  EXPECT_EQ(panel.getCurrentReplyAssertUrlArray()[1], "assets-library://asset/asset.JPG?id=IMG_0002&ext=JPG");
  EXPECT_EQ(panel.tileCount(), 3u) << "the limit reached: no add tile";
  EXPECT_EQ(panel.imageCountBadge()->text(), "3");
  EXPECT_TRUE(panel.albumButton()->isHidden());

  // A photo's tile opens the viewer on the library addresses, deletion allowed; its
  // deletion takes the photo out, the add tile comes back and opens the source sheet.
  panel.didChangeChannel(1, 2);
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    settle(0.01);
    return topStubName() == ImagePreviewRequest::kScreen;
  }, 10));
  const Json viewer = stubsNamed(ImagePreviewRequest::kScreen).back().arguments;
  EXPECT_EQ(viewer["arrPreviewImg"], Json(panel.getCurrentReplyAssertUrlArray()));
  EXPECT_EQ(viewer["curIndex"], 1);
  EXPECT_EQ(viewer["image_url_type"], 2);
  EXPECT_EQ(viewer["deleteHidden"], false);
  nav->popViewControllerAnimated(false);
  // Two photos remain and the add tile returns, so there are three tiles again.
  panel.imagePreviewDidDeleteWithIndex(0);
  ASSERT_EQ(panel.getCurrentReplyAssertUrlArray().size(), 2u);
  EXPECT_EQ(panel.tileCount(), 3u);
  // With photos at 0 and 1, index 2 is now the add tile, so this opens the source sheet and not
  // the viewer.
  panel.didChangeChannel(2, 2);
  ASSERT_TRUE(panel.sourceSheet());
  EXPECT_EQ(panel.sourceSheet()->buttonTitleAtIndex(panel.sourceSheet()->numberOfButtons() - 2), "从相册选择");
  panel.sourceSheet()->dismissWithClickedButtonIndex(panel.sourceSheet()->cancelButtonIndex(), false);

  // A camera shot is kept and joins the photos.
  auto camera = std::make_shared<UIImagePickerController>();
  camera->setSourceType(UIImagePickerControllerSourceTypeCamera);
  UIImagePickerMediaInfo shot;
  shot.originalImage = UIImage::imageWithPixelSize(64, 48);
  panel.didFinishPickingMediaWithInfo(*camera, shot);
  // The shot is not assumed to be in the list at once, hence the wait. It is the third photo, so
  // the add tile goes again and the tile count stays at 3.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return panel.getCurrentReplyAssertUrlArray().size() == 3; }, 10));
  EXPECT_EQ(panel.tileCount(), 3u);
}
