// Draws the forwarding pictures into resources/images/ at scale 2: the private and
// shared notebook icons of the forwarded card, the grid items' placeholder of
// the forwarding centre and its destination icons, the share platforms' icons of the binding rows, the
// share sheet's targets, its editor panel's buttons, the post-target rows' check
// marks, the binding screen's done button and the app icon of WeChat messages:
//   build/bin/forward_images <resources folder>
#include <functional>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor forwardRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// A notebook cover with its spine, 40 x 40 points.
void notebook(CGContext& c, const UIColor& cover) {
  fillRoundedRect(c, cover, CGRectMake(8, 4, 26, 32), 3);
  fillRoundedRect(c, forwardRgb(0, 0, 0, 0.15), CGRectMake(8, 4, 5, 32), 2);
  roundPen(c, forwardRgb(255, 255, 255, 0.9), 1.5);
  c.beginPath();
  c.moveToPoint(17, 12);
  c.addLineToPoint(29, 12);
  c.moveToPoint(17, 17);
  c.addLineToPoint(26, 17);
  c.strokePath();
}

// Orange cover with a padlock.
void privateNotebook(CGContext& c) {
  notebook(c, forwardRgb(242, 156, 60));
  fillRoundedRect(c, forwardRgb(255, 255, 255), CGRectMake(17, 23, 11, 8), 1.5);
  roundPen(c, forwardRgb(255, 255, 255), 1.6);
  c.strokeEllipseInRect(CGRectMake(19, 18.5, 7, 8));
}

// Blue cover with two heads.
void sharedNotebook(CGContext& c) {
  notebook(c, forwardRgb(64, 150, 230));
  for (const double x : {19.0, 25.0}) {
    fillDisc(c, forwardRgb(255, 255, 255), CGRectMake(x - 2.5, 21, 5, 5));
    fillRoundedRect(c, forwardRgb(255, 255, 255), CGRectMake(x - 3.5, 27, 7, 4), 2);
  }
}

// A soft grid mark on the item's light ground, 62 x 62 points.
void categoryPlaceholder(CGContext& c) {
  for (const double x : {20.0, 33.0})
    for (const double y : {20.0, 33.0}) fillRoundedRect(c, forwardRgb(214, 210, 205), CGRectMake(x, y, 9, 9), 2);
}

// A share platform's icon: a rounded tile of its colour with a white speech
// bubble, 40 x 40 points.
void sharePlatformIcon(CGContext& c, const UIColor& tile) {
  fillRoundedRect(c, tile, CGRectMake(2, 2, 36, 36), 8);
  fillRoundedRect(c, forwardRgb(255, 255, 255), CGRectMake(10, 11, 20, 14), 5);
  picture_shapes::fillPolygon(c, forwardRgb(255, 255, 255), {{14, 24}, {13, 30}, {20, 24}});
}

// The forwarding centre's destination icons: a rounded tile of the target's
// colour with a white mark, 62 x 62 points.
void centreTile(CGContext& c, const UIColor& tile) { fillRoundedRect(c, tile, CGRectMake(7, 7, 48, 48), 11); }
void centreCopyLink(CGContext& c) {
  centreTile(c, forwardRgb(74, 144, 226));
  roundPen(c, forwardRgb(255, 255, 255), 3);
  c.strokeEllipseInRect(CGRectMake(17, 24, 16, 12));
  c.strokeEllipseInRect(CGRectMake(29, 26, 16, 12));
}
void centreNote(CGContext& c) {
  centreTile(c, forwardRgb(242, 156, 60));
  fillRoundedRect(c, forwardRgb(255, 255, 255), CGRectMake(21, 17, 20, 28), 3);
  strokeRoundLine(c, forwardRgb(242, 156, 60), 2, {{25, 25}, {37, 25}});
  strokeRoundLine(c, forwardRgb(242, 156, 60), 2, {{25, 31}, {37, 31}});
  strokeRoundLine(c, forwardRgb(242, 156, 60), 2, {{25, 37}, {33, 37}});
}
void centreGroup(CGContext& c) {
  centreTile(c, forwardRgb(80, 190, 120));
  const struct { double x, y, r; } heads[] = {{22, 27, 4.5}, {40, 27, 4.5}, {31, 24, 6}};
  for (const auto& h : heads) {
    fillDisc(c, forwardRgb(255, 255, 255), CGRectMake(h.x - h.r, h.y - h.r, 2 * h.r, 2 * h.r));
    fillRoundedRect(c, forwardRgb(255, 255, 255), CGRectMake(h.x - h.r * 1.5, h.y + h.r + 2, h.r * 3, 9), 4.5);
  }
}
void centreBubble(CGContext& c, const UIColor& tile) {
  centreTile(c, tile);
  fillRoundedRect(c, forwardRgb(255, 255, 255), CGRectMake(17, 19, 28, 19), 7);
  picture_shapes::fillPolygon(c, forwardRgb(255, 255, 255), {{22, 36}, {20, 44}, {30, 37}});
}
void centreNotice(CGContext& c) {
  centreTile(c, forwardRgb(232, 84, 84));
  picture_shapes::fillPolygon(c, forwardRgb(255, 255, 255), {{19, 27}, {27, 27}, {40, 19}, {40, 43}, {27, 35}, {19, 35}});
  strokeRoundLine(c, forwardRgb(255, 255, 255), 2.5, {{25, 36}, {28, 43}});
}
void centreWechatFriend(CGContext& c, const UIColor& tile) {
  centreTile(c, tile);
  fillRoundedRect(c, forwardRgb(255, 255, 255), CGRectMake(15, 18, 22, 17), 8);
  fillRoundedRect(c, forwardRgb(255, 255, 255, 0.85), CGRectMake(28, 28, 19, 15), 7);
  fillDisc(c, tile, CGRectMake(21, 24, 3.5, 3.5));
  fillDisc(c, tile, CGRectMake(28, 24, 3.5, 3.5));
}
void centreWechatCircle(CGContext& c, const UIColor& tile) {
  centreTile(c, tile);
  strokeRing(c, forwardRgb(255, 255, 255), 3, CGRectMake(18, 18, 26, 26));
  fillDisc(c, forwardRgb(255, 255, 255), CGRectMake(27, 27, 8, 8));
}

// The share sheet's targets: the destination tiles drawn at 50 x 50 points, and
// the mail's envelope.
void shareSheetItem(CGContext& c, const std::function<void(CGContext&)>& tile) {
  c.saveGState();
  c.scaleCTM(50.0 / 62, 50.0 / 62);
  tile(c);
  c.restoreGState();
}
void centreMail(CGContext& c) {
  centreTile(c, forwardRgb(242, 156, 60));
  fillRoundedRect(c, forwardRgb(255, 255, 255), CGRectMake(16, 20, 30, 22), 3);
  strokeRoundLine(c, forwardRgb(242, 156, 60), 2.5, {{18, 23}, {31, 33}, {44, 23}});
}

// The post-target check button: an empty ring, or a filled disc with a tick, 21 x 21 points.
void checkUnselected(CGContext& c) { strokeRing(c, forwardRgb(170, 170, 170), 1.5, CGRectMake(1.5, 1.5, 18, 18)); }
void checkSelected(CGContext& c) {
  fillDisc(c, forwardRgb(14, 111, 231), CGRectMake(0.5, 0.5, 20, 20));
  strokeRoundLine(c, forwardRgb(255, 255, 255), 2, {{6, 10.5}, {9.5, 14}, {15, 7.5}});
}

// The editor panel's button ground, 65 x 31 points: a white pill with an outline.
void editorButton(CGContext& c, const UIColor& outline) {
  fillRoundedRect(c, outline, CGRectMake(6, 3, 53, 25), 5);
  fillRoundedRect(c, forwardRgb(255, 255, 255), CGRectMake(7, 4, 51, 23), 4);
}

// The app's icon, 57 x 57 points: an open book on the app's blue.
void appIcon(CGContext& c) {
  fillRoundedRect(c, forwardRgb(14, 111, 231), CGRectMake(0, 0, 57, 57), 10);
  fillPolygon(c, forwardRgb(255, 255, 255), {{10, 17}, {27, 20}, {27, 43}, {10, 40}});
  fillPolygon(c, forwardRgb(255, 255, 255), {{30, 20}, {47, 17}, {47, 40}, {30, 43}});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "note_private", {40, 40}, privateNotebook);
  ok &= draw(folder, "note_share", {40, 40}, sharedNotebook);
  ok &= draw(folder, "group_category_default", {62, 62}, categoryPlaceholder);
  ok &= draw(folder, "bind_sina_on", {40, 40}, [](CGContext& c) { sharePlatformIcon(c, forwardRgb(230, 70, 60)); });
  ok &= draw(folder, "bind_tecent_on", {40, 40}, [](CGContext& c) { sharePlatformIcon(c, forwardRgb(40, 150, 220)); });
  ok &= draw(folder, "bind_renren_on", {40, 40}, [](CGContext& c) { sharePlatformIcon(c, forwardRgb(30, 90, 180)); });
  ok &= draw(folder, "media_check_unselected", {21, 21}, checkUnselected);
  ok &= draw(folder, "media_check_selected", {21, 21}, checkSelected);
  const UIColor wechat = forwardRgb(45, 193, 0), off = forwardRgb(200, 200, 200);
  ok &= draw(folder, "transmit_target_copylink", {62, 62}, centreCopyLink);
  ok &= draw(folder, "transmit_target_note", {62, 62}, centreNote);
  ok &= draw(folder, "transmit_target_group", {62, 62}, centreGroup);
  ok &= draw(folder, "transmit_target_immsg", {62, 62}, [](CGContext& c) { centreBubble(c, forwardRgb(56, 170, 220)); });
  ok &= draw(folder, "transmit_target_notice", {62, 62}, centreNotice);
  ok &= draw(folder, "transmit_target_wx_friend", {62, 62}, [&](CGContext& c) { centreWechatFriend(c, wechat); });
  ok &= draw(folder, "transmit_target_wx_circle", {62, 62}, [&](CGContext& c) { centreWechatCircle(c, wechat); });
  ok &= draw(folder, "transmit_target_wx_friend_off", {62, 62}, [&](CGContext& c) { centreWechatFriend(c, off); });
  ok &= draw(folder, "transmit_target_wx_circle_off", {62, 62}, [&](CGContext& c) { centreWechatCircle(c, off); });
  ok &= draw(folder, "transmit_destination_type_group", {62, 62}, centreGroup);
  const auto item = [&](const char* name, std::function<void(CGContext&)> tile) {
    return draw(folder, name, {50, 50}, [&](CGContext& c) { shareSheetItem(c, tile); });
  };
  ok &= item("share_friend_on", [&](CGContext& c) { centreWechatFriend(c, wechat); });
  ok &= item("share_friend_off", [&](CGContext& c) { centreWechatFriend(c, off); });
  ok &= item("share_circle_on", [&](CGContext& c) { centreWechatCircle(c, wechat); });
  ok &= item("share_circle_off", [&](CGContext& c) { centreWechatCircle(c, off); });
  ok &= item("share_tecent_on", [](CGContext& c) { centreBubble(c, forwardRgb(40, 150, 220)); });
  ok &= item("share_msg_on", [](CGContext& c) { centreBubble(c, forwardRgb(80, 190, 120)); });
  ok &= item("share_mail_on", centreMail);
  ok &= item("share_sina_on", [](CGContext& c) { centreBubble(c, forwardRgb(230, 70, 60)); });
  ok &= item("share_renren_on", [](CGContext& c) { centreBubble(c, forwardRgb(30, 90, 180)); });
  ok &= draw(folder, "share_cancel", {65, 31}, [](CGContext& c) { editorButton(c, forwardRgb(170, 170, 170)); });
  ok &= draw(folder, "share_submit", {65, 31}, [](CGContext& c) { editorButton(c, forwardRgb(14, 111, 231)); });
  ok &= draw(folder, "icon", {57, 57}, appIcon);
  return ok ? 0 : 1;
}
