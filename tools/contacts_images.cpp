// Draws the contacts rows' pictures into resources/images/ at scale 2: the call,
// SMS and e-mail buttons, the tick marks of the person and department rows and the
// add-friend screen's search button:
//   build/bin/contacts_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor contactsBlue() { return UIColor::colorWithRGB255(0, 153, 255); }
UIColor contactsGreen() { return UIColor::colorWithRGB255(38, 190, 100); }
UIColor contactsOrange() { return UIColor::colorWithRGB255(255, 153, 0); }
UIColor contactsWhite() { return UIColor::colorWithRGB255(255, 255, 255); }

// A handset on a green disc, 30 x 30 points.
void telephone(CGContext& c) {
  fillDisc(c, contactsGreen(), CGRectMake(2, 2, 26, 26));
  roundPen(c, contactsWhite(), 3.2);
  c.beginPath();
  c.moveToPoint(10, 9);
  c.addCurveToPoint(9, 15, 14, 21, 21, 21);
  c.strokePath();
  fillRoundedRect(c, contactsWhite(), CGRectMake(8, 7, 5, 5), 2);
  fillRoundedRect(c, contactsWhite(), CGRectMake(18.5, 18, 5, 5), 2);
}

// A speech bubble on a blue disc, 30 x 30 points.
void message(CGContext& c) {
  fillDisc(c, contactsBlue(), CGRectMake(2, 2, 26, 26));
  fillRoundedRect(c, contactsWhite(), CGRectMake(8, 9, 14, 10), 3);
  c.setFillColor(contactsWhite());
  c.beginPath();
  c.moveToPoint(11, 18);
  c.addLineToPoint(10, 22.5);
  c.addLineToPoint(15, 18);
  c.closePath();
  c.fillPath();
  for (const double x : {12.0, 15.0, 18.0}) fillDisc(c, contactsBlue(), CGRectMake(x - 1, 13, 2, 2));
}

// An envelope on an orange disc, 30 x 30 points.
void email(CGContext& c) {
  fillDisc(c, contactsOrange(), CGRectMake(2, 2, 26, 26));
  fillRoundedRect(c, contactsWhite(), CGRectMake(8, 10, 14, 10), 1.5);
  strokeRoundLine(c, contactsOrange(), 1.4, {CGPointMake(9, 11.5), CGPointMake(15, 16), CGPointMake(21, 11.5)});
}

// The empty tick mark, 24 x 24 points.
void unselected(CGContext& c) { strokeRing(c, UIColor::colorWithRGB255(191, 191, 191), 1.5, CGRectMake(2, 2, 20, 20)); }

// The ticked mark, 24 x 24 points.
void selected(CGContext& c) {
  fillDisc(c, contactsBlue(), CGRectMake(1.5, 1.5, 21, 21));
  strokeRoundLine(c, contactsWhite(), 2.2, {CGPointMake(7, 12.5), CGPointMake(10.5, 16), CGPointMake(17, 8.5)});
}

// The add-friend screen's search button, 40 x 40 points: a blue magnifier.
void searchIcon(CGContext& c) {
  strokeRing(c, contactsBlue(), 2, CGRectMake(11, 11, 14, 14));
  strokeRoundLine(c, contactsBlue(), 2.4, {CGPointMake(23, 23), CGPointMake(29, 29)});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "user_info_telphone", {30, 30}, telephone);
  ok &= draw(folder, "user_info_send_message", {30, 30}, message);
  ok &= draw(folder, "user_info_send_email", {30, 30}, email);
  ok &= draw(folder, "create_group_option_unselect", {24, 24}, unselected);
  ok &= draw(folder, "create_group_option_person_selected", {24, 24}, selected);
  // The report screen's chosen reason.
  ok &= draw(folder, "create_group_option_selected", {24, 24}, selected);
  ok &= draw(folder, "contacts_search_icon", {40, 40}, searchIcon);
  return ok ? 0 : 1;
}
