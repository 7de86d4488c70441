// The homework composer: the course page's classes, the title rule, the attachment
// panel, the cards the task pages, the favourites and the notes give and their
// deletion, and the send (the notice with its fields, the password round, the task
// publication and its refusal) against a fake notices service and the local service.
#include <gtest/gtest.h>

#include <chrono>

#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Student.h"
#include "app/friends/data/records/SelectClassFinished.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notes/data/records/NoteSelectionRequest.h"
#include "app/group/screens/composer/TopicComposerPictures.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/screens/send/NoticeComposerFields.h"
#include "app/notices/screens/send/NoticePhotoStrip.h"
#include "app/notices/screens/send/SelectGroupViewController.h"
#include "app/notices/screens/send/SendHomeWorkViewController.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/ResSelectRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace homework_composer_test {

// A task card as the task pages hand it over.
Json homeworkTask(const Json& id, const std::string& title) {
  // The id is a Json value so that a test can pass a number or a text; later checks depend on that
  // type surviving into attachmentData().
  return Json{{"attachmentType", 15},
              {"att_chat_course", {{"id", id}, {"logo", ""}, {"title", title}, {"subTitle", "本周内完成"}}}};
}

Json homeworkClasses() {
  return Json::array({Json{{"id", "k-301"}, {"name", "阅读写作一班"}, {"chatid", ""}},
                      Json{{"id", "k-308"}, {"name", "阅读写作八班"}, {"chatid", ""}}});
}

// Puts the composer on a navigation stack in a driven window. Screens are made through
// ScreenMakers, whose registry is not part of the fixture, so SetUp installs both makers and
// TearDown takes them out again.
class HomeworkComposer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before any composer is opened: the user id signed in here is the uid expected later in
    // the vote page's link.
    StoreTestHome::signIn("80001", "20001");
    SendHomeWorkViewController::install();
    SelectGroupViewController::install();
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    // Forgets the stub screens made so far, so the last entry of madeStubs() is one the test
    // itself opened.
    RecordingScreenStub::clearRecords();
  }
  void TearDown() override {
    // The order matters: the screens leave the stack and the transition gets its time, then
    // background work is waited for, and the makers go last.
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.5);
    DispatchQueue::waitForWorkers(30);
    ScreenMakers::removeMaker(SendHomeWorkViewController::kScreen);
    ScreenMakers::removeMaker(SelectGroupViewController::kScreen);
  }
  // Waits in real time while moving the UI along: each round runs the main loop with a limit of
  // 0.05 and then advances the driver by 0.05. It returns the condition's final value, so a
  // timeout reaches the caller's ASSERT_TRUE as false.
  bool until(const std::function<bool()>& done, int seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  }
  // The composer as the course page's command opens it.
  SendHomeWorkViewController* open(const Json& classes = homeworkClasses(), const std::string& course = "c-903") {
    // The navigation stack owns the composer and the caller gets a plain pointer, which must not
    // be used after a pop that removes the screen. If the top screen is of another type the cast
    // gives null, so callers assert it first.
    navigation->pushViewController(ScreenMakers::make(SendHomeWorkViewController::kScreen,
                                                      Json{{"courseID", course}, {"clazzList", classes}}),
                                   false);
    ui.advance(0.3);
    return dynamic_cast<SendHomeWorkViewController*>(navigation->topViewController());
  }
  static std::string photo(int width, int height) {
    return PhotoLibraryFixture::saveToSavedPhotos(UIImage::imageWithPixelSize(width, height));
  }
  // Turns the attachment list into texts that are easy to compare, in card order: a task gives its
  // title, another card its attachmentType in digits. So "3", "6", "11", "问答" reads as three cards
  // of other kinds followed by one task.
  static std::vector<std::string> taskTitles(const SendHomeWorkViewController& composer) {
    std::vector<std::string> titles;
    for (const Json& card : composer.attachment) {
      // The key is checked before the lookup because operator[] on a const Json must not be given
      // a missing key. The pointer refers into the composer's own list, not to a copy.
      const Json* task = card.is_object() && card.contains("att_chat_course") ? &card["att_chat_course"] : nullptr;
      titles.push_back(task ? task->value("title", "") : std::to_string(card.value("attachmentType", 0)));
    }
    return titles;
  }

  // Declared first, so it is destroyed last, after the navigation controller and the UI driver
  // that may still use the stored data.
  StoreTestHome home;
  UIDriver ui;
  std::shared_ptr<UINavigationController> navigation;
};

// --- Opening, receivers, title and the panel ---

TEST_F(HomeworkComposer, ThePagesClassesAreTheReceiversAndTheClassPickerShowsThemChosen) {
  auto* composer = open();
  ASSERT_NE(composer, nullptr);
  ASSERT_EQ(composer->receivers().size(), 2u);
  EXPECT_EQ(composer->receivers()[0].receiverName, "阅读写作一班");
  EXPECT_EQ(composer->receivers()[1].rType, ReceiverInfo::kCourseClass);
  ASSERT_EQ(composer->clazzList.size(), 2u);
  EXPECT_TRUE(composer->clazzList[1]->isSelected);
  EXPECT_NE(ui.findView(SendHomeWorkViewController::kTitle), nullptr);
  EXPECT_FALSE(composer->publishButton().isEnabled()) << "receivers alone publish nothing";

  // The class picker in class mode, whose rows never open members.
  ui.tap(*composer->receiverRow()->addButton());
  ui.advance(0.5);
  auto* picker = dynamic_cast<SelectGroupViewController*>(navigation->topViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->groupType, 2);
  EXPECT_TRUE(picker->isSendHomeWorkNotic);
  // The picker's answer replaces the classes and adds the chosen member.
  SelectClassFinished chosen;
  // One class and one student take the place of two classes. The count stays 2, so the checks
  // below have to look at the types and ids as well.
  chosen.classinfolist = {composer->clazzList[0]};
  auto student = std::make_shared<Student>();
  student->userid = "83001";
  student->username = "陈思远";
  chosen.classpersoninfolist = {student};
  // The notification carries the address of a local; chosen lives until the end of the test, past
  // the advances below.
  NSNotificationCenter::defaultCenter().postNotificationName(SelectClassFinished::kName, &chosen);
  navigation->popToViewController(composer, false);
  ui.advance(0.5);
  ui.advance(0.3);
  ASSERT_EQ(composer->receivers().size(), 2u);
  // The member stands before the class, so a receiver's index says nothing about its index in
  // clazzList.
  EXPECT_EQ(composer->receivers()[0].rType, ReceiverInfo::kClassMember);
  EXPECT_EQ(composer->receivers()[1].receiverId, "k-301");

  // All classes removed: the publish button stays off even with a title.
  composer->titleField().setText("周末作业");
  // The title is set in code, not typed, so the test reports the change itself before it looks at
  // the button.
  composer->fields().textViewDidChange(composer->titleField());
  EXPECT_TRUE(composer->publishButton().isEnabled());
  // Removed from the end: after index 1 goes, index 0 still names the other receiver. In the
  // opposite order the second index would be out of range.
  composer->receiverRow()->didDelete(1);
  composer->receiverRow()->didDelete(0);
  EXPECT_FALSE(composer->publishButton().isEnabled());
  EXPECT_TRUE(composer->receiverRow()->doneButton()->isHidden());
  EXPECT_FALSE(composer->receiverRow()->addButton()->isHidden());

  // A page without classes: no receiver, and the add button opens nothing.
  auto* empty = open(Json::array());
  // This second composer is pushed on top of the first one, which stays on the stack.
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->receivers().empty());
  ui.tap(*empty->receiverRow()->addButton());
  ui.advance(0.3);
  EXPECT_EQ(navigation->topViewController(), empty);
}

TEST_F(HomeworkComposer, TheTitleTakes128UnitsAndThePanelComesUpAndGoesDown) {
  auto* composer = open();
  ASSERT_NE(composer, nullptr);
  composer->titleField().becomeFirstResponder();
  // 127 letters and one Chinese character make 128 UTF-16 units but 127 + 3 = 130 bytes in UTF-8,
  // so a limit that counted bytes would already fail here.
  UIKeyboard::shared().typeText(std::string(127, 'a') + "字");
  ui.advance(0.1);
  EXPECT_EQ(Strings::utf16Length(composer->titleField().text()), 128u);
  UIKeyboard::shared().typeText("b");
  ui.advance(0.1);
  EXPECT_EQ(Strings::utf16Length(composer->titleField().text()), 128u) << "the 129th is refused";
  EXPECT_EQ(composer->fields().titleHintBox().message(), NoticeComposerFields::kTitleTooLong);
  composer->titleField().resignFirstResponder();
  ui.advance(2.5);

  // "+" brings the six sources up; the close button takes them down.
  EXPECT_FALSE(composer->isPanelUp());
  // Positions are measured against the view's height: a top edge at H puts the panel just below
  // the visible area, and H minus the panel's height shows all of it.
  const double H = composer->view()->bounds().size.height;
  EXPECT_EQ(composer->bottomTabView().frame().origin.y, H);
  ui.tap(composer->bottomAddButton());
  ui.advance(0.5);
  EXPECT_TRUE(composer->isPanelUp());
  EXPECT_EQ(composer->bottomTabView().frame().origin.y, H - SendHomeWorkViewController::kPanelHeight);
  for (const char* title : {"照片", "收藏", "笔记", "投票", "问答", "作业"}) EXPECT_NE(ui.findView(title), nullptr) << title;
  EXPECT_TRUE(ui.screenshot(screenshotPath("homework-panel.png", "qm-homework-shots")));
  composer->bottomTabBarAction(SendHomeWorkViewController::kCloseTag);
  ui.advance(0.5);
  EXPECT_FALSE(composer->isPanelUp());
  EXPECT_EQ(composer->bottomTabView().frame().origin.y, H);

  // The task pages by their tabs, with the user and the course filled in.
  composer->bottomTabBarAction(SendHomeWorkViewController::kVoteTab);
  ui.advance(0.3);
  auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_FALSE(stubs.empty());
  EXPECT_EQ(stubs.back().screenName, "WebAppViewController");
  // Looks for a part of the link, so the host in front of the path does not matter.
  EXPECT_NE(stubs.back().arguments.value("link", "").find("/votePhone/preAddVote?uid=80001&appType=3"), std::string::npos);
  EXPECT_EQ(stubs.back().arguments.value("toolbarType", 0), 1);
  // The tab is remembered after its page has opened. The card tests below rely on it: the tab
  // tapped last gives new tasks their type in attachmentData().
  EXPECT_EQ(composer->selectedBottomTab(), "vote");
  navigation->popToViewController(composer, false);
  ui.advance(0.5);
  composer->bottomTabBarAction(SendHomeWorkViewController::kWorkTab);
  ui.advance(0.3);
  // stubs is a copy taken before this tab was opened, so it has to be fetched again for back() to
  // be the work page.
  stubs = RecordingScreenStub::madeStubs();
  EXPECT_NE(stubs.back().arguments.value("link", "").find("/work/phone/workLib?courseId=c-903"), std::string::npos);
  EXPECT_EQ(composer->selectedBottomTab(), "homework");
}

TEST_F(HomeworkComposer, NinePhotosLeaveTheCameraOutAndPhotosAreCappedAt1080) {
  auto* composer = open();
  ASSERT_NE(composer, nullptr);
  std::vector<std::string> photos;
  // Widths from 40 to 48, so no two of the nine pictures are the same size.
  for (int i = 0; i < 9; ++i) photos.push_back(photo(40 + i, 30));
  composer->photoStrip().setPhotos(photos);
  ui.advance(0.2);
  ASSERT_EQ(composer->photoStrip().photos().size(), 9u);
  EXPECT_TRUE(composer->publishButton().isEnabled()) << "photos alone can be sent";
  composer->bottomTabBarAction(SendHomeWorkViewController::kPhotoTab);
  ui.advance(0.3);
  // The loop below calls through this pointer, so a missing sheet has to end the test here.
  ASSERT_NE(composer->photoStrip().pictures().sourceSheet(), nullptr);
  for (long i = 0; i < composer->photoStrip().pictures().sourceSheet()->numberOfButtons(); ++i)
    EXPECT_NE(composer->photoStrip().pictures().sourceSheet()->buttonTitleAtIndex(i), TopicComposerPictures::kCameraChoice)
        << "no tenth photo from the camera";
  // Leaves through the cancel button, so no source is chosen and the sheet is not left open for
  // the rest of the test.
  composer->photoStrip().pictures().sourceSheet()->dismissWithClickedButtonIndex(composer->photoStrip().pictures().sourceSheet()->cancelButtonIndex(), false);

  // The shorter side is brought down to 1080 and the longer one follows: 3024x4032 gives 4032 *
  // 1080 / 3024 = 1440. A shorter side of 1080 or less changes nothing, so 1080x4000 keeps its
  // length. 1081x1500 works out at about 1498.6 and is expected as the whole number 1499.
  const struct {
    int width, height;
    double outWidth, outHeight;
  } sizes[] = {{3024, 4032, 1080, 1440}, {4032, 3024, 1440, 1080}, {2000, 2000, 1080, 1080},
               {1080, 4000, 1080, 4000}, {800, 1200, 800, 1200},   {1081, 1500, 1080, 1499}};
  for (const auto& s : sizes) {
    const auto capped = SendHomeWorkViewController::getMaxScaleImage(UIImage::imageWithPixelSize(s.width, s.height));
    ASSERT_NE(capped, nullptr);
    EXPECT_EQ(capped->size().width, s.outWidth) << s.width << "x" << s.height;
    EXPECT_EQ(capped->size().height, s.outHeight) << s.width << "x" << s.height;
  }
}

// --- Cards ---

TEST_F(HomeworkComposer, TasksBecomeCardsAndPublicationEntriesAndADeletedCardTakesItsEntry) {
  auto* composer = open();
  ASSERT_NE(composer, nullptr);
  // The vote page sends the same vote twice: two cards, two entries.
  composer->bottomTabBarAction(SendHomeWorkViewController::kVoteTab);
  // The page is left before its answer is handed over by a direct call, so the entries' type has
  // to come from the remembered tab, not from the screen on top.
  navigation->popToViewController(composer, false);
  ui.advance(0.5);
  composer->addTaskMessages(Json::array({homeworkTask(5201, "投票")}));
  composer->addTaskMessages(Json::array({homeworkTask(5201, "投票")}));
  EXPECT_EQ(composer->attachmentData(),
            (Json::array({{{"id", 5201}, {"type", "vote"}}, {{"id", 5201}, {"type", "vote"}}})));
  EXPECT_TRUE(composer->publishButton().isEnabled()) << "an attachment alone can be sent";
  // The work library sends a work already attached and a new one: one card more.
  composer->bottomTabBarAction(SendHomeWorkViewController::kWorkTab);
  navigation->popToViewController(composer, false);
  ui.advance(0.5);
  composer->addTaskMessages(Json::array({homeworkTask("w-4102", "读后感")}));
  // Of the three elements one becomes a card: the first repeats an attached work, and the last is
  // a text, not an object. Repeated works are skipped, whereas the repeated vote above was kept.
  composer->addTaskMessages(Json::array({homeworkTask("w-4102", "读后感"), homeworkTask(4101, "细读"), "not a card"}));
  EXPECT_EQ(taskTitles(*composer), (std::vector<std::string>{"投票", "投票", "读后感", "细读"}));
  EXPECT_EQ(composer->attachmentData()[2], (Json{{"id", "w-4102"}, {"type", "homework"}})) << "a text id stays a text";
  ASSERT_EQ(composer->cards().size(), 4u);
  ASSERT_EQ(composer->cardDeleteButtons().size(), 4u);
  // The tag equals the card's position counted from 0, the same index that clickDeleBut takes.
  EXPECT_EQ(composer->cardDeleteButtons()[3]->tag(), 3);
  ui.advance(0.3);
  EXPECT_TRUE(ui.screenshot(screenshotPath("homework-cards.png", "qm-homework-shots")));

  // The second card's delete button: exactly that task and its entry go.
  composer->cardDeleteButtons()[1]->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui.advance(0.2);
  // The two votes are equal, so a deletion that went by id would have removed both. One has to
  // remain, in the cards and in attachmentData() alike.
  EXPECT_EQ(taskTitles(*composer), (std::vector<std::string>{"投票", "读后感", "细读"}));
  EXPECT_EQ(composer->attachmentData(), (Json::array({{{"id", 5201}, {"type", "vote"}},
                                                      {{"id", "w-4102"}, {"type", "homework"}},
                                                      {{"id", 4101}, {"type", "homework"}}})));
  EXPECT_EQ(composer->cards().size(), 3u);
  // Index 7 lies beyond the three cards left; the call has to be ignored.
  composer->clickDeleBut(7);
  EXPECT_EQ(composer->taskCount(), 3u);
}

TEST_F(HomeworkComposer, NotesComeFirstThenFavouritesThenTasksAndDeletingACardUnpicksIt) {
  // Gives note cards a fixed shape, type 2 with the note's title, so the test needs no stored
  // note. The maker is set for the whole program, not for one composer, which is why the test
  // resets it at its end.
  NewNoteTool::setAttachmentMaker([](NoteInfo& note) {
    return Json::array({Json{{"attachmentType", 2}, {"att_note", {{"title", note.title}}}}});
  });
  auto* composer = open();
  ASSERT_NE(composer, nullptr);
  composer->bottomTabBarAction(SendHomeWorkViewController::kQuestionTab);
  navigation->popToViewController(composer, false);
  ui.advance(0.5);
  // The task is added before the favourites and notes, so its place at the end of the list shows
  // an order by kind, not by time.
  composer->addTaskMessages(Json::array({homeworkTask(5301, "问答")}));

  // Favourites: a special topic, a journal and two user folders, one of them without its JSON.
  const auto resource = [](const char* category, const char* json) {
    auto res = std::make_shared<QMResInfo>();
    res->cateIdStr = category;
    res->resJsonContent = json;
    return res;
  };
  const auto topic = resource("100000001", R"({"appname":"读书月","appurl":"http://t","logopath":""})");
  const auto journal = resource("100000006", R"({"appname":"读者","appurl":"http://j","logopath":""})");
  const auto folder = resource("100000017", R"({"cfname":"我的资料"})");
  const auto emptyFolder = resource("100000017", "");
  // Each resource's category decides its card type, as the next check shows: the topic becomes 3,
  // the journal 6 and the folder 11.
  composer->didTriggerSelectConfirmEventWithArrData({topic, journal, folder, emptyFolder});
  EXPECT_EQ(taskTitles(*composer), (std::vector<std::string>{"3", "6", "11", "问答"}))
      << "the folder without JSON gives no card";
  // The resource's JSON travels as a text inside the card; it is compared character for character,
  // not as a parsed object.
  EXPECT_EQ(composer->attachment[2]["att_resource"]["content"], R"({"cfname":"我的资料"})");
  // Four favourites are chosen but three cards are shown, so a card's position cannot simply be
  // used as an index into the selection.
  EXPECT_EQ(composer->resourceSelection().size(), 4u) << "it stays chosen";

  // Notes: two notebooks and a note, in the order picked, before the favourites.
  auto bookA = std::make_shared<NoteFileInfo>();
  bookA->fileCid = "nb-1";
  bookA->fileName = "读书笔记";
  auto bookB = std::make_shared<NoteFileInfo>();
  bookB->fileCid = "nb-2";
  bookB->fileName = "摘抄";
  auto note = std::make_shared<NoteInfo>();
  note->title = "背影";
  // Each pick is a pair of note and notebook with one side null. The filled side decides the card:
  // a notebook gives type 10, a note gives type 2.
  composer->popToUpperViewControllerWithAllSelectedArray({{nullptr, bookA}, {note, nullptr}, {nullptr, bookB}});
  EXPECT_EQ(taskTitles(*composer), (std::vector<std::string>{"10", "2", "10", "3", "6", "11", "问答"}));

  // Reopening the note picker hands it the three picks.
  NoteSelectionRequest seen;
  // This maker copies the request into seen and returns a plain screen, so the picks can be read
  // once the tab call returns. It holds seen by reference and must be removed before the test
  // ends.
  ScreenMakers::registerRequest<NoteSelectionRequest>([&seen](const NoteSelectionRequest& request) {
    seen = request;
    return std::make_shared<UIViewController>();
  });
  composer->bottomTabBarAction(SendHomeWorkViewController::kNoteTab);
  ASSERT_NE(seen.allSelectedArray, nullptr);
  EXPECT_EQ(seen.allSelectedArray->size(), 3u);
  EXPECT_EQ(seen.topBarTitle, "笔记");
  navigation->popToViewController(composer, false);
  ui.advance(0.5);
  ScreenMakers::removeMaker(NoteSelectionRequest::kScreen);

  // The middle note card goes: the other two stay picked; a favourite's card unpicks it.
  composer->clickDeleBut(1);
  ASSERT_EQ(composer->noteSelection()->size(), 2u);
  // Compares notebook pointers, which proves that the right pick went and that the order of the
  // others was kept.
  EXPECT_EQ((*composer->noteSelection())[0].notebook, bookA);
  EXPECT_EQ((*composer->noteSelection())[1].notebook, bookB);
  // The cards are now 10, 10, 3, 6, 11 and the task: with one note gone, the journal has moved
  // from index 4 to index 3.
  composer->clickDeleBut(3);  // the journal
  EXPECT_EQ(composer->resourceSelection(), (std::vector<std::shared_ptr<QMResInfo>>{topic, folder, emptyFolder}));
  EXPECT_EQ(taskTitles(*composer), (std::vector<std::string>{"10", "10", "3", "11", "问答"}));
  // Notes and favourites have no entry here; of the five cards only the task is part of the
  // publication.
  EXPECT_EQ(composer->attachmentData(), (Json::array({{{"id", 5301}, {"type", "qa"}}})));
  NewNoteTool::setAttachmentMaker(nullptr);
}

// --- Sending against a fake notices service ---

class HomeworkComposerSending : public HomeworkComposer {
 protected:
  // Adds a fake notices service to the composer fixture. The handlers are set after the base SetUp
  // and before a test opens its composer.
  void SetUp() override {
    HomeworkComposer::SetUp();
    // Plays the password round: no pcode gives -1, a wrong one -2, and the right one accepts the
    // notice. The two refusals need different codes because the composer reacts differently: the
    // first opens the dialog, the second puts the open dialog into its error state.
    service.on(NotificationAPI::kSendNotice, [](const FakeService::Request& request) {
      const std::string code = request.formValue("pcode");
      if (code.empty()) return FakeService::jsonAnswer(Json{{"result", -1}, {"errorMsg", "请输入权限密码"}});
      if (code != "246810") return FakeService::jsonAnswer(Json{{"result", -2}, {"errorMsg", "权限密码错误"}});
      return FakeService::jsonAnswer(Json{{"result", 1}, {"msg", "发送成功"}, {"data", {{"id", "90001"}}}});
    });
    // Reads the member when a request arrives, not when the handler is set, so a test can change
    // the answer between two presses.
    service.on(NotificationAPI::kPublishWork, [this](const FakeService::Request&) { return publication; });
    service.onJson(NotificationAPI::kGetNotice,
                   Json{{"result", 1}, {"msg", {{"id", "90001"}, {"title", "周末作业"}, {"sender", "80001"}}}});
  }
  void typePassword(const std::string& digits) {
    // Goes in one character at a time, like key presses. This holds for ASCII digits, where one
    // char is one character.
    for (char digit : digits) UIKeyboard::shared().typeText(std::string(1, digit));
    ui.advance(0.5);
  }
  std::vector<FakeService::Request> sends() const { return service.requestsTo(NotificationAPI::kSendNotice); }
  std::vector<FakeService::Request> publications() const { return service.requestsTo(NotificationAPI::kPublishWork); }

  FakeService::Answer publication = FakeService::jsonAnswer(Json{{"result", 1}, {"msg", "发布成功"}});
  FakeService service;
  // Needs the service's address, so it must stay declared after service: members are built in the
  // order of their declaration.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(HomeworkComposerSending, TheNoticeGoesToTheClassesAndTheMemberThenThePasswordThenTheTasks) {
  auto* composer = open(Json::array({Json{{"id", "A"}, {"name", "甲班"}, {"chatid", ""}},
                                     Json{{"id", "B"}, {"name", "乙班"}, {"chatid", ""}}}),
                        "c-9");
  ASSERT_NE(composer, nullptr);
  SelectClassFinished chosen;
  chosen.classinfolist = composer->clazzList;
  auto member = std::make_shared<Student>();
  member->userid = "X";
  member->username = "某同学";
  chosen.classpersoninfolist = {member};
  NSNotificationCenter::defaultCenter().postNotificationName(SelectClassFinished::kName, &chosen);
  // Larger than the 1080 cap on purpose, so the uploaded file shows whether the photo was scaled
  // before sending.
  const std::string big = photo(3024, 4032);
  ASSERT_FALSE(big.empty());
  composer->photoStrip().setPhotos({big});
  // The spaces around the title must be gone in the request checked below.
  composer->titleField().setText("  周末作业 ");
  composer->fields().textViewDidChange(composer->titleField());
  ui.tap(composer->publishButton());

  // −1: the dialog and the service's text; a wrong password: the dialog in its error state.
  ASSERT_TRUE(until([&] { return composer->passwordDialog() && !composer->isSending(); }));
  EXPECT_EQ(composer->hintBox().message(), "请输入权限密码");
  EXPECT_TRUE(publications().empty()) << "no task goes before the notice is accepted";
  // The last digit starts the next send; no button is pressed in between.
  typePassword("111111");
  // The dialog is already up from the first refusal, so its presence alone would end this wait at
  // once. The tip's text marks the second refusal.
  ASSERT_TRUE(until([&] {
    return composer->passwordDialog() && !composer->isSending() &&
           composer->passwordDialog()->tip().text() == QMPssswdView::kErrorTip;
  }));
  typePassword("246810");
  ASSERT_TRUE(until([&] { return composer->published(); }, 120));

  // One send without a password, one with the wrong one and one with the right one; back() is the
  // accepted request.
  ASSERT_EQ(sends().size(), 3u);
  const FakeService::Request sent = sends().back();
  // Class ids are joined with commas in list order, and single members go into a field of their
  // own.
  EXPECT_EQ(sent.formValue("toclazzids"), "A,B");
  EXPECT_EQ(sent.formValue("touids"), "X");
  EXPECT_EQ(sent.formValue("title"), "周末作业");
  // The course id is appended directly to a fixed prefix, so "c-9" ends up as
  // "homeworkCourseIdc-9".
  EXPECT_EQ(sent.formValue("tag"), "homeworkCourseIdc-9");
  EXPECT_EQ(sent.formValue("attachment"), "[]");
  EXPECT_EQ(sent.formValue("msg_show"), "0");
  EXPECT_EQ(sent.formValue("push"), "0");
  // Collects the sizes of the uploaded pictures. Parts without a file name are plain form fields,
  // and parts that do not decode as an image are left out, so one size means one picture went
  // along.
  std::vector<CGSize> sizes;
  for (const auto& part : sent.parts)
    if (!part.fileName.empty())
      if (auto image = UIImage::imageWithData(std::vector<uint8_t>(part.content.begin(), part.content.end())))
        sizes.push_back(image->size());
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].width, 1080);
  EXPECT_EQ(sizes[0].height, 1440);

  // No task attached: the publication still goes, with "[]".
  ASSERT_EQ(publications().size(), 1u);
  // The course id goes in the query, the class ids and tasks in the form body. The member X
  // appears in neither class id, since only classes are published to.
  EXPECT_EQ(publications()[0].queryValue("courseId"), "c-9");
  EXPECT_EQ(publications()[0].formValue("classIds"), "A,B");
  EXPECT_EQ(publications()[0].formValue("attachmentData"), "[]");
  // Closing comes later than published(), so it gets its own wait. The composer is compared by
  // address here and not called, because it may already be gone.
  ASSERT_TRUE(until([&] { return navigation->topViewController() != composer; })) << "the composer closes";
}

TEST_F(HomeworkComposerSending, ARefusedOrUnreadablePublicationShowsWhyAndKeepsEverything) {
  struct Case {
    FakeService::Answer answer;
    std::string shown;
  };
  // A refusal with a reason shows that reason. A body that is not JSON, even with status 200, and
  // an empty 500 answer both fall back to the composer's own failure text.
  const Case cases[] = {
      {FakeService::jsonAnswer(Json{{"result", 0}, {"errorMsg", "只能给自己任教的班级布置作业"}}), "只能给自己任教的班级布置作业"},
      {FakeService::Answer{200, "not json", "text/html"}, SendHomeWorkViewController::kFailedText},
      {FakeService::Answer{500, "", "text/plain"}, SendHomeWorkViewController::kFailedText},
  };
  for (const Case& c : cases) {
    publication = c.answer;
    auto* composer = open();
    ASSERT_NE(composer, nullptr);
    composer->bottomTabBarAction(SendHomeWorkViewController::kWorkTab);
    navigation->popToViewController(composer, false);
    ui.advance(0.5);
    composer->addTaskMessages(Json::array({homeworkTask(4101, "细读")}));
    // Opens the password dialog directly and answers it in code, which skips the first send
    // without a password.
    composer->ShowPasswdView(0);
    composer->qmPasswdView(*composer->passwordDialog(), "246810");
    ASSERT_TRUE(until([&] { return !composer->isSending() && !publications().empty(); })) << c.shown;
    EXPECT_EQ(composer->hintBox().message(), c.shown);
    EXPECT_FALSE(composer->published());
    EXPECT_EQ(navigation->topViewController(), composer);
    EXPECT_EQ(composer->taskCount(), 1u) << "the tasks stay";
    // The service keeps the requests of the earlier cases too, so the latest one is taken.
    EXPECT_EQ(publications().back().formValue("attachmentData"), R"([{"id":4101,"type":"homework"}])");
    EXPECT_TRUE(composer->publishButton().isEnabled());
    // Removes this case's composer, so the next case opens a new one with no tasks and no accepted
    // notice.
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.3);
  }
}

// The notice went out and only its publication was refused: the next press sends
// the publication again, not a second notice.
TEST_F(HomeworkComposerSending, AfterARefusedPublicationTheNextPressRetriesOnlyThePublication) {
  publication = FakeService::jsonAnswer(Json{{"result", 0}, {"errorMsg", "作业库暂时不可用"}});
  auto* composer = open();
  ASSERT_NE(composer, nullptr);
  composer->bottomTabBarAction(SendHomeWorkViewController::kWorkTab);
  navigation->popToViewController(composer, false);
  ui.advance(0.5);
  composer->addTaskMessages(Json::array({homeworkTask(4101, "细读")}));
  composer->ShowPasswdView(0);
  composer->qmPasswdView(*composer->passwordDialog(), "246810");
  ASSERT_TRUE(until([&] { return !composer->isSending() && publications().size() == 1; }));
  EXPECT_EQ(sends().size(), 1u);
  EXPECT_FALSE(composer->published());

  // Changes the answer before the second press. This one has no msg, so the result alone has to
  // count as success.
  publication = FakeService::jsonAnswer(Json{{"result", 1}});
  ASSERT_TRUE(composer->publishButton().isEnabled());
  // No password is entered for the retry: the press leads straight to the publication request.
  composer->publishButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Waits for the count to reach 2, because a request from the first attempt is already on record.
  ASSERT_TRUE(until([&] { return !composer->isSending() && publications().size() == 2; }));
  EXPECT_EQ(sends().size(), 1u) << "the notice is not sent again";
  EXPECT_EQ(publications().back().formValue("attachmentData"), R"([{"id":4101,"type":"homework"}])");
  EXPECT_TRUE(until([&] { return composer->published(); }));
}

// --- Against the local service, as the demo teacher ---

class HomeworkComposerService : public HomeworkComposer {
 protected:
  // Start and login are asserted first: a fatal failure in SetUp makes gtest skip the test body,
  // so nothing runs against a service that is not there.
  void SetUp() override {
    ASSERT_TRUE(localService.ok()) << localService.error();
    ASSERT_TRUE(localService.logIn());
    HomeworkComposer::SetUp();
  }
  // Built after the base fixture's members and destroyed before them, so the test home exists for
  // as long as the service runs.
  LocalServiceFixture localService{"qm-homework-composer"};
};

TEST_F(HomeworkComposerService, TheTeachersClassesAreAcceptedAndAnotherTeachersClassIsRefused) {
  // 2026春一班 belongs to 周以宁's course: the notice goes, the tasks are refused.
  auto* other = open(Json::array({Json{{"id", "k-101"}, {"name", "2026春一班"}, {"chatid", ""}}}), "c-901");
  ASSERT_NE(other, nullptr);
  other->addTaskMessages(Json::array({homeworkTask(4001, "行列式练习")}));
  other->ShowPasswdView(0);
  other->qmPasswdView(*other->passwordDialog(), "246810");
  ASSERT_TRUE(until([&] { return !other->isSending(); }));
  // The refusal comes from the publication, and its text is the service's own. published() stays
  // false although the notice itself was accepted.
  EXPECT_EQ(other->hintBox().message(), "只能给自己任教的班级布置作业");
  EXPECT_FALSE(other->published());
  navigation->popToRootViewControllerAnimated(false);
  ui.advance(0.3);

  // The default classes and course of open(), which the service accepts for this login, unlike the
  // class above.
  auto* composer = open();
  ASSERT_NE(composer, nullptr);
  composer->titleField().setText("第三周作业");
  composer->fields().textViewDidChange(composer->titleField());
  composer->addTaskMessages(Json::array({homeworkTask(4101, "细读")}));
  composer->ShowPasswdView(0);
  composer->qmPasswdView(*composer->passwordDialog(), "246810");
  ASSERT_TRUE(until([&] { return composer->published(); }, 120));
  EXPECT_EQ(composer->hintBox().message(), "发送成功");
}

}  // namespace homework_composer_test
