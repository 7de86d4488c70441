// Draws the news screens' pictures into resources/images/ at scale 2: the reader's
// font and favourite buttons, the empty favourites and downloads lists' pictures and the offline
// download's row states:
//   build/bin/news_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor newsRgb(int r, int g, int b) { return UIColor::colorWithRGB255(r, g, b); }
const UIColor kNewsBlue = newsRgb(0, 156, 251);
const UIColor kNewsGold = newsRgb(243, 156, 18);

// Two letters A, a large and a small one, in a 45 x 40 button.
void newsFontButton(CGContext& c) {
  strokeRoundLine(c, kNewsBlue, 2.2, {CGPointMake(9, 28), CGPointMake(16, 10), CGPointMake(23, 28)});
  strokeRoundLine(c, kNewsBlue, 2.2, {CGPointMake(11.8, 21.5), CGPointMake(20.2, 21.5)});
  strokeRoundLine(c, kNewsBlue, 1.8, {CGPointMake(26, 28), CGPointMake(31, 16), CGPointMake(36, 28)});
  strokeRoundLine(c, kNewsBlue, 1.8, {CGPointMake(28, 23.5), CGPointMake(34, 23.5)});
}

// A five-pointed star centred in a 45 x 40 button, outlined or filled.
void newsStar(CGContext& c, bool filled) {
  const CGFloat dx = 10, dy = 7;
  const CGPoint p[] = {{13 + dx, 2 + dy},  {16.2 + dx, 9.2 + dy}, {24 + dx, 9.8 + dy}, {18 + dx, 15 + dy},
                       {19.8 + dx, 23 + dy}, {13 + dx, 18.8 + dy}, {6.2 + dx, 23 + dy},  {8 + dx, 15 + dy},
                       {2 + dx, 9.8 + dy},  {9.8 + dx, 9.2 + dy}};
  if (filled) {
    fillPolygon(c, kNewsGold, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]});
  } else {
    strokeRoundLine(c, kNewsBlue, 1.8, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[0]});
  }
}

// The empty favourites list: a pale disc with a star, 100 x 100.
void newsEmptyFavourites(CGContext& c) {
  fillDisc(c, newsRgb(208, 216, 226), CGRectMake(4, 4, 92, 92));
  const CGFloat s = 2.4, ox = 50 - 13 * s, oy = 50 - 13 * s;
  auto at = [&](CGFloat x, CGFloat y) { return CGPointMake(ox + x * s, oy + y * s); };
  fillPolygon(c, UIColor::whiteColor(),
              {at(13, 2), at(16.2, 9.2), at(24, 9.8), at(18, 15), at(19.8, 23), at(13, 18.8), at(6.2, 23), at(8, 15),
               at(2, 9.8), at(9.8, 9.2)});
}

// The empty download list: a pale disc with an arrow into a tray, 100 x 100.
void newsEmptyDownloads(CGContext& c) {
  fillDisc(c, newsRgb(208, 216, 226), CGRectMake(4, 4, 92, 92));
  const UIColor white = UIColor::whiteColor();
  strokeRoundLine(c, white, 7, {CGPointMake(50, 24), CGPointMake(50, 60)});
  strokeRoundLine(c, white, 7, {CGPointMake(35, 46), CGPointMake(50, 61), CGPointMake(65, 46)});
  strokeRoundLine(c, white, 7, {CGPointMake(28, 58), CGPointMake(28, 72), CGPointMake(72, 72), CGPointMake(72, 58)});
}

// The offline download's row states, 40 x 40: done (a tick), in progress (an arrow
// into a tray), waiting (two bars).
void newsDownloadState(CGContext& c, int state) {
  const UIColor grey = newsRgb(170, 170, 170);
  if (state == 0) {
    fillDisc(c, newsRgb(46, 160, 90), CGRectMake(8, 8, 24, 24));
    strokeRoundLine(c, UIColor::whiteColor(), 2.4, {CGPointMake(14, 20), CGPointMake(18.5, 24.5), CGPointMake(26, 15)});
  } else if (state == 1) {
    strokeRoundLine(c, kNewsBlue, 2.4, {CGPointMake(20, 9), CGPointMake(20, 24)});
    strokeRoundLine(c, kNewsBlue, 2.4, {CGPointMake(14, 18), CGPointMake(20, 24), CGPointMake(26, 18)});
    strokeRoundLine(c, kNewsBlue, 2.4, {CGPointMake(11, 30), CGPointMake(29, 30)});
  } else {
    strokeRoundLine(c, grey, 3, {CGPointMake(16, 12), CGPointMake(16, 28)});
    strokeRoundLine(c, grey, 3, {CGPointMake(24, 12), CGPointMake(24, 28)});
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "rss_font_change_study", {45, 40}, newsFontButton);
  ok &= draw(folder, "rss_add_to_favarite_study", {45, 40}, [](CGContext& c) { newsStar(c, false); });
  ok &= draw(folder, "rss_add_favarite_done_study", {45, 40}, [](CGContext& c) { newsStar(c, true); });
  ok &= draw(folder, "user_center_default_favorite", {100, 100}, newsEmptyFavourites);
  ok &= draw(folder, "user_center_default_download", {100, 100}, newsEmptyDownloads);
  ok &= draw(folder, "rss_download_done", {40, 40}, [](CGContext& c) { newsDownloadState(c, 0); });
  ok &= draw(folder, "rss_download_ongoing", {40, 40}, [](CGContext& c) { newsDownloadState(c, 1); });
  ok &= draw(folder, "rss_download_pause", {40, 40}, [](CGContext& c) { newsDownloadState(c, 2); });
  return ok ? 0 : 1;
}
