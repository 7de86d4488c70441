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
  engine->followMainBundle();
  return *engine;
}

TextEngine::TextEngine() = default;

namespace {

std::string fileText(const std::string& path) {
  std::string text;
  if (path.empty()) return text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

}  // namespace

// The fonts are those of the main bundle: when another bundle becomes the main one,
// its configuration is read, unless it says the same as the one in use (test bundles
// carry copies).
void TextEngine::followMainBundle() {
  const std::string bundle = NSBundle::mainBundle().bundlePath();
  std::lock_guard lock(mutex_);
  if (context_ && bundle == bundlePath_) return;
  bundlePath_ = bundle;
  const std::string file = NSBundle::mainBundle().pathForResource("fonts.conf", "", "fonts");
  std::string text = fileText(file);
  if (context_ && text == configText_) return;
  configText_ = std::move(text);
  load(file);
  generation_.fetch_add(1);
}

void TextEngine::load(const std::string& file) {
  FcConfig* config = FcConfigCreate();
  // An empty name would make fontconfig read the system's configuration in silence.
  if (file.empty() || !FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) ||
      !FcConfigBuildFonts(config)) {
    std::fprintf(stderr, "platform/ui: cannot load %s; using the system font configuration\n",
                 file.empty() ? "fonts/fonts.conf of the main bundle" : file.c_str());
    FcConfigDestroy(config);
    config = FcInitLoadConfigAndFonts();
  }
  // Layouts made before keep the context, font map and configuration they hold.
  if (context_) g_object_unref(context_);
  if (fontMap_) g_object_unref(fontMap_);
  if (config_) FcConfigDestroy(config_);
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

// The pinned font that a face name maps to: the configuration's match, kept only when
// it has the family the configuration names for the face (given back in `family`).
FcPattern* TextEngine::matchFace(const std::string& faceName, std::string* family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.c_str()));
  FcConfigSubstitute(config_, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  std::string wanted;
  FcChar8* first = nullptr;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &first) == FcResultMatch) wanted = reinterpret_cast<char*>(first);
  FcResult result;
  FcPattern* match = FcFontMatch(config_, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;
  FcChar8* candidate = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &candidate) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<char*>(candidate), wanted.c_str()) == 0) {
      if (family) *family = wanted;
      return match;
    }
  }
  FcPatternDestroy(match);
  return nullptr;
}

std::string TextEngine::resolveFamily(const std::string& faceName) {
  std::lock_guard lock(mutex_);
  std::string family;
  if (FcPattern* match = matchFace(faceName, &family)) FcPatternDestroy(match);
  return family;
}

std::optional<TextEngine::FontFile> TextEngine::fontFileForFace(const std::string& faceName) {
  std::lock_guard lock(mutex_);
  FcPattern* match = matchFace(faceName, nullptr);
  if (!match) return std::nullopt;
  FcChar8* file = nullptr;
  int index = 0;
  std::optional<FontFile> found;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    found = FontFile{reinterpret_cast<char*>(file), index};
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace ui_internal
