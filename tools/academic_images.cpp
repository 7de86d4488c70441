// Draws the academic search's pictures into resources/images/ at scale 2: the six
// channel icons of the channel bar, the channel flags of the result rows, the title
// bar's search mark, the default book cover and the media shelf's book tile (its
// stand-by cover and its frame):
//   build/bin/academic_images <resources folder>
#include <string>
#include <utility>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor academicRgb(int r, int g, int b) { return UIColor::colorWithRGB255(r, g, b); }
const UIColor kAcademicBlue = academicRgb(0, 160, 222);
const UIColor kAcademicWhite = academicRgb(255, 255, 255);

// A 36 x 36 icon: a blue disc with a white sign.
void channelDisc(CGContext& c) { fillDisc(c, kAcademicBlue, CGRectMake(2, 2, 32, 32)); }

void bookIcon(CGContext& c) {
  channelDisc(c);
  fillRoundedRect(c, kAcademicWhite, CGRectMake(11, 9, 14, 18), 1.5);
  fillPolygon(c, kAcademicBlue, {CGPointMake(13, 9), CGPointMake(15, 9), CGPointMake(15, 27), CGPointMake(13, 27)});
}

void chapterIcon(CGContext& c) {
  channelDisc(c);
  fillRoundedRect(c, kAcademicWhite, CGRectMake(11, 9, 14, 18), 1.5);
  for (CGFloat y : {13.0, 17.0, 21.0}) strokeRoundLine(c, kAcademicBlue, 1.2, {CGPointMake(14, y), CGPointMake(22, y)});
}

void journalIcon(CGContext& c) {
  channelDisc(c);
  fillRoundedRect(c, kAcademicWhite, CGRectMake(13, 9, 12, 16), 1.5);
  fillRoundedRect(c, kAcademicWhite, CGRectMake(10, 12, 12, 16), 1.5);
  strokeRoundLine(c, kAcademicBlue, 1.2, {CGPointMake(12.5, 16), CGPointMake(19.5, 16)});
}

void newspaperIcon(CGContext& c) {
  channelDisc(c);
  fillRoundedRect(c, kAcademicWhite, CGRectMake(9, 11, 18, 14), 1.5);
  strokeRoundLine(c, kAcademicBlue, 1.2, {CGPointMake(12, 15), CGPointMake(17, 15)});
  strokeRoundLine(c, kAcademicBlue, 1.2, {CGPointMake(12, 18.5), CGPointMake(24, 18.5)});
  strokeRoundLine(c, kAcademicBlue, 1.2, {CGPointMake(12, 22), CGPointMake(24, 22)});
}

void videoIcon(CGContext& c) {
  channelDisc(c);
  fillPolygon(c, kAcademicWhite, {CGPointMake(14, 11), CGPointMake(25, 18), CGPointMake(14, 25)});
}

void thesisIcon(CGContext& c) {
  channelDisc(c);
  fillPolygon(c, kAcademicWhite, {CGPointMake(8, 15), CGPointMake(18, 10), CGPointMake(28, 15), CGPointMake(18, 20)});
  fillRoundedRect(c, kAcademicWhite, CGRectMake(12.5, 17, 11, 7), 2);
}

// An 18 x 18 flag: a rounded square in the channel's colour with a white bar.
void flag(CGContext& c, const UIColor& colour) {
  fillRoundedRect(c, colour, CGRectMake(1, 1, 16, 16), 3);
  strokeRoundLine(c, kAcademicWhite, 1.6, {CGPointMake(5, 7), CGPointMake(13, 7)});
  strokeRoundLine(c, kAcademicWhite, 1.6, {CGPointMake(5, 11), CGPointMake(11, 11)});
}

// A white magnifier, 20 x 20.
void searchMark(CGContext& c) {
  strokeRing(c, kAcademicWhite, 2, CGRectMake(3, 3, 10, 10));
  strokeRoundLine(c, kAcademicWhite, 2.4, {CGPointMake(12, 12), CGPointMake(17, 17)});
}

// A plain grey-blue cover, 42 x 58.
void bookCover(CGContext& c) {
  fillRoundedRect(c, academicRgb(214, 222, 230), CGRectMake(0, 0, 42, 58), 0);
  fillRoundedRect(c, academicRgb(160, 172, 182), CGRectMake(0, 0, 5, 58), 0);
  strokeRoundLine(c, kAcademicWhite, 2, {CGPointMake(12, 18), CGPointMake(34, 18)});
  strokeRoundLine(c, kAcademicWhite, 2, {CGPointMake(12, 25), CGPointMake(28, 25)});
}

// The media shelf's stand-by book cover, 68 x 94 points: the default cover drawn to
// the tile's size.
void shelfBookCover(CGContext& c) {
  fillRoundedRect(c, academicRgb(214, 222, 230), CGRectMake(0, 0, 68, 94), 0);
  fillRoundedRect(c, academicRgb(160, 172, 182), CGRectMake(0, 0, 8, 94), 0);
  strokeRoundLine(c, kAcademicWhite, 3, {CGPointMake(20, 30), CGPointMake(55, 30)});
  strokeRoundLine(c, kAcademicWhite, 3, {CGPointMake(20, 41), CGPointMake(45, 41)});
}

// The frame laid over a book tile's cover, 68 x 94 points: a hairline edge and a soft
// shadow on the right and at the foot; the cover shows through.
void shelfBookFrame(CGContext& c) {
  c.setFillColor(UIColor::colorWithRGB255(0, 0, 0, 0.10));
  c.fillRect(CGRectMake(66, 2, 2, 92));
  c.fillRect(CGRectMake(2, 92, 64, 2));
  c.setStrokeColor(academicRgb(200, 200, 196));
  c.setLineWidth(0.5);
  c.strokeRect(CGRectMake(0.25, 0.25, 65.5, 91.5));
}

// The detail pages' pictures.
const UIColor kAcademicGrey = academicRgb(96, 104, 112);

// A five-pointed star in a 26 x 26 box, filled or outlined.
void academicStar(CGContext& c, bool filled) {
  const UIColor gold = academicRgb(243, 156, 18);
  const CGPoint p[] = {{13, 2}, {16.2, 9.2}, {24, 9.8}, {18, 15}, {19.8, 23}, {13, 18.8},
                       {6.2, 23}, {8, 15}, {2, 9.8}, {9.8, 9.2}};
  if (filled) {
    fillPolygon(c, gold, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]});
  } else {
    strokeRoundLine(c, kAcademicGrey, 1.6, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[0]});
  }
}

void commentBubble(CGContext& c) {
  fillRoundedRect(c, kAcademicGrey, CGRectMake(2, 4, 22, 15), 4);
  fillPolygon(c, kAcademicGrey, {CGPointMake(7, 18), CGPointMake(13, 18), CGPointMake(7, 24)});
  for (CGFloat x : {8.0, 13.0, 18.0}) fillDisc(c, kAcademicWhite, CGRectMake(x - 1.5, 10, 3, 3));
}

// White signs on the blue buttons, 20 x 20.
void readSign(CGContext& c) {
  fillPolygon(c, kAcademicWhite, {CGPointMake(2, 4), CGPointMake(9.5, 6), CGPointMake(9.5, 17), CGPointMake(2, 15)});
  fillPolygon(c, kAcademicWhite, {CGPointMake(10.5, 6), CGPointMake(18, 4), CGPointMake(18, 15), CGPointMake(10.5, 17)});
}

void downSign(CGContext& c) {
  strokeRoundLine(c, kAcademicWhite, 2, {CGPointMake(10, 2), CGPointMake(10, 13)});
  strokeRoundLine(c, kAcademicWhite, 2, {CGPointMake(5, 8.5), CGPointMake(10, 13.5), CGPointMake(15, 8.5)});
  strokeRoundLine(c, kAcademicWhite, 2, {CGPointMake(3, 17), CGPointMake(17, 17)});
}

void deliverSign(CGContext& c) {
  fillRoundedRect(c, kAcademicWhite, CGRectMake(2, 5, 16, 11), 1.5);
  strokeRoundLine(c, kAcademicBlue, 1.4, {CGPointMake(3.5, 6.5), CGPointMake(10, 11.5), CGPointMake(16.5, 6.5)});
}

void librarySign(CGContext& c) {
  fillPolygon(c, kAcademicWhite, {CGPointMake(10, 2), CGPointMake(18, 7), CGPointMake(2, 7)});
  for (CGFloat x : {4.0, 9.0, 14.0}) fillRoundedRect(c, kAcademicWhite, CGRectMake(x, 8, 2, 7), 0);
  fillRoundedRect(c, kAcademicWhite, CGRectMake(2, 15.5, 16, 2), 0);
}

// The holdings headers' arrows, 20 x 20.
void collectionArrow(CGContext& c, bool up) {
  const CGFloat tipY = up ? 7 : 13, armY = up ? 13 : 7;
  strokeRoundLine(c, kAcademicGrey, 2, {CGPointMake(5, armY), CGPointMake(10, tipY), CGPointMake(15, armY)});
}

// The browsing screens' pictures.
// The calendar's white arrows, 20 x 20, and the title's down mark, 10 x 6.
void calendarArrow(CGContext& c, bool next) {
  const CGFloat tip = next ? 13 : 7, arm = next ? 8 : 12;
  strokeRoundLine(c, kAcademicWhite, 2.4, {CGPointMake(arm, 4), CGPointMake(tip, 10), CGPointMake(arm, 16)});
}

void calendarTitleArrow(CGContext& c) {
  fillPolygon(c, kAcademicWhite, {CGPointMake(0, 0), CGPointMake(10, 0), CGPointMake(5, 6)});
}

// A shadow under the month grid, 32 x 8: grey fading to nothing.
void calendarShadow(CGContext& c) {
  picture_shapes::fillVerticalGradient(c, UIColor::colorWithRed(0, 0, 0, 0.25), UIColor::colorWithRed(0, 0, 0, 0), 8);
}

// A publication's default cover, 104 x 147: a band at the left, title lines, a mark.
void publicationCover(CGContext& c, const UIColor& band, bool newspaper) {
  fillRoundedRect(c, academicRgb(236, 240, 244), CGRectMake(0, 0, 104, 147), 0);
  fillRoundedRect(c, band, CGRectMake(0, 0, newspaper ? 104 : 10, newspaper ? 26 : 147), 0);
  const CGFloat x = newspaper ? 12 : 22;
  for (CGFloat y : {46.0, 58.0, 70.0}) strokeRoundLine(c, academicRgb(160, 172, 182), 3, {CGPointMake(x, y), CGPointMake(92, y)});
  strokeRoundLine(c, academicRgb(160, 172, 182), 3, {CGPointMake(x, 82), CGPointMake(64, 82)});
  fillRoundedRect(c, band, CGRectMake(x, 104, 30, 22), 2);
}

// An issue button, 80 x 31: white with a grey edge.
void issueButton(CGContext& c) {
  fillRoundedRect(c, academicRgb(190, 196, 202), CGRectMake(0, 0, 80, 31), 4);
  fillRoundedRect(c, academicRgb(250, 250, 250), CGRectMake(1, 1, 78, 29), 3.5);
}

// The wheels' background tile, 32 x 32: a light grey.
void pickerBackground(CGContext& c) { fillRoundedRect(c, academicRgb(226, 230, 234), CGRectMake(0, 0, 32, 32), 0); }

// The picker's buttons, 72 x 32.
void pickerButton(CGContext& c) {
  fillRoundedRect(c, academicRgb(150, 156, 162), CGRectMake(0, 0, 72, 32), 4);
  fillRoundedRect(c, academicRgb(252, 252, 252), CGRectMake(1, 1, 70, 30), 3.5);
}

// The journal rows' mark, 20 x 20.
void journalMark(CGContext& c) {
  fillRoundedRect(c, academicRgb(46, 139, 87), CGRectMake(3, 2, 14, 16), 2);
  strokeRoundLine(c, kAcademicWhite, 1.4, {CGPointMake(6, 7), CGPointMake(14, 7)});
  strokeRoundLine(c, kAcademicWhite, 1.4, {CGPointMake(6, 11), CGPointMake(12, 11)});
}

// The empty scan history's picture, 120 x 100: a barcode in a scanner's frame.
void emptyScanHistory(CGContext& c) {
  const UIColor grey = academicRgb(160, 172, 182);
  const CGFloat bars[] = {2, 1, 3, 1, 1, 2, 3, 1, 2, 1, 1, 3, 2, 1, 2, 3, 1, 2};
  CGFloat x = 26;
  for (size_t i = 0; i < sizeof bars / sizeof bars[0]; ++i) {
    if (i % 2 == 0) fillRoundedRect(c, grey, CGRectMake(x, 30, bars[i] * 2, 40), 0);
    x += bars[i] * 2 + 1;
  }
  for (const auto& corner : {std::pair<CGFloat, CGFloat>{12, 14}, {108, 14}, {12, 86}, {108, 86}}) {
    const CGFloat dx = corner.first < 60 ? 12 : -12, dy = corner.second < 50 ? 12 : -12;
    strokeRoundLine(c, kAcademicBlue, 3,
                    {CGPointMake(corner.first, corner.second + dy), CGPointMake(corner.first, corner.second),
                     CGPointMake(corner.first + dx, corner.second)});
  }
  strokeRoundLine(c, academicRgb(231, 76, 60), 2, {CGPointMake(16, 50), CGPointMake(104, 50)});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "channel_book", {36, 36}, bookIcon);
  ok &= draw(folder, "channel_chapter", {36, 36}, chapterIcon);
  ok &= draw(folder, "channel_journal", {36, 36}, journalIcon);
  ok &= draw(folder, "channel_newspaper", {36, 36}, newspaperIcon);
  ok &= draw(folder, "channel_video", {36, 36}, videoIcon);
  ok &= draw(folder, "channel_thesis", {36, 36}, thesisIcon);
  ok &= draw(folder, "book_flag", {18, 18}, [](CGContext& c) { flag(c, academicRgb(230, 126, 34)); });
  ok &= draw(folder, "academic_journal_flag", {18, 18}, [](CGContext& c) { flag(c, academicRgb(46, 139, 87)); });
  ok &= draw(folder, "academic_newspaper_flag", {18, 18}, [](CGContext& c) { flag(c, academicRgb(192, 57, 43)); });
  // The news list's rows name the newspaper flag without the area's prefix.
  ok &= draw(folder, "newspaper_flag", {18, 18}, [](CGContext& c) { flag(c, academicRgb(192, 57, 43)); });
  ok &= draw(folder, "academic_chapter_flag", {18, 18}, [](CGContext& c) { flag(c, kAcademicBlue); });
  ok &= draw(folder, "academic_thesis_flag", {18, 18}, [](CGContext& c) { flag(c, academicRgb(142, 68, 173)); });
  ok &= draw(folder, "academic_search_btn", {20, 20}, searchMark);
  ok &= draw(folder, "media_book_cover", {42, 58}, bookCover);
  ok &= draw(folder, "media_book_default", {68, 94}, shelfBookCover);
  ok &= draw(folder, "media_book_border", {68, 94}, shelfBookFrame);
  ok &= draw(folder, "rss_favarite", {26, 26}, [](CGContext& c) { academicStar(c, true); });
  ok &= draw(folder, "rss_add_to_favarite", {26, 26}, [](CGContext& c) { academicStar(c, false); });
  ok &= draw(folder, "academic_comment", {26, 26}, commentBubble);
  ok &= draw(folder, "academic_read_button", {20, 20}, readSign);
  ok &= draw(folder, "academic_down_button", {20, 20}, downSign);
  ok &= draw(folder, "academic_deliver_button", {20, 20}, deliverSign);
  ok &= draw(folder, "academic_library_button", {20, 20}, librarySign);
  ok &= draw(folder, "academic_collection_down", {20, 20}, [](CGContext& c) { collectionArrow(c, false); });
  ok &= draw(folder, "academic_collection_up", {20, 20}, [](CGContext& c) { collectionArrow(c, true); });
  ok &= draw(folder, "calendar_previous_arrow", {20, 20}, [](CGContext& c) { calendarArrow(c, false); });
  ok &= draw(folder, "calendar_next_arrow", {20, 20}, [](CGContext& c) { calendarArrow(c, true); });
  ok &= draw(folder, "calendar_title_arrow", {10, 6}, calendarTitleArrow);
  ok &= draw(folder, "calendar_grid_shadow", {32, 8}, calendarShadow);
  ok &= draw(folder, "online_resource_Journal_cover", {104, 147},
             [](CGContext& c) { publicationCover(c, academicRgb(46, 139, 87), false); });
  ok &= draw(folder, "online_resource_newspaper_cover", {104, 147},
             [](CGContext& c) { publicationCover(c, academicRgb(192, 57, 43), true); });
  ok &= draw(folder, "online_resource_issue_button", {80, 31}, issueButton);
  ok &= draw(folder, "online_resource_newspaper_picker_background", {32, 32}, pickerBackground);
  ok &= draw(folder, "picker_done", {72, 32}, pickerButton);
  ok &= draw(folder, "journal_icon", {20, 20}, journalMark);
  ok &= draw(folder, "user_center_default_scan", {120, 100}, emptyScanHistory);
  return ok ? 0 : 1;
}
