#pragma once

#include <pango/pangocairo.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/internal/FontDescription.h"
#include "platform/ui/internal/TextEngine.h"

// The reference side of the row benchmarks: plain Pango layouts of the texts a row
// measures, in the client's default font at the sizes given, on the text engine's
// context and under its lock for as long as the measure lives.
class PlainPangoMeasure {
 public:
  struct Size {
    int64_t width = 0, height = 0;  // Pango units
  };

  explicit PlainPangoMeasure(std::initializer_list<double> sizes)
      : engine_(ui_internal::TextEngine::shared()), lock_(engine_.mutex()) {
    for (double size : sizes) faces_.push_back({size, ui_internal::newFontDescription(*getDefaultFontWithSize(size))});
  }
  ~PlainPangoMeasure() {
    for (auto& face : faces_) pango_font_description_free(face.description);
  }
  PlainPangoMeasure(const PlainPangoMeasure&) = delete;
  PlainPangoMeasure& operator=(const PlainPangoMeasure&) = delete;

  // The laid-out size of `text` at `size` (the first size given when it is not one
  // of them), wrapped by word and character within `width` points when positive.
  Size measure(const std::string& text, double size, double width) const {
    if (text.empty()) return {};
    PangoLayout* layout = pango_layout_new(engine_.context());
    pango_layout_set_font_description(layout, face(size));
    if (width > 0) {
      pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    g_object_unref(layout);
    return {w, h};
  }

 private:
  struct Face {
    double size;
    PangoFontDescription* description;
  };
  PangoFontDescription* face(double size) const {
    for (const auto& f : faces_)
      if (f.size == size) return f.description;
    return faces_.front().description;
  }

  ui_internal::TextEngine& engine_;
  std::lock_guard<std::recursive_mutex> lock_;
  std::vector<Face> faces_;
};
