// Draws the book store's pictures at scale 2: the stretchable backgrounds of a
// book cover in a strip (a page edge on the right, a soft spine on the left) and
// of a recommendation banner (a light rounded frame), the list row's download and
// done marks and default cover, the detail's download arrow, the bar's search,
// upload, light back and "more" chevrons, the collection menu's tile, and the
// catalogue section's logo, delete button and add tile:
//   build/bin/bookstore_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillRoundedRect;
using picture_shapes::strokeLeftChevron;
using picture_shapes::strokePlus;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_shapes::strokeRoundLines;
using picture_writer::drawNested;

UIColor storeRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// 12 x 20 points, even from top to bottom so that it stretches cleanly: caps of 5
// at top and bottom, 2 at the sides.
void bookBackground(CGContext& c) {
  c.setFillColor(storeRgb(228, 231, 236));
  c.fillRect(CGRectMake(0, 0, 12, 20));
  c.setFillColor(storeRgb(0, 0, 0, 0.10));
  c.fillRect(CGRectMake(0, 0, 1.5, 20));
  c.setFillColor(storeRgb(255, 255, 255, 0.8));
  c.fillRect(CGRectMake(10.5, 0, 1.5, 20));
}

// 14 x 14 points: caps of 5 top, 3 left, 5 bottom, 5 right.
void bannerBackground(CGContext& c) {
  fillRoundedRect(c, storeRgb(200, 205, 212), CGRectMake(0, 0, 14, 14), 4);
  fillRoundedRect(c, storeRgb(246, 247, 249), CGRectMake(1, 1, 12, 12), 3);
}

const UIColor kStoreBlue = UIColor::colorWithRGB255(14, 111, 231);
const UIColor kStoreGrey = UIColor::colorWithRGB255(150, 150, 150);

// 26 x 26: a ring with an arrow down into a tray.
void downloadMark(CGContext& c) {
  strokeRing(c, kStoreBlue, 1.5, CGRectMake(1, 1, 24, 24));
  strokeRoundLines(c, kStoreBlue, 1.8, {{{13, 6.5}, {13, 16}}, {{9, 12.5}, {13, 16.5}, {17, 12.5}}, {{8, 19}, {18, 19}}});
}

// 26 x 26: a grey ring with a check.
void doneMark(CGContext& c) {
  strokeRing(c, kStoreGrey, 1.5, CGRectMake(1, 1, 24, 24));
  strokeRoundLine(c, kStoreGrey, 2, {{7.5, 13.5}, {11.5, 17.5}, {18.5, 9}});
}

// 10 x 10, stretched with caps of 2: a light page with a grey edge.
void defaultCover(CGContext& c) {
  c.setFillColor(storeRgb(164, 164, 164));
  c.fillRect(CGRectMake(0, 0, 10, 10));
  c.setFillColor(storeRgb(236, 238, 241));
  c.fillRect(CGRectMake(0.5, 0.5, 9, 9));
}

// 14 x 14: a small arrow down onto a line.
void detailDownload(CGContext& c) {
  strokeRoundLines(c, kStoreBlue, 1.6, {{{7, 1.5}, {7, 9.5}}, {{3.5, 6.5}, {7, 10}, {10.5, 6.5}}, {{2, 12.5}, {12, 12.5}}});
}

// 8 x 14: a chevron to the right.
void moreChevron(CGContext& c) {
  strokeRoundLine(c, storeRgb(153, 153, 153), 1.5, {{2, 2}, {6.5, 7}, {2, 12}});
}

// 22 x 22: a magnifier.
void searchIcon(CGContext& c) {
  strokeRing(c, storeRgb(80, 80, 80), 2, CGRectMake(2, 2, 13, 13));
  strokeRoundLine(c, storeRgb(80, 80, 80), 2.4, {{13.5, 13.5}, {19.5, 19.5}});
}

// 22 x 22: an arrow up out of a tray.
void uploadIcon(CGContext& c) {
  const UIColor ink = storeRgb(80, 80, 80);
  strokeRoundLines(c, ink, 2, {{{11, 3}, {11, 14}}, {{6.5, 7.5}, {11, 3}, {15.5, 7.5}}, {{3, 13}, {3, 19}, {19, 19}, {19, 13}}});
}

// 22 x 22: the back chevron in white, for the grey bar.
void lightBack(CGContext& c) { strokeLeftChevron(c, storeRgb(255, 255, 255), 2.4, {6, 11}, 8, 8); }

// 75 x 4: the menu's tile, a light grey with a faint line at its right edge.
void menuTile(CGContext& c) {
  c.setFillColor(storeRgb(242, 243, 245));
  c.fillRect(CGRectMake(0, 0, 75, 4));
  c.setFillColor(storeRgb(214, 216, 220));
  c.fillRect(CGRectMake(74.5, 0, 0.5, 4));
}

// 20 x 20: a red disc with a white bar, the catalogue tile's delete button.
void catalogueDelete(CGContext& c) {
  fillDisc(c, storeRgb(228, 72, 60), CGRectMake(1, 1, 18, 18));
  strokeRoundLine(c, storeRgb(255, 255, 255), 2.2, {{5.5, 10}, {14.5, 10}});
}

// 40 x 40: a grey plus, the add tile's picture.
void catalogueAdd(CGContext& c) { strokePlus(c, storeRgb(179, 179, 179), 2.5, {20, 20}, 10); }

// 24 x 24: the catalogue section's logo, an open book on a blue disc.
void catalogueLogo(CGContext& c) {
  fillDisc(c, storeRgb(72, 185, 222), CGRectMake(0, 0, 24, 24));
  const UIColor page = storeRgb(255, 255, 255);
  strokeRoundLines(c, page, 1.6, {{{12, 8}, {12, 17.5}}, {{12, 8}, {7.5, 6.5}, {5, 7}, {5, 16.5}, {7.5, 16}, {12, 17.5}},
                                  {{12, 8}, {16.5, 6.5}, {19, 7}, {19, 16.5}, {16.5, 16}, {12, 17.5}}});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= drawNested(folder, "Folivant.bundle/book_store_book_bg", {12, 20}, bookBackground);
  ok &= drawNested(folder, "Folivant.bundle/book_store_recommend_bg", {14, 14}, bannerBackground);
  ok &= drawNested(folder, "Folivant.bundle/book_store_download_normal", {26, 26}, downloadMark);
  ok &= drawNested(folder, "Folivant.bundle/book_store_download_done", {26, 26}, doneMark);
  ok &= drawNested(folder, "Folivant.bundle/book_store_default_cover", {10, 10}, defaultCover);
  ok &= drawNested(folder, "Folivant.bundle/book_detail_download", {14, 14}, detailDownload);
  ok &= drawNested(folder, "Folivant.bundle/book_store_nav_next", {8, 14}, moreChevron);
  ok &= drawNested(folder, "Folivant.bundle/search_icon", {22, 22}, searchIcon);
  ok &= drawNested(folder, "Folivant.bundle/book_store_nav_light", {22, 22}, lightBack);
  ok &= drawNested(folder, "Folivant.bundle/book_store_vevavov_menu", {75, 4}, menuTile);
  ok &= drawNested(folder, "upload", {22, 22}, uploadIcon);
  ok &= drawNested(folder, "Folivant.bundle/shu_yuan_list_delete", {20, 20}, catalogueDelete);
  ok &= drawNested(folder, "Folivant.bundle/shu_yuan_list_add", {40, 40}, catalogueAdd);
  ok &= drawNested(folder, "Folivant.bundle/book_store_vevavov_logo", {24, 24}, catalogueLogo);
  return ok ? 0 : 1;
}
