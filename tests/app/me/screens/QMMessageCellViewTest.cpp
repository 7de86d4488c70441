/*
 * Checks row height, texts, colours and picture layout of the message centre's row view. Heights
 * are computed from the message alone, before a row exists, while the other tests fill a 320 point
 * wide row and read its subviews. A message is set first, and a picture arrives later through
 * showMessageImage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/me/screens/QMMessageCellView.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace message_cell_test {

// unReadFlag keeps its default, which the row draws as unread, so a test that needs a read message
// sets the flag to 0 itself.
std::shared_ptr<QMMessageInfor> centreMessage(const std::string& type, const std::string& title,
                                              const std::string& image = "") {
  auto message = std::make_shared<QMMessageInfor>();
  message->typeName = type;
  message->msgTitle = title;
  message->msgImage = image;
  message->sendTime = "2026-12-19 09:30";
  return message;
}

class QMMessageCellViewTest : public ::testing::Test {
 protected:
  void SetUp() override { DeviceProfile::setCurrent(DeviceProfile::iPhone5S()); }
  void TearDown() override { DeviceProfile::reset(); }
};

TEST_F(QMMessageCellViewTest, RowHeightsFollowThePictureAddressAndTheTitleWidth) {
  struct Case {
    std::shared_ptr<QMMessageInfor> message;
    double height;
  };
  // A row is 80 high if it has a picture address or a title too wide for one line, and 60
  // otherwise. An address needs more than five characters: "/a.png" has six and counts.
  const std::vector<Case> cases = {
      {centreMessage("通知", "闭馆"), 60},
      {centreMessage("通知", "闭馆", "a.png"), 60},  // five characters are no picture address
      {centreMessage("通知", "闭馆", "/a.png"), 80},
      {centreMessage("通知", "图书馆将于本周六上午九点至下午五点进行系统升级，期间暂停借还服务"), 80},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(QMMessageCellView::getCellHeightWithMessageInfor(c.message.get()), c.height)
        << c.message->msgTitle << " " << c.message->msgImage;
  }
  EXPECT_DOUBLE_EQ(QMMessageCellView::getCellHeightWithMessageInfor(nullptr), 60);
}

TEST_F(QMMessageCellViewTest, AMissingTypeNameLeavesEmptyBracketsAndAReadRowIsGrey) {
  auto cell = QMMessageCellView::create();
  cell->setFrame(CGRectMake(0, 0, 320, 60));
  auto message = centreMessage("", "闭馆");
  cell->setSubviewsToDefaultWithMessageInfo(message);
  EXPECT_EQ(cell->titleLabel().text(), "[]闭馆");
  EXPECT_EQ(cell->titleLabel().textColor(), UIColor::colorWithRGB255(51, 51, 51));
  message->unReadFlag = 0;
  cell->setSubviewsToDefaultWithMessageInfo(message);
  EXPECT_EQ(cell->titleLabel().textColor(), UIColor::grayColor());
  cell->setSubviewsToDefaultWithMessageInfo(nullptr);
  EXPECT_EQ(cell->msgInfor(), message) << "none changes nothing";
}

TEST_F(QMMessageCellViewTest, AnArrivedPictureNarrowsTheTexts) {
  auto cell = QMMessageCellView::create();
  cell->setFrame(CGRectMake(0, 0, 320, 80));
  cell->setSubviewsToDefaultWithMessageInfo(centreMessage("讲座", "周末讲座", "http://127.0.0.1:9/p.png"));
  cell->layoutIfNeeded();
  // An address alone does not reserve room. The title keeps 320 - 20 = 300 until a picture is
  // really there.
  EXPECT_DOUBLE_EQ(cell->titleLabel().frame().size.width, 300);
  cell->showMessageImage(UIImage::imageWithPixelSize(100, 100));
  cell->layoutIfNeeded();
  // The picture ends at 240 + 70 = 310, 10 short of the row's edge, and 5 above and below it fill
  // the height of 80. The texts give up 85 for it.
  EXPECT_EQ(cell->messageImageView().frame(), CGRectMake(240, 5, 70, 70));
  EXPECT_DOUBLE_EQ(cell->titleLabel().frame().size.width, 300 - 85);
  // A reused row drops its old picture first.
  cell->setSubviewsToDefaultWithMessageInfo(centreMessage("讲座", "另一场"));
  EXPECT_EQ(cell->messageImageView().image(), nullptr);
}

}  // namespace message_cell_test
