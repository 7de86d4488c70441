// Draws the pictures of the media players' control bar (its background pattern, the
// play and pause buttons, the slider's thumb and track) and the download rows'
// status icons (waiting, downloading, paused), and the video player's own pictures
// (top bar, back button, play overlay, menu and its buttons, download-list marks)
// and the audio-book player's picture, and the open-class catalogue's pictures (tab
// icons, cover placeholder, page dots, chooser triangle, row open/close marks)
// into resources/images/ at scale 2:
//   build/bin/player_images <resources folder>
#include <cstdio>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::fillShadowedDisc;
using picture_shapes::fillVerticalGradient;
using picture_shapes::strokeLeftChevron;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor playerRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// The bar: a dark band, lighter at its top edge, repeated along the bar.
void playerBarPattern(CGContext& c) {
  fillVerticalGradient(c, playerRgb(48, 48, 52, 0.92), playerRgb(12, 12, 14, 0.92), 45);
  c.setFillColor(playerRgb(255, 255, 255, 0.14));
  c.fillRect(CGRectMake(0, 0, 4, 0.5));
}

// The button's picture sits in its left 25 points (the image insets keep 10 on the right).
void playerPauseButton(CGContext& c) {
  fillRoundedRect(c, UIColor::whiteColor(), CGRectMake(5.5, 6, 4.5, 13), 1);
  fillRoundedRect(c, UIColor::whiteColor(), CGRectMake(14, 6, 4.5, 13), 1);
}

void playerPlayButton(CGContext& c) { fillPolygon(c, UIColor::whiteColor(), {{7, 5}, {7, 20}, {20, 12.5}}); }

void playerThumb(CGContext& c) {
  fillShadowedDisc(c, UIColor::whiteColor(), CGRectMake(2, 2, 14, 14), 2, playerRgb(0, 0, 0, 0.5));
  c.setShadow(CGSizeMake(0, 0), 0);
  fillDisc(c, playerRgb(38, 150, 230), CGRectMake(6.5, 6.5, 5, 5));
}

void playerTrack(CGContext& c, const UIColor& colour) {
  c.setFillColor(colour);
  c.fillRect(CGRectMake(0, 0, 8, 4));
}

// The download rows' status icons, 25 points, in the rows' grey or the accent blue.
UIColor playerIconGrey() { return playerRgb(140, 140, 140); }

void playerDownloadWaiting(CGContext& c) {
  strokeRing(c, playerIconGrey(), 1.6, CGRectMake(5, 5, 15, 15));
  strokeRoundLine(c, playerIconGrey(), 1.6, {{12.5, 8}, {12.5, 12.5}, {15.5, 14.5}});
}

void playerDownloadRunning(CGContext& c) {
  const UIColor blue = playerRgb(14, 111, 231);
  strokeRoundLine(c, blue, 2, {{12.5, 5}, {12.5, 16}});
  strokeRoundLine(c, blue, 2, {{8, 12}, {12.5, 16.5}, {17, 12}});
  strokeRoundLine(c, blue, 2, {{6.5, 20}, {18.5, 20}});
}

void playerDownloadPaused(CGContext& c) {
  strokeRing(c, playerIconGrey(), 1.6, CGRectMake(5, 5, 15, 15));
  fillRoundedRect(c, playerIconGrey(), CGRectMake(10, 9, 1.8, 7), 0.5);
  fillRoundedRect(c, playerIconGrey(), CGRectMake(13.2, 9, 1.8, 7), 0.5);
}

// The video player's top bar: dark, fading towards the picture.
void playerTopBar(CGContext& c) { fillVerticalGradient(c, playerRgb(0, 0, 0, 0.85), playerRgb(0, 0, 0, 0.45), 64); }

void playerGoBack(CGContext& c) { strokeLeftChevron(c, UIColor::whiteColor(), 2.5, {20, 20}, 9, 9); }

void playerScreenPlay(CGContext& c) {
  strokeRing(c, playerRgb(255, 255, 255, 0.9), 2.5, CGRectMake(3, 3, 51, 51));
  fillPolygon(c, playerRgb(255, 255, 255, 0.9), {{22, 16}, {22, 41}, {42, 28.5}});
}

void playerMenuBackground(CGContext& c) { fillRoundedRect(c, playerRgb(30, 30, 32, 0.85), CGRectMake(0, 0, 50, 143), 3); }

// The menu's buttons, 42 x 45: the introduction (a page with lines), the episode
// list (rows with bullets) and the downloads (an arrow into a tray).
void playerIntroduceButton(CGContext& c, const UIColor& colour) {
  strokeRoundLine(c, colour, 1.6, {{13, 11}, {29, 11}, {29, 34}, {13, 34}, {13, 11}});
  for (CGFloat y : {17.0, 22.0, 27.0}) strokeRoundLine(c, colour, 1.6, {{17, y}, {25, y}});
}

void playerListButton(CGContext& c, const UIColor& colour) {
  for (CGFloat y : {14.0, 22.5, 31.0}) {
    fillDisc(c, colour, CGRectMake(11, y - 1.5, 3, 3));
    strokeRoundLine(c, colour, 1.6, {{17, y}, {31, y}});
  }
}

void playerDownloadButton(CGContext& c, const UIColor& colour) {
  strokeRoundLine(c, colour, 1.8, {{21, 10}, {21, 26}});
  strokeRoundLine(c, colour, 1.8, {{15, 20}, {21, 26}, {27, 20}});
  strokeRoundLine(c, colour, 1.8, {{12, 29}, {12, 34}, {30, 34}, {30, 29}});
}

// The download list's marks, 10 points: downloading, paused or failed, marked.
void playerStateRunning(CGContext& c) {
  strokeRoundLine(c, playerRgb(38, 150, 230), 1.5, {{5, 1.5}, {5, 7.5}});
  strokeRoundLine(c, playerRgb(38, 150, 230), 1.5, {{2, 5}, {5, 8}, {8, 5}});
}

void playerStatePaused(CGContext& c) {
  fillRoundedRect(c, UIColor::whiteColor(), CGRectMake(2, 1.5, 2, 7), 0.5);
  fillRoundedRect(c, UIColor::whiteColor(), CGRectMake(6, 1.5, 2, 7), 0.5);
}

void playerStateMarked(CGContext& c) { strokeRoundLine(c, UIColor::whiteColor(), 1.5, {{1.5, 5}, {4, 7.5}, {8.5, 2.5}}); }

// The audio-book player's picture: a record on a dark stage between two rows of
// sound bars.
void playerAudioBackground(CGContext& c) {
  fillVerticalGradient(c, playerRgb(34, 38, 46), playerRgb(14, 15, 18), 232);
  fillDisc(c, playerRgb(24, 24, 28), CGRectMake(170, 46, 140, 140));
  for (int ring = 0; ring < 5; ++ring) {
    const CGFloat inset = 8 + ring * 10;
    strokeRing(c, playerRgb(60, 62, 70), 1, CGRectMake(170 + inset, 46 + inset, 140 - 2 * inset, 140 - 2 * inset));
  }
  fillDisc(c, playerRgb(14, 111, 231), CGRectMake(218, 94, 44, 44));
  fillDisc(c, playerRgb(24, 24, 28), CGRectMake(236, 112, 8, 8));
  const CGFloat heights[] = {18, 34, 52, 28, 44, 64, 38, 24, 12};
  for (int i = 0; i < 9; ++i) {
    const CGFloat h = heights[i];
    fillRoundedRect(c, playerRgb(14, 111, 231, 0.55), CGRectMake(42 + i * 12, 116 - h / 2, 6, h), 3);
    fillRoundedRect(c, playerRgb(14, 111, 231, 0.55), CGRectMake(432 - i * 12, 116 - h / 2, 6, h), 3);
  }
}

// The open-class catalogue's tab icons, 25 points, in grey or the accent blue.
void openClassHot(CGContext& c, const UIColor& colour) {
  fillPolygon(c, colour, {{12.5, 3}, {18, 11}, {17, 18}, {12.5, 22}, {8, 18}, {7, 11}});
  fillDisc(c, UIColor::whiteColor(), CGRectMake(10, 13, 5, 6));
}

void openClassAll(CGContext& c, const UIColor& colour) {
  for (CGFloat x : {4.0, 14.0})
    for (CGFloat y : {4.0, 14.0}) fillRoundedRect(c, colour, CGRectMake(x, y, 7.5, 7.5), 1.5);
}

void openClassDownload(CGContext& c, const UIColor& colour) {
  strokeRoundLine(c, colour, 2, {{12.5, 4}, {12.5, 15}});
  strokeRoundLine(c, colour, 2, {{8, 11}, {12.5, 15.5}, {17, 11}});
  strokeRoundLine(c, colour, 2, {{5, 16}, {5, 21}, {20, 21}, {20, 16}});
}

void openClassHistory(CGContext& c, const UIColor& colour) {
  strokeRing(c, colour, 2, CGRectMake(4, 4, 17, 17));
  strokeRoundLine(c, colour, 2, {{12.5, 8}, {12.5, 12.5}, {16, 14.5}});
}

// The recommended page's cover placeholder: a screen with a play mark on pale grey.
void openClassDefaultLogo(CGContext& c) {
  c.setFillColor(playerRgb(223, 228, 230));
  c.fillRect(CGRectMake(0, 0, 160, 82));
  fillRoundedRect(c, playerRgb(190, 198, 204), CGRectMake(52, 17, 56, 40), 4);
  fillPolygon(c, UIColor::whiteColor(), {{74, 27}, {74, 47}, {90, 37}});
  strokeRoundLine(c, playerRgb(190, 198, 204), 2.5, {{66, 63}, {94, 63}});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "media_control_bgr", {4, 45}, playerBarPattern);
  ok &= draw(folder, "media_control_stop", {25, 25}, playerPauseButton);
  ok &= draw(folder, "media_control_start", {25, 25}, playerPlayButton);
  ok &= draw(folder, "media_control_thumb", {18, 18}, playerThumb);
  ok &= draw(folder, "media_process_forward", {8, 4},
             [](CGContext& c) { playerTrack(c, playerRgb(38, 150, 230)); });
  ok &= draw(folder, "media_process_back", {8, 4}, [](CGContext& c) { playerTrack(c, playerRgb(255, 255, 255, 0.3)); });
  ok &= draw(folder, "class_download_wait", {25, 25}, playerDownloadWaiting);
  ok &= draw(folder, "class_download_start", {25, 25}, playerDownloadRunning);
  ok &= draw(folder, "class_download_pause", {25, 25}, playerDownloadPaused);
  ok &= draw(folder, "media_toolbar_bgr_ios7", {4, 64}, playerTopBar);
  ok &= draw(folder, "media_goback", {80, 40}, playerGoBack);
  ok &= draw(folder, "media_screen_play", {57, 57}, playerScreenPlay);
  ok &= draw(folder, "media_menu", {50, 143}, playerMenuBackground);
  const UIColor normal = playerRgb(38, 150, 230), grey = playerRgb(170, 170, 170);
  ok &= draw(folder, "media_introduce_btn_normal", {42, 45}, [&](CGContext& c) { playerIntroduceButton(c, normal); });
  ok &= draw(folder, "media_introduce_btn_gray", {42, 45}, [&](CGContext& c) { playerIntroduceButton(c, grey); });
  ok &= draw(folder, "mediaList_btn_normal", {42, 45}, [&](CGContext& c) { playerListButton(c, normal); });
  ok &= draw(folder, "mediaList_btn_gray", {42, 45}, [&](CGContext& c) { playerListButton(c, grey); });
  ok &= draw(folder, "media_download_btn_normal", {42, 45}, [&](CGContext& c) { playerDownloadButton(c, normal); });
  ok &= draw(folder, "media_download_btn_gray", {42, 45}, [&](CGContext& c) { playerDownloadButton(c, grey); });
  ok &= draw(folder, "media_download_state_normal", {10, 10}, playerStateRunning);
  ok &= draw(folder, "media_download_state_pause", {10, 10}, playerStatePaused);
  ok &= draw(folder, "media_download_state_gray", {10, 10}, playerStateMarked);
  ok &= draw(folder, "audioBackground", {480, 232}, playerAudioBackground);
  const UIColor tabGrey = playerRgb(120, 124, 128), tabBlue = playerRgb(14, 111, 231);
  ok &= draw(folder, "class_hot_gray", {25, 25}, [&](CGContext& c) { openClassHot(c, tabGrey); });
  ok &= draw(folder, "class_hot_blue", {25, 25}, [&](CGContext& c) { openClassHot(c, tabBlue); });
  ok &= draw(folder, "class_all_gray", {25, 25}, [&](CGContext& c) { openClassAll(c, tabGrey); });
  ok &= draw(folder, "class_all_blue", {25, 25}, [&](CGContext& c) { openClassAll(c, tabBlue); });
  ok &= draw(folder, "class_download_gray", {25, 25}, [&](CGContext& c) { openClassDownload(c, tabGrey); });
  ok &= draw(folder, "class_download_blue", {25, 25}, [&](CGContext& c) { openClassDownload(c, tabBlue); });
  ok &= draw(folder, "class_history_gray", {25, 25}, [&](CGContext& c) { openClassHistory(c, tabGrey); });
  ok &= draw(folder, "class_history_blue", {25, 25}, [&](CGContext& c) { openClassHistory(c, tabBlue); });
  ok &= draw(folder, "class_default_logo", {160, 82}, openClassDefaultLogo);
  ok &= draw(folder, "class_pagecontrol_blue", {7, 7}, [&](CGContext& c) { fillDisc(c, tabBlue, CGRectMake(0, 0, 7, 7)); });
  ok &= draw(folder, "class_pagecontrol_gray", {7, 7},
             [&](CGContext& c) { fillDisc(c, playerRgb(190, 194, 198), CGRectMake(0, 0, 7, 7)); });
  ok &= draw(folder, "class_triangle", {10, 6}, [](CGContext& c) {
    fillPolygon(c, playerRgb(51, 51, 51), {{0, 0}, {10, 0}, {5, 6}});
  });
  ok &= draw(folder, "class_cell_close", {40, 40},
             [&](CGContext& c) { strokeRoundLine(c, tabGrey, 2, {{14, 17}, {20, 23}, {26, 17}}); });
  ok &= draw(folder, "class_cell_open", {40, 40},
             [&](CGContext& c) { strokeRoundLine(c, tabBlue, 2, {{14, 23}, {20, 17}, {26, 23}}); });
  // "global_process_back" (the lesson row's pressed look) is the settings' track, drawn by me_images.
  return ok ? 0 : 1;
}
