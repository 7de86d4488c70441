/*
 * Drives the shelf list with injected touches and checks three things after each gesture: what is
 * on screen, what the delegate was told, and what the database holds. Rows are stored first, then
 * the shelf is pushed, then a counting delegate is put between the collection and the shelf; it
 * forwards its calls, so the real behaviour still runs. Time moves only when a test advances the
 * driver, so gestures are followed by a wait long enough for their animation. Row positions are
 * computed from the bar height, the row height and the scroll offset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/shelf/screens/mycollectionview/MyDownloadMaskView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextField.h"
#include "tests/app/shelf/screens/ShelfScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// Passes every call on to the shelf and counts the drag ends and moves.
class CountingListDelegate : public MyCollectionViewControllerDelegate {
 public:
  // Takes the shelf by value and moves it in, so the delegate holds its own share of it.
  explicit CountingListDelegate(std::shared_ptr<fvShelf> shelf) : shelf_(std::move(shelf)) {}
  std::optional<bool> canMoveItemAtIndexPath(UICollectionView& v, const NSIndexPath& p, int g) override {
    return shelf_->canMoveItemAtIndexPath(v, p, g);
  }
  void didMovewItemFormIndexPath(UICollectionView& v, const NSIndexPath& f, const NSIndexPath& t, int g) override {
    // Counted before the call goes on. A drag that crosses one row boundary adds one here, while
    // the order is written to the store only when the drag ends.
    ++moves;
    shelf_->didMovewItemFormIndexPath(v, f, t, g);
  }
  std::shared_ptr<book_info> GetDatasourceAtmyCollectionView(UICollectionView& v, const NSIndexPath& p, int g) override {
    return shelf_->GetDatasourceAtmyCollectionView(v, p, g);
  }
  void deleteItemFormIndexPath(UICollectionView& v, const NSIndexPath& p, int g, int t) override {
    shelf_->deleteItemFormIndexPath(v, p, g, t);
  }
  void longPressCancell() override {
    // Reached once for each drag that really began, when its finger is lifted. A press that starts
    // no drag leaves it at 0, which is how the tests tell the two apart.
    ++cancels;
    shelf_->longPressCancell();
  }
  bool moveOutItemFormIndexPath(UICollectionView& v, const NSIndexPath& p, int g) override {
    return shelf_->moveOutItemFormIndexPath(v, p, g);
  }
  void setGroupTitle(UICollectionView& v, const std::string& title, int g) override {
    // Empty titles are recorded too, so a list holding one empty string means "stored as empty"
    // and an empty list means "not called".
    titles.push_back(title);
    shelf_->setGroupTitle(v, title, g);
  }
  void openBook(UICollectionView& v, const std::shared_ptr<book_info>& book) override {
    opened.push_back(book->m_fvid);
    shelf_->openBook(v, book);
  }
  int moves = 0;
  int cancels = 0;
  std::vector<std::string> titles;
  std::vector<std::string> opened;

 private:
  // Shared ownership keeps the shelf alive for forwarding as long as this delegate exists.
  std::shared_ptr<fvShelf> shelf_;
};

// Adds the starting states the tests share. The helpers that use ASSERT_ macros return void
// because those macros leave the function with a plain return.
class ShelfListTest : public ShelfScreenFixture {
 protected:
  // The shelf on screen with `count` books b0, b1, ... and the counting delegate.
  void showBooks(int count) {
    // The order tag equals the index, so the expected start order is b0, b1, b2 and the stored
    // tags run from 0 without gaps.
    for (int i = 0; i < count; ++i) addBook("b" + std::to_string(i), i, "第" + std::to_string(i) + "本书");
    showShelf();
    listen();
  }
  void listen() {
    // Replaces the delegate the collection had, so it is called after the shelf is shown. The
    // fixture keeps the pointer to read the counters later.
    counting = std::make_shared<CountingListDelegate>(shelf);
    collection().setDelegate(counting);
  }
  // The group g1 (members m1, m2) at the top, then the book b0.
  void showGroup() {
    // The members are first stored as ordinary top-level rows with tags 0 and 1. addGroup then
    // writes the group's id to them, which takes them off the top level, so g1 and b0 can use tags
    // 0 and 1 again.
    addBook("m1", 0, "山居随笔");
    addBook("m2", 1, "春江小记");
    addGroup("g1", 0, "我的分组", {"m1", "m2"});
    addBook("b0", 1, "青川图志");
    showShelf();
    listen();
    // Confirms that the members are no longer top-level rows; openGroup relies on the group being
    // row 0.
    ASSERT_EQ(order(), (std::vector<std::string>{"g1", "b0"}));
  }
  void openGroup() {
    ui->tap(rowCentre(0));
    // The wait covers the opening animation, so the title field and the group area can be used
    // when the helper returns.
    ui->advance(0.8);
    ASSERT_TRUE(collection().isOpenGroup());
  }
  // A point on the dimming button above the title field (list y 10).
  CGPoint dimmingPoint() const { return CGPointMake(20, fvShelf::kBarHeight + 10); }

  std::shared_ptr<CountingListDelegate> counting;
};

TEST_F(ShelfListTest, ADropStoresTheOrderOnceAndTheRowTakesASlotAsItsCentreEntersIt) {
  showBooks(3);
  // Six steps of 20 points across and 5 down, with the finger left on the screen. In list
  // coordinates the copy's centre ends at 37.5 + 30 = 67.5, still inside row 0, which reaches to
  // 75.
  const int finger = pressAndDrag(rowCentre(0), CGPointMake(rowCentre(0).x + 120, rowCentre(0).y + 30), 6, false);
  ASSERT_NE(collection().moveCell(), nullptr) << "the drag began";
  EXPECT_DOUBLE_EQ(collection().moveCell()->center().x, 160) << "the copy follows the finger vertically only";
  EXPECT_NEAR(collection().moveCell()->center().y, 37.5 + 30, 0.01);
  EXPECT_EQ(order(), (std::vector<std::string>{"b0", "b1", "b2"})) << "the centre is still inside its own row";
  if (!::testing::Test::HasFailure()) {
    // 45 points below the start puts the centre at 37.5 + 45 = 82.5, past the boundary at 75. One
    // frame is enough for the swap.
    UITouchInjector::shared().touchMove(finger, CGPointMake(280, rowCentre(0).y + 45));
    ui->advance(1.0 / 60);
  }
  EXPECT_EQ(order(), (std::vector<std::string>{"b1", "b0", "b2"})) << "its centre entered the next row";
  EXPECT_EQ(counting->moves, 1);
  EXPECT_EQ(counting->cancels, 0);
  // Lets the swap's animation finish while the finger is still down, to show that the hidden state
  // outlasts it.
  ui->advance(0.4);
  ASSERT_NE(row(1), nullptr);
  EXPECT_TRUE(row(1)->isHidden()) << "the dragged entry's new slot stays empty after the move's animation";
  UITouchInjector::shared().touchUp(finger, CGPointMake(280, rowCentre(0).y + 45));
  ui->advance(0.5);

  EXPECT_EQ(counting->cancels, 1) << "one drag end";
  EXPECT_EQ(collection().moveCell(), nullptr);
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"b1", "b0", "b2"}));
  // The tags are written anew by position: b1 now has 0 and b0 has 1, the reverse of how they were
  // added.
  EXPECT_EQ(storedOrders(), (std::vector<int>{0, 1, 2}));
  ASSERT_NE(row(1), nullptr);
  EXPECT_FALSE(row(1)->isHidden()) << "the dragged row shows again in its new slot";
  EXPECT_EQ(row(1)->titleLabel().text(), "第0本书");
}

TEST_F(ShelfListTest, ASingleRowAndTheAreaBelowTheLastRowStartNoDrag) {
  showBooks(1);
  pressAndDrag(rowCentre(0), CGPointMake(160, rowCentre(0).y + 80), 6, false);
  EXPECT_EQ(collection().moveCell(), nullptr) << "a single entry cannot be dragged";
  // The finger was left down by the helper, so it is dropped here before the next press.
  UITouchInjector::shared().reset();
  ui->advance(0.5);
  EXPECT_EQ(counting->cancels, 0);

  addBook("b1", 1, "第1本书");
  shelf->reload_collectionView();
  ui->advance(0.5);
  // Row 4 does not exist: its centre would be at 64 + 75 * 4.5 = 401.5, while two rows end at 64 +
  // 150 = 214. With two entries a drag is possible, so only the start point can prevent it.
  pressAndDrag(rowCentre(4), CGPointMake(160, rowCentre(1).y), 6, false);
  EXPECT_EQ(collection().moveCell(), nullptr) << "below the last row";
  UITouchInjector::shared().reset();
  ui->advance(0.5);
  EXPECT_EQ(counting->cancels, 0);
}

TEST_F(ShelfListTest, AutoScrollMovesAtMostTenPointsAFrame) {
  // Fourteen rows make 14 * 75 = 1050 points of content, which leaves the list room to scroll.
  showBooks(14);
  // The finger stops near the lower edge and stays down. From here the list moves by itself, frame
  // after frame, without further touch events.
  const int finger = pressAndDrag(rowCentre(1), CGPointMake(160, 560), 8, false);
  ASSERT_NE(collection().moveCell(), nullptr);
  EXPECT_EQ(collection().autoScroll().scrollDirection(), DragAutoScroll::kDown);
  CGFloat last = list().contentOffset().y;
  CGFloat largest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    ui->advance(1.0 / 60);
    const CGFloat now = list().contentOffset().y;
    // Keeps the largest downward step between two frames. The offset is sampled once per 60th of a
    // second, so one difference is one frame's scroll.
    largest = std::max(largest, now - last);
    last = now;
  }
  EXPECT_GT(last, 0) << "the list scrolled down";
  // The small tolerance absorbs rounding from subtracting two offsets.
  EXPECT_LE(largest, MyCollectionViewController::kMaxScrollStep + 1e-6);
  EXPECT_GT(largest, 0);
  UITouchInjector::shared().touchUp(finger, CGPointMake(160, 560));
  ui->advance(0.5);
  EXPECT_EQ(counting->cancels, 1);
}

TEST_F(ShelfListTest, TheDimmingButtonFirstEndsTitleEditingThenClosesTheGroupAndStoresTheTitle) {
  showGroup();
  openGroup();
  UITextField* field = collection().titleField();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "我的分组");
  ASSERT_NE(collection().groupView(), nullptr);
  EXPECT_EQ(collection().groupView()->numberOfItemsInSection(0), 2);

  ui->tap(*field);
  ui->advance(0.4);
  // Has to hold before the first tap on the dimming button; the same tap closes the group when no
  // title is being edited.
  ASSERT_TRUE(collection().isEditing());
  // Changes the field directly while it is being edited. Nothing reaches the delegate until the
  // group closes, as the empty list after the first tap shows.
  field->setText("");
  ui->tap(dimmingPoint());
  ui->advance(0.8);
  EXPECT_TRUE(collection().isOpenGroup()) << "the first tap only ends editing";
  EXPECT_FALSE(collection().isEditing());
  EXPECT_TRUE(counting->titles.empty());

  ui->tap(dimmingPoint());
  ui->advance(0.8);
  EXPECT_FALSE(collection().isOpenGroup());
  EXPECT_EQ(counting->titles, (std::vector<std::string>{""})) << "an emptied title is stored as empty text";
  // Reads the store through a new object, so the result comes from the database and not from the
  // list on screen. The group has tag 0 and is therefore entry 0.
  auto stored = fvBookSQLite().EnumLocalBookEx();
  ASSERT_TRUE(stored && !stored->empty());
  EXPECT_EQ((*stored)[0]->m_book_name, "");
  EXPECT_EQ(collection().groupView(), nullptr) << "the group area is gone after the animation";
}

TEST_F(ShelfListTest, ABookDraggedAboveTheGroupAreaLeavesTheGroupAndComesFirst) {
  showGroup();
  openGroup();
  ASSERT_NE(rowAt(*collection().groupView(), 0), nullptr);
  // Taken in screen coordinates, because the member lies in the group's own collection view and
  // rowCentre only knows the main list.
  const CGPoint member = UIDriver::screenCenterOf(*rowAt(*collection().groupView(), 0));
  // Steps of 13 points: the eighth takes the copy's centre above the line, the ninth
  // move finds it there.
  const int finger = pressAndDrag(member, CGPointMake(member.x, member.y - 117), 9, false);
  EXPECT_FALSE(collection().isOpenGroup()) << "the copy's centre went above offset + 180";
  EXPECT_TRUE(collection().isLongPress()) << "the drag goes on in the list";
  // The book is placed at the front of the list while the finger is still down; lifting it then
  // stores that order.
  EXPECT_EQ(order(), (std::vector<std::string>{"m1", "g1", "b0"}));
  EXPECT_EQ(counting->titles, (std::vector<std::string>{"我的分组"})) << "the group stayed and keeps its title";
  UITouchInjector::shared().touchUp(finger, CGPointMake(member.x, member.y - 117));
  ui->advance(0.8);
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"m1", "g1", "b0"}));
  auto stored = fvBookSQLite().EnumLocalBookEx();
  ASSERT_EQ(stored->size(), 3u);
  // One member is enough to keep the group: m1 is now a top-level entry and m2 stays inside.
  ASSERT_EQ((*stored)[1]->subData.size(), 1u);
  EXPECT_EQ((*stored)[1]->subData[0]->m_fvid, "m2");
}

TEST_F(ShelfListTest, ATapBesideAnOpenDeleteStripOnlyClosesIt) {
  showBooks(3);
  MyCollectionViewCell* second = row(1);
  ASSERT_NE(second, nullptr);
  // Opens the strip by a direct call; the swipe gesture has its own test below.
  second->scrollLeft();
  ui->advance(0.5);
  ASSERT_TRUE(second->isScrollLeft());
  ui->tap(rowCentre(0));
  ui->advance(0.8);
  EXPECT_FALSE(second->isScrollLeft());
  EXPECT_TRUE(counting->opened.empty()) << "the tapped row did not open";
  EXPECT_EQ(top(), shelf.get());

  // The strip was closed by the tap, so it is opened again before its button can be used.
  second->scrollLeft();
  ui->advance(0.5);
  ui->tap(second->deleteButton());
  ui->advance(0.5);
  EXPECT_EQ(order(), (std::vector<std::string>{"b0", "b2"})) << "the delete button deletes without asking";
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"b0", "b2"}));
}

// The shelf's rows by finger: a left swipe uncovers a row's delete strip and a right
// swipe closes it again; a tap on its "删除" takes that book off the shelf and out of
// the store, the others stay.
TEST_F(ShelfListTest, ASwipedRowsDeleteTakesThatBookOffTheShelfAndOutOfTheStore) {
  showBooks(3);
  MyCollectionViewCell* second = row(1);
  ASSERT_NE(second, nullptr);
  const auto swipe = [&](CGFloat dx) {
    // A negative distance moves the finger left and a positive one right. The wait afterwards lets
    // the row settle before its state is read.
    ui->drag(*second, dx, 0, 0.15, 6);
    ui->advance(0.5);
  };
  swipe(-120);
  ASSERT_TRUE(second->isScrollLeft());
  swipe(120);
  EXPECT_FALSE(second->isScrollLeft());
  swipe(-120);
  ASSERT_TRUE(second->isScrollLeft());
  // Checks that the button carries the delete title before it is tapped.
  EXPECT_EQ(second->deleteButton().currentTitle(), MyCollectionViewCell::kDeleteTitle);
  ui->tap(second->deleteButton());
  ui->advance(0.5);
  EXPECT_EQ(order(), (std::vector<std::string>{"b0", "b2"}));
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"b0", "b2"}));
}

TEST_F(ShelfListTest, ScreenshotsOfTheShelf) {
  addBook("m1", 0, "山居随笔");
  addBook("m2", 1, "春江小记");
  addBook("m3", 2, "青川图志");
  addGroup("g1", 0, "课外读物", {"m1", "m2", "m3"});
  auto reading = addBook("b1", 1, "山居随笔 · Notae Montanae", 1, book_info::kTypeEpub);
  addBook("b2", 2, "Hortus Litterarum", 1, book_info::kTypePdf);
  auto downloading = addBook("b3", 3, "青川图志：城与河的记忆", 2, 31);
  addBook("b4", 4, "春江小记", -1, book_info::kTypeTxt);
  showShelf();
  listen();
  // The running download at 42 %, as its notices draw it.
  for (const auto& item : shelf->controller_all()) {
    // Set on the shelf's own entry, so the reload below draws from a record that already holds the
    // progress.
    if (item->m_fvid == "b3") item->m_f_progress = 0.42f;
  }
  collection().viewReload();
  ui->advance(0.5);
  // The cell is looked up after the reload, so the value goes to the one now on screen.
  if (auto* cell = row(3)) cell->setProgressBar(0.42f, false);
  ui->advance(0.5);
  EXPECT_TRUE(ui->screenshot(screenshotPath("shelf-books.png")));
  ASSERT_NE(row(3), nullptr);
  EXPECT_EQ(row(3)->maskView().progressText(), "42%");

  row(2)->scrollLeft();
  ui->advance(0.5);
  EXPECT_TRUE(ui->screenshot(screenshotPath("shelf-delete.png")));
  // Closes the strip before the drag, so that the next picture shows only the dragged row.
  row(2)->scrollRightAnimation(false);
  ui->advance(0.3);

  // Row 1 is dragged from 112.5 to 212.5 in list coordinates, which lies in row 2 (150 to 225).
  // The group stays in row 0, where openGroup taps.
  const int finger = pressAndDrag(rowCentre(1), CGPointMake(170, rowCentre(1).y + 100), 8, false);
  ui->advance(0.4);
  EXPECT_TRUE(ui->screenshot(screenshotPath("shelf-drag.png")));
  UITouchInjector::shared().touchUp(finger, CGPointMake(170, rowCentre(1).y + 100));
  ui->advance(0.8);

  shelf->reload_collectionView();
  ui->advance(0.5);
  openGroup();
  EXPECT_TRUE(ui->screenshot(screenshotPath("shelf-group.png")));
  ui->tap(dimmingPoint());
  ui->advance(0.8);
  EXPECT_EQ(downloading->m_n_status, 2);
}

}  // namespace
