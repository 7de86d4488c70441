// Draws the pictures of the application shell into resources/images/ at scale 2:
// the tab bar's items (grey and selected blue) and the download QR codes of the
// two build flavours (from the addresses of resources/CustomizedConfig.plist).
//   build/bin/shell_images <resources folder>
#include <qrencode.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/core/PropertyList.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::addPolyline;
using picture_shapes::beginShouldersPath;
using picture_shapes::roundPen;
using picture_shapes::strokeRoundLines;
using picture_writer::draw;

UIColor rgb(int r, int g, int b) { return UIColor::colorWithRGB255(r, g, b, 1); }
const UIColor kGrey = rgb(146, 150, 158);
const UIColor kBlue = rgb(2, 153, 255);
constexpr CGFloat kItemLineWidth = 1.8;

// The items' round pen and their fill.
void pen(CGContext& c, const UIColor& color) {
  roundPen(c, color, kItemLineWidth);
  c.setFillColor(color);
}

// Home: a house with a door, 26 x 26 points.
void homeItem(CGContext& c, const UIColor& color) {
  strokeRoundLines(c, color, kItemLineWidth,
                   {{{3, 12.5}, {13, 4}, {23, 12.5}},            // the roof
                    {{6, 10.5}, {6, 22}, {20, 22}, {20, 10.5}},  // the walls
                    {{11, 22}, {11, 16}, {15, 16}, {15, 22}}});  // the door
}

// Notes: a sheet with lines and a folded corner.
void noteItem(CGContext& c, const UIColor& color) {
  pen(c, color);
  c.beginPath();
  addPolyline(c, {{6, 3}, {16, 3}, {21, 8}, {21, 23}, {6, 23}}, true);
  addPolyline(c, {{16, 3}, {16, 8}, {21, 8}});
  addPolyline(c, {{9.5, 12}, {17.5, 12}});
  addPolyline(c, {{9.5, 15.5}, {17.5, 15.5}});
  addPolyline(c, {{9.5, 19}, {14.5, 19}});
  c.strokePath();
}

// Messages: a speech bubble with three dots.
void messageItem(CGContext& c, const UIColor& color) {
  pen(c, color);
  c.beginPath();
  c.moveToPoint(7, 4.5);
  c.addLineToPoint(19, 4.5);
  c.addQuadCurveToPoint(23, 4.5, 23, 8.5);
  c.addLineToPoint(23, 15);
  c.addQuadCurveToPoint(23, 19, 19, 19);
  c.addLineToPoint(11, 19);
  c.addLineToPoint(6, 23);
  c.addLineToPoint(7, 19);
  c.addQuadCurveToPoint(3, 19, 3, 15);
  c.addLineToPoint(3, 8.5);
  c.addQuadCurveToPoint(3, 4.5, 7, 4.5);
  c.strokePath();
  for (double x : {8.5, 13.0, 17.5}) c.fillEllipseInRect(CGRectMake(x - 1.3, 10.5, 2.6, 2.6));
}

// Mine: a person's head and shoulders.
void mineItem(CGContext& c, const UIColor& color) {
  pen(c, color);
  c.strokeEllipseInRect(CGRectMake(8.5, 3.5, 9, 9));
  beginShouldersPath(c, {4, 23}, {13, 14.5}, 6, 4);
  c.strokePath();
}

// A QR code of the address, black modules with a quiet zone, 200 x 200 points.
bool qrCode(const std::string& folder, const std::string& name, const std::string& address) {
  QRcode* code = QRcode_encodeString(address.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  if (!code) {
    std::fprintf(stderr, "cannot encode %s\n", address.c_str());
    return false;
  }
  const int width = code->width;
  const bool ok = draw(folder, name, {200, 200}, [&](CGContext& c) {
    c.setFillColor(UIColor::whiteColor());
    c.fillRect(CGRectMake(0, 0, 200, 200));
    const double module = 200.0 / (width + 8);
    c.setFillColor(rgb(20, 20, 20));
    for (int y = 0; y < width; ++y)
      for (int x = 0; x < width; ++x)
        if (code->data[y * width + x] & 1) c.fillRect(CGRectMake((x + 4) * module, (y + 4) * module, module, module));
  });
  QRcode_free(code);
  return ok;
}

std::string aboutSetting(const Json& settings, const char* key) {
  const auto about = settings.find("appAbout");
  if (about == settings.end() || !about->is_object()) return "";
  const auto value = about->find(key);
  return value != about->end() && value->is_string() ? value->get<std::string>() : "";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  const struct {
    const char* name;
    void (*paint)(CGContext&, const UIColor&);
  } items[] = {{"barItem_subscription", homeItem}, {"barItem_note", noteItem},
               {"barItem_message", messageItem},   {"barItem_datas", mineItem}};
  for (const auto& item : items) {
    ok &= draw(folder, std::string(item.name) + "_gray", {26, 26}, [&](CGContext& c) { item.paint(c, kGrey); });
    ok &= draw(folder, std::string(item.name) + "_blue", {26, 26}, [&](CGContext& c) { item.paint(c, kBlue); });
  }
  const Json settings = PropertyList::readFile(folder + "/CustomizedConfig.plist").value_or(Json::object());
  ok &= qrCode(folder, aboutSetting(settings, "appDevelopmentQRCode"), aboutSetting(settings, "appDevelopmentURL"));
  ok &= qrCode(folder, aboutSetting(settings, "appDistributionQRCode"), aboutSetting(settings, "appDistributionURL"));
  return ok ? 0 : 1;
}
