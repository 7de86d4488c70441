// The collection view: flow layout geometry, reuse while scrolling, decorations,
// animated updates, selection, dragging items to new places and nested collections.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewController.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"

namespace collection_view_test {

// The item number comes first and the section second, the reverse of how a path prints: item(3, 1)
// is the path recorded as "{1, 3}".
NSIndexPath item(int64_t i, int64_t section = 0) { return NSIndexPath::indexPathForItem(i, section); }

// A cell that shows the name of its item.
class NameCell : public UICollectionViewCell {
 public:
  // The label takes its size from the content view at construction, and the flexible width and
  // height keep it filling the cell when a recycled cell is given another frame.
  explicit NameCell(CGRect frame) : UICollectionViewCell(frame) {
    label = std::make_shared<UILabel>(contentView().bounds());
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    contentView().addSubview(label);
    ++made;
  }
  // Reads the text back from the label, so tests compare what the cell displays with what the data
  // source holds.
  std::string displayedText() const override { return label->text(); }
  std::shared_ptr<UILabel> label;
  // Counts constructions, not dequeues, so a reused cell leaves it alone. It is shared by every
  // test in the process, so a test that measures it must set it to zero first.
  static inline int made = 0;
};

// Sections of named items, and a record of what the collection view told.
class Names : public UICollectionViewDataSource, public virtual UICollectionViewDelegate {
 public:
  // The outer index is the section, the inner one the item. Tests edit this directly and must then
  // tell the view, by reloading or by a matching batch of updates.
  std::vector<std::vector<std::string>> sections;
  std::vector<std::string> calls;
  // Kept apart from calls so that cells leaving the screen do not disturb the exact call lists the
  // tap tests compare.
  std::vector<NSIndexPath> endedDisplaying;

  // Builds n names counting from zero: numbered(3, "a") gives a0, a1, a2, and n of zero gives an
  // empty section.
  static std::vector<std::string> numbered(int n, const std::string& prefix = "") {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
  }

  int64_t numberOfSectionsInCollectionView(UICollectionView&) override { return static_cast<int64_t>(sections.size()); }
  int64_t numberOfItemsInSection(UICollectionView&, int64_t s) override {
    return static_cast<int64_t>(sections[static_cast<size_t>(s)].size());
  }
  // The "name" identifier must be registered on the view before its first layout. The text is set
  // on every call because a dequeued cell may still carry the name of the item it showed before.
  std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& view, const NSIndexPath& p) override {
    auto cell = view.dequeueReusableCell<NameCell>("name", p);
    cell->label->setText(sections[static_cast<size_t>(p.section)][static_cast<size_t>(p.item())]);
    return cell;
  }
  // The destination counts positions after the removal. With 0 1 2 3, moving 0 to 2 first leaves 1
  // 2 3 and then gives 1 2 0 3. The name is copied out before the erase, which would otherwise
  // destroy it, and within one section both references name the same vector.
  void moveItemAtIndexPath(UICollectionView&, const NSIndexPath& from, const NSIndexPath& to) override {
    auto& s = sections[static_cast<size_t>(from.section)];
    std::string moved = s[static_cast<size_t>(from.item())];
    s.erase(s.begin() + from.item());
    auto& t = sections[static_cast<size_t>(to.section)];
    t.insert(t.begin() + to.item(), moved);
  }
  void didHighlightItemAtIndexPath(UICollectionView&, const NSIndexPath& p) override { note("highlight", p); }
  void didUnhighlightItemAtIndexPath(UICollectionView&, const NSIndexPath& p) override { note("unhighlight", p); }
  void didSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& p) override { note("select", p); }
  void didDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath& p) override { note("deselect", p); }
  void didEndDisplayingCell(UICollectionView&, UICollectionViewCell&, const NSIndexPath& p) override {
    endedDisplaying.push_back(p);
  }

 private:
  void note(const std::string& what, const NSIndexPath& p) { calls.push_back(what + " " + p.description()); }
};

// Three columns fill a width of 320 exactly: 3 * 100 for the items, 2 * 5 between them and 2 * 5
// for the left and right insets. The line pitch is 120 + 10 = 130, which most expected positions
// below build on.
std::shared_ptr<UICollectionViewFlowLayout> gridLayout() {
  auto layout = std::make_shared<UICollectionViewFlowLayout>();
  layout->setItemSize({100, 120});
  layout->setMinimumInteritemSpacing(5);
  layout->setMinimumLineSpacing(10);
  layout->setSectionInset({0, 5, 0, 5});
  return layout;
}

// A collection view filling the driver's window.
struct Scene {
  // The default layout is made anew for each scene, so no two scenes share one. Driver and names
  // are initialised before this body runs. The cell class and data source are set before the
  // layout pass, because that pass asks for cells.
  explicit Scene(std::shared_ptr<UICollectionViewLayout> layout = gridLayout(), CGRect frame = CGRectMake(0, 0, 320, 568)) {
    names->sections = {Names::numbered(12)};
    view = std::make_shared<UICollectionView>(frame, layout);
    view->setBackgroundColor(UIColor::whiteColor());
    view->registerClassForCellWithReuseIdentifier<NameCell>("name");
    view->setDataSource(names);
    view->setDelegate(names);
    driver.window().addSubview(view);
    view->layoutIfNeeded();
  }
  // The item shown at each index path, in order.
  std::map<NSIndexPath, std::string> shown() {
    // Keyed by path, so the order in which the view lists its cells does not matter. Looking up a
    // path that is not shown yields an empty string, which then fails a comparison with an item's
    // name.
    std::map<NSIndexPath, std::string> out;
    for (auto& cell : view->visibleCells()) out[*view->indexPathForCell(*cell)] = cell->displayedText();
    return out;
  }
  UIDriver driver;
  std::shared_ptr<Names> names = std::make_shared<Names>();
  std::shared_ptr<UICollectionView> view;
};

// Asks for the layout attributes rather than the cell, so it also answers for items scrolled out
// of view. The result is dereferenced at once, so the path must name an existing item.
CGRect frameOf(UICollectionView& view, const NSIndexPath& p) { return view.layoutAttributesForItemAtIndexPath(p)->frame(); }

TEST(CollectionFlowLayout, ThreeItemsARowWithSpacingAndInsets) {
  Scene scene;
  UICollectionView& view = *scene.view;
  // The columns start at 5, 5 + 100 + 5 = 110 and 110 + 105 = 215; the fourth item wraps to the
  // next line at 120 + 10 = 130.
  EXPECT_EQ(frameOf(view, item(0)), CGRectMake(5, 0, 100, 120));
  EXPECT_EQ(frameOf(view, item(1)), CGRectMake(110, 0, 100, 120));
  EXPECT_EQ(frameOf(view, item(2)), CGRectMake(215, 0, 100, 120));
  EXPECT_EQ(frameOf(view, item(3)), CGRectMake(5, 130, 100, 120));
  EXPECT_EQ(view.contentSize(), CGSizeMake(320, 4 * 120 + 3 * 10));
  // The cells stand where the layout says.
  EXPECT_EQ(view.cellForItemAtIndexPath(item(3))->frame(), CGRectMake(5, 130, 100, 120));
  EXPECT_EQ(view.cellForItemAtIndexPath(item(3))->displayedText(), "3");
}

TEST(CollectionFlowLayout, LinesSpreadTheirItemsAndTheLastKeepsTheColumns) {
  struct Case {
    const char* name;
    CGSize item;
    CGFloat spacing;
    UIEdgeInsets insets;
    int count;
    std::vector<CGPoint> origins;  // of the items, in order
  };
  // Line spacing is not set in these cases, so the second lines at y 60 rest on the layout's
  // default of 10 below 50-point items. In the centred case 200 + 10 + 200 exceeds 320, so each
  // item stands at (320 - 200) / 2 = 60. In the short one the second item is at 4 + 50 + 8 = 62.
  const std::vector<Case> cases = {
      // 90-point items with a minimum of 10: three fit in 300 and spread 15 apart; the
      // last line of two keeps those columns.
      {"spread", {90, 50}, 10, {0, 10, 0, 10}, 5, {{10, 0}, {115, 0}, {220, 0}, {10, 60}, {115, 60}}},
      // An item too wide for two a line is centred alone.
      {"centred", {200, 50}, 10, {}, 2, {{60, 0}, {60, 60}}},
      // A single short line keeps the minimum spacing from the leading inset.
      {"short", {50, 50}, 8, {0, 4, 0, 4}, 2, {{4, 0}, {62, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize(c.item);
    layout->setMinimumInteritemSpacing(c.spacing);
    layout->setSectionInset(c.insets);
    Scene scene(layout);
    // The scene was laid out with twelve items, so the new count takes effect only through the
    // reload that follows.
    scene.names->sections = {Names::numbered(c.count)};
    scene.view->reloadData();
    for (size_t i = 0; i < c.origins.size(); ++i) {
      EXPECT_EQ(frameOf(*scene.view, item(static_cast<int64_t>(i))).origin, c.origins[i]) << "item " << i;
    }
  }
}

// Sizes, insets and headers by section from the delegate.
class SectionedFlow : public Names, public UICollectionViewDelegateFlowLayout {
 public:
  // An empty answer falls back to the layout's own item size, so section 0 keeps 100 by 120 while
  // section 1 gets 150 by 40.
  std::optional<CGSize> sizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&, const NSIndexPath& p) override {
    if (p.section == 1) return CGSizeMake(150, 40);
    return std::nullopt;
  }
  std::optional<UIEdgeInsets> insetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&, int64_t s) override {
    if (s == 1) return UIEdgeInsetsMake(8, 0, 8, 0);
    return std::nullopt;
  }
  // Only the height counts in a vertical flow: the width is zero here, yet the footer is expected
  // to be 320 wide. Section 0 gets no size and so no footer attributes at all.
  std::optional<CGSize> referenceSizeForFooterInSection(UICollectionView&, UICollectionViewLayout&, int64_t s) override {
    return s == 1 ? std::optional<CGSize>(CGSizeMake(0, 30)) : std::nullopt;
  }
  // Serves headers and footers alike, since both kinds are registered under the same "title"
  // identifier. The tag is written on every dequeue and tells the test which section a view was
  // made for, 101 for section 1.
  std::shared_ptr<UICollectionReusableView> viewForSupplementaryElementOfKind(UICollectionView& view,
                                                                              const std::string& kind,
                                                                              const NSIndexPath& p) override {
    auto v = view.dequeueReusableSupplementaryViewOfKind(kind, "title", p);
    v->setTag(100 + p.section);
    return v;
  }
};

TEST(CollectionFlowLayout, HeadersFootersAndSectionsFromTheDelegate) {
  auto layout = gridLayout();
  layout->setHeaderReferenceSize({0, 44});
  UIDriver driver;
  // Scene builds a plain Names of its own, so this test wires the view by hand to use the delegate
  // with per-section answers.
  auto source = std::make_shared<SectionedFlow>();
  source->sections = {Names::numbered(4), Names::numbered(3)};
  auto view = std::make_shared<UICollectionView>(CGRectMake(0, 0, 320, 568), layout);
  view->registerClassForCellWithReuseIdentifier<NameCell>("name");
  view->registerClassForSupplementaryViewOfKind<UICollectionReusableView>(UICollectionElementKindSectionHeader, "title");
  view->registerClassForSupplementaryViewOfKind<UICollectionReusableView>(UICollectionElementKindSectionFooter, "title");
  view->setDataSource(source);
  view->setDelegate(source);
  driver.window().addSubview(view);
  view->layoutIfNeeded();

  // Section 0: header 0-44, two lines (44-164, 174-294). Section 1: header 294-338,
  // inset 8, two 150-point items a line spread 20 apart, then 40 + 10 + 40, inset 8, footer.
  EXPECT_EQ(view->layoutAttributesForSupplementaryElementOfKind(UICollectionElementKindSectionHeader, item(0, 1))->frame(),
            CGRectMake(0, 294, 320, 44));
  EXPECT_EQ(frameOf(*view, item(0, 0)), CGRectMake(5, 44, 100, 120));
  // Two items with the minimum gap need 150 + 5 + 150 = 305 of 320 points. The 20 points left
  // beside them become the gap, so the second starts at 170; y is 294 + 44 + 8 = 346.
  EXPECT_EQ(frameOf(*view, item(1, 1)), CGRectMake(170, 346, 150, 40));
  EXPECT_EQ(frameOf(*view, item(2, 1)), CGRectMake(0, 396, 150, 40));
  EXPECT_EQ(view->layoutAttributesForSupplementaryElementOfKind(UICollectionElementKindSectionFooter, item(0, 1))->frame(),
            CGRectMake(0, 444, 320, 30));
  EXPECT_FALSE(view->layoutAttributesForSupplementaryElementOfKind(UICollectionElementKindSectionFooter, item(0, 0)));
  // Adds up from the third item: 396 + 40 = 436, plus the bottom inset of 8 is 444, plus the
  // 30-point footer is 474.
  EXPECT_EQ(view->contentSize().height, 474);
  // A missing view ends the test here, before the next line dereferences it. The header at 294
  // lies within the 568 visible points, so a view must exist for it.
  ASSERT_TRUE(view->supplementaryViewForElementKind(UICollectionElementKindSectionHeader, item(0, 1)));
  EXPECT_EQ(view->supplementaryViewForElementKind(UICollectionElementKindSectionHeader, item(0, 1))->tag(), 101);
  EXPECT_EQ(view->supplementaryViewForElementKind(UICollectionElementKindSectionFooter, item(0, 1))->frame(),
            CGRectMake(0, 444, 320, 30));
}

TEST(CollectionView, ScrollingAThousandItemsMakesCellsOnlyForTheVisibleOnes) {
  // Must come before the scene, whose own first layout already makes cells for its twelve items;
  // those count towards the limit checked at the end.
  NameCell::made = 0;
  Scene scene;
  scene.names->sections = {Names::numbered(1000)};
  scene.view->reloadData();
  UICollectionView& view = *scene.view;
  view.layoutIfNeeded();
  // 568 points show lines 0 to 4 (the fifth starts at 520): 15 items.
  EXPECT_EQ(view.visibleCells().size(), 15u);
  const CGFloat last = view.maximumContentOffset().y;
  // A thousand items at three a line need 334 lines, the last holding one. 334 pitches of 130 less
  // the final gap of 10 give a height of 43410, and less the 568 visible points the greatest
  // offset is 42842.
  EXPECT_EQ(last, 334 * 130 - 10 - 568);
  std::set<const UICollectionViewCell*> everyCell;
  // A step of 97 is shorter than the 130-point pitch, so no line is jumped over, and it stops at
  // varying positions within a line, so cells enter and leave at many different alignments.
  for (CGFloat y = 0; y <= last; y += 97) {
    view.setContentOffset({0, y});
    view.layoutIfNeeded();
    // Inserting into this set fails if one cell is listed twice, as it would be if a cell were
    // handed to a second item while still showing the first.
    std::set<const UIView*> distinct;
    for (auto& cell : view.visibleCells()) {
      const NSIndexPath p = *view.indexPathForCell(*cell);
      ASSERT_TRUE(distinct.insert(cell.get()).second);
      ASSERT_EQ(cell->superview(), &view);
      ASSERT_EQ(cell->frame(), frameOf(view, p));
      // A scroll view's bounds move with its content offset, so the cell's frame and the bounds
      // are in the same content coordinates.
      ASSERT_TRUE(CGRectIntersectsRect(cell->frame(), view.bounds())) << p.description();
      // Catches a recycled cell that still shows the name of its former item.
      ASSERT_EQ(cell->displayedText(), std::to_string(p.item()));
      everyCell.insert(cell.get());
    }
    // Nothing is shown that is not a visible cell's.
    size_t cellsInTree = 0;
    // The cast picks out name cells and ignores whatever other subviews the view has. A leftover
    // cell still in the tree makes this count larger than the visible one.
    for (auto& sub : view.subviews()) cellsInTree += dynamic_cast<NameCell*>(sub.get()) ? 1 : 0;
    ASSERT_EQ(cellsInTree, distinct.size());
  }
  // Cells went round: a few screens' worth made for a thousand items.
  EXPECT_LE(NameCell::made, 24);
  EXPECT_GE(scene.names->endedDisplaying.size(), 900u);
}

// A flow layout with a white decoration of kind "MyDecoration" behind section 1.
class DecoratedLayout : public UICollectionViewFlowLayout {
 public:
  class Backdrop : public UICollectionReusableView {
   public:
    explicit Backdrop(CGRect frame) : UICollectionReusableView(frame) {
      setBackgroundColor(UIColor::colorWithRGB255(250, 230, 200));
    }
  };
  // Decoration views are registered with the layout, not with the collection view, and the data
  // source is never asked for them.
  DecoratedLayout() { registerClassForDecorationViewOfKind<Backdrop>("MyDecoration"); }

  // Appends the backdrop to the flow's own elements. Its place at the end of the list does not put
  // it on top; the z index set below decides the stacking.
  std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(CGRect rect) const override {
    auto all = UICollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    if (auto d = layoutAttributesForDecorationViewOfKind("MyDecoration", item(0, 1))) all.push_back(*d);
    return all;
  }
  std::optional<UICollectionViewLayoutAttributes> layoutAttributesForDecorationViewOfKind(
      const std::string& kind, const NSIndexPath& p) const override {
    // The section count guards the loop below. Scene lays out once with a single section before
    // the test supplies two, and asking for the items of section 1 then would index past the
    // source's vector.
    if (kind != "MyDecoration" || p != item(0, 1) || collectionView()->numberOfSections() < 2) return std::nullopt;
    // The null rectangle is neutral in a union. Starting from a zero rectangle would stretch the
    // area to the origin.
    CGRect area = CGRectNull;
    for (int64_t i = 0; i < collectionView()->numberOfItemsInSection(1); ++i) {
      area = CGRectUnion(area, layoutAttributesForItemAtIndexPath(item(i, 1))->frame());
    }
    auto a = UICollectionViewLayoutAttributes::layoutAttributesForDecorationViewOfKind(kind, p);
    // Negative insets grow the rectangle. The items of section 1 cover x 5 to 315 and y 90 to 220,
    // so the backdrop becomes (1, 86) with size 318 by 138.
    a.setFrame(CGRectInset(area, -4, -4));
    // Items keep the default z index of zero, so a negative one places the backdrop beneath them.
    a.setZIndex(-1);
    return a;
  }
};

TEST(CollectionView, ADecorationViewLiesBehindItsSectionAndDraws) {
  auto layout = std::make_shared<DecoratedLayout>();
  layout->setItemSize({100, 60});
  layout->setMinimumInteritemSpacing(5);
  layout->setMinimumLineSpacing(10);
  layout->setSectionInset({10, 5, 10, 5});
  Scene scene(layout);
  scene.names->sections = {Names::numbered(3), Names::numbered(5)};
  scene.view->reloadData();
  UICollectionView& view = *scene.view;
  view.layoutIfNeeded();
  // Section 1 starts at 80 (10 + 60 + 10) and holds two lines: 90-150 and 160-220.
  UICollectionReusableView* backdrop = view.decorationViewForElementKind("MyDecoration", item(0, 1));
  ASSERT_TRUE(backdrop);
  EXPECT_EQ(backdrop->frame(), CGRectMake(1, 86, 318, 138));
  EXPECT_EQ(backdrop->reuseIdentifier(), "MyDecoration");
  // Behind every cell, for drawing and for touches.
  EXPECT_EQ(view.subviews().front().get(), backdrop);
  EXPECT_EQ(view.indexPathForItemAtPoint({50, 120}), item(0, 1));
  // The first column ends at 105 and the second starts at 110, so x 107 is between them; a
  // decoration is not an item and gives no path.
  EXPECT_EQ(view.indexPathForItemAtPoint({107, 120}), std::nullopt);  // the gap shows the decoration

  auto image = UIViewSnapshot(view);
  const CGFloat s = image->scale();
  // Turns points into pixels of the snapshot: at a scale of 2, the point (107, 120) is read at
  // pixel (214, 240).
  auto at = [&](CGFloat x, CGFloat y) { return image->pixelAt(static_cast<int>(x * s), static_cast<int>(y * s)); };
  EXPECT_EQ(at(107, 120), (UIImage::RGBA{250, 230, 200, 255}));  // between two items of section 1
  EXPECT_EQ(at(107, 40), (UIImage::RGBA{255, 255, 255, 255}));   // between two items of section 0
  // Lies in the 4-point margin around the items: right of the backdrop's edge at 1 but left of the
  // first item at 5, and between y 86 and 90.
  EXPECT_EQ(at(3, 88), (UIImage::RGBA{250, 230, 200, 255}));
}

TEST(CollectionView, AHorizontalStripScrollsSideways) {
  auto layout = std::make_shared<UICollectionViewFlowLayout>();
  // In a horizontal flow a line is a column, so the minimum line spacing set below is the gap
  // between columns. The strip is 60 points high, room for just one 60-point item in each.
  layout->setScrollDirection(UICollectionViewScrollDirectionHorizontal);
  layout->setItemSize({40, 60});
  layout->setMinimumLineSpacing(0);
  layout->setSectionInset(UIEdgeInsetsZero);
  Scene scene(layout, CGRectMake(0, 400, 235, 60));
  scene.names->sections = {Names::numbered(30)};
  scene.view->reloadData();
  UICollectionView& view = *scene.view;
  view.setContentInset({0, 0, 0, 20});
  view.layoutIfNeeded();
  // One item a column, columns side by side.
  EXPECT_EQ(frameOf(view, item(1)), CGRectMake(40, 0, 40, 60));
  EXPECT_EQ(view.contentSize(), CGSizeMake(1200, 60));
  // 235 points hold five whole columns of 40 and part of a sixth.
  EXPECT_EQ(view.visibleCells().size(), 6u);

  ScrollDriver(view).drag({-300, 0});
  EXPECT_EQ(view.contentOffset(), CGPointMake(300, 0));
  EXPECT_TRUE(view.cellForItemAtIndexPath(item(10)));
  EXPECT_FALSE(view.cellForItemAtIndexPath(item(0)));
  // Flicked to the end it rests at the right inset.
  ScrollDriver(view).flick({-2000, 0});
  ScrollDriver(view).settle();
  // The content ends at 1200 and the right inset adds 20, so the furthest resting offset is 1220
  // less the 235 visible points, which is 985.
  EXPECT_EQ(view.contentOffset().x, 1200 + 20 - 235);
  EXPECT_TRUE(view.cellForItemAtIndexPath(item(29)));
}

TEST(CollectionView, ABatchOfDeleteInsertAndMoveAnimatesToTheDataSourcesOrder) {
  Scene scene;
  UICollectionView& view = *scene.view;
  auto& items = scene.names->sections[0];
  // Raw pointers are kept to check identity afterwards: surviving items must keep their very
  // cells, not merely show the right text in others.
  UICollectionViewCell* four = view.cellForItemAtIndexPath(item(4));
  UICollectionViewCell* zero = view.cellForItemAtIndexPath(item(0));
  int completions = 0;
  bool finished = false;
  view.performBatchUpdates(
      [&] {
        // Delete "1", insert "new" first, move "4" to the end of the first row.
        items.erase(items.begin() + 1);
        items.insert(items.begin(), "new");
        std::string moved = items[4];  // "4" after the delete and the insert
        items.erase(items.begin() + 4);
        items.insert(items.begin() + 2, moved);
        // Deletes and the source of a move use positions before the batch, inserts and the
        // destination of a move use positions after it. The list goes from 0 1 2 3 4 5 to new 0 4
        // 2 3 5, so "4" is told as 4 to 2, whatever the order of the edits above.
        view.deleteItemsAtIndexPaths({item(1)});
        view.insertItemsAtIndexPaths({item(0)});
        view.moveItemAtIndexPath(item(4), item(2));
      },
      [&](bool f) {
        ++completions;
        finished = f;
      });
  // The moved cell is under way from (110, 130) to (215, 0).
  scene.driver.advance(0.15);
  // The presentation layer gives the position in mid-animation. A layer's position is by default
  // its centre, so the journey runs from (160, 190) to (265, 60), and the checks below require a
  // point strictly between.
  CGPoint mid = four->layer().presentation().position;
  EXPECT_GT(mid.x, 160);
  EXPECT_LT(mid.x, 265);
  EXPECT_GT(mid.y, 60);
  EXPECT_LT(mid.y, 190);
  EXPECT_EQ(completions, 0);
  scene.driver.advance(0.2);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(finished);
  EXPECT_EQ(view.cellForItemAtIndexPath(item(2)), four);
  EXPECT_EQ(four->layer().presentation().position, CGPointMake(265, 60));
  // Nothing told the view about "0"; its shift from place 0 to 1 follows from the insert and the
  // delete, and it keeps its cell.
  EXPECT_EQ(view.cellForItemAtIndexPath(item(1)), zero);
  std::map<NSIndexPath, std::string> shown = scene.shown();
  // One item came and one went, so there are still twelve in four lines, 510 points high, and
  // every one of them is on screen to be compared.
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(shown[item(static_cast<int64_t>(i))], items[i]) << i;
  // The deleted item's cell went back to the pool after the animation.
  for (auto& cell : view.visibleCells()) EXPECT_NE(cell->displayedText(), "1");
  // The path reported is the one the deleted item had before the batch, and it must be reported
  // exactly once.
  EXPECT_EQ(std::count(scene.names->endedDisplaying.begin(), scene.names->endedDisplaying.end(), item(1)), 1);
}

TEST(CollectionView, SectionsInsertDeleteMoveAndReload) {
  Scene scene;
  UICollectionView& view = *scene.view;
  auto& sections = scene.names->sections;
  sections = {Names::numbered(2, "a"), Names::numbered(2, "b"), Names::numbered(2, "c")};
  view.reloadData();
  view.layoutIfNeeded();
  UICollectionViewCell* c0 = view.cellForItemAtIndexPath(item(0, 2));
  view.performBatchUpdates([&] {
    sections.erase(sections.begin());                      // a goes
    std::swap(sections[0], sections[1]);                   // c before b
    sections.push_back(Names::numbered(1, "d"));           // d comes
    // Section 0 (a) and the move's source 2 (c) are numbered as before the batch; destination 0
    // and the inserted 2 (d) as after it. Section b is not mentioned and settles at 1, giving c,
    // b, d.
    view.deleteSections({0});
    view.moveSection(2, 0);
    view.insertSections({2});
  });
  scene.driver.advance(0.35);
  EXPECT_EQ(view.numberOfSections(), 3);
  EXPECT_EQ(view.cellForItemAtIndexPath(item(0, 0)), c0);
  EXPECT_EQ(view.cellForItemAtIndexPath(item(1, 1))->displayedText(), "b1");
  EXPECT_EQ(view.cellForItemAtIndexPath(item(0, 2))->displayedText(), "d0");

  // A reloaded section's items are asked for again.
  sections[1][0] = "B0";
  view.reloadSections({1});
  scene.driver.advance(0.35);
  EXPECT_EQ(view.cellForItemAtIndexPath(item(0, 1))->displayedText(), "B0");
  sections[0][1] = "C1";
  // Unlike a move, reloading an item must end with a different cell object in its place, so the
  // old pointer is kept for comparison.
  UICollectionViewCell* before = view.cellForItemAtIndexPath(item(1, 0));
  view.reloadItemsAtIndexPaths({item(1, 0)});
  scene.driver.advance(0.35);
  EXPECT_NE(view.cellForItemAtIndexPath(item(1, 0)), before);
  EXPECT_EQ(view.cellForItemAtIndexPath(item(1, 0))->displayedText(), "C1");
}

TEST(CollectionView, AnInconsistentBatchFallsBackToAReload) {
  Scene scene;
  UICollectionView& view = *scene.view;
  auto& items = scene.names->sections[0];
  // Starts empty to tell a completion that never ran from one that ran with false.
  std::optional<bool> finished;
  view.performBatchUpdates(
      [&] {
        items.push_back("12");
        items.push_back("13");
        view.insertItemsAtIndexPaths({item(12)});  // two came, one is told
      },
      [&](bool f) { finished = f; });
  // Checked before any time is advanced: the source has 14 items where 12 plus one told insert
  // make 13, and the completion has already reported false by the time the call returns.
  EXPECT_EQ(finished, false);
  EXPECT_EQ(view.numberOfItemsInSection(0), 14);
  scene.driver.advance(0.35);
  // Fourteen items make five lines, and the fifth starts at 520, above the bottom edge at 568, so
  // all of them are shown.
  EXPECT_EQ(scene.shown().size(), 14u);
  EXPECT_EQ(scene.shown()[item(13)], "13");
}

TEST(CollectionView, TapsHighlightAndSelect) {
  Scene scene;
  UICollectionView& view = *scene.view;
  auto& calls = scene.names->calls;
  scene.driver.tap({160, 60});
  EXPECT_EQ(calls, (std::vector<std::string>{"highlight {0, 1}", "unhighlight {0, 1}", "select {0, 1}"}));
  EXPECT_TRUE(view.cellForItemAtIndexPath(item(1))->isSelected());
  calls.clear();
  scene.driver.tap({50, 200});
  // With single selection the old item is deselected before the new one is selected, and both come
  // after the highlight has ended.
  EXPECT_EQ(calls, (std::vector<std::string>{"highlight {0, 3}", "unhighlight {0, 3}", "deselect {0, 1}", "select {0, 3}"}));
  EXPECT_FALSE(view.cellForItemAtIndexPath(item(1))->isSelected());
  EXPECT_EQ(view.indexPathsForSelectedItems(), std::vector<NSIndexPath>{item(3)});
  // A held finger highlights after the delay; a scroll takes the touch away.
  calls.clear();
  // The twelve items are only 510 points high in a 568-point view, so without this there would be
  // nothing to scroll and the drag below could not take the touch from the cell.
  view.setAlwaysBounceVertical(true);
  auto& in = UITouchInjector::shared();
  int finger = in.touchDown({160, 200});
  scene.driver.advance(0.2);
  EXPECT_TRUE(view.cellForItemAtIndexPath(item(4))->isHighlighted());
  // Moves 60 points upwards, 10 a frame. The finger ends at y 140, still over item 4, so the
  // highlight ends because of the scroll and not because the finger left the cell.
  for (int i = 1; i <= 6; ++i) {
    in.touchMove(finger, {160, 200.0 - 10 * i});
    scene.driver.advance(1.0 / 60);
  }
  in.touchUp(finger, {160, 140});
  EXPECT_EQ(calls, (std::vector<std::string>{"highlight {0, 4}", "unhighlight {0, 4}"}));
  EXPECT_FALSE(view.cellForItemAtIndexPath(item(4))->isHighlighted());
  // Lets the bounce come to rest so that the fixed tap points below meet the same items again.
  ScrollDriver(view).settle();
  // Several at once: a second tap on a selected item deselects it.
  view.setAllowsMultipleSelection(true);
  // Item 3 is still selected from before. This tap adds item 1, and the next one takes item 3
  // away, leaving only item 1.
  scene.driver.tap({160, 60});
  scene.driver.advance(0.5);
  scene.driver.tap({50, 200});
  EXPECT_EQ(view.indexPathsForSelectedItems(), std::vector<NSIndexPath>{item(1)});
}

// A long press picks an item up; as its centre enters another item's frame it takes
// that place (moveItemAtIndexPath, the data source's order changed first).
class ItemDrag {
 public:
  // The gesture's target captures this object, so it must stay in place and alive while touches
  // are sent to the scene's view.
  explicit ItemDrag(Scene& scene) : scene_(scene) {
    press_ = std::make_shared<UILongPressGestureRecognizer>();
    press_->addTarget([this](UIGestureRecognizer&) { step(); });
    scene.view->addGestureRecognizer(press_);
  }
  std::vector<std::pair<NSIndexPath, NSIndexPath>> moves;

 private:
  void step() {
    UICollectionView& view = *scene_.view;
    CGPoint at = press_->locationInView(&view);
    if (press_->state() == UIGestureRecognizerStateBegan) {
      // A press that begins in a gap leaves this empty, and the changes that follow are then
      // ignored.
      current_ = view.indexPathForItemAtPoint(at);
      return;
    }
    if (press_->state() != UIGestureRecognizerStateChanged || !current_) return;
    auto target = view.indexPathForItemAtPoint(at);
    // Over a gap nothing happens, and over the item's own place neither, so a finger resting after
    // a move does not trigger it again.
    if (!target || *target == *current_) return;
    // The view takes its counts from the data source when it applies a move, so the names must
    // already be in their new order when it is told.
    scene_.names->moveItemAtIndexPath(view, *current_, *target);
    view.moveItemAtIndexPath(*current_, *target);
    moves.emplace_back(*current_, *target);
    // The dragged item now lives at the target path, and the next move must start from there.
    current_ = target;
  }
  Scene& scene_;
  std::shared_ptr<UILongPressGestureRecognizer> press_;
  std::optional<NSIndexPath> current_;
};

TEST(CollectionView, ALongPressDragMovesTheItemIntoPlace) {
  Scene scene;
  UICollectionView& view = *scene.view;
  ItemDrag drag(scene);
  EXPECT_EQ(view.indexPathForItemAtPoint({60, 60}), item(0));
  EXPECT_EQ(view.indexPathForItemAtPoint({107, 60}), std::nullopt);
  EXPECT_EQ(view.indexPathForItemAtPoint({260, 190}), item(5));
  UICollectionViewCell* dragged = view.cellForItemAtIndexPath(item(0));

  // Hold on item 0, then move to item 5 (across item 1 and 2 on the way) and lift.
  auto& in = UITouchInjector::shared();
  int finger = in.touchDown({55, 60});
  // The finger stays still long enough for the press to be recognised before it starts to move.
  scene.driver.advance(0.6);
  const CGPoint to{265, 190};
  // Each step moves 7 points right and 4 1/3 down. The finger enters item 1 at step 8 (111, 94.7),
  // crosses the gap between the lines at steps 14 to 16, enters item 4 at step 17 (174, 133.7) and
  // item 5 at step 23 (216, 159.7).
  for (int i = 1; i <= 30; ++i) {
    in.touchMove(finger, {55 + (to.x - 55) * i / 30, 60 + (to.y - 60) * i / 30});
    scene.driver.advance(1.0 / 60);
  }
  in.touchUp(finger, to);
  scene.driver.advance(0.35);
  // Taking the last move from an empty vector would be undefined, so the test stops here if none
  // was made.
  ASSERT_FALSE(drag.moves.empty());
  EXPECT_EQ(drag.moves.back().second, item(5));
  EXPECT_EQ(scene.names->sections[0][5], "0");
  EXPECT_EQ(view.cellForItemAtIndexPath(item(5)), dragged);
  EXPECT_EQ(dragged->frame(), frameOf(view, item(5)));
  std::map<NSIndexPath, std::string> shown = scene.shown();
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(shown[item(static_cast<int64_t>(i))], scene.names->sections[0][i]) << i;
  EXPECT_EQ(view.contentOffset(), CGPointZero);  // the drag did not scroll
}

// A list whose second row holds a horizontal strip of its own.
class StripHost : public Names {
 public:
  std::shared_ptr<UICollectionView> strip;
  // The strip has its own source, so its calls are recorded apart from those of the surrounding
  // list.
  std::shared_ptr<Names> stripNames = std::make_shared<Names>();
  // The base class fills in the cell first. The strip then goes into the cell for row 1, unless it
  // is already there; adding it to another cell's content view takes it out of the former one.
  // With no strip set, the rows are plain name cells.
  std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& view, const NSIndexPath& p) override {
    auto cell = Names::cellForItemAtIndexPath(view, p);
    if (p.item() == 1 && strip && strip->superview() != &cell->contentView()) {
      // The strip is created with an empty frame and gets its real size only here, so it can show
      // cells only once its row has been made.
      strip->setFrame(cell->contentView().bounds());
      cell->contentView().addSubview(strip);
    }
    return cell;
  }
};

TEST(CollectionView, ACollectionInsideACellOfAnother) {
  UIDriver driver;
  auto host = std::make_shared<StripHost>();
  host->sections = {Names::numbered(10)};
  auto listLayout = std::make_shared<UICollectionViewFlowLayout>();
  listLayout->setItemSize({320, 100});
  listLayout->setMinimumLineSpacing(0);
  auto stripLayout = std::make_shared<UICollectionViewFlowLayout>();
  stripLayout->setScrollDirection(UICollectionViewScrollDirectionHorizontal);
  stripLayout->setItemSize({80, 100});
  stripLayout->setMinimumLineSpacing(0);
  host->strip = std::make_shared<UICollectionView>(CGRectZero, stripLayout);
  host->strip->registerClassForCellWithReuseIdentifier<NameCell>("name");
  host->stripNames->sections = {Names::numbered(20, "s")};
  host->strip->setDataSource(host->stripNames);
  host->strip->setDelegate(host->stripNames);
  auto list = std::make_shared<UICollectionView>(CGRectMake(0, 0, 320, 568), listLayout);
  list->registerClassForCellWithReuseIdentifier<NameCell>("name");
  list->setDataSource(host);
  list->setDelegate(host);
  driver.window().addSubview(list);
  list->layoutIfNeeded();
  ASSERT_EQ(host->strip->window(), &driver.window());
  // The row is 320 points wide and the strip's items 80, so exactly four fit.
  EXPECT_EQ(host->strip->visibleCells().size(), 4u);

  // Sideways on the strip scrolls the strip only; a tap picks the strip's item.
  ScrollDriver(*host->strip).drag({-200, 0});
  EXPECT_EQ(host->strip->contentOffset(), CGPointMake(200, 0));
  EXPECT_EQ(list->contentOffset(), CGPointZero);
  // Row 1 covers y 100 to 200 of the list. With the strip scrolled by 200, x 100 is at 300 in its
  // content, within item 3, which spans 240 to 320.
  driver.tap({100, 150});
  EXPECT_EQ(host->stripNames->calls.back(), "select {0, 3}");
  // The tap must reach the inner view alone: the list's delegate hears of neither a highlight nor
  // a selection.
  EXPECT_TRUE(host->calls.empty());
  // Up and down on the strip scrolls the list.
  ScrollDriver(*host->strip).drag({0, -150});
  // Ten rows of 100 points leave 432 to scroll, so a drag of 150 is followed in full.
  EXPECT_EQ(list->contentOffset(), CGPointMake(0, 150));
  EXPECT_EQ(host->strip->contentOffset(), CGPointMake(200, 0));
}

class GridScreen : public UICollectionViewController {
 public:
  using UICollectionViewController::UICollectionViewController;
  // The one data source answer given here. The six cells the test expects therefore rest on the
  // base controller's defaults for the number of sections and for the cells.
  int64_t numberOfItemsInSection(UICollectionView&, int64_t) override { return 6; }
};

TEST(CollectionView, AControllerFeedsItsViewAndClearsTheSelectionWhenItReturns) {
  UIDriver driver;
  auto layout = gridLayout();
  auto screen = std::make_shared<GridScreen>(layout);
  driver.window().setRootViewController(screen);
  UICollectionView* view = screen->collectionView();
  ASSERT_TRUE(view);
  EXPECT_EQ(&view->collectionViewLayout(), layout.get());
  EXPECT_EQ(screen->view(), view);
  view->layoutIfNeeded();
  EXPECT_EQ(view->visibleCells().size(), 6u);
  // Selects from code, without animation and without scrolling to the item.
  view->selectItemAtIndexPath(item(2), false, UICollectionViewScrollPositionNone);
  // Plays the screen going away and coming back. Each transition has to be ended before the next
  // begins, and the selection is checked only after the whole round.
  screen->beginAppearanceTransition(false, false);
  screen->endAppearanceTransition();
  screen->beginAppearanceTransition(true, false);
  screen->endAppearanceTransition();
  EXPECT_TRUE(view->indexPathsForSelectedItems().empty());
}

}  // namespace collection_view_test
