/*
 * Writes settings files into temporary folders, installs PdfKitParameters from them and checks
 * what comes out, including what fontconfig then knows. The parameters in force are shared by the
 * whole process and read through current(), while the handle that install returns decides how long
 * they stay there. The order in which handles are dropped therefore matters, and the tests end
 * them by block scope or by reset.
 */
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/kits/pdf/PdfKitParameters.h"

namespace pdf_kit_parameters_test {

// The process id keeps runs side by side apart, and removing first clears leftovers of an earlier
// run: "settings" in process 42 gives pdfkit-settings-42, always empty.
std::filesystem::path freshFolder(const std::string& name) {
  auto folder = std::filesystem::temp_directory_path() / ("pdfkit-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

bool fontconfigHasApplicationFont(const std::string& path) {
  // The set may be null when no application font was added, hence the pointer test in the loop. It
  // belongs to the configuration and is not freed here.
  FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetApplication);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
        path == reinterpret_cast<const char*>(file)) {
      return true;
    }
  }
  return false;
}

}  // namespace pdf_kit_parameters_test

TEST(PdfKitParameters, AFontPathReachesFontconfigAndUnknownLinesAreIgnored) {
  const auto folder = pdf_kit_parameters_test::freshFolder("settings");
  std::filesystem::create_directories(folder / "fonts");
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder / "fonts" / "Reader.ttf");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before install reads it.
  std::ofstream(folder / PdfKitParameters::kFileName) << "# the reader's PDF settings\n"
                                                          "fontFile SimSun fonts/Reader.ttf\n"
                                                          "\n"
                                                          "someSettingOfAnotherVersion 1 2 3\n"
                                                          "textEncoding UTF-8\n"
                                                          "displayFontTT \"Song Ti\" /no/such/font.ttf\n";
  const std::string font = (folder / "fonts" / "Reader.ttf").string();
  {
    auto installation = PdfKitParameters::install(folder.string());
    auto current = PdfKitParameters::current();
    ASSERT_EQ(current.get(), &installation->parameters());
    EXPECT_TRUE(current->fromFile());
    // The relative path is resolved against the settings folder, and the absolute one is listed
    // although no such file exists.
    EXPECT_EQ(current->fontFiles(), (std::vector<std::string>{font, "/no/such/font.ttf"}));
    // The two are someSettingOfAnotherVersion and textEncoding; the comment and the blank line do
    // not count.
    EXPECT_EQ(current->ignoredLines(), 2);
    EXPECT_TRUE(pdf_kit_parameters_test::fontconfigHasApplicationFont(font));
  }
  EXPECT_EQ(PdfKitParameters::current(), nullptr);
  std::filesystem::remove_all(folder);
}

TEST(PdfKitParameters, EachParserReplacesThemAndAnOlderOneLeavesTheNewerInPlace) {
  const auto folder = pdf_kit_parameters_test::freshFolder("empty");
  auto first = PdfKitParameters::install(folder.string());
  EXPECT_FALSE(first->parameters().fromFile());
  auto second = PdfKitParameters::install(folder.string());
  EXPECT_EQ(PdfKitParameters::current().get(), &second->parameters());
  auto held = PdfKitParameters::current();
  // Ending the older installation after a newer one has taken over must not clear current().
  first.reset();
  EXPECT_EQ(PdfKitParameters::current(), held);
  second.reset();
  EXPECT_EQ(PdfKitParameters::current(), nullptr);
  EXPECT_TRUE(held->fontFiles().empty());  // still readable by whoever held it
  EXPECT_FALSE(PdfKitParameters::install("")->parameters().fromFile());  // no folder: no file of the working folder
  std::filesystem::remove_all(folder);
}
