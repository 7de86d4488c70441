/*
 * Holds fonts, text measuring, layouts, attributed strings and labels against each other: the
 * sizes sizeWithFont gives are compared with those of TextLayout, and the lines of a layout with
 * the rows of ink in a label's picture. Whether a layout was reused is told by object identity,
 * not by equal sizes. The layout cache is shared between tests, so those that depend on its state
 * clear it or switch it off first, and a test that switches it off switches it on again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewRendering.h"

namespace {
const char* kChinese = "这是一段需要折行显示的中文文字，用来检查测量的结果是否稳定不变。";

UIFontPtr appFont(CGFloat size) { return UIFont::fontWithName("PingFangSC-Light", size); }

// Bands of rows that hold ink, top to bottom: one per drawn line of text.
int inkBands(const UIImage& image) {
  int bands = 0;
  // Remembers whether the row above held ink, so a band counts once, at its first row: blank, ink,
  // ink, blank, ink gives 2. Lines are told apart by the blank rows between them; two lines whose
  // ink touched would count as one.
  bool inBand = false;
  for (int y = 0; y < image.pixelHeight(); ++y) {
    bool ink = false;
    // A row is left at its first inked pixel. Alpha of 40 or less counts as blank, so the faint
    // edges of glyphs neither start a band nor join two.
    for (int x = 0; x < image.pixelWidth() && !ink; ++x) ink = image.pixelAt(x, y).a > 40;
    if (ink && !inBand) ++bands;
    inBand = ink;
  }
  return bands;
}
}  // namespace

TEST(UIFont, ResolvesPinnedFaces) {
  struct Case {
    const char* face;
    const char* family;
    bool bold;
  };
  for (auto c : {Case{"PingFangSC-Light", "Noto Sans CJK SC", false}, Case{"HelveticaNeue", "Liberation Sans", false},
                 Case{"HelveticaNeue-Bold", "Liberation Sans", true}, Case{"STHeitiSC-Light", "Noto Sans CJK SC", false},
                 Case{"TimesNewRomanPSMT", "Liberation Serif", false}}) {
    auto f = UIFont::fontWithName(c.face, 14);
    // A null font ends the test here, because the checks below dereference it.
    ASSERT_TRUE(f) << c.face;
    EXPECT_EQ(f->familyName(), c.family) << c.face;
    EXPECT_EQ(f->isBold(), c.bold) << c.face;
    EXPECT_NEAR(f->lineHeight(), f->ascender() - f->descender() + f->leading(), 1e-9);
    EXPECT_GT(f->lineHeight(), 14) << c.face;
  }
  // An unknown name gives null, not a substitute face, so a caller has to check the result before
  // using it.
  EXPECT_EQ(UIFont::fontWithName("NoSuchFace-Regular", 14), nullptr);
  EXPECT_EQ(UIFont::systemFontOfSize(16)->familyName(), "Noto Sans CJK SC");
  EXPECT_TRUE(UIFont::boldSystemFontOfSize(16)->isBold());
  EXPECT_EQ(UIFont::systemFontOfSize(16)->fontWithSize(20)->pointSize(), 20);
}

TEST(Text, ChineseMeasurementIsPinnedAndMatchesTheDrawing) {
  auto font = appFont(14);
  // With the cache empty and off, the second measurement cannot be answered from the first, so
  // their equality shows that laying out afresh is repeatable. The third runs with the cache on
  // and has to agree with both.
  TextLayout::clearCache();
  TextLayout::setCacheEnabled(false);
  CGSize first = sizeWithFont(kChinese, font, {182, MAXFLOAT});
  CGSize second = sizeWithFont(kChinese, font, {182, MAXFLOAT});
  TextLayout::setCacheEnabled(true);
  CGSize cached = sizeWithFont(kChinese, font, {182, MAXFLOAT});
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, cached);
  // Pinned fonts: three lines of 14-point Noto Sans CJK SC, the same on every machine.
  EXPECT_EQ(first.height, std::ceil(3 * font->lineHeight()));
  EXPECT_LE(first.width, 182);

  // The label is exactly as wide as the constraint and as high as the measured result, so drawing
  // has to break the text as measuring did for all the lines to fit.
  auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 182, first.height));
  label->setFont(font);
  // Zero sets no limit on the number of lines; with a limit of one the three measured lines could
  // not all be drawn.
  label->setNumberOfLines(0);
  label->setText(kChinese);
  auto image = UIViewSnapshot(*label, 2);
  auto layout = label->layoutForBounds(label->bounds(), 0);
  EXPECT_EQ(layout->lineCount(), 3u);
  EXPECT_EQ(inkBands(*image), static_cast<int>(layout->lineCount()));
}

TEST(Text, WrappingModesAndLimits) {
  auto font = appFont(14);
  std::string latin = "The quick brown fox jumps over the lazy dog again and again";
  CGFloat line = font->lineHeight();
  CGSize one = sizeWithFont(latin, font);
  EXPECT_EQ(one.height, std::ceil(line));
  // Whole lines only within the constrained height.
  CGSize two = sizeWithFont(latin, font, {100, line * 2.5});
  // Room for 2.5 lines holds two, and the result is the height of those two rounded up, not the
  // height that was offered.
  EXPECT_EQ(two.height, std::ceil(2 * line));
  // One-line measuring (without the line-fragment origin option).
  CGRect single = boundingRectWithSize(latin, {MAXFLOAT, 44}, 0, {{NSFontAttributeName, font}});
  CGRect wrapped = boundingRectWithSize(latin, {100, MAXFLOAT}, NSStringDrawingUsesLineFragmentOrigin,
                                        {{NSFontAttributeName, font}});
  // boundingRectWithSize keeps fractions where sizeWithFont rounds up, so the height is compared
  // with the line height itself here and with its ceiling above. The widths may differ by that
  // rounding, hence the tolerance of one point.
  EXPECT_NEAR(single.size.height, line, 0.01);
  EXPECT_NEAR(single.size.width, one.width, 1);
  EXPECT_GT(wrapped.size.height, 2 * line);
  EXPECT_EQ(sizeWithFont("", font), CGSizeZero);
}

TEST(Text, TruncationModes) {
  auto font = appFont(14);
  std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
  struct Case {
    NSLineBreakMode mode;
    bool keepsStart, keepsEnd;
  };
  for (auto c : {Case{NSLineBreakByTruncatingTail, true, false}, Case{NSLineBreakByTruncatingHead, false, true},
                 Case{NSLineBreakByTruncatingMiddle, true, true}}) {
    TextLayout::Options o;
    o.font = font;
    // Far too narrow for 36 characters at 14 points, so each mode has to cut something.
    o.width = 80;
    o.numberOfLines = 1;
    o.lineBreakMode = c.mode;
    auto layout = TextLayout::make(text, o);
    EXPECT_TRUE(layout->isTruncated()) << c.mode;
    // The extra hundredth only allows for floating-point error; the mark of the cut has to fit
    // within the 80 points too.
    EXPECT_LE(layout->size().width, 80.01) << c.mode;
    ASSERT_EQ(layout->lineCount(), 1u);
    // The character at the left edge tells whether the start survived: index 0 when the tail or
    // the middle is cut, another value when the head is.
    EXPECT_EQ(layout->characterIndexAtPoint({1, layout->lines()[0].origin.y}) == 0, c.keepsStart) << c.mode;
  }
}

// The shared layouts keep a text from its second layout on: one laid out once (a label
// whose text changes every frame) takes no room from those asked for again.
TEST(Text, SharedLayoutsKeepATextAskedForAgain) {
  // Texts seen by earlier tests would count as a first layout, and the first call below might then
  // already be kept.
  TextLayout::clearCache();
  TextLayout::Options o;
  o.width = 200;
  o.font = UIFont::systemFontOfSize(15);
  for (const char* text : {"一次 Once", "Twice 两次"}) {
    // This layout stays held while the next one is made, so two different layouts cannot end up
    // with the same address and pass for one.
    const auto first = TextLayout::make(std::string(text), o);
    const auto second = TextLayout::make(std::string(text), o);
    EXPECT_NE(second, first) << text << ": a text laid out once is not kept";
    EXPECT_EQ(TextLayout::make(std::string(text), o), second) << text << ": kept from its second layout on";
    EXPECT_EQ(second->size(), first->size()) << text;
  }
  TextLayout::clearCache();
  // After the clearing this counts as a first layout again, so the next call returns another
  // object, although the same text was kept a moment ago.
  const auto again = TextLayout::make("Twice 两次", o);
  EXPECT_NE(TextLayout::make("Twice 两次", o), again) << "a cleared cache forgets the texts it saw";
}

TEST(Text, CharacterIndexAtPointAndLineFragments) {
  auto font = appFont(14);
  NSMutableAttributedString text("hello world, 你好世界", {{NSFontAttributeName, font}});
  // The range is a location and a length: characters 6 to 10, the word "world".
  text.addAttribute(NSLinkAttributeName, std::string("http://example.com"), {6, 5});
  TextLayout::Options o;
  // Narrow enough to force a second line, which the checks of l1 below need. No font is set here
  // because the text carries its own as an attribute.
  o.width = 60;
  auto layout = TextLayout::make(text, o);
  ASSERT_GE(layout->lineCount(), 2u);
  const auto& l0 = layout->lines()[0];
  EXPECT_EQ(l0.range.location, 0u);
  EXPECT_NEAR(l0.ascent + l0.descent, font->lineHeight(), 0.5);
  EXPECT_EQ(layout->characterIndexAtPoint({0.5, l0.origin.y}), 0u);
  // A point to the right of the line or below the last one gives NSNotFound, not the nearest
  // character, so a caller has to test for it before using the index.
  EXPECT_EQ(layout->characterIndexAtPoint({500, l0.origin.y}), NSNotFound);
  EXPECT_EQ(layout->characterIndexAtPoint({0.5, 1000}), NSNotFound);
  const auto& l1 = layout->lines()[1];
  // One point inside the second line the hit is the first character of that line's range: indexes
  // count through the whole text and do not start again on each line.
  size_t index = layout->characterIndexAtPoint({l1.origin.x + 1, l1.origin.y});
  EXPECT_EQ(index, l1.range.location);
  NSRange link;
  // Index 7 is in the middle of the link, yet the range returned is the whole link, from 6 and 5
  // long, not just the part from 7 on.
  ASSERT_TRUE(text.attributeAtIndex(NSLinkAttributeName, 7, &link));
  EXPECT_EQ(link, NSMakeRange(6, 5));
}

TEST(AttributedString, RunsStayMaximalAndCountUtf16) {
  NSMutableAttributedString s("a😀b");
  EXPECT_EQ(s.length(), 4u);  // the emoji is two units
  s.addAttribute("k", 1.0, {1, 2});
  // The units are a at 0, the emoji at 1 and 2, and b at 3. Only the emoji carries the attribute,
  // so it cannot merge with either neighbour.
  ASSERT_EQ(s.runs().size(), 3u);
  EXPECT_EQ(s.substring({1, 2}), "😀");
  s.addAttribute("k", 1.0, {0, 1});
  EXPECT_EQ(s.runs().size(), 2u);  // equal neighbours merge
  NSRange r;
  // The range handed back is that of the whole run holding the index: a and the emoji now form one
  // run of three units.
  s.attributesAtIndex(0, &r);
  EXPECT_EQ(r, NSMakeRange(0, 3));
  s.replaceCharactersInRange({3, 1}, "xyz");
  EXPECT_EQ(s.string(), "a😀xyz");
  s.deleteCharactersInRange({0, 1});
  EXPECT_EQ(s.string(), "😀xyz");
  // After the edits the emoji still carries the attribute and "xyz" does not, which makes two
  // runs. In reverse the later run is visited first, so the one at location 0 comes last.
  std::vector<NSRange> reversed;
  s.enumerateAttributesInRange({0, s.length()}, NSAttributedString::Reverse,
                               [&](const NSAttributes&, NSRange range, bool&) { reversed.push_back(range); });
  ASSERT_EQ(reversed.size(), 2u);
  EXPECT_EQ(reversed.back().location, 0u);
}

TEST(Text, MeasuresOnSeveralThreadsAtOnce) {
  // Fonts made and texts measured on workers while the main thread does the same.
  std::vector<std::thread> workers;
  std::atomic<int> done{0};
  // Sized before the threads start and never resized. Each worker writes only its own element and
  // the main thread reads after joining, so the vector needs no lock.
  std::vector<CGFloat> heights(4);
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([t, &done, &heights] {
      for (int i = 0; i < 50; ++i) {
        // The face depends on the thread and the size runs from 10 to 16, so threads ask for the
        // same font and for different ones at the same time.
        auto font = UIFont::fontWithName(t % 2 ? "HelveticaNeue" : "PingFangSC-Light", 10 + (i % 7));
        heights[t] = sizeWithFont(kChinese, font, {182, MAXFLOAT}).height;
      }
      ++done;
    });
  }
  for (int i = 0; i < 50; ++i) sizeWithFont(kChinese, UIFont::systemFontOfSize(9 + i % 5), {100, MAXFLOAT});
  for (auto& w : workers) w.join();
  EXPECT_EQ(done.load(), 4);
  EXPECT_GT(heights[0], 0);
}

TEST(Text, AlignmentPlacesEachLineWithinTheWidth) {
  auto font = appFont(14);
  struct Case {
    NSTextAlignment alignment;
    double share;  // of the free space left of the line
  };
  for (auto c : {Case{NSTextAlignmentLeft, 0}, Case{NSTextAlignmentCenter, 0.5}, Case{NSTextAlignmentRight, 1},
                 Case{NSTextAlignmentNatural, 0}}) {
    TextLayout::Options o;
    o.font = font;
    o.width = 200;
    o.alignment = c.alignment;
    auto layout = TextLayout::make("短行", o);
    ASSERT_EQ(layout->lineCount(), 1u);
    const auto& line = layout->lines()[0];
    EXPECT_NEAR(line.origin.x, (200 - line.width) * c.share, 1e-6) << c.alignment;
  }
}

// Rows measure single lines without keeping a layout: the sizes are those of the
// single-line layout that draws the text, whatever was measured before and on
// whichever thread.
TEST(Text, OneLineSizesAreThoseOfTheSingleLineLayout) {
  const std::vector<std::string> texts = {"Library news", kChinese, "读书会 Reading club 2026", "  leading blanks",
                                          "two\nparagraphs", "مرحبا بالعالم", "emoji 📚 books", "x"};
  // The null entry means the default font, which measuring and layout have to choose alike.
  const std::vector<UIFontPtr> fonts = {appFont(16), appFont(12), UIFont::boldSystemFontOfSize(15),
                                        UIFont::fontWithName("HelveticaNeue", 13), nullptr};
  auto expected = [](const std::string& text, const UIFontPtr& font) {
    TextLayout::Options o;
    o.font = font;
    o.wraps = false;
    return TextLayout::make(text, o)->size();
  };
  for (const auto& font : fonts) {
    for (const auto& text : texts) {
      const CGSize layout = expected(text, font);
      const CGSize measured = TextLayout::oneLineSize(text, font);
      EXPECT_DOUBLE_EQ(measured.width, layout.width) << text << " in " << (font ? font->fontName() : "default");
      EXPECT_DOUBLE_EQ(measured.height, layout.height) << text;
      // sizeWithFont rounds up to whole points. Taking 1e-9 off first keeps a width of
      // 42.0000000001 at 42, where a plain ceiling would give 43.
      EXPECT_EQ(sizeWithFont(text, font), CGSizeMake(std::ceil(layout.width - 1e-9), std::ceil(layout.height - 1e-9)));
    }
  }
  EXPECT_EQ(TextLayout::oneLineSize("", appFont(16)), CGSizeZero);

  // The workers only count differences; the single check on the count runs on the main thread once
  // they have been joined.
  std::atomic<int> mismatches{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 3; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < 60; ++i) {
        // Five fonts and eight texts share no factor, so the 60 steps of a thread meet all 40
        // pairs. Adding t gives each thread another font for the same text at the same step.
        const auto& font = fonts[static_cast<size_t>(t + i) % fonts.size()];
        const auto& text = texts[static_cast<size_t>(i) % texts.size()];
        if (TextLayout::oneLineSize(text, font) != expected(text, font)) ++mismatches;
      }
    });
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(mismatches.load(), 0);
}

// A label keeps the layout it drew with until its text, font or size change, so a
// frame that redraws it lays nothing out again (the shared layout cache off shows it:
// a kept layout is the same object). A plain text's colour is given when it is drawn:
// its layout carries no colour, and a new colour or state still shows in the picture.
TEST(Label, KeepsItsLayoutUntilWhatItShowsChanges) {
  TextLayout::setCacheEnabled(false);
  UILabel label(CGRectMake(0, 0, 200, 30));
  label.setText("渡口 Row 1");
  const CGRect bounds = label.bounds();
  auto first = label.layoutForBounds(bounds, 1);
  EXPECT_EQ(label.layoutForBounds(bounds, 1), first);
  // Another width needs another layout. The first is still held, so the two pointers belong to two
  // live objects.
  EXPECT_NE(label.layoutForBounds(CGRectMake(0, 0, 120, 30), 1), first);
  // The runs are tested first, so index 0 is looked up only when there is a run to find there.
  EXPECT_TRUE(first->text().runs().empty() ||
              first->text().attributeAtIndex(NSForegroundColorAttributeName, 0, nullptr) == nullptr);

  // The most covered pixel of the label's picture alone.
  auto ink = [](UILabel& l) {
    auto picture = UIViewSnapshot(l, 1);
    UIImage::RGBA best;
    // Only a strictly higher alpha replaces the best pixel, so among equally covered ones the
    // first in row order wins and the choice is repeatable.
    for (int y = 0; y < picture->pixelHeight(); ++y)
      for (int x = 0; x < picture->pixelWidth(); ++x)
        if (picture->pixelAt(x, y).a > best.a) best = picture->pixelAt(x, y);
    return best;
  };
  // A null laysOut marks a change of colour or state, for which only the text of the layout has to
  // stay the same. The shows function judges the most covered pixel before and after the change.
  struct Change {
    const char* what;
    std::function<void(UILabel&)> apply;
    std::function<bool(const TextLayout& before, const TextLayout& after)> laysOut;
    std::function<bool(UIImage::RGBA before, UIImage::RGBA after)> shows;
  };
  const auto anyInk = [](UIImage::RGBA, UIImage::RGBA after) { return after.a > 0; };
  const std::vector<Change> changes = {
      {"text", [](UILabel& l) { l.setText("渡口 Row 2"); },
       [](const TextLayout& a, const TextLayout& b) { return a.text().string() != b.text().string(); }, anyInk},
      {"font", [](UILabel& l) { l.setFont(UIFont::systemFontOfSize(24)); },
       [](const TextLayout& a, const TextLayout& b) { return b.size().height > a.size().height; }, anyInk},
      {"colour", [](UILabel& l) { l.setTextColor(UIColor::redColor()); }, nullptr,
       [](UIImage::RGBA a, UIImage::RGBA b) { return a.r < 128 && b.r > 200 && b.g < 60 && b.b < 60; }},
      {"highlighted", [](UILabel& l) {
         l.setHighlightedTextColor(UIColor::blueColor());
         l.setHighlighted(true);
       }, nullptr, [](UIImage::RGBA a, UIImage::RGBA b) { return a.b < 60 && b.b > 200 && b.r < 60; }},
      {"enabled", [](UILabel& l) { l.setEnabled(false); }, nullptr,
       [](UIImage::RGBA a, UIImage::RGBA b) { return b.a > 0 && b.a < a.a * 0.6 && b.b > b.r; }},
  };
  // The changes pile up on one label in the order of the table: the highlight is compared with red
  // text, and the disabled state with blue, which is why its check still expects more blue than
  // red. Reordering the table would break these expectations.
  for (const Change& change : changes) {
    auto before = label.layoutForBounds(bounds, 1);
    const UIImage::RGBA inkBefore = ink(label);
    change.apply(label);
    auto after = label.layoutForBounds(bounds, 1);
    if (change.laysOut) {
      EXPECT_TRUE(change.laysOut(*before, *after)) << change.what;
    } else {
      EXPECT_EQ(after->text().string(), before->text().string()) << change.what;
    }
    // The layout asked for after the change is kept in its turn: a second request returns the same
    // object.
    EXPECT_EQ(label.layoutForBounds(bounds, 1), after) << change.what;
    const UIImage::RGBA inkAfter = ink(label);
    EXPECT_TRUE(change.shows(inkBefore, inkAfter))
        << change.what << ": ink " << int(inkAfter.r) << "," << int(inkAfter.g) << "," << int(inkAfter.b) << ","
        << int(inkAfter.a) << " after " << int(inkBefore.r) << "," << int(inkBefore.g) << "," << int(inkBefore.b)
        << "," << int(inkBefore.a);
  }
  // The switch outlasts this test, so it is set back for those that follow.
  TextLayout::setCacheEnabled(true);
}
