// The row of a notice's receiver: the friend button by friendship, the user's own
// row and the teacher's job list, the reading time, the unit's room, the badge and
// the photo's placeholder, and what a reused row forgets.
#include <gtest/gtest.h>

#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/foundation/Device.h"
#include "app/notices/screens/read/ReadCountTableCell.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/petal/screens/PetalStarView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace read_count_row_test {

// The friendship goes into attentioned, 0 for no friend and 1 for a friend. The reading time is
// milliseconds written as text.
std::shared_ptr<NoticeReaderInfo> readCountReader(const std::string& uid, int64_t friendship) {
  auto reader = std::make_shared<NoticeReaderInfo>();
  reader->uid = uid;
  reader->name = "周以宁";
  reader->schoolName = "青川大学";
  reader->readerTime = "1766003600000";
  reader->attentioned = friendship;
  return reader;
}

class ReadCountRowRecorder : public ReadCountTableCellDelegate {
 public:
  void didAddOrCancelFriend(const std::shared_ptr<NoticeReaderInfo>& info) override { friends.push_back(info); }
  void didClickPital(const std::shared_ptr<NoticeReaderInfo>& info) override { badges.push_back(info); }
  std::vector<std::shared_ptr<NoticeReaderInfo>> friends, badges;
};

class ReadCountRowTest : public ::testing::Test {
 protected:
  // The signed-in user is 80001, so a reader with that uid is the user's own row.
  void SetUp() override { StoreTestHome::signIn("80001", "20001"); }
  // Builds a row in a fixed order: the frame and the teacher flag are in place before the reader
  // is set. The layout is called directly, because the cell stands in no window that would ask for
  // it.
  std::shared_ptr<ReadCountTableCell> show(const std::shared_ptr<NoticeReaderInfo>& reader, bool teacherJob = false) {
    auto cell = ReadCountTableCell::initWithCellType(0, ReadCountTableCell::kReuseIdentifier);
    cell->setFrame(CGRectMake(0, 0, 375, ReadCountTableCell::kRowHeight));
    cell->setTeacherJob(teacherJob);
    cell->setDataInfo(reader);
    cell->setAvatar();
    cell->layoutSubviews();
    return cell;
  }
  // As a member it is constructed before SetUp runs, so the sign-in finds its home ready.
  StoreTestHome home_;
};

TEST_F(ReadCountRowTest, TheFriendButtonByFriendshipOwnRowAndTeachersList) {
  struct Case {
    const char* what;
    std::string uid;
    int64_t friendship;
    bool teacherJob;
    bool shown;
    std::string title;
  };
  // Friendship sets the title, while the own uid or the teacher's list hides the button. The last
  // case is a friend in the teacher's list: the title is still set, though the button is hidden.
  for (const Case& c : std::vector<Case>{{"not a friend", "80003", 0, false, true, "+好友"},
                                         {"a friend", "80003", 1, false, true, "已是好友"},
                                         {"the user's own row", "80001", 0, false, false, "+好友"},
                                         {"the teacher's job list", "80003", 1, true, false, "已是好友"}}) {
    auto cell = show(readCountReader(c.uid, c.friendship), c.teacherJob);
    EXPECT_EQ(!cell->friendButton().isHidden(), c.shown) << c.what;
    EXPECT_EQ(cell->friendButton().currentTitle(), c.title) << c.what;
    if (c.shown) {
      // The button ends 20 before the right edge, 375 - 20 - 60 = 295.
      EXPECT_EQ(cell->friendButton().frame(), CGRectMake(375 - 20 - 60, 15, 60, 30)) << c.what;
    }
  }
  auto grey = show(readCountReader("80003", 1));
  EXPECT_EQ(grey->friendButton().currentTitleColor(), UIColor::colorWithRGB255(153, 153, 153));
  auto blue = show(readCountReader("80003", 0));
  EXPECT_EQ(blue->friendButton().currentTitleColor(), UIColor::colorWithRGB255(0, 153, 255));

  auto recorder = std::make_shared<ReadCountRowRecorder>();
  blue->delegate = recorder;
  // The event is sent to the button itself, since the cell is in no window where a tap could find
  // it.
  blue->friendButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_EQ(recorder->friends.size(), 1u);
  EXPECT_EQ(recorder->friends[0]->uid, "80003");
}

TEST_F(ReadCountRowTest, TextsBadgeAndPhotoAndAReusedRow) {
  // The column where the name starts, wider on the larger phones; the time and badge positions
  // below are measured from it.
  const double x = Device::isIphone6OrLater() ? 65 : 60;
  auto cell = show(readCountReader("80003", 1));
  EXPECT_FALSE(cell->timeLab().text().empty());
  EXPECT_GT(cell->unitLabel().frame().size.width, 0);
  EXPECT_GT(cell->timeLab().frame().origin.x, x);
  EXPECT_TRUE(cell->petalView().isHidden()) << "no statistics, no badge";
  EXPECT_EQ(cell->headView().image(), UIImage::imageNamed(ReadCountTableCell::kHeadPlaceholder));

  // Lacks what the first reader had, a school and a reading time, and has the statistics the first
  // one lacked, so each part is seen both ways.
  auto plain = readCountReader("810001", 0);
  plain->schoolName.clear();
  plain->readerTime.clear();
  plain->tongInfo = std::make_shared<PersonTongInfo>();
  plain->tongInfo->myStarCount = 2;
  plain->tongInfo->visitCount = 3;
  auto bare = show(plain);
  EXPECT_EQ(bare->timeLab().text(), "");
  EXPECT_EQ(bare->unitLabel().frame().size.width, 0);
  EXPECT_EQ(bare->timeLab().frame().origin.x, x) << "without a unit the time starts at the name's column";
  EXPECT_FALSE(bare->petalView().isHidden());
  // The width is a fraction, so it is compared within a tiny tolerance instead of exactly.
  EXPECT_NEAR(bare->petalView().frame().size.width, 62.2, 1e-9);
  // The badge begins where the name ends, so its place follows the name's measured width.
  EXPECT_EQ(bare->petalView().frame().origin.x, x + bare->nameLabel().frame().size.width);
  EXPECT_EQ(bare->petalView().frame().origin.y, 5);

  // A reused row forgets its texts and shows the new reader's friendship.
  cell->prepareForReuse();
  EXPECT_EQ(cell->nameLabel().text(), "");
  EXPECT_EQ(cell->timeLab().text(), "");
  EXPECT_TRUE(cell->friendButton().isHidden());
  // The first reader was a friend and this one is not, so a title left over from the first would
  // show as the wrong text.
  auto next = readCountReader("810002", 0);
  next->readerTime.clear();
  cell->setDataInfo(next);
  cell->setAvatar();
  cell->layoutSubviews();
  EXPECT_EQ(cell->friendButton().currentTitle(), "+好友");
  EXPECT_EQ(cell->timeLab().text(), "") << "no reading time, none kept from the last reader";
}

}  // namespace read_count_row_test
