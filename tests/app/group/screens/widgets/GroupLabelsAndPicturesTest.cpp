// The avatar collage, the reply text label and the tappable group picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/group/screens/widgets/GroupImageView.h"
#include "app/group/screens/widgets/ReplyContentLabel.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

std::shared_ptr<UIImage> groupSolidPicture(const UIColor& color, CGSize size) {
  UIGraphicsBeginImageContextWithOptions(size, true, 1);
  UIGraphicsGetCurrentContext()->setFillColor(color);
  UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, size.width, size.height));
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

std::vector<CGRect> collageTiles(const GroupHeadPicView& view) {
  std::vector<CGRect> frames;
  for (const auto& tile : view.subviews()) frames.push_back(tile->frame());
  return frames;
}

std::vector<std::string> groupMenuTitles() {
  std::vector<std::string> titles;
  for (const auto& item : UIMenuController::sharedMenuController().visibleItems()) titles.push_back(item.title);
  return titles;
}

// Performs the visible menu item titled `title`.
bool chooseGroupMenuItem(const std::string& title) {
  const auto titles = groupMenuTitles();
  for (size_t i = 0; i < titles.size(); ++i)
    if (titles[i] == title) return UIMenuController::sharedMenuController().performItemAtIndex(i);
  return false;
}

// A photo address the loopback never answers: the placeholder stays.
std::string unansweredPhoto(int n) { return "http://127.0.0.1:9/photo" + std::to_string(n) + ".jpg?psize=100_100c"; }

class GroupLabelsAndPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override { UIMenuController::sharedMenuController().reset(); }
  void TearDown() override { UIMenuController::sharedMenuController().reset(); }
  UIDriver ui;
};

}  // namespace

TEST_F(GroupLabelsAndPicturesTest, CollageTilesFollowTheMarginAndThePhotoCount) {
  auto view = std::make_shared<GroupHeadPicView>(CGRectMake(0, 0, 40, 40));
  view->setGroupHeadPicViewWithPicArray({unansweredPhoto(1), unansweredPhoto(2), unansweredPhoto(3)}, 3);
  EXPECT_EQ(collageTiles(*view), (std::vector<CGRect>{CGRectMake(11.25, 2, 17.5, 17.5), CGRectMake(2, 20.5, 17.5, 17.5),
                                                      CGRectMake(20.5, 20.5, 17.5, 17.5)}));
  // Each tile asks for its own pixel size.
  EXPECT_EQ(imageURL(static_cast<const UIImageView&>(*view->subviews()[0])),
            "http://127.0.0.1:9/photo1.jpg?psize=35_35c");

  view->setHasMargin(false);
  std::vector<std::string> six;
  for (int i = 1; i <= 6; ++i) six.push_back(unansweredPhoto(i));
  view->setGroupHeadPicViewWithPicArray(six, 6);
  EXPECT_EQ(collageTiles(*view),
            (std::vector<CGRect>{CGRectMake(0, 0, 19.5, 19.5), CGRectMake(20.5, 0, 19.5, 19.5),
                                 CGRectMake(0, 20.5, 19.5, 19.5), CGRectMake(20.5, 20.5, 19.5, 19.5)}))
      << "six photos show the first four";
  EXPECT_EQ(imageURL(static_cast<const UIImageView&>(*view->subviews()[3])),
            "http://127.0.0.1:9/photo4.jpg?psize=39_39c");

  // Without photos the member count decides how many placeholder tiles.
  struct Case {
    int64_t count;
    size_t tiles;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{9, 4}, Case{-1, 4}}) {
    view->setGroupHeadPicViewWithPicArray({}, c.count);
    ASSERT_EQ(view->subviews().size(), c.tiles) << "count " << c.count;
    for (const auto& tile : view->subviews())
      EXPECT_EQ(static_cast<UIImageView&>(*tile).image(), UIImage::imageNamed("user_center_user_photo.png"));
  }
  view->setGroupHeadPicViewWithPicArray({}, 0);
  EXPECT_EQ(collageTiles(*view), std::vector<CGRect>{CGRectMake(0, 0, 40, 40)}) << "one placeholder over the view";
}

TEST_F(GroupLabelsAndPicturesTest, ALogoAndAMemberPhotoShowTheirOwnPlaceholdersWhileTheyLoad) {
  auto view = std::make_shared<GroupHeadPicView>(CGRectMake(0, 0, 40, 40));
  view->setGroupHeadPicViewWithPicUrl(unansweredPhoto(1));
  ASSERT_EQ(view->subviews().size(), 1u);
  EXPECT_EQ(view->subviews()[0]->frame(), CGRectMake(0, 0, 40, 40));
  ASSERT_NE(UIImage::imageNamed("group_default_head_pic.png"), nullptr);
  EXPECT_EQ(static_cast<UIImageView&>(*view->subviews()[0]).image(), UIImage::imageNamed("group_default_head_pic.png"));

  view->setGroupHeadPicViewWithPicArray({unansweredPhoto(2)}, 1);
  ASSERT_EQ(view->subviews().size(), 1u);
  EXPECT_EQ(static_cast<UIImageView&>(*view->subviews()[0]).image(), UIImage::imageNamed("user_center_user_photo.png"));
  EXPECT_EQ(view->defaultImage(), "user_center_user_photo.png");
}

TEST_F(GroupLabelsAndPicturesTest, CollagesOfOneToFourPhotosAndPlaceholders) {
  auto page = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  page->setBackgroundColor(UIColor::whiteColor());
  ui.window().addSubview(page);
  auto photo = [](int r, int g, int b) {
    return groupSolidPicture(UIColor::colorWithRGB255(r, g, b), CGSizeMake(40, 40));
  };
  const std::vector<std::shared_ptr<UIImage>> photos = {photo(230, 120, 90), photo(90, 160, 220), photo(120, 190, 110),
                                                        photo(240, 200, 80)};
  for (int n = 1; n <= 4; ++n) {
    for (int margin = 0; margin < 2; ++margin) {
      auto view = std::make_shared<GroupHeadPicView>(CGRectMake(20 + (n - 1) * 75, 40 + margin * 70, 50, 50));
      view->setHasMargin(margin == 1);
      view->setGroupHeadPicViewWithPicArray({}, n);
      // The member photos at hand replace the placeholders tile by tile.
      for (size_t i = 0; i < view->subviews().size(); ++i)
        static_cast<UIImageView&>(*view->subviews()[i]).setImage(photos[i]);
      page->addSubview(view);
      auto empty = std::make_shared<GroupHeadPicView>(CGRectMake(20 + (n - 1) * 75, 190 + margin * 70, 50, 50));
      empty->setHasMargin(margin == 1);
      empty->setGroupHeadPicViewWithPicArray({}, n);
      page->addSubview(empty);
    }
  }
  auto logo = std::make_shared<GroupHeadPicView>(CGRectMake(20, 340, 50, 50));
  logo->setGroupHeadPicViewWithPicUrl(unansweredPhoto(7));
  page->addSubview(logo);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-widgets-collages.png", "qm-group-shots")));
}

namespace {

class ReplyLabelEvents : public ReplyContentLabelDelegate {
 public:
  void deleteReply(const std::shared_ptr<ReplyInfo>& reply) override { log("delete", reply); }
  void addSubReply(const std::shared_ptr<ReplyInfo>& reply) override { log("subReply", reply); }
  void addTopStateToTopic() override { log("top", nullptr); }
  void addTopStateToTopic(const std::shared_ptr<ReplyInfo>& reply) override { log("topReply", reply); }
  void cancelTopStateForTopic() override { log("cancelTop", nullptr); }
  void cancelTopStateForTopic(const std::shared_ptr<ReplyInfo>& reply) override { log("cancelTopReply", reply); }
  void editReply(const std::shared_ptr<ReplyInfo>& reply) override { log("editReply", reply); }
  void editTopic() override { log("editTopic", nullptr); }
  void didReplyContentLabelSelectLinkWithURL(const std::string& url) override { events.push_back("link " + url); }
  void reportReply(const std::shared_ptr<ReplyInfo>& reply) override { log("reportReply", reply); }
  void reportTopic() override { log("reportTopic", nullptr); }
  void replyContentLabelSelectAddressWithComponents(const Json& components) override {
    events.push_back("address " + components.value("name", std::string()));
  }
  void log(const std::string& what, const std::shared_ptr<ReplyInfo>& reply) {
    events.push_back(what + (reply ? " reply" : " none"));
  }
  std::vector<std::string> events;
};

}  // namespace

TEST_F(GroupLabelsAndPicturesTest, ReplyTextMenuItemsTapsAndLinksReachTheOwnerWithTheReply) {
  auto events = std::make_shared<ReplyLabelEvents>();
  struct Case {
    bool notice;
    bool withReply;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {false, true, {"delete reply", "top none", "cancelTop none", "editReply reply", "reportReply reply"}},
      {false, false, {"delete none", "top none", "cancelTop none", "editTopic none", "reportTopic none"}},
      {true, true, {"delete reply", "topReply reply", "cancelTopReply reply", "editReply reply", "reportReply reply"}},
  };
  for (const auto& c : cases) {
    events->events.clear();
    auto label = c.notice ? ReplyContentLabel::create<NoticeReplyContentLabel>(CGRectMake(10, 100, 300, 60))
                          : ReplyContentLabel::create(CGRectMake(10, 100, 300, 60));
    if (c.withReply) label->setReplyInfo(std::make_shared<ReplyInfo>());
    label->setDelegate(events);
    label->setContentLabelText("长按这段回复");
    for (auto on : {&ReplyContentLabel::setContentLabelDeletingEnabled, &ReplyContentLabel::setContentLabelTopEnabled,
                    &ReplyContentLabel::setContentLabelCancelTopEnabled, &ReplyContentLabel::setContentLabelEditEnabled,
                    &ReplyContentLabel::setContentLabelReportEnabled})
      ((*label).*on)(true);
    ui.window().addSubview(label);
    for (const char* item : {"删除", "置顶", "取消置顶", "编辑", "举报"}) {
      ui.longPress(UIDriver::screenCenterOf(*label));
      ui.advance(0.3);
      ASSERT_TRUE(chooseGroupMenuItem(item)) << item;
      ui.advance(0.5);
    }
    EXPECT_EQ(events->events, c.expected);
    label->removeFromSuperview();
  }

  // A tap on the text starts a sub-reply; a tap on a link opens it instead.
  events->events.clear();
  auto label = ReplyContentLabel::create(CGRectMake(10, 100, 300, 60));
  label->setDelegate(events);
  label->setContentLabelFont(getDefaultFontWithSize(15));
  label->setContentLabelText("www.example.com");
  ui.window().addSubview(label);
  ASSERT_FALSE(label->copyLabel().links().empty());
  ui.tap(CGPointMake(label->frame().origin.x + 20, label->frame().origin.y + 30));
  ui.advance(0.5);
  label->removeFromSuperview();
  auto plain = ReplyContentLabel::create(CGRectMake(10, 100, 300, 60));
  plain->setDelegate(events);
  plain->setContentLabelFont(getDefaultFontWithSize(15));
  plain->setContentLabelAttributedText1(NSAttributedString("www.example.com"));
  ui.window().addSubview(plain);
  EXPECT_TRUE(plain->copyLabel().links().empty()) << "the plain attributed text makes no links";
  ui.tap(CGPointMake(plain->frame().origin.x + 20, plain->frame().origin.y + 30));
  ui.advance(0.5);
  EXPECT_EQ(events->events, (std::vector<std::string>{"link http://www.example.com", "subReply none"}));
}

TEST_F(GroupLabelsAndPicturesTest, AReplyLabelTakesTheApplicationFontAtTheGivenSize) {
  auto label = ReplyContentLabel::create(CGRectMake(0, 0, 200, 40));
  label->setContentLabelFont(UIFont::boldSystemFontOfSize(17));
  EXPECT_EQ(label->copyLabel().font()->pointSize(), 17);
  EXPECT_EQ(label->copyLabel().font()->fontName(), getDefaultFontWithSize(17)->fontName());
  EXPECT_EQ(label->copyLabel().frame(), CGRectMake(0, 0, 200, 40));
  label->setFrame(CGRectMake(0, 0, 250, 80));
  EXPECT_EQ(label->copyLabel().frame(), CGRectMake(0, 0, 250, 80)) << "the inner label follows the view";
}

namespace {

class GroupImageEvents : public GroupImageViewDelegate {
 public:
  void didTriggerDeleteEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override { log("delete", reply); }
  void didTriggerShowEventInGroupImageView(GroupImageView&, const std::shared_ptr<ReplyInfo>& reply) override {
    log("show", reply);
  }
  void didTriggerTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override { log("top", reply); }
  void didTriggerCancelTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override {
    log("cancelTop", reply);
  }
  void didTriggerEditEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override { log("edit", reply); }
  void didTriggerEditTopicInGroupImageView() override { log("editTopic", nullptr); }
  void didTriggerReportEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override { log("report", reply); }
  void didTriggerReportTopicInGroupImageView() override { log("reportTopic", nullptr); }
  void log(const std::string& what, const std::shared_ptr<ReplyInfo>& reply) {
    events.push_back(what + (reply ? " reply" : " none"));
  }
  std::vector<std::string> events;
};

class BaseImageEvents : public QMImageViewDelegate {
 public:
  void didTriggerShowEventInQMImageView(QMImageView&) override { ++heard; }
  void didTriggerDeleteEventInQMImageView(QMImageView&) override { ++heard; }
  int heard = 0;
};

}  // namespace

TEST_F(GroupLabelsAndPicturesTest, AGroupPictureReportsItsReplyAndATapWithTheMenuOpenOnlyClosesIt) {
  auto events = std::make_shared<GroupImageEvents>();
  auto base = std::make_shared<BaseImageEvents>();
  for (bool withReply : {true, false}) {
    events->events.clear();
    auto picture = GroupImageView::create(CGRectMake(60, 200, 100, 100));
    picture->setImage(groupSolidPicture(UIColor::colorWithRGB255(90, 160, 220), CGSizeMake(100, 100)));
    if (withReply) picture->setReplyInfo(std::make_shared<ReplyInfo>());
    picture->setGroupImageViewDelegate(events);
    picture->setDelegate(base);
    picture->setTopEnabled(true);
    picture->setEditEnabled(true);
    picture->setReportEnabled(true);
    ui.window().addSubview(picture);
    for (const char* item : {"删除", "置顶", "编辑", "举报"}) {
      ui.longPress(*picture);
      ui.advance(0.3);
      ASSERT_TRUE(picture->isShow());
      ASSERT_TRUE(chooseGroupMenuItem(item)) << item;
      ui.advance(0.5);
    }
    ui.longPress(*picture);
    ui.advance(0.3);
    ASSERT_TRUE(picture->isShow());
    ui.tap(*picture);
    ui.advance(0.5);
    EXPECT_FALSE(picture->isShow()) << "the tap closed the menu";
    ui.tap(*picture);
    ui.advance(0.5);
    const std::string r = withReply ? " reply" : " none";
    EXPECT_EQ(events->events,
              (std::vector<std::string>{"delete" + r, "top" + r, withReply ? "edit reply" : "editTopic none",
                                        withReply ? "report reply" : "reportTopic none", "show" + r}));
    EXPECT_EQ(base->heard, 0) << "the base's delegate hears none of it";
    picture->removeFromSuperview();
  }
}
