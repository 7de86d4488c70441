/*
 * Follows a forwarding destination from its stored or live data to the row that draws it. Chat
 * records are read from JSON or built from a group and the contacts cache, then given to row views
 * whose labels, icons and frames are read back directly, without a window or a service. The cell
 * tests name the content kind before setting a model, because the cell makes its content view from
 * that name and draws nothing without it. Several tests put a second model into the same view,
 * since rows are reused and nothing of the former model may remain.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chat/data/ChatTool.h"
#include "app/chat/screens/GroupChatHeadPicView.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/forwarding/screens/JoinedChatView.h"
#include "app/forwarding/screens/JoinedGroupView.h"
#include "app/forwarding/screens/JoinedNoteView.h"
#include "app/forwarding/screens/TransmitTableViewCell.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace transmit_rows_test {

// Id and member count are fixed, so cases built here differ in type, pictures and subject alone.
std::shared_ptr<TransmitChatInfo> chatOf(int64_t type, std::vector<std::string> pictures, std::string subject = "读书会") {
  auto chat = std::make_shared<TransmitChatInfo>();
  chat->chatter = "g-1";
  chat->chatType = type;
  chat->chatSubject = std::move(subject);
  chat->avatar = std::move(pictures);
  chat->memberCount = 5;
  return chat;
}

TEST(TransmitChatInfoTest, TheJsonFormRoundTripsAndNonJsonGivesAnEmptyRecord) {
  const auto chat = chatOf(1, {"a.png", "b.png"});
  const auto back = TransmitChatInfo::initWithInfoJsonStr(chat->infoJsonStr());
  EXPECT_EQ(back->chatter, "g-1");
  EXPECT_EQ(back->chatType, 1);
  EXPECT_EQ(back->chatSubject, "读书会");
  EXPECT_EQ(back->memberCount, 5);
  EXPECT_EQ(back->avatar, (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(back->infoId(), "g-1");

  // An array is valid JSON but not an object, so it is treated like plain text or an empty string:
  // the caller still gets a record it can dereference, with empty texts and zero numbers.
  for (const char* text : {"not json", "[1,2]", ""}) {
    const auto empty = TransmitChatInfo::initWithInfoJsonStr(text);
    EXPECT_TRUE(empty->chatter.empty() && empty->chatSubject.empty()) << text;
    EXPECT_EQ(empty->chatType, 0) << text;
    EXPECT_EQ(empty->memberCount, 0) << text;
    EXPECT_TRUE(empty->avatar.empty()) << text;
  }
  // Numbers as decimal text read as numbers; a missing picture list is empty.
  const auto loose = TransmitChatInfo::initWithInfoJsonStr(R"({"chatter":7,"chatType":"1","memberCount":"12"})");
  // The conversion works the other way too: the number 7 becomes the text "7" for a field that
  // holds a string.
  EXPECT_EQ(loose->chatter, "7");
  EXPECT_EQ(loose->chatType, 1);
  EXPECT_EQ(loose->memberCount, 12);
  EXPECT_TRUE(loose->avatar.empty());
}

class TransmitGroupChatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The home member is constructed before SetUp runs, so the signed-in user and the contacts
    // database below are set up inside it.
    StoreTestHome::signIn("80001", "7001");
    ASSERT_TRUE(contacts.createContactsSqlite());
    ASSERT_TRUE(contacts.createPersonInfoTable());
  }
  StoreTestHome home;
  ContactsSqlite contacts;
};

TEST_F(TransmitGroupChatTest, OnlyCachedMembersGiveNamesAndPicturesWhileAllCount) {
  ASSERT_TRUE(contacts.insertIm_name("m1", "林晓", "http://h/1.png", "", "1", "", ""));
  // m2 has no name in the second argument and no picture; the 小周 further on is what the group's
  // made-up subject shows.
  ASSERT_TRUE(contacts.insertIm_name("m2", "", "", "小周", "1", "", ""));
  EMGroup group("g-9");
  group.setOccupants({"m1", "m2", "m3", "m4", "m5"});
  // The subject ends in "_" plus the group id "g-9", which marks it as generated rather than
  // chosen.
  group.setGroupSubject("x_g-9");
  const auto five = ChatTool::transmitChatInfoOfGroup("g-9", &group);
  EXPECT_EQ(five->memberCount, 5);
  // m2 is cached without a picture and keeps an empty entry, while m3 to m5 are not cached and
  // give none. So five members lead to two pictures.
  EXPECT_EQ(five->avatar, (std::vector<std::string>{"http://h/1.png", ""}));
  EXPECT_EQ(five->chatSubject, "林晓、小周") << "a subject of \"_\" and the id is made of the members' names";

  // Two members of whom m1 alone is cached: one picture, and the chosen subject is kept as it is.
  group.setOccupants({"m1", "m3"});
  group.setGroupSubject("读书会");
  const auto one = ChatTool::transmitChatInfoOfGroup("g-9", &group);
  EXPECT_EQ(one->avatar.size(), 1u);
  EXPECT_EQ(one->chatSubject, "读书会");

  JoinedChatView row(CGRectMake(0, 0, 286, 80));
  // The first has 5 members and two pictures, the second 2 members and one picture, the third 5
  // members and two pictures but type 0. So neither the type nor the size alone brings the group
  // mark.
  const struct {
    std::shared_ptr<TransmitChatInfo> chat;
    const char* mark;
  } cases[] = {{five, "(群聊)"}, {one, ""}, {chatOf(0, {"a", "b"}), ""}};
  for (const auto& c : cases) {
    row.reSetContents(c.chat);
    EXPECT_EQ(row.subTitleLabel().text(), c.mark) << c.chat->chatSubject;
    EXPECT_EQ(row.titleLabel().text(), c.chat->chatSubject);
  }
  row.cleanContents();
  EXPECT_EQ(row.titleLabel().text(), "");
  EXPECT_EQ(row.subTitleLabel().text(), "");
}

TEST(TransmitNoteRowTest, TheRootNotebookHasNoIconAndSharedOnesTheSharedIcon) {
  JoinedNoteView row(CGRectMake(0, 0, 286, 65));
  row.setContentViewLeftOffset(10);
  auto root = std::make_shared<NoteFileInfo>();
  root->fileName = "根目录";
  root->open = 1;
  row.reSetContents(root);
  // The root has no fileCid, so the icon collapses to width 0 and the title moves to the left
  // offset of 10 set above.
  EXPECT_EQ(row.iconView().frame().size.width, 0) << "no client id, no icon, whatever its sharing";
  EXPECT_EQ(row.titleLabel().frame().origin.x, 10);
  EXPECT_EQ(row.titleLabel().text(), "根目录");

  auto shared = std::make_shared<NoteFileInfo>();
  shared->fileCid = "CID-1";
  shared->fileName = "读书笔记";
  shared->open = 2;
  row.reSetContents(shared);
  EXPECT_EQ(row.iconName(), JoinedNoteView::kSharedIcon);
  EXPECT_GT(row.iconView().frame().size.width, 0);
  // The same row is filled again after open goes from 2 to 0, so the icon must be chosen anew at
  // each filling.
  shared->open = 0;
  row.reSetContents(shared);
  EXPECT_EQ(row.iconName(), JoinedNoteView::kPrivateIcon);
}

TEST(TransmitGroupRowTest, AWideCountWidensItsColumnAndReuseClearsIt) {
  auto cell = std::make_shared<TransmitTableViewCell>("row");
  cell->setFrame(CGRectMake(0, 0, 320, 65));
  cell->setCellContainViewClassName(JoinedGroupView::kClassName);
  auto* content = dynamic_cast<JoinedGroupView*>(cell->containView());
  ASSERT_NE(content, nullptr);
  auto group = GroupInfo::configGroupInfo("{}");
  group->groupName = "青川读书会";
  group->groupMemberCount = 12;
  cell->setCellDataModel(group);
  // Layout gives the content view its size from the 320 wide cell before the first width is read.
  cell->layoutSubviews();
  const double narrow = content->countLabel().frame().size.width;
  EXPECT_LE(narrow, JoinedGroupView::kWideCountWidth);
  // Twelve digits do not fit the normal column. No layout call follows, so setting the model must
  // itself resize the count.
  group->groupMemberCount = 123456789012;
  cell->setCellDataModel(group);
  const CGRect wide = content->countLabel().frame();
  EXPECT_GT(wide.size.width, JoinedGroupView::kWideCountWidth);
  // The right inset equals the left offset: the label's right edge lies at the content width less
  // that offset.
  EXPECT_DOUBLE_EQ(wide.origin.x + wide.size.width, content->bounds().size.width - content->contentViewLeftOffset())
      << "flush with the right inset";

  // The content view survives reuse, so the long count of the group is still at hand to leak into
  // the folder row.
  cell->prepareForReuse();
  auto folder = std::make_shared<GroupFolderInfo>();
  folder->groupFolderName = "课程";
  cell->setCellDataModel(folder);
  EXPECT_EQ(content->countLabel().text(), "") << "a folder after a group shows no count";
  EXPECT_EQ(content->titleLabel().text(), "课程");
  EXPECT_TRUE(content->isShowFolder());
}

// Keeps each reported toggle in order, plus the destination that came with the latest one.
class TransmitCellDelegateRecorder : public TransmitTableViewCellDelegate {
 public:
  void selectActionInTransmitTableViewCell(const TransmitDestination& destination, bool isSelect) override {
    told.push_back(isSelect);
    last = destination;
  }
  std::vector<bool> told;
  TransmitDestination last;
};

TEST(TransmitTableViewCellTest, NamesAndTheSelectButton) {
  auto group = GroupInfo::configGroupInfo("{}");
  // An empty or unknown content kind gives height 0 instead of failing.
  EXPECT_EQ(TransmitTableViewCell::getTransmitTableViewCellHeight(group, ""), 0);
  EXPECT_EQ(TransmitTableViewCell::getTransmitTableViewCellHeight(group, "NoSuchView"), 0);
  EXPECT_EQ(TransmitTableViewCell::getTransmitTableViewCellHeight(group, "JoinedNoteView"), 50);
  EXPECT_GT(TransmitTableViewCell::getTransmitTableViewCellHeight(group, "JoinedChatView"), 0);

  auto bare = std::make_shared<TransmitTableViewCell>("row");
  bare->setCellDataModel(group);
  EXPECT_EQ(bare->containView(), nullptr) << "a row without a content kind draws nothing";

  auto cell = std::make_shared<TransmitTableViewCell>("row");
  cell->setCellContainViewClassName(JoinedGroupView::kClassName);
  TransmitRowContentView* made = cell->containView();
  // Naming another kind later does not replace the view: the pointer stays that of the group view,
  // so a cell keeps its first kind for life.
  cell->setCellContainViewClassName(JoinedNoteView::kClassName);
  EXPECT_EQ(cell->containView(), made) << "the content view is made once";
  EXPECT_TRUE(cell->selectButton().isHidden());

  auto recorder = std::make_shared<TransmitCellDelegateRecorder>();
  cell->setDelegate(recorder);
  cell->setHideSelectBtn(false);
  cell->setCellDataModel(group);
  // The button reports the opposite of the current flag, here true to false, and leaves the flag
  // alone. Whoever owns the cell must call setIsSelected for the change to show.
  cell->setIsSelected(true);
  cell->selectButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(recorder->told, std::vector<bool>{false}) << "a selected row's toggle reports off";
  EXPECT_TRUE(cell->isSelected()) << "the flag keeps what was set from outside";
  // The destination is a variant, and the group model arrives in it as the GroupInfo alternative.
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<GroupInfo>>(recorder->last));
}

}  // namespace transmit_rows_test
