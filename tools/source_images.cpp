// Draws the pictures of the source markets' rows and the subscription rows' stand-by
// logos (and of the launcher home's
// title-bar buttons, which open the user centre and the scanner, and of the media
// shelf's add tile) into
// resources/images/ at scale 2:
//   build/bin/source_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::strokePlus;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor rgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// Three quarter rings from a dot, the sign of a web reading source, centred at (x, y).
void feedWaves(CGContext& c, const UIColor& color, CGFloat x, CGFloat y, CGFloat unit) {
  fillDisc(c, color, CGRectMake(x - unit, y + unit * 2, unit * 1.6, unit * 1.6));
  for (int k = 1; k <= 2; ++k) {
    const CGFloat r = unit * (2.2 + 1.8 * (k - 1));
    c.setStrokeColor(color);
    c.setLineWidth(unit * 0.9);
    c.setLineCap(kCGLineCapRound);
    c.beginPath();
    c.addArc(x - unit * 0.2, y + unit * 2.8, r, -1.5708, 0, false);
    c.strokePath();
  }
}

// The default cover of a web reading source, 40 x 40: an orange disc with waves.
void readingCover(CGContext& c) {
  fillDisc(c, rgb(246, 150, 52), CGRectMake(0, 0, 40, 40));
  feedWaves(c, UIColor::whiteColor(), 17, 12, 3.4);
}

// The default icon of an app, 40 x 40: a blue disc with four white squares.
void appIcon(CGContext& c) {
  fillDisc(c, rgb(52, 152, 230), CGRectMake(0, 0, 40, 40));
  c.setFillColor(UIColor::whiteColor());
  for (int i = 0; i < 4; ++i) c.fillRect(CGRectMake(12 + (i % 2) * 9, 12 + (i / 2) * 9, 7, 7));
}

// The default icon of any other row, 40 x 40: a grey tile with a light disc.
void otherIcon(CGContext& c) {
  fillRoundedRect(c, rgb(214, 218, 224), CGRectMake(0, 0, 40, 40), 4);
  fillDisc(c, rgb(240, 242, 245), CGRectMake(12, 12, 16, 16));
}

// The stand-by logo of a subscribed resource, 45 x 45: a pale blue tile with a
// closed book (cover, spine and page edge).
void resourceLogo(CGContext& c) {
  fillRoundedRect(c, rgb(226, 236, 248), CGRectMake(0, 0, 45, 45), 5);
  fillRoundedRect(c, rgb(74, 144, 226), CGRectMake(13, 10, 20, 25), 2);
  c.setFillColor(rgb(52, 112, 190));
  c.fillRect(CGRectMake(13, 10, 4, 25));
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(20, 15, 9, 2));
  c.fillRect(CGRectMake(20, 19, 7, 2));
  c.setFillColor(rgb(246, 248, 252));
  c.fillRect(CGRectMake(15, 33, 18, 2));
}

// The stand-by logo of an audio book or video in the subscription rows, 45 x 45:
// a dark tile with a white play mark.
void resourceVideoLogo(CGContext& c) {
  fillRoundedRect(c, rgb(72, 82, 98), CGRectMake(0, 0, 45, 45), 5);
  fillDisc(c, rgb(255, 255, 255, 0.22), CGRectMake(10.5, 10.5, 24, 24));
  c.setFillColor(UIColor::whiteColor());
  c.beginPath();
  c.moveToPoint(19, 16);
  c.addLineToPoint(29, 22.5);
  c.addLineToPoint(19, 29);
  c.closePath();
  c.fillPath();
}

// The small kind mark after the title of a video or audio-book row, 14 x 14: a
// grey rounded square with a white play mark.
void resourceKindMark(CGContext& c) {
  fillRoundedRect(c, rgb(150, 158, 170), CGRectMake(0.5, 0.5, 13, 13), 3);
  fillPolygon(c, UIColor::whiteColor(), {CGPointMake(5, 3.8), CGPointMake(10.4, 7), CGPointMake(5, 10.2)});
}

// The batch editor's mark of the bookshelf row, which cannot be selected, 24 x 24:
// a pale grey disc with a grey check.
void shelfSelectedMark(CGContext& c) {
  fillDisc(c, rgb(214, 218, 224), CGRectMake(1, 1, 22, 22));
  strokeRoundLine(c, UIColor::whiteColor(), 2.2, {CGPointMake(7, 12.2), CGPointMake(10.5, 15.6), CGPointMake(17, 8.6)});
}

// The stand-by logo of a resource area not yet given one, 40 x 40: a pale grey
// disc with a grey plus.
void uploadLogo(CGContext& c) {
  fillDisc(c, rgb(238, 240, 243), CGRectMake(0, 0, 40, 40));
  strokePlus(c, rgb(160, 166, 176), 2.4, CGPointMake(20, 20), 8);
}

// The newspaper row's cover, 57 x 77: a paper with a shadowed right and bottom edge
// (the row stretches its middle), a masthead and text lines.
void newspaperCover(CGContext& c) {
  c.setFillColor(rgb(214, 214, 210));
  c.fillRect(CGRectMake(2, 2, 55, 75));
  c.setFillColor(rgb(248, 246, 240));
  c.fillRect(CGRectMake(0, 0, 55, 75));
  c.setFillColor(rgb(70, 110, 170));
  c.fillRect(CGRectMake(5, 6, 45, 8));
  c.setFillColor(rgb(200, 205, 212));
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 2; ++col) c.fillRect(CGRectMake(5 + col * 24, 19 + row * 6.5, 20, 2.5));
}

// The video row's cover, 94 x 58: a dark screen with a white play mark.
void videoCover(CGContext& c) {
  fillRoundedRect(c, rgb(60, 68, 80), CGRectMake(0, 0, 94, 58), 3);
  fillDisc(c, rgb(255, 255, 255, 0.25), CGRectMake(33, 15, 28, 28));
  c.setFillColor(UIColor::whiteColor());
  c.beginPath();
  c.moveToPoint(43, 21);
  c.addLineToPoint(55, 29);
  c.addLineToPoint(43, 37);
  c.closePath();
  c.fillPath();
}

// The episode series' cover, 56 x 56: an orange tile with a note.
void seriesCover(CGContext& c) {
  fillRoundedRect(c, rgb(245, 140, 40), CGRectMake(0, 0, 56, 56), 4);
  fillDisc(c, UIColor::whiteColor(), CGRectMake(18, 30, 12, 12));
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(27.5, 14, 3, 22));
  c.fillRect(CGRectMake(27.5, 14, 11, 4));
}

// The stand-by background of a video logo, 10 x 10: light grey with a darker edge.
void videoStandBy(CGContext& c) {
  c.setFillColor(rgb(200, 204, 210));
  c.fillRect(CGRectMake(0, 0, 10, 10));
  c.setFillColor(rgb(226, 229, 233));
  c.fillRect(CGRectMake(1, 2, 8, 6));
}

// The subscribe button, 60 x 55: a blue ring with a plus.
void addToCollection(CGContext& c) {
  strokeRing(c, rgb(38, 140, 230), 1.5, CGRectMake(17, 14.5, 26, 26));
  strokePlus(c, rgb(38, 140, 230), 2, {30, 27.5}, 6);
}

// The mark of a subscribed entry, 60 x 55: a grey disc with a white tick.
void addedToCollection(CGContext& c) {
  fillDisc(c, rgb(190, 196, 204), CGRectMake(17, 14.5, 26, 26));
  strokeRoundLine(c, UIColor::whiteColor(), 2.2, {{23.5, 28}, {28, 32.5}, {36.5, 23.5}});
}

// The category row's arrow, 13 x 13: a grey chevron to the right.
void categoryArrow(CGContext& c) {
  strokeRoundLine(c, rgb(180, 180, 188), 1.6, {{4.5, 2}, {9, 6.5}, {4.5, 11}});
}

// The default logo of a category, 40 x 40: a teal disc with three stacked bars.
void categoryIcon(CGContext& c) {
  fillDisc(c, rgb(40, 170, 160), CGRectMake(0, 0, 40, 40));
  c.setFillColor(UIColor::whiteColor());
  for (int i = 0; i < 3; ++i) c.fillRect(CGRectMake(12, 13 + i * 6, 16, 3));
}

// The audio-book category column's back, 10 x 10 (stretched): light grey with a
// darker line at the right edge.
void audioMenuBack(CGContext& c) {
  c.setFillColor(rgb(242, 242, 245));
  c.fillRect(CGRectMake(0, 0, 10, 10));
  c.setFillColor(rgb(214, 214, 220));
  c.fillRect(CGRectMake(9, 0, 1, 10));
}

// The title bar's search button, 40 x 40: a blue magnifier.
void searchButton(CGContext& c) {
  strokeRing(c, rgb(38, 140, 230), 2, CGRectMake(11, 11, 14, 14));
  strokeRoundLine(c, rgb(38, 140, 230), 2.4, {{23, 23}, {29, 29}});
}

// The launcher home's user-centre button, 45 x 25: a blue head and shoulders at the
// left; with `badge`, a red dot at the head's upper right.
void userCentre(CGContext& c, bool badge) {
  const UIColor blue = rgb(38, 140, 230);
  strokeRing(c, blue, 1.6, CGRectMake(16.5, 3, 8, 8));
  picture_shapes::beginShouldersPath(c, {11.5, 21.5}, {20.5, 13.5}, 5, 3);
  picture_shapes::roundPen(c, blue, 1.6);
  c.strokePath();
  if (badge) fillDisc(c, rgb(240, 60, 50), CGRectMake(25, 2, 6, 6));
}

// The launcher home's scanner button, 21 x 21: four blue corners and a line across.
void scanner(CGContext& c) {
  const UIColor blue = rgb(38, 140, 230);
  picture_shapes::strokeRoundLines(c, blue, 1.8,
                                   {{{1.5, 6.5}, {1.5, 1.5}, {6.5, 1.5}},
                                    {{14.5, 1.5}, {19.5, 1.5}, {19.5, 6.5}},
                                    {{19.5, 14.5}, {19.5, 19.5}, {14.5, 19.5}},
                                    {{6.5, 19.5}, {1.5, 19.5}, {1.5, 14.5}}});
  strokeRoundLine(c, blue, 1.6, {{4.5, 10.5}, {16.5, 10.5}});
}

// The add tile of a book shelf, 68 x 94: a light grey cover with a grey plus.
void bookAdd(CGContext& c) {
  fillRoundedRect(c, rgb(236, 236, 240), CGRectMake(0.5, 0.5, 67, 93), 2);
  strokePlus(c, rgb(160, 160, 168), 2, {34, 47}, 12);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "rss_category_default_cover", {40, 40}, readingCover);
  ok &= draw(folder, "rss_app_icon", {40, 40}, appIcon);
  ok &= draw(folder, "rss_default_icon", {40, 40}, otherIcon);
  ok &= draw(folder, "res_default_logo", {45, 45}, resourceLogo);
  ok &= draw(folder, "res_default_video", {45, 45}, resourceVideoLogo);
  ok &= draw(folder, "res_mask_video", {14, 14}, resourceKindMark);
  ok &= draw(folder, "res_shelf_selected", {24, 24}, shelfSelectedMark);
  ok &= draw(folder, "res_upload_image", {40, 40}, uploadLogo);
  ok &= draw(folder, "media_np_cover", {57, 77}, newspaperCover);
  ok &= draw(folder, "media_video_cover", {94, 58}, videoCover);
  ok &= draw(folder, "media_audio_cover", {56, 56}, seriesCover);
  ok &= draw(folder, "class_video_default_background", {10, 10}, videoStandBy);
  ok &= draw(folder, "rss_add_to_collection_study_border_new", {60, 55}, addToCollection);
  ok &= draw(folder, "rss_add_to_collection_done_study_new", {60, 55}, addedToCollection);
  ok &= draw(folder, "global_table_accessory_rss", {13, 13}, categoryArrow);
  ok &= draw(folder, "rss_cate_default_icon", {40, 40}, categoryIcon);
  ok &= draw(folder, "media_audio_menu_back", {10, 10}, audioMenuBack);
  ok &= draw(folder, "class_search", {40, 40}, searchButton);
  ok &= draw(folder, "user_center_button", {45, 25}, [](CGContext& c) { userCentre(c, false); });
  ok &= draw(folder, "user_center_button_indicator", {45, 25}, [](CGContext& c) { userCentre(c, true); });
  ok &= draw(folder, "main_page_scan_ios7", {21, 21}, scanner);
  ok &= draw(folder, "media_book_add", {68, 94}, bookAdd);
  return ok ? 0 : 1;
}
