// The note editor with its rows, the notebook editor and the notebook's members,
// driven headless against the local service as the demo user (80001).
#include <gtest/gtest.h>

#include <map>

#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/NoteTool.h"
#include "app/widgets/forwarded/TransmitRoutes.h"
#include "app/notes/screens/editor/AddFileViewController.h"
#include "app/notes/screens/editor/NoteEditorRows.h"
#include "app/notes/screens/editor/NoteImageCell.h"
#include "app/notes/screens/editor/NoteTextCell.h"
#include "app/notes/screens/editor/NoteTitleCell.h"
#include "app/notes/screens/editor/NotePictures.h"
#include "app/notes/screens/editor/NoteViewController.h"
#include "app/notes/screens/editor/ShareMemberViewController.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/analytics/AnalyticsEventLog.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/CameraPictureSource.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

namespace note_editor_test {

// Drives the note editor, the notebook editor and the member list through their own views, then
// looks at where an edit can land: the editor's block list, the local note store and the local
// service. The fixture signs in, starts the service, creates the store and synchronises before a
// screen is pushed, so stored notes begin with their service copies. Block 0 of the list is the
// title, and the content blocks start at 1. Time moves with ui_.advance, answers are awaited on
// the main run loop, and drain comes before checks on background uploads. Screens opened outside
// the editor are examined through recording stubs.
constexpr const char* kReadingBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01";  // shared with all friends
constexpr const char* kClassBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C02";    // private
constexpr const char* kCircleBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C03";   // chosen friends, a friend group

// The id part selects the picture in the photo library, so an id the library does not hold, such
// as "MISSING", gives a well-formed address that cannot be read.
std::string editorAsset(const char* id) { return std::string("assets-library://asset/asset.JPG?id=") + id + "&ext=JPG"; }

// Only the library address is filled in and urlStr stays empty, as for a picture that has not been
// uploaded. That is why previews and taps on it hand out the library address.
std::shared_ptr<NoteImageInfo> picture(const std::string& id, double width = 600, double height = 400) {
  auto made = std::make_shared<NoteImageInfo>();
  made->imageId = id;
  made->asserturlStr = editorAsset(id.c_str());
  made->width = width;
  made->height = height;
  return made;
}

// The blocks as text: a string as itself in quotes, a picture as its id.
std::string blocksText(const NoteTool::Blocks& blocks) {
  std::string text;
  // Starts at 1 to leave out the title in block 0.
  for (size_t n = 1; n < blocks.size(); ++n) {
    // The space goes in only once something has been written. An empty text block still writes its
    // two quotes, so it stays visible in the result and later blocks are separated properly.
    text += text.empty() ? "" : " ";
    if (const auto* run = std::get_if<std::string>(&blocks[n])) text += "\"" + *run + "\"";
    else text += std::get<std::shared_ptr<NoteImageInfo>>(blocks[n])->imageId;
  }
  return text;
}

// Gives each test a signed-in user, a running local service, filled note tables and a navigation
// controller with a plain root screen, so that leaving an editor has somewhere to go back to.
class NoteEditorTest : public ::testing::Test {
 protected:
  // The order matters: logging in needs the running service, and the synchronisation needs the
  // login, the tables and a reachable network. An ASSERT that fails here ends the setup at once.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(service_.ok()) << service_.error();
    ASSERT_TRUE(service_.logIn());
    ASSERT_TRUE(store_.createNoteSqlite());
    ASSERT_TRUE(store_.createNoteTables());
    // Replaces the network check for the whole process: 1 counts as connected and 0 as offline.
    // TearDown takes the replacement away again.
    AppState::shared().setInternetReach([] { return 1; });
    PhotoLibraryFixture::addSample();
    // The demo user's notebooks and notes from the service.
    ASSERT_TRUE(NoteSyncManage::sharedManage().synchronize());
    root_ = std::make_shared<UIViewController>();
    nav_ = UINavigationController::withRootViewController(root_);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.3);
    // Done last, so the stub records hold only what the test itself opens.
    RecordingScreenStub::clearRecords();
  }
  // The keyboard, camera, permission and network settings are shared by the whole process and
  // would leak into the next test. Queued work is drained before the network check is put back.
  void TearDown() override {
    UIKeyboard::shared().dismiss();
    drain();
    CameraPictureSource::setPictureFile(std::nullopt);
    MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::NotDetermined);
    AppState::shared().setInternetReach(nullptr);
  }
  // Waits in two steps. The empty synchronous block returns after the work queued before it on the
  // synchronisation queue, and the flag block then runs after what that work had already posted to
  // the main queue. Its ASSERT leaves only this function, not the calling test.
  void drain() {
    NoteSyncManage::sharedManage().queue().sync([] {});
    bool drained = false;
    DispatchQueue::main().async([&] { drained = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return drained; }));
  }
  template <class Screen>
  std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
    // Pushed without animation, yet time still has to advance so that layout, focus and the
    // keyboard settle before a test looks at them.
    nav_->pushViewController(screen, false);
    ui_.advance(0.6);
    return screen;
  }
  // Opens the editor as type 1, a new note. The record carries nothing but its notebook; the tests
  // read its noteCid after the editor has stored it.
  std::shared_ptr<NoteViewController> newNote(const std::string& bookCid) {
    auto note = std::make_shared<NoteInfo>();
    note->fileCid = bookCid;
    auto editor = NoteViewController::initWithNoteType(1);
    editor->configureNoteDataSource(note);
    return push(editor);
  }
  // Opens the editor as type 0, an existing note. The record passed in becomes the editor's own,
  // so callers that need the earlier values read the row separately.
  std::shared_ptr<NoteViewController> storedNote(const std::shared_ptr<NoteInfo>& note) {
    auto editor = NoteViewController::initWithNoteType(0);
    editor->configureNoteDataSource(note);
    return push(editor);
  }
  // Reads through a new NoteSqlite each time, so the answer comes from the table and not from
  // results held by the fixture's store. A note without a row gives null.
  std::shared_ptr<NoteInfo> stored(const std::string& noteCid) {
    NoteSqlite store;
    store.selectNoteInfoAtAll(noteCid);
    return store.noteArray().empty() ? nullptr : store.noteArray().front();
  }
  // Whether a window of the application shows the text (toasts go on the main or the keyboard's window).
  static bool hintShown(const std::string& text) {
    // A std::function because the search calls itself by name. A hidden view's own text does not
    // count, but its subviews are still searched.
    std::function<bool(const UIView&)> holds = [&](const UIView& view) {
      if (!view.isHidden() && view.displayedText() == text) return true;
      for (const auto& child : view.subviews())
        if (holds(*child)) return true;
      return false;
    };
    for (const auto& window : UIApplication::sharedApplication().windows())
      if (holds(*window)) return true;
    return false;
  }
  bool onTop(const UIViewController& screen) const { return nav_->topViewController() == &screen; }
  // The row scrolled into view.
  static UITableViewCell* rowCell(NoteViewController& editor, int64_t row) {
    const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
    // A table view only has cells for rows on screen, so the row is scrolled in and laid out
    // before its cell is asked for. Otherwise the result could be null.
    editor.tableView().scrollToRowAtIndexPath(path, UITableViewScrollPositionNone, false);
    editor.tableView().layoutIfNeeded();
    return editor.tableView().cellForRowAtIndexPath(path);
  }
  // Types into the text block of `row` after placing the caret at `caret`.
  void typeAt(NoteViewController& editor, int64_t row, size_t caret, const std::string& text = "") {
    // Called for its effect: the text view of a row exists only while the row is shown.
    rowCell(editor, row);
    UITextView* view = editor.textViewAtRow(row);
    ASSERT_NE(view, nullptr) << "row " << row;
    // Focus comes first, since typed text goes to the view that has the keyboard, and the caret
    // set next decides where in it. An empty text only moves the caret.
    view->becomeFirstResponder();
    view->setSelectedRange(NSMakeRange(caret, 0));
    if (!text.empty()) UIKeyboard::shared().typeText(text);
  }

  // Members are built from top to bottom and destroyed in reverse, so the service and the test
  // home outlive the store, the windows and the screens below them.
  LocalServiceFixture service_{"qm-note-editor"};
  StoreTestHome home_;
  NoteSqlite store_;
  UIDriver ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<UINavigationController> nav_;
};

// --- The block list ---

TEST_F(NoteEditorTest, PicturesGoInAtTheCaretAndDeletingOneJoinsItsNeighbours) {
  struct Case {
    const char* name;
    int64_t caret;  // -1: no block has begun editing since the reload
    const char* expected;
  };
  // Inserting splits the block at the caret and puts an empty text block between neighbouring
  // pictures, so there is always a place to type. With the caret at 3, "abcdef" becomes "abc", p1,
  // "", p2, "def". At either end one half of the split is empty, and without a caret the pictures
  // go after the last text.
  for (const Case& c : std::vector<Case>{{"after abc", 3, "\"abc\" p1 \"\" p2 \"def\""},
                                         {"at the end", 6, "\"abcdef\" p1 \"\" p2 \"\""},
                                         {"at the start", 0, "\"\" p1 \"\" p2 \"abcdef\""},
                                         {"no caret", -1, "\"abcdef\" p1 \"\" p2 \"\""}}) {
    // Built by hand instead of with newNote, because the content must be in place before the
    // editor turns it into blocks.
    auto note = std::make_shared<NoteInfo>();
    note->fileCid = kClassBook;
    note->content = "abcdef";
    auto editor = NoteViewController::initWithNoteType(1);
    editor->configureNoteDataSource(note);
    push(editor);
    // The case with -1 skips this, so no block begins editing and currentIndex keeps its starting
    // value.
    if (c.caret >= 0) typeAt(*editor, 1, static_cast<size_t>(c.caret));
    editor->addImages({picture("p1"), picture("p2")});
    EXPECT_EQ(blocksText(editor->dataSource()), c.expected) << c.name;
    EXPECT_EQ(editor->currentIndex(), -1) << c.name << ": a reload forgets the caret";
    // The keyboard and the editor are both put away, so the next case again starts from the root
    // screen with nothing focused.
    UIKeyboard::shared().dismiss();
    nav_->popViewControllerAnimated(false);
    ui_.advance(0.3);
  }

  auto editor = newNote(kClassBook);
  EXPECT_EQ(editor->dataSource().size(), 2u) << "a new note: an empty title and one empty block";
  ASSERT_TRUE(UIKeyboard::shared().isVisible()) << "a new note's title takes the keyboard";
  // On a window 568 points high, the 44-point bar ends exactly where the keyboard begins.
  EXPECT_EQ(editor->bottomBar().frame().origin.y, 568 - 44 - UIKeyboard::kHeight) << "the bar rides on the keyboard";
  EXPECT_FALSE(editor->bottomBar().hideKeyboardButton().isHidden());
  EXPECT_EQ(editor->tableView().numberOfSections(), 1) << "no forwarded item, no card section";
  editor->addImages({});
  EXPECT_EQ(editor->dataSource().size(), 2u);
  // Typing leaves the caret at 6, so the next call places it again at 3, between "abc" and "def".
  typeAt(*editor, 1, 0, "abcdef");
  typeAt(*editor, 1, 3);
  editor->addImages({picture("p1")});
  // After the first insertion the list is title, "abc", p1, "def", which makes "def" row 3. A
  // picture put in at its start leaves an empty block before it, and that gives the "" between p1
  // and p2.
  typeAt(*editor, 3, 0);
  editor->addImages({picture("p2")});
  ASSERT_EQ(blocksText(editor->dataSource()), "\"abc\" p1 \"\" p2 \"def\"");
  // The two pictures as the album gave them, for the picture.
  for (const auto& [id, shade] : std::vector<std::pair<std::string, uint8_t>>{{"p1", 0x30}, {"p2", 0xC0}}) {
    const std::string file = PhotoLibraryFixture::root() + "/../editor-" + id + ".jpg";
    ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(file, 600, 400, shade));
    // Kept under the picture's id, where the row looks first, so both rows can show an image
    // without reading the made-up library addresses. The reload below makes the rows look again.
    ImageCache::sharedImageCache().storeImage(UIImage::imageWithContentsOfFile(file), id, ImageCacheStore::MemoryOnly);
  }
  editor->tableView().reloadData();
  ui_.advance(0.3);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("note-editor-pictures.png")));
  // The long press's edit menu at the caret of the last block.
  auto* last = dynamic_cast<NoteTextCell*>(rowCell(*editor, 5));
  // Row 5 is "def": the title is 0, "abc" 1, p1 2, the empty block 3 and p2 4.
  ASSERT_NE(last, nullptr);
  last->longPress();
  ui_.advance(0.4);
  EXPECT_TRUE(UIMenuController::sharedMenuController().isMenuVisible());
  EXPECT_TRUE(ui_.screenshot(screenshotPath("note-editor-menu.png")));
  UIMenuController::sharedMenuController().setMenuVisible(false);
  // A tapped picture opens the viewer on the list of both, at its place, deletable.
  editor->pictures().previewPicture(editorAsset("p2"));
  ui_.advance(0.6);
  const auto viewers = screenStubsNamed(ImagePreviewRequest::kScreen);
  ASSERT_EQ(viewers.size(), 1u);
  // The viewer counts pictures only, from 0, so p2 is 1 there although it is block 4 in the
  // editor.
  EXPECT_EQ(viewers[0].arguments.value("curIndex", -1), 1);
  EXPECT_EQ(viewers[0].arguments.value("image_url_type", 0), 7);
  EXPECT_FALSE(viewers[0].arguments.value("deleteHidden", true));
  EXPECT_EQ(viewers[0].arguments["arrPreviewImg"].size(), 2u);
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.3);

  // Delete at the start of row 1, or of a block after another block, asks nothing.
  typeAt(*editor, 1, 0);
  // There is no picture before row 1, only the title, so the deletion has nothing to ask about.
  UIKeyboard::shared().deleteBackward();
  EXPECT_EQ(editor->pendingAlert(), nullptr);
  // Delete at the start of the block after p2 asks, and "删除" joins "" and "def".
  typeAt(*editor, 5, 0);
  UIKeyboard::shared().deleteBackward();
  ASSERT_NE(editor->pendingAlert(), nullptr);
  EXPECT_EQ(editor->pendingAlert()->message(), NoteViewController::kDeletePictureQuestion);
  // The index kept is that of the text block holding the caret, not of the picture at 4.
  // deleteImage works from the same index.
  EXPECT_EQ(editor->deleteIndex(), 5);
  ASSERT_TRUE(UIPanelDriver::answerPanel(editor->pendingAlert()->firstOtherButtonIndex()));
  ui_.advance(0.3);
  // The texts on both sides are joined with a line feed: "" + "\n" + "def" gives "\ndef".
  EXPECT_EQ(blocksText(editor->dataSource()), "\"abc\" p1 \"\ndef\"");
  // The preview's deletion of its first picture joins "abc" and "\ndef".
  ASSERT_EQ(editor->pictures().previewAddresses(), std::vector<std::string>{editorAsset("p1")});
  // The 0 is a place among the pictures, which the editor has to translate to block 2. The join is
  // the same as before: "abc" + "\n" + "\ndef" leaves two line feeds.
  editor->pictures().imagePreviewDidDeleteWithIndex(0);
  EXPECT_EQ(blocksText(editor->dataSource()), "\"abc\n\ndef\"");

  // Between two empty blocks a single line feed stays.
  editor->addImages({picture("p3")});
  // No caret was set since the last reload, so p3 went to the end and the list is title, text, p3,
  // "". Index 3 is the empty block after the picture, and joining it adds just the line feed at
  // the end of the text.
  editor->setDeleteIndex(3);
  editor->deleteImage();
  EXPECT_EQ(blocksText(editor->dataSource()), "\"abc\n\ndef\n\"");

  // A pasted form feed becomes a line feed, in the row and in the list.
  typeAt(*editor, 1, 0, "x\fy");
  EXPECT_EQ(editor->textViewAtRow(1)->text(), "x\nyabc\n\ndef\n");
  // The view and the block list are checked separately because saving uses the list: a replacement
  // made only in the view would store the form feed.
  EXPECT_EQ(std::get<std::string>(editor->dataSource()[1]), "x\nyabc\n\ndef\n");
}

// Covers the ways a picture reaches the note from outside: the album picker with its limit of
// nine, and a photo that is written to the album first.
TEST_F(NoteEditorTest, AlbumPicksKeepNineAndSkipWhatCannotBeRead) {
  auto editor = newNote(kClassBook);
  // A tap below the rows puts the caret at the end of the last block.
  typeAt(*editor, 1, 0, "末尾");
  UIKeyboard::shared().dismiss();
  ui_.advance(0.6);
  // The list's area is converted to window coordinates, since the tap is given in those. A point
  // 20 above its lower edge lies below the two short rows.
  const CGRect list = editor->tableView().convertRectToView(editor->tableView().bounds(), nullptr);
  ui_.tap(CGPointMake(list.origin.x + 100, list.origin.y + list.size.height - 20));
  ui_.advance(0.6);
  ASSERT_TRUE(editor->textViewAtRow(1)->isFirstResponder());
  // The two characters typed are two UTF-16 units, so location 2 is the end of the text.
  EXPECT_EQ(editor->textViewAtRow(1)->selectedRange().location, 2u);
  // Becoming first responder is what sets the index, and it decides where the picked pictures will
  // go.
  EXPECT_EQ(editor->currentIndex(), 1);

  editor->pictures().photoItemAction();
  ui_.advance(0.6);
  auto* picker = dynamic_cast<AssetPickerController*>(editor->presentedViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->maximumNumberOfSelection(), NotePictures::kMaximumPictures);
  EXPECT_FALSE(editor->doneButton().isHidden()) << "the album button shows \"完成\"";
  editor->dismissViewControllerAnimated(false);
  ui_.advance(0.3);

  std::vector<AssetPickerEntry> twelve;
  twelve.push_back(AssetPickerEntry::ofURL(editorAsset("MISSING")));  // cannot be read: adds nothing
  // The remainder cycles through IMG_0001 to IMG_0005, so the same picture is picked more than
  // once. Each pick counts as a picture of its own.
  for (int i = 0; i < 11; ++i) twelve.push_back(AssetPickerEntry::ofURL(editorAsset(("IMG_000" + std::to_string(1 + i % 5)).c_str())));
  // The cut to nine comes before the reading: the missing entry uses up one place, and the eight
  // that follow it are added. The last three picks are not looked at.
  editor->pictures().insertPickedAssets(twelve);
  // Reading is asynchronous. The wait ends as soon as the list grows, and the count below follows
  // at once, so the pictures have to arrive in a single insertion.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return editor->dataSource().size() > 2; }, 30));
  size_t pictures = 0;
  for (const auto& block : editor->dataSource()) {
    const auto* image = std::get_if<std::shared_ptr<NoteImageInfo>>(&block);
    if (!image) continue;
    ++pictures;
    EXPECT_FALSE((*image)->imageId.empty());
    EXPECT_NE(ImageCache::sharedImageCache().imageForKey((*image)->imageId), nullptr) << "kept under its id";
    EXPECT_EQ((*image)->width, 40);
  }
  EXPECT_EQ(pictures, 8u) << "the first nine picked, less the one that cannot be read";

  // A camera photo goes to the album and joins the note; one the album refuses adds nothing.
  const size_t before = editor->dataSource().size();
  auto photo = UIImage::imageWithContentsOfFile(PhotoLibraryFixture::root() + "/CameraRoll/IMG_0001.JPG");
  ASSERT_NE(photo, nullptr);
  // Two flags, because the completion is called whether the album takes the photo or not; only the
  // size of the list tells the outcomes apart.
  bool refused = false, saved = false;
  ALAssetsLibrary::setWritesFailForTesting(true);
  editor->pictures().saveImageToPhotoLibrary(photo, [&] { refused = true; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return refused; }, 30));
  // The switch applies to the library as a whole, so it is turned back before the second attempt,
  // which must succeed.
  ALAssetsLibrary::setWritesFailForTesting(false);
  EXPECT_EQ(editor->dataSource().size(), before) << "an album that refuses the photo: nothing added";
  editor->pictures().saveImageToPhotoLibrary(photo, [&] { saved = true; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return saved; }, 30));
  // One picture adds two blocks: itself and the text block that follows it.
  EXPECT_EQ(editor->dataSource().size(), before + 2);
}

// Tells a permission the user denied, which is explained in an alert, from one that is restricted,
// where the camera button does nothing at all.
TEST_F(NoteEditorTest, ACameraRefusedExplainsWhereToAllowIt) {
  const std::string shot = PhotoLibraryFixture::root() + "/../note-camera-next.jpg";
  ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(shot, 64, 48));
  // The camera has a picture ready, so the permission alone decides what happens.
  CameraPictureSource::setPictureFile(shot);
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Denied);
  auto editor = newNote(kClassBook);
  editor->pictures().cameraItemAction();
  ASSERT_NE(editor->pendingAlert(), nullptr);
  EXPECT_EQ(editor->pendingAlert()->message(), MediaAccess::cameraDeniedMessage());
  EXPECT_NE(editor->pendingAlert()->message().find("访问您的相机"), std::string::npos);
  // The alert has to be answered first, or the check for no alert in the restricted case would
  // find this one.
  ASSERT_TRUE(UIPanelDriver::answerPanel(editor->pendingAlert()->cancelButtonIndex()));
  ui_.advance(0.3);
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Restricted);
  editor->pictures().cameraItemAction();
  EXPECT_EQ(editor->pendingAlert(), nullptr) << "restricted: nothing";
  // No camera screen either: restricted means neither an explanation nor an attempt.
  EXPECT_EQ(editor->presentedViewController(), nullptr);
}

// --- Saving and leaving ---

TEST_F(NoteEditorTest, SavingStoresOnlyWhatChangedAndNeverErasesAStoredNote) {
  // The observer below holds a reference to this counter, so it must be removed before the test
  // returns.
  int ends = 0;
  const auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END, nullptr, [&](const NSNotification&) { ++ends; });

  // A new note left untouched: nothing stored, the notification posted, the screen gone.
  auto untouched = newNote(kClassBook);
  // Counted while the untouched editor is already open, so a row stored merely by opening it would
  // be missed here; the comparison covers what leaving does.
  const size_t notesBefore = [] {
    NoteSqlite store;
    store.enumNoteInfoList();
    return store.noteArray().size();
  }();
  untouched->backBtnPressed();
  ui_.advance(0.6);
  EXPECT_FALSE(onTop(*untouched));
  // At least one, because other synchronisations may post the same notification.
  EXPECT_GE(ends, 1);
  NoteSqlite count;
  count.enumNoteInfoList();
  EXPECT_EQ(count.noteArray().size(), notesBefore);

  // Title only: stored on the first autosave with equal times and state 1.
  auto titled = newNote(kClassBook);
  // No focus call is needed: the title of a new note already has the keyboard.
  UIKeyboard::shared().typeText("标题一");
  ASSERT_EQ(std::get<std::string>(titled->dataSource()[0]), "标题一");
  ASSERT_NE(titled->autosaveTimer(), nullptr);
  // Fired by hand, so the test need not wait for the autosave interval. The note gets its id no
  // later than this save.
  titled->autosaveTimer()->fire();
  const std::string cid = titled->noteInfo()->noteCid;
  // The length of a UUID written with its four hyphens.
  ASSERT_EQ(cid.size(), 36u);
  auto row = stored(cid);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->state, NoteInfo::kChanged);
  // Equal times belong to the first save; later saves of a changed note move only the update time.
  EXPECT_EQ(row->createTime, row->updateTime);
  EXPECT_EQ(row->title, "标题一");
  // Typed then emptied: state 2, no upload; the screen goes.
  UITextView* title = &dynamic_cast<NoteTitleCell*>(titled->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)))->textView();
  title->becomeFirstResponder();
  // Selects the three characters of the title, so a single delete empties it.
  title->setSelectedRange(NSMakeRange(0, 3));
  UIKeyboard::shared().deleteBackward();
  titled->backBtnPressed();
  ui_.advance(0.6);
  // Lets any queued upload finish first, otherwise the note could be missing from the service
  // merely because it was too early to look.
  drain();
  EXPECT_EQ(stored(cid)->state, NoteInfo::kDeleted);
  EXPECT_FALSE(NoteApi::getNote("80001", "", cid, 300)) << "never uploaded";

  // A stored note: unchanged, changed and changed back (with an autosave between),
  // and emptied: each time the row as opened comes back, nothing is uploaded.
  struct Case {
    const char* name;
    std::function<void(NoteViewController&)> edit;
  };
  const std::string noteCid = "3C2B1A09-8F7E-4D6C-B5A4-93827160F003";  // in the private notebook
  // The row as it stood before any editing, which every case below must bring back.
  const auto opened = stored(noteCid);
  ASSERT_NE(opened, nullptr);
  // The service's version number serves as the upload detector, since an accepted upload would
  // change it even if the text came out the same.
  const auto serviceBefore = NoteApi::getNote("80001", "", noteCid, 300);
  ASSERT_NE(serviceBefore, nullptr);
  for (const Case& c : std::vector<Case>{
           {"unchanged", [](NoteViewController&) {}},
           {"changed back", [&](NoteViewController& editor) {
              typeAt(editor, 1, 0, "新");
              editor.saveToLocal();
              // Shows that the middle save really reached the table. Without this check the case
              // could pass although nothing had been stored that needed taking back.
              EXPECT_EQ(stored(noteCid)->state, NoteInfo::kChanged);
              // Caret 1 is just behind the character typed before, so the delete removes exactly
              // that one.
              typeAt(editor, 1, 1);
              UIKeyboard::shared().deleteBackward();
              editor.saveToLocal();
            }},
           {"emptied", [&](NoteViewController& editor) {
              UITextView* view = editor.textViewAtRow(1);
              view->becomeFirstResponder();
              // Ranges count UTF-16 units, not bytes, so the length is taken in the same unit to
              // select the whole text.
              view->setSelectedRange(NSMakeRange(0, Strings::utf16Length(view->text())));
              UIKeyboard::shared().deleteBackward();
              // The title must be emptied as well, since a note with a title alone still counts as
              // having content.
              auto* heading = dynamic_cast<NoteTitleCell*>(editor.tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
              heading->textView().becomeFirstResponder();
              heading->textView().setSelectedRange(NSMakeRange(0, Strings::utf16Length(heading->textView().text())));
              UIKeyboard::shared().deleteBackward();
            }}}) {
    // The row is read again for each case, so the editor works on its own record and cannot change
    // the values in opened.
    auto editor = storedNote(stored(noteCid));
    EXPECT_EQ(editor->topToolbar().title(), NoteViewController::kStoredTitle) << c.name;
    EXPECT_FALSE(editor->transmitButton().isHidden()) << c.name;
    c.edit(*editor);
    editor->backBtnPressed();
    ui_.advance(0.6);
    drain();
    EXPECT_FALSE(onTop(*editor)) << c.name;
    const auto after = stored(noteCid);
    // Emptying a stored note does not erase it: content, title, state and time all return to what
    // they were when it was opened.
    EXPECT_EQ(after->content, opened->content) << c.name;
    EXPECT_EQ(after->title, opened->title) << c.name;
    EXPECT_EQ(after->state, opened->state) << c.name;
    EXPECT_EQ(after->updateTime, opened->updateTime) << c.name;
    EXPECT_EQ(NoteApi::getNote("80001", "", noteCid, 300)->version, serviceBefore->version) << c.name << ": no upload";
  }
  // The callback refers to the local counter, which ends with this test.
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(NoteEditorTest, AChangedNoteIsPublishedInASharedNotebookAndSentQuietlyFromAPrivateOne) {
  // Events may still be on their way to the log; waiting first makes the count a firm starting
  // point.
  MobClick::waitUntilIdle();
  const size_t eventsBefore = AnalyticsEventLog(MobClick::eventLogPath()).count();
  // Private: the upload is asked and the screen goes at once.
  auto quiet = newNote(kClassBook);
  EXPECT_EQ(quiet->topToolbar().title(), "课堂记录") << "a new note's bar names its notebook";
  EXPECT_FALSE(quiet->doneButton().isHidden());
  EXPECT_TRUE(quiet->transmitButton().isHidden());
  UIKeyboard::shared().typeText("私下");
  quiet->doneBtnAction();
  // Checked before time advances, because a spinner could come and go while the screen is leaving.
  EXPECT_EQ(HUD(*quiet), nullptr) << "no publishing spinner";
  ui_.advance(0.6);
  EXPECT_FALSE(onTop(*quiet));
  drain();
  const std::string quietCid = quiet->noteInfo()->noteCid;
  // drain covers the local queues; this wait allows for the upload itself to show on the service.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return NoteApi::getNote("80001", "", quietCid, 300) != nullptr; }, 30));
  MobClick::waitUntilIdle();
  const auto events = AnalyticsEventLog(MobClick::eventLogPath()).oldest(1000, 1u << 20);
  ASSERT_GT(events.size(), eventsBefore);
  // The newest entry must be the editor's own event, which is why the log was left to settle just
  // before reading.
  EXPECT_NE(events.back().dump().find(NoteViewController::kAnalyticsEvent), std::string::npos);

  // Shared: "正在发表" until the synchronisation answers "发表成功".
  auto shared = newNote(kReadingBook);
  // Goes into the title, which has the keyboard; the body is typed next at row 1.
  UIKeyboard::shared().typeText("公开");
  typeAt(*shared, 1, 0, "大家好");
  UIKeyboard::shared().dismiss();  // the toast then goes on the main window
  ui_.advance(0.6);
  shared->backBtnPressed();
  ASSERT_NE(HUD(*shared), nullptr);
  EXPECT_EQ(HUD(*shared)->labelText(), NoteViewController::kPublishing);
  EXPECT_TRUE(onTop(*shared)) << "waits for the publication";
  // The screen leaves by itself once the synchronisation has answered, so its departure is the
  // sign to wait for.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !onTop(*shared); }, 30));
  ui_.advance(0.6);
  EXPECT_TRUE(hintShown(NoteSyncManage::kPublished));
  const auto published = NoteApi::getNote("80001", "", shared->noteInfo()->noteCid, 300);
  ASSERT_NE(published, nullptr);
  EXPECT_EQ(published->title, "公开");

  // Without a network the publication fails at once: "发表失败", the note kept to go up later.
  AppState::shared().setInternetReach([] { return 0; });
  // Opened after the network check was switched to 0, so saving still works locally but publishing
  // cannot start.
  auto offline = newNote(kReadingBook);
  UIKeyboard::shared().typeText("离线");
  UIKeyboard::shared().dismiss();
  ui_.advance(0.6);
  offline->backBtnPressed();
  ui_.advance(0.6);
  EXPECT_FALSE(onTop(*offline));
  EXPECT_TRUE(hintShown(NoteSyncManage::kPublishFailed));
  ASSERT_NE(stored(offline->noteInfo()->noteCid), nullptr);
  // The changed state is what keeps the note due for a later upload, although this attempt failed.
  EXPECT_EQ(stored(offline->noteInfo()->noteCid)->state, NoteInfo::kChanged);
  // Back to connected, as the next part needs the service.
  AppState::shared().setInternetReach([] { return 1; });

  // Changing it again answers "修改成功".
  auto again = storedNote(stored(shared->noteInfo()->noteCid));
  typeAt(*again, 1, 0, "再说一句，");
  UIKeyboard::shared().dismiss();
  ui_.advance(0.6);
  again->backBtnPressed();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !onTop(*again); }, 30));
  ui_.advance(0.6);
  // This constant is the text of the toast, not the note state of the same name in NoteInfo.
  EXPECT_TRUE(hintShown(NoteSyncManage::kChanged));
}

// A notebook shared with a friend group shows a notice when its first note is saved, so the
// notebook must be empty beforehand and an empty note must not set the notice off.
TEST_F(NoteEditorTest, TheFirstNoteOfAFriendGroupNotebookSaysWhoSeesIt) {
  // The friend group's notebook holds one note at the start: make it empty here.
  NoteSqlite store;
  store.selectNoteInfoList(std::string(kCircleBook));
  // Each deletion goes through a separate NoteSqlite, so the array being walked is not touched by
  // it.
  for (const auto& note : store.noteArray()) NoteSqlite().deleteNoteInfo(*note);
  auto editor = newNote(kCircleBook);
  EXPECT_EQ(editor->topToolbar().title(), "读书会") << "a friend group's notebook names the bar";
  editor->backBtnPressed();
  // Checked before time advances, while a notice would still be open.
  EXPECT_EQ(editor->pendingAlert(), nullptr) << "an empty note leaves without the notice";
  ui_.advance(0.6);

  auto second = newNote(kCircleBook);
  UIKeyboard::shared().typeText("给读书会");
  second->backBtnPressed();
  ASSERT_NE(second->pendingAlert(), nullptr);
  EXPECT_EQ(second->pendingAlert()->message(), "您的笔记将读书会");
  EXPECT_EQ(second->pendingAlert()->buttonTitleAtIndex(second->pendingAlert()->cancelButtonIndex()),
            NoteViewController::kFirstNoteButton);
  // Leaving waits for the answer: until the notice is closed the editor stays where it is.
  EXPECT_TRUE(onTop(*second));
  // The notice's only tested way out is its cancel button, and pressing it lets the publication go
  // on.
  ASSERT_TRUE(UIPanelDriver::answerPanel(second->pendingAlert()->cancelButtonIndex()));
  ui_.advance(0.3);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !onTop(*second); }, 30));
  ui_.advance(0.6);
  EXPECT_NE(NoteApi::getNote("80001", "", second->noteInfo()->noteCid, 300), nullptr);
}

// Works on one stored note throughout: it is opened by screen name, edited without saving,
// forwarded and finally deleted.
TEST_F(NoteEditorTest, DeletingDropsUnsavedEditsAndForwardingSendsTheStoredNote) {
  const std::string noteCid = "3C2B1A09-8F7E-4D6C-B5A4-93827160F003";
  // Opened by name for editing, as the note page does: the first block takes the caret at its start.
  NoteViewController::install();
  // The maker turns the JSON arguments into a configured editor, so the note is named only by its
  // id and the editor has to find the row itself.
  auto made = std::dynamic_pointer_cast<NoteViewController>(
      ScreenMakers::make(NoteViewController::kScreen, Json{{"noteType", 0}, {"noteCid", noteCid}, {"enterEdited", true}}));
  // The registry of makers is shared by all tests. The editor is already built, so its maker can
  // go at once.
  ScreenMakers::removeMaker(NoteViewController::kScreen);
  ASSERT_NE(made, nullptr);
  auto editor = push(made);
  ASSERT_NE(editor->textViewAtRow(1), nullptr);
  EXPECT_TRUE(editor->textViewAtRow(1)->isFirstResponder());
  EXPECT_EQ(editor->textViewAtRow(1)->selectedRange().location, 0u);
  EXPECT_EQ(editor->topToolbar().title(), NoteViewController::kStoredTitle);
  // Forwarding: the stored version goes to the forwarding centre.
  typeAt(*editor, 1, 0, "未存");
  EXPECT_FALSE(editor->doneButton().isHidden()) << "the keyboard showed \"完成\"";
  // Forwarding opens another screen while the edit is still unsaved, and no save is made in
  // between.
  editor->transmitBtnAction();
  ui_.advance(0.6);
  const auto centre = screenStubsNamed(NoteViewController::kTransmitScreen);
  ASSERT_EQ(centre.size(), 1u);
  const Json& card = centre[0].arguments["attachment"][0];
  EXPECT_EQ(card.value("attachmentType", 0), 2);
  // The card's text is the stored content; the characters typed a moment ago must not be in it.
  EXPECT_EQ(card["att_note"].value("contentTxt", ""), "定义域和值域。") << "not the unsaved edit";
  EXPECT_EQ(card["att_note"].value("noteBookName", ""), "课堂记录");
  EXPECT_EQ(card["att_note"].value("creatorId", ""), "80001");
  EXPECT_EQ(centre[0].arguments.value("userUID", ""), "80001");
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.3);

  editor->deleteItemAction();
  ASSERT_NE(editor->pendingAlert(), nullptr);
  EXPECT_EQ(editor->pendingAlert()->message(), NoteViewController::kDeleteNoteQuestion);
  ASSERT_TRUE(UIPanelDriver::answerPanel(editor->pendingAlert()->firstOtherButtonIndex()));
  // One step for the alert to close, then a longer one for the editor to leave.
  ui_.advance(0.3);
  ui_.advance(0.6);
  EXPECT_FALSE(onTop(*editor));
  // A timer still running could save the note again after its deletion.
  EXPECT_FALSE(editor->autosaveTimer()->isValid());
  drain();
  // Checked after the drain, since the deletion reaches the service in the background.
  EXPECT_EQ(NoteApi::getNote("80001", "", noteCid, 300), nullptr) << "gone from the service";
}

// --- Rows ---

TEST(NoteEditorRowsTest, TheCaretIsBroughtIntoViewButTheListNeverScrollsAboveItsTop) {
  struct Case {
    CGFloat offset, caretTop, caretHeight, expected;
  };
  // Only the height of 400 enters the results; the origin of 64 is there to show that it does not
  // shift them.
  const CGRect frame = CGRectMake(0, 64, 320, 400);
  // The caret's position is measured in the list's content. Below the view, 420 + 20 - 400 gives
  // 40; crossing the edge, 390 + 20 - 400 gives 10. Above it, the offset becomes the caret's top,
  // 150, and a top of -30 is held at 0.
  for (const Case& c : std::vector<Case>{{0, 100, 20, 0},       // visible
                                         {0, 420, 20, 40},      // below: bottom against bottom
                                         {200, 150, 20, 150},   // above: top against top
                                         {10, -30, 20, 0},      // never below 0
                                         {0, 390, 20, 10}})     // crossing the bottom
    EXPECT_EQ(NoteEditorRows::offsetShowingCaret(frame, c.offset, CGRectMake(0, c.caretTop, 2, c.caretHeight)), c.expected)
        << c.offset << " " << c.caretTop;
}

// Exercises the title, text and picture rows on their own, without a table around them.
TEST_F(NoteEditorTest, TheTitleShowsItsPlaceholderAndAStoredPictureNeverDownloads) {
  auto title = NoteTitleCell::create();
  title->configureNoteTitleCell("");
  EXPECT_FALSE(title->placeholderLabel().isHidden());
  EXPECT_EQ(title->placeholderLabel().text(), NoteTitleCell::kPlaceholder);
  title->textView().setText("a");
  // Setting the text in code does not notify the delegate, so the change is reported by hand as
  // typing would do.
  title->textViewDidChange(title->textView());
  EXPECT_TRUE(title->placeholderLabel().isHidden());
  title->textView().setText("");
  title->textViewDidChange(title->textView());
  EXPECT_FALSE(title->placeholderLabel().isHidden());
  EXPECT_GT(NoteTitleCell::heightForRowWithTitle("一行\n两行", 320), NoteTitleCell::heightForRowWithTitle("", 320));

  // Delete at the start with a selection, or anywhere else, tells nobody.
  auto text = NoteTextCell::create();
  int deletes = 0;
  text->textViewDeletePreImageBlock = [&] { ++deletes; };
  // The first range has a selection and the second lies away from the start. Both are ordinary
  // deletions inside the text, and neither reaches the picture before it.
  for (NSRange range : {NSMakeRange(0, 1), NSMakeRange(2, 0)}) text->shouldChangeTextInRange(text->contentText(), range, "");
  EXPECT_EQ(deletes, 0);
  // An empty range at 0 with an empty replacement is how a delete at the very start arrives, and
  // it is the one combination that calls the block.
  text->shouldChangeTextInRange(text->contentText(), NSMakeRange(0, 0), "");
  EXPECT_EQ(deletes, 1);

  // A picture stored under its id shows without a download; a remote one downloads,
  // and an answer for a row already showing another picture changes nothing.
  auto cached = picture("cached-picture", 80, 60);
  ImageCache::sharedImageCache().storeImage(UIImage::imageWithContentsOfFile(PhotoLibraryFixture::root() + "/CameraRoll/IMG_0002.JPG"),
                                            cached->imageId);
  auto row = NoteImageCell::create();
  row->configureNoteImageCell(cached);
  EXPECT_NE(row->contentImage().image(), nullptr);
  EXPECT_FALSE(row->isDownloading());
  // The placeholder is taken out of the row when it is not needed, not just hidden, so its
  // superview tells which state the row is in.
  EXPECT_EQ(row->placeholderView().superview(), nullptr);
  auto remote = std::make_shared<NoteImageInfo>();
  remote->imageId = "remote-not-cached";
  // The local service hands out files from its state folder, so the picture is written there
  // before the row asks for it.
  const std::filesystem::path uploaded = service_.options().stateFolder + "/notes-images";
  std::filesystem::create_directories(uploaded);
  ASSERT_TRUE(PhotoLibraryFixture::writeJpeg((uploaded / "editor-remote.jpg").string(), 64, 48));
  remote->urlStr = "http://note.client.test/notes-images/editor-remote.jpg";
  // The record says 640 by 480 while the file is 64 by 48. The size used for the thumbnail comes
  // from the record, before any image has arrived.
  remote->width = 640;
  remote->height = 480;
  row->configureNoteImageCell(remote);
  EXPECT_TRUE(row->isDownloading());
  EXPECT_NE(row->placeholderView().superview(), nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return row->contentImage().image() != nullptr; }, 30));
  EXPECT_EQ(row->placeholderView().superview(), nullptr);
  // The key under which a thumbnail fitted to a width of 300 is kept; the height of 0 leaves the
  // width to decide.
  const std::string key = NoteTool::sdImageDictionaryWithFitSize(CGSizeMake(300, 0), CGSizeMake(640, 480), remote->urlStr)
                              .value(NoteTool::kSDImageKey, std::string());
  // Any of the three places will do: the full address on disk or in memory, or the thumbnail's
  // key.
  EXPECT_TRUE(ImageCache::sharedImageCache().diskImageExists(remote->urlStr) ||
              ImageCache::sharedImageCache().imageFromMemoryForKey(remote->urlStr) ||
              ImageCache::sharedImageCache().imageForKey(key))
      << "kept for the next time";

  auto other = std::make_shared<NoteImageInfo>(*remote);
  other->urlStr = "http://note.client.test/notes-images/note-scene-2.jpg";
  other->imageId = "remote-other";
  // Starts a download, then reuses the row at once for the cached picture, so the answer for the
  // first address arrives when it is no longer wanted.
  row->configureNoteImageCell(other);
  row->prepareForReuse();
  row->configureNoteImageCell(cached);
  // Leaves time for that late answer, since the checks below would prove nothing if it were still
  // on its way.
  RunLoop::main().runFor(0.5);
  EXPECT_EQ(row->imageInfo(), cached);
  EXPECT_EQ(row->placeholderView().superview(), nullptr);
  // A tap hands on the remote address, else the library's; neither: nothing.
  std::vector<std::string> tapped;
  row->handleSingleTapImageBlock = [&](const std::string& address) { tapped.push_back(address); };
  row->singleTap();
  row->configureNoteImageCell(remote);
  row->singleTap();
  // With neither address set there is nothing to hand on, so the third tap must not call the
  // block, not even with an empty string.
  auto nowhere = std::make_shared<NoteImageInfo>();
  nowhere->width = nowhere->height = 10;
  row->configureNoteImageCell(nowhere);
  row->singleTap();
  // Three taps, two addresses: the library's for the cached picture, which has no remote one, and
  // the remote one for the downloaded picture.
  EXPECT_EQ(tapped, (std::vector<std::string>{cached->asserturlStr, remote->urlStr}));
}

// --- The forwarded-item card ---

TEST_F(NoteEditorTest, TheCardOpensWhatTheListOpensAndAnEmptyListHidesIt) {
  struct Case {
    int64_t type;
    Json payload;
    const char* content;  // the screen a content tap opens, "" for none
    const char* source;
  };
  // The topic has its own id and that of its group, which lead to two different screens: the
  // content opens the topic and the source opens the group.
  const Json topic{{"id", "2003"}, {"att_group", {{"id", "1001"}, {"name", "青川读书会"}}}};
  const Json note{{"cid", "N1"}, {"creatorId", "80001"}, {"creatorName", "林晓"}, {"noteBookName", "读书笔记"}};
  const Json subject{{"category", 1}, {"chapterLink", "http://x.test/c"}, {"chapterTitle", "章"},
                     {"subjectLink", "http://x.test/s"}, {"subjectTitle", "专题"}, {"tabBarShowFlag", 1}};
  // Every row gives a payload and the screens for its two taps. A known type is not enough: a
  // topic with an empty group id or a resource with empty content opens nothing, and a subject of
  // category 2 without a chapter link opens only its source. Types 4, 12 and 15 open nothing here.
  for (const Case& c : std::vector<Case>{
           {1, topic, "TopicReplyListViewController", "EnterSectionViewController"},
           {1, Json{{"att_group", {{"id", ""}}}}, "", ""},
           {2, note, "NoteReplyViewController", "UserInforViewController"},
           {3, subject, "WebAppViewController", "WebAppViewController"},
           {3, Json{{"category", 2}, {"subjectLink", "http://x.test/s"}}, "", "WebAppViewController"},
           {8, Json{{"id", "7"}, {"tag", "topicDiscuss"}}, "NoticeReplyListViewController", ""},
           {10, Json{{"cid", "B1"}, {"name", "笔记本"}}, "ShareNoteListViewController", ""},
           {11, Json{{"content", ""}}, "", ""},
           {11, Json{{"content", "{\"id\":\"1\"}"}}, "ResInShareFolderViewController", ""},
           {16, Json{{"appUrl", "http://x.test/a"}, {"name", "区"}}, "WebAppViewController", "WebAppViewController"},
           {15, Json{{"id", "1"}}, "", ""},
           {4, Json{{"id", "1"}}, "", ""},
           {12, Json{{"id", "1"}}, "", ""}}) {
    const auto content = TransmitRoutes::contentRoute(c.payload, c.type);
    const auto source = TransmitRoutes::sourceRoute(c.payload, c.type);
    // A route without a screen is compared as an empty name, which keeps the cases without a
    // target in the same table.
    EXPECT_EQ(content.screen ? ScreenMakers::nameOf(*content.screen) : "", c.content) << c.type;
    EXPECT_EQ(source.screen ? ScreenMakers::nameOf(*source.screen) : "", c.source) << c.type;
  }
  const auto chapter = TransmitRoutes::contentRoute(subject, 3);
  EXPECT_FALSE(chapter.hidesTabBar) << "tabBarShowFlag 1 keeps the tab bar";
  const auto own = TransmitRoutes::sourceRoute(note, 2);
  // The creator in the card is the signed-in user, and the route passes that on as an argument.
  EXPECT_TRUE(ScreenMakers::argumentsOf(*own.screen).value("isSelfInfo", false)) << "the own note's source: the own page";
  // Exactly 20 characters stay as they are; the 21st is cut off and replaced by three dots. The
  // count is in characters, not bytes.
  EXPECT_EQ(TransmitRoutes::notebookTitle("一二三四五六七八九十一二三四五六七八九十"), "一二三四五六七八九十一二三四五六七八九十");
  EXPECT_EQ(TransmitRoutes::notebookTitle("一二三四五六七八九十一二三四五六七八九十多"), "一二三四五六七八九十一二三四五六七八九十...");

  // The sample note with a forwarded topic: its card is a second section and opens the topic.
  auto editor = storedNote(stored("3C2B1A09-8F7E-4D6C-B5A4-93827160F001"));
  // Rows stay in section 0 and the card has section 1 to itself, so row numbers match block
  // numbers with or without a card.
  ASSERT_EQ(editor->tableView().numberOfSections(), 2);
  EXPECT_EQ(editor->tableView().numberOfRowsInSection(1), 1);
  ui_.advance(0.3);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("note-editor-card.png")));
  editor->didTransmitInfoTapContentWithQuoteInfo(topic, 1);
  ui_.advance(0.6);
  EXPECT_EQ(ScreenMakers::nameOf(*nav_->viewControllers().back()), "TopicReplyListViewController");
  EXPECT_TRUE(nav_->viewControllers().back()->hidesBottomBarWhenPushed());
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.3);

  // A copy is changed, so the record read from the store keeps its own values.
  auto emptied = std::make_shared<NoteInfo>(*stored("3C2B1A09-8F7E-4D6C-B5A4-93827160F003"));
  // An empty list is still quoted information, so the card's section remains and only its row
  // shrinks. A note without any quoted information has no such section.
  emptied->setQuoteInfo("[]");
  auto empty = storedNote(emptied);
  ASSERT_EQ(empty->tableView().numberOfSections(), 2);
  EXPECT_EQ(empty->tableView().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)).size.height, 10)
      << "an empty list: the card hidden in a 10-point row";
}

// --- The notebook editor ---

TEST_F(NoteEditorTest, TheNotebookEditorRefusesAnotherLiveNotebooksNameAndPutsNewOnesFirst) {
  auto fresh = push(std::make_shared<AddFileViewController>());
  EXPECT_EQ(fresh->titleBar().title(), AddFileViewController::kNewTitle);
  EXPECT_FALSE(fresh->saveButton().isEnabled());
  EXPECT_TRUE(fresh->nameField().isFirstResponder()) << "a new notebook takes the keyboard";
  struct Typed {
    const char* text;
    bool enabled;
  };
  // Spaces and tabs alone do not make a name, while a name with spaces around it does.
  for (const Typed& t : std::vector<Typed>{{"   ", false}, {"\t ", false}, {" 新本 ", true}, {"", false}}) {
    fresh->nameField().setText(t.text);
    // Setting the text in code sends no event, so the one that typing would send is fired here to
    // have the button updated.
    fresh->nameField().sendActionsForControlEvents(UIControlEventEditingChanged);
    EXPECT_EQ(fresh->saveButton().isEnabled(), t.enabled) << "\"" << t.text << "\"";
  }
  ui_.advance(0.3);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notebook-editor-new.png")));

  // Another live notebook's name is refused; another letter case is a new name.
  fresh->nameField().setText("课堂记录");
  // The refused editor stays open below the ones pushed later, until the return to the root
  // screen.
  fresh->saveBtnAction();
  ASSERT_NE(fresh->duplicateAlert(), nullptr);
  EXPECT_EQ(fresh->duplicateAlert()->title(), AddFileViewController::kDuplicateTitle);
  EXPECT_EQ(fresh->duplicateAlert()->message(), AddFileViewController::kDuplicateMessage);
  EXPECT_TRUE(onTop(*fresh)) << "the screen stays, nothing written";
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  ui_.advance(0.3);

  // Sorts: the first notebook at 2 (the service's), then 1.5, then 1.25.
  NoteSqlite before;
  // Read before anything is added, to establish the lowest sort value the later numbers are built
  // on.
  before.selectNoteFileInfoList();
  double first = 1e9;
  for (const auto& book : before.noteFileArray()) first = std::min(first, book->sort);
  // The expected 1.5 and 1.25 hold only from this starting value, so the test stops here if the
  // service's data differ.
  ASSERT_EQ(first, 2);
  std::vector<double> sorts;
  // The first name is trimmed to "Notes" before it is stored and compared. The second differs from
  // it only in case and is accepted as new.
  for (const char* name : {"\n Notes \n", "notes"}) {
    auto editor = push(std::make_shared<AddFileViewController>());
    editor->nameField().setText(name);
    editor->chooseScope(NoteFileInfo::kAllFriends);
    editor->saveBtnAction();
    ui_.advance(0.6);
    EXPECT_FALSE(onTop(*editor)) << name;
    NoteFileInfo key;
    key.fileName = Strings::trimWhitespaceAndNewlines(name);
    NoteSqlite found;
    found.selectNoteFileInfo(key);
    ASSERT_EQ(found.noteFileArray().size(), 1u) << name;
    EXPECT_EQ(found.noteFileArray()[0]->open, NoteFileInfo::kAllFriends);
    sorts.push_back(found.noteFileArray()[0]->sort);
  }
  // 1.5 lies half way between 1 and 2, and 1.25 half way between 1 and 1.5, so each new notebook
  // comes before the earlier ones without any of them being renumbered.
  EXPECT_EQ(sorts, (std::vector<double>{1.5, 1.25}));
  nav_->popToRootViewControllerAnimated(false);
  ui_.advance(0.3);

  // A deleted notebook's name is free.
  NoteFileInfo gone;
  gone.fileCid = NoteTool::createUUID();
  gone.fileName = "旧本";
  // The row remains in the table with the deleted state, so the search for duplicates has to look
  // at the state as well as the name.
  gone.state = 2;
  NoteSqlite().insertNoteFileInfo(gone);
  auto reuse = push(std::make_shared<AddFileViewController>());
  reuse->nameField().setText("旧本");
  reuse->saveBtnAction();
  EXPECT_EQ(reuse->duplicateAlert(), nullptr);
  ui_.advance(0.6);

  // Renaming: "重命名"; keeping the name while changing the scope works; taking another's does not.
  NoteSqlite books;
  // The key is built by a function called on the spot. It sets only the id, so the search goes by
  // id and not by name.
  books.selectNoteFileInfo([] {
    NoteFileInfo key;
    key.fileCid = kClassBook;
    return key;
  }());
  ASSERT_EQ(books.noteFileArray().size(), 1u);
  auto rename = std::make_shared<AddFileViewController>();
  // Configured before the push, so the screen loads with its title, name and button already set
  // for renaming.
  rename->configureFileViewController(books.noteFileArray()[0]);
  push(rename);
  EXPECT_EQ(rename->titleBar().title(), AddFileViewController::kRenameTitle);
  EXPECT_TRUE(rename->saveButton().isEnabled());
  EXPECT_EQ(rename->nameField().text(), "课堂记录");
  ui_.advance(0.3);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notebook-editor-rename.png")));
  rename->nameField().setText("读书笔记");
  rename->saveBtnAction();
  ASSERT_NE(rename->duplicateAlert(), nullptr);
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  ui_.advance(0.3);
  // The notebook's own row carries this name, so the duplicate search must leave that row out or a
  // change of scope alone would be refused.
  rename->nameField().setText("课堂记录");
  rename->chooseScope(NoteFileInfo::kAllFriends);
  rename->saveBtnAction();
  ui_.advance(0.6);
  // The upload runs after the screen has gone, and the service is asked only when it is through.
  drain();
  EXPECT_FALSE(onTop(*rename));
  const auto onService = NoteApi::getNoteBookList("80001");
  bool shared = false;
  for (const auto& book : onService) shared = shared || (book->fileCid == kClassBook && book->open == NoteFileInfo::kAllFriends);
  EXPECT_TRUE(shared) << "uploaded with its new scope";
}

// Saving a notebook shared with chosen friends has two parts, the notebook itself and its member
// list. Only the name is changed here, yet both must arrive intact.
TEST_F(NoteEditorTest, AChosenFriendsNotebookSendsItsMembersAgainAfterItsOwnUpload) {
  NoteSqlite books;
  NoteFileInfo key;
  key.fileCid = kCircleBook;
  books.selectNoteFileInfo(key);
  ASSERT_EQ(books.noteFileArray().size(), 1u);
  auto editor = std::make_shared<AddFileViewController>();
  editor->configureFileViewController(books.noteFileArray()[0]);
  push(editor);
  // The members come from the service after the screen has opened. They are waited for because the
  // save sends this list again.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return editor->membersLoaded(); }, 30));
  ASSERT_EQ(editor->personInfos().size(), 6u);
  EXPECT_EQ(editor->pendingScope(), NoteFileInfo::kChosenFriends) << "neither row picked: the scope stays";
  editor->nameField().setText("读书会的本");
  editor->saveBtnAction();
  ui_.advance(0.6);
  drain();
  const auto members = NoteApi::shareBookMember("80001", kCircleBook);
  ASSERT_TRUE(members);
  EXPECT_EQ(members->size(), 6u) << "the same members sent again";
  bool renamed = false;
  for (const auto& book : NoteApi::getNoteBookList("80001")) renamed = renamed || book->fileName == "读书会的本";
  EXPECT_TRUE(renamed);
  // Another user's notebook is refused by the service.
  const auto refused = NoteApi::shareBookToMember("80001", "7B1E4D3F-2C6E-4D8B-8F32-1E5C9A4B8D01", "80003,");
  // A refusal is still an answer: the call returns a value, and the refusal shows in its errMsg
  // entry.
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->contains("errMsg")) << "another user's notebook is refused";
  EXPECT_FALSE(refused->contains("msg"));
}

// --- The members ---

// A notebook shared with chosen friends: the member button of its page opens the
// screen of those it is shared with, titled so, each member a row with the name.
TEST_F(NoteEditorTest, TheNotebookPagesMemberButtonShowsWhomItIsSharedWith) {
  // The button opens the screen by name, so its maker must be registered before the tap.
  ShareMemberViewController::install();
  std::shared_ptr<NoteFileInfo> circle;
  for (const auto& book : NoteApi::getNoteBookList("80001"))
    if (book->fileCid == kCircleBook) circle = book;
  ASSERT_TRUE(circle);
  auto page = MyNotesViewController::initWithMyNotesType(0);
  // Set before the push, because the page decides from the notebook whether it shows the member
  // button.
  page->fileInfo = circle;
  push(page);
  ASSERT_NE(page->memberButton(), nullptr);
  ASSERT_FALSE(page->memberButton()->isHidden());
  ui_.tap(*page->memberButton());
  // Time advances inside the condition so the push can proceed while the answer is awaited. Until
  // the member screen is on top the cast gives null and the wait goes on.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    ui_.advance(0.05);
    auto* members = dynamic_cast<ShareMemberViewController*>(nav_->topViewController());
    return members && !members->isLoading();
  }, 30));
  ui_.advance(1.5);
  auto* members = dynamic_cast<ShareMemberViewController*>(nav_->topViewController());
  EXPECT_NE(ui_.findView(ShareMemberViewController::kTitle), nullptr);
  std::vector<std::string> shown, sorted;
  // Only rows on screen are collected, so the comparison relies on all six fitting into the
  // window.
  for (const auto& cell : members->tableView().visibleCells())
    if (auto* row = dynamic_cast<FriendsTableViewCell*>(cell.get())) shown.push_back(row->nameLabel().text());
  // The sections are laid end to end, which gives the order in which the rows must appear.
  for (const auto& section : members->engine().personSectionArray)
    for (const auto& person : section) sorted.push_back(person->name);
  EXPECT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown, sorted);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "林浩然"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "李晨曦"), shown.end());
  ScreenMakers::removeMaker(ShareMemberViewController::kScreen);
}

// Looks at the same screen from inside: the loading hint, the grouping by initial letter and the
// prompt for a list without members.
TEST_F(NoteEditorTest, MembersAreSortedByPinyinUnderTheirInitialsAndAnEmptyListSaysSo) {
  auto members = std::make_shared<ShareMemberViewController>();
  members->setFileCid(kCircleBook);
  // Not pushed with the helper, which would advance time and might let the answer in before the
  // loading state is checked.
  nav_->pushViewController(members, false);
  members->view();  // loaded, and the answer cannot come before the main loop turns
  ASSERT_TRUE(members->isLoading());
  ASSERT_NE(members->hints().messageView(), nullptr);
  EXPECT_EQ(members->hints().messageView()->message(), ShareMemberViewController::kLoadingText);
  ASSERT_NE(members->hints().indicator(), nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !members->isLoading(); }, 30));
  ui_.advance(1.5);
  const PersonListEngine& engine = members->engine();
  EXPECT_EQ(engine.indexArray, (std::vector<std::string>{"#", "L", "W", "Y", "Z"}))
      << "a member without pinyin under \"#\", before the letters";
  // One section for each entry of the index, in the same order, so section 0 belongs to "#" and
  // section 1 to "L".
  ASSERT_EQ(engine.personSectionArray.size(), 5u);
  EXPECT_EQ(engine.personSectionArray[0][0]->uid, "80002");
  ASSERT_EQ(engine.personSectionArray[1].size(), 2u) << "lin and li sound alike: one section";
  EXPECT_EQ(engine.personSectionArray[1][0]->name, "林浩然") << "\"lin林\" before \"li李\" by the character after li";
  EXPECT_EQ(engine.personSectionArray[1][1]->name, "李晨曦");
  // The empty prompt may not have been made at all or may be hidden; either is right for a list
  // with members.
  EXPECT_TRUE(members->hints().promptView() == nullptr || members->hints().promptView()->isHidden());
  EXPECT_EQ(members->tableView().tableView().numberOfSections(), 5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notebook-members.png")));
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.3);

  // A notebook without members, and another user's notebook (answered "result" 0):
  // no text but the empty prompt.
  for (const char* cid : {kReadingBook, "7B1E4D3F-2C6E-4D8B-8F32-1E5C9A4B8D01"}) {
    // Both notebooks must end in the same state, although one has no members and the other is
    // refused by the service.
    auto empty = std::make_shared<ShareMemberViewController>();
    empty->setFileCid(cid);
    nav_->pushViewController(empty, false);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !empty->isLoading(); }, 30));
    ui_.advance(1.5);
    ASSERT_NE(empty->hints().promptView(), nullptr) << cid;
    EXPECT_FALSE(empty->hints().promptView()->isHidden()) << cid;
    EXPECT_NE(ui_.findView(ShareMemberViewController::kEmptyPrompt), nullptr) << cid;
    EXPECT_TRUE(empty->engine().indexArray.empty());
    // One picture is enough, as both passes show the same prompt, and a second would overwrite the
    // first under the same name.
    if (std::string(cid) == kReadingBook) {
      EXPECT_TRUE(ui_.screenshot(screenshotPath("notebook-members-empty.png")));
    }
    nav_->popViewControllerAnimated(false);
    ui_.advance(0.3);
  }
}

}  // namespace note_editor_test
