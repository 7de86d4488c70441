// The note page's first row: heights as tables on both phone classes, picture
// sizes and thumbnail addresses, the header's texts and buttons, the praise line
// and the row's reports, without a service.
#include <gtest/gtest.h>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/page/NoteDetailTableViewCell.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/Clock.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace note_detail_cell_test {

// Checks the note page's first row in two ways: by asking its static functions for heights, sizes
// and addresses, and by filling a real cell and firing its buttons. A note's content carries
// pictures only as ids between markers, so the fixture first puts the matching sizes and addresses
// into the note store. Expected heights are rebuilt from the same font and text measurements, so
// they follow the phone profile in force. Whatever the cell reports goes through a recording
// delegate and is compared as one ordered list.
std::string noteDetailMarker(const std::string& id) {
  return std::string(NoteTool::kMarkerOpen) + id + NoteTool::kMarkerClose;
}

// Records the row's reports.
class NoteDetailReports : public NoteDetailTableViewCellDelegate {
 public:
  // Kept in call order and compared whole, so a missing, repeated or reordered report fails the
  // test.
  std::vector<std::string> events;
  void didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) override {
    events.push_back("read " + noteCid + " " + createrId);
  }
  void didDeleteNoteWithNoteCid(const std::string& noteCid) override { events.push_back("delete " + noteCid); }
  void editBtnDidSelected() override { events.push_back("edit"); }
  void headImgTapActionWithIndex(int64_t index) override { events.push_back("head " + std::to_string(index)); }
  // The index counts from 0 while the size is that of the whole picture list, so the second of two
  // pictures is recorded as "image 1 of 2". The last argument is left out of the record.
  void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images, bool) override {
    events.push_back("image " + std::to_string(index) + " of " + std::to_string(images.size()));
  }
};

class NoteDetailCellTest : public ::testing::Test {
 protected:
  // The account signed in here is also the creator that note() writes, which makes those notes the
  // user's own. The tables must exist before picture() inserts into them.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(store_.createNoteSqlite());
    ASSERT_TRUE(store_.createNoteTables());
    picture("P600", 600, 400, "http://img.client.test/origin/p600.jpg?rw=600&rh=400");
    picture("P1000", 1000, 500, "http://img.client.test/origin/p1000.jpg?rw=1000&rh=500");
  }
  // Both sizes are written as quoted text, 600 becoming '600.000000'. The values are pasted
  // straight into the SQL, so an id or address passed here must not contain an apostrophe.
  void picture(const std::string& id, double width, double height, const std::string& url) {
    ASSERT_TRUE(StoreTestHome::execRaw(NoteSqlite::kFileName,
                                       "INSERT INTO noteImageInfoTable (imageId, urlStr, asserturlStr, width, height) "
                                       "VALUES ('" + id + "', '" + url + "', '', '" + std::to_string(width) + "', '" +
                                           std::to_string(height) + "')"));
  }
  // Builds a note dated one hour ago. createTime is in milliseconds, so the clock's seconds are
  // multiplied by 1000 before 3,600,000 is taken off.
  static std::shared_ptr<NoteInfo> note(const std::string& title, const std::string& content) {
    auto made = std::make_shared<NoteInfo>();
    made->noteCid = "N1";
    made->title = title;
    made->content = content;
    made->createrId = "80001";
    made->createrName = "林晓";
    made->createTime = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 3600 * 1000;
    return made;
  }
  static double line(double size) { return getDefaultFontWithSize(size)->lineHeight(); }
  static double text(const std::string& s, double size, double width) {
    return NoteTool::getStringHeight(s, size, false, width);
  }

  // Declared before the store, so it is constructed first and destroyed last, and outlives the
  // store.
  StoreTestHome home_;
  NoteSqlite store_;
};

TEST_F(NoteDetailCellTest, HeightsOnBothPhoneClasses) {
  struct Profile {
    const char* name;
    DeviceProfile device;
    double large;  // 1 on the larger phones
  };
  for (const Profile& p : {Profile{"375", DeviceProfile::iPhone6(), 1}, Profile{"320", DeviceProfile::iPhone5S(), 0}}) {
    // Made anew for each profile, before anything is measured, because the font and picture sizes
    // below depend on the device.
    UIDriver ui(p.device);
    const auto L = [&](double a, double b) { return p.large ? a : b; };
    const double W = p.large ? 375 : 320;
    // The text column: 375 - 30 = 345 points on the larger phone, 320 - 20 = 300 on the smaller.
    const double w = W - L(30, 20);
    struct Case {
      const char* name;
      std::shared_ptr<NoteInfo> note;
      double height;
    };
    auto hinted = note("题", "");
    hinted->topicEditHint = "该笔记于12-19 10:00编辑过";
    // Each sum is top part, title, gap, then content. An empty title still takes 15 points, so the
    // empty note is 56 + 15 + 12 = 83 high on the larger phone and 45 + 15 + 10 = 70 on the
    // smaller. Two 600 by 400 pictures on the larger phone give 83 + 2 * (200 + 7) = 497. Content
    // of blanks and line breaks adds nothing.
    const std::vector<Case> cases = {
        {"empty title", note("", ""), L(56, 45) + 15 + L(12, 10)},
        {"blank content", note("题", " \n \r\n "), L(56, 45) + text("题", L(18, 17), w) + L(12, 10)},
        {"one text", note("题", "正文"),
         L(56, 45) + text("题", L(18, 17), w) + L(12, 10) + text("正文", L(17, 16), w) + L(7, 5)},
        {"blank text between pictures", note("", noteDetailMarker("P600") + " \n " + noteDetailMarker("P600")),
         L(56, 45) + 15 + L(12, 10) + 2 * (NoteDetailTableViewCell::fittedImageSize(NoteImageInfo{"", "", "", 600, 400}).height + L(7, 5))},
        {"edit hint", hinted, L(56, 45) + text("题", L(18, 17), w) + L(12, 10) + line(L(14, 12)) + L(12, 10)},
    };
    for (const Case& c : cases)
      EXPECT_DOUBLE_EQ(NoteDetailTableViewCell::getNoteCellHeightWithTopicInfo(*c.note, W, true, true, true), c.height)
          << p.name << ": " << c.name;
    // Index 3 is the case with blank text between two pictures, so reordering the table above
    // means changing this index too.
    EXPECT_EQ(NoteDetailTableViewCell::contentPieces(*cases[3].note).size(), 2u) << "the blank text is no piece";
  }
}

TEST_F(NoteDetailCellTest, PicturesFitTheColumnAndAskForTheirSizedThumbnail) {
  UIDriver ui(DeviceProfile::iPhone6());  // 375 points at 2×: a column of 345
  struct Case {
    double width, height;
    double shownWidth, shownHeight;
  };
  // Pixels are halved at 2×: 600 by 400 becomes 300 by 200 and fits. 1000 by 500 becomes 500 by
  // 250, is narrowed to 345, and its height of 172.5 is rounded up to 173.
  for (const Case& c : std::vector<Case>{{600, 400, 300, 200}, {1000, 500, 345, 173}}) {
    NoteImageInfo image;
    image.width = c.width;
    image.height = c.height;
    const CGSize shown = NoteDetailTableViewCell::fittedImageSize(image);
    EXPECT_EQ(shown.width, c.shownWidth) << c.width;
    EXPECT_EQ(shown.height, c.shownHeight) << c.width;
  }
  // The thumbnail is asked for in pixels: the fitted 345 by 173 points, doubled, give 690 by 346.
  // The original size is read from rw and rh in the address.
  EXPECT_NE(NoteDetailTableViewCell::thumbnailAddress("http://img.client.test/origin/a.jpg?rw=1000&rh=500").find("/690_346f/"),
            std::string::npos);
  // Without rw and rh there is no size to fit, and both numbers become 0.
  EXPECT_NE(NoteDetailTableViewCell::thumbnailAddress("http://img.client.test/origin/a.jpg").find("/0_0f/"),
            std::string::npos);
  EXPECT_EQ(NoteDetailTableViewCell::thumbnailAddress("http://elsewhere.test/a.jpg"), "http://elsewhere.test/a.jpg");
}

TEST_F(NoteDetailCellTest, TheRowShowsTheNoteAndReportsItsTaps) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = NoteDetailTableViewCell::create(375);
  auto reports = std::make_shared<NoteDetailReports>();
  cell->setDelegate(reports);
  cell->topicIndex = 0;
  auto shown = note("秋天的书单", "先读这两本。" + noteDetailMarker("P600") + "再看这张。" + noteDetailMarker("P1000"));
  shown->readCount = 5;
  // Text, picture, text, picture: with the title this makes three labels and two image views.
  cell->setNoteInfo(shown, 375);
  cell->setNoteInfo(shown, 375);  // again: no views twice
  EXPECT_EQ(cell->imageViews().size(), 2u);
  EXPECT_EQ(cell->textLabels().size(), 3u) << "the title and two texts";
  EXPECT_EQ(cell->imageAddresses().size(), 2u);
  EXPECT_EQ(cell->readCountButton().titleForState(UIControlStateNormal), "阅读:5");
  EXPECT_EQ(cell->readCountButton().titleColorForState(UIControlStateNormal), UIColor::colorWithRGB255(0, 102, 204));
  EXPECT_FALSE(cell->deleteButton().isHidden());
  EXPECT_FALSE(cell->editButton().isHidden());
  // The buttons are chained: delete starts 5 points after the time label and edit 10 points after
  // delete, so a longer time text pushes both to the right.
  EXPECT_EQ(cell->deleteButton().frame().origin.x, CGRectGetMaxX(cell->timeLabel().frame()) + 5);
  EXPECT_EQ(cell->editButton().frame().origin.x, CGRectGetMaxX(cell->deleteButton().frame()) + 10);
  // The title is measured at the column width of 345, not at the cell's 375. Another width could
  // wrap it differently and move the header.
  EXPECT_EQ(cell->headerRow().frame().origin.y, 26 + NoteTool::getStringHeight("秋天的书单", 18, false, 345) + 12);

  cell->readCountButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  cell->deleteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  cell->editButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Called on the second image view directly, without a gesture; the cell has to find the index
  // from the view it is given.
  cell->didTriggerShowEventInGroupImageView(*cell->imageViews()[1], nullptr);
  EXPECT_EQ(reports->events, (std::vector<std::string>{"read N1 80001", "delete N1", "edit", "image 1 of 2"}));

  // Another user's note with no readers: grey count, neither button.
  auto other = note("", "");
  // A creator other than the signed-in 80001 is what hides the delete and edit buttons.
  other->createrId = "80003";
  other->readCount = 0;
  // The same cell is reused on purpose: pictures, count colour and visible buttons of the first
  // note must all be gone afterwards.
  cell->prepareForReuse();
  cell->setNoteInfo(other, 375);
  EXPECT_TRUE(cell->imageViews().empty());
  EXPECT_EQ(cell->readCountButton().titleForState(UIControlStateNormal), "阅读:0");
  EXPECT_EQ(cell->readCountButton().titleColorForState(UIControlStateNormal), UIColor::colorWithRGB255(153, 153, 153));
  EXPECT_TRUE(cell->deleteButton().isHidden());
  EXPECT_TRUE(cell->editButton().isHidden());
  // The empty title's 15 points apply here too, so the header starts at 53.
  EXPECT_EQ(cell->headerRow().frame().origin.y, 26 + 15 + 12);
}

TEST(NoteDetailPraiseLineTest, TheFirstThreeNamesJoined) {
  std::vector<std::shared_ptr<User_Infor>> users;
  for (const char* name : {"A", "B", "C", "D"}) {
    auto user = std::make_shared<User_Infor>();
    user->realName = name;
    users.push_back(user);
  }
  struct Case {
    size_t count;
    const char* line;
  };
  // Four users give the same kind of line as three: the fourth name is dropped without any mark.
  // No users give an empty string.
  for (const Case& c : std::vector<Case>{{0, ""}, {1, "A"}, {2, "A、B"}, {4, "A、B、C"}})
    EXPECT_EQ(NoteDetailTableViewCell::getPraiseUserNameStr({users.begin(), users.begin() + static_cast<long>(c.count)}),
              c.line)
        << c.count;
}

}  // namespace note_detail_cell_test
