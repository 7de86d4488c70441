/*
 * Writes a note with text and two photos in the editor, leaves it to publish, and checks the
 * result in three places: the toast, the notebook's list and the service itself. The fixture
 * prepares a session, fresh app state, the screens and a photo library before the client launches.
 * The test acts through buttons, the keyboard and the picker's delegate, and waits on the main run
 * loop after steps whose effect comes later. The note's id, read from the editor after it has
 * left, links the list row to the record fetched from the service.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/account/AccountScreens.h"
#include "app/account/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/editor/NoteViewController.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITextView.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "platform/ui/UIWindow.h"

namespace {

// Compared with fileCid twice: to find the notebook's row, and at the end to prove that the
// service filed the new note in that notebook.
constexpr const char* kEditorRoadSharedBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01";

// A new note in the demo user's shared notebook, written in the editor with two
// photos of the album: leaving publishes it ("发表成功"), the notebook lists it and
// the service holds it with both pictures.
class NoteEditorRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-note-editor");
    ASSERT_TRUE(session_->ok()) << session_->error();
    // State and windows are cleared before the screens are installed, so that nothing from an
    // earlier test in the same process shows up in this one.
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    MyNotesViewController::install();
    PhotoLibraryFixture::addSample();
    // Two photos of a phone's size, shown at the editor's width.
    const std::string saved = PhotoLibraryFixture::kSavedPhotosFolder;
    // The file name without its extension is the id by which the test later asks for the asset:
    // ROAD_1.JPG is found as id=ROAD_1. One picture is wide and the other tall, so both shapes
    // pass through the editor.
    PhotoLibraryFixture::addPicture(saved, "ROAD_1.JPG", 1200, 800, PhotoLibraryFixture::kFirstDate + 600, 0x40);
    PhotoLibraryFixture::addPicture(saved, "ROAD_2.JPG", 800, 1000, PhotoLibraryFixture::kFirstDate + 660, 0xC0);
  }
  void TearDown() override {
    // Waits for the queue to reach an empty block, so that queued synchronisation is done before
    // the client and then the session go away.
    NoteSyncManage::sharedManage().queue().sync([] {});
    client_.quit();
    // Makers are registered statically and outlive the fixture; they are removed by name so that
    // the next test starts without them.
    for (const char* name : {ScreenMakers::kMyNotes, NoteViewController::kScreen, "AddFileViewController",
                             "ShareMemberViewController"})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  // Null during a transition, which keeps the waits below from accepting a screen that is still
  // sliding in or out.
  UIViewController* top() { return stack()->isTransitioning() ? nullptr : stack()->viewControllers().back().get(); }
  // First matching index in the data source, or -1; the waits test for >= 0 before the index is
  // used for a row.
  static int64_t rowOf(const MyNotesViewController& screen, const std::function<bool(const MyNotesViewController::Row&)>& match) {
    const auto& rows = screen.myDataSource();
    for (size_t n = 0; n < rows.size(); ++n)
      if (match(rows[n])) return static_cast<int64_t>(n);
    return -1;
  }
  // Waits for the screens to come to rest before saving the picture. A failed write is recorded
  // without ending the test, so the steps after it still run.
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name, "note-editor-road")));
  }
  // Runs the main loop until done holds or the limit of 30 is reached. The condition is evaluated
  // repeatedly, so it should be cheap and may be called before the screen is ready.
  static bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(NoteEditorRoad, ANoteWithTwoPhotosIsPublishedIntoASharedNotebook) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);

  // "笔记" → the shared notebook "读书笔记".
  client_.root().setSelectedIndex(1);
  auto* root = dynamic_cast<MyNotesViewController*>(stack()->viewControllers().front().get());
  ASSERT_NE(root, nullptr);
  root->segments()->segmentView()->setSelectedSegmentIndex(2);  // "个人"
  root->segments()->segmentedControlDidChange();
  const auto isBook = [](const MyNotesViewController::Row& row) {
    const auto* book = std::get_if<std::shared_ptr<NoteFileInfo>>(&row);
    return book && (*book)->fileCid == kEditorRoadSharedBook;
  };
  ASSERT_TRUE(await([&] { return rowOf(*root, isBook) >= 0; })) << "the first synchronisation lists the notebooks";
  root->didSelectRowAtIndexPath(root->myTableView().tableView(), NSIndexPath::indexPathForRow(rowOf(*root, isBook), 0));
  ASSERT_TRUE(await([&] { return top() && top() != root; }));
  auto* book = dynamic_cast<MyNotesViewController*>(top());
  ASSERT_NE(book, nullptr);
  // Taken before the editor opens, so the check after publishing can tell one added row from none
  // or two.
  const size_t notesBefore = book->myDataSource().size();

  // The write button opens the editor with the title taking the keyboard.
  ASSERT_NE(book->writeButton(), nullptr);
  book->writeButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return dynamic_cast<NoteViewController*>(top()) != nullptr; }));
  // Kept, so that the note's client id can be read once the editor has left.
  const auto editor = std::dynamic_pointer_cast<NoteViewController>(stack()->viewControllers().back());
  ASSERT_NE(editor, nullptr);
  // Typed text goes to whichever view has the keyboard, so typing must wait until the title has
  // taken it.
  ASSERT_TRUE(await([&] { return UIKeyboard::shared().isVisible(); }));
  EXPECT_TRUE(UIKeyboard::shared().typeText("秋天读的书"));
  // Row 0 is the title and row 1 the text below it. Making that view first responder sends the
  // next typing there rather than to the title.
  UITextView* text = editor->textViewAtRow(1);
  ASSERT_NE(text, nullptr);
  text->becomeFirstResponder();
  EXPECT_TRUE(UIKeyboard::shared().typeText("这两张是图书馆的窗外。"));
  shot("note-editor-road-typing.png");

  // The album button: two photos of the album go in after the text.
  editor->bottomBar().barButton(NoteViewController::kAlbumTag)
      .sendActionsForControlEvents(UIControlEventTouchUpInside);
  AssetPickerController* picker = nullptr;
  ASSERT_TRUE(await([&] {
    picker = dynamic_cast<AssetPickerController*>(editor->presentedViewController());
    return picker != nullptr;
  }));
  std::vector<AssetPickerEntry> picked;
  for (const char* id : {"ROAD_1", "ROAD_2"}) {
    ALAssetPtr photo;
    // The asset is handed over through a callback that writes to the local photo, and the
    // assertion follows directly; this relies on the callback running before assetForURL returns.
    ALAssetsLibrary().assetForURL(std::string("assets-library://asset/asset.JPG?id=") + id + "&ext=JPG",
                                  [&](const ALAssetPtr& asset) { photo = asset; }, [](const NSError&) {});
    ASSERT_TRUE(photo) << id;
    picked.push_back(AssetPickerEntry::ofAsset(photo));
  }
  // The picks go straight to the picker's delegate, in the order in which the pictures should
  // appear in the note. The picker is then dismissed in a separate step.
  picker->delegate()->didFinishPickingAssets(*picker, picked);
  picker->dismissPicker();
  // Title and text make 2 rows, and each photo adds a picture and an empty row after it: 2 + 2 × 2
  // = 6. The wait also needs the picker gone, so that the editor is in front again for the steps
  // that follow.
  ASSERT_TRUE(await([&] { return editor->dataSource().size() == 6 && !editor->presentedViewController(); }))
      << "title, text, picture, empty, picture, empty";
  UIKeyboard::shared().dismiss();
  shot("note-editor-road-pictures.png");

  // Back: "正在发表", then "发表成功", and the notebook lists the note.
  editor->backBtnPressed();
  // Read directly after the press with no wait between, so the hint must be put up within
  // backBtnPressed itself, before publishing has had a chance to finish.
  ASSERT_NE(HUD(*editor), nullptr);
  EXPECT_EQ(HUD(*editor)->labelText(), NoteViewController::kPublishing);
  ASSERT_TRUE(await([&] { return top() == book; })) << "the editor leaves once published";
  // The toast on one of the application's windows.
  std::function<bool(const UIView&)> showsPublished = [&](const UIView& view) {
    // A depth-first search through the view tree; the text of a hidden view does not count as
    // shown.
    if (!view.isHidden() && view.displayedText() == NoteSyncManage::kPublished) return true;
    for (const auto& child : view.subviews())
      if (showsPublished(*child)) return true;
    return false;
  };
  bool toast = false;
  // The search covers the application's windows, not just the notebook's view, because the toast
  // has to outlive the editor that caused it.
  for (const auto& window : UIApplication::sharedApplication().windows()) toast = toast || showsPublished(*window);
  EXPECT_TRUE(toast) << "\"发表成功\"";
  shot("note-editor-road-published.png");
  const std::string noteCid = editor->noteInfo()->noteCid;
  // A UUID in text form, like the notebook's id above: 32 hexadecimal digits and 4 hyphens make 36
  // characters. An empty id would fail here rather than in the lookups below.
  ASSERT_EQ(noteCid.size(), 36u);
  const auto isNote = [&](const MyNotesViewController::Row& row) {
    const auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&row);
    return note && (*note)->noteCid == noteCid;
  };
  EXPECT_TRUE(await([&] { return rowOf(*book, isNote) >= 0; }));
  // One more row than before: the synchronised note must replace the local one, not stand beside
  // it.
  EXPECT_EQ(book->myDataSource().size(), notesBefore + 1);

  // The service holds the note with both pictures.
  const auto onService = NoteApi::getNote("80001", "", noteCid, 300);
  // The record comes from a direct call to the service, so the checks below do not depend on what
  // the list screen holds.
  ASSERT_NE(onService, nullptr);
  EXPECT_EQ(onService->title, "秋天读的书");
  EXPECT_EQ(onService->fileCid, kEditorRoadSharedBook);
  // Counts the opening markers in the stored content. Each search starts one character past the
  // last hit, so the same marker is not counted twice; two photos must give 2.
  size_t markers = 0;
  for (size_t at = onService->content.find(NoteTool::kMarkerOpen); at != std::string::npos;
       at = onService->content.find(NoteTool::kMarkerOpen, at + 1))
    ++markers;
  EXPECT_EQ(markers, 2u);
  // The parsing works on a copy, which leaves the fetched record as the service returned it.
  NoteInfo copy = *onService;
  const auto shown = NoteTool::noteDictionaryWithNoteInfo(copy);
  ASSERT_TRUE(shown.imageInfos);
  ASSERT_EQ(shown.imageInfos->size(), 2u);
  // A marker in the text does not prove that the upload arrived, so each picture's address must be
  // filled in and must answer a request with status 200.
  for (const auto& image : *shown.imageInfos) {
    ASSERT_FALSE(image->urlStr.empty()) << image->imageId;
    EXPECT_EQ(HttpClient::shared().send(HttpRequest(image->urlStr)).statusCode, 200) << image->urlStr;
  }
}
