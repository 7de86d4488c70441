#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/internal/PixelBuffers.h"
#include "tests/support/UIDriver.h"

namespace {

// Four pixels a unit: the groups are large enough to take kept buffers.
constexpr int kGroupWidth = 256, kGroupHeight = 192;
constexpr double kGroupScale = 4;

struct GroupCase {
  std::string name;
  std::function<void(cairo_t*)> setUp;  // the target's transform, clip and state
  std::function<void(cairo_t*)> draw;   // what the group holds
  bool kept;                            // drawn in a kept buffer, not Cairo's own group
};

void clipToBoxes(cairo_t* cr, std::vector<std::vector<double>> rects) {
  cairo_new_path(cr);
  for (const auto& r : rects) cairo_rectangle(cr, r[0], r[1], r[2], r[3]);
  cairo_clip(cr);
}

void drawShapes(cairo_t* cr) {
  cairo_set_source_rgba(cr, 0.9, 0.1, 0.2, 0.8);
  cairo_rectangle(cr, 3.25, 2.5, 20, 14);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.1, 0.3, 0.9);
  cairo_arc(cr, 18, 12, 9.5, 0, 2 * M_PI);
  cairo_stroke(cr);
}

// The picture of a background and a group painted at 0.6 over it, the group made by
// Cairo (own) or in a kept buffer; `kept` tells which way pushGroup went.
std::vector<unsigned char> groupPicture(const GroupCase& c, bool own, bool* kept = nullptr) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kGroupWidth, kGroupHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.95, 0.9, 0.8);
  cairo_paint(cr);
  cairo_scale(cr, kGroupScale, kGroupScale);
  c.setUp(cr);
  cairo_pattern_t* drawn = nullptr;
  if (own) {
    cairo_push_group(cr);
    c.draw(cr);
    drawn = cairo_pop_group(cr);
  } else {
    cairo_t* group = ui_internal::pushGroup(cr);
    if (kept) *kept = group != cr;
    c.draw(group);
    drawn = ui_internal::popGroup(cr, group);
  }
  cairo_set_source(cr, drawn);
  cairo_paint_with_alpha(cr, 0.6);
  cairo_pattern_destroy(drawn);
  while (cairo_get_target(cr) != cairo_get_group_target(cr)) {  // the set-up's own groups
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<unsigned char> bytes(data, data + static_cast<size_t>(cairo_image_surface_get_stride(surface)) * kGroupHeight);
  cairo_surface_destroy(surface);
  return bytes;
}

std::shared_ptr<UIView> groupBox(CGRect frame, UIColor color) {
  auto v = std::make_shared<UIView>(frame);
  v->setBackgroundColor(color);
  return v;
}

}  // namespace

// The pixels of a group in a kept buffer are those of Cairo's own group, whatever the
// transform, the clip and the state it starts from.
TEST(PixelBuffers, AGroupInAKeptBufferDrawsWhatCairosOwnGroupDraws) {
  const std::vector<GroupCase> cases = {
      {"a clip of one box at scale 2", [](cairo_t* cr) { clipToBoxes(cr, {{4, 6, 40, 30}}); cairo_scale(cr, 2, 2); },
       drawShapes, true},
      {"a clip of two boxes, moved", [](cairo_t* cr) {
         cairo_translate(cr, 5, 3);
         clipToBoxes(cr, {{0, 0, 20, 20}, {30, 10, 25, 30}});
       }, drawShapes, true},
      {"inside a group of Cairo's own", [](cairo_t* cr) {
         clipToBoxes(cr, {{8, 4, 50, 40}});
         cairo_push_group(cr);
         clipToBoxes(cr, {{10, 5, 40, 36}});
       }, drawShapes, true},
      {"a line width, dashes and an operator set before", [](cairo_t* cr) {
         clipToBoxes(cr, {{0, 0, 64, 48}});
         cairo_set_line_width(cr, 3);
         const double dash[] = {4, 2};
         cairo_set_dash(cr, dash, 2, 1);
         cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
       }, [](cairo_t* cr) {
         cairo_set_source_rgb(cr, 0.2, 0.7, 0.3);
         cairo_rectangle(cr, 6, 6, 40, 30);
         cairo_stroke(cr);
       }, true},
      {"a soft clip (Cairo's group)", [](cairo_t* cr) {
         cairo_arc(cr, 30, 24, 17.3, 0, 2 * M_PI);
         cairo_clip(cr);
       }, drawShapes, false},
      {"no room at all (Cairo's group)", [](cairo_t* cr) { clipToBoxes(cr, {{10, 10, 0, 0}}); }, drawShapes, false},
  };
  for (const GroupCase& c : cases) {
    bool kept = false;
    const auto ours = groupPicture(c, false, &kept);
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_TRUE(ours == groupPicture(c, true)) << c.name;
  }
}

// A translucent and a shadowed view drawn frame after frame take their groups'
// buffers from the first frame's: nothing is allocated again, also when larger
// buffers a screen gone left wait in the pool.
TEST(PixelBuffers, FramesAfterTheFirstAllocateNoGroupBuffer) {
  UIDriver driver;
  ui_internal::releasePixelBuffers();
  std::vector<std::shared_ptr<UIImage>> gone;  // 3.2 MB each
  for (size_t i = 0; i < ui_internal::kKeptBuffersMost; ++i) gone.push_back(UIImage::imageWithPixelSize(900, 900, 2));
  gone.clear();
  ASSERT_EQ(ui_internal::pixelBufferCounts().kept, ui_internal::kKeptBuffersMost);
  auto root = groupBox(CGRectMake(0, 0, 160, 240), UIColor::whiteColor());
  auto half = groupBox(CGRectMake(0, 0, 160, 240), UIColor::blackColor());
  half->setAlpha(0.4);
  root->addSubview(half);
  auto card = groupBox(CGRectMake(20, 20, 100, 150), UIColor::blueColor());
  card->layer().setShadowOpacity(0.5);
  card->layer().setShadowRadius(4);
  half->addSubview(card);
  UIViewSnapshot(*root, 2);
  const size_t made = ui_internal::pixelBufferCounts().made;
  for (int frame = 1; frame <= 5; ++frame) {
    card->setFrame(CGRectMake(20 + frame * 7, 20, 100, 150));
    auto image = UIViewSnapshot(*root, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(ui_internal::pixelBufferCounts().made, made) << "frame " << frame;
  }
  EXPECT_GE(ui_internal::pixelBufferCounts().kept, 2u);
}

// Groups open at once each get a buffer; once they end at most the bound stays, and
// a release gives every one back. A group larger than the bound is not kept.
TEST(PixelBuffers, TheKeptBuffersStayWithinTheirBoundsAndGoWhenReleased) {
  auto drawNested = [](int width, int height, int depth) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    clipToBoxes(cr, {{0, 0, static_cast<double>(width), static_cast<double>(height)}});
    std::vector<cairo_t*> open{cr};
    for (int i = 0; i < depth; ++i) open.push_back(ui_internal::pushGroup(open.back()));
    for (int i = depth; i > 0; --i) cairo_pattern_destroy(ui_internal::popGroup(open[i - 1], open[i]));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  };
  ui_internal::releasePixelBuffers();
  const size_t before = ui_internal::pixelBufferCounts().made;
  drawNested(200, 100, 7);
  auto kept = ui_internal::pixelBufferCounts();
  EXPECT_EQ(kept.made - before, 7u);
  EXPECT_EQ(kept.kept, ui_internal::kKeptBuffersMost);
  EXPECT_LE(kept.keptBytes, ui_internal::kKeptBytesMost);

  ui_internal::releasePixelBuffers();
  EXPECT_EQ(ui_internal::pixelBufferCounts().kept, 0u);
  EXPECT_EQ(ui_internal::pixelBufferCounts().keptBytes, 0u);

  drawNested(2400, 1800, 1);  // 17.3 MB
  EXPECT_EQ(ui_internal::pixelBufferCounts().kept, 0u);
}

// A small shadowed view over a whole screen (a page number over a page) groups only
// where it and its shadow draw, not the screen, and its shadow lies where it did.
TEST(PixelBuffers, AShadowedViewsGroupCoversWhatItDrawsNotTheScreen) {
  UIDriver driver;
  auto root = groupBox(CGRectMake(0, 0, 320, 480), UIColor::whiteColor());
  auto pager = groupBox(CGRectMake(120, 400, 80, 30), UIColor::darkGrayColor());
  pager->layer().setCornerRadius(3);
  pager->layer().setShadowOpacity(1);
  pager->layer().setShadowRadius(0);
  pager->layer().setShadowOffset({0, 6});
  auto label = groupBox(CGRectMake(10, -8, 60, 12), UIColor::redColor());  // over its top edge
  pager->addSubview(label);
  root->addSubview(pager);
  ui_internal::releasePixelBuffers();
  auto image = UIViewSnapshot(*root, 2);
  ASSERT_TRUE(image);
  const auto kept = ui_internal::pixelBufferCounts();
  ASSERT_EQ(kept.kept, 1u);
  EXPECT_LT(kept.keptBytes, 4u * 640 * 960 / 8);  // an eighth of the screen's picture
  using RGBA = UIImage::RGBA;
  auto is = [](RGBA p, RGBA want) {
    return std::abs(p.r - want.r) <= 3 && std::abs(p.g - want.g) <= 3 && std::abs(p.b - want.b) <= 3 && p.a == want.a;
  };
  EXPECT_TRUE(is(image->pixelAt(2 * 160, 2 * 433), {0, 0, 0, 255}));        // the shadow below
  EXPECT_TRUE(is(image->pixelAt(2 * 150, 2 * 395), {255, 0, 0, 255}));      // the label above
  EXPECT_TRUE(is(image->pixelAt(2 * 160, 2 * 438), {255, 255, 255, 255}));  // past the shadow
}

// A picture's buffer, once the picture has gone, is the next picture's of about its
// size (a page after a page), cleared; a much smaller picture takes a buffer of its own.
TEST(PixelBuffers, APictureGoneLendsItsBufferToTheNextOfAboutItsSize) {
  auto drawn = [](CGSize size, UIColor colour, CGFloat part) {
    UIGraphicsBeginImageContextWithOptions(size, false, 2);
    CGContext* context = UIGraphicsGetCurrentContext();
    context->setFillColor(colour);
    context->fillRect(CGRectMake(0, 0, size.width * part, size.height * part));
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
  };
  ui_internal::releasePixelBuffers();
  drawn(CGSizeMake(320, 450), UIColor::redColor(), 1);
  const size_t made = ui_internal::pixelBufferCounts().made;
  auto next = drawn(CGSizeMake(320, 452), UIColor::blueColor(), 0.5);
  EXPECT_EQ(ui_internal::pixelBufferCounts().made, made);
  const auto corner = next->pixelAt(639, 903), inside = next->pixelAt(10, 10);
  EXPECT_EQ(corner.a, 0);  // not the red page's pixels
  EXPECT_EQ(inside.b, 255);

  next.reset();
  auto small = drawn(CGSizeMake(100, 100), UIColor::greenColor(), 1);
  EXPECT_GT(ui_internal::pixelBufferCounts().made, made);
  EXPECT_GE(ui_internal::pixelBufferCounts().kept, 1u);  // the page's, still waiting
  ui_internal::releasePixelBuffers();
  EXPECT_EQ(ui_internal::pixelBufferCounts().kept, 0u);
}
