#include "platform/ui/internal/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <cstdio>
#include <strings.h>

#include "platform/core/NSBundle.h"

namespace ui_internal {

TextEngine& TextEngine::shared() {
  // Never destroyed: fonts and layouts may be released during static destruction.
  static TextEngine* engine = new TextEngine();
  return *engine;
}

TextEngine::TextEngine() {
  std::string file = NSBundle::mainBundle().pathForResource("fonts.conf", "", "fonts");
  FcConfig* config = FcConfigCreate();
  if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) ||
      !FcConfigBuildFonts(config)) {
    std::fprintf(stderr, "platform/ui: cannot load %s; using the system font configuration\n", file.c_str());
    FcConfigDestroy(config);
    config = FcInitLoadConfigAndFonts();
  }
  config_ = config;

  fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), 72.0);

  context_ = pango_font_map_create_context(fontMap_);
  pango_cairo_context_set_resolution(context_, 72.0);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context_, FALSE);
  pango_context_set_language(context_, pango_language_from_string("zh-cn"));
  pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
}

std::string TextEngine::resolveFamily(const std::string& faceName) {
  std::lock_guard lock(mutex_);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.c_str()));
  FcConfigSubstitute(config_, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  std::string wanted;
  FcChar8* first = nullptr;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &first) == FcResultMatch) wanted = reinterpret_cast<char*>(first);
  FcResult result;
  FcPattern* match = FcFontMatch(config_, pattern, &result);
  std::string found;
  if (match) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
      if (strcasecmp(reinterpret_cast<char*>(family), wanted.c_str()) == 0) {
        found = wanted;
        break;
      }
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace ui_internal
