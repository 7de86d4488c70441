#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/QMViewController.h"

class RichTextEditor;
class ToolbarWithTitle;

// A hidden page that tries out the HTML editor on a web view: formatting, a photo
// of the album put in at the caret, and the HTML written to the log by "导出".
// It keeps nothing but the photo files it writes into "NoteTemp".
class MyRichTextEditor : public QMViewController, public AssetPickerControllerDelegate {
 public:
  static constexpr const char* kScreen = "MyRichTextEditor";
  static constexpr const char* kTitle = "新编辑器";
  static constexpr const char* kNavigationTitle = "Standard";
  static constexpr const char* kExportTitle = "导出";
  static constexpr const char* kTempFolderName = "NoteTemp";
  static constexpr const char* kReadErrorFormat = "!!! Error reading asset: %@";
  static constexpr const char* kImageAddressFormat = "file://%@";
  static constexpr const char* kExportFormat = "%@";
  static constexpr const char* kStartHTML =
      "<!-- the editor's test page -->"
      "<p>This is a test of the <b>rich</b> text editor: format the text, put in a photo from the album "
      "and export the HTML.</p>";
  static constexpr CGFloat kTitleBarHeight = 66;
  static constexpr double kMinimumVideoSeconds = 5;

  static void install();

  // The folder the picked photos go to, below the application's home folder.
  static std::string tempFolder();
  // 32 lower-case hexadecimal digits, different for every call.
  static std::string newImageName();
  // Writes the bytes atomically as `name` into the folder (made with its parents
  // when missing) and gives the file's path (also when the write failed, logged);
  // "" when the name is no plain file name.
  static std::string saveImageToDir(std::string_view bytes, const std::string& name);

  MyRichTextEditor();
  ~MyRichTextEditor() override;

  void openImagePicker();
  void exportHTML();

  RichTextEditor& editor() const { return *editor_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  // The photo read and inserted last, for those who wait for it.
  int64_t insertedPictures() const { return insertedPictures_; }

  void viewDidLoad() override;
  void didFinishPickingAssets(AssetPickerController& picker, const std::vector<AssetPickerEntry>& result) override;

 private:
  std::shared_ptr<MyRichTextEditor> self();
  void insertPicture(const std::string& path);

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<RichTextEditor> editor_;
  int64_t insertedPictures_ = 0;
};
