// The copyable label (links, names, mentions, copy, its menu) and the long-press
// image view and view with the shared edit menu.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/QMCopyableLabel.h"
#include "app/widgets/QMLongPressMenus.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UITextInput.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Records what the label reports. With takesLinks false the two answers... methods tell the label
// that this delegate does not handle links or addresses, and a tap on a mention then arrives as a
// plain content tap with the tag.
class LabelEvents : public QMCopyableLabelDelegate {
 public:
  void didQMCopyLabelSelectLinkWithURL(const std::string& url) override { urls.push_back(url); }
  void didQMCopyLabelClickedContentWithTag(int64_t tag) override { tags.push_back(tag); }
  void didQMCopyLabelSelectAddressWithComponents(const Json& components) override { addresses.push_back(components); }
  void didPopMenuEditItemPressed(const void*, int64_t tag) override { edits.push_back(tag); }
  bool answersSelectLink() const override { return takesLinks; }
  bool answersSelectAddress() const override { return takesLinks; }
  std::vector<std::string> urls;
  std::vector<int64_t> tags, edits;
  std::vector<Json> addresses;
  bool takesLinks = true;
};

// Keeps only the results of the web link type, because names and mentions are stored in the same
// list of links.
std::vector<std::string> linkURLs(const QMCopyableLabel& label) {
  std::vector<std::string> urls;
  for (const auto& link : label.links())
    if (link.resultType() == NSTextCheckingResult::kLink) urls.push_back(link.URL());
  return urls;
}

// Reads the shared menu controller, so the titles belong to whichever view opened the menu last.
// Their order is the item index that performItemAtIndex takes.
std::vector<std::string> menuTitles() {
  std::vector<std::string> titles;
  for (const auto& item : UIMenuController::sharedMenuController().visibleItems()) titles.push_back(item.title);
  return titles;
}

class TextWidgetsTest : public ::testing::Test {
 protected:
  // The menu controller is shared by the whole process. Resetting it before and after each test
  // keeps an open menu or its items from reaching the next one.
  void SetUp() override { UIMenuController::sharedMenuController().reset(); }
  void TearDown() override { UIMenuController::sharedMenuController().reset(); }
  // Each call adds another label at the same place without removing the earlier one. The newest
  // lies on top and gets the touches, so a test must finish touching one label before it makes the
  // next.
  std::shared_ptr<QMCopyableLabel> label(const std::string& text) {
    auto l = QMCopyableLabel::create(CGRectMake(10, 100, 300, 60));
    l->setFont(getDefaultFontWithSize(15));
    l->setNumberOfLines(0);
    l->setText(text);
    l->setDelegate(events);
    ui.window().addSubview(l);
    return l;
  }
  UIDriver ui;
  std::shared_ptr<LabelEvents> events = std::make_shared<LabelEvents>();
};

}  // namespace

TEST_F(TextWidgetsTest, WebLinksGetTheirSchemeByTheCaseSensitiveRule) {
  const struct {
    const char* text;
    const char* url;
  } cases[] = {{"看 www.example.com 吧", "http://www.example.com"},
               {"见 HTTP://Example.com/a", "http://HTTP://Example.com/a"},
               {"ftp://files.example.cn/x", "http://ftp://files.example.cn/x"},
               {"去 https://a.example.org/p?q=1", "https://a.example.org/p?q=1"},
               {"地址 192.168.1.20:8080/x", "http://192.168.1.20:8080/x"}};
  for (const auto& c : cases) {
    auto l = label(c.text);
    l->checkTypeLinkInText();
    EXPECT_EQ(linkURLs(*l), std::vector<std::string>{c.url}) << c.text;
  }
}

TEST_F(TextWidgetsTest, NamesAndMentionsTakeTheirOccurrencesAndOnlyMentionsStayLinked) {
  auto l = label("张三说 @李四 你好 @李四 再见 张三");
  // The name stands at 0 and again at the end, but one entry takes one occurrence, the first.
  l->checkTypeAddressInTextWithAddress({Json{{"name", "张三"}, {"id", 7}}});
  ASSERT_EQ(l->links().size(), 1u);
  EXPECT_EQ(l->links()[0].range().location, 0u);
  // Two entries with the same name take one occurrence each, in text order. Counting characters,
  // the mentions begin at 4 and 11, and the range includes the @ sign. The uid may be a number or
  // a string.
  const std::vector<Json> two = {Json{{"name", "李四"}, {"uid", 12}}, Json{{"name", "李四"}, {"uid", "13"}}};
  l->checkTypeAtAddressInTextWithAddress(two);
  ASSERT_EQ(l->links().size(), 2u) << "only the mentions are left";
  EXPECT_EQ(l->links()[0].range().location, 4u);
  EXPECT_EQ(l->links()[1].range().location, 11u);
  // The numeric uid 12 comes back as text, and the name in the components carries the @ that the
  // input lacked.
  EXPECT_EQ(l->links()[0].addressComponents()["uid"], "12");
  EXPECT_EQ(l->links()[1].addressComponents()["name"], "@李四");
  // The name keeps its colour after the mentions.
  const NSAttributedString shown = l->attributedText();
  const NSAttributeValue* colour = shown.attributeAtIndex(NSForegroundColorAttributeName, 0);
  // The pointer is null when the character has no colour, so the check must stop the test before
  // the value is read.
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(std::get<UIColor>(*colour), l->addressColor());

  auto one = label("@王五 和 @王五");
  // With a single entry the second occurrence stays unlinked, so the number of entries limits the
  // number of links.
  one->checkTypeAtAddressInTextWithAddress({Json{{"name", "王五"}, {"uid", 1}}});
  ASSERT_EQ(one->links().size(), 1u);
  EXPECT_EQ(one->links()[0].range().location, 0u);
}

TEST_F(TextWidgetsTest, TagsCopiesAndTapsReachTheDelegate) {
  auto l = label("正文内容 12:30");
  l->setTag(5);
  EXPECT_EQ(l->reportedTag(), 5);
  l->setSubTag(-2);
  EXPECT_EQ(l->reportedTag(), 5) << "subTag 0 or below reports the tag";
  l->setSubTag(9);
  EXPECT_EQ(l->reportedTag(), 9);
  // The time is part of the shown text but not of what is copied: taking " 12:30" off the end
  // leaves only the content, without the space.
  l->setTimeString(" 12:30");
  EXPECT_EQ(l->copiedText(), "正文内容");
  // A text string set on the label is copied in place of the shown text.
  l->setTextString("abc");
  l->performAction(QMEditMenu::kCopyItem, nullptr);
  EXPECT_EQ(UIPasteboard::generalPasteboard().string(), "abc");

  auto linked = label("@赵六 看看");
  linked->setSubTag(3);
  linked->checkTypeAtAddressInTextWithAddress({Json{{"name", "赵六"}, {"uid", 4}}});
  // The centre is 150 points into the label, beyond the end of this short line at 15 points, so
  // the tap hits no mention. The reported value is the subTag 3.
  ui.tap(UIDriver::screenCenterOf(*linked));
  ui.advance(0.5);
  EXPECT_EQ(events->tags, std::vector<int64_t>{3}) << "outside the mention: the tag";
  // Eight points from the left falls on the start of the mention, and 30 points down is the middle
  // of the label's height.
  ui.tap(CGPointMake(linked->frame().origin.x + 8, linked->frame().origin.y + 30));
  ui.advance(0.5);
  ASSERT_EQ(events->addresses.size(), 1u);
  EXPECT_EQ(events->addresses[0]["uid"], "4");
  // The same point is tapped again with only the delegate's answer changed. The address count
  // stays at 1 and the tag count rises to 2.
  events->takesLinks = false;
  ui.tap(CGPointMake(linked->frame().origin.x + 8, linked->frame().origin.y + 30));
  ui.advance(0.5);
  EXPECT_EQ(events->addresses.size(), 1u);
  EXPECT_EQ(events->tags.size(), 2u) << "a delegate without the address answer hears the tag";
}

TEST_F(TextWidgetsTest, TheLabelsMenuShowsTheItemsItsFlagsAllow) {
  // The white page, the bar and the author line only give the screenshot a realistic background.
  // The label goes into the window after the page and so lies in front of it.
  auto page = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  page->setBackgroundColor(UIColor::whiteColor());
  ui.window().addSubview(page);
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, 320, 64));
  bar->setTitle("话题详情");
  page->addSubview(bar);
  auto author = std::make_shared<UILabel>(CGRectMake(10, 76, 300, 20));
  author->setText("孙八  10:24");
  author->setFont(getDefaultFontWithSize(13));
  author->setTextColor(UIColor::colorWithWhite(0.5));
  page->addSubview(author);
  auto l = label("长按这一段文字 www.example.com @钱七");
  l->checkTypeLinkInText();
  l->checkTypeAtAddressInTextWithAddress({Json{{"name", "钱七"}, {"uid", 8}}});
  l->setEditEnabled(true);
  // Forty points in is about the third character at 15 points, in the plain text ahead of the link
  // and the mention, so the press is on ordinary content.
  ui.longPress(CGPointMake(l->frame().origin.x + 40, l->frame().origin.y + 30));
  ui.advance(0.3);
  EXPECT_TRUE(l->isShow());
  EXPECT_EQ(menuTitles(), (std::vector<std::string>{"复制", "编辑"}));
  const std::string path = screenshotPath("text-widgets-label-menu.png", "qm-widget-shots");
  EXPECT_TRUE(ui.screenshot(path));
  // Index 1 is the edit item, by the order of titles checked above. The label has neither tag nor
  // subTag, so the delegate hears 0.
  EXPECT_TRUE(UIMenuController::sharedMenuController().performItemAtIndex(1));
  EXPECT_EQ(events->edits, std::vector<int64_t>{0});

  auto tapOnly = label("只能点");
  // A label limited to taps must open no menu, although its copy item was not turned off.
  tapOnly->setCanTapOnlyEnabled(true);
  ui.longPress(UIDriver::screenCenterOf(*tapOnly));
  ui.advance(0.3);
  EXPECT_FALSE(tapOnly->isShow());
}

TEST_F(TextWidgetsTest, AnImageViewWithEditingOnlyShowsEditAndATapWithTheMenuOpenOnlyClosesIt) {
  class Shows : public QMImageViewDelegate {
   public:
    void didTriggerShowEventInQMImageView(QMImageView&) override { ++shows; }
    int shows = 0;
  };
  auto shows = std::make_shared<Shows>();
  auto image = QMImageView::create(CGRectMake(60, 200, 100, 100));
  image->setDelegate(shows);
  ui.window().addSubview(image);
  // Deleting is this view's first item and would otherwise stand in the menu too. With it off,
  // editing alone has to keep the long press working.
  image->setDeletingEnabled(false);
  image->setEditEnabled(true);
  ui.longPress(*image);
  ui.advance(0.3);
  EXPECT_TRUE(image->isShow());
  EXPECT_EQ(menuTitles(), std::vector<std::string>{"编辑"});
  // The first tap finds the menu open and is used up by closing it; only the second one reaches
  // the delegate as a show event.
  ui.tap(*image);
  ui.advance(0.5);
  EXPECT_FALSE(image->isShow());
  EXPECT_EQ(shows->shows, 0) << "the tap only closed the menu";
  ui.tap(*image);
  ui.advance(0.5);
  EXPECT_EQ(shows->shows, 1);

  auto closed = QMImageView::create(CGRectMake(60, 350, 100, 100));
  // The menu needs its view to become first responder, so refusing that keeps the long press from
  // opening anything.
  closed->setCanFirstResponder(false);
  ui.window().addSubview(closed);
  ui.longPress(*closed);
  ui.advance(0.3);
  EXPECT_FALSE(closed->isShow());
}

// The three views of the edit menu switch their items by one rule: an item other
// than the view's first (copy; delete for the image view) turns the view's touches
// and long press on and off only while the first is off, and top and cancel-top
// never both; the image view's own two never touch its touches. A list's closing of
// every menu closes each of them.
TEST_F(TextWidgetsTest, EachEditMenuViewSwitchesItsItemsByItsFirstItem) {
  enum Item { Copy, Delete, Top, CancelTop, Edit };
  struct Step {
    Item item;
    bool on;
    bool press;    // the long press enabled after the step
    bool touches;  // the view's touches enabled after the step
  };
  // The three views have no common base but UIView that offers these setters, so each kind carries
  // functions that cast back to its own class. The casts are static: they must name the same class
  // that make builds.
  struct Kind {
    const char* name;
    std::function<std::shared_ptr<UIView>()> make;
    std::function<void(UIView&, Item, bool)> set;
    std::function<UILongPressGestureRecognizer*(UIView&)> press;
    std::function<bool(UIView&)> isShow;
    std::vector<Step> steps;
  };
  // The generic lambda is compiled once per view class, so each of the three must have all five
  // setters, even for items it treats in its own way.
  const auto setter = [](auto& view, Item item, bool on) {
    switch (item) {
      case Copy: return view.setCopyingEnabled(on);
      case Delete: return view.setDeletingEnabled(on);
      case Top: return view.setTopEnabled(on);
      case CancelTop: return view.setCancelTopEnabled(on);
      case Edit: return view.setEditEnabled(on);
    }
  };
  // Copy first: the long-press view and the label alike.
  const std::vector<Step> copyFirst = {
      {Copy, false, false, false},      {Top, true, true, true},           {CancelTop, true, true, true},
      {Edit, true, true, true},         {Edit, false, false, false},       {Top, false, false, false},
      {CancelTop, false, false, false}, {CancelTop, true, true, true},     {Copy, true, true, true},
      {Delete, true, true, true},       {Edit, false, true, true},         {Copy, false, false, false},
  };
  // The steps build on one another, so their order matters. In the copy-first list, step 4 turns
  // edit off and disables the view although cancel-top is still on from step 2: while the first
  // item is off, the last switch decides. Step 10 turns edit off without effect, because copy is
  // on again. The image view's list begins with delete still on, and its second step turns off the
  // press but leaves the touches.
  const std::vector<Kind> kinds = {
      {"long-press view", [] { return std::static_pointer_cast<UIView>(QMLongPressView::create(CGRectMake(10, 100, 200, 60))); },
       [&](UIView& v, Item i, bool on) { setter(static_cast<QMLongPressView&>(v), i, on); },
       [](UIView& v) { return static_cast<QMLongPressView&>(v).longPressGestureRecognizer(); },
       [](UIView& v) { return static_cast<QMLongPressView&>(v).isShow(); }, copyFirst},
      {"label", [&] { return std::static_pointer_cast<UIView>(label("长按这一段文字")); },
       [&](UIView& v, Item i, bool on) { setter(static_cast<QMCopyableLabel&>(v), i, on); },
       [](UIView& v) { return static_cast<QMCopyableLabel&>(v).longPressGestureRecognizer(); },
       [](UIView& v) { return static_cast<QMCopyableLabel&>(v).isShow(); }, copyFirst},
      {"image view", [] { return std::static_pointer_cast<UIView>(QMImageView::create(CGRectMake(60, 200, 100, 100))); },
       [&](UIView& v, Item i, bool on) { setter(static_cast<QMImageView&>(v), i, on); },
       [](UIView& v) { return static_cast<QMImageView&>(v).longPressGestureRecognizer(); },
       [](UIView& v) { return static_cast<QMImageView&>(v).isShow(); },
       {{Copy, true, true, true},
        {Delete, false, false, true},
        {Edit, true, true, true},
        {Edit, false, false, false},
        {Copy, false, false, false},
        {Top, true, true, true},
        {CancelTop, true, true, true},
        {Delete, true, true, true}}},
  };
  for (const Kind& kind : kinds) {
    // The failure messages name the view kind here and the step number below, as one loop body
    // serves all the cases.
    SCOPED_TRACE(kind.name);
    auto view = kind.make();
    // The label maker has already added its view to the window. Adding it again only brings it to
    // the front.
    ui.window().addSubview(view);
    for (size_t i = 0; i < kind.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& step = kind.steps[i];
      kind.set(*view, step.item, step.on);
      EXPECT_EQ(kind.press(*view)->isEnabled(), step.press);
      EXPECT_EQ(view->isUserInteractionEnabled(), step.touches);
    }
    // With an item on, a long press opens the menu and a list's closing of every
    // menu closes it.
    kind.set(*view, Edit, true);
    // Edit was turned on just before because the copy-first steps end with the long press
    // disabled.
    ui.longPress(*view);
    ui.advance(0.3);
    ASSERT_TRUE(kind.isShow(*view));
    // Posting calls the observers before it returns, so the menu must already be closed on the
    // next line, with no clock advance between.
    NSNotificationCenter::defaultCenter().postNotificationName(QMEditMenu::kPopMenuHiddenNotification, nullptr);
    EXPECT_FALSE(kind.isShow(*view));
    // The view gave up first responder as well, so it does not hold on to the keyboard focus after
    // its menu is gone.
    EXPECT_FALSE(view->isFirstResponder());
    // Views of the three kinds overlap, so each must leave the window before the next is pressed.
    view->removeFromSuperview();
  }
}

TEST_F(TextWidgetsTest, OfTwoOverlappingPassthroughViewsTheFirstIsReported) {
  class Taps : public QMLongPressViewDelegate {
   public:
    void didViewClickedPassThroughViewWithTag(int64_t tag, size_t index, UIView& view) override {
      hits.push_back({tag, index});
      last = &view;
    }
    void didViewClickedContentWithTag(int64_t tag) override { contents.push_back(tag); }
    std::vector<std::pair<int64_t, size_t>> hits;
    std::vector<int64_t> contents;
    // Used only to compare identities; the test holds the views itself for as long as this is
    // read.
    UIView* last = nullptr;
  };
  auto taps = std::make_shared<Taps>();
  auto row = std::make_shared<UIView>(CGRectMake(0, 100, 320, 80));
  auto a = std::make_shared<UIView>(CGRectMake(10, 10, 100, 40));
  auto b = std::make_shared<UIView>(CGRectMake(50, 20, 100, 40));
  row->addSubview(a);
  row->addSubview(b);
  // The cover is as large as the row and is added last, so it receives the touches meant for the
  // views beneath and has to work out which one was hit.
  auto cover = QMLongPressView::create(CGRectMake(0, 0, 320, 80));
  cover->setTag(4);
  cover->setDelegate(taps);
  cover->setPassthroughViews({a, b});
  row->addSubview(cover);
  ui.window().addSubview(row);
  // In the row this is (70, 35). The first view spans x 10 to 110 and y 10 to 50, the second x 50
  // to 150 and y 20 to 60, so both contain it. The second lies on top, yet the order of the
  // passthrough list decides and index 0 is reported.
  ui.tap(CGPointMake(70, 135));
  ui.advance(0.3);
  ASSERT_EQ(taps->hits.size(), 1u);
  EXPECT_EQ(taps->hits[0], (std::pair<int64_t, size_t>{4, 0}));
  EXPECT_EQ(taps->last, a.get());
  // In the row this is (300, 70), outside both views, so it counts as a tap on the content and
  // reports the cover's own tag.
  ui.tap(CGPointMake(300, 170));
  ui.advance(0.3);
  EXPECT_EQ(taps->contents, std::vector<int64_t>{4});
}

TEST_F(TextWidgetsTest, LinkedTextWaitsForTheCompositionAndColoursAMentionsFirstOccurrence) {
  const UIColor blue = UIColor::colorWithRed(0, 0.6, 1);
  const UIColor black = UIColor::blackColor();
  const NSAttributes common{{NSForegroundColorAttributeName, black}};
  const NSAttributes mention{{NSForegroundColorAttributeName, blue}};
  // The pattern takes the trailing spaces and commas along with the name. In the text set below,
  // the first match covers characters 3 to 6 and the second starts at 10.
  const Regex mentions("(@\\w+[\\s,，]*)");
  auto view = std::make_shared<LinkedTextView>(CGRectMake(10, 100, 300, 100));
  ui.window().addSubview(view);
  view->setCommonAttributes(common);
  view->setText("你好 @周九 再说 @周九 ");
  // Gives no value when the character has no colour or the attribute holds another type. Such a
  // result also compares as different from blue.
  auto colourAt = [&](size_t index) {
    const NSAttributedString text = view->attributedText();
    const NSAttributeValue* value = text.attributeAtIndex(NSForegroundColorAttributeName, index);
    return value && std::holds_alternative<UIColor>(*value) ? std::optional<UIColor>(std::get<UIColor>(*value))
                                                             : std::nullopt;
  };
  UITextInputMode::setCurrentPrimaryLanguage("zh-Hans");
  ASSERT_TRUE(view->becomeFirstResponder());
  // Marked text is input still being composed. Changing attributes at this moment could disturb
  // it, so the linking call has to leave the text alone until it is unmarked.
  view->setMarkedText("zhou");
  view->linkStringsWithRegEx(mentions, mention, mention, [] {}, true);
  EXPECT_NE(colourAt(3), blue) << "nothing while composing";
  view->unmarkText();
  view->linkStringsWithRegEx(mentions, mention, mention, [] {}, true);
  EXPECT_EQ(colourAt(3), blue);
  EXPECT_EQ(colourAt(0), black);
  // Both matches have the same text, and looking that text up finds the one at 3 each time, so
  // index 11 in the second mention keeps the common colour.
  EXPECT_EQ(colourAt(11), black) << "the repeated mention colours its first occurrence only";
  EXPECT_FALSE(view->isScrollEnabled());
  view->linkString("再说", mention, std::nullopt, [] {}, false);
  EXPECT_EQ(colourAt(8), black) << "without highlighted attributes nothing changes";
  view->resignFirstResponder();
}
