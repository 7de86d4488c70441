// Draws the chat's pictures into resources/images/ at scale 2: the message
// bubbles and their covers (stretched with caps of 5 or 35 at the sides and 35
// from the top), the voice icons and their frames, the resend mark, the missing
// picture, the face panel's delete key, the group chat's own avatar, the
// course card's arrow, the input bar's buttons, the more panel's items and the
// recording overlay's seven levels, and the messages tab's pictures (the title
// bar's "+", the friend and group request rows' icons), and the member rows' and
// the member picker's marks (the creator's corner, the delete mark, the add mark),
// the chat settings' add icon and expand arrow, and the chat title bar's settings:
//   build/bin/chat_images <resources folder>
#include <cmath>
#include <string>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIBezierPath.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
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
CGRect bubbleBody(bool own) {
  const CGFloat width = bubbleWidth(own);
  return own ? CGRectMake(0.5, 0.5, width - kTail - 1, kBubbleSide - 1)
             : CGRectMake(kTail + 0.5, 0.5, width - kTail - 1, kBubbleSide - 1);
}
CGFloat bubbleRadius(bool own) { return own ? 4.5 : 8; }

void bubblePath(CGContext& c, bool own) {
  const CGRect body = bubbleBody(own);
  c.addPath(*UIBezierPath::bezierPathWithRoundedRect(body, bubbleRadius(own)));
}

void bubbleTail(CGContext& c, bool own, const UIColor& colour) {
  const CGFloat width = bubbleWidth(own);
  if (own)
    fillPolygon(c, colour, {{width - kTail - 1, 13}, {width - 0.5, 19}, {width - kTail - 1, 25}});
  else
    fillPolygon(c, colour, {{kTail + 1, 13}, {0.5, 19}, {kTail + 1, 25}});
}

void filledBubble(CGContext& c, bool own, const UIColor& fill, bool edged) {
  if (edged) {
    // The edge first, one point out, then the fill over it.
    fillRoundedRect(c, chatEdge(), bubbleBody(own), bubbleRadius(own));
    bubbleTail(c, own, chatEdge());
    const CGRect inner = CGRectInset(bubbleBody(own), 1, 1);
    fillRoundedRect(c, fill, inner, bubbleRadius(own) - 1);
    if (own)
      fillPolygon(c, fill, {{bubbleWidth(own) - kTail - 2, 14.5}, {bubbleWidth(own) - 2.5, 19}, {bubbleWidth(own) - kTail - 2, 23.5}});
    else
      fillPolygon(c, fill, {{kTail + 2, 14.5}, {2.5, 19}, {kTail + 2, 23.5}});
    return;
  }
  fillRoundedRect(c, fill, bubbleBody(own), bubbleRadius(own));
  bubbleTail(c, own, fill);
}

// The cover over a picture: white outside the bubble's outline, clear inside.
void bubbleCover(CGContext& c, bool own) {
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(0, 0, bubbleWidth(own), kBubbleSide));
  c.setBlendMode(kCGBlendModeClear);
  fillRoundedRect(c, UIColor::whiteColor(), bubbleBody(own), bubbleRadius(own));
  bubbleTail(c, own, UIColor::whiteColor());
  c.setBlendMode(kCGBlendModeNormal);
  roundPen(c, own ? chatBlue() : chatEdge(), 1);
  c.beginPath();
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

// The course card's detail arrow: a grey chevron to the right (8 x 13).
void detailArrow(CGContext& c) { strokeRoundLine(c, chatRgb(160, 166, 174), 1.5, {{2, 2}, {6.5, 6.5}, {2, 11}}); }

// --- The input bar ---

UIColor barGrey() { return chatRgb(120, 126, 134); }

// A microphone: a capsule, its cradle and foot, centred at x `mid`.
void microphone(CGContext& c, const UIColor& colour, CGFloat mid, CGFloat top, CGFloat scale) {
  fillRoundedRect(c, colour, CGRectMake(mid - 4 * scale, top, 8 * scale, 14 * scale), 4 * scale);
  roundPen(c, colour, 1.6 * scale);
  c.beginPath();
  c.addArc(mid, top + 9 * scale, 7 * scale, 0, M_PI, true);
  c.strokePath();
  strokeRoundLine(c, colour, 1.6 * scale, {{mid, top + 16 * scale}, {mid, top + 20 * scale}});
  strokeRoundLine(c, colour, 1.6 * scale, {{mid - 4 * scale, top + 20 * scale}, {mid + 4 * scale, top + 20 * scale}});
}

// The bar's round buttons (34 x 34): a ring with a sign in it.
void barRing(CGContext& c) { picture_shapes::strokeRing(c, barGrey(), 1.5, CGRectMake(2, 2, 30, 30)); }

void barRecord(CGContext& c) {
  barRing(c);
  microphone(c, barGrey(), 17, 7, 0.9);
}

void barKeyboard(CGContext& c) {
  barRing(c);
  picture_shapes::strokeRing(c, barGrey(), 1.3, CGRectMake(8, 11, 18, 12));
  for (int row = 0; row < 2; ++row)
    for (int key = 0; key < 4; ++key)
      fillDisc(c, barGrey(), CGRectMake(10.5 + key * 3.8, 13.5 + row * 3.3, 1.6, 1.6));
}

void barFace(CGContext& c) {
  barRing(c);
  fillDisc(c, barGrey(), CGRectMake(11.5, 12, 3, 3));
  fillDisc(c, barGrey(), CGRectMake(19.5, 12, 3, 3));
  roundPen(c, barGrey(), 1.5);
  c.beginPath();
  c.addArc(17, 17, 7, 0.2 * M_PI, 0.8 * M_PI, true);
  c.strokePath();
}

void barMore(CGContext& c) {
  barRing(c);
  picture_shapes::strokePlus(c, barGrey(), 1.6, {17, 17}, 8);
}

// --- The more panel's items (59 x 59): a coloured sign on white ---

void morePhoto(CGContext& c) {
  picture_shapes::strokeRing(c, chatRgb(255, 153, 0), 2, CGRectMake(14, 17, 31, 25));
  fillPolygon(c, chatRgb(255, 153, 0), {{17, 39}, {27, 27}, {33, 33}, {37, 29}, {42, 39}});
  fillDisc(c, chatRgb(255, 153, 0), CGRectMake(34, 20, 5, 5));
}

void moreCamera(CGContext& c) {
  fillRoundedRect(c, chatRgb(0, 153, 255), CGRectMake(13, 20, 33, 23), 4);
  fillRoundedRect(c, chatRgb(0, 153, 255), CGRectMake(23, 16, 13, 6), 2);
  fillDisc(c, UIColor::whiteColor(), CGRectMake(22, 24, 15, 15));
  fillDisc(c, chatRgb(0, 153, 255), CGRectMake(25.5, 27.5, 8, 8));
}

void moreNote(CGContext& c) {
  picture_shapes::strokeRing(c, chatRgb(76, 175, 80), 2, CGRectMake(17, 13, 25, 33));
  for (int line = 0; line < 3; ++line)
    strokeRoundLine(c, chatRgb(76, 175, 80), 2, {{22, 21.0 + line * 7}, {37, 21.0 + line * 7}});
}

void moreCollection(CGContext& c) {
  fillPolygon(c, chatRgb(255, 193, 7),
              {{29.5, 13}, {34, 24}, {46, 25}, {37, 33}, {40, 45}, {29.5, 38.5}, {19, 45}, {22, 33}, {13, 25}, {25, 24}});
}

void moreDiscuss(CGContext& c) {
  fillRoundedRect(c, chatRgb(156, 39, 176), CGRectMake(12, 15, 28, 20), 5);
  fillPolygon(c, chatRgb(156, 39, 176), {{17, 34}, {16, 41}, {24, 34}});
  fillRoundedRect(c, chatRgb(206, 147, 216), CGRectMake(26, 26, 21, 16), 4);
}

void moreVote(CGContext& c) {
  for (int bar = 0; bar < 3; ++bar) {
    const CGFloat height = 12.0 + bar * 8;
    fillRoundedRect(c, chatRgb(233, 30, 99), CGRectMake(16.0 + bar * 10, 45 - height, 7, height), 1.5);
  }
  strokeRoundLine(c, chatRgb(233, 30, 99), 1.5, {{13, 46}, {46, 46}});
}

void moreAq(CGContext& c) {
  picture_shapes::strokeRing(c, chatRgb(0, 150, 136), 2, CGRectMake(14, 14, 31, 31));
  roundPen(c, chatRgb(0, 150, 136), 2.5);
  c.beginPath();
  c.addArc(29.5, 25, 5, M_PI, 0.4 * M_PI, false);
  c.addLineToPoint(29.5, 33);
  c.strokePath();
  fillDisc(c, chatRgb(0, 150, 136), CGRectMake(28, 36, 3, 3));
}

// --- The recording overlay (140 x 140): a dark square, a microphone and, from
// level 07 (silence) to 01 (loud), one to seven bars beside it ---

void speakLevel(CGContext& c, int picture) {
  fillRoundedRect(c, chatRgb(0, 0, 0, 0.6), CGRectMake(0, 0, 140, 140), 10);
  microphone(c, UIColor::whiteColor(), 52, 28, 2.6);
  const int bars = 8 - picture;
  for (int bar = 0; bar < bars; ++bar) {
    const CGFloat y = 92 - bar * 9;
    fillRoundedRect(c, UIColor::whiteColor(), CGRectMake(84, y, 10 + bar * 3.5, 4), 2);
  }
}

}  // namespace

// --- The messages tab ---

// A person's head and shoulders in white, centred on x.
void personSign(CGContext& c, CGFloat x, CGFloat top, CGFloat scale) {
  fillDisc(c, UIColor::whiteColor(), CGRectMake(x - 5 * scale, top, 10 * scale, 10 * scale));
  fillRoundedRect(c, UIColor::whiteColor(), CGRectMake(x - 9 * scale, top + 11.5 * scale, 18 * scale, 10 * scale),
                  5 * scale);
}

void friendApplication(CGContext& c) {
  fillRoundedRect(c, chatRgb(255, 152, 0), CGRectMake(0, 0, 45, 45), 6);
  personSign(c, 20, 10, 1);
  picture_shapes::strokePlus(c, UIColor::whiteColor(), 2.2, {33.5, 16}, 4.5);
}

void groupValidated(CGContext& c) {
  fillRoundedRect(c, chatRgb(76, 175, 80), CGRectMake(0, 0, 45, 45), 6);
  personSign(c, 16.5, 12, 0.8);
  personSign(c, 28.5, 12, 0.8);
  strokeRoundLine(c, UIColor::whiteColor(), 2.2, {{15, 34}, {21, 39}, {31, 30}});
}

void titleBarAdd(CGContext& c) { picture_shapes::strokePlus(c, chatBlue(), 2, {11, 11}, 8); }

// Laid over a whole avatar: a blue corner at the top right with a white star.
void memberCreatorCorner(CGContext& c) {
  fillPolygon(c, chatBlue(), {{40, 0}, {68, 0}, {68, 28}});
  fillPolygon(c, UIColor::whiteColor(), {{58, 3}, {60, 8}, {65, 8}, {61, 11}, {62.5, 16}, {58, 13},
                                          {53.5, 16}, {55, 11}, {51, 8}, {56, 8}});
}

void memberDeleteMark(CGContext& c) {
  fillDisc(c, chatRgb(240, 65, 52), CGRectMake(1.5, 1.5, 20, 20));
  strokeRoundLine(c, UIColor::whiteColor(), 2, {{7, 11.5}, {16, 11.5}});
}

void settingsAddIcon(CGContext& c) {
  picture_shapes::strokeRing(c, chatRgb(180, 186, 194), 1.5, CGRectMake(2, 2, 26, 26));
  picture_shapes::strokePlus(c, chatRgb(180, 186, 194), 1.5, {15, 15}, 6.5);
}

void settingsDropDown(CGContext& c) {
  strokeRoundLine(c, chatRgb(160, 166, 174), 1.5, {{2, 2}, {10, 9}, {18, 2}});
}

// Two heads and shoulders in white, the second behind the first.
void titleBarSettings(CGContext& c) {
  personSign(c, 15, 3, 0.75);
  personSign(c, 9, 5, 0.85);
}

void memberAddMark(CGContext& c) {
  picture_shapes::strokeRing(c, chatBlue(), 1.5, CGRectMake(1.5, 1.5, 22, 22));
  picture_shapes::strokePlus(c, chatBlue(), 1.5, {12.5, 12.5}, 6);
}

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
  ok &= draw(folder, "chat_course_detail_arrow", {8, 13}, detailArrow);
  ok &= draw(folder, "chatBar_record", {34, 34}, barRecord);
  ok &= draw(folder, "chatBar_keyboard", {34, 34}, barKeyboard);
  ok &= draw(folder, "chatBar_face", {34, 34}, barFace);
  ok &= draw(folder, "chatBar_more", {34, 34}, barMore);
  ok &= draw(folder, "chatBar_colorMore_photo", {59, 59}, morePhoto);
  ok &= draw(folder, "chatBar_colorMore_camera", {59, 59}, moreCamera);
  ok &= draw(folder, "chatBar_colorMore_note", {59, 59}, moreNote);
  ok &= draw(folder, "chatBar_colorMore_collection", {59, 59}, moreCollection);
  ok &= draw(folder, "chatBar_colorMore_discuss", {59, 59}, moreDiscuss);
  ok &= draw(folder, "chatBar_colorMore_vote", {59, 59}, moreVote);
  ok &= draw(folder, "chatBar_colorMore_aq", {59, 59}, moreAq);
  for (int picture = 1; picture <= 7; ++picture)
    ok &= draw(folder, "press_speak_icon_0" + std::to_string(picture), {140, 140},
               [picture](CGContext& c) { speakLevel(c, picture); });
  ok &= draw(folder, "friend_application", {45, 45}, friendApplication);
  ok &= draw(folder, "group_validated_pic", {45, 45}, groupValidated);
  ok &= draw(folder, "global_add_horizontal_new", {22, 22}, titleBarAdd);
  ok &= draw(folder, "group_member_img_creator", {68, 68}, memberCreatorCorner);
  ok &= draw(folder, "group_del_member_flag", {23, 23}, memberDeleteMark);
  ok &= draw(folder, "group_add_member", {25, 25}, memberAddMark);
  ok &= draw(folder, "globalMember_add_horizontal", {30, 30}, settingsAddIcon);
  ok &= draw(folder, "drop_down", {20, 12}, settingsDropDown);
  ok &= draw(folder, "chat_title_settings", {24, 24}, titleBarSettings);
  // A single chat's settings button: one person.
  ok &= draw(folder, "singleChat_detail", {25, 25}, [](CGContext& c) {
    fillDisc(c, chatBlue(), CGRectMake(8, 2, 9, 9));
    fillRoundedRect(c, chatBlue(), CGRectMake(4.5, 12.5, 16, 9.5), 4.5);
  });
  return ok ? 0 : 1;
}
