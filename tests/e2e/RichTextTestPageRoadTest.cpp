/*
 * Walks one long road through the notes tab: filter, search, the editor's test page, formatting, a
 * photo and the export. It calls the actions of controls and delegates directly instead of
 * tapping, and types through the shared keyboard, so what counts is which screen and field are
 * active at each step. Every step builds on the state left by the one before and waits for queues,
 * transitions or the web page to settle before going on. The log sink set in SetUp collects all
 * lines, because the log is where the exported HTML can be read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "app/account/AccountScreens.h"
#include "app/account/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/editor/MyRichTextEditor.h"
#include "app/notes/screens/list/FriendGroupSheetView.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/RichTextEditor.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The notes tab's feed filtered to "好友", a note found by the search, and the
// search's code "406392", which opens the editor's test page in the web engine: a
// word made bold from the toolbar, a photo of the album put in and shown, and the
// HTML exported to the log.
class RichTextTestPageRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-rich-text-page");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    MyNotesViewController::install();
    PhotoLibraryFixture::addSample();
    // The picture the test later asks for by the address with id=PAGE_1; name and address have to
    // change together.
    PhotoLibraryFixture::addPicture(PhotoLibraryFixture::kSavedPhotosFolder, "PAGE_1.JPG", 480, 320,
                                    PhotoLibraryFixture::kFirstDate + 900, 0x30);
    // The sink holds this fixture and may be called from other threads, so it locks, and it has to
    // be removed before the fixture goes.
    Log::setSink([this](Log::Level, const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    });
  }
  void TearDown() override {
    // First of all, so that lines logged during the shutdown no longer reach the fixture.
    Log::setSink(nullptr);
    // An empty block run synchronously waits for the work queued ahead of it, so no
    // synchronisation is still under way when client and service are taken down.
    NoteSyncManage::sharedManage().queue().sync([] {});
    client_.quit();
    for (const char* name : {ScreenMakers::kMyNotes, "NoteViewController", "AddFileViewController",
                             "ShareMemberViewController", "FriendGroupListViewController",
                             "CreateFriendGroupViewController", MyRichTextEditor::kScreen})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Null while a transition runs, so a wait for a screen type cannot succeed on a screen that is
  // still sliding in. A cast of null gives null, which lets the conditions use the result
  // unchecked.
  UIViewController* top() { return stack()->isTransitioning() ? nullptr : stack()->viewControllers().back().get(); }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name, "rich-text-page-road")));
  }
  // Runs the main loop while it waits, which is what lets blocks sent to the main queue, such as
  // the synchronisation mark below, be carried out.
  static bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }
  // Looks within single lines only: a text spread over two log calls is not found.
  bool logged(const std::string& text) {
    std::lock_guard lock(logMutex_);
    for (const auto& line : log_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  // Guards log_, which the sink fills from whichever thread logs and the test reads on its own.
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace

TEST_F(RichTextTestPageRoad, TheTabFiltersAndSearchesAndItsCodeOpensTheEditorWhichFormatsTakesAPhotoAndExports) {
  // Before the launch, so that the engine is in place before the editor's web view is created.
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);

  // "笔记": the feed's arrow, "好友" in the sheet.
  client_.root().setSelectedIndex(1);
  auto* notes = dynamic_cast<MyNotesViewController*>(stack()->viewControllers().front().get());
  ASSERT_NE(notes, nullptr);
  notes->segments()->indicatorBtnAction();
  ASSERT_TRUE(await([&] { return notes->segments()->sheetView() && notes->segments()->sheetView()->isShow(); }));
  // Chooses the third entry, row 2 counted from 0, and the selected type becomes 2 as well.
  notes->segments()->sheetView()->didSelectRowAtIndexPath(notes->segments()->sheetView()->friendGroupList(), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_EQ(notes->segments()->selectType(), 2);
  // The three trailing spaces belong to the title and must match.
  EXPECT_EQ(notes->segments()->segmentView()->titleForSegmentAtIndex(0), "好友   ");
  // The default of -1 makes a missing argument fail the comparison instead of passing unnoticed.
  // The list screen must have been given the same type as the segments hold.
  EXPECT_EQ(ScreenMakers::argumentsOf(*notes->segments()->shareListViewController()).value("selectType", -1), 2);

  // The notes are in once the first synchronisation ran; the header's search finds one.
  bool synchronised = false;
  // A mark put behind the synchronisation already queued. It hops to the main queue to set the
  // flag, so flag and wait stay on one thread and need no lock.
  NoteSyncManage::sharedManage().queue().async(
      [&synchronised] { DispatchQueue::main().async([&synchronised] { synchronised = true; }); });
  ASSERT_TRUE(await([&] { return synchronised; }));
  notes->openings().searchBtnAction();
  ASSERT_TRUE(await([&] {
    auto* search = dynamic_cast<MyNotesViewController*>(top());
    // The search screen is of the same class as the notes tab, so the type alone would accept the
    // old screen; the pointer and isSearch tell them apart.
    return search && search != notes && search->isSearch;
  }));
  auto* search = dynamic_cast<MyNotesViewController*>(top());
  // Typed text goes to the field that has the focus, so typing must wait for the keyboard.
  ASSERT_TRUE(await([&] { return UIKeyboard::shared().isVisible(); })) << "the search field takes the keyboard";
  EXPECT_TRUE(UIKeyboard::shared().typeText("还书"));
  ASSERT_TRUE(await([&] {
    // Rows can hold other things than notes, and get_if passes over those. The wanted title does
    // not contain the typed word, so the hit must come from elsewhere in the note.
    for (const auto& row : search->myDataSource())
      if (const auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&row); note && (*note)->title == "随手记") return true;
    return false;
  })) << "the sample note \"随手记\" holds the word";
  shot("notes-search-road.png");

  // The field cleared, then the code.
  search->search()->searchField()->setText("");
  // Setting the text from code sends no editing event, so it is sent by hand to let the search see
  // the empty field. Without the clearing, the code would be typed behind the old word and read
  // "还书406392".
  search->search()->searchField()->sendActionsForControlEvents(UIControlEventEditingChanged);
  EXPECT_TRUE(UIKeyboard::shared().typeText(MyNotesSearch::kTestPageCode));
  ASSERT_TRUE(await([&] { return dynamic_cast<MyRichTextEditor*>(top()) != nullptr; }));
  auto* page = dynamic_cast<MyRichTextEditor*>(top());
  UIKeyboard::shared().dismiss();
  RichTextEditor& editor = page->editor();
  // The editor's own document drawn by the engine (until then scripts reach the empty page before it).
  ASSERT_TRUE(await([&] {
    // The cast is null if the view runs on another page host, so the wait also proves that the
    // real engine is in use.
    auto* engine = dynamic_cast<WebEnginePageHost*>(editor.webView().pageHost().get());
    return engine && !editor.webView().isLoading() && engine->pageFinished();
  })) << "the editor's page loads";
  EXPECT_NE(editor.getHTML().find("<b>rich</b>"), std::string::npos) << editor.getHTML();
  shot("notes-rich-text-opened.png");

  // The word "test" selected and made bold from the toolbar: the tool turns green.
  ASSERT_EQ(editor.webView().stringByEvaluatingJavaScriptFromString(
                "(function(){var p=document.querySelector('p');var t=p.firstChild;var at=t.data.indexOf('test');"
                "var r=document.createRange();r.setStart(t,at);r.setEnd(t,at+4);var s=window.getSelection();"
                "s.removeAllRanges();s.addRange(r);return '1';})()"),
            "1")
      << "the word is selected";
  // Works on the selection the script has just made, four characters from where "test" begins, so
  // nothing may change the selection in between.
  editor.toolButton(RichTextEditor::Tool::Bold)->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(editor.isToolSelected(RichTextEditor::Tool::Bold));
  EXPECT_EQ(editor.toolButton(RichTextEditor::Tool::Bold)->titleColorForState(UIControlStateNormal),
            UIColor::greenColor());
  EXPECT_NE(editor.getHTML().find("<b>test</b>"), std::string::npos) << editor.getHTML();

  // The caret after the bold word; the picture tool: the album's photo goes in there and shows.
  editor.webView().stringByEvaluatingJavaScriptFromString("window.getSelection().collapseToEnd()");
  editor.toolButton(RichTextEditor::Tool::InsertImage)->sendActionsForControlEvents(UIControlEventTouchUpInside);
  AssetPickerController* picker = nullptr;
  ASSERT_TRUE(await([&] {
    picker = dynamic_cast<AssetPickerController*>(page->presentedViewController());
    return picker != nullptr;
  }));
  ALAssetPtr photo;
  // The result block fills photo by reference, and the assertion right after reads it without
  // waiting, so the lookup has to answer before it returns.
  ALAssetsLibrary().assetForURL("assets-library://asset/asset.JPG?id=PAGE_1&ext=JPG",
                                [&](const ALAssetPtr& asset) { photo = asset; }, [](const NSError&) {});
  ASSERT_TRUE(photo);
  // Hands the photo to the picker's delegate as a finished choice, without taps in the album; the
  // picker is then closed by the test itself.
  picker->delegate()->didFinishPickingAssets(*picker, {AssetPickerEntry::ofAsset(photo)});
  picker->dismissPicker();
  // Both conditions are needed: the picture is in the document, and the picker no longer covers
  // the page for the screen picture.
  ASSERT_TRUE(await([&] { return page->insertedPictures() == 1 && !page->presentedViewController(); }));
  // Ends with the folder's slash, leaving the file name open. The same text is looked for in the
  // editor and later in the log.
  const std::string prefix = "<img src=\"file://" + MyRichTextEditor::tempFolder() + "/";
  ASSERT_NE(editor.getHTML().find(prefix), std::string::npos) << editor.getHTML();
  // An image that failed to load also counts as complete in the browser, but its natural width is
  // 0, so the width is what proves that the file was read.
  ASSERT_TRUE(await([&] {
    return editor.webView().stringByEvaluatingJavaScriptFromString(
               "(function(){var i=document.querySelector('img');return i&&i.complete&&i.naturalWidth>0?'1':'0';})()") ==
           "1";
  })) << "the picture shows";
  shot("notes-rich-text-picture.png");

  // "导出": the HTML in the log.
  page->navigationItem().rightBarButtonItem()->perform();
  // The message is built only on failure and takes the lock itself. That works because logged()
  // has released it by then; a std::mutex must not be locked twice by one thread.
  EXPECT_TRUE(logged("<b>test</b>")) << [&] {
    std::lock_guard lock(logMutex_);
    std::string all;
    for (const auto& line : log_) if (line.find("img") != std::string::npos) all += line + "\n";
    return all;
  }();
  EXPECT_TRUE(logged(prefix));
}
