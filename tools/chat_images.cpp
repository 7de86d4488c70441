// Draws the chat's pictures into resources/images/ at scale 2: the message
// bubbles and their covers (stretched with caps of 5 or 35 at the sides and 35
// from the top), the voice icons and their frames, the resend mark, the missing
// picture, the face panel's delete key and the group chat's own avatar:
//   build/bin/chat_images <resources folder>
#include <cmath>
#include <string>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIBezierPath.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

// Own bubbles stretch from 5 points in, so their picture is narrow: the whole
// tail side must fit in the right cap (the width less 6). Received bubbles
// stretch from 35 points in.
constexpr CGFloat kBubbleSide = 50;
constexpr CGFloat kOwnBubbleWidth = 20;
constexpr CGFloat kTail = 6.5;

CGFloat bubbleWidth(bool own) { return own ? kOwnBubbleWidth : kBubbleSide; }

UIColor chatRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }
UIColor chatBlue() { return chatRgb(0, 153, 255); }
UIColor chatEdge() { return chatRgb(208, 214, 222); }

// A rounded body with its tail at the top of the side the sender stands on.
void bubblePath(CGContext& c, bool own) {
  const CGFloat width = bubbleWidth(own);
  const CGFloat left = own ? 0.5 : kTail + 0.5;
  const CGFloat right = own ? width - kTail - 0.5 : width - 0.5;
  const CGFloat top = 0.5, bottom = kBubbleSide - 0.5, r = own ? 4.5 : 8;
  c.beginPath();
  c.moveToPoint(left + r, top);
  c.addLineToPoint(right - r, top);
  c.addArc(right - r, top + r, r, -M_PI / 2, 0, true);
  if (own) {
    c.addLineToPoint(right, 14);
    c.addLineToPoint(width - 0.5, 19);
    c.addLineToPoint(right, 24);
  }
  c.addLineToPoint(right, bottom - r);
  c.addArc(right - r, bottom - r, r, 0, M_PI / 2, true);
  c.addLineToPoint(left + r, bottom);
  c.addArc(left + r, bottom - r, r, M_PI / 2, M_PI, true);
  if (!own) {
    c.addLineToPoint(left, 24);
    c.addLineToPoint(0.5, 19);
    c.addLineToPoint(left, 14);
  }
  c.addLineToPoint(left, top + r);
  c.addArc(left + r, top + r, r, M_PI, M_PI * 3 / 2, true);
  c.closePath();
}

void filledBubble(CGContext& c, bool own, const UIColor& fill, bool edged) {
  c.setFillColor(fill);
  bubblePath(c, own);
  c.fillPath();
  if (!edged) return;
  roundPen(c, chatEdge(), 1);
  bubblePath(c, own);
  c.strokePath();
}

// The cover over a picture: white outside the bubble's outline, clear inside.
void bubbleCover(CGContext& c, bool own) {
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(0, 0, bubbleWidth(own), kBubbleSide));
  c.setBlendMode(kCGBlendModeClear);
  bubblePath(c, own);
  c.fillPath();
  c.setBlendMode(kCGBlendModeNormal);
  roundPen(c, own ? chatBlue() : chatEdge(), 1);
  bubblePath(c, own);
  c.strokePath();
}

// A speaker with `arcs` of its three sound arcs, facing the bubble's inside (20 x 20).
void speaker(CGContext& c, bool own, int arcs) {
  const UIColor colour = own ? UIColor::whiteColor() : chatRgb(128, 128, 128);
  const CGFloat x = own ? 16 : 4;
  const double facing = own ? M_PI : 0;
  fillDisc(c, colour, CGRectMake(x - 2, 8, 4, 4));
  roundPen(c, colour, 1.8);
  for (int i = 1; i <= arcs; ++i) {
    c.beginPath();
    c.addArc(x, 10, 4.0 * i, facing - M_PI / 4, facing + M_PI / 4, true);
    c.strokePath();
  }
}

// The resend mark: a red disc with an exclamation mark (20 x 20).
void sendFail(CGContext& c) {
  fillDisc(c, chatRgb(238, 64, 54), CGRectMake(2, 2, 16, 16));
  strokeRoundLine(c, UIColor::whiteColor(), 2, {{10, 6}, {10, 11}});
  fillDisc(c, UIColor::whiteColor(), CGRectMake(9, 13, 2, 2));
}

// A grey picture with a torn mountain, for pictures that did not come (100 x 75).
void downloadFail(CGContext& c) {
  fillRoundedRect(c, chatRgb(226, 230, 235), CGRectMake(0, 0, 100, 75), 4);
  c.setFillColor(chatRgb(180, 188, 198));
  c.beginPath();
  c.moveToPoint(18, 58);
  c.addLineToPoint(40, 30);
  c.addLineToPoint(52, 44);
  c.addLineToPoint(62, 36);
  c.addLineToPoint(82, 58);
  c.closePath();
  c.fillPath();
  fillDisc(c, chatRgb(180, 188, 198), CGRectMake(66, 14, 10, 10));
  strokeRoundLine(c, chatRgb(238, 64, 54), 2.5, {{44, 12}, {56, 63}});
}

// The face panel's delete key: a back-space shape with a cross (30 x 30).
void faceDelete(CGContext& c) {
  roundPen(c, chatRgb(110, 118, 128), 1.6);
  c.beginPath();
  c.moveToPoint(4, 15);
  c.addLineToPoint(10, 8);
  c.addLineToPoint(26, 8);
  c.addLineToPoint(26, 22);
  c.addLineToPoint(10, 22);
  c.closePath();
  c.strokePath();
  strokeRoundLine(c, chatRgb(110, 118, 128), 1.6, {{14, 11.5}, {21, 18.5}});
  strokeRoundLine(c, chatRgb(110, 118, 128), 1.6, {{21, 11.5}, {14, 18.5}});
}

// A group without pictures: two grey heads and shoulders on the avatar grey (40 x 40).
void groupHead(CGContext& c) {
  c.setFillColor(chatRgb(221, 222, 224));
  c.fillRect(CGRectMake(0, 0, 40, 40));
  const UIColor back = chatRgb(176, 184, 194), front = chatRgb(150, 160, 172);
  fillDisc(c, back, CGRectMake(20, 9, 11, 11));
  fillRoundedRect(c, back, CGRectMake(16, 22, 19, 14), 7);
  fillDisc(c, front, CGRectMake(9, 12, 12, 12));
  fillRoundedRect(c, front, CGRectMake(4, 26, 22, 14), 7);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  const CGSize bubble{kBubbleSide, kBubbleSide};
  const CGSize ownBubble{kOwnBubbleWidth, kBubbleSide};
  bool ok = true;
  ok &= draw(folder, "chat_sender_bg", ownBubble, [](CGContext& c) { filledBubble(c, true, chatBlue(), false); });
  ok &= draw(folder, "chat_receiver_bg", bubble,
             [](CGContext& c) { filledBubble(c, false, UIColor::whiteColor(), true); });
  ok &= draw(folder, "chat_receiver_bg_attachment", bubble,
             [](CGContext& c) { filledBubble(c, false, chatRgb(250, 251, 252), true); });
  ok &= draw(folder, "chat_sender_cover", ownBubble, [](CGContext& c) { bubbleCover(c, true); });
  ok &= draw(folder, "chat_receiver_cover", bubble, [](CGContext& c) { bubbleCover(c, false); });
  for (bool own : {true, false}) {
    const std::string side = own ? "chat_sender_audio_playing_" : "chat_receiver_audio_playing";
    ok &= draw(folder, (own ? "chat_sender" : "chat_receiver") + std::string("_audio_playing_full"), {20, 20},
               [own](CGContext& c) { speaker(c, own, 3); });
    for (int frame = 0; frame < 4; ++frame)
      ok &= draw(folder, side + "00" + std::to_string(frame), {20, 20},
                 [own, frame](CGContext& c) { speaker(c, own, frame); });
  }
  ok &= draw(folder, "messageSendFail", {20, 20}, sendFail);
  ok &= draw(folder, "imageDownloadFail", {100, 75}, downloadFail);
  ok &= draw(folder, "faceDelete", {30, 30}, faceDelete);
  ok &= draw(folder, "group_default_head_pic", {40, 40}, groupHead);
  return ok ? 0 : 1;
}
