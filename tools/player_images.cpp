// Draws the pictures of the media players' control bar (its background pattern, the
// play and pause buttons, the slider's thumb and track) and the download rows'
// status icons (waiting, downloading, paused) into resources/images/ at scale 2:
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
  return ok ? 0 : 1;
}
