// The editor's hidden test page without a web engine: its set-up, a photo of the
// album written under a unique name and put in, a closed picker, an unreadable
// photo, the export to the log and the file names it makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "app/notes/screens/editor/MyRichTextEditor.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetRepresentation.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/RichTextEditor.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/UIDriver.h"

namespace rich_text_test_page_test {

// Every log line while it lives.
class RichTextPageLog {
 public:
  // Installs a process-wide sink that captures this object, so it has to stay where it was built
  // and the last installed one wins. The mutex is needed because lines may be logged from a worker
  // while the test reads them in has().
  RichTextPageLog() {
    Log::setSink([this](Log::Level, const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
  }
  // Takes the sink away before lines_ and mutex_ are destroyed, so no late log line reaches a dead
  // object. It sets no sink rather than the previous one, so two of these should not overlap.
  ~RichTextPageLog() { Log::setSink(nullptr); }
  bool has(const std::string& text) {
    std::lock_guard lock(mutex_);
    // A substring match, because a log line may carry more text around the part a test looks for.
    for (const auto& line : lines_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Returns what the result block stored by the time assetForURL comes back, so it counts on the
// block running within the call. A failed lookup leaves the pointer null, which is why callers
// assert it before use.
ALAssetPtr richTextPageAsset(const std::string& address) {
  ALAssetPtr found;
  ALAssetsLibrary().assetForURL(address, [&](const ALAssetPtr& asset) { found = asset; }, [](const NSError&) {});
  return found;
}

class RichTextTestPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Signing in comes before the page is built, so the editor is made with an account in place.
    StoreTestHome::signIn("80001", "20001");
    PhotoLibraryFixture::addSample();
    root_ = std::make_shared<UIViewController>();
    nav_ = UINavigationController::withRootViewController(root_);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    // The root is on screen before the editor is pushed; the second advance below then lets the
    // push settle before a test touches the page.
    ui_.advance(0.3);
    page_ = std::make_shared<MyRichTextEditor>();
    nav_->pushViewController(page_, false);
    ui_.advance(0.3);
  }
  void TearDown() override {
    // A test may end with the picker still up. It is dismissed and the clock moved on, so the
    // transition ends before the members are destroyed.
    if (page_->presentedViewController()) page_->dismissViewControllerAnimated(false);
    ui_.advance(0.3);
  }
  // Waits for the event while the virtual clock runs the transitions.
  bool waitFor(const std::function<bool()>& done) {
    // Two clocks are involved: runUntil gives queued and background work up to 0.1 per round, and
    // advance moves the animations by 0.05. Either alone could wait forever for the other. The 200
    // rounds bound the wait, and the check after the loop counts what the last advance brought.
    for (int step = 0; step < 200; ++step) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.1);
      ui_.advance(0.05);
    }
    return done();
  }

  // Members are destroyed in reverse order, so the page and its controllers go first, then the
  // driver with its window, and the home last.
  StoreTestHome home_;
  UIDriver ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<UINavigationController> nav_;
  std::shared_ptr<MyRichTextEditor> page_;
};

TEST_F(RichTextTestPageTest, ThePageSetsUpItsEditorAndExportsTheHtmlToTheLog) {
  EXPECT_EQ(page_->titleBar().title(), "新编辑器");
  EXPECT_EQ(page_->titleBar().frame().size.height, 66);
  EXPECT_EQ(page_->navigationItem().title(), "Standard");
  ASSERT_NE(page_->navigationItem().rightBarButtonItem(), nullptr);
  EXPECT_EQ(page_->navigationItem().rightBarButtonItem()->title(), "导出");

  RichTextEditor& editor = page_->editor();
  using Tool = RichTextEditor::Tool;
  // Comparing vectors checks the order of the tools as well as the set.
  EXPECT_EQ(editor.enabledTools(),
            (std::vector<Tool>{Tool::Bold, Tool::Underline, Tool::Paragraph, Tool::RemoveFormat, Tool::UnorderedList,
                               Tool::OrderedList, Tool::HorizontalRule, Tool::InsertImage, Tool::InsertLink, Tool::Undo,
                               Tool::Redo}));
  // A tool that is not enabled has no button at all, so callers of toolButton must expect null.
  EXPECT_EQ(editor.toolButton(Tool::Italic), nullptr);
  ASSERT_NE(editor.toolButton(Tool::Bold), nullptr);
  EXPECT_EQ(editor.toolButton(Tool::Bold)->titleColorForState(UIControlStateNormal), UIColor::blackColor());
  EXPECT_FALSE(editor.shouldShowKeyboard());
  EXPECT_EQ(editor.baseURL(), "file://" + MyRichTextEditor::tempFolder() + "/");
  EXPECT_EQ(editor.getHTML(), MyRichTextEditor::kStartHTML);

  // The log starts after the set-up, so a match below can come only from the export and not from
  // the page loading its start text.
  RichTextPageLog log;
  page_->exportHTML();
  EXPECT_TRUE(log.has(MyRichTextEditor::kStartHTML));
}

TEST_F(RichTextTestPageTest, APickedPhotoIsWrittenUnderAUniqueNameAndPutIn) {
  // The picture tool opens the picker for one photo, empty albums hidden.
  page_->editor().toolButton(RichTextEditor::Tool::InsertImage)->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The picker is presented through a transition, so it is polled for. The cast yields null for no
  // controller or another kind, and both count as not yet there.
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<AssetPickerController*>(page_->presentedViewController()); }));
  auto* picker = dynamic_cast<AssetPickerController*>(page_->presentedViewController());
  EXPECT_EQ(picker->maximumNumberOfSelection(), 1);
  EXPECT_FALSE(picker->showEmptyGroups());
  // An empty std::function would throw when called in the loop below, so its presence is asserted
  // first.
  ASSERT_TRUE(picker->selectionFilter());
  struct Case {
    const char* address;
    bool admitted;
  };
  // The first two rows are both MP4 with different answers, so the filter must look at the asset
  // itself and not at its extension.
  for (const Case& c : std::vector<Case>{{"assets-library://asset/asset.MP4?id=IMG_0006&ext=MP4", false},
                                         {"assets-library://asset/asset.MP4?id=IMG_0007&ext=MP4", true},
                                         {"assets-library://asset/asset.JPG?id=IMG_0001&ext=JPG", true}}) {
    ALAssetPtr asset = richTextPageAsset(c.address);
    ASSERT_TRUE(asset) << c.address;
    EXPECT_EQ(picker->selectionFilter()(asset), c.admitted) << c.address;
  }

  // Closing without a photo changes nothing.
  const std::string before = page_->editor().getHTML();
  // The delegate method is called directly with an empty pick, so the picker stays presented and
  // can be passed again below.
  page_->didFinishPickingAssets(*picker, {});
  ui_.advance(0.1);
  EXPECT_EQ(page_->editor().getHTML(), before);

  // A photo that cannot be read is logged and not put in.
  {
    RichTextPageLog log;
    // An entry with a null asset and only an address stands for a photo that is gone from the
    // library by the time it is read.
    page_->didFinishPickingAssets(*picker, {AssetPickerEntry{nullptr, "assets-library://asset/asset.JPG?id=GONE&ext=JPG"}});
    // The failure is reported later, not within the call, so the log line is awaited first.
    // Checking the picture count sooner would pass without proving anything.
    ASSERT_TRUE(waitFor([&] { return log.has("!!! Error reading asset: "); }));
    EXPECT_EQ(page_->insertedPictures(), 0);
    EXPECT_EQ(page_->editor().getHTML(), before);
  }

  ALAssetPtr photo = richTextPageAsset("assets-library://asset/asset.JPG?id=IMG_0002&ext=JPG");
  ASSERT_TRUE(photo);
  // Each round hands over the same photo twice, yet the count should rise by one: 1 after the
  // first round, 2 after the second. Waiting for the exact count also makes sure the first
  // insertion is done before the second begins.
  for (int round = 1; round <= 2; ++round) {
    page_->didFinishPickingAssets(*picker, {AssetPickerEntry::ofAsset(photo), AssetPickerEntry::ofAsset(photo)});
    ASSERT_TRUE(waitFor([&] { return page_->insertedPictures() == round; }));
  }
  const std::string html = page_->editor().getHTML();
  const std::string prefix = "<img src=\"file://" + MyRichTextEditor::tempFolder() + "/";
  std::set<std::string> names;
  // Searching again from at + 1 steps past the match just handled, so each inserted picture is
  // visited once.
  for (size_t at = html.find(prefix); at != std::string::npos; at = html.find(prefix, at + 1)) {
    const size_t start = at + prefix.size();
    const std::string name = html.substr(start, html.find('"', start) - start);
    // The nine characters after the name are its closing quote, an empty alt attribute and the end
    // of the tag, so nothing else may slip in between.
    EXPECT_EQ(html.substr(start + name.size(), 9), "\" alt=\"\">");
    EXPECT_EQ(name.size(), 32u) << name;
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos) << name;
    // The file holds the photo's bytes as the library stores them.
    std::ifstream file(MyRichTextEditor::tempFolder() + "/" + name, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The comparison is with the stored bytes, so a picture decoded and encoded again on its way
    // to the folder would fail here.
    const auto stored = photo->defaultRepresentation()->storedBytes();
    ASSERT_TRUE(stored);
    EXPECT_EQ(written, std::string(stored->begin(), stored->end()));
    names.insert(name);
  }
  // The set folds equal names together, so a size of 2 proves both that two pictures are in the
  // text and that they did not share a file.
  EXPECT_EQ(names.size(), 2u) << "one picture per pick, each under a name of its own: " << html;
}

TEST(RichTextTestPageFilesTest, NamesNeverRepeatAndOnlyPlainNamesAreWritten) {
  StoreTestHome home;
  std::set<std::string> names;
  for (int n = 0; n < 200; ++n) names.insert(MyRichTextEditor::newImageName());
  EXPECT_EQ(names.size(), 200u) << "names made in the same second differ";
  for (const auto& name : names) {
    EXPECT_EQ(name.size(), 32u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos) << name;
  }
  // The folder is removed first, so the save below has to create it; a leftover from another test
  // would hide a missing step.
  std::filesystem::remove_all(MyRichTextEditor::tempFolder());
  const std::string path = MyRichTextEditor::saveImageToDir("JPEG", *names.begin());
  EXPECT_EQ(path, MyRichTextEditor::tempFolder() + "/" + *names.begin()) << "the folder is made";
  EXPECT_TRUE(std::filesystem::exists(path));
  // Names with a slash, the parent folder's name and the empty name are refused with an empty
  // path, which is how a caller tells a refusal from a written file.
  for (const char* name : {"../outside", "a/b", "..", ""}) EXPECT_EQ(MyRichTextEditor::saveImageToDir("x", name), "") << name;
  // Had "../outside" been joined to the folder as it is, the file would lie beside the temp
  // folder, so that is where the test looks.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(MyRichTextEditor::tempFolder()).parent_path() / "outside"));
}

}  // namespace rich_text_test_page_test
