/*
 * Shows an HTML editor under a title bar and carries one picked photo from the album into its
 * page. The editor's image button opens the picker, whose answer starts work on a global queue:
 * the photo's bytes are read whole and written to a file of their own. Back on the main queue, the
 * page gets an image element that points to that file. The closures hold the screen weakly, so a
 * screen closed in the meantime drops the result. The photo file stays on disk either way.
 */
#include "app/notes/screens/editor/MyRichTextEditor.h"

#include <cctype>
#include <future>
#include <optional>

#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/Strings.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetRepresentation.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/RichTextEditor.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIWebView.h"

namespace my_rich_text_editor_detail {

// The asset of a picked entry: the entry's own, else looked up by its address.
ALAssetPtr richTextPickedAsset(const AssetPickerEntry& entry) {
  // An entry with neither asset nor address returns null here, and the library is not asked.
  if (entry.asset || entry.url.empty()) return entry.asset;
  // The library answers through one of two callbacks, while the caller needs a plain return value.
  // The promise joins the two, and it is shared because both callbacks hold it.
  auto answer = std::make_shared<std::promise<ALAssetPtr>>();
  auto future = answer->get_future();
  ALAssetsLibrary().assetForURL(
      entry.url, [answer](const ALAssetPtr& found) { answer->set_value(found); },
      [answer](const NSError&) { answer->set_value(nullptr); });
  // Blocks the calling thread until a callback has run, so didFinishPickingAssets calls this from
  // its background part.
  return future.get();
}

}  // namespace my_rich_text_editor_detail

// Must run before a RichTextTestRequest is made into a screen; each such request then gets a new
// editor.
void MyRichTextEditor::install() {
  ScreenMakers::registerRequest<RichTextTestRequest>(
      [](const RichTextTestRequest&) -> std::shared_ptr<UIViewController> { return std::make_shared<MyRichTextEditor>(); });
}

MyRichTextEditor::MyRichTextEditor() = default;
MyRichTextEditor::~MyRichTextEditor() = default;

// Needs the screen to be owned by a shared_ptr, as the maker in install() sees to. The callbacks
// take their weak pointers from here.
std::shared_ptr<MyRichTextEditor> MyRichTextEditor::self() {
  return std::static_pointer_cast<MyRichTextEditor>(sharedController());
}

// Both the photo files and the editor's base address use this path, so the two stay in step.
std::string MyRichTextEditor::tempFolder() { return AppHome::path() + "/" + kTempFolderName; }

std::string MyRichTextEditor::newImageName() {
  // A random UUID's 32 digits: names never repeat, however fast photos come.
  std::string name;
  // Dropping the four hyphens turns the 36 characters of a UUID into 32. The cast to unsigned char
  // matters because std::tolower is undefined for negative char values.
  for (char c : SecureRandom::uuidString())
    if (c != '-') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string MyRichTextEditor::saveImageToDir(std::string_view bytes, const std::string& name) {
  // A slash or a dot name could lead out of the folder, and a NUL would end the path early in C
  // file calls. "a.jpg" passes; "../a" gives "" before a folder or file is made.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return "";
  const std::string folder = tempFolder();
  NSFileManager::defaultManager().createDirectoryAtPath(folder, true);
  const std::string path = folder + "/" + name;
  // The page goes on with the path either way: its picture then shows nothing.
  if (!PrivateFile::writeAtomically(path, bytes)) Log::warning("the photo could not be written to " + path);
  return path;
}

void MyRichTextEditor::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  // The closures below are kept by views that this screen owns, so a strong pointer in them would
  // form a cycle and the screen would not be freed.
  std::weak_ptr<MyRichTextEditor> weak = self();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kTitleBarHeight));
  bar_->setBackgroundColor(UIColor::whiteColor());
  bar_->setTitle(kTitle);
  // The page's only way out where no navigation bar shows.
  bar_->addSubview(NoteScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) NoteScreenChrome::pop(*screen);
  }));
  root.addSubview(bar_);

  navigationItem().setTitle(kNavigationTitle);
  navigationItem().setRightBarButtonItem(
      UIBarButtonItem::withTitle(kExportTitle, UIBarButtonItemStylePlain, [weak](UIBarButtonItem&) {
        if (auto screen = weak.lock()) screen->exportHTML();
      }));

  using Tool = RichTextEditor::Tool;
  // The editor takes what the title bar leaves: in an area 667 high it starts at 66 and is 601
  // high.
  editor_ = std::make_shared<RichTextEditor>(
      CGRectMake(0, kTitleBarHeight, area.size.width, area.size.height - kTitleBarHeight));
  editor_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  editor_->setFullViewMode(true);
  editor_->setShowsFormattingToolbar(true);
  editor_->setToolbarItemTintColor(UIColor::blackColor());
  editor_->setToolbarItemSelectedTintColor(UIColor::greenColor());
  editor_->setEnabledTools({Tool::Bold, Tool::Underline, Tool::Paragraph, Tool::RemoveFormat, Tool::UnorderedList,
                            Tool::OrderedList, Tool::HorizontalRule, Tool::InsertImage, Tool::InsertLink, Tool::Undo,
                            Tool::Redo});
  // Relative addresses resolve in the photo folder, so the pictures put in show;
  // the page itself never goes to the network.
  editor_->setBaseURL("file://" + tempFolder() + "/");
  editor_->webView().setKeepsOffNetwork(true);
  editor_->setShouldShowKeyboard(false);
  editor_->insertImageAction = [weak] {
    if (auto screen = weak.lock()) screen->openImagePicker();
  };
  // No picker of the page's own stands in for the link and picture dialogs.
  editor_->alternateLinkPicker = nullptr;
  editor_->alternateImagePicker = nullptr;
  root.addSubview(editor_);
  // The page is filled last, once the base address, the tools and the callbacks are in place.
  editor_->setHTML(kStartHTML);
}

void MyRichTextEditor::openImagePicker() {
  auto picker = AssetPickerController::create();
  picker->setMaximumNumberOfSelection(1);
  picker->setAssetsFilter(ALAssetsFilter::allPhotos());
  picker->setShowEmptyGroups(false);
  // Refuses just the videos that are too short: 4.9 seconds fails, 5 passes. Photos pass whatever
  // their duration, and so does a null asset.
  picker->setSelectionFilter([](const ALAssetPtr& asset) {
    return !asset || asset->type() != ALAssetTypeVideo || asset->duration() >= kMinimumVideoSeconds;
  });
  // The controller's base type and the delegate interface are unrelated classes, so this
  // cross-cast has to be a dynamic one.
  picker->setDelegate(std::dynamic_pointer_cast<AssetPickerControllerDelegate>(sharedController()));
  presentViewController(picker, true);
}

void MyRichTextEditor::didFinishPickingAssets(AssetPickerController&, const std::vector<AssetPickerEntry>& result) {
  if (result.empty()) return;
  // Copied, because the background work outlives this call and the picker's list.
  const AssetPickerEntry first = result.front();
  std::weak_ptr<MyRichTextEditor> weak = self();
  // The first function runs on the global queue and its result is handed to the second on the main
  // queue. The first uses static functions and its own copy of the entry, so it does not depend on
  // the screen still existing.
  MainQueueReply::run(
      DispatchQueue::global(),
      [first]() -> std::optional<std::string> {
        const ALAssetPtr asset = my_rich_text_editor_detail::richTextPickedAsset(first);
        const auto representation = asset ? asset->defaultRepresentation() : nullptr;
        std::string bytes;
        NSError error;
        if (representation && representation->size() > 0) {
          bytes.resize(static_cast<size_t>(representation->size()));
          const size_t read =
              representation->getBytes(reinterpret_cast<uint8_t*>(bytes.data()), 0, bytes.size(), &error);
          if (read != bytes.size() && error.localizedDescription.empty()) error.localizedDescription = "short read";
          // A partial read counts as a failure: 900 of 1000 bytes empties the buffer, so a cut-off
          // picture is not written. An error text from the library is kept; "short read" fills in
          // when there is none.
          if (read != bytes.size()) bytes.clear();
        } else {
          // Reached for a missing asset, for an asset without a representation and for a
          // representation of size 0.
          error.localizedDescription = asset ? "no stored file" : "no such asset";
        }
        if (bytes.empty()) {
          Log::warning(stringWithFormat(kReadErrorFormat, error.localizedDescription));
          return std::nullopt;
        }
        return saveImageToDir(bytes, newImageName());
      },
      [weak](std::optional<std::string> path) {
        // No path means that the read failed and was logged; the page stays as it was.
        if (!path) return;
        if (auto screen = weak.lock()) screen->insertPicture(*path);
      });
}

void MyRichTextEditor::insertPicture(const std::string& path) {
  // A failed write still puts the picture in; it then shows nothing.
  editor_->insertImage(stringWithFormat(kImageAddressFormat, path), "");
  // Counts the insertions asked of the editor, including those whose file could not be written.
  ++insertedPictures_;
}

// The HTML is passed as an argument and not as the format, so percent signs in the page are not
// read as format codes.
void MyRichTextEditor::exportHTML() { Log::info(stringWithFormat(kExportFormat, editor_->getHTML())); }
