// Draws the notices' pictures into resources/images/ at scale 2: the title bar's
// read-count button, the receiver chips' delete badge, the attachment panel's
// close button and its source icons, the homework's attachment button, the homework card's arrow:
//   build/bin/notice_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::beginShouldersPath;
using picture_shapes::fillDisc;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokeCross;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor noticeRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// Two people with a tick, 25 x 25: who has read the notice.
void readCountTip(CGContext& c) {
  const UIColor blue = noticeRgb(0, 153, 255);
  fillDisc(c, blue, CGRectMake(6, 3, 8, 8));
  beginShouldersPath(c, {2, 21}, {10, 12.5}, 5, 3);
  c.closePath();
  c.setFillColor(blue);
  c.fillPath();
  fillDisc(c, noticeRgb(255, 255, 255), CGRectMake(12.5, 11.5, 12, 12));
  strokeRing(c, blue, 1.6, CGRectMake(13.3, 12.3, 10.4, 10.4));
  strokeRoundLine(c, blue, 1.6, {{15.8, 17.6}, {17.9, 19.6}, {21.2, 15.4}});
}

// A red disc with a white cross, 18 x 18.
void deleteBadge(CGContext& c) {
  fillDisc(c, noticeRgb(236, 84, 72), CGRectMake(1, 1, 16, 16));
  strokeCross(c, noticeRgb(255, 255, 255), 1.8, CGRectMake(6, 6, 6, 6));
}

// A grey cross on white, 32 x 32.
void closeButton(CGContext& c) {
  fillDisc(c, noticeRgb(255, 255, 255), CGRectMake(0, 0, 32, 32));
  strokeCross(c, noticeRgb(120, 124, 130), 2.2, CGRectMake(10, 10, 12, 12));
}

// A grey plus on white in a round frame, 32 x 32: the homework's attachment button.
void addButton(CGContext& c) {
  fillDisc(c, noticeRgb(255, 255, 255), CGRectMake(0, 0, 32, 32));
  strokeRoundLine(c, noticeRgb(120, 124, 130), 2.2, {{16, 9}, {16, 23}});
  strokeRoundLine(c, noticeRgb(120, 124, 130), 2.2, {{9, 16}, {23, 16}});
}

// A 40 x 40 tile of colour with a white glyph drawn by `glyph`.
template <class Glyph>
void sourceTile(CGContext& c, const UIColor& colour, Glyph glyph) {
  fillRoundedRect(c, colour, CGRectMake(0, 0, 40, 40), 5);
  glyph(c, noticeRgb(255, 255, 255));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "read_count_tip", {25, 25}, readCountTip);
  ok &= draw(folder, "notice_del_flag", {18, 18}, deleteBadge);
  ok &= draw(folder, "res_hw_close", {32, 32}, closeButton);
  ok &= draw(folder, "res_hw_add", {32, 32}, addButton);
  ok &= draw(folder, "chatBar_hw_photo", {40, 40}, [](CGContext& c) {
    sourceTile(c, noticeRgb(92, 184, 122), [](CGContext& g, const UIColor& w) {
      roundPen(g, w, 2);
      g.strokeRect(CGRectMake(9, 11, 22, 18));
      strokeRoundLine(g, w, 2, {{11, 27}, {18, 19}, {23, 24}, {26, 21}, {30, 27}});
      fillDisc(g, w, CGRectMake(23, 14, 4, 4));
    });
  });
  ok &= draw(folder, "chatBar_hw_note", {40, 40}, [](CGContext& c) {
    sourceTile(c, noticeRgb(246, 166, 35), [](CGContext& g, const UIColor& w) {
      roundPen(g, w, 2);
      g.strokeRect(CGRectMake(11, 9, 18, 22));
      strokeRoundLine(g, w, 1.8, {{15, 16}, {25, 16}});
      strokeRoundLine(g, w, 1.8, {{15, 21}, {25, 21}});
      strokeRoundLine(g, w, 1.8, {{15, 26}, {21, 26}});
    });
  });
  ok &= draw(folder, "chatBar_hw_collection", {40, 40}, [](CGContext& c) {
    sourceTile(c, noticeRgb(236, 96, 96), [](CGContext& g, const UIColor& w) {
      strokeRoundLine(g, w, 2, {{20, 9}, {23.2, 16}, {30.5, 16.6}, {25, 21.6}, {26.6, 29}, {20, 25}, {13.4, 29},
                                 {15, 21.6}, {9.5, 16.6}, {16.8, 16}, {20, 9}});
    });
  });
  ok &= draw(folder, "chatBar_hw_vote", {40, 40}, [](CGContext& c) {
    sourceTile(c, noticeRgb(84, 150, 230), [](CGContext& g, const UIColor& w) {
      roundPen(g, w, 2);
      g.strokeRect(CGRectMake(10, 19, 20, 12));
      strokeRoundLine(g, w, 2, {{15, 14}, {19, 18}, {26, 10}});
    });
  });
  ok &= draw(folder, "chatBar_hw_aq", {40, 40}, [](CGContext& c) {
    sourceTile(c, noticeRgb(150, 110, 210), [](CGContext& g, const UIColor& w) {
      strokeRing(g, w, 2, CGRectMake(9, 9, 22, 22));
      strokeRoundLine(g, w, 2, {{16.5, 17}, {17, 14.5}, {20, 13.5}, {23, 14.5}, {23.5, 17}, {20, 20}, {20, 22.5}});
      fillDisc(g, w, CGRectMake(18.8, 25, 2.4, 2.4));
    });
  });
  ok &= draw(folder, "chatBar_hw_work", {40, 40}, [](CGContext& c) {
    sourceTile(c, noticeRgb(46, 180, 190), [](CGContext& g, const UIColor& w) {
      roundPen(g, w, 2);
      g.strokeRect(CGRectMake(11, 10, 18, 21));
      strokeRoundLine(g, w, 2, {{15, 20}, {18.5, 23.5}, {25, 16}});
    });
  });
  // A grey chevron pointing right, 30 x 30: a homework notice's card opens.
  ok &= draw(folder, "res_hw_right", {30, 30}, [](CGContext& c) {
    strokeRoundLine(c, noticeRgb(190, 190, 196), 2.2, {{12, 8}, {19, 15}, {12, 22}});
  });
  return ok ? 0 : 1;
}
