#include "app/widgets/SearchOverlayView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace search_overlay_test {

// The least an overlay is: its field, the words panel whose free space shows the
// results, and the (empty) result table.
class BareOverlay : public SearchOverlayView {
 public:
  static std::shared_ptr<BareOverlay> make(FieldBlanks blanks, WindowEntry entry = WindowEntry::wordsAndKeyboard) {
    std::shared_ptr<BareOverlay> view(new BareOverlay(blanks, entry));
    view->field_ = view->makeSearchField(CGRectMake(50, 27, 260, 30), kSearchPlaceholder);
    view->addSubview(view->field_);
    view->wordsPanel_ = view->makeWordsPanel(CGRectMake(0, 64, 320, 504), true);
    view->addSubview(view->wordsPanel_);
    view->resultTable_ = view->makeResultTable(CGRectMake(0, 64, 320, 504), UIMyTableView::kNone);
    view->addSubview(view->resultTable_);
    return view;
  }

  QMDiscoverySearchBar& field() const { return *field_; }
  // The button under the panel's content.
  UIButton& freeSpace() const { return dynamic_cast<UIButton&>(*wordsPanel_->subviews().front()); }
  using SearchOverlayView::showingResults;
  int wordsRead = 0;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 0; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 44; }

 protected:
  void keyboardWillChange(const NSNotification&, double) override {}
  void overlayWillShowWords() override { ++wordsRead; }

 private:
  BareOverlay(FieldBlanks blanks, WindowEntry entry) : SearchOverlayView(CGRectMake(0, 0, 320, 568), blanks, entry) {}
};

}  // namespace search_overlay_test

// Which blanks the field's words lose decides both the words searched and whether a
// tap on the panel's free space finds words to show the results of.
TEST(SearchOverlayView, TheFieldsBlanksOfEachKind) {
  using search_overlay_test::BareOverlay;
  using Blanks = SearchOverlayView::FieldBlanks;
  // What the field holds and the words it gives, by the overlay's kind of blanks.
  struct Case { const char* what; Blanks blanks; const char* typed; const char* words; };
  const Case cases[] = {
      {"spaces and tabs go", Blanks::spacesAndTabs, " \t词 \t", "词"},
      {"an ideographic space stays", Blanks::spacesAndTabs, "\u3000词\u3000", "\u3000词\u3000"},
      {"only an ideographic space is words", Blanks::spacesAndTabs, "\u3000", "\u3000"},
      {"spaces and tabs go with any white space", Blanks::whitespace, " \t词 \t", "词"},
      {"an ideographic space goes", Blanks::whitespace, "\u3000词\u3000", "词"},
      {"only blanks are no words", Blanks::whitespace, "\u3000 \t", ""},
      {"inner blanks stay", Blanks::whitespace, " 两\u3000个 ", "两\u3000个"},
  };
  UIDriver ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto overlay = BareOverlay::make(c.blanks);
    ui.window().addSubview(overlay);
    overlay->field().setText(c.typed);
    EXPECT_EQ(overlay->fieldWords(), c.words);
    overlay->freeSpace().sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(overlay->showingResults(), *c.words != '\0');
    overlay->removeFromSuperview();
  }
}

// Each entry into a window reads the words and gives the field the keyboard, or, for
// an overlay that does both once as it is shown, does neither (also when it comes back).
TEST(SearchOverlayView, WhatEachEntryIntoAWindowDoes) {
  using search_overlay_test::BareOverlay;
  using Entry = SearchOverlayView::WindowEntry;
  struct Case { const char* what; Entry entry; int reads; bool keyboard; };
  const Case cases[] = {
      {"words and keyboard", Entry::wordsAndKeyboard, 2, true},
      {"nothing", Entry::nothing, 0, false},
  };
  UIDriver ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto overlay = BareOverlay::make(SearchOverlayView::FieldBlanks::spacesAndTabs, c.entry);
    ui.window().addSubview(overlay);
    EXPECT_EQ(overlay->field().isFirstResponder(), c.keyboard);
    overlay->field().resignFirstResponder();
    overlay->removeFromSuperview();
    ui.window().addSubview(overlay);
    EXPECT_EQ(overlay->wordsRead, c.reads) << "read on each entry";
    EXPECT_EQ(overlay->field().isFirstResponder(), c.keyboard);
    overlay->field().resignFirstResponder();
    overlay->removeFromSuperview();
  }
}
