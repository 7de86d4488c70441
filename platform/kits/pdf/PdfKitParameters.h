#pragma once

#include <memory>
#include <string>
#include <vector>

// The PDF kit's global parameters, read from the configuration file "xpdfrc" in a
// folder (the reader's resource folder). The kit finds fonts that a PDF does not
// embed through fontconfig, so the font files and folders the file names are added
// to fontconfig's application fonts (once per process for each path). The
// rasteriser's own settings are fixed (PdfKitRasterizer), so every other line is
// ignored.
//
// The parameters are process-wide: each parser installs its own, replacing the
// ones before, and they stay current until another parser installs its own or
// their parser ends. A parser that ends after a newer one was installed leaves the
// newer ones in place, so parameters in use are never taken away.
class PdfKitParameters {
 public:
  static constexpr const char* kFileName = "xpdfrc";

  // Reads "<folder>/xpdfrc" (no folder, a missing or unreadable file: the defaults)
  // and makes the result the current parameters. The handle keeps them current until
  // it goes.
  class Installation;
  static std::unique_ptr<Installation> install(const std::string& folder);
  // The current parameters; nullptr when no parser has installed any.
  static std::shared_ptr<const PdfKitParameters> current();

  // The settings of a configuration file's text; relative paths are taken from
  // `folder`.
  static PdfKitParameters parse(const std::string& text, const std::string& folder);

  // Whether a configuration file was read.
  bool fromFile() const { return fromFile_; }
  // Font files ("fontFile", "fontFileCC", "displayFont…", "displayCIDFont…",
  // "displayNamedCIDFont…") and font folders ("fontDir"), as absolute paths.
  const std::vector<std::string>& fontFiles() const { return fontFiles_; }
  const std::vector<std::string>& fontDirectories() const { return fontDirectories_; }
  // Lines that were neither blank, comments nor font settings.
  int ignoredLines() const { return ignoredLines_; }

 private:
  // Adds the fonts to fontconfig; paths already added stay as they are.
  void registerFonts() const;

  bool fromFile_ = false;
  std::vector<std::string> fontFiles_;
  std::vector<std::string> fontDirectories_;
  int ignoredLines_ = 0;
};

class PdfKitParameters::Installation {
 public:
  explicit Installation(std::shared_ptr<const PdfKitParameters> parameters);
  ~Installation();
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;
  const PdfKitParameters& parameters() const { return *parameters_; }

 private:
  std::shared_ptr<const PdfKitParameters> parameters_;
};
