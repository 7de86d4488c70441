#pragma once

// Private to platform/ui: the one Pango font map and context behind every font and
// text layout, configured from the main bundle's fontconfig file (fonts/fonts.conf),
// read again when another bundle with another configuration becomes the main one.

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace ui_internal {

class TextEngine {
 public:
  static TextEngine& shared();

  // Pango is not thread-safe; every use of the context or a layout holds this lock.
  std::recursive_mutex& mutex() { return mutex_; }
  PangoContext* context() { return context_; }
  // Counts the configurations read so far: what was looked up under an earlier one
  // (font families) is stale.
  uint64_t generation() const { return generation_.load(); }

  // The family that a face name resolves to, or "" when no pinned font has that face.
  std::string resolveFamily(const std::string& faceName);

  // The file (and face index within it) of the pinned font a face name maps to.
  struct FontFile {
    std::string path;
    int index = 0;
  };
  std::optional<FontFile> fontFileForFace(const std::string& faceName);

  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

 private:
  TextEngine();
  ~TextEngine() = default;
  void followMainBundle();
  void load(const std::string& file);
  // The caller destroys the result; nullptr when no pinned font has the face.
  FcPattern* matchFace(const std::string& faceName, std::string* family);

  std::recursive_mutex mutex_;
  FcConfig* config_ = nullptr;
  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
  std::string bundlePath_;
  std::string configText_;
  std::atomic<uint64_t> generation_{0};
};

}  // namespace ui_internal
