// The person, friend and department rows, and the petal tap of the list views.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/contacts/screens/CreatedDeptCell.h"
#include "app/contacts/screens/DepartmentTableViewCell.h"
#include "app/contacts/screens/PersonBadges.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/screens/PersonRowParts.h"
#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/course/data/records/Student.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/petal/data/records/PetalConfigInfo.h"
#include "app/petal/data/records/PetalSizeRange.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/LoadView.h"
#include "platform/ui/UITableView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PetalPersonBadges.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/OneRowTable.h"
#include "tests/support/UIDriver.h"

namespace person_rows_test {

// The uuid SetUp signs in with. A person with this uid is the user, and a department with this
// creator is the user's own.
constexpr const char* kMe = "80001";

// Status, custom, kind and the rest keep the record's defaults; a test sets just what it is about.
std::shared_ptr<PersonInfo> rowPerson(const std::string& uid, const std::string& name) {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = name;
  return person;
}

// Friends and subscriptions are fixed at 12 and 30, which is where those numbers come from in the
// expected subtitle and petal sizes. The duration is in minutes.
std::shared_ptr<PersonTongInfo> rowCounts(int64_t visits, int64_t notes, int64_t minutes, double stars) {
  auto counts = std::make_shared<PersonTongInfo>();
  counts->visitCount = visits;
  counts->note_topic_count = notes;
  counts->myFriendCount = 12;
  counts->subScribeCount = 30;
  counts->readDuration = minutes;
  counts->myStarCount = stars;
  return counts;
}

// The id is made from the name, so two departments of the same name would share it. Level "1"
// makes a top-level department, which the own-made mark depends on.
std::shared_ptr<DepartmentInfo> rowDepartment(const std::string& name, int64_t custom, const std::string& creator,
                                              int64_t members = 12) {
  auto department = std::make_shared<DepartmentInfo>();
  department->departmentId = "d-" + name;
  department->departmentName = name;
  department->custom = custom;
  department->creatorId = creator;
  department->level = "1";
  department->memberCount = members;
  return department;
}

// Petal stages so that the badges show their petals.
void loadFlowerStages() {
  // Builds one petal with five adjoining ranges, both ends included. A count of 50 falls into 10
  // to 99 and takes the ratio 0.72, while a count of 0 has a range of its own with ratio 0.
  auto stages = [](int64_t index) {
    auto petal = std::make_shared<PetalConfigInfo>();
    petal->index = index;
    for (auto [begin, end, ratio] : std::vector<std::tuple<int64_t, int64_t, double>>{
             {0, 0, 0}, {1, 9, 0.58}, {10, 99, 0.72}, {100, 999, 0.86}, {1000, 99999, 1}})
      petal->rangeArray.push_back(PetalSizeRange::rangeBegin(begin, end, ratio));
    return petal;
  };
  auto config = std::make_shared<FlowerConfigInfo>();
  // Type 1 gets five petals and type 2 four. The badge test relies on the difference: five ranges
  // show that a person's badge took the first flower.
  for (int type = 1; type <= 2; ++type) {
    auto flower = std::make_shared<FlowerConfigInfo>();
    flower->flowerType = type;
    for (int64_t i = 1; i <= (type == 1 ? 5 : 4); ++i) flower->petalArray.push_back(stages(i));
    config->flowerArray.push_back(flower);
  }
  // The configuration is shared by the whole process, so the fixture clears it before and after
  // each test.
  BaseAppConfigInfo::setFlowerConfig(config);
}

// Stands in for the list behind every kind of row. Each callback adds a short text to one log, so
// a test can compare which calls came, for whom and in what order.
class RecordingPersonList : public PersonTableViewCellDelegate,
                            public FriendsTableViewCellDelegate,
                            public DepartmentTableViewCellDelegate,
                            public CreatedDeptCellDelegate {
 public:
  using FriendsTableViewCellDelegate::didSendInvite;
  // An override hides the base's other functions of the same name, which is why the using line
  // stands above it.
  void didSendInvite(const PersonRowRecord&) override { events.push_back("invite"); }
  void didAddOrCancelFriend(const PersonRowRecord&) override { events.push_back("friend"); }
  void didClickPital(const PersonRowRecord&) override { events.push_back("petal"); }
  void selHeadPicAction(const std::shared_ptr<PersonInfo>& p) override { events.push_back("head " + p->uid); }
  void didClickPital(const std::shared_ptr<PersonInfo>& p) override { events.push_back("petal " + p->uid); }
  void didAddOrCancelFriendFollow(const std::shared_ptr<PersonInfo>& p) override { events.push_back("star " + p->uid); }
  void didAddOrCancelFriendFollow(UIButton&, const NSIndexPath& path) override {
    events.push_back("star row " + std::to_string(path.row));
  }
  // Reads hasSelected at the time of the call, so the text shows that the row had already flipped
  // the flag before it reported.
  void didSelectedDept(const std::shared_ptr<DepartmentInfo>& d) override {
    events.push_back("dept " + d->departmentName + (d->hasSelected ? " on" : " off"));
  }
  void didCreateGroupChatAction(const NSIndexPath& p) override { events.push_back("chat " + std::to_string(p.row)); }
  void didModifyAction(const NSIndexPath& p) override { events.push_back("modify " + std::to_string(p.row)); }
  void didDeleteAction(const NSIndexPath& p) override { events.push_back("delete " + std::to_string(p.row)); }
  // The answer to a swipe about to open the menu; with allowMenu off the row has to stay shut.
  bool willShowOperateMenu(CreatedDeptCell&, const NSIndexPath&) override { return allowMenu; }
  bool allowMenu = true;
  std::vector<std::string> events;
};

class PersonRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows compare persons and creators with the signed-in user, so the user has to be set
    // before a row is filled.
    AppState::shared().updateUserInfor([](User_Infor& user) {
      user.bLogin = true;
      user.uuid = kMe;
      user.name = "demo";
    });
    BaseAppConfigInfo::setFlowerConfig(nullptr);
    SystemOpener::shared().reset();
    // Addresses are only written down, so a tap on the call or message button doesn't start
    // another program.
    SystemOpener::shared().setRecordOnly(true);
  }
  void TearDown() override {
    PersonBadges::set(petalPersonBadges());  // as the program's environment set them
    SystemOpener::shared().reset();
    BaseAppConfigInfo::setFlowerConfig(nullptr);
    AppState::shared().updateUserInfor([](User_Infor& user) { user = User_Infor(); });
    RunLoop::main().reset();
  }

  // Puts a row of 320 by 60 into the parent, or into the window if none is given, and returns the
  // same pointer so that creating and placing fit in one expression. The cast gives both branches
  // of the conditional the type UIView&.
  template <class Row>
  std::shared_ptr<Row> place(std::shared_ptr<Row> row, CGFloat top, UIView* parent = nullptr) {
    row->setFrame(CGRectMake(0, top, 320, 60));
    (parent ? *parent : static_cast<UIView&>(ui.window())).addSubview(row);
    return row;
  }
  // The row comes back placed and with its delegate, but unfilled: a test sets the display flags
  // first and then calls setDataInfo.
  std::shared_ptr<PersonTableViewCell> personRow(CGFloat top = 100, UIView* parent = nullptr) {
    auto row = place(std::make_shared<PersonTableViewCell>(0, "person"), top, parent);
    row->delegate = list;
    return row;
  }

  // The pictures come along for the screenshots.
  SettingsOverride pictures{Json::object(), {"images"}};
  UIDriver ui;
  std::shared_ptr<RecordingPersonList> list = std::make_shared<RecordingPersonList>();
};

TEST_F(PersonRowsTest, TheBadgeAndTheAddFriendButtonFollowTheRecordAndTheMode) {
  struct Case {
    std::string uid, status;
    int64_t custom;
    bool selection;
    std::string badge;  // "" hidden
    bool addFriend;
  };
  // Status "2" wins over custom, so an inactive person reads 未激活 whether custom is 1 or 100. For
  // the others 1 gives 自建, 100 gives 创建者 and 0 nothing. Selection mode hides badge and button
  // alike, and the user's own row keeps its badge but offers no friend button.
  const std::vector<Case> cases = {
      {"9", "2", 1, false, "未激活", true},   {"9", "2", 100, false, "未激活", true},
      {"9", "1", 1, false, "自建", true},     {"9", "1", 100, false, "创建者", true},
      {"9", "1", 0, false, "", true},         {kMe, "1", 1, false, "自建", false},
      {"9", "2", 1, true, "", false},         {kMe, "2", 100, true, "", false},
  };
  // One row serves all the cases, as in a scrolling table, so something left over from the case
  // before would show up.
  auto row = personRow();
  for (const Case& c : cases) {
    auto person = rowPerson(c.uid, "王小明");
    person->status = c.status;
    person->custom = c.custom;
    row->prepareForReuse();
    row->setDataInfo(person, c.selection);
    const bool badgeShown = !row->customButton().isHidden();
    // A hidden badge counts as "", whatever title it may still hold.
    EXPECT_EQ(badgeShown ? row->customButton().titleForState(UIControlStateNormal).value_or("") : std::string(), c.badge)
        << c.uid << "/" << c.status << "/" << c.custom << "/" << c.selection;
    EXPECT_EQ(!row->attentionBtn().isHidden(), c.addFriend) << c.uid << "/" << c.selection;
    EXPECT_EQ(!row->selectPic().isHidden(), c.selection);
  }
  // The list may hide the button, and the own-made badge.
  auto stranger = rowPerson("9", "李");
  stranger->custom = 1;
  row->viewOwnerTag = false;
  // viewOwnerTag switches off the 自建 badge, while the third argument hides the friend button.
  row->setDataInfo(stranger, false, true);
  EXPECT_TRUE(row->attentionBtn().isHidden());
  EXPECT_TRUE(row->customButton().isHidden());
  // A friend's button reads "已是好友".
  stranger->attentioned = 1;
  row->setDataInfo(stranger);
  EXPECT_EQ(row->attentionBtn().titleForState(UIControlStateNormal).value_or(""), "已是好友");
}

TEST_F(PersonRowsTest, TheSubtitleNamesTheRankAndTheStatistic) {
  struct Case {
    int64_t type;
    std::string text;
  };
  auto person = rowPerson("9", "王");
  // Every statistic has its own number, so a subtitle that reads the wrong field can't pass by
  // chance. Topics are set apart because rowCounts leaves them alone.
  person->tongInfo = rowCounts(42, 7, 61, 2.5);
  person->tongInfo->topicCount = 3;
  // Stars are printed with six decimals, so 2.5 reads 2.500000. The types 0 and 7 lie outside the
  // known ones and give no text, not even the rank.
  const std::vector<Case> cases = {
      {0, ""},
      {1, "第3名,星级数:2.500000"},
      {2, "第3名,使用量:42"},
      {3, "第3名,笔记数:7"},
      {4, "第3名,话题数:3"},
      {5, "第3名,订阅数:30"},
      {6, "第3名,阅读时长:1小时1分钟"},
      {7, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PersonTableViewCell::subTitleText(c.type, 3, *person), c.text) << c.type;
  // Zero has no unit, up to 59 only minutes are named, and from 60 on the hours come first: 135
  // minutes are two hours and 15 left over.
  const std::vector<std::pair<int64_t, std::string>> times = {
      {0, "0"}, {1, "1分钟"}, {59, "59分钟"}, {60, "1小时0分钟"}, {61, "1小时1分钟"}, {135, "2小时15分钟"}};
  for (const auto& [minutes, text] : times) EXPECT_EQ(PersonTableViewCell::readingTimeText(minutes), text) << minutes;
  // A person without statistics counts as 0 and still gets a rank.
  EXPECT_EQ(PersonTableViewCell::subTitleText(2, 1, *rowPerson("8", "无")), "第1名,使用量:0");

  auto row = personRow();
  row->setDataInfo(person);
  EXPECT_TRUE(row->subTitle().isHidden()) << "off unless the list asks";
  // These three fields are read when the row is filled, so setDataInfo has to follow them.
  row->viewSubTitle = true;
  row->stType = 6;
  row->sortIndex = 1;
  row->setDataInfo(person);
  EXPECT_FALSE(row->subTitle().isHidden());
  EXPECT_EQ(row->subTitle().text(), "第1名,阅读时长:1小时1分钟");
}

TEST_F(PersonRowsTest, NameLinesShowTypedAddressesDepartmentsMembersAndTheSearchKey) {
  auto row = personRow();
  struct Case {
    int64_t kind;
    std::string name, line;
  };
  // A typed address follows the name after a space, and without a name it stands alone with no
  // space before it. A department gets its suffix only if it has a name. An ordinary user shows
  // neither address, though both are set.
  const std::vector<Case> cases = {
      {PersonInfo::kTypedEmail, "王", "王 w@x.test"}, {PersonInfo::kTypedEmail, "", "w@x.test"},
      {PersonInfo::kTypedPhone, "王", "王 13800000000"}, {PersonInfo::kTypedPhone, "", "13800000000"},
      {PersonInfo::kDepartment, "文学院", "文学院(部门)"}, {PersonInfo::kDepartment, "", ""},
      {PersonInfo::kUser, "王", "王"},
  };
  for (const Case& c : cases) {
    auto person = rowPerson("9", c.name);
    person->addPersonType = c.kind;
    person->email = "w@x.test";
    person->mphone = "13800000000";
    row->prepareForReuse();
    row->setDataInfo(person);
    EXPECT_EQ(row->nameLabel().text(), c.line) << c.kind << "/" << c.name;
  }
  // With an empty name the nickname takes its place.
  auto nick = rowPerson("9", "");
  nick->nick = "小明";
  row->setDataInfo(nick);
  EXPECT_EQ(row->nameLabel().text(), "小明");

  row->searchKey = "小";
  auto typed = rowPerson("9", "王小明");
  typed->addPersonType = PersonInfo::kTypedPhone;
  typed->mphone = "13800000000";
  row->setDataInfo(typed);
  EXPECT_EQ(row->nameLabel().text(), "王小明") << "a matching key drops the address";
  // The key 小 cuts 王小明 into the part before it, the match and the part after it, which makes three
  // runs.
  EXPECT_EQ(row->nameLabel().attributedText().runs().size(), 3u);
  // 赵 doesn't occur in the name, so the line falls back to the name followed by the number.
  row->searchKey = "赵";
  row->prepareForReuse();
  row->setDataInfo(typed);
  EXPECT_EQ(row->nameLabel().text(), "王小明 13800000000");

  // A student goes through another overload: the name comes from username and the tick from
  // isSelected, with no selection argument.
  auto student = std::make_shared<Student>();
  student->username = "学生甲";
  student->isSelected = true;
  row->searchKey.clear();
  row->setDataInfo(student);
  EXPECT_EQ(row->nameLabel().text(), "学生甲");
  EXPECT_TRUE(row->attentionBtn().isHidden());
  EXPECT_FALSE(row->selectPic().isHidden());
  row->btnLong();
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "a member's long press does nothing";
}

TEST_F(PersonRowsTest, TheRowsButtonsReachTheOpenerTheAlertAndTheList) {
  auto row = personRow();
  auto contact = rowPerson("3", "王小明");
  contact->addPersonType = PersonInfo::kAddressBookEntry;
  // The space, the & and the = must arrive percent-encoded. The whole text then stays part of the
  // number and "body=x" doesn't become a field of the message address.
  contact->mphone = "138 0000&body=x";
  row->setDataInfo(contact);
  // Gives the buttons time to be laid out before they are tapped.
  ui.advance(0.1);
  ASSERT_FALSE(row->btnSendMsg().isHidden());
  ASSERT_FALSE(row->btnTelPhone().isHidden());
  ui.tap(row->btnSendMsg());
  ui.tap(row->btnTelPhone());
  EXPECT_EQ(SystemOpener::shared().recordedAddresses(),
            (std::vector<std::string>{"sms:138%200000%26body%3Dx", "tel:138%200000%26body%3Dx"}));
  // The row isn't filled again here: it shares the record and reads the number at the moment of
  // the press.
  contact->mphone.clear();
  row->messageToMe();
  EXPECT_EQ(SystemOpener::shared().recordedAddresses().size(), 2u) << "no number, nothing opened";

  // A press of 0.8 s on a person without an account asks to invite; "发送" sends.
  auto inactive = rowPerson("4", "李雷");
  inactive->status = "2";
  row->setDataInfo(inactive);
  // 0.9 s is just past the press time, so the invitation question appears.
  ui.longPress(row->nameLabel(), 0.9);
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "李雷还没有使用" + ConfigUtil::appClientName() + "\n快邀请你的小伙伴吧");
  // Tapping 发送 produces the "invite" entry checked at the end; the advance leaves time for the
  // alert to go away.
  alert->tapButtonAtIndex(alert->firstOtherButtonIndex());
  ui.advance(0.5);
  auto active = rowPerson("5", "韩梅梅");
  row->setDataInfo(active);
  // A person without status "2" has nothing to be invited to. The handler is called directly, so
  // no press time is involved.
  row->btnLong();
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);

  ui.tap(row->attentionBtn());
  // A cast to a reference throws if the badge is not the star view, which would fail the test at
  // this point.
  dynamic_cast<PetalStarView&>(row->psView()).btnClick();
  EXPECT_EQ(list->events, (std::vector<std::string>{"invite", "friend", "petal"}));
}

// The person row's badge is the one the program hands over: it shows a person's
// counts and stars, keeps what it showed for a person without them, and without
// the entries the row still lays out, with an empty hidden badge.
TEST_F(PersonRowsTest, ThePersonBadgeComesFromTheEntriesAndShowsTheCounts) {
  loadFlowerStages();
  auto row = personRow();
  auto person = rowPerson("7", "王小明");
  person->tongInfo = rowCounts(50, 5, 10, 2);
  row->setDataInfo(person);
  ui.advance(0.1);
  auto* badge = dynamic_cast<PetalStarView*>(&row->psView());
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->isHidden());
  // The badge is 31 wide and grows by 15.6 for each star: two stars make 62.2.
  EXPECT_DOUBLE_EQ(badge->frame().size.width, 31 + 2 * 15.6);
  // The order is visits, notes, friends, subscriptions and reading time. The time is turned into
  // hours, so 10 minutes become 10/60.
  EXPECT_EQ(badge->petalView().petalSizeArray(), (std::vector<double>{50, 5, 12, 30, 10.0 / 60}));
  // The ranges are held in a variant, and get_if gives null if it holds another alternative.
  const auto* ranges = std::get_if<FlowerConfigInfo::PetalList>(&badge->petalSizeRangeArray());
  ASSERT_NE(ranges, nullptr) << "the personal ranges of the loaded configuration";
  EXPECT_EQ(ranges->size(), 5u);
  // Like the other display flags, viewPetal takes effect with the next fill.
  row->viewPetal = false;
  row->setDataInfo(person);
  EXPECT_TRUE(badge->isHidden());
  row->viewPetal = true;
  row->setDataInfo(person);

  // A person without counts, on the row that showed someone's stars: the badge of a
  // new row, not the stars of the person before (`badge` is gone with its row's use).
  row->setDataInfo(rowPerson("8", "新"));
  // A row that never showed anyone else serves as the measure, so the checks below need no fixed
  // sizes for the empty badge.
  auto fresh = personRow(300);
  fresh->setDataInfo(rowPerson("8", "新"));
  ui.advance(0.1);
  // psView is asked again because the fill has replaced the badge.
  auto* renewed = dynamic_cast<PetalStarView*>(&row->psView());
  auto* unused = dynamic_cast<PetalStarView*>(&fresh->psView());
  ASSERT_TRUE(renewed && unused);
  EXPECT_NE(static_cast<const void*>(renewed), static_cast<const void*>(badge));
  // The new badge must also hang in the row's content view; otherwise it would exist without being
  // drawn.
  EXPECT_EQ(renewed->superview(), &row->contentView());
  EXPECT_EQ(renewed->isHidden(), unused->isHidden());
  EXPECT_EQ(renewed->frame(), unused->frame());
  EXPECT_EQ(renewed->petalView().petalSizeArray(), unused->petalView().petalSizeArray());
  row->setDataInfo(person);
  EXPECT_DOUBLE_EQ(row->psView().frame().size.width, 31 + 2 * 15.6) << "the new badge shows the next counts";

  // Without entries a row made from now on gets a plain hidden view for its badge. TearDown puts
  // the entries back for the tests that follow.
  PersonBadges::set({});
  auto bare = personRow(200);
  bare->setDataInfo(person);
  ui.advance(0.1);
  EXPECT_EQ(dynamic_cast<PetalStarView*>(&bare->psView()), nullptr);
  EXPECT_TRUE(bare->psView().isHidden());
  PersonListViews views(*bare, 64);
  views.didClickPital(person, PersonListEngine(), nullptr);
  EXPECT_TRUE(ui.findViewsByTag(views.prViewTag()).empty()) << "no pop-up without the entries";
}

TEST_F(PersonRowsTest, APetalTapOpensThePopUpToldWhetherThePersonIsAFriend) {
  auto home = std::make_shared<UIViewController>();
  auto nav = std::make_shared<UINavigationController>();
  nav->pushViewController(home, false);
  ui.window().setRootViewController(nav);
  ui.advance(0.1);
  PersonListEngine engine;
  PersonListViews views(*home->view(), 64);
  auto friendOne = rowPerson("7", "友");
  friendOne->tongInfo = rowCounts(3, 1, 5, 0);
  // The friend in the list is another object with the same uid as the tapped person, so the match
  // can't rest on the pointer.
  engine.friendListArray = {rowPerson("7", "友")};
  views.didClickPital(friendOne, engine, home);
  ui.advance(0.3);
  // The tag is read after each tap and used at once to find the pop-up that the tap opened.
  const int32_t first = views.prViewTag();
  EXPECT_GE(first, PersonListViews::kPetalTagBase);
  auto* popup = dynamic_cast<PetalResultView*>(ui.findViewsByTag(first).empty() ? nullptr : ui.findViewsByTag(first)[0]);
  ASSERT_NE(popup, nullptr);
  // The fallback is the opposite of the expected value, here and for the stranger below, so a
  // missing entry fails the test too.
  EXPECT_EQ(popup->userInfo.value("isFriend", false), true);
  views.didClickPital(rowPerson("8", "生"), engine, home);
  ui.advance(0.3);
  auto found = ui.findViewsByTag(views.prViewTag());
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(dynamic_cast<PetalResultView*>(found[0])->userInfo.value("isFriend", true), false);
  views.didClickPital(nullptr, engine, home);  // no person: nothing
}

TEST_F(PersonRowsTest, FriendRowsShowTheStarCountAndSource) {
  auto row = place(std::make_shared<FriendsTableViewCell>(0, "friend"), 100);
  row->delegate = list;
  row->indexPath = NSIndexPath::indexPathForRow(4, 1);
  auto person = rowPerson("7", "王小明");
  person->attentioned = 1;
  struct Case {
    int64_t notes, subscriptions;
    std::string count;
  };
  // Notes come first and subscriptions count only when there are none: 2 and 3 give "2", 0 and 3
  // give "3". Two zeros give an empty text, not "0".
  for (const Case& c : std::vector<Case>{{0, 3, "3"}, {2, 3, "2"}, {0, 0, ""}}) {
    person->noteCount = c.notes;
    person->subscribeCount = c.subscriptions;
    EXPECT_EQ(FriendsTableViewCell::countText(*person), c.count) << c.notes << "/" << c.subscriptions;
  }
  struct Source {
    int64_t kind;
    std::string text;
  };
  // The label shows where a person was found. A phone book entry has no text, and then the label
  // is hidden as well.
  row->viewFromLab = true;
  for (const Source& s : std::vector<Source>{{PersonInfo::kNetworkSearchResult, "全网"},
                                             {PersonInfo::kUser, "通讯录"},
                                             {PersonInfo::kAddressBookEntry, ""}}) {
    person->addPersonType = s.kind;
    row->setDataInfo(person);
    EXPECT_EQ(row->fromLabel().text(), s.text);
    EXPECT_EQ(row->fromLabel().isHidden(), s.text.empty());
  }
  person->addPersonType = PersonInfo::kUser;

  // The star: its title by friendFollow; shown on a friend, never on a stranger.
  row->viewAttentionBtn = false;
  // viewAttentionBtn is off at this point, so isFriendFollow alone is enough to show the star.
  row->isFriendFollow = true;
  person->friendFollow = 0;
  row->setDataInfo(person);
  EXPECT_EQ(row->attentionBtn().titleForState(UIControlStateNormal).value_or(""), "特别关注");
  EXPECT_FALSE(row->attentionBtn().isHidden());
  person->friendFollow = 1;
  row->setDataInfo(person);
  EXPECT_EQ(row->attentionBtn().titleForState(UIControlStateNormal).value_or(""), "取消关注");
  // Now the other way round: with only viewAttentionBtn on, the star needs a friend who isn't the
  // signed-in user.
  row->isFriendFollow = false;
  row->viewAttentionBtn = true;
  row->setDataInfo(person);
  EXPECT_FALSE(row->attentionBtn().isHidden());
  person->attentioned = 0;
  row->setDataInfo(person);
  EXPECT_TRUE(row->attentionBtn().isHidden()) << "a stranger gets no star";
  person->attentioned = 1;
  row->setDataInfo(rowPerson(kMe, "我"));
  EXPECT_TRUE(row->attentionBtn().isHidden()) << "nor the signed-in user";
  row->isFriendFollow = true;
  row->setDataInfo(person, true);
  EXPECT_FALSE(row->attentionBtn().isHidden()) << "in selection mode the starred look alone decides";
  EXPECT_FALSE(row->selectPic().isHidden());

  // Filled again without selection mode, so that the taps below meet an ordinary row.
  row->setDataInfo(person);
  ui.advance(0.1);
  ui.tap(row->headPic());
  ui.tap(row->attentionBtn());
  row->psView().btnClick();
  // One tap on the star reports twice, first with the person and then with the row, whose 4 comes
  // from the index path set at the start.
  EXPECT_EQ(list->events, (std::vector<std::string>{"head 7", "star 7", "star row 4", "petal 7"}));

  // A person without statistics gets the hidden badge of a new row, not the stars of
  // the person the row showed before.
  loadFlowerStages();
  person->tongInfo = rowCounts(50, 5, 10, 1);
  row->setDataInfo(person);
  EXPECT_FALSE(row->psView().isHidden());
  // One star adds 15.6 to the base of 31, which makes 46.6.
  EXPECT_DOUBLE_EQ(row->psView().frame().size.width, 31 + 15.6);
  row->setDataInfo(rowPerson("8", "新"));
  EXPECT_TRUE(row->psView().isHidden());
  EXPECT_DOUBLE_EQ(row->psView().frame().size.width, PersonRowParts::kBadgeBaseWidth);
}

TEST_F(PersonRowsTest, DepartmentRowsShowCountsTheOwnMarkAndTheTick) {
  auto row = place(std::make_shared<DepartmentTableViewCell>(0, "DepartmentTableViewCell"), 100);
  row->delegate = list;
  struct Case {
    int64_t custom, members;
    std::string creator, count;
    bool own;
  };
  // A count of 0 or below leaves the label empty. The own mark needs both custom 1 and the
  // signed-in user as creator; either one alone is not enough.
  for (const Case& c : std::vector<Case>{{0, 12, kMe, "12", false}, {1, 0, kMe, "", true},
                                         {1, -3, "80003", "", false}, {0, 1, "", "1", false}}) {
    // The row is reused on purpose, so the mark of an earlier case must not stay visible.
    row->prepareForReuse();
    row->setDataInfo(rowDepartment("读书会", c.custom, c.creator, c.members));
    EXPECT_EQ(row->countLab().text(), c.count);
    EXPECT_EQ(!row->customButton().isHidden(), c.own) << c.custom << "/" << c.creator;
    EXPECT_TRUE(row->selectPic().isHidden());
  }
  auto department = rowDepartment("文学院", 0, "");
  department->hasSelected = true;
  row->setDataInfo(department, true, false);
  EXPECT_TRUE(row->selectPic().isHidden()) << "the three-argument fill needs both flags";
  row->setDataInfo(department, true, true);
  ASSERT_FALSE(row->selectPic().isHidden());
  ui.advance(0.1);
  // The tap turns the tick from on to off in the shared record and then tells the list, so the log
  // reads "off".
  ui.tap(row->selectPic());
  EXPECT_FALSE(department->hasSelected);
  EXPECT_EQ(list->events, (std::vector<std::string>{"dept 文学院 off"}));
}

TEST_F(PersonRowsTest, TheSwipeMenuOfferedDependsOnWhoseListItIs) {
  struct Case {
    int64_t custom;
    std::string creator;
    double width;
    std::vector<long> shown;
    std::string last;
  };
  // Each visible button takes 60: two make 120, three 180 and four 240. Custom 0 offers the two
  // group entries, an own list adds modify and delete, another user's list offers leaving instead,
  // and custom 5 has no menu.
  const std::vector<Case> cases = {
      {0, "", 120, {CreatedDeptCell::kGroupChatTag, CreatedDeptCell::kGroupTag}, ""},
      {1, kMe, 240, {CreatedDeptCell::kGroupChatTag, CreatedDeptCell::kGroupTag, CreatedDeptCell::kModifyTag,
                     CreatedDeptCell::kDeleteTag}, "删除"},
      {1, "80003", 180, {CreatedDeptCell::kGroupChatTag, CreatedDeptCell::kGroupTag, CreatedDeptCell::kDeleteTag}, "退出"},
      {5, kMe, 0, {}, ""},
  };
  // In a table: the row's swipes are its table's.
  auto row = std::make_shared<CreatedDeptCell>(0, "dept");
  const auto table = OneRowTable::host(row, ui.window(), CGRectMake(0, 100, 320, 60));
  row->delegate = list;
  // The menu's callbacks carry this path, hence the 2 in the events at the end.
  row->setIndexPath(NSIndexPath::indexPathForRow(2, 0));
  // One row reused through all of them, in both orders: no button stays behind.
  std::vector<Case> walk = cases;
  // Eight fills in all: the cases forwards, then backwards, so each change between neighbouring
  // cases happens in both directions.
  walk.insert(walk.end(), cases.rbegin(), cases.rend());
  for (const Case& c : walk) {
    row->prepareForReuse();
    row->setDataInfo(rowDepartment("读书会", c.custom, c.creator));
    // Button frames are settled during layout, so it is forced before they are read.
    row->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(row->moreViewWidth(), c.width) << c.custom << "/" << c.creator;
    std::vector<long> shown;
    for (long tag : {CreatedDeptCell::kGroupChatTag, CreatedDeptCell::kGroupTag, CreatedDeptCell::kModifyTag,
                     CreatedDeptCell::kDeleteTag}) {
      auto* button = dynamic_cast<UIButton*>(row->moreView().viewWithTag(tag));
      // All four buttons are expected in every case; the ones not offered are hidden, not missing.
      ASSERT_NE(button, nullptr);
      if (!button->isHidden()) shown.push_back(tag);
      if (tag == CreatedDeptCell::kDeleteTag && !button->isHidden()) {
        EXPECT_EQ(button->titleForState(UIControlStateNormal).value_or(""), c.last);
        // The last button moves up when modify is hidden: 退出 stands third at 2 × 60 = 120, 删除
        // fourth at 3 × 60 = 180.
        EXPECT_DOUBLE_EQ(button->frame().origin.x, c.last == "退出" ? 120 : 180);
      }
    }
    EXPECT_EQ(shown, c.shown) << c.custom << "/" << c.creator;
  }
  // No department means no menu, so its width is 0.
  EXPECT_DOUBLE_EQ(CreatedDeptCell::moreViewWidth(nullptr), 0);

  // The own-made mark: own top-level lists only.
  row->setDataInfo(rowDepartment("读书会", 1, kMe));
  EXPECT_FALSE(row->customButton().isHidden());
  auto inner = rowDepartment("小组", 1, kMe);
  // Creator and custom still fit, so the level alone takes the mark away.
  inner->level = "2";
  row->setDataInfo(inner);
  EXPECT_TRUE(row->customButton().isHidden());

  // A swipe opens the menu unless the list refuses; its buttons report the row.
  row->setDataInfo(rowDepartment("读书会", 1, kMe));
  list->allowMenu = false;
  // The same swipe is made twice. The first one is refused, which shows that the list decides and
  // not the length of the drag.
  ui.drag(*row, -150, 0, 0.15, 6);
  ui.advance(0.5);
  EXPECT_FALSE(row->isMenuOpen());
  list->allowMenu = true;
  ui.drag(*row, -150, 0, 0.15, 6);
  ui.advance(0.5);
  ASSERT_TRUE(row->isMenuOpen());
  // The finger moved by 150 only, but the opened row settles at the full menu width of 240.
  EXPECT_DOUBLE_EQ(row->mainView().frame().origin.x, -240);
  ui.tap(*row->moreView().viewWithTag(CreatedDeptCell::kModifyTag));
  ui.tap(*row->moreView().viewWithTag(CreatedDeptCell::kDeleteTag));
  // A drag to the right shuts the menu again.
  ui.drag(*row, 150, 0, 0.15, 6);
  ui.advance(0.5);
  EXPECT_FALSE(row->isMenuOpen());
  EXPECT_EQ(list->events, (std::vector<std::string>{"modify 2", "delete 2"}));
}

TEST_F(PersonRowsTest, TheListViewsTalkThroughTheHintBoxPromptFooterAndSortMenu) {
  auto screen = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  ui.window().addSubview(screen);
  PersonListViews views(*screen, 64);
  views.showAndDismissMessage("获取数据失败，请稍后再试");
  MessageCenterView* box = views.messageView();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), "获取数据失败，请稍后再试");
  // The box is centred, (320 - 200) / 2 = 60, and its lower edge stays 75 above the bottom of the
  // screen: 568 - 75 - 60 = 433.
  EXPECT_EQ(box->frame(), CGRectMake(60, 568 - 75 - 60, 200, 60));
  EXPECT_EQ(box->alpha(), 1);
  // Covers the time the toast stays and its fade, with half a second to spare.
  ui.advance(PersonListViews::kToastSeconds + MessageCenterView::kFadeDuration + 0.5);
  EXPECT_EQ(box->alpha(), 0) << "a toast fades after 3 seconds";
  views.displayMessage("正在载入数据，请稍候...");
  // Well past the three seconds of a toast, so a timer wrongly started for this hint would have
  // run out.
  ui.advance(10);
  EXPECT_EQ(box->alpha(), 1) << "a lasting hint stays";
  // The text is replaced in the same box, so the pointer taken above still serves, and now the box
  // fades by itself.
  views.updateMsgAndDismiss("完成");
  EXPECT_EQ(box->message(), "完成");
  ui.advance(PersonListViews::kUpdateDismissSeconds + MessageCenterView::kFadeDuration + 0.5);
  EXPECT_EQ(box->alpha(), 0);

  views.createPromptView("亲，还没有添加联系人哦，快去创建通讯录吧");
  ASSERT_NE(views.promptView(), nullptr);
  EXPECT_TRUE(views.promptView()->isHidden());
  views.showPromptView();
  EXPECT_FALSE(views.promptView()->isHidden());
  // The prompt starts below the top inset of 64 given to the constructor and fills the remaining
  // 504.
  EXPECT_EQ(views.promptView()->frame(), CGRectMake(0, 64, 320, 568 - 64));
  int reloads = 0;
  views.createRefreshView([&reloads] { ++reloads; });
  views.showRefreshView();
  // A tap on the refresh view runs the block it was created with, once.
  ui.tap(*views.refreshView());
  EXPECT_EQ(reloads, 1);

  // The footer shows only with everything loaded and the list scrolled past its end.
  auto table = std::make_shared<UITableView>(CGRectMake(0, 64, 320, 504));
  screen->addSubview(table);
  // A content of 400 ends inside the table's 504, so the end is in view. The first call still
  // gives no footer, because not everything is loaded.
  table->setContentSize(CGSizeMake(320, 400));
  EXPECT_FALSE(views.DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(*table, false));
  EXPECT_EQ(table->tableFooterView(), nullptr);
  EXPECT_TRUE(views.DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(*table, true));
  ASSERT_NE(views.endFooter(), nullptr);
  EXPECT_EQ(views.endFooter()->text(), "亲，已经到底啦~(>_<)~~");
  // With a content of 2000 the end lies far below the visible part, so being fully loaded isn't
  // enough.
  table->setContentSize(CGSizeMake(320, 2000));
  EXPECT_FALSE(views.DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(*table, true)) << "not at the end yet";

  // The sort menu: entry 0 highlighted first; a choice is reported and highlighted.
  std::vector<int64_t> chosen;
  const UIColor highlight = UIColor::colorWithRed(2.0 / 255, 0.6, 1);
  // Gives no colour if the entry's button is missing, so a check for the highlight fails instead
  // of following a null pointer.
  auto entryColor = [](PopMenuView& menu, int64_t entry) {
    auto* button = dynamic_cast<UIButton*>(menu.viewWithTag(PopMenuView::kEntryTagBase + entry));
    return button ? button->titleColorForState(UIControlStateNormal) : std::nullopt;
  };
  auto menu = views.showSortMenu(CGRectMake(270, 20, 44, 44), [&chosen](int64_t entry) { chosen.push_back(entry); });
  ui.advance(0.3);
  EXPECT_EQ(entryColor(*menu, 0), highlight);
  // Entries are tagged from the base upwards, starting at 0, so 4 is the fifth.
  auto* subscriptions = menu->viewWithTag(PopMenuView::kEntryTagBase + 4);
  ASSERT_NE(subscriptions, nullptr);
  ui.tap(*subscriptions);
  ui.advance(0.3);
  EXPECT_EQ(chosen, (std::vector<int64_t>{4}));
  // The choice is kept by the views and not by the menu, so the menu made anew below comes up with
  // entry 4 highlighted.
  EXPECT_EQ(views.highlightedSortEntry(), 4);
  menu = views.showSortMenu(CGRectMake(270, 20, 44, 44), [](int64_t) {});
  ui.advance(0.3);
  EXPECT_EQ(entryColor(*menu, 4), highlight);
  EXPECT_NE(entryColor(*menu, 0), highlight);
  menu->hidden();

  // A change of the petal configuration redraws the list, while the views live.
  int redraws = 0;
  {
    // The inner scope ends the views' life between the two posts. The second one must not run the
    // block any more, so the count stays at 1.
    PersonListViews observing(*screen, 64);
    observing.observeFlowerConfig([&redraws] { ++redraws; });
    NSNotificationCenter::defaultCenter().postNotificationName(FlowerConfigInfo::kLocalFlowerConfigInfoChanged);
  }
  NSNotificationCenter::defaultCenter().postNotificationName(FlowerConfigInfo::kLocalFlowerConfigInfoChanged);
  EXPECT_EQ(redraws, 1);
}

// The pictures of the rows, in list order on a white page.
TEST_F(PersonRowsTest, Screenshots) {
  loadFlowerStages();
  auto page = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  page->setBackgroundColor(UIColor::colorWithRed(0.937, 0.937, 0.957));
  ui.window().addSubview(page);

  auto people = std::vector<std::shared_ptr<PersonInfo>>{rowPerson("81", "王小明"), rowPerson("82", "李雷"),
                                                         rowPerson("83", "韩梅梅"), rowPerson("84", "张伟"),
                                                         rowPerson("85", "赵敏")};
  // The counts are spread over the petal ranges: 8 visits lie in 1 to 9, 120 in 100 to 999 and
  // 1500 in the last one, so the petals come out in different sizes.
  people[0]->tongInfo = rowCounts(120, 14, 200, 2);
  people[1]->status = "2";
  people[2]->custom = 1;
  people[2]->tongInfo = rowCounts(8, 3, 45, 0);
  people[2]->attentioned = 1;
  people[3]->custom = 100;
  people[3]->tongInfo = rowCounts(1500, 60, 30, 1);
  people[4]->addPersonType = PersonInfo::kAddressBookEntry;
  people[4]->mphone = "13800000000";
  for (size_t i = 0; i < people.size(); ++i) {
    // Rows are 60 high and set 61 apart, which leaves a line of the page between them.
    auto row = personRow(static_cast<CGFloat>(20 + 61 * i), page.get());
    if (i == 0) {
      row->viewSubTitle = true;
      row->stType = 2;
      row->sortIndex = 1;
    }
    row->viewAttentionBtn = i != 4;  // the phone book's contact offers a call and an SMS
    row->setDataInfo(people[i]);
    // The avatar is asked for separately, once the row knows its person.
    row->setAvatar();
  }
  auto picked = rowPerson("86", "孙丽");
  picked->hasSelected = true;
  // Takes the sixth place below the five rows, at 20 + 61 × 5 = 325, and shows the tick of
  // selection mode.
  auto pickRow = personRow(20 + 61 * 5, page.get());
  pickRow->setDataInfo(picked, true);
  pickRow->setAvatar();
  ui.advance(0.3);
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-rows.png"), page.get()));

  // Goes through a copy of the subviews, since removing a view changes the list being walked.
  for (const auto& view : std::vector<std::shared_ptr<UIView>>(page->subviews())) view->removeFromSuperview();
  auto friends = std::vector<std::shared_ptr<PersonInfo>>{rowPerson("91", "王小明"), rowPerson("92", "李雷"),
                                                          rowPerson("93", "韩梅梅"), rowPerson("94", "周杰")};
  // All start as friends of the same school; the third is made a stranger found by network search
  // below.
  for (auto& f : friends) {
    f->attentioned = 1;
    f->schoolName = "星河大学";
  }
  friends[0]->friendFollow = 1;
  friends[0]->tongInfo = rowCounts(300, 20, 90, 1.5);
  friends[1]->tongInfo = rowCounts(12, 2, 10, 0);
  friends[2]->addPersonType = PersonInfo::kNetworkSearchResult;
  friends[2]->attentioned = 0;
  friends[3]->noteCount = 7;
  for (size_t i = 0; i < friends.size(); ++i) {
    auto row = place(std::make_shared<FriendsTableViewCell>(0, "friend"), static_cast<CGFloat>(20 + 61 * i), page.get());
    // The rows show different looks: the first two the star of a followed friend, the third its
    // source and the fourth a count.
    row->isFriendFollow = i < 2;
    row->viewFromLab = i == 2;
    row->countLabHidden = i != 3;
    row->viewAttentionBtn = i != 3;  // a list that counts shows no star
    row->setDataInfo(friends[i]);
    row->setAvatar();
  }
  ui.advance(0.3);
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-friend-rows.png"), page.get()));

  for (const auto& view : std::vector<std::shared_ptr<UIView>>(page->subviews())) view->removeFromSuperview();
  const std::vector<std::shared_ptr<DepartmentInfo>> departments = {
      rowDepartment("文学院", 0, "", 36), rowDepartment("读书会", 1, kMe, 5), rowDepartment("历史读书小组", 1, "80003", 2),
      rowDepartment("家人", 1, kMe, 4)};
  std::shared_ptr<CreatedDeptCell> opened;
  for (size_t i = 0; i < departments.size(); ++i) {
    auto row = place(std::make_shared<CreatedDeptCell>(0, "dept"), static_cast<CGFloat>(20 + 61 * i), page.get());
    row->setDataInfo(departments[i]);
    // Keeps the user's own list, the row whose menu has all four buttons.
    if (i == 1) opened = row;
  }
  ui.advance(0.1);
  // The swipe is called directly because these rows stand on a plain view, while a dragged row
  // needs its table.
  opened->swipeLeftAction();
  ui.advance(0.5);
  ASSERT_TRUE(opened->isMenuOpen());
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-dept-menu.png"), page.get()));
}

}  // namespace person_rows_test
