// Draws the me page's pictures into resources/images/ at scale 2: the about
// screen's logo (an open book on a blue rounded square), the settings' colour
// mark and brightness slider (tracks and thumb), the message centre's channel
// marker and login placeholder, the feedback conversation's square bubbles,
// avatars, failure mark and camera button, and the guide pages (heads, texts, dots,
// back button, the full-screen guide and the two hints) and the me page's row
// icons and its counters' star:
//   build/bin/me_images <resources folder>
#include <cmath>
#include <string>

#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::strokeCross;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

// The book is mirrored about x = 35, the middle of the 70-point picture: the left page runs from x
// = 14 to 33 and the right one from 37 to 56, so a 4-point strip of the tile shows between them as
// the spine. Move a point on one page and its partner at 70 - x has to move too.
void meAboutLogo(CGContext& c) {
  fillRoundedRect(c, UIColor::colorWithRGB255(14, 111, 231), CGRectMake(1, 1, 68, 68), 14);
  const UIColor white = UIColor::whiteColor();
  fillPolygon(c, white, {CGPointMake(14, 22), CGPointMake(33, 26), CGPointMake(33, 52), CGPointMake(14, 48)});
  fillPolygon(c, white, {CGPointMake(37, 26), CGPointMake(56, 22), CGPointMake(56, 48), CGPointMake(37, 52)});
  const UIColor blue = UIColor::colorWithRGB255(120, 170, 240);
  // The text lines drop 2 points towards the spine over 11 points of width, close to the 4 in 19
  // of the page edges, so they look printed on the slanted pages.
  for (CGFloat y : {31.0, 37.0, 43.0}) {
    strokeRoundLine(c, blue, 1.4, {CGPointMake(18, y - 2), CGPointMake(29, y)});
    strokeRoundLine(c, blue, 1.4, {CGPointMake(41, y), CGPointMake(52, y - 2)});
  }
}

// A white tick in the corner of a 23 x 23 colour button.
void meStyleMark(CGContext& c) {
  strokeRoundLine(c, UIColor::whiteColor(), 2.4, {CGPointMake(5, 12), CGPointMake(10, 17), CGPointMake(18, 7)});
}

// The corner radius of 2 is half the 4-point height, which turns both ends into half circles. Both
// slider tracks come from here and differ in colour alone.
void meTrack(CGContext& c, const UIColor& colour) { fillRoundedRect(c, colour, CGRectMake(0, 0, 20, 4), 2); }

// The white disc is one point smaller on each side and goes on second, leaving a 1-point grey rim.
// In the other order the grey disc would cover it.
void meThumb(CGContext& c) {
  picture_shapes::fillDisc(c, UIColor::colorWithRGB255(178, 178, 178), CGRectMake(1, 1, 22, 22));
  picture_shapes::fillDisc(c, UIColor::whiteColor(), CGRectMake(2, 2, 20, 20));
}

// A square bubble, 50 x 36, with its tail near the top of the side it comes from.
void meSquareBubble(CGContext& c, bool outgoing, const UIColor& colour) {
  // Each tail starts one point inside the body, at x = 43 against a body ending at 44, so that no
  // seam shows between the two fills. The incoming bubble is the same shape mirrored, with x
  // becoming 50 - x: the tip at 50 moves to 0.
  if (outgoing) {
    fillRoundedRect(c, colour, CGRectMake(0, 0, 44, 36), 6);
    fillPolygon(c, colour, {CGPointMake(43, 7), CGPointMake(50, 12), CGPointMake(43, 17)});
  } else {
    fillRoundedRect(c, colour, CGRectMake(6, 0, 44, 36), 6);
    fillPolygon(c, colour, {CGPointMake(7, 7), CGPointMake(0, 12), CGPointMake(7, 17)});
  }
}

// An avatar: a disc with a person's head and shoulders.
void meAvatar(CGContext& c, const UIColor& disc) {
  picture_shapes::fillDisc(c, disc, CGRectMake(0, 0, 50, 50));
  const UIColor white = UIColor::whiteColor();
  picture_shapes::fillDisc(c, white, CGRectMake(17, 10, 16, 16));
  // The helper is used here to lay down the outline alone; closing it, choosing white and filling
  // it are done by the three calls after it.
  picture_shapes::beginShouldersPath(c, CGPointMake(11, 40), CGPointMake(25, 28), 6, 4);
  c.closePath();
  c.setFillColor(white);
  c.fillPath();
}

// The desk: a disc with an open book.
void meDeskAvatar(CGContext& c) {
  // The disc has the same box as in meAvatar, so the two sides of a conversation get avatars of
  // equal size. The book is mirrored about the disc's centre, x = 25.
  picture_shapes::fillDisc(c, UIColor::colorWithRGB255(14, 111, 231), CGRectMake(0, 0, 50, 50));
  const UIColor white = UIColor::whiteColor();
  fillPolygon(c, white, {CGPointMake(11, 16), CGPointMake(24, 19), CGPointMake(24, 36), CGPointMake(11, 33)});
  fillPolygon(c, white, {CGPointMake(26, 19), CGPointMake(39, 16), CGPointMake(39, 33), CGPointMake(26, 36)});
}

// An exclamation mark on a red disc. The dot is centred on the stem at x = 11 (9.6 + 1.4) and
// starts at y = 14.6, below the stem's end at 12.5, so the two stay apart.
void meFailMark(CGContext& c) {
  picture_shapes::fillDisc(c, UIColor::colorWithRGB255(230, 70, 60), CGRectMake(1, 1, 20, 20));
  const UIColor white = UIColor::whiteColor();
  strokeRoundLine(c, white, 2.4, {CGPointMake(11, 6), CGPointMake(11, 12.5)});
  picture_shapes::fillDisc(c, white, CGRectMake(9.6, 14.6, 2.8, 2.8));
}

void meCamera(CGContext& c) {
  const UIColor grey = UIColor::colorWithRGB255(120, 124, 130);
  fillRoundedRect(c, grey, CGRectMake(1, 7, 26, 18), 3);
  // The hump's base lies at y = 8, one point below the top of the body, so both grey shapes merge
  // into one outline.
  fillPolygon(c, grey, {CGPointMake(8, 8), CGPointMake(11, 3), CGPointMake(17, 3), CGPointMake(20, 8)});
  // The lens is a white disc with a smaller grey one on top, both centred on (14, 16), the middle
  // of the body. Radii of 6 and 3.5 leave a white ring 2.5 points wide.
  picture_shapes::fillDisc(c, UIColor::whiteColor(), CGRectMake(8, 10, 12, 12));
  picture_shapes::fillDisc(c, grey, CGRectMake(10.5, 12.5, 7, 7));
}

// The empty message box of the login placeholder: an envelope.
void meMessagePlaceholder(CGContext& c) {
  const UIColor grey = UIColor::colorWithRGB255(170, 178, 190);
  fillRoundedRect(c, grey, CGRectMake(6, 18, 68, 46), 6);
  // The flap is a line in a lighter grey over the filled box; its lowest point is at x = 40, the
  // middle of the envelope.
  strokeRoundLine(c, UIColor::colorWithRGB255(230, 233, 237), 3, {CGPointMake(10, 22), CGPointMake(40, 44), CGPointMake(70, 22)});
}

// One row for each guide page: the title first, then the line below it. Pages are counted from 0,
// and a page must be below 4 before it is used as a row here.
const char* const kMeGuideTitles[4][2] = {
    {"书架随身带", "下载的图书随时随地阅读"},
    {"消息不错过", "图书馆通知与活动一手掌握"},
    {"资源一搜即得", "图书、期刊、报纸统一检索"},
    {"反馈直达馆员", "您的建议我们都会认真回复"},
};

// A guide page's head, 320 x 258: a large disc with the page's own sign.
void meGuideHead(CGContext& c, int page) {
  const UIColor blue = UIColor::colorWithRGB255(14, 111, 231);
  const UIColor light = UIColor::colorWithRGB255(214, 232, 252);
  const UIColor white = UIColor::whiteColor();
  // Both discs are centred on (160, 129), the middle of the 320 x 258 picture. The signs are
  // placed in absolute points over the blue disc, so they do not follow if the discs are moved.
  picture_shapes::fillDisc(c, light, CGRectMake(70, 39, 180, 180));
  picture_shapes::fillDisc(c, blue, CGRectMake(95, 64, 130, 130));
  switch (page) {
    case 0:  // books on a shelf
      // Odd books start 8 points lower and are 8 points shorter, so all four end at y = 154: 96 +
      // 58 for even ones, 104 + 50 for odd ones. The shelf at 158 sticks out 8 points beyond the
      // row on both sides.
      for (int i = 0; i < 4; ++i) fillRoundedRect(c, white, CGRectMake(122 + i * 20, 96 + (i % 2) * 8, 14, 58 - (i % 2) * 8), 2);
      fillRoundedRect(c, white, CGRectMake(114, 158, 92, 5), 2);
      break;
    case 1:  // a message
      fillRoundedRect(c, white, CGRectMake(117, 100, 86, 56), 8);
      // The bubble's tail begins at y = 154, two points above the lower edge at 156, to join it
      // without a gap.
      fillPolygon(c, white, {CGPointMake(132, 154), CGPointMake(132, 170), CGPointMake(148, 154)});
      for (CGFloat y : {116.0, 128.0, 140.0}) strokeRoundLine(c, blue, 3, {CGPointMake(129, y), CGPointMake(191, y)});
      break;
    case 2:  // a magnifier
      picture_shapes::strokeRing(c, white, 8, CGRectMake(120, 92, 56, 56));
      // The handle lies on the 45 degree diagonal through the ring's centre (148, 120): its ends
      // are 22 and 46 points away from it in both x and y.
      strokeRoundLine(c, white, 10, {CGPointMake(170, 142), CGPointMake(194, 166)});
      break;
    default:  // a speech of the desk
      // This branch also takes page 3 and any number outside 0 to 2, so an unknown page still gets
      // a sign.
      picture_shapes::fillDisc(c, white, CGRectMake(134, 88, 52, 52));
      picture_shapes::beginShouldersPath(c, CGPointMake(122, 172), CGPointMake(160, 146), 14, 10);
      c.closePath();
      c.setFillColor(white);
      c.fillPath();
      break;
  }
}

// drawTextInRect takes no context, so this works only while the picture being drawn is the current
// one. The page indexes the title table directly and must be 0 to 3.
void meGuideText(CGContext& c, int page) {
  (void)c;  // the texts are drawn into the current context, which is `c`
  drawTextInRect(kMeGuideTitles[page][0], CGRectMake(0, 4, 320, 28), UIFont::boldSystemFontOfSize(22),
                 UIColor::colorWithRGB255(51, 51, 51), NSLineBreakByClipping, NSTextAlignmentCenter);
  drawTextInRect(kMeGuideTitles[page][1], CGRectMake(0, 38, 320, 20), UIFont::systemFontOfSize(14),
                 UIColor::colorWithRGB255(120, 124, 130), NSLineBreakByClipping, NSTextAlignmentCenter);
}

// The page dots, 320 x 10, the page's own dot blue.
void meGuideDots(CGContext& c, int page, int pages) {
  // A row is 10 points for each dot and 6 for each gap, with no gap after the last one, hence
  // pages * 16 - 6. Four pages give 58, so the row starts at 160 - 29 = 131 and ends at 189,
  // centred on x = 160.
  const CGFloat start = 160 - (pages * 16 - 6) / 2.0;
  // A page outside 0 to pages - 1 matches no dot and leaves the whole row grey.
  for (int i = 0; i < pages; ++i)
    picture_shapes::fillDisc(c, i == page ? UIColor::colorWithRGB255(14, 111, 231) : UIColor::colorWithRGB255(200, 208, 218),
                             CGRectMake(start + i * 16, 0, 10, 10));
}

void meGuideBack(CGContext& c) {
  // The disc and the cross share the centre (31.5, 31.5) of the 63-point picture. The 14 points
  // around the disc are left undrawn.
  picture_shapes::fillDisc(c, UIColor::colorWithWhite(0, 0.25), CGRectMake(14, 14, 35, 35));
  strokeCross(c, UIColor::whiteColor(), 3, CGRectMake(24, 24, 15, 15));
}

// Takes pages 0 to 4, one more than the title table has. The last page borrows the sign of page 0
// through page % 4, has its own title and gets no second line.
void meFullGuide(CGContext& c, int page) {
  picture_shapes::fillVerticalGradient(c, UIColor::colorWithRGB255(14, 111, 231), UIColor::colorWithRGB255(90, 160, 245), 568);
  // The shift moves the head down by 80 points, putting its discs' centre at y = 209. It must be
  // undone before the texts are drawn, since their rectangles count from the top of the whole
  // picture; otherwise the title would land at 460 instead of 380.
  c.saveGState();
  c.translateCTM(0, 80);
  meGuideHead(c, page % 4);
  c.restoreGState();
  const char* title = page == 4 ? "开始使用" : kMeGuideTitles[page % 4][0];
  drawTextInRect(title, CGRectMake(0, 380, 320, 34), UIFont::boldSystemFontOfSize(26), UIColor::whiteColor(),
                 NSLineBreakByClipping, NSTextAlignmentCenter);
  // This check also keeps page 4 from reading past the end of the title table.
  if (page < 4)
    drawTextInRect(kMeGuideTitles[page][1], CGRectMake(0, 424, 320, 22), UIFont::systemFontOfSize(15),
                   UIColor::colorWithWhite(1, 0.85), NSLineBreakByClipping, NSTextAlignmentCenter);
}

// A hint: a white arrow and its words on the dark overlay.
void meHint(CGContext& c, bool sideways) {
  const UIColor white = UIColor::whiteColor();
  // The sideways hint puts its words below the arrow, down to y = 94, and so needs a picture 100
  // points high. The other one sets them beside a single arrow head, both centred on y = 40, and
  // fits in 80.
  if (sideways) {
    strokeRoundLine(c, white, 4, {CGPointMake(20, 40), CGPointMake(180, 40)});
    strokeRoundLine(c, white, 4, {CGPointMake(36, 26), CGPointMake(20, 40), CGPointMake(36, 54)});
    strokeRoundLine(c, white, 4, {CGPointMake(164, 26), CGPointMake(180, 40), CGPointMake(164, 54)});
    drawTextInRect("左右滑动切换文章", CGRectMake(0, 70, 200, 24), UIFont::systemFontOfSize(17), white,
                   NSLineBreakByClipping, NSTextAlignmentCenter);
  } else {
    strokeRoundLine(c, white, 4, {CGPointMake(40, 22), CGPointMake(20, 40), CGPointMake(40, 58)});
    drawTextInRect("点这里返回首页", CGRectMake(50, 28, 150, 24), UIFont::systemFontOfSize(17), white,
                   NSLineBreakByClipping, NSTextAlignmentLeft);
  }
}

// --- the me page's row icons, 28 x 28: a white sign on a coloured rounded tile ---

void meRowTile(CGContext& c, const UIColor& colour) { fillRoundedRect(c, colour, CGRectMake(2, 2, 24, 24), 6); }

// A five-pointed star inside the box centred on (cx, cy).
void meStar(CGContext& c, const UIColor& colour, CGFloat cx, CGFloat cy, CGFloat outer) {
  // The inner radius sets how deep the notches are: a larger factor makes a fatter star, a smaller
  // one thinner points.
  const CGFloat inner = outer * 0.42;
  CGPoint p[10];
  for (int i = 0; i < 10; ++i) {
    // The corners are 36 degrees apart, starting straight up because y grows downwards here. Even
    // ones lie on the outer circle, odd ones on the inner. With centre (14, 14.8) and outer 8,
    // p[0] is (14, 6.8) and p[1] is about (15.97, 12.08).
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const CGFloat r = i % 2 == 0 ? outer : inner;
    p[i] = CGPointMake(cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  // The points are written out because the polygon is passed as a braced list. Another number of
  // points means changing the array, the loop, the angle step and this list together.
  fillPolygon(c, colour, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]});
}

void meIconPrivacy(CGContext& c) {
  meRowTile(c, UIColor::colorWithRGB255(74, 144, 226));
  const UIColor white = UIColor::whiteColor();
  // The ring becomes a padlock's bow once the body, drawn after it from y = 12, hides its lower
  // part. The keyhole is a disc in the tile's colour, which must stay equal to the one given to
  // meRowTile.
  picture_shapes::strokeRing(c, white, 2, CGRectMake(10, 7, 8, 9));
  fillRoundedRect(c, white, CGRectMake(8, 12, 12, 10), 2);
  picture_shapes::fillDisc(c, UIColor::colorWithRGB255(74, 144, 226), CGRectMake(12.5, 15, 3, 3));
}

void meIconPassword(CGContext& c) {
  meRowTile(c, UIColor::colorWithRGB255(245, 166, 35));
  const UIColor white = UIColor::whiteColor();
  picture_shapes::strokeRing(c, white, 2.2, CGRectMake(7, 8, 8, 8));
  strokeRoundLine(c, white, 2.2, {CGPointMake(14, 14), CGPointMake(21, 21)});
  // The key's tooth starts on the shaft at (18, 18) and leaves it at a right angle.
  strokeRoundLine(c, white, 2.2, {CGPointMake(18, 18), CGPointMake(20, 16)});
}

void meIconClearCache(CGContext& c) {
  meRowTile(c, UIColor::colorWithRGB255(80, 190, 120));
  const UIColor white = UIColor::whiteColor();
  strokeRoundLine(c, white, 2, {CGPointMake(8, 9), CGPointMake(20, 9)});
  strokeRoundLine(c, white, 2, {CGPointMake(12, 7), CGPointMake(16, 7)});
  // The bin narrows from 9 points at the top to 7 at the bottom, centred on x = 14, and starts
  // below the lid line so that a strip of tile parts them.
  fillPolygon(c, white, {CGPointMake(9.5, 11), CGPointMake(18.5, 11), CGPointMake(17.5, 21), CGPointMake(10.5, 21)});
}

void meIconAbout(CGContext& c) {
  meRowTile(c, UIColor::colorWithRGB255(120, 132, 150));
  const UIColor white = UIColor::whiteColor();
  picture_shapes::fillDisc(c, white, CGRectMake(12.5, 7, 3, 3));
  strokeRoundLine(c, white, 2.6, {CGPointMake(14, 12.5), CGPointMake(14, 20.5)});
}

void meIconFavourite(CGContext& c) {
  meRowTile(c, UIColor::colorWithRGB255(236, 88, 88));
  // The centre sits 0.8 below the tile's middle because a star reaches further up than down: 8
  // points up, but only about 6.5 to its two lower tips. It then spans about 6.8 to 21.3, which
  // looks centred on 14.
  meStar(c, UIColor::whiteColor(), 14, 14.8, 8);
}

void meIconMessage(CGContext& c) {
  meRowTile(c, UIColor::colorWithRGB255(14, 111, 231));
  const UIColor white = UIColor::whiteColor();
  fillRoundedRect(c, white, CGRectMake(7, 9, 14, 10), 1.5);
  // The flap is drawn in the tile's colour and so reads as a cut through the white envelope;
  // change both colours together.
  strokeRoundLine(c, UIColor::colorWithRGB255(14, 111, 231), 1.4,
                  {CGPointMake(8, 10), CGPointMake(14, 15), CGPointMake(20, 10)});
}

void meIconInvite(CGContext& c) {
  meRowTile(c, UIColor::colorWithRGB255(150, 100, 220));
  const UIColor white = UIColor::whiteColor();
  fillRoundedRect(c, white, CGRectMake(6, 9, 16, 10), 2);
  const UIColor tile = UIColor::colorWithRGB255(150, 100, 220);
  // The discs are centred on the left and right edges of the white ticket, x = 6 and x = 22, at
  // half its height. Their inner halves bite notches out of it, while the outer halves vanish
  // against the tile of the same colour.
  picture_shapes::fillDisc(c, tile, CGRectMake(4, 12, 4, 4));
  picture_shapes::fillDisc(c, tile, CGRectMake(20, 12, 4, 4));
  strokeRoundLine(c, tile, 1.2, {CGPointMake(11, 14), CGPointMake(17, 14)});
}

void meIconBorrow(CGContext& c) {
  meRowTile(c, UIColor::colorWithRGB255(30, 170, 180));
  const UIColor white = UIColor::whiteColor();
  fillPolygon(c, white, {CGPointMake(6, 9), CGPointMake(13, 10.5), CGPointMake(13, 21), CGPointMake(6, 19.5)});
  fillPolygon(c, white, {CGPointMake(15, 10.5), CGPointMake(22, 9), CGPointMake(22, 19.5), CGPointMake(15, 21)});
}

void meIconScan(CGContext& c) {
  meRowTile(c, UIColor::colorWithRGB255(250, 140, 60));
  const UIColor white = UIColor::whiteColor();
  // The four corner brackets go clockwise from the top left, each a bent line with 4-point arms on
  // the square from 7 to 21. The scan line crosses at its middle, y = 14.
  strokeRoundLine(c, white, 2, {CGPointMake(7, 11), CGPointMake(7, 7), CGPointMake(11, 7)});
  strokeRoundLine(c, white, 2, {CGPointMake(17, 7), CGPointMake(21, 7), CGPointMake(21, 11)});
  strokeRoundLine(c, white, 2, {CGPointMake(21, 17), CGPointMake(21, 21), CGPointMake(17, 21)});
  strokeRoundLine(c, white, 2, {CGPointMake(11, 21), CGPointMake(7, 21), CGPointMake(7, 17)});
  strokeRoundLine(c, white, 1.6, {CGPointMake(9, 14), CGPointMake(19, 14)});
}

void meIconStudy(CGContext& c) {
  meRowTile(c, UIColor::colorWithRGB255(60, 180, 90));
  const UIColor white = UIColor::whiteColor();
  strokeRoundLine(c, white, 2, {CGPointMake(7, 20), CGPointMake(11, 15), CGPointMake(15, 17), CGPointMake(21, 9)});
  // The disc is centred on (21, 9), the last point of the rising line, and marks its end.
  picture_shapes::fillDisc(c, white, CGRectMake(19, 7, 4, 4));
}

void meIconFeedback(CGContext& c) {
  const UIColor sky = UIColor::colorWithRGB255(70, 170, 240);
  meRowTile(c, sky);
  const UIColor white = UIColor::whiteColor();
  fillRoundedRect(c, white, CGRectMake(6, 7, 16, 11), 3);
  fillPolygon(c, white, {CGPointMake(9, 17), CGPointMake(9, 22), CGPointMake(14, 17)});
  // The dots are centred on y = 12.5, the middle of the bubble without its tail, and use the
  // tile's colour to look like holes.
  for (CGFloat x : {10.0, 14.0, 18.0}) picture_shapes::fillDisc(c, sky, CGRectMake(x - 1.2, 11.3, 2.4, 2.4));
}

void meIconSettings(CGContext& c) {
  const UIColor grey = UIColor::colorWithRGB255(130, 140, 155);
  meRowTile(c, grey);
  const UIColor white = UIColor::whiteColor();
  // Four strokes through the centre, 45 degrees apart, give the gear its eight teeth, as each one
  // sticks out on both sides. The white disc of radius 5.5 then covers the middle and leaves the
  // ends, 7 points out, showing; the grey disc makes the hole and has to come last.
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 4;
    const CGFloat dx = 7 * std::cos(a), dy = 7 * std::sin(a);
    strokeRoundLine(c, white, 3, {CGPointMake(14 - dx, 14 - dy), CGPointMake(14 + dx, 14 + dy)});
  }
  picture_shapes::fillDisc(c, white, CGRectMake(8.5, 8.5, 11, 11));
  picture_shapes::fillDisc(c, grey, CGRectMake(11.5, 11.5, 5, 5));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  // Results are gathered with &=, which does not short-circuit: a picture that fails does not stop
  // the later ones, but the exit code becomes 1.
  bool ok = draw(folder, "about_logo", {70, 70}, meAboutLogo);
  ok &= draw(folder, "style_mark", {23, 23}, meStyleMark);
  ok &= draw(folder, "global_process_on", {20, 4}, [](CGContext& c) { meTrack(c, UIColor::colorWithRGB255(14, 111, 231)); });
  ok &= draw(folder, "global_process_back", {20, 4}, [](CGContext& c) { meTrack(c, UIColor::colorWithRGB255(208, 212, 218)); });
  ok &= draw(folder, "global_progress_thumb", {24, 24}, meThumb);
  // The triangle fills the whole 9 x 3 picture, its tip at the top centre.
  ok &= draw(folder, "global_segment_triangle", {9, 3}, [](CGContext& c) {
    fillPolygon(c, UIColor::whiteColor(), {CGPointMake(0, 3), CGPointMake(4.5, 0), CGPointMake(9, 3)});
  });
  ok &= draw(folder, "user_center_default_message", {80, 80}, meMessagePlaceholder);
  // The picture preview's bottom bar, laid as a pattern: a dark veil 4 x 64 points.
  ok &= draw(folder, "feedback_image_selecte_bottom_bar", {4, 64}, [](CGContext& c) {
    c.setFillColor(UIColor::colorWithRGB255(0, 0, 0, 0.55));
    c.fillRect(CGRectMake(0, 0, 4, 64));
  });
  // The bubble size passed to draw must stay 50 x 36, as meSquareBubble places its body and tail
  // in fixed points. The selected variants below use darker shades of these two colours.
  const UIColor outgoing = UIColor::colorWithRGB255(214, 232, 252);
  const UIColor incoming = UIColor::colorWithRGB255(14, 111, 231);
  ok &= draw(folder, "bubble-square-outgoing", {50, 36}, [&](CGContext& c) { meSquareBubble(c, true, outgoing); });
  ok &= draw(folder, "bubble-square-incoming", {50, 36}, [&](CGContext& c) { meSquareBubble(c, false, incoming); });
  ok &= draw(folder, "bubble-square-outgoing-selected", {50, 36},
             [](CGContext& c) { meSquareBubble(c, true, UIColor::colorWithRGB255(170, 200, 240)); });
  ok &= draw(folder, "bubble-square-incoming-selected", {50, 36},
             [](CGContext& c) { meSquareBubble(c, false, UIColor::colorWithRGB255(10, 80, 170)); });
  ok &= draw(folder, "outgoing", {50, 50}, [](CGContext& c) { meAvatar(c, UIColor::colorWithRGB255(160, 168, 180)); });
  ok &= draw(folder, "incoming", {50, 50}, meDeskAvatar);
  ok &= draw(folder, "feedback_fail", {22, 22}, meFailMark);
  ok &= draw(folder, "PhotoIcon", {28, 26}, meCamera);
  for (int page = 0; page < 4; ++page) {
    // File names count from 1 while the drawing functions count from 0, so page 0 becomes
    // guide_head_01. The zero in front is fixed text.
    const std::string n = std::to_string(page + 1);
    ok &= draw(folder, "guide_head_0" + n, {320, 258}, [page](CGContext& c) { meGuideHead(c, page); });
    ok &= draw(folder, "guide_text_0" + n, {320, 61}, [page](CGContext& c) { meGuideText(c, page); });
    ok &= draw(folder, "guide_page_0" + n, {320, 10}, [page](CGContext& c) { meGuideDots(c, page, 4); });
  }
  // Five pages here against four above: the fifth is the closing page that meFullGuide treats
  // apart.
  for (int page = 0; page < 5; ++page)
    ok &= draw(folder, "userguide_0" + std::to_string(page + 1), {320, 568}, [page](CGContext& c) { meFullGuide(c, page); });
  ok &= draw(folder, "guide_go_back", {63, 63}, meGuideBack);
  ok &= draw(folder, "helper_back_home", {200, 80}, [](CGContext& c) { meHint(c, false); });
  ok &= draw(folder, "helper_left_right_change_page", {200, 100}, [](CGContext& c) { meHint(c, true); });
  ok &= draw(folder, "user_center_setting_pwd", {28, 28}, meIconPrivacy);
  ok &= draw(folder, "user_center_setting", {28, 28}, meIconPassword);
  ok &= draw(folder, "user_center_clearcache", {28, 28}, meIconClearCache);
  ok &= draw(folder, "user_center_about", {28, 28}, meIconAbout);
  ok &= draw(folder, "user_center_favorite", {28, 28}, meIconFavourite);
  ok &= draw(folder, "user_center_message", {28, 28}, meIconMessage);
  ok &= draw(folder, "user_center_invite", {28, 28}, meIconInvite);
  ok &= draw(folder, "user_center_borrow", {28, 28}, meIconBorrow);
  ok &= draw(folder, "user_center_scan", {28, 28}, meIconScan);
  ok &= draw(folder, "user_center_study", {28, 28}, meIconStudy);
  ok &= draw(folder, "user_center_feedback", {28, 28}, meIconFeedback);
  ok &= draw(folder, "user_center_settings", {28, 28}, meIconSettings);
  // The star stands alone with no tile behind it, so it can be larger than in the row icon. Its
  // centre is again lowered, to 15, to balance its shorter reach downwards.
  ok &= draw(folder, "user_star", {28, 28}, [](CGContext& c) { meStar(c, UIColor::colorWithRGB255(250, 190, 40), 14, 15, 11); });
  return ok ? 0 : 1;
}
