// Draws the mail pictures into resources/images/ at scale 2: the list rows'
// unread and attachment marks, the viewer's delete and reply buttons, the
// attachment icon of a shown mail and the writer's suggestion mark:
//   build/bin/mail_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor mailRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// A closed envelope, its flap drawn as a V.
void envelope(CGContext& c, CGRect box, const UIColor& paper, const UIColor& line, CGFloat width) {
  fillRoundedRect(c, paper, box, box.size.width / 10);
  strokeRoundLine(c, line, width,
                  {{box.origin.x + width, box.origin.y + width},
                   {box.origin.x + box.size.width / 2, box.origin.y + box.size.height * 0.55},
                   {box.origin.x + box.size.width - width, box.origin.y + width}});
}

// The unread mark: a blue envelope, 16 x 16 points.
void unreadMark(CGContext& c) { envelope(c, CGRectMake(1, 3, 14, 10), mailRgb(0, 156, 250), mailRgb(255, 255, 255), 1.2); }

// The attachment mark: a grey paper clip, 16 x 16 points.
void attachmentMark(CGContext& c) {
  roundPen(c, mailRgb(130, 130, 130), 1.4);
  c.beginPath();
  c.moveToPoint(10.5, 5.5);
  c.addLineToPoint(10.5, 11);
  c.addQuadCurveToPoint(10.5, 14, 8, 14);
  c.addQuadCurveToPoint(5.5, 14, 5.5, 11);
  c.addLineToPoint(5.5, 4);
  c.addQuadCurveToPoint(5.5, 1.8, 7.5, 1.8);
  c.addQuadCurveToPoint(9.5, 1.8, 9.5, 4);
  c.addLineToPoint(9.5, 10.5);
  c.addQuadCurveToPoint(9.5, 12, 8, 12);
  c.addQuadCurveToPoint(6.5, 12, 6.5, 10.5);
  c.addLineToPoint(6.5, 5.5);
  c.strokePath();
}

// The viewer's delete button: a waste bin, 24 x 24 points.
void deleteButton(CGContext& c) {
  const UIColor ink = mailRgb(110, 104, 100);
  fillRoundedRect(c, ink, CGRectMake(5, 5, 14, 2), 1);
  fillRoundedRect(c, ink, CGRectMake(9.5, 3, 5, 2.5), 1);
  roundPen(c, ink, 1.6);
  c.beginPath();
  c.moveToPoint(6.5, 8.5);
  c.addLineToPoint(7.5, 21);
  c.addLineToPoint(16.5, 21);
  c.addLineToPoint(17.5, 8.5);
  c.strokePath();
  strokeRoundLine(c, ink, 1.3, {{10, 11}, {10.3, 18.5}});
  strokeRoundLine(c, ink, 1.3, {{14, 11}, {13.7, 18.5}});
}

// The viewer's reply button: an arrow turning back to the left, 24 x 24 points.
void replyButton(CGContext& c) {
  const UIColor ink = mailRgb(110, 104, 100);
  strokeRoundLine(c, ink, 1.8, {{9, 5}, {4, 10}, {9, 15}});
  roundPen(c, ink, 1.8);
  c.beginPath();
  c.moveToPoint(4.5, 10);
  c.addLineToPoint(13, 10);
  c.addQuadCurveToPoint(20, 10, 20, 19);
  c.strokePath();
}

// The attachment icon of a shown mail: a page with a folded corner and a clip, 64 x 64 points.
void attachmentIcon(CGContext& c) {
  c.setFillColor(mailRgb(255, 255, 255));
  c.fillRect(CGRectMake(0, 0, 64, 64));
  fillRoundedRect(c, mailRgb(222, 232, 244), CGRectMake(14, 6, 36, 52), 4);
  picture_shapes::fillPolygon(c, mailRgb(186, 204, 228), {{38, 6}, {50, 18}, {38, 18}});
  for (const double y : {26.0, 33.0, 40.0, 47.0}) fillRoundedRect(c, mailRgb(160, 182, 212), CGRectMake(20, y, 24, 2.5), 1);
}

// The writer's mark of a chosen suggestion: a blue disc with a tick, 20 x 20 points.
void chosenMark(CGContext& c) {
  fillDisc(c, mailRgb(0, 156, 250), CGRectMake(1, 1, 18, 18));
  strokeRoundLine(c, mailRgb(255, 255, 255), 2, {{5.5, 10}, {8.5, 13}, {14.5, 7}});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "mailUnread", {16, 16}, unreadMark);
  ok &= draw(folder, "attachFlag", {16, 16}, attachmentMark);
  ok &= draw(folder, "mail_delete", {24, 24}, deleteButton);
  ok &= draw(folder, "mail_relapy", {24, 24}, replyButton);
  ok &= draw(folder, "mail_attachment_icon", {64, 64}, attachmentIcon);
  ok &= draw(folder, "offLine_item_selected", {20, 20}, chosenMark);
  return ok ? 0 : 1;
}
