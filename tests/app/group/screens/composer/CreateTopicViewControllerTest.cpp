// The full-screen composer pushed onto a navigation stack: its bar and fields by
// style, the scroll view under the keyboard, the picture grid and its sources, the
// question before a changed edit is left, what a publication announces, the
// group's draft, and forward mode's card, prefill, share request and way back.
#include "app/group/screens/composer/CreateTopicViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/composer/TopicComposerPictures.h"
#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/screens/composer/TopicDrafts.h"
#include "app/group/data/TopicForwarding.h"
#include "app/widgets/TopicImages.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/AssetPicker/AssetViewCell.h"
#include "app/widgets/AssetPicker/AssetViewController.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/CameraPictureSource.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/app/group/screens/composer/FakeForwardSender.h"
#include "tests/app/group/screens/composer/PostedNames.h"
#include "tests/support/FakeService.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

namespace {

std::string fullComposerAsset(const char* id) {
  return std::string("assets-library://asset/asset.JPG?id=") + id + "&ext=JPG";
}

// Puts a plain root page in a navigation stack and pushes the composer above it, so "the screen
// has left" can be read from the top of the stack. Nothing animates by itself: a test moves time
// on with ui.advance, and waits on RunLoop::main() for answers that arrive from the service or
// from storage.
class CreateTopicViewControllerTest : public ::testing::Test {
 protected:
  // The members exist before this body runs, so the sign-in and the sample photos go into the home
  // that home_ has set up. The navigation bar is hidden because the composer draws a bar of its
  // own, 64 points high.
  CreateTopicViewControllerTest() : settings_(SettingsOverride::serviceHostsAt(service_.baseUrl()), {"images"}) {
    StoreTestHome::signIn("80001", "");
    PhotoLibraryFixture::addSample();
    root_ = std::make_shared<UIViewController>();
    navigation_ = UINavigationController::withRootViewController(root_);
    navigation_->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation_);
    ui.advance(0.3);
  }
  // The keyboard and the camera's picture file are shared by the whole process. Without this reset
  // the next test would start with a raised keyboard or with this test's camera.
  ~CreateTopicViewControllerTest() override {
    UIKeyboard::shared().dismiss();
    CameraPictureSource::setPictureFile(std::nullopt);
  }

  // screen_ keeps a popped composer alive, which lets a test read its alert or hint after it has
  // left. The next push replaces screen_, so a reference returned earlier should not be used after
  // that.
  CreateTopicViewController& push(std::shared_ptr<UIViewController> screen) {
    screen_ = std::dynamic_pointer_cast<CreateTopicViewController>(screen);
    EXPECT_NE(screen_, nullptr);
    navigation_->pushViewController(screen, false);
    ui.advance(0.6);
    return *screen_;
  }
  CreateTopicViewController& open(const CreateTopicRequest& request) {
    return push(CreateTopicViewController::create(request));
  }
  static CreateTopicRequest newTopic() {
    CreateTopicRequest request;
    request.groupId = "1001";
    return request;
  }
  // Style 2 edits a reply: it carries a reply id and has no title. Any other style edits the topic
  // itself and has both texts. The tests build on these exact texts, for example "周末春游" with "改"
  // typed after it.
  static CreateTopicRequest edit(int64_t style) {
    CreateTopicRequest request;
    request.groupId = "1001";
    request.topicStyle = style;
    request.topicId = "2002";
    request.replyId = style == 2 ? "3003" : "";
    request.textTitle = style == 2 ? "" : "周末春游";
    request.textContent = "@林晓 周六八点东门集合";
    return request;
  }
  // The shared keyboard types into the field that has the focus, so the focus comes first and the
  // keyboard gets 0.4 s to rise. The text is added to what the field already holds.
  void type(UITextView& field, const std::string& text) {
    field.becomeFirstResponder();
    ui.advance(0.4);
    UIKeyboard::shared().typeText(text);
    ui.advance(0.2);
  }
  bool onTop() const { return navigation_->topViewController() == screen_.get(); }
  // Leaves by the screen's own button, which runs the question about a changed edit and the saving
  // of a draft. The tests that only tidy up call the navigation controller's pop instead.
  void back() {
    ui.tap(screen_->backButton());
    ui.advance(0.6);
  }

  StoreTestHome home_;
  UIDriver ui{DeviceProfile::iPhone5S()};  // 320 × 568
  FakeService service_;
  // Initialized from service_.baseUrl(), so it has to stay declared below service_: members are
  // built in the order of their declaration, whatever the initializer list says.
  SettingsOverride settings_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<UINavigationController> navigation_;
  std::shared_ptr<CreateTopicViewController> screen_;
};

}  // namespace

// Each style names its bar and placeholders, fills its fields and hands the
// keyboard to the field it writes in; a reply's text covers the title field.
TEST_F(CreateTopicViewControllerTest, TheBarAndFieldsFollowTheStyle) {
  struct Case {
    const char* name;
    CreateTopicRequest request;
    const char* barTitle;
    const char* placeholder;
    std::string title, content;
    // Tells which of the two fields should be first responder once the screen has opened; the
    // check below picks the field by it.
    bool contentTakesKeyboard;
  };
  // The request's title names the bar, while textTitle fills the field. With both set, the bar
  // reads "修改公告" and the field still reads "周末春游".
  CreateTopicRequest named = edit(1);
  named.title = "修改公告";
  CreateTopicRequest toNotebook = newTopic();
  toNotebook.fromType = TopicPublication::kForwardMode;
  toNotebook.transmitDestinationType = TopicForwarding::kToNotebooks;
  toNotebook.transmitedObject = Json::object();
  const std::vector<Case> cases = {
      {"new topic", newTopic(), "写笔记", "标题", "", "", false},
      {"forward to a notebook", toNotebook, "新笔记", "标题", "", "", true},
      {"topic edit", edit(1), "编辑话题", "编辑话题", "周末春游", "@林晓 周六八点东门集合", false},
      {"topic edit with its own title", named, "修改公告", "编辑话题", "周末春游", "@林晓 周六八点东门集合", false},
      {"reply edit", edit(2), "编辑回复", "编辑回复", "", "@林晓 周六八点东门集合", true},
  };
  // The screens are opened one after another on the same stack, and each is popped at the end of
  // its pass, so each case starts from the root page with the keyboard down.
  for (const Case& c : cases) {
    CreateTopicViewController& screen = open(c.request);
    EXPECT_EQ(screen.topBar().titleLable().text(), c.barTitle) << c.name;
    EXPECT_EQ(screen.titlePlaceholder().text(), c.placeholder) << c.name;
    EXPECT_EQ(screen.titleField().text(), c.title) << c.name;
    EXPECT_EQ(screen.contentField().text(), c.content) << c.name;
    // A placeholder is expected to show exactly when its field is empty, so its visibility follows
    // from the expected text and needs no column of its own.
    EXPECT_EQ(screen.titlePlaceholder().isHidden(), !c.title.empty()) << c.name;
    EXPECT_EQ(screen.contentPlaceholder().isHidden(), !c.content.empty()) << c.name;
    EXPECT_TRUE((c.contentTakesKeyboard ? screen.contentField() : screen.titleField()).isFirstResponder()) << c.name;
    if (c.request.topicStyle == 2) {
      EXPECT_EQ(screen.contentField().frame().origin.y, screen.titleField().frame().origin.y) << c.name;
    }
    UIKeyboard::shared().dismiss();
    navigation_->popViewControllerAnimated(false);
    ui.advance(0.3);
  }
}

// On the 4-inch phone: the fields over a one-row grid under the 64-point bar; a
// long text grows the content field and the scroll view up to the keyboard, or to
// the bottom once the keyboard goes.
TEST_F(CreateTopicViewControllerTest, TheScrollViewGrowsWithTheTextUpToTheKeyboard) {
  CreateTopicViewController& screen = open(newTopic());
  EXPECT_EQ(screen.defaultTextHeight(), 110);
  ASSERT_NE(screen.imageGrid(), nullptr);
  // The positions add up from the top of the scroll view: the title starts at 4 and is 40 high, so
  // the content starts at 44; with its 110 it ends at 154, where the grid begins. The grid's 85
  // brings the scroll view to 239.
  EXPECT_EQ(screen.contentView().frame().origin.y, 64);
  EXPECT_EQ(screen.titleField().frame(), CGRectMake(12, 4, 300, 40));
  EXPECT_EQ(screen.contentField().frame().origin.y, 44);
  EXPECT_EQ(screen.contentField().frame().size.height, 110);
  const CGRect grid = screen.imageGrid()->frame();
  EXPECT_EQ(grid.origin.y, 154);
  EXPECT_EQ(grid.size.height, 65 + 20) << "four 65-point tiles a row";
  EXPECT_EQ(screen.contentView().frame().size.height, 154 + 85);
  EXPECT_FALSE(screen.publishButton().isEnabled()) << "nothing to publish yet";

  // Sixteen lines are enough to push the content field past the space above the keyboard, which
  // the first check on bottom confirms. With a shorter text the limit on the scroll view's height
  // would not be reached.
  std::string lines;
  for (int i = 0; i < 16; ++i) lines += "第" + std::to_string(i) + "行\n";
  type(screen.contentField(), lines);
  ASSERT_EQ(screen.keyboardHeight(), 216);
  const double bottom = CGRectGetMaxY(screen.contentField().frame());
  EXPECT_GT(bottom, 568 - 64 - 216);
  EXPECT_EQ(screen.imageGrid()->frame().origin.y, bottom);
  // Between bar and keyboard there are 568 - 64 - 216 = 288 points. The frame stops there while
  // contentSize goes on to the end of the grid, so the rest is reached by scrolling.
  EXPECT_EQ(screen.contentView().frame().size.height, 568 - 64 - 216);
  EXPECT_EQ(screen.contentView().contentSize().height, bottom + 85);
  EXPECT_TRUE(screen.publishButton().isEnabled());
  UIKeyboard::shared().dismiss();
  ui.advance(0.5);
  // Without the keyboard the limit is 568 - 64 = 504 points. The scroll view takes the full height
  // of its content if that is less, hence the minimum of the two.
  EXPECT_EQ(screen.contentView().frame().size.height, std::min(bottom + 85, 568.0 - 64));
}

// The grid counts kept and new pictures; its add tile opens the source sheet (the
// camera only where there is one); the album takes what the limit leaves, at most
// nine; deleting brings the add tile back, and the last one the one-row grid.
TEST_F(CreateTopicViewControllerTest, TheGridCountsPicturesAndTheSheetOffersTheSources) {
  // The kept pictures are given as service records with a full and a small address, not as album
  // addresses. The port is a local one, so the test does not depend on the pictures being loaded,
  // only on their number.
  CreateTopicRequest kept = edit(1);
  for (int i = 0; i < 3; ++i) {
    const std::string address = "http://127.0.0.1:9/topic/" + std::to_string(i) + ".jpg";
    kept.arrImgData.push_back(Json{{"imgUrl", address}, {"litimg", address}});
  }
  CreateTopicViewController& editor = open(kept);
  UIKeyboard::shared().dismiss();
  ASSERT_EQ(editor.imageGrid()->itemDataArray().size(), 4u) << "three kept pictures and the add tile";
  // A picture file that does not exist stands for a device without a camera, so the sheet leaves
  // out "拍照" and the album moves up to button 0.
  CameraPictureSource::setPictureFile(std::string("/nonexistent/camera.jpg"));
  // The three kept pictures take the indexes 0 to 2, so index 3 is the add tile. Choosing a lower
  // index would mean a picture.
  editor.pictures().didSelectItemAtIndex(3, 0);
  ui.advance(0.4);
  ASSERT_NE(editor.pictures().sourceSheet(), nullptr);
  ASSERT_EQ(editor.pictures().sourceSheet()->numberOfButtons(), 2) << "no camera: the album and cancel";
  EXPECT_EQ(editor.pictures().sourceSheet()->buttonTitleAtIndex(0), "从相册选择");
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  ui.advance(0.6);
  auto* picker = dynamic_cast<AssetPickerController*>(editor.presentedViewController());
  ASSERT_NE(picker, nullptr);
  // Nine pictures at most, less the three that the topic already has, leaves six for the album.
  EXPECT_EQ(picker->maximumNumberOfSelection(), 6);
  editor.dismissViewControllerAnimated(false);
  ui.advance(0.3);
  navigation_->popViewControllerAnimated(false);
  ui.advance(0.3);

  CreateTopicViewController& screen = open(newTopic());
  UIKeyboard::shared().dismiss();
  screen.pictures().btnAddImagePressed();
  ui.advance(0.6);
  picker = dynamic_cast<AssetPickerController*>(screen.presentedViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->maximumNumberOfSelection(), 9);
  // Twelve entries from only five photos, since the ids repeat after IMG_0005. Nine of them are
  // expected to stay, so the same photo picked again counts as another picture.
  std::vector<AssetPickerEntry> twelve;
  for (int i = 0; i < 12; ++i) {
    const std::string id = "IMG_000" + std::to_string(1 + i % 5);
    twelve.push_back(AssetPickerEntry::ofURL(fullComposerAsset(id.c_str())));
  }
  // An address that is no album asset goes in at position 1. IMG_0002 is later expected in that
  // place, so the foreign address is dropped and uses up none of the nine.
  twelve.insert(twelve.begin() + 1, AssetPickerEntry::ofURL("http://127.0.0.1:9/not-an-asset.jpg"));
  // The picker's answer is handed over directly, which allows more entries than the picker's own
  // limit of nine. This shows that the composer cuts the list itself.
  screen.pictures().didFinishPickingAssets(*picker, twelve);
  screen.dismissViewControllerAnimated(false);
  ui.advance(0.3);
  ASSERT_EQ(screen.publisher()->arrSelectedAssetURL.size(), 9u);
  EXPECT_EQ(screen.publisher()->arrSelectedAssetURL[1], fullComposerAsset("IMG_0002"));
  EXPECT_EQ(screen.imageGrid()->itemDataArray().size(), 9u) << "no add tile at nine";
  // Nine tiles at four a row need three rows: 195 points of tiles, 20 of gaps between them and 20
  // of margin make 235.
  EXPECT_EQ(screen.imageGrid()->frame().size.height, 3 * 65 + 2 * 10 + 20) << "three rows";
  EXPECT_TRUE(screen.publishButton().isEnabled()) << "pictures alone are publishable";

  // The tile count stays at nine because the add tile takes the freed place. The pictures behind
  // the deleted one move up, so IMG_0002 is now at index 0.
  screen.pictures().didDeleteItemAtIndex(0, 0);
  EXPECT_EQ(screen.imageGrid()->itemDataArray().size(), 9u) << "eight pictures and the add tile";
  EXPECT_EQ(screen.publisher()->arrSelectedAssetURL[0], fullComposerAsset("IMG_0002"));
  // Deleting in the preview removes the same way; an index past the pictures is ignored.
  screen.pictures().showImagePreviewView(2);
  ui.advance(0.6);
  auto* preview = dynamic_cast<ImagePreviewViewController*>(navigation_->topViewController());
  ASSERT_NE(preview, nullptr);
  // The preview gets the eight pictures without the add tile, and opens at the index that was
  // asked for.
  EXPECT_EQ(preview->arrPreviewImg()->size(), 8u);
  EXPECT_EQ(preview->curIndex(), 2);
  EXPECT_EQ(preview->image_url_type(), ImagePreviewViewController::kAssetURLs);
  navigation_->popViewControllerAnimated(false);
  ui.advance(0.3);
  // With eight pictures the last valid index is 7, so 8 is the first one past the end and must
  // leave the list as it is.
  screen.pictures().imagePreviewDidDeleteWithIndex(8);
  EXPECT_EQ(screen.publisher()->arrSelectedAssetURL.size(), 8u);
  while (!screen.publisher()->arrSelectedAssetURL.empty()) screen.pictures().imagePreviewDidDeleteWithIndex(0);
  EXPECT_EQ(screen.imageGrid()->itemDataArray().size(), 1u);
  EXPECT_EQ(screen.imageGrid()->frame().size.height, 85) << "back to one row";
  EXPECT_EQ(screen.imageGrid()->frame().origin.x, 0);
  EXPECT_FALSE(screen.publishButton().isEnabled());
}

// With a camera the sheet offers "拍照" first: a shot joins the grid, also when the
// album cannot keep it; a refused camera explains where to allow it.
TEST_F(CreateTopicViewControllerTest, TheCameraShotJoinsTheGridAlsoWhenTheAlbumFails) {
  // The file lies beside the photo library's folder and not in it, so the shot is no album picture
  // until the composer saves it there.
  const std::string shot = PhotoLibraryFixture::root() + "/../full-camera-next.jpg";
  ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(shot, 64, 48));
  CameraPictureSource::setPictureFile(shot);
  // The camera opens only with this permission. The end of the test sets it to Denied and expects
  // an alert in its place.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Authorized);
  CreateTopicViewController& screen = open(newTopic());
  UIKeyboard::shared().dismiss();
  // Takes one picture from the sheet to the grid. The number of pictures is read first and the
  // wait is for more than that, so the same steps serve the first and the second shot.
  const auto shoot = [&] {
    const size_t before = screen.publisher()->arrSelectedAssetURL.size();
    screen.pictures().showActionSheetView();
    ui.advance(0.4);
    ASSERT_NE(screen.pictures().sourceSheet(), nullptr);
    ASSERT_EQ(screen.pictures().sourceSheet()->numberOfButtons(), 3);
    EXPECT_EQ(screen.pictures().sourceSheet()->buttonTitleAtIndex(0), "拍照");
    EXPECT_EQ(screen.pictures().sourceSheet()->buttonTitleAtIndex(1), "从相册选择");
    ASSERT_TRUE(UIPanelDriver::answerPanel(0));
    ui.advance(0.6);
    auto* camera = dynamic_cast<UIImagePickerController*>(screen.presentedViewController());
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->takePicture());
    ui.advance(0.6);
    // Taking the picture only leads to the camera's confirmation page. The shot is handed to the
    // composer after "使用照片" is tapped.
    UIView* use = ui.findView("使用照片");
    ASSERT_NE(use, nullptr) << ui.dumpTree();
    ui.tap(*use);
    // The shot is kept behind the library's serial queue, which may still be reading the
    // album (videos included) on a loaded machine.
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return screen.publisher()->arrSelectedAssetURL.size() > before; }, 60));
    ui.advance(0.6);
  };
  shoot();
  // The album accepted this shot, so the composer refers to it by its album address. The second
  // shot, which the album refuses, keeps an address of the taken-picture kind.
  EXPECT_FALSE(TopicImages::isTakenPictureAddress(screen.publisher()->arrSelectedAssetURL[0]));
  // The switch holds for every write to the library, so it is on for this one shot only and is
  // turned off before anything else runs.
  ALAssetsLibrary::setWritesFailForTesting(true);
  shoot();
  ALAssetsLibrary::setWritesFailForTesting(false);
  ASSERT_EQ(screen.publisher()->arrSelectedAssetURL.size(), 2u);
  EXPECT_TRUE(TopicImages::isTakenPictureAddress(screen.publisher()->arrSelectedAssetURL[1]));
  EXPECT_EQ(screen.imageGrid()->itemDataArray().size(), 3u) << "two shots and the add tile";

  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Denied);
  // The sheet still offers the camera when access is denied. The refusal shows only after "拍照" has
  // been chosen.
  screen.pictures().showActionSheetView();
  ui.advance(0.4);
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));  // 拍照
  ui.advance(0.4);
  ASSERT_NE(screen.pictures().cameraAlert(), nullptr);
  EXPECT_EQ(screen.pictures().cameraAlert()->message(), MediaAccess::cameraDeniedMessage());
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));  // 确定
  ui.advance(0.3);
  EXPECT_TRUE(onTop()) << "closing the alert does nothing else";
}

// Only a changed topic edit asks before it is left; "取消" keeps it with its text.
TEST_F(CreateTopicViewControllerTest, LeavingAnEditAsksOnlyWhenItChanged) {
  open(edit(1));
  back();
  EXPECT_FALSE(onTop()) << "an unchanged edit goes at once";
  // Read through screen_, which still holds the composer after it has been popped.
  EXPECT_EQ(screen_->leaveAlert(), nullptr);

  // The question has two buttons: 0 keeps the edit and 1 gives it up. The same screen is asked
  // twice, so the test also shows that keeping the edit does not use up the question.
  CreateTopicViewController& changed = open(edit(1));
  type(changed.titleField(), "改");
  back();
  ASSERT_NE(changed.leaveAlert(), nullptr);
  EXPECT_EQ(changed.leaveAlert()->message(), "亲，您真的要放弃此次编辑吗？");
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));  // 取消
  ui.advance(0.6);
  EXPECT_TRUE(onTop());
  // The typed character is still behind the original title, so the cancelled question restored or
  // cleared nothing.
  EXPECT_EQ(changed.titleField().text(), "周末春游改");
  back();
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));  // 确定
  ui.advance(0.6);
  EXPECT_FALSE(onTop());

  CreateTopicViewController& reply = open(edit(2));
  type(reply.contentField(), "改");
  back();
  EXPECT_EQ(reply.leaveAlert(), nullptr) << "a reply edit never asks";
  EXPECT_FALSE(onTop());
}

// "发表": an unchanged edit leaves after 0.25 s without a request; a topic edit
// announces itself, then the topic to refresh, then the update, and leaves after
// 0.5 s; a new topic announces only itself; no answer keeps the screen.
TEST_F(CreateTopicViewControllerTest, PublishingAnnouncesWhatWasPublishedAndLeaves) {
  // Records the notifications with these names in the order they are posted. The reply's name is
  // listed although no reply is published here, so that a wrong announcement would show up in the
  // lists compared below.
  PostedNames posted({TopicPublishStyle::kPublishTopicFinished, TopicPublishStyle::kRefreshSingleTopic,
                      TopicPublishStyle::kUpdateTopicFinished, TopicPublishStyle::kUpdateReplyFinished});
  CreateTopicViewController& unchanged = open(edit(1));
  // The two steps stand on either side of the 0.25 s delay: after 0.2 s the screen must still be
  // there, after 0.5 s it must be gone.
  ui.tap(unchanged.publishButton());
  ui.advance(0.2);
  EXPECT_TRUE(onTop());
  ui.advance(0.3);
  EXPECT_FALSE(onTop());
  EXPECT_EQ(service_.requestCount("/apis/topic/updateTopic"), 0u);
  EXPECT_TRUE(posted.posts.empty());

  service_.onJson("/apis/topic/updateTopic", Json{{"result", 1}, {"msg", "修改成功"}, {"data", Json::object()}});
  CreateTopicViewController& edited = open(edit(1));
  type(edited.contentField(), "，带伞");
  ui.tap(edited.publishButton());
  // The wait ends at the first notification, yet all three are expected at once. They have to go
  // out together; one posted later would fail the comparison.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !posted.posts.empty(); }));
  EXPECT_EQ(posted.names(), (std::vector<std::string>{"PublishTopicFinished", "NOTIFICATION_REFRESH_SINGLE_TOPIC",
                                                      "UpdateTopicFinished"}));
  // The refresh carries nothing but the topic's id, whereas the update that follows it also
  // carries the new text.
  EXPECT_EQ(posted.posts[1].second, (Json{{"topicId", "2002"}}));
  EXPECT_EQ(posted.posts[2].second.value("content", ""), "@林晓 周六八点东门集合，带伞");
  EXPECT_EQ(edited.hintBox().message(), "修改成功");
  ui.advance(0.6);
  EXPECT_FALSE(onTop());

  // Cleared so that the edit's three notifications do not count towards the new topic's list.
  posted.posts.clear();
  service_.onJson("/apis/topic/addTopic", Json{{"result", 1}, {"msg", "发表成功"}, {"data", Json::object()}});
  CreateTopicViewController& fresh = open(newTopic());
  type(fresh.titleField(), "新话题");
  ui.tap(fresh.publishButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !posted.posts.empty(); }));
  ui.advance(0.6);
  EXPECT_EQ(posted.names(), std::vector<std::string>{"PublishTopicFinished"});
  EXPECT_FALSE(onTop());

  // Takes the place of the successful answer given for the same path above. The empty body with
  // status 500 leads to the general hint, as there is no message of the service's to show.
  service_.on("/apis/topic/addTopic", FakeService::Answer{500, "", "text/plain", {}});
  CreateTopicViewController& failing = open(newTopic());
  type(failing.titleField(), "断网了");
  ui.tap(failing.publishButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return failing.hintBox().message() == "操作失败"; }));
  // The hint and the end of the publishing are awaited separately, so the test does not rely on
  // their order. The buttons are checked only after both.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !failing.publisher()->isPublishing(); }));
  // Twice the 0.5 s after which a successful publication leaves, so a screen that is going to
  // leave would be gone by now.
  ui.advance(1.0);
  EXPECT_TRUE(onTop());
  EXPECT_EQ(failing.titleField().text(), "断网了");
  EXPECT_TRUE(failing.publishButton().isEnabled());
  EXPECT_TRUE(failing.backButton().isEnabled());
}

// Opened by name for a group, a new topic left with text is there the next time;
// emptied fields delete the draft.
TEST_F(CreateTopicViewControllerTest, ANewTopicLeftWithTextIsTheGroupsNextNewTopic) {
  // Makes the screen available to ScreenMakers under its name. The maker is removed at the end of
  // the test, so that later tests do not find it.
  CreateTopicViewController::install();
  // A draft is found by its group and its style. Both must match what the screen uses for a new
  // topic in group 1001, or the reads below would look at another draft.
  TopicPublication group;
  group.groupId = "1001";
  const TopicPublishStyle& style = TopicPublishStyle::fullScreenStyle(0);
  // Deleting is not finished when the call returns, so the test waits until the draft can no
  // longer be read. Otherwise an old draft could fill the first screen.
  TopicDrafts::deleteDraft(group, style);
  const auto stored = [&] { return TopicDrafts::readDraft(group, style); };
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !stored(); }));

  CreateTopicViewController& first = push(ScreenMakers::make(CreateTopicRequest::kScreen, Json{{"groupId", "1001"}}));
  EXPECT_EQ(ScreenMakers::nameOf(first), "CreateTopicViewController");
  // The blanks around the title are typed to show that they are cut off before storing: the draft
  // holds "读书会" alone.
  type(first.titleField(), "  读书会  ");
  // Writing the list directly goes past the grid and its picker, so the composer has to be told by
  // hand that its pictures have changed.
  first.publisher()->arrSelectedAssetURL = {fullComposerAsset("IMG_0003")};
  first.composerImagesChanged();
  back();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stored().has_value(); }));
  EXPECT_EQ(stored()->title, "读书会");
  EXPECT_EQ(stored()->images, std::vector<std::string>{fullComposerAsset("IMG_0003")});

  CreateTopicViewController& next = push(ScreenMakers::make(CreateTopicRequest::kScreen, Json{{"groupId", "1001"}}));
  // The draft is read in the background and arrives after the screen has opened. The other checks
  // come after this wait because the title and pictures are restored from the same draft.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return next.titleField().text() == "读书会"; }));
  EXPECT_TRUE(next.titlePlaceholder().isHidden());
  EXPECT_EQ(next.publisher()->arrSelectedAssetURL, std::vector<std::string>{fullComposerAsset("IMG_0003")});
  EXPECT_EQ(next.imageGrid()->itemDataArray().size(), 2u);
  // Setting a text from code does not call the delegate as typing does, so the change is reported
  // by hand. The single blank counts as empty, and the draft goes once the picture is removed as
  // well.
  next.titleField().setText(" ");
  next.textViewDidChange(next.titleField());
  next.pictures().imagePreviewDidDeleteWithIndex(0);
  back();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !stored(); }));
  ScreenMakers::removeMaker(CreateTopicRequest::kScreen);
}

// Forward mode draws the item as a card of its kind under the comment, sized by
// the card's own height rule; an item list without records leaves no room for one.
TEST_F(CreateTopicViewControllerTest, ForwardModeDrawsEachKindsCard) {
  struct Case {
    int64_t type;
    const char* key;
  };
  const Case cases[] = {{TransmitAttachment::kTopic, "att_topic"},         {TransmitAttachment::kNote, "att_note"},
                        {TransmitAttachment::kNotice, "att_notice"},       {TransmitAttachment::kNotebook, "att_notebook"},
                        {TransmitAttachment::kResource, "att_resource"},   {TransmitAttachment::kChatCourse, "att_chat_course"},
                        {TransmitAttachment::kRegion, "att_region"},       {TransmitAttachment::kSubject, "att_subject"}};
  for (const Case& c : cases) {
    // One record serves each kind: only the key that holds the body changes with the type. The
    // body has title, content and name together, so the same data can be used for cards that read
    // different fields.
    const Json record = Json{{"attachmentType", c.type},
                             {c.key, {{"title", "春游路线"}, {"content", "周六早上八点在东门集合。"}, {"name", "摄影小组"}}}};
    CreateTopicRequest request = newTopic();
    request.fromType = TopicPublication::kForwardMode;
    request.transmitDestinationType = TopicForwarding::kToGroups;
    request.transmitedObject = TransmitAttachment::itemList(record);
    CreateTopicViewController& screen = open(request);
    ASSERT_EQ(screen.imageGrid(), nullptr);
    ASSERT_NE(screen.transmitInfoView(), nullptr);
    // The width is the screen's 320 points less 10 at either side. The expected height comes from
    // the card's own rule and is not written down here, so a change in the card's layout does not
    // break this test.
    const double h = TransmitInfoView::contentViewMiniHeightWithAttachment(record, 300);
    EXPECT_EQ(screen.transmitInfoView()->attachmentType(), c.type) << c.key;
    EXPECT_EQ(screen.transmitInfoView()->frame(), CGRectMake(0, 0, 300, h)) << c.key;
    const CGRect container = screen.transmitContainer()->frame();
    EXPECT_EQ(container, CGRectMake(10, CGRectGetMaxY(screen.contentField().frame()), 300, h + 10)) << c.key;
    // The field and the card share 198 points: a card of 60 leaves 138 for the text. A card higher
    // than 198 would leave nothing, and the maximum keeps the height from going below 0.
    EXPECT_EQ(screen.contentField().frame().size.height, std::max(110 + 88 - h, 0.0)) << c.key;
    EXPECT_TRUE(screen.publishButton().isEnabled()) << "an item is publishable without text";
    UIKeyboard::shared().dismiss();
    navigation_->popViewControllerAnimated(false);
    ui.advance(0.3);
  }
  // An empty object has no list of attachments, so no card is made. The container closes up to
  // height 0 and the text gets the full 198 points.
  CreateTopicRequest bare = newTopic();
  bare.topicStyle = 3;
  bare.fromType = TopicPublication::kForwardMode;
  bare.topicId = "2002";
  bare.transmitedObject = Json::object();
  CreateTopicViewController& screen = open(bare);
  EXPECT_EQ(screen.transmitContainer()->frame().size.height, 0);
  EXPECT_EQ(screen.contentField().frame().size.height, 110 + 88);
}

// A forwarded forward quotes its chain, a forwarded note its edited text; the
// share request goes out with the texts as typed, its broadcast carries the item's
// source id, and the screen goes back below the forwarding screens on its stack.
TEST_F(CreateTopicViewControllerTest, AForwardQuotesSendsAndGoesBackBelowTheForwardingScreens) {
  // The source id lies inside the subject's settings. It is expected both from getTransmitSourceId
  // and as "aid" in the broadcast after sending.
  const Json subject = TransmitAttachment::record(
      TransmitAttachment::kSubject,
      {{"subjectTitle", "春天的诗"}, {"subjectDescription", "十首写春天的诗，配朗读"}, {"settings", {{"aid", "77"}}}});
  // The topic being forwarded, which is itself a forward. Its title fills the title field, and its
  // author and text become the quote "//林晓：这条路线不错".
  auto forwarded = std::make_shared<TopicInfo>();
  forwarded->title = "春游路线";
  forwarded->textContent = "这条路线不错";
  forwarded->createrName = "林晓";
  forwarded->attachmentArray = std::make_shared<Json>(Json::array({subject}));
  // Answers each share request with success and counts the calls. It is used for both forwards
  // below, so saves is 1 after the first and 2 after the second.
  auto sender = std::make_shared<FakeForwardSender>(Json{{"result", 1}, {"msg", "转发成功"}});
  PostedNames posted({TopicForwarding::kSuccessNotification});

  auto centre = ScreenMakers::make("TransmitCenterViewController");
  auto picker = ScreenMakers::make("TransmitViewController");
  // The composer is pushed on top of these three, which makes the way back visible: the stack must
  // shrink by more than one page.
  navigation_->setViewControllers({root_, centre, picker}, false);
  ui.advance(0.3);
  CreateTopicRequest request = newTopic();
  request.fromType = TopicPublication::kForwardMode;
  request.transmitDestinationType = TopicForwarding::kToGroups;
  request.transmitedObject = TransmitAttachment::itemList(subject);
  request.transmitedTopic = forwarded;
  // A tag of 0 makes the success broadcast go out. The second forward uses -1 and must post
  // nothing.
  request.tag = 0;
  request.forwardSender = sender;
  CreateTopicViewController& screen = open(request);
  EXPECT_EQ(screen.titleField().text(), "春游路线");
  EXPECT_EQ(screen.contentField().text(), "//林晓：这条路线不错");
  EXPECT_TRUE(screen.contentField().isFirstResponder());
  EXPECT_EQ(screen.getTransmitSourceId(), "77");
  UIKeyboard::shared().dismiss();
  ui.advance(0.5);
  EXPECT_TRUE(ui.screenshot(screenshotPath("composer-fullscreen-forward.png", "qm-composer-shots")));

  ui.tap(screen.publishButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return sender->saves == 1; }));
  EXPECT_EQ(sender->append(), (Json{{"title", "春游路线"}, {"content", "//林晓：这条路线不错"}}));
  ASSERT_EQ(posted.posts.size(), 1u);
  EXPECT_EQ(posted.posts[0].second.value("aid", ""), "77");
  // Waits for the screen's own delay and half a second more, in which the pop can finish.
  ui.advance(TopicForwarding::kBackAfterSuccess + 0.5);
  EXPECT_EQ(navigation_->topViewController(), root_.get()) << "below the forwarding centre";
  EXPECT_EQ(sender->backs, 0) << "the screen goes back on its own stack";

  // From the destination picker it goes back below the picker; a note quotes its edit.
  navigation_->setViewControllers({root_, centre, picker}, false);
  ui.advance(0.3);
  // With isJumpBack set, only the picker is skipped and the forwarding centre stays. Without it,
  // as in the first forward, the screen went back below both to the root page.
  request.isJumpBack = true;
  // The topic is taken out of the reused request, so the fields are filled from the "edit" part.
  // The quote then has a blank after the name, not the colon of a quoted topic.
  request.transmitedTopic.reset();
  request.tag = -1;
  request.transmitedObject = Json{{"attachment", Json::array({TransmitAttachment::record(
                                                     TransmitAttachment::kNotebook, {{"title", "读书笔记"}})})},
                                  {"note", Json::object()},
                                  {"edit", {{"editTitle", "读《边城》"}, {"editContent", "翠翠的等待"}, {"createrName", "王老师"}}}};
  CreateTopicViewController& note = open(request);
  EXPECT_EQ(note.titleField().text(), "读《边城》");
  EXPECT_EQ(note.contentField().text(), "//王老师 翠翠的等待");
  EXPECT_EQ(note.getTransmitSourceId(), "") << "a notebook carries no source id here";
  ui.tap(note.publishButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return sender->saves == 2; }));
  ui.advance(TopicForwarding::kBackAfterSuccess + 0.5);
  EXPECT_EQ(navigation_->topViewController(), centre.get()) << "below the destination picker";
  // The one post is still that of the first forward.
  EXPECT_EQ(posted.posts.size(), 1u) << "a tag below 0 broadcasts nothing";
}

// A person writes a new topic, picks two photos in the album through the grid's
// add tile, publishes and is back on the page that opened the screen.
TEST_F(CreateTopicViewControllerTest, TypePickFromTheAlbumPublishAndLeave) {
  service_.onJson("/apis/topic/addTopic", Json{{"result", 1}, {"msg", "发表成功"}, {"data", Json::object()}});
  // Without a camera the sheet's first button is the album, which the answer 0 below relies on.
  CameraPictureSource::setPictureFile(std::string("/nonexistent/camera.jpg"));
  CreateTopicViewController& screen = open(newTopic());
  type(screen.titleField(), "周末春游");
  type(screen.contentField(), "周六早上八点东门集合，@林晓 记得带相机。");
  UIKeyboard::shared().dismiss();
  ui.advance(0.5);
  // Alternates between the real run loop, which delivers background work, and the driver's time,
  // which moves animations. Waiting on only one of them would stall when a condition needs both.
  // It gives up after 200 rounds and returns the condition's last value.
  const auto waitFor = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      RunLoop::main().runUntil(done, 0.02);
      ui.advance(0.05);
    }
    return done();
  };

  // No picture has been chosen yet, so the first tile is the add tile.
  ui.tap(*screen.imageGrid()->itemDataArray().front());  // the add tile
  ui.advance(0.4);
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));  // 从相册选择
  auto* picker = dynamic_cast<AssetPickerController*>(screen.presentedViewController());
  ASSERT_NE(picker, nullptr);
  // Finds the i-th photo by row and column: with four columns, photo 5 is in row 1, column 1. It
  // is looked up anew at each use, and is null while the grid is not on top or the row has no
  // cell.
  const auto item = [&](size_t i) -> AssetItemView* {
    auto* grid = dynamic_cast<AssetViewController*>(picker->topViewController());
    if (!grid) return nullptr;
    auto* cell = dynamic_cast<AssetViewCell*>(
        grid->tableView()->cellForRowAtIndexPath(NSIndexPath{0, static_cast<int64_t>(i) / grid->columns()}));
    if (!cell) return nullptr;
    const auto views = cell->itemViews();
    const size_t column = i % static_cast<size_t>(grid->columns());
    return column < views.size() ? views[column] : nullptr;
  };
  // The album's five photos are listed, the picker has come all the way up and the
  // grid has scrolled to its last row.
  CGPoint lastOffset = CGPointMake(-1, -1);
  ASSERT_TRUE(waitFor([&] {
    auto* grid = dynamic_cast<AssetViewController*>(picker->topViewController());
    // Five is the number of sample photos; photo 1 must also have its view, since both first
    // photos are tapped later.
    if (!grid || grid->assets().size() != 5 || !item(1)) return false;
    const CGPoint offset = grid->tableView()->contentOffset();
    const bool still = offset.x == lastOffset.x && offset.y == lastOffset.y;
    lastOffset = offset;
    // Positions for the taps are taken in window coordinates, so neither the scrolling nor the
    // picker's rise may still be under way. A tap aimed during either would miss its photo.
    return still && picker->view()->convertRectToView(picker->view()->bounds(), nullptr).origin.y == 0;
  })) << ui.dumpTree();
  const auto selected = [&] {
    auto* grid = dynamic_cast<AssetViewController*>(picker->topViewController());
    return grid ? grid->indexPaths4SelectedItems().size() : 0u;
  };
  for (size_t i : {0u, 1u}) {
    // The mark at the bottom right selects.
    const CGRect frame = item(i)->convertRectToView(item(i)->bounds(), nullptr);
    // Six points in from the corner lands on the mark; the rest of the tile is not tried. Waiting
    // for the count after each tap makes sure the first selection has registered before the second
    // tap.
    ui.tap(CGPointMake(CGRectGetMaxX(frame) - 6, CGRectGetMaxY(frame) - 6));
    ASSERT_TRUE(waitFor([&] { return selected() == i + 1; })) << i;
  }
  const auto done = ui.findViewsByTag(AssetViewController::kDoneButtonTag);
  ASSERT_FALSE(done.empty());
  ui.tap(*done.back());
  ASSERT_TRUE(waitFor([&] { return screen.publisher()->arrSelectedAssetURL.size() == 2; }));
  // The picker covers the composer until it has been dismissed, so the publish button can be
  // tapped only after that.
  ASSERT_TRUE(waitFor([&] { return screen.presentedViewController() == nullptr; }));
  EXPECT_EQ(screen.imageGrid()->itemDataArray().size(), 3u) << "two photos and the add tile";
  EXPECT_TRUE(ui.screenshot(screenshotPath("composer-fullscreen-pictures.png", "qm-composer-shots")));

  ui.tap(screen.publishButton());
  ASSERT_TRUE(waitFor([&] { return !onTop(); }));
  EXPECT_EQ(navigation_->topViewController(), root_.get());
  // The service has kept the request, so the title can be checked as it was sent, although the
  // screen has already left.
  const auto sent = service_.lastRequest("/apis/topic/addTopic");
  EXPECT_EQ(sent.formValue("topicTitle"), "周末春游");
}
