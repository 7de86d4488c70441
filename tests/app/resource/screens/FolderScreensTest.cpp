/*
 * Drives the folder picker, the screen that makes or renames a folder and the resource picker,
 * with a stored resource tree below them and a fake service for the network. The fixture stores
 * the tree first; a test then pushes a screen on the navigation stack, calls its actions directly
 * and runs settle so that transitions and replies finish before it looks at the result. Outcomes
 * are read in three places: the recording delegates, the requests that the fake service kept, and
 * the screen left on top of the stack. The two pickers open one controller per folder level, so
 * stack sizes count the levels below the root.
 */
#include <gtest/gtest.h>

#include "app/group/data/records/GroupFolderInfo.h"
#include "app/resource/screens/CreateFolderViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenRegistry.h"
#include "platform/core/NSNotificationCenter.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/screens/ResMainSelectViewController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// A stored resource of the user: a folder (category "100000017") or another.
std::shared_ptr<QMResInfo> folderScreensStore(const std::string& key, const std::string& cataid, int64_t parent,
                                              const Json& content, int64_t order) {
  // The record is built by the parser from a dictionary, so its fields are filled as they would be
  // for a parsed entry, not set by hand.
  auto res = QMResParser::parserQMRexInfoInDictInfo(
      {{"key", key}, {"cataid", cataid}, {"cataName", "资源"}, {"cfid", parent}, {"content", content}});
  // The dictionary has no order, so it is set here, before the row is written; set later it would
  // be missing from the store.
  res->resOrder = order;
  rssSqlite().addToResSubscription(*res);
  return res;
}

// The parent is given twice: as "cfid" of the entry, which says where it lies, and as "pid" in the
// content. The folder's own id is the content's "cfid". Folder B thus has key "2", outer cfid 1,
// inner cfid 2 and pid 1.
std::shared_ptr<QMResInfo> folderScreensFolder(int64_t cfid, const std::string& name, int64_t parent, int64_t order) {
  return folderScreensStore(std::to_string(cfid), "100000017", parent,
                            {{"cfid", cfid}, {"folderName", name}, {"pid", parent}}, order);
}

// Keeps what a picker reports, so that a test can check both what came and how often. Nothing is
// answered back to the picker.
class FolderPickerRecorder : public MoveToFolderViewDelegate {
 public:
  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController& picker, int64_t fid) override {
    // The event type is read from the picker that calls, so a pair such as {1, 2} means that a
    // picker of type 1 chose folder 2.
    moves.push_back({picker.eventType(), fid});
  }
  void moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&, const std::string&) override {
    ++cancels;
  }
  void didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) override {
    created.push_back(folder);
  }
  std::vector<std::pair<int64_t, int64_t>> moves;
  int cancels = 0;
  std::vector<std::shared_ptr<QMResInfo>> created;
};

// Keeps one inner list per confirmation. The outer size counts the confirmations, the inner one
// the resources confirmed together.
class SelectRecorder : public ResMainSelectDelegate {
 public:
  void didTriggerSelectConfirmEventWithArrData(const std::vector<std::shared_ptr<QMResInfo>>& list) override {
    confirmed.push_back(list);
  }
  std::vector<std::vector<std::shared_ptr<QMResInfo>>> confirmed;
};

// Sets up the folder tree that the expected row kinds and indexes below depend on. Another folder
// or another order here shifts the rows that the tests choose by number.
class FolderScreensTest : public ListScreenFixture {
 protected:
  void SetUp() override {
    ListScreenFixture::SetUp();
    // A (1) holds B (2); C (3) stands alone; a topic sits in A.
    folderA = folderScreensFolder(1, "课程资料", -1, 0);
    folderB = folderScreensFolder(2, "期中复习", 1, 1);
    folderC = folderScreensFolder(3, "常用工具", -1, 2);
    // The topic's parent is 1, so it shows up inside A and not at the top level.
    topic = folderScreensStore("t1", "100000001", 1, {{"aid", "t1"}, {"appid", "t1"}, {"appname", "读书月专题"}}, 3);
  }
  // The data says what is to be moved: one resource, a list of them, or an empty ResModel when a
  // place for a subscription is chosen. The type comes back as the event type of the choice.
  std::shared_ptr<MoveToFolderViewController> openPicker(MoveToFolderViewController::Data data, int64_t type) {
    auto picker = std::make_shared<MoveToFolderViewController>(std::move(data), type);
    // The delegate is set on the first level alone; a choice made deeper has to find its way to
    // this recorder.
    picker->setDelegate(recorder);
    push(picker);
    return picker;
  }
  // Asks for the kind row by row in list order, so the result can be compared with one vector.
  // Index 0 is the row of the level itself, and its child folders follow.
  std::vector<int64_t> kinds(const MoveToFolderViewController& picker) const {
    std::vector<int64_t> found;
    for (size_t i = 0; i < picker.arrListdata().size(); ++i) found.push_back(picker.kindOfRow(i));
    return found;
  }
  // Gives null when another class of screen is on top. After a step into a folder it returns the
  // new level, not the picker that the test opened.
  MoveToFolderViewController* topPicker() const {
    return dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
  }

  std::shared_ptr<QMResInfo> folderA, folderB, folderC, topic;
  // Googletest builds a new fixture object for each test, so moves and counts start empty every
  // time.
  std::shared_ptr<FolderPickerRecorder> recorder = std::make_shared<FolderPickerRecorder>();
};

// Checks the kind of the top level's three rows for different data. In these cases 4 is the level
// where the resource already lies and 3 a level that can be chosen; 0 is a folder with a folder
// inside, 1 one without, 2 a folder that is itself being moved, and 5 the present parent A.
TEST_F(FolderScreensTest, TheRowKindsOfMovingAndSubscribing) {
  struct Case {
    std::string what;
    MoveToFolderViewController::Data data;
    int64_t type;
    std::vector<int64_t> top;  // 根目录, A, C
  };
  auto atTop = std::make_shared<QMResInfo>(*topic);
  // The parent is changed on a copy. The stored topic must stay in A, because the third case and
  // the step into A depend on it.
  atTop->parentFid = -1;
  // For the topic in A the kinds are {3, 5, 1}: the root is free, A holds the topic now, and C is
  // an ordinary folder without children. Moving A itself gives {4, 2, 1}, as A already lies at the
  // root and is the folder being moved.
  const Case cases[] = {
      {"a resource at the top", atTop, 0, {4, 0, 1}},
      {"moving folder A", folderA, 0, {4, 2, 1}},
      {"a resource in A", topic, 0, {3, 5, 1}},
      // The parent of the list's first folder counts: the top.
      {"a list with folder C", std::vector<std::shared_ptr<QMResInfo>>{topic, folderC}, 0, {4, 0, 2}},
      {"subscribing", ResModel(), 1, {3, 0, 1}},
  };
  for (const auto& c : cases) {
    auto picker = openPicker(c.data, c.type);
    EXPECT_EQ(kinds(*picker), c.top) << c.what;
    // Back to the root, so that the next case does not open its picker on top of this one.
    nav->popToRootViewControllerAnimated(false);
  }
  // Entering A while moving a resource out of it: A heads the list, grey; B can be chosen.
  auto picker = openPicker(topic, 0);
  // Index 1 is A, since index 0 is the row for the root.
  picker->didTriggerIntoEventWithData(picker->arrListdata()[1]);
  settle(0.6);
  // Entering a folder pushes another controller and leaves the first one below it with its own
  // list.
  ASSERT_NE(topPicker(), picker.get());
  EXPECT_EQ(topPicker()->arrListdata()[0]->cfName, "课程资料");
  // A is kind 4 here because the topic lies in it; B is kind 1 because it holds no folder.
  EXPECT_EQ(kinds(*topPicker()), (std::vector<int64_t>{4, 1}));
}

// A choice in a nested picker is passed up to the recorder set on the first one, and the whole
// chain of pickers is taken off the stack.
TEST_F(FolderScreensTest, AChoiceTwoLevelsDownReachesTheOpenerAndClosesEveryLevel) {
  auto first = openPicker(ResModel(), 1);
  first->didTriggerIntoEventWithData(first->arrListdata()[1]);  // A
  settle(0.6);
  // Three screens: the root, the first picker and the level of A.
  ASSERT_EQ(nav->viewControllers().size(), 3u);
  // Row 0 is A itself, so row 1 is B.
  topPicker()->didSelectRowAtIndexPath(*topPicker()->listTableView(), NSIndexPath{0, 1});  // B
  settle(0.6);
  // One event of type 1, the type the first picker was opened with, for folder 2. A single entry
  // also shows that the levels in between do not report the choice again.
  EXPECT_EQ(recorder->moves, (std::vector<std::pair<int64_t, int64_t>>{{1, 2}}));
  EXPECT_EQ(nav->topViewController(), root.get());
}

TEST_F(FolderScreensTest, TheBackButtonReturnsOneLevelWithoutAChoice) {
  auto first = openPicker(ResModel(), 1);
  first->didTriggerIntoEventWithData(first->arrListdata()[1]);
  settle(0.6);
  topPicker()->didTriggerIntoEventWithData(topPicker()->arrListdata()[1]);
  settle(0.6);
  // Four screens: the root, the top level, A and B. Going back from B must take off just one of
  // them.
  ASSERT_EQ(nav->viewControllers().size(), 4u);
  topPicker()->goBack();
  settle(0.6);
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  EXPECT_TRUE(recorder->moves.empty());
  EXPECT_EQ(recorder->cancels, 0) << "the level above ignores the cancel";
  // A grey row does nothing.
  auto moving = openPicker(folderA, 0);
  // Folder A lies at the root, so row 0 is of kind 4 and the tap must report no move.
  moving->didSelectRowAtIndexPath(*moving->listTableView(), NSIndexPath{0, 0});
  EXPECT_TRUE(recorder->moves.empty());
}

// Follows a new folder from the picker's level into the request, then from the reply back through
// the picker to its delegate.
TEST_F(FolderScreensTest, ANewFolderIsSentWithItsLevelAndReachesTheOpener) {
  // The reply carries the finished entry: the new folder is 58 and its parent is 57. The delegate
  // receives the record parsed from it.
  service.onJson("/apis/subscribe/addCustomFolder.jspx",
                 {{"result", 1},
                  {"msg", {{"key", "58"}, {"cataid", "100000017"}, {"cfid", 57},
                           {"content", {{"cfid", 58}, {"folderName", "新资料"}, {"pid", 57}}}}}});
  auto picker = openPicker(ResModel(), 1);
  // Puts the picker at level 57 directly, with no stored folder of that id needed. The create
  // screen must take its parent from here.
  picker->setListParentID(57);
  picker->createNewFolder();
  settle(0.6);
  auto* create = dynamic_cast<CreateFolderViewController*>(nav->topViewController());
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->resParentID(), 57);
  // The blanks around the name must be gone in the request, where the name is compared exactly.
  create->nameField()->setText("  新资料 ");
  create->triggerSaveEvent();
  settle(0.6);
  const auto requests = service.requestsTo("/apis/subscribe/addCustomFolder.jspx");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].queryValue("pid"), "57");
  EXPECT_EQ(requests[0].queryValue("cfname"), "新资料");
  EXPECT_EQ(requests[0].queryValue("uid"), "u1");
  ASSERT_EQ(recorder->created.size(), 1u);
  EXPECT_EQ(recorder->created[0]->resUID, "58");
  // One notification goes out besides the delegate call, for screens that are not the opener.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{"didCreateResSite"}));
  // The create screen closes itself after success, and the picker that opened it stays.
  EXPECT_EQ(nav->topViewController(), picker.get());
}

// The groups home asks for the screen by name for its folders of groups: they go
// to the group service and are announced by notification (no delegate).
TEST_F(FolderScreensTest, AFolderOfGroupsIsMadeAndRenamedThroughTheGroupService) {
  {
    // Makers registered while the scope lives are filed under this subsystem name, which the end
    // of the test uses to find and remove them.
    ScreenRegistry::Scope scope("folder-screens-test");
    ResourceScreens::install();
  }
  // Holds copies of the folder records, since the notification hands over a bare pointer to its
  // object.
  std::vector<std::pair<std::string, GroupFolderInfo>> announced;
  std::vector<NSNotificationCenter::ObserverToken> observers;
  for (const char* name : {"didCreateNewFolder", "didUpdateNewFolder"})
    observers.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
        name, nullptr, [&announced, name](const NSNotification& note) {
          // The object arrives untyped, so the cast relies on both notifications carrying a
          // GroupFolderInfo. A notification without an object is skipped and then shows up as a
          // missing entry.
          if (note.object) announced.push_back({name, *static_cast<const GroupFolderInfo*>(note.object)});
        }));
  // Makes the screen by name and pushes it. The returned pointer is a bare one: the navigation
  // stack keeps the screen alive after the local shared pointer is gone. A screen of another class
  // gives null and is not pushed.
  const auto open = [&](const Json& arguments) {
    auto screen = ScreenMakers::make(CreateFolderRequest::kScreen, arguments);
    auto* create = dynamic_cast<CreateFolderViewController*>(screen.get());
    if (create) push(screen);
    return create;
  };

  // Here "msg" is a plain text and no record, so the reply brings no id for the new folder.
  service.onJson("/apis/circle_folder/addCircleFolder", {{"result", 1}, {"msg", "创建成功"}});
  auto* create = open({{"folderType", 2}, {"isEditeStatus", false}});
  ASSERT_NE(create, nullptr) << "made by name, not a stand-in";
  create->nameField()->setText(" 兴趣 ");
  create->triggerSaveEvent();
  settle(0.6);
  const auto made = service.requestsTo("/apis/circle_folder/addCircleFolder");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].queryValue("name"), "兴趣");
  EXPECT_EQ(made[0].queryValue("uid"), "u1");
  // Folder type 2 must go to the group service alone, although the same screen also serves
  // resource folders.
  EXPECT_TRUE(service.requestsTo("/apis/subscribe/addCustomFolder.jspx").empty());
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].first, "didCreateNewFolder");
  EXPECT_EQ(announced[0].second.groupFolderName, "兴趣");
  // With no id in the reply, the announced record has "0" together with the name that was typed.
  EXPECT_EQ(announced[0].second.groupFolderId, "0");
  EXPECT_EQ(nav->topViewController(), root.get());

  // A new name: the field starts with the old one; a refusal stays with its text.
  service.onJson("/apis/circle_folder/updateCircleFolder", {{"result", 0}, {"errorMsg", "文件夹不存在"}});
  auto* rename = open({{"folderType", 2}, {"isEditeStatus", true}, {"groupFolderId", "501"}, {"groupFolderName", "兴趣"}});
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(rename->nameField()->text(), "兴趣");
  rename->nameField()->setText("爱好");
  // The refusal leaves this screen open with the typed name, so the same object can be saved once
  // more below without setting the text again.
  rename->triggerSaveEvent();
  settle(0.6);
  EXPECT_EQ(hintOf(rename->messageView()), "文件夹不存在");
  service.onJson("/apis/circle_folder/updateCircleFolder", {{"result", 1}, {"msg", "修改成功"}});
  rename->triggerSaveEvent();
  settle(0.6);
  const auto renamed = service.requestsTo("/apis/circle_folder/updateCircleFolder");
  // Two requests: the refused one and the repeated one. The second, at index 1, is the one that
  // succeeded.
  ASSERT_EQ(renamed.size(), 2u);
  EXPECT_EQ(renamed[1].queryValue("id"), "501");
  EXPECT_EQ(renamed[1].queryValue("name"), "爱好");
  // One announcement from creating and one from the accepted rename; the refused attempt added
  // none.
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(announced[1].first, "didUpdateNewFolder");
  EXPECT_EQ(announced[1].second.groupFolderId, "501");
  EXPECT_EQ(announced[1].second.groupFolderName, "爱好");
  // The observers write into the local list by reference, so they must be gone before the test
  // returns.
  for (const auto& observer : observers) NSNotificationCenter::defaultCenter().removeObserver(observer);
  // Registered makers outlast the test, so those filed under this test's name are taken out by
  // name.
  for (const auto& screen : ScreenRegistry::registrations())
    if (screen.subsystem == "folder-screens-test") ScreenMakers::removeMaker(screen.name);
}

TEST_F(FolderScreensTest, TheNewFolderScreensRefusals) {
  auto create = std::make_shared<CreateFolderViewController>();
  push(create);
  // A tab counts as blank like the spaces, so nothing is left of this name and the alert appears.
  create->nameField()->setText(" \t ");
  create->triggerSaveEvent();
  auto* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "名称不能为空！");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
  // The alert is closed before the next attempt, so that the later steps do not run with it still
  // showing.
  alert->dismissWithClickedButtonIndex(0, false);

  // Result 1 without a "msg" has no folder to hand on, so the screen treats it as a failure and
  // shows its own text.
  service.onJson("/apis/subscribe/addCustomFolder.jspx", {{"result", 1}});
  create->nameField()->setText("资料");
  create->triggerSaveEvent();
  settle(0.6);
  // No parent was set on this screen, so the request names the top level, -1.
  EXPECT_EQ(service.requestsTo("/apis/subscribe/addCustomFolder.jspx").at(0).queryValue("pid"), "-1");
  EXPECT_EQ(hintOf(create->messageView()), "创建失败！");
  EXPECT_EQ(nav->topViewController(), create.get());

  // When the server gives a reason, that text is shown in place of the general one.
  service.onJson("/apis/subscribe/addCustomFolder.jspx", {{"result", 0}, {"errorMsg", "名称已存在"}});
  create->triggerSaveEvent();
  settle(0.6);
  EXPECT_EQ(hintOf(create->messageView()), "名称已存在");
}

// Saving a rename with the old name closes the screen as a success would, but without a request.
TEST_F(FolderScreensTest, AnUnchangedNameSendsNothing) {
  auto rename = std::make_shared<CreateFolderViewController>();
  // Both the mode and the folder are set before the push; the name field is then expected to hold
  // the folder's stored name.
  rename->setIsEditeStatus(true);
  rename->setResInfo(folderC);
  push(rename);
  EXPECT_EQ(rename->nameField()->text(), "常用工具");
  rename->triggerSaveEvent();
  settle(0.6);
  EXPECT_TRUE(service.requestsTo("/apis/subscribe/updateCustomFolder.jspx").empty());
  EXPECT_EQ(nav->topViewController(), root.get());
}

TEST_F(FolderScreensTest, TheResourcePickerOffersTopicsJournalsAndFolders) {
  folderScreensStore("g1", "100000013", -1, {{"groupId", "g1"}, {"name", "读书会"}}, 4);
  // The journal lies in B, two levels down, so reaching it takes a step through A.
  folderScreensStore("j1", "100000006", 2, {{"aid", "j1"}, {"appid", "j1"}, {"appname", "哲学研究"}}, 5);
  auto recorder2 = std::make_shared<SelectRecorder>();
  auto picker = std::make_shared<ResMainSelectViewController>();
  picker->setDelegate(recorder2);
  auto sameTopic = std::make_shared<QMResInfo>(*topic);  // another object, the same resource
  picker->setArrDefaultSelected({sameTopic});
  push(picker);
  // Folders A, B and C, the topic and the journal make five, counted over all levels; the group's
  // category is left out.
  EXPECT_EQ(picker->arrAllResList().size(), 5u) << "the group is not offered";
  ASSERT_EQ(picker->arrSelectedData().size(), 1u);
  EXPECT_NE(picker->arrSelectedData()[0], sameTopic) << "the stored object is selected";
  EXPECT_EQ(picker->arrSelectedData()[0]->resUID, "t1");
  EXPECT_EQ(picker->arrListdata().size(), 2u);  // A and C at the top

  // Into A, then B, select the journal there, confirm on B.
  picker->didSelectRowAtIndexPath(*picker->listTableView(), NSIndexPath{0, 0});
  settle(0.6);
  auto* inA = dynamic_cast<ResInFolderSelectViewController*>(nav->topViewController());
  ASSERT_NE(inA, nullptr);
  // In A the folder B is row 0 and the topic row 1. The selection given to the first picker is
  // thus visible in a level opened from it.
  EXPECT_TRUE(inA->checkSelectStatusWithDataInfo(inA->arrListdata()[1])) << "the topic in A is selected";
  inA->didSelectRowAtIndexPath(*inA->listTableView(), NSIndexPath{0, 0});  // B
  settle(0.6);
  auto* inB = dynamic_cast<ResInFolderSelectViewController*>(nav->topViewController());
  ASSERT_NE(inB, nullptr);
  ASSERT_EQ(inB->arrListdata().size(), 1u);
  inB->didSelectRowAtIndexPath(*inB->listTableView(), NSIndexPath{0, 0});
  // The count is that of the whole selection, not of this level: the topic selected beforehand
  // plus the journal just tapped.
  EXPECT_EQ(inB->confirmBtn()->titleForState(UIControlStateNormal).value_or(""), "确认(2)");
  inB->confirm();
  settle(0.6);
  ASSERT_EQ(recorder2->confirmed.size(), 1u);
  ASSERT_EQ(recorder2->confirmed[0].size(), 2u);
  // The resources come in the order of selection: the topic at index 0, the journal after it.
  EXPECT_EQ(recorder2->confirmed[0][1]->resUID, "j1");
  EXPECT_EQ(nav->topViewController(), root.get()) << "every picker level closes";
}

// Going back closes the picker without a confirmation, so an opener can take silence to mean that
// nothing was changed.
TEST_F(FolderScreensTest, LeavingThePickerTellsTheOpenerNothing) {
  auto recorder2 = std::make_shared<SelectRecorder>();
  auto picker = std::make_shared<ResMainSelectViewController>();
  picker->setDelegate(recorder2);
  push(picker);
  picker->goBack();
  settle(0.6);
  EXPECT_TRUE(recorder2->confirmed.empty());
  EXPECT_EQ(nav->topViewController(), root.get());
}

TEST_F(FolderScreensTest, Screenshots) {
  auto picker = openPicker(ResModel(), 1);
  // Screen time is advanced so that the push has finished before the picture is taken.
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("webapp-shelf-folder-picker.png")));
  picker->createNewFolder();
  settle(0.6);
  auto* create = dynamic_cast<CreateFolderViewController*>(nav->topViewController());
  ASSERT_NE(create, nullptr);
  create->nameField()->setText("期末复习");
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("webapp-shelf-new-folder.png")));
}

}  // namespace
