// Makes the local service's sample books into one folder:
//   shanju-suibi.epub       an EPUB of three chapters in Chinese and Latin, with a cover
//                           and a table of contents
//   hortus-litterarum.pdf   a PDF of a few pages of text drawn with Cairo
//   liber-stellarum.pdf, via-fluminis.pdf   two more PDFs that only the store has (the
//                           demo user's book list; the client carries the others built in)
//   chunjiang-xiaoji.txt    a TXT book
//   qingchuan-tuzhi.pdz     a page-image book in the client's container
//   pages/qingchuan-tuzhi/  the same book's page files, the online pages of the book
//   guancang-tongji.docx    a Word document (a title, paragraphs and a table)
//   pages/qingchuan-tuzhi-zaixian/  the online pages again, for the documents' book link
//   contest/scene-N.png     the photo contest's eight drawn scenes
// The texts are our own.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/HtmlEntities.h"
#include "platform/core/ZipWriter.h"
#include "tools/pagefile/PdzWriter.h"
#include "tools/pagefile/SampleBooks.h"

namespace {

namespace fs = std::filesystem;

// The title is used for the chapter file's title and heading and for the table of contents; a
// paragraph becomes one p element. Both hold plain text, which writeEpub escapes.
struct Chapter {
  std::string title;
  std::vector<std::string> paragraphs;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order here is the reading order: writeEpub numbers the chapters by position, so the first
// entry becomes chapter1.xhtml.
const std::vector<Chapter>& sampleChapters() {
  static const std::vector<Chapter> chapters = {
      {"第一章 山中晨雾 · Nebula Matutina",
       {"清晨推开木窗，山谷里的雾像一条白色的河，慢慢从松林间流过。远处的钟声隔着雾传来，一下一下，清楚又柔和。",
        "Mane primo fenestram aperui; nebula per vallem quasi flumen album inter pinus lente fluebat.",
        "我在窗前坐了很久，直到太阳把雾一点点收走，露出屋后那条通往溪边的小路。"}},
      {"第二章 溪边读书 · Liber ad Rivum",
       {"午后带一本旧书到溪边，石头被晒得温热。水声不急不缓，正好陪着翻页的声音。",
        "Sub arbore sedens librum veterem legi; aqua leniter murmurabat, et folia paginarum cum vento loquebantur.",
        "书里写的是一位旅人走过许多城市，最后在一座小山下住了下来，种菜、读书、写信给远方的朋友。"}},
      {"第三章 灯下写信 · Epistula Vespertina",
       {"夜里点起灯，给城里的朋友写信。信里说山中的日子很慢，慢得能听见每一片叶子落下。",
        "Amice carissime, hic dies lente transeunt; sub lucerna tibi scribo, dum stellae super montes silent.",
        "写完信，把它压在砚台下面，等明天下山的时候带去镇上的邮局。"}},
  };
  return chapters;
}

// Lays out `text` in a box with Pango (so Chinese and Latin both have glyphs);
// answers the height the wrapped text takes.
double drawText(cairo_t* cr, const std::string& text, const char* font, double x, double y, double width,
                PangoAlignment alignment = PANGO_ALIGN_LEFT) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* description = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout, description);
  // Pango counts in units of 1/PANGO_SCALE, so the width is scaled up here and the height scaled
  // down at the end. With the scale of 1024, a width of 340 goes in as 348160 and a height of
  // 20480 comes back as 20.
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  // Breaks between words where it can and inside a word that is wider than the box, so a long word
  // does not run out of it.
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  // The alignment works within the layout's width. To centre on a page, pass the left edge and the
  // full width, as the cover does with 0 and 600.
  pango_layout_set_alignment(layout, alignment);
  pango_layout_set_text(layout, text.c_str(), -1);
  // The current point is the top left corner of the layout, not a baseline. That is why a caller
  // can add the answered height to y to place the next text. The colour is whatever source the
  // caller set last.
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  int pangoWidth = 0, pangoHeight = 0;
  pango_layout_get_size(layout, &pangoWidth, &pangoHeight);
  // The layout holds its own copy of the description, so both are released here separately.
  pango_font_description_free(description);
  g_object_unref(layout);
  return static_cast<double>(pangoHeight) / PANGO_SCALE;
}

// Cairo's write callback: it may be called many times for one picture, so each piece is added at
// the end of the vector that the closure points to. Another status than success would stop the
// writing.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// The EPUB's cover: a green-blue gradient with the title.
std::vector<uint8_t> coverPng() {
  // The surface and the drawing context are released separately; the surface must outlive the
  // context here, as its pixels are read for the PNG after the context is gone.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 600, 800);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, 800);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.13, 0.36, 0.42);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.05, 0.16, 0.22);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  // The context holds its own reference to a pattern it uses as source, so this one can be dropped
  // at once.
  cairo_pattern_destroy(gradient);
  cairo_set_source_rgb(cr, 0.93, 0.89, 0.78);
  cairo_set_line_width(cr, 3);
  // One stroked line of two curves: the second starts where the first ends, at 420, 400, so a
  // change of that point moves both.
  cairo_move_to(cr, 60, 560);
  cairo_curve_to(cr, 200, 420, 330, 520, 420, 400);
  cairo_curve_to(cr, 470, 340, 520, 380, 540, 360);
  cairo_stroke(cr);
  // The titles take the line's pale colour, as the source is not changed in between. Each box
  // spans the full 600 of the picture, which centres the text on it.
  drawText(cr, "山居随笔", "Noto Serif CJK SC Bold 64", 0, 180, 600, PANGO_ALIGN_CENTER);
  drawText(cr, "Notae Montanae", "DejaVu Serif Italic 30", 0, 300, 600, PANGO_ALIGN_CENTER);
  drawText(cr, "林清远 著", "Noto Sans CJK SC 26", 0, 680, 600, PANGO_ALIGN_CENTER);
  cairo_destroy(cr);
  std::vector<uint8_t> png;
  cairo_surface_write_to_png_stream(surface, appendPng, &png);
  cairo_surface_destroy(surface);
  return png;
}

// One of the photo contest's scenes: a sky of the scene's colours, a sun or moon,
// a library front with lit windows and a row of trees on the ground.
std::vector<uint8_t> contestScenePng(int scene) {
  // Colours are red, green and blue from 0 to 1. The night flag decides the kind of disc in the
  // sky, its size and the colour of the windows.
  struct Palette {
    double top[3], bottom[3], ground[3], building[3];
    bool night;
  };
  static const Palette palettes[] = {
      {{0.98, 0.78, 0.52}, {0.99, 0.93, 0.80}, {0.55, 0.44, 0.30}, {0.62, 0.36, 0.28}, false},
      {{0.38, 0.62, 0.88}, {0.78, 0.90, 0.98}, {0.36, 0.60, 0.32}, {0.86, 0.84, 0.78}, false},
      {{0.46, 0.52, 0.60}, {0.74, 0.78, 0.82}, {0.30, 0.40, 0.42}, {0.52, 0.52, 0.56}, false},
      {{0.05, 0.07, 0.20}, {0.18, 0.22, 0.42}, {0.10, 0.14, 0.16}, {0.22, 0.24, 0.32}, true},
      {{0.93, 0.45, 0.36}, {0.99, 0.80, 0.55}, {0.42, 0.30, 0.22}, {0.48, 0.30, 0.30}, false},
      {{0.86, 0.90, 0.95}, {0.98, 0.99, 1.00}, {0.94, 0.95, 0.97}, {0.60, 0.64, 0.70}, false},
      {{0.30, 0.70, 0.78}, {0.76, 0.92, 0.90}, {0.46, 0.66, 0.30}, {0.92, 0.80, 0.62}, false},
      {{0.16, 0.10, 0.30}, {0.52, 0.30, 0.50}, {0.16, 0.12, 0.20}, {0.30, 0.22, 0.36}, true},
  };
  // Wraps round, so scene 9 would take the colours of scene 1. The position of the sun and the
  // trees' colours still follow the scene number itself or its remainder by 3.
  const Palette& p = palettes[scene % 8];
  const int width = 600, height = 450;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  // The gradient ends at 300, and below it the last colour goes on. The ground starts at 330, so a
  // strip of plain bottom colour lies between them.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 300);
  cairo_pattern_add_color_stop_rgb(sky, 0, p.top[0], p.top[1], p.top[2]);
  cairo_pattern_add_color_stop_rgb(sky, 1, p.bottom[0], p.bottom[1], p.bottom[2]);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Sun or moon.
  if (p.night) cairo_set_source_rgb(cr, 0.96, 0.94, 0.80);
  else cairo_set_source_rgba(cr, 1.0, 0.96, 0.70, 0.9);
  // The disc moves right by 50 with each scene: scene 0 has it at 120, scene 7 at 470, still
  // inside the width of 600. Much higher scene numbers would put it outside the picture.
  cairo_arc(cr, 120 + 50 * scene, 90, p.night ? 26 : 36, 0, 2 * 3.14159265);
  cairo_fill(cr);
  // Ground.
  cairo_set_source_rgb(cr, p.ground[0], p.ground[1], p.ground[2]);
  // Drawn before the building and the trees, which overlap its upper edge; in another order it
  // would cover the steps and the feet of the trunks.
  cairo_rectangle(cr, 0, 330, width, height - 330);
  cairo_fill(cr);
  // The library: a pediment over columns, steps below.
  const double left = 150 + 12 * (scene % 3), right = left + 300;
  cairo_set_source_rgb(cr, p.building[0], p.building[1], p.building[2]);
  // The roof reaches 20 past the wall on both sides and its base lies on the wall's top at 190.
  // For scene 4, left is 162 and right 462, so the roof runs from 142 to 482 with its tip at 312.
  cairo_move_to(cr, left - 20, 190);
  cairo_line_to(cr, (left + right) / 2, 140);
  cairo_line_to(cr, right + 20, 190);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, left, 190, right - left, 140);
  cairo_fill(cr);
  for (int step = 0; step < 3; ++step) {
    // Each step is 7 high and 16 wider than the one above, moved 8 to the left to stay centred:
    // widths 320, 336 and 352 for the 300 of the wall. The first begins where the wall ends, at
    // 330.
    cairo_rectangle(cr, left - 10 - 8 * step, 330 + 7 * step, right - left + 20 + 16 * step, 7);
    cairo_fill(cr);
  }
  // Windows, lit at night.
  for (int column = 0; column < 5; ++column) {
    for (int row = 0; row < 2; ++row) {
      if (p.night) cairo_set_source_rgb(cr, 0.98, 0.86, 0.46);
      else cairo_set_source_rgba(cr, 0.20, 0.26, 0.34, 0.75);
      // Five columns 56 apart fill the wall: the first window starts 22 from its left edge, the
      // last ends at 276 of 300. The rows cover 210 to 252 and 272 to 314, within the wall's 190
      // to 330.
      cairo_rectangle(cr, left + 22 + column * 56, 210 + row * 62, 30, 42);
      cairo_fill(cr);
    }
  }
  // Trees.
  for (int tree = 0; tree < 4; ++tree) {
    // Two trees on either side of the library, at 40 and 95 and at 500 and 550. They are drawn
    // last, so a crown that touches the building lies in front of it.
    const double x = tree < 2 ? 40 + 55 * tree : 500 + 50 * (tree - 2);
    cairo_set_source_rgb(cr, 0.36, 0.24, 0.16);
    cairo_rectangle(cr, x - 5, 290, 10, 45);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.18 + 0.05 * tree, 0.44 + 0.06 * (scene % 3), 0.22);
    // The crown comes after the trunk and hides its upper end: the trunk starts at 290, the crown
    // reaches down to 303.
    cairo_arc(cr, x, 275, 28, 0, 2 * 3.14159265);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  std::vector<uint8_t> png;
  cairo_surface_write_to_png_stream(surface, appendPng, &png);
  cairo_surface_destroy(surface);
  return png;
}

// Writes `count` pictures drawn by `draw` as "<stem>-<index>.png" in the folder.
bool writePictures(const fs::path& folder, const std::string& stem, int count,
                   std::vector<uint8_t> (*draw)(int index)) {
  // The error code is not looked at, because a missing folder shows up below when the file cannot
  // be opened. A folder that exists already is fine, and pictures of the same name are
  // overwritten.
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Indexes start at 0, so a count of 8 with the stem "scene" gives scene-0.png to scene-7.png.
  // The first failed write ends the loop and leaves the earlier pictures in place.
  for (int index = 0; index < count; ++index) {
    const std::vector<uint8_t> png = draw(index);
    std::ofstream out(folder / (stem + "-" + std::to_string(index) + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) return false;
  }
  return true;
}

// The sample people's photos: a disc of one of twelve colours with a light head and
// shoulders on it. The service gives each person one of them by the person's id.
std::vector<uint8_t> avatarPng(int index) {
  // Twelve colours, the count main asks for. More pictures would repeat them, as the index wraps
  // round and nothing else in the drawing depends on it.
  static const double colours[][3] = {
      {0.36, 0.58, 0.86}, {0.90, 0.55, 0.35}, {0.42, 0.72, 0.52}, {0.74, 0.46, 0.78},
      {0.93, 0.72, 0.30}, {0.35, 0.70, 0.76}, {0.86, 0.42, 0.50}, {0.52, 0.56, 0.84},
      {0.62, 0.70, 0.36}, {0.80, 0.52, 0.64}, {0.40, 0.50, 0.62}, {0.96, 0.60, 0.48},
  };
  const double* c = colours[index % 12];
  const int size = 120;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, c[0], c[1], c[2]);
  cairo_paint(cr);
  // A lighter band behind the figure, then the head and the shoulders.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_arc(cr, size / 2.0, size / 2.0, size * 0.42, 0, 2 * 3.14159265);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.97, 0.96, 0.94);
  // The figure's measures are shares of the size. At 120 the head is centred at y 48 with a radius
  // of 20.4 and ends at 68.4, while the shoulders begin at 74.4, which leaves a narrow gap between
  // them.
  cairo_arc(cr, size / 2.0, size * 0.40, size * 0.17, 0, 2 * 3.14159265);
  cairo_fill(cr);
  // The two curves meet at the middle of the top edge and mirror each other; closing the path runs
  // along the picture's lower edge, so the shoulders are cut off there.
  cairo_move_to(cr, size * 0.18, size);
  cairo_curve_to(cr, size * 0.20, size * 0.70, size * 0.36, size * 0.62, size / 2.0, size * 0.62);
  cairo_curve_to(cr, size * 0.64, size * 0.62, size * 0.80, size * 0.70, size * 0.82, size);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_destroy(cr);
  std::vector<uint8_t> png;
  cairo_surface_write_to_png_stream(surface, appendPng, &png);
  cairo_surface_destroy(surface);
  return png;
}


// The sample covers of books, papers, videos and subscriptions: a cloth-coloured
// board with a lighter title plate, lines standing for the title and the author,
// and a band at the spine. The service gives each item one of them by its id.
std::vector<uint8_t> coverPng(int index) {
  // Ten colours, the count main asks for. The colour, the plate's place, the length of the second
  // line and the mark each use their own remainder of the index, so covers differ in more than
  // colour.
  static const double colours[][3] = {
      {0.62, 0.20, 0.18}, {0.18, 0.34, 0.52}, {0.20, 0.46, 0.36}, {0.46, 0.30, 0.52}, {0.72, 0.52, 0.20},
      {0.26, 0.48, 0.56}, {0.56, 0.26, 0.36}, {0.30, 0.32, 0.40}, {0.50, 0.54, 0.24}, {0.66, 0.38, 0.26},
  };
  const double* c = colours[index % 10];
  const int width = 120, height = 160;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, c[0], c[1], c[2]);
  cairo_paint(cr);
  // The spine's band, darker.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
  cairo_rectangle(cr, 0, 0, 12, height);
  cairo_fill(cr);
  // The title plate, with the title's and the author's lines on it.
  cairo_set_source_rgb(cr, 0.97, 0.95, 0.90);
  // The plate slides down by 6 or 12 with the index, and its two lines use the same shift to stay
  // on it. Its lowest edge is at 92, where the diamond's tip begins at the highest.
  cairo_rectangle(cr, 26, 30 + 6 * (index % 3), 80, 50);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, c[0] * 0.8, c[1] * 0.8, c[2] * 0.8);
  cairo_rectangle(cr, 34, 40 + 6 * (index % 3), 64, 8);
  // For index 7 the plate starts at 36, this line at 60, and it is 48 - 4 * 3 = 36 wide. Both
  // lines are in one path and are filled by the single call below.
  cairo_rectangle(cr, 34, 54 + 6 * (index % 3), 48 - 4 * (index % 4), 8);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_rectangle(cr, 40, 128, 52, 5);
  cairo_fill(cr);
  // A small mark of its own on each cover: a disc, a diamond or a bar.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  // The three branches only lay out a path; the fill after them paints whichever was chosen. A new
  // kind of mark must also leave its path unfilled.
  if (index % 3 == 0) cairo_arc(cr, 66, 104, 10, 0, 2 * 3.14159265);
  else if (index % 3 == 1) {
    cairo_move_to(cr, 66, 92);
    cairo_line_to(cr, 78, 104);
    cairo_line_to(cr, 66, 116);
    cairo_line_to(cr, 54, 104);
    cairo_close_path(cr);
  } else cairo_rectangle(cr, 46, 100, 40, 8);
  cairo_fill(cr);
  cairo_destroy(cr);
  std::vector<uint8_t> png;
  cairo_surface_write_to_png_stream(surface, appendPng, &png);
  cairo_surface_destroy(surface);
  return png;
}

// The sample logos of the message centre's kinds of messages: a square of one of
// eight colours with a white mark (a bell, a letter, a speech bubble or a ribbon).
std::vector<uint8_t> logoPng(int index) {
  // Eight colours and four marks: indexes 1 and 5 both show the letter, on different colours, so
  // the eight logos main asks for are all different.
  static const double colours[][3] = {
      {0.20, 0.56, 0.90}, {0.95, 0.58, 0.16}, {0.30, 0.70, 0.40}, {0.86, 0.34, 0.34},
      {0.56, 0.42, 0.82}, {0.18, 0.66, 0.70}, {0.94, 0.44, 0.58}, {0.40, 0.48, 0.60},
  };
  const double* c = colours[index % 8];
  const int size = 120;
  const double pi = 3.14159265;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, c[0], c[1], c[2]);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // White is set before the switch and used by all marks; the letter changes the source for its
  // flap.
  switch (index % 4) {
    case 0:  // a bell
      // Cairo's y axis points down, so the angles from pi to 2 pi draw the upper half of the
      // circle. The lines then flare out to the rim at 80, and closing the path brings the left
      // side back up to the dome.
      cairo_arc(cr, 60, 58, 24, pi, 2 * pi);
      cairo_line_to(cr, 88, 80);
      cairo_line_to(cr, 32, 80);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_arc(cr, 60, 88, 7, 0, 2 * pi);
      cairo_fill(cr);
      break;
    case 1:  // a letter
      cairo_rectangle(cr, 28, 38, 64, 44);
      cairo_fill(cr);
      // The flap is drawn in the background's colour over the white letter, so it looks cut out.
      // It must come after the white rectangle is filled.
      cairo_set_source_rgb(cr, c[0], c[1], c[2]);
      cairo_set_line_width(cr, 5);
      cairo_move_to(cr, 30, 40);
      cairo_line_to(cr, 60, 64);
      cairo_line_to(cr, 90, 40);
      cairo_stroke(cr);
      break;
    case 2:  // a speech bubble
      cairo_arc(cr, 60, 56, 30, 0, 2 * pi);
      cairo_fill(cr);
      // The tail is a triangle filled by itself. Two of its corners lie within the bubble, so the
      // two white shapes join without a seam.
      cairo_move_to(cr, 40, 76);
      cairo_line_to(cr, 34, 94);
      cairo_line_to(cr, 56, 84);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    default:  // a ribbon
      cairo_arc(cr, 60, 50, 20, 0, 2 * pi);
      cairo_fill(cr);
      // The ribbon's ends start beneath the disc and overlap it; the point at 60, 84 lies above
      // the two tips at 96 and makes the notch between them.
      cairo_move_to(cr, 46, 62);
      cairo_line_to(cr, 40, 96);
      cairo_line_to(cr, 60, 84);
      cairo_line_to(cr, 80, 96);
      cairo_line_to(cr, 74, 62);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
  }
  cairo_destroy(cr);
  std::vector<uint8_t> png;
  cairo_surface_write_to_png_stream(surface, appendPng, &png);
  cairo_surface_destroy(surface);
  return png;
}

bool writeEpub(const std::string& path) {
  const auto& chapters = sampleChapters();
  ZipWriter zip(path);
  if (!zip.isOpen()) return false;
  // The EPUB container format wants this entry first in the archive, so nothing may be added
  // before it.
  zip.addFile("mimetype", std::string_view("application/epub+zip"));
  zip.addFile("META-INF/container.xml",
              std::string_view("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
                               "<rootfiles><rootfile full-path=\"OEBPS/content.opf\" "
                               "media-type=\"application/oebps-package+xml\"/></rootfiles></container>\n"));
  // The manifest, the spine and the table of contents grow together in the loop below. The cover
  // is put into the manifest and the spine by hand and has no entry in the contents.
  std::string manifest = "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
                         "<item id=\"cover-image\" href=\"images/cover.png\" media-type=\"image/png\"/>"
                         "<item id=\"cover\" href=\"cover.xhtml\" media-type=\"application/xhtml+xml\"/>"
                         "<item id=\"style\" href=\"style.css\" media-type=\"text/css\"/>";
  std::string spine = "<itemref idref=\"cover\"/>";
  std::string navPoints;
  for (size_t i = 0; i < chapters.size(); ++i) {
    // One id ties a chapter's parts together: "chapter1" is the manifest id, the spine's reference
    // and, with ".xhtml", the file name in the archive and the link in the contents. The navPoint
    // has an id of its own, "nav1".
    const std::string id = "chapter" + std::to_string(i + 1);
    manifest += "<item id=\"" + id + "\" href=\"" + id + ".xhtml\" media-type=\"application/xhtml+xml\"/>";
    spine += "<itemref idref=\"" + id + "\"/>";
    navPoints += "<navPoint id=\"nav" + std::to_string(i + 1) + "\" playOrder=\"" + std::to_string(i + 1) +
                 "\"><navLabel><text>" + HtmlEntities::escape(chapters[i].title) + "</text></navLabel><content src=\"" + id +
                 ".xhtml\"/></navPoint>";
    std::string body;
    for (const std::string& paragraph : chapters[i].paragraphs) body += "<p>" + HtmlEntities::escape(paragraph) + "</p>\n";
    zip.addFile("OEBPS/" + id + ".xhtml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                "<head><title>" + HtmlEntities::escape(chapters[i].title) +
                    "</title><link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/></head>\n<body><h1>" +
                    HtmlEntities::escape(chapters[i].title) + "</h1>\n" + body + "</body></html>\n");
  }
  // Written after the loop, because the manifest and the spine are complete only then. The cover
  // meta names the manifest's id of the picture, and toc="ncx" the id of the contents file, so
  // those ids have to stay equal.
  zip.addFile("OEBPS/content.opf",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" "
              "version=\"2.0\" unique-identifier=\"bookid\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
              "xmlns:opf=\"http://www.idpf.org/2007/opf\"><dc:title>山居随笔 · Notae Montanae</dc:title>"
              "<dc:creator opf:role=\"aut\">林清远</dc:creator><dc:language>zh</dc:language>"
              "<dc:identifier id=\"bookid\">urn:uuid:5a1f3c2e-0b7d-4e61-9a2c-7d3e8f1b6a40</dc:identifier>"
              "<meta name=\"cover\" content=\"cover-image\"/></metadata><manifest>" +
                  manifest + "</manifest><spine toc=\"ncx\">" + spine +
                  "</spine><guide><reference type=\"cover\" title=\"封面\" href=\"cover.xhtml\"/></guide></package>\n");
  // The uid must be the same text as the identifier in content.opf; a change of one needs the
  // other.
  zip.addFile("OEBPS/toc.ncx",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" "
              "version=\"2005-1\"><head><meta name=\"dtb:uid\" content=\"urn:uuid:5a1f3c2e-0b7d-4e61-9a2c-7d3e8f1b6a40\"/>"
              "</head><docTitle><text>山居随笔</text></docTitle><navMap>" +
                  navPoints + "</navMap></ncx>\n");
  zip.addFile("OEBPS/cover.xhtml",
              std::string_view("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                               "<head><title>封面</title></head><body><div><img src=\"images/cover.png\" "
                               "alt=\"山居随笔\"/></div></body></html>\n"));
  zip.addFile("OEBPS/style.css",
              std::string_view("h1 { font-size: 1.4em; text-align: center; margin: 1em 0; }\n"
                               "p { text-indent: 2em; line-height: 1.6; margin: 0.4em 0; }\n"));
  // The overload without an argument, the large cover drawn with the title. Its path has to match
  // both the manifest and the link in cover.xhtml.
  zip.addFile("OEBPS/images/cover.png", coverPng());
  return zip.close();
}

// A PDF book: its title page and chapters, one page each.
struct PdfBook {
  // Shown on no page by itself: it goes into the PDF's metadata, and the title page repeats it as
  // its own heading.
  std::string title;
  std::string author;
  // The first entry is the title page by its position; writePdf does not look at its heading.
  std::vector<std::pair<std::string, std::string>> pages;  // heading and text
};

const PdfBook& hortusLitterarum() {
  static const PdfBook book = {
      "Hortus Litterarum",
      "Marcus Aurelius Lentulus",
      {{"Hortus Litterarum",
        "In horto litterarum omnes viae ad librum ducunt. Hic arbores verborum crescunt, et quisque lector "
        "fructum suum invenit. Prima pagina de semine loquitur: parvum est, sed totam silvam in se tenet."},
       {"Caput I · De Semine",
        "Semen in terra iacet et tacet. Pluvia venit, sol redit, et radix prima terram quaerit. Sic et "
        "sententia in animo lectoris: primum tacet, deinde crescit, tandem floret."},
       {"Caput II · De Radice",
        "Radix non videtur, sed arborem tenet. Grammatica est radix orationis; sine ea verba quasi folia "
        "vento dispersa volant. Discipulus qui radices colit, arbores firmas habebit."},
       {"Caput III · De Fructu",
        "Fructus est gaudium legendi. Cum liber clauditur, hortus non evanescit: in memoria manet, et "
        "alio die iterum intramus, ut novos fructus carpamus."}}};
  return book;
}

// The books of the service's store only (the client does not carry them built in).
const PdfBook& liberStellarum() {
  static const PdfBook book = {
      "Liber Stellarum",
      "Lucia Vesperina",
      {{"Liber Stellarum",
        "Nocte serena caelum quasi liber apertus est. Qui stellas numerare discit, tempus et viam invenit; "
        "nautae et agricolae eodem libro utuntur, sed alias paginas legunt."},
       {"Caput I · De Luna",
        "Luna crescit et decrescit, sed semper eadem manet. Mensem nobis dat et noctem illuminat, ut "
        "viator sero domum redeat nec viam amittat."},
       {"Caput II · De Stella Polari",
        "Stella polaris non movetur, dum ceterae circum eam volvuntur. Ideo nautae eam quaerunt cum terra "
        "non iam videtur, et cursum navis ad eam dirigunt."}}};
  return book;
}

const PdfBook& viaFluminis() {
  static const PdfBook book = {
      "Via Fluminis",
      "Titus Ripensis",
      {{"Via Fluminis",
        "Flumen ex monte nascitur et ad mare properat. In itinere urbes et agros videt, pontes sub se "
        "portat, et pueros in ripa ludentes salutat."},
       {"Caput I · De Fonte",
        "Fons parvus est et frigidus, inter saxa latet. Nemo credit tam tenuem aquam olim naves portaturam "
        "esse; sed flumina omnia sic incipiunt."},
       {"Caput II · De Ostio",
        "Ubi flumen mare tangit, aqua dulcis et salsa miscentur. Hic iter finitur, et tamen aqua non perit: "
        "in nubes surgit et in montes redit."}}};
  return book;
}

// Each page: the page number at the right above a rule, the heading below the rule
// and the text below the heading as far as it wraps (the foot stays free for the
// reader's own page count). The title page sets its heading larger and centred,
// further down, with the author under it.
bool writePdf(const std::string& path, const PdfBook& book) {
  // Sizes are in points, the unit of cairo's PDF surface. The margins of 40 leave a text width of
  // 340.
  constexpr double kWidth = 420, kHeight = 595, kMargin = 40, kHeadingGap = 18;
  // A path that cannot be opened gives a surface in an error state. Drawing on it does nothing, so
  // the failure is noticed by the status check at the end.
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kWidth, kHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, book.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, book.author.c_str());
  cairo_t* cr = cairo_create(surface);
  const double textWidth = kWidth - 2 * kMargin;
  int number = 1;
  for (const auto& [heading, text] : book.pages) {
    const bool titlePage = number == 1;
    // A page starts without a background, so white is painted first; painted later, it would cover
    // the page's contents.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.55, 0.12, 0.12);
    cairo_rectangle(cr, kMargin, kMargin, textWidth, 2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    // The rule lies at 40 to 42, so a chapter's heading at 60 stands clear of it.
    const double headingTop = titlePage ? 200 : 60;
    const double headingHeight = drawText(cr, heading, titlePage ? "DejaVu Serif Bold 26" : "DejaVu Serif Bold 18", kMargin,
                                          headingTop, textWidth, titlePage ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    // Follows the measured height, so a heading that wraps to two lines pushes the text down. A
    // heading at 60 that is 28 high puts the text at 60 + 28 + 18 = 106.
    double textTop = headingTop + headingHeight + kHeadingGap;
    if (titlePage) {
      // The author is drawn at the old textTop, and the text then moves below him by his height
      // and a double gap. With a height of 18 that is 18 + 36 = 54 further down.
      textTop += drawText(cr, book.author, "DejaVu Serif Italic 12", kMargin, textTop, textWidth, PANGO_ALIGN_CENTER) +
                 2 * kHeadingGap;
    }
    // The text is drawn in one go and never carried over to another page, so an entry's text has
    // to fit below its heading.
    drawText(cr, text, "DejaVu Serif 12", kMargin, textTop, textWidth);
    // The title page counts as page 1 but shows no number, so the first chapter carries a 2.
    if (!titlePage) drawText(cr, std::to_string(number), "DejaVu Serif 10", kMargin, kMargin - 16, textWidth, PANGO_ALIGN_RIGHT);
    // Ends the page and starts a fresh one for the next entry; without it all entries would be
    // drawn over each other.
    cairo_show_page(cr);
    ++number;
  }
  cairo_destroy(cr);
  // The file is completed here, and an error of writing it can appear as late as this, so the
  // status is read after the finish and before the surface is released.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

bool writeTxt(const std::string& path) {
  // Binary mode keeps the line ends as single line feeds on every platform. A blank line separates
  // the title, the author, the section numbers and the paragraphs.
  std::ofstream out(path, std::ios::binary);
  out << "春江小记\n\n沈默\n\n"
         "一\n\n"
         "三月的江水刚刚解冻，岸边的柳树抽出嫩芽。渡口的老船夫说，今年的春天来得早，江里的鱼也比往年多。\n\n"
         "我在渡口边的茶棚坐下，要了一壶清茶，看船一只一只地靠岸，又一只一只地离开。\n\n"
         "二\n\n"
         "傍晚的江面是金色的。放学的孩子们沿着江堤跑过，书包在背上一颠一颠。有人停下来捡石子，往水里打水漂，"
         "石子跳了五下才沉下去，大家都欢呼起来。\n\n"
         "三\n\n"
         "夜里下了一场小雨。第二天早上，江边的桃花开了一半，粉色的花瓣落在水面上，顺着江水慢慢漂远。"
         "我想，这大概就是春天最好的样子。\n";
  return static_cast<bool>(out);
}

// Fills the folder with page files, packs the same folder into the container and writes that to
// the path. The helpers put their reason into error; a failed write of the container returns false
// and leaves error as it was.
bool writePageBook(const std::string& folder, const std::string& path, std::string& error) {
  // Clears the pages of an earlier run, which would otherwise be packed along with the new ones. A
  // folder that is not there yet is no error.
  fs::remove_all(folder);
  if (!SampleBooks::pageImageBook(folder, 6, error)) return false;
  PdzMetadata metadata;
  metadata.fvid = "qingchuan-tuzhi";
  metadata.title = "青川图志";
  metadata.creator = "青川大学图书馆";
  metadata.publisher = "青川大学出版社";
  metadata.date = "2026";
  // Must agree with the 6 pages asked for above.
  metadata.pages = "6";
  const auto container = PdzWriter::packFolder(folder, metadata, error);
  // An empty container is how a failed packing shows.
  if (container.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(container.data()), static_cast<std::streamsize>(container.size()));
  return static_cast<bool>(out);
}

// A Word document of our own: a title, two paragraphs and a small table.
bool writeDocx(const std::string& path) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
  // The text goes into the XML as it stands, here and in the cell helper, so it must not contain
  // an ampersand or an angle bracket. A heading is centred and bold; its size of 36 is in half
  // points, which makes 18 points.
  const auto paragraph = [](const std::string& text, bool heading) {
    return std::string("<w:p>") + (heading ? "<w:pPr><w:jc w:val=\"center\"/></w:pPr>" : "") + "<w:r>" +
           (heading ? "<w:rPr><w:b/><w:sz w:val=\"36\"/></w:rPr>" : "") + "<w:t>" + text + "</w:t></w:r></w:p>";
  };
  const auto cell = [](const std::string& text) {
    return "<w:tc><w:tcPr><w:tcW w:w=\"2400\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>" + text +
           "</w:t></w:r></w:p></w:tc>";
  };
  std::string table = "<w:tbl><w:tblPr><w:tblBorders>"
                      "<w:top w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" w:sz=\"4\"/>"
                      "<w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/>"
                      "<w:left w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/>"
                      "</w:tblBorders></w:tblPr>";
  // The first row holds the column titles and is formatted like the others. Each row needs exactly
  // three texts, as the loop reads three cells.
  const char* rows[][3] = {{"馆室", "馆藏（册）", "本季借阅（册次）"},
                           {"总馆", "412,600", "10,503"},
                           {"东区分馆", "128,300", "3,802"},
                           {"医学分馆", "64,150", "2,049"}};
  for (const auto& row : rows) table += "<w:tr>" + cell(row[0]) + cell(row[1]) + cell(row[2]) + "</w:tr>";
  table += "</w:tbl>";
  const std::string body =
      paragraph("馆藏与借阅统计", true) +
      paragraph("本文档汇总了各馆室的纸本馆藏数量与本季度的借阅情况，供馆务会议讨论使用。", false) + table +
      paragraph("说明：借阅数据截至季度末，电子资源的使用情况另行统计。", false);
  ZipWriter zip(path);
  // The three parts form a chain: this one gives the type of the parts, the relationships file
  // points to word/document.xml, and that holds the text. Renaming the document part means
  // changing its path in all three calls.
  zip.addFile("[Content_Types].xml",
              head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                     "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                     "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                     "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                     "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
  zip.addFile("_rels/.rels",
              head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
  zip.addFile("word/document.xml",
              head + "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
                  body + "</w:body></w:document>");
  return zip.close();
}

}  // namespace

// Makes the samples one after another and stops at the first that fails, so one message is printed
// and the files made before it stay. Exits with 0 on success, 1 on a failed step and 2 on a wrong
// call.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample_books FOLDER\n");
    return 2;
  }
  const fs::path folder = argv[1];
  std::error_code ec;
  // A failure here is not reported by itself; the EPUB, the first file to be written, then cannot
  // be opened.
  fs::create_directories(folder, ec);
  std::string error;
  if (!writeEpub((folder / "shanju-suibi.epub").string())) error = "cannot write the EPUB";
  else if (!writePdf((folder / "hortus-litterarum.pdf").string(), hortusLitterarum())) error = "cannot write the PDF";
  else if (!writePdf((folder / "liber-stellarum.pdf").string(), liberStellarum()) ||
           !writePdf((folder / "via-fluminis.pdf").string(), viaFluminis())) {
    error = "cannot write the store's PDFs";
  }
  else if (!writeTxt((folder / "chunjiang-xiaoji.txt").string())) error = "cannot write the TXT";
  else if (!writePageBook((folder / "pages" / "qingchuan-tuzhi").string(), (folder / "qingchuan-tuzhi.pdz").string(), error)) {
    // The right side is put together before the assignment, so the reason from writePageBook is
    // kept behind the new words.
    error = "cannot write the page-image book: " + error;
  } else if (!writeDocx((folder / "guancang-tongji.docx").string())) {
    // This and the picture steps set a text of their own, as those functions answer only true or
    // false.
    error = "cannot write the Word document";
  } else if (!writePictures(folder / "contest", "scene", 8, contestScenePng)) {
    error = "cannot write the contest's scenes";
  } else if (!writePictures(folder / "avatars", "avatar", 12, avatarPng)) {
    error = "cannot write the sample people's photos";
  } else if (!writePictures(folder / "covers", "cover", 10, coverPng)) {
    error = "cannot write the sample covers";
  } else if (!writePictures(folder / "logos", "logo", 8, logoPng)) {
    error = "cannot write the sample logos";
  } else {
    // The same pages online under the id of the documents' book link.
    const fs::path online = folder / "pages" / "qingchuan-tuzhi-zaixian";
    // The copy below reports an error for a file that exists already, so without this a second run
    // into the same folder would fail.
    fs::remove_all(online, ec);
    // Copies the pages that writePageBook made earlier in the chain, so this step has to stay
    // after it. The copy sets the error code anew, so what is checked next is its own result.
    fs::copy(folder / "pages" / "qingchuan-tuzhi", online, fs::copy_options::recursive, ec);
    if (ec) error = "cannot copy the online pages: " + ec.message();
  }
  if (!error.empty()) {
    std::fprintf(stderr, "sample_books: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
