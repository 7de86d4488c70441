/*
 * Sends page commands to a web-app host and checks what comes out: answers to the page, screens,
 * alerts, hints, requests and shelf rows. Some steps go through command(), as a page's would, and
 * others call the methods of the host's parts directly, in place of a picker, recorder or scanner
 * that a user would work. Screen records and answers pile up within a test, so counts and back()
 * depend on the order of the steps, and loops over screen cases clear the records and return to
 * the host. Many effects arrive through the main run loop, which is why settle or runUntil stands
 * before their checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/foundation/state/AppState.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/webapp/screens/PageBookCommands.h"
#include "app/webapp/screens/PageMediaCommands.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppPageScanner.h"
#include "app/webapp/screens/WebAppPageServices.h"
#include "app/widgets/VoiceRecognizerPopView.h"
#include "platform/core/Base64.h"
#include "platform/crypto/Md5.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIPanelDriver.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/ButtonPanelView.h"
#include "platform/ui/UIImage.h"
#include "tests/app/webapp/screens/HostCommandFixture.h"
#include "tests/support/PhotoLibraryFixture.h"

namespace {

using T = WebAppCommandTable;

// Adds photo and shelf helpers to the host fixture. They are static because they work on the photo
// library folder and the database file, not on members of the fixture.
class WebAppPageServicesTest : public HostCommandFixture {
 protected:
  // The library's asset of a picture file of the saved photos.
  static ALAssetPtr assetNamed(const std::string& id) {
    // The callbacks fill this local by reference and it is returned right after the call, so the
    // helper relies on assetForURL calling back before it returns. On an error the test is marked
    // failed and the result stays null, which callers have to check.
    ALAssetPtr found;
    ALAssetsLibrary().assetForURL("assets-library://asset/asset.JPG?id=" + id + "&ext=JPG",
                                  [&](const ALAssetPtr& asset) { found = asset; },
                                  [](const NSError& error) { ADD_FAILURE() << error.code; });
    return found;
  }
  static std::shared_ptr<UIImage> imageOf(const Json& file) {
    // A file without "data" is decoded as empty text, and a decode that yields no value gives a
    // null image instead of being dereferenced.
    const auto bytes = Base64::decode(file.value("data", ""), Base64Padding::Required);
    return bytes ? UIImage::imageWithData(*bytes) : nullptr;
  }
  static size_t savedPhotoCount() {
    // Callers compare the count before and after a save, so pictures already in the folder do not
    // matter. The extension comparison is case-sensitive, hence the two spellings.
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PhotoLibraryFixture::root() + "/" +
                                                                 PhotoLibraryFixture::kSavedPhotosFolder))
      if (entry.path().extension() == ".jpg" || entry.path().extension() == ".JPG") ++count;
    return count;
  }
  static void installShelfDatabase() {
    // Replaces the shelf's data file with the bundled database, so rows left by an earlier test
    // are gone, and then adds the startup columns to the copy. The function returns void because
    // ASSERT_NE needs that.
    fvBookSQLite store;
    const char* resources = std::getenv("QM_RESOURCES");
    ASSERT_NE(resources, nullptr);
    // Without overwrite_existing the copy would fail when the data file is already there.
    std::filesystem::copy_file(std::string(resources) + "/Folivant.bundle/" + fvBookSQLite::kFileName,
                               store.dataPathFile(), std::filesystem::copy_options::overwrite_existing);
    store.addStartupColumns();
  }
};

// --- images ---

TEST_F(WebAppPageServicesTest, PickedPhotosArriveScaledAndOnlyTheFirstNine) {
  const std::string album = PhotoLibraryFixture::kSavedPhotosFolder;
  PhotoLibraryFixture::addAlbum(album, PhotoLibraryFixture::kSavedPhotosName, PhotoLibraryFixture::kSavedPhotos, 0);
  // The short side is brought down to 1080: 3000 × 4000 shrinks by 0.36 to 1080 × 1440, and a
  // width of 1200 shrinks by 0.9. A width of 1000 is already below the limit.
  PhotoLibraryFixture::addPicture(album, "BIG.JPG", 3000, 4000, PhotoLibraryFixture::kFirstDate);
  PhotoLibraryFixture::addPicture(album, "TALL.JPG", 1000, 5000, PhotoLibraryFixture::kFirstDate + 60);
  PhotoLibraryFixture::addPicture(album, "PANO.JPG", 1200, 12000, PhotoLibraryFixture::kFirstDate + 120);
  // Eight small pictures bring the selection to eleven, two more than are taken.
  for (int i = 0; i < 8; ++i)
    PhotoLibraryFixture::addPicture(album, "S" + std::to_string(i) + ".JPG", 40, 30,
                                    PhotoLibraryFixture::kFirstDate + 180 + i);
  open();
  std::vector<AssetPickerEntry> picked;
  // The order here is the order of picking, and the file indexes below depend on it. The limit of
  // nine counts before the panorama drops out: S5 is the ninth pick and lands at index 7, and S6
  // does not move up into the free place.
  for (const char* id : {"BIG", "TALL", "PANO", "S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"}) {
    auto asset = assetNamed(id);
    ASSERT_NE(asset, nullptr) << id;
    picked.push_back(AssetPickerEntry::ofAsset(asset));
  }
  // The picker is not shown; it serves as the sender argument of the finish call.
  auto picker = AssetPickerController::create();
  host->parts().mediaCommands().didFinishPickingAssets(*picker, picked);
  // The pictures of one selection travel together in a single answer.
  const auto results = answers(T::kChooseImageResult);
  ASSERT_EQ(results.size(), 1u);
  const Json& files = results[0]["files"];
  // Nine items taken; the panorama (1080 × 10800 is past the scaler's limit) left out.
  ASSERT_EQ(files.size(), 8u);
  EXPECT_EQ(files[0]["type"], "image/jpeg");
  EXPECT_EQ(files[0]["name"], "BIG.JPG");
  auto big = imageOf(files[0]);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->size().width, 1080);
  EXPECT_EQ(big->size().height, 1440);
  auto tall = imageOf(files[1]);
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(tall->size().width, 1000) << "a short side below 1080 is not scaled";
  EXPECT_EQ(tall->size().height, 5000);
  EXPECT_EQ(files[2]["name"], "S0.JPG");
  EXPECT_EQ(files[7]["name"], "S5.JPG") << "the tenth and eleventh are not taken";

  // A finish with nothing selected sends an empty list.
  host->parts().mediaCommands().didFinishPickingAssets(*picker, {});
  // The page hears back even when nothing was picked, and comparing the whole object also rules
  // out extra keys.
  EXPECT_EQ(answers(T::kChooseImageResult).back(), (Json{{"files", Json::array()}}));
}

// Follows the single-image flag through the picking flow: the command sets it, cancelling or
// finishing a pick clears it, and a payload without it leads to the multi-select picker. The page
// may send the flag as the text "1" or the number 1.
TEST_F(WebAppPageServicesTest, TheSourceSheetAndTheSingleImagePickers) {
  open();
  // No camera on this machine's test home: the sheet offers the album only.
  command(T::kChooseImage, Json{{"singleImage", "1"}});
  // The flag is set as soon as the command arrives, before the sheet is answered, because the
  // choice of picker comes after the user's tap.
  EXPECT_TRUE(host->parts().mediaCommands().singleImage());
  auto* sheet = ButtonPanelView::topmostPanel();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->numberOfButtons(), 2);
  EXPECT_EQ(sheet->buttonTitleAtIndex(0), "从相册选择");
  EXPECT_EQ(sheet->buttonTitleAtIndex(1), "取消");
  // Index 1 is the cancel button and index 0 the album, as the two titles above show.
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  settle(0.3);
  EXPECT_FALSE(host->parts().mediaCommands().singleImage()) << "cancel clears the flag";
  EXPECT_EQ(host->presentedViewController(), nullptr);

  // One image: the system library picker with cropping.
  command(T::kChooseImage, Json{{"singleImage", 1}});
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  settle(0.5);
  auto* single = dynamic_cast<UIImagePickerController*>(host->presentedViewController());
  ASSERT_NE(single, nullptr);
  EXPECT_TRUE(single->allowsEditing());
  EXPECT_EQ(single->sourceType(), UIImagePickerControllerSourceTypePhotoLibrary);

  // The picked (cropped) photo goes to the page with no name and into the album.
  const size_t before = savedPhotoCount();
  // The two images differ in size, so the width of the picture in the answer tells which one was
  // sent: 200 for the original, 64 for the cropped one.
  UIImagePickerMediaInfo info;
  info.originalImage = UIImage::imageWithPixelSize(200, 100);
  info.editedImage = UIImage::imageWithPixelSize(64, 64);
  host->parts().mediaCommands().didFinishPickingMediaWithInfo(*single, info);
  settle(0.5);
  ASSERT_EQ(answers(T::kChooseImageResult).size(), 1u);
  const Json file = answers(T::kChooseImageResult)[0]["files"][0];
  EXPECT_EQ(file["name"], "");
  EXPECT_EQ(imageOf(file)->size().width, 64) << "the cropped image";
  EXPECT_FALSE(host->parts().mediaCommands().singleImage());
  // Writing to the album can finish after the page has its answer, so the count is polled for up
  // to ten seconds.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return savedPhotoCount() == before + 1; }, 10))
      << "the cropped image is written to the album";

  // A camera shot is stored in the album.
  auto camera = std::make_shared<UIImagePickerController>();
  // The source type alone marks this as a camera shot; the controller goes straight to the finish
  // call and is not presented.
  camera->setSourceType(UIImagePickerControllerSourceTypeCamera);
  host->parts().mediaCommands().didFinishPickingMediaWithInfo(*camera, info);
  // Counted from the same starting number: one file from the library pick above and one from this
  // shot.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return savedPhotoCount() == before + 2; }, 10));

  // Several images: the multi-select picker for at most nine photos.
  command(T::kChooseImage, Json::array());
  // A payload that is an array instead of an object still opens the sheet and counts as a request
  // for several images.
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  settle(0.5);
  auto* many = dynamic_cast<AssetPickerController*>(host->presentedViewController());
  ASSERT_NE(many, nullptr);
  EXPECT_EQ(many->maximumNumberOfSelection(), 9);
}

TEST_F(WebAppPageServicesTest, PreviewTakesTheUsableAddresses) {
  open();
  struct Case {
    Json payload;
    Json urls;  // null: nothing opens
    int64_t index;
  };
  // In the first case the entry without an address is dropped, two addresses remain, and showIndex
  // 2 is past the end of that shorter list, so the viewer starts at 0. An index of 1 among two
  // addresses is kept, and -1 becomes 0. A lone empty address, or an imageUrls that is no list,
  // leaves nothing to show.
  const Case cases[] = {
      {Json{{"imageUrls", {{{"imageUrl", "http://i.test/1"}}, {{"title", "x"}}, {{"imageUrl", "http://i.test/3"}}}},
            {"showIndex", 2}},
       Json{"http://i.test/1", "http://i.test/3"}, 0},
      {Json{{"imageUrls", {{{"imageUrl", "http://i.test/1"}}, {{"imageUrl", "http://i.test/2"}}}}, {"showIndex", 1}},
       Json{"http://i.test/1", "http://i.test/2"}, 1},
      {Json{{"imageUrls", {{{"imageUrl", "http://i.test/1"}}}}, {"showIndex", -1}}, Json{"http://i.test/1"}, 0},
      {Json{{"imageUrls", {{{"imageUrl", ""}}}}}, Json(), 0},
      {Json{{"imageUrls", "http://i.test/1"}}, Json(), 0},
  };
  for (const auto& c : cases) {
    // Clears the screens of the previous case, so the size of made counts this command alone.
    RecordingScreenStub::clearRecords();
    command(T::kPreviewImages, c.payload);
    const auto made = stubsNamed("ImagePreviewViewController");
    if (c.urls.is_null()) {
      EXPECT_TRUE(made.empty()) << c.payload.dump();
      // Nothing was pushed, so there is no screen to pop before the next case.
      continue;
    }
    ASSERT_EQ(made.size(), 1u) << c.payload.dump();
    // In the viewer's own fields, which its maker reads.
    EXPECT_EQ(made[0].arguments["arrPreviewImg"], c.urls);
    EXPECT_EQ(made[0].arguments["curIndex"], c.index) << c.payload.dump();
    EXPECT_EQ(made[0].arguments["isCanZoom"], true);
    EXPECT_EQ(made[0].arguments["deleteHidden"], true);
    EXPECT_EQ(made[0].arguments["image_url_type"], 1);
    // The next command has to start from the page, not from the viewer on top of it.
    nav->popToViewController(host.get(), false);
    settle(0.1);
  }
}

// --- voice ---

TEST_F(WebAppPageServicesTest, ClipsAndDictationReachThePage) {
  open();
  command(T::kVoiceRecord, Json());
  settle(0.5);
  // The finish call below takes the recorder as its sender, so the screen that the command pushed
  // is fetched first.
  auto* recorder = dynamic_cast<RecordVoiceVC*>(nav->topViewController());
  ASSERT_NE(recorder, nullptr);
  // The length equals the size passed along with the clip, so the "size" text and the decoded data
  // can both be checked against 1234. The size goes in as a number and reaches the page as text.
  const std::vector<uint8_t> wav(1234, 7);
  host->parts().mediaCommands().andVoiceType(*recorder, "wav", "20261218031500", wav, "7", 1234);
  // The clip's answer is waited for, unlike the dictation answers below, which are checked right
  // after the call.
  ASSERT_TRUE(waitForAnswers(T::kVoiceRecord, 1));
  const Json clip = answers(T::kVoiceRecord)[0];
  EXPECT_EQ(clip["type"], "wav");
  EXPECT_EQ(clip["name"], "20261218031500");
  EXPECT_EQ(clip["time"], "7");
  EXPECT_EQ(clip["size"], "1234");
  EXPECT_EQ(Base64::decode(clip["data"].get<std::string>(), Base64Padding::Required)->size(), 1234u);

  // Leaves the recorder, so the page is on top again when dictation starts.
  nav->popToViewController(host.get(), false);
  settle(0.1);

  // Dictation: an empty result sends nothing; closing removes the pop-up, also
  // when another view took its tag.
  command(T::kSpeechRecognizer, Json());
  UIWindow* window = host->view()->window();
  // The pop-up is looked up in the window, not in the host's own view, by the tag that
  // PageMediaCommands gives it.
  auto* popup = dynamic_cast<VoiceRecognizerPopView*>(window->viewWithTag(PageMediaCommands::kRecognizerTag));
  ASSERT_NE(popup, nullptr);
  host->parts().mediaCommands().recognizeResult("");
  EXPECT_TRUE(answers(T::kSpeechRecognizer).empty());
  host->parts().mediaCommands().recognizeResult("你好");
  EXPECT_EQ(answers(T::kSpeechRecognizer).back(), (Json{{"message", "你好"}}));
  // From here on a lookup by tag would find the other view, so closing must know the pop-up by
  // something else than its tag.
  popup->setTag(0);
  auto other = std::make_shared<UIView>(CGRectMake(0, 0, 1, 1));
  other->setTag(PageMediaCommands::kRecognizerTag);
  window->addSubview(other);
  host->parts().mediaCommands().quitPopViewWithResult(true);
  // Looks for the type among the window's views instead of using popup, a plain pointer that may
  // no longer be valid once the view is removed.
  for (const auto& view : window->subviews())
    EXPECT_EQ(dynamic_cast<VoiceRecognizerPopView*>(view.get()), nullptr) << "the pop-up is gone";
  EXPECT_EQ(other->superview(), window) << "the other view stays";
  // Takes the extra view with the borrowed tag out of the window again.
  other->removeFromSuperview();
}

// --- books ---

TEST_F(WebAppPageServicesTest, BookTypesAndAddresses) {
  struct Case {
    std::string type;
    std::string url;
    bool fromText;
    int32_t bookType;  // -1: no type
    std::string address;
  };
  const Case cases[] = {
      {"docx", "http://b.test/a", false, 22, "http://b.test/a"},
      {"DOC", "http://b.test/a", false, 21, "http://b.test/a"},
      {"pptx", "u", false, 24, "u"},
      {"xlsx", "u", false, 26, "u"},
      {"PDZ/Path", "HTTP://b.test/a", false, 31, "book://b.test/a"},
      {"pdzx/path", "http://b.test/a", false, 6, "book://b.test/a"},
      {"pdzx", "http://b.test/a", false, 6, "http://b.test/a"},
      {"x", "http://b.test/a", false, -1, ""},
      {"application/pdf", "u", false, 10, "u"},
      {"pdf", "u", true, -1, ""},
      {"txt", "u", true, 5, "u"},
  };
  for (const auto& c : cases) {
    const auto typed = PageBookCommands::bookTypeOf(c.type, c.url, c.fromText);
    if (c.bookType < 0) {
      EXPECT_FALSE(typed) << c.type;
      continue;
    }
    ASSERT_TRUE(typed) << c.type;
    EXPECT_EQ(typed->type, c.bookType) << c.type;
    EXPECT_EQ(typed->url, c.address) << c.type;
  }
  // The page's uniqueID wins over the address. Without one, the id is the MD5 of the address, so
  // the same address leads to the same id again.
  EXPECT_EQ(PageBookCommands::bookIdOf(Json{{"uniqueID", "b-7"}}, "u"), "b-7");
  EXPECT_EQ(PageBookCommands::bookIdOf(Json::object(), "http://b.test/a"), Md5::hex("http://b.test/a"));
  // An id can become part of a file path, as in getFilePathByFVID, so one with a slash or a parent
  // step gives no id and no path.
  for (const char* bad : {"../x", "a/b", ".."}) EXPECT_FALSE(PageBookCommands::bookIdOf(Json{{"uniqueID", bad}}, "u"));
  EXPECT_FALSE(PageBookCommands::getFilePathByFVID("..", ".ppt"));
}

TEST_F(WebAppPageServicesTest, ABookGoesToTheShelfOnce) {
  // Done before the host opens, so the shelf lookups of this test work on the fresh copy.
  installShelfDatabase();
  open();
  std::vector<std::string> downloads;
  // The notification carries a pointer to a book_info. The observer copies the id out during the
  // call, so the list does not depend on how long that object lives.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      "downloadBook", nullptr,
      [&](const NSNotification& note) { downloads.push_back(static_cast<const book_info*>(note.object)->m_fvid); });
  const Json base{{"bookName", "书"}, {"type", "pdz/path"}, {"uniqueID", "b1"}};
  Json shortUrl = base;
  shortUrl["remoteUrl"] = "http:";
  command(T::kDownloadBook, shortUrl);
  EXPECT_TRUE(downloads.empty()) << "a five-character address is ignored";
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);

  Json page = base;
  // Six characters, one more than the address above, are enough, so the limit lies between five
  // and six.
  page["remoteUrl"] = "http:/";
  command(T::kDownloadBook, page);
  ASSERT_EQ(downloads, (std::vector<std::string>{"b1"}));
  auto* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "图书已放到书架了，\n快去看看吧");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "去书架");
  // Button 1 closes the alert without choosing 去书架, so the page stays in place for the next
  // command.
  alert->dismissWithClickedButtonIndex(1, false);
  settle(0.1);

  // On the shelf (still downloading): the page's tip and nothing posted.
  book_info stored;
  // The test writes the shelf row itself. Its status of 2 is what bookExist returns below, whereas
  // a book that is not on the shelf gives 0.
  stored.m_fvid = "b1";
  stored.m_book_name = "书";
  stored.m_n_status = 2;
  fvBookSQLite store;
  ASSERT_TRUE(store.openSQLite());
  ASSERT_TRUE(store.addBookWithInfor(stored));
  // Closes this connection before the code under test looks the book up.
  store.closeSQLite();
  EXPECT_EQ(PageBookCommands::bookExist("b1"), 2);
  page["tipMessage"] = "已在书架";
  command(T::kDownloadBook, page);
  EXPECT_EQ(downloads.size(), 1u);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "已在书架");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  settle(0.1);

  // A type no row knows.
  Json unknown = page;
  // A new id keeps the shelf check out of the way: with b1 the command would stop at the tip for a
  // book already there.
  unknown["uniqueID"] = "b2";
  unknown["type"] = "mobi";
  command(T::kDownloadBook, unknown);
  EXPECT_EQ(hintOf(host->hints().messageView()), "暂不支持的资源类型!");
  EXPECT_EQ(downloads.size(), 1u);

  command(T::kBooksOnShelf, Json());
  ASSERT_EQ(answers(T::kBooksOnShelf).size(), 1u);
  const Json ids = answers(T::kBooksOnShelf)[0]["ids"];
  // Searches for b1 instead of comparing the whole list, because the bundled database may bring
  // rows of its own.
  EXPECT_NE(std::find(ids.begin(), ids.end(), Json("b1")), ids.end());
  // The observer writes to the local downloads list, so it must be removed before that list goes
  // out of scope.
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

// The store's detail by the page's id; sources other than the store's and 2 do nothing.
TEST_F(WebAppPageServicesTest, BookDetailOfTheStoreBySourceAndId) {
  open();
  struct Case {
    Json payload;
    Json request;  // null: no store detail
    std::string toast;
  };
  const Json byUid{{"bookRzid", "r1"}, {"canPopToBookShelf", false}};
  // bookuid wins over rzNumber: with r1 and r9 the request carries r1, and an empty bookuid falls
  // back to r9. Sources 1, 6, 7, 8 and 10 open the store's detail. Sources 3 and -1, or none at
  // all, stay silent, while a store source with both ids empty shows the failure toast.
  const Case cases[] = {
      {Json{{"bookuid", "r1"}, {"rzNumber", "r9"}, {"source", 1}}, byUid, ""},
      {Json{{"bookuid", ""}, {"rzNumber", "r9"}, {"source", 6}}, Json{{"bookRzid", "r9"}, {"canPopToBookShelf", false}}, ""},
      {Json{{"bookuid", "r1"}, {"source", 7}}, byUid, ""},
      {Json{{"bookuid", "r1"}, {"source", 8}}, byUid, ""},
      {Json{{"bookuid", "r1"}, {"source", 10}}, byUid, ""},
      {Json{{"bookuid", "r1"}, {"source", 3}}, Json(), ""},
      {Json{{"bookuid", "r1"}, {"source", -1}}, Json(), ""},
      {Json{{"bookuid", "r1"}}, Json(), ""},
      {Json{{"bookuid", ""}, {"rzNumber", ""}, {"source", 1}}, Json(), "获取资源信息失败!"},
  };
  for (const auto& c : cases) {
    RecordingScreenStub::clearRecords();
    // Removes the previous toast, so a case that expects no text does not find an old one.
    host->dismissMessageWithNoAnimate();
    command(T::kOpenBookDetail, c.payload);
    const auto made = stubsNamed("BookDetailCon");
    EXPECT_EQ(hintOf(host->hints().messageView()), c.toast) << c.payload.dump();
    if (c.request.is_null()) {
      EXPECT_TRUE(made.empty()) << c.payload.dump();
      EXPECT_EQ(nav->topViewController(), host.get()) << c.payload.dump();
      continue;
    }
    ASSERT_EQ(made.size(), 1u) << c.payload.dump();
    EXPECT_EQ(made[0].arguments, c.request) << c.payload.dump();
    EXPECT_EQ(topStubName(), "BookDetailCon");
    nav->popToViewController(host.get(), false);
    settle(0.1);
  }
}

// Source 2: the detail address fetched, its record on the academic detail page,
// foreign-language by the address in any case; a failed or empty reply the toast.
TEST_F(WebAppPageServicesTest, BookDetailOfASearchRecordIsFetched) {
  open();
  // Both good replies carry this same record, so the difference in languageType, 1 against 0,
  // follows the address that was asked for.
  const Json info{{"title", "外文书"},  {"author", "某人"}, {"fvnum", "f1"},
                  {"interfdetailurl", "http://d.test/detail"}, {"hasfirst", 1}, {"isbn", "978"}};
  service.onJson("/search/fbookdetailbyJSON.JSP", Json{{"bookinfo", {info}}, {"readurl", "http://d.test/read"}});
  service.onJson("/search/BookDetail.jsp", Json{{"bookinfo", {info}}});
  // Two ways to get no record: an error status with an empty object, and a reply without text.
  service.onText("/search/missing.jsp", "{}", 404);
  service.onText("/search/empty.jsp", "");
  // Opens one detail and gives back the arguments of its screen, or null when no screen was made.
  // The records are cleared first, so made[0] belongs to this call.
  const auto openDetail = [&](const std::string& path) {
    RecordingScreenStub::clearRecords();
    host->dismissMessageWithNoAnimate();
    // Called directly: the reply comes back on the main queue, so the hint is seen first.
    host->parts().bookCommands().showBookDetailViewWithUserInfor(
        Json{{"bookuid", "b"}, {"source", 2}, {"interfdetailurl", service.url(path)}});
    EXPECT_EQ(hintOf(host->hints().messageView()), "正在载入数据，请稍候...");
    // Either the screen appears or the loading hint gives way to another message. Waiting for both
    // outcomes lets the failing addresses use the same helper without running into the ten-second
    // limit.
    EXPECT_TRUE(RunLoop::main().runUntil([&] {
      settle(0.01);
      return !stubsNamed("DetailViewController").empty() || hintOf(host->hints().messageView()) != "正在载入数据，请稍候...";
    }, 10)) << path;
    EXPECT_EQ(service.requestCount(path), 1u);
    const auto made = stubsNamed("DetailViewController");
    return made.empty() ? Json() : made[0].arguments;
  };

  const Json foreign = openDetail("/search/fbookdetailbyJSON.JSP");
  // The lookups by key below need an object, so a null result ends the test here.
  ASSERT_FALSE(foreign.is_null());
  EXPECT_EQ(foreign["m_title"], "外文书");
  EXPECT_EQ(foreign["m_nType"], 3);
  EXPECT_EQ(foreign["languageType"], 1);
  // This is the record's interfdetailurl, not the service address that was fetched and not the
  // reply's readurl.
  EXPECT_EQ(foreign["m_remote_url"], "http://d.test/detail");
  EXPECT_EQ(foreign["m_bookInfo"]["isbn"], "978");
  EXPECT_EQ(foreign["m_bookInfo"]["hasDeliverurl"], true);
  EXPECT_EQ(foreign["m_bookInfo"]["detailUrl"], "http://d.test/detail");
  EXPECT_EQ(topStubName(), "DetailViewController");
  EXPECT_EQ(hintOf(host->hints().messageView()), "") << "the hint is removed";
  nav->popToViewController(host.get(), false);
  settle(0.1);

  const Json plain = openDetail("/search/BookDetail.jsp");
  ASSERT_FALSE(plain.is_null());
  EXPECT_EQ(plain["languageType"], 0);
  nav->popToViewController(host.get(), false);
  settle(0.1);

  // A failed load leaves the host on top and replaces the loading hint with the toast.
  for (const char* path : {"/search/missing.jsp", "/search/empty.jsp"}) {
    EXPECT_TRUE(openDetail(path).is_null()) << path;
    EXPECT_EQ(hintOf(host->hints().messageView()), "获取资源信息失败!") << path;
    EXPECT_EQ(nav->topViewController(), host.get());
  }
}

// --- scanner, subscriptions of another user, news ---

TEST_F(WebAppPageServicesTest, ScannerAnswersAndNewsItems) {
  open();
  command(T::kBarcodeScanner, Json{{"manualInputTitle", "输入"}, {"config", {{"inputUnable", 1}}}});
  settle(0.5);
  ASSERT_EQ(stubsNamed("BookScanController").size(), 1u);
  EXPECT_EQ(stubsNamed("BookScanController")[0].arguments["inputUnable"], true);
  EXPECT_EQ(stubsNamed("BookScanController")[0].arguments["manualInputTitle"], "输入");
  // Called in place of the scanner screen. The code and the cancellation are both answered under
  // the scanner command's name, and the page tells them apart by the key: message or cancelFlag.
  host->parts().scanner().scanOrInputCodeComplete("978-7");
  host->parts().scanner().scanEventBeCanceledByUser();
  EXPECT_EQ(answers(T::kBarcodeScanner), (std::vector<Json>{Json{{"message", "978-7"}}, Json{{"cancelFlag", "1"}}}));

  // realName is empty, so the name shown comes from nickName.
  command(T::kUserSubscribes, Json{{"userInfo", {{"uid", "u7"}, {"realName", ""}, {"nickName", "小七"}}}});
  EXPECT_EQ(stubsNamed("UserSubscribedResViewController").back().arguments,
            (Json{{"showUserName", "小七"}, {"showUserUID", "u7"}}));

  // News (the mobile site on the loopback service): a web-reading item's numeric
  // id becomes text; "rssType" 2 does nothing.
  const std::string site = service.baseUrl().substr(std::string("http://").size());
  // The scheme is cut off above because webDomain holds the host and port alone. The override is
  // kept in a local that spans the news calls below, which need it to reach the loopback service.
  SettingsOverride domains(Json{{"searchServiceDomains", {{"webDomain", site}}}}, {"images"});
  service.onJson("/apis/rss/rssChannelItemInfo.jspx",
                 Json{{"result", 1}, {"msg", {{"id", 123}, {"title", "新闻"}, {"chnlUuid", "c9"}}}});
  // Sent before the web-reading item, so the request count of 1 further down also shows that this
  // call asked the service for nothing.
  WebAppPageServices::showRssDetailWithUserInfo(*host, Json{{"rssType", 2}, {"newsId", "1"}});
  WebAppPageServices::showRssDetailWithUserInfo(*host, Json{{"siteId", "c9"}, {"newsId", "123"}, {"source", "首页"}});
  // The screen appears after the item's reply has come in, so its record is polled for.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    settle(0.01);
    return !stubsNamed("NewsDetailViewController").empty();
  }, 10));
  const Json news = stubsNamed("NewsDetailViewController")[0].arguments;
  EXPECT_EQ(news["newsID"], "123");
  EXPECT_EQ(news["siteID"], "c9");
  EXPECT_EQ(news["originateFrom"], "首页");
  EXPECT_EQ(news["subscribeStatus"], false);
  EXPECT_EQ(service.requestCount("/apis/rss/rssChannelItemInfo.jspx"), 1u);
  // The page's siteId goes out as the query value siteID and comes back in the screen's arguments.
  EXPECT_EQ(service.lastRequest("/apis/rss/rssChannelItemInfo.jspx").queryValue("siteID"), "c9");

  // A newspaper item that fails: the alert.
  service.onJson("/apis/newspaper/getDetailContent.jspx", Json{{"result", 0}});
  // rssType 1 asks the newspaper address. Its reply arrives normally, but a result of 0 counts as
  // a failure.
  WebAppPageServices::showRssDetailWithUserInfo(*host, Json{{"rssType", 1}, {"rzid", "r1"}, {"newsId", "5"}});
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    settle(0.01);
    return UIAlertView::visibleAlert() != nullptr;
  }, 10));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "获取资源信息失败!");
}

// --- trust ---

// The same commands from a page on a host that is neither the service's nor the
// opened app's: no sheet, no screen, no request, no store change, no answer.
TEST_F(WebAppPageServicesTest, CommandsFromAnOutsidePageChangeNothing) {
  // With a working shelf in place, a missing row for b9 means that nothing was written, not that
  // there was no database to write to.
  installShelfDatabase();
  // A second local service gives the page an address different from the first one's, and that
  // difference is what makes it an outside page.
  FakeService outside;
  outside.onText("/app", "<html><title>app</title></html>");
  // The link has to be set before open(), which loads the page.
  host->options().setWebAppHomeLink(outside.url("/app"));
  open();
  // Opening the host may cause requests of its own; after this, what is recorded comes from the
  // commands.
  service.clearRequests();
  // The image and book payloads have forms that the tests above see accepted, such as the type
  // pdz/path with a long enough address, so their silence here comes from the page's host and not
  // from bad input.
  const std::vector<std::pair<const char*, Json>> commands = {
      {T::kChooseImage, Json{{"singleImage", "1"}}},
      {T::kSubscribeRes, Json{{"key", "g"}, {"cataid", "100000013"}, {"ignoreFolder", "1"}, {"content", {{"id", "g"}}}}},
      {T::kRemoveRes, Json{{"key", "g"}, {"cataid", "100000013"}}},
      {T::kAppSubscriptionStatus, Json{{"appid", "a"}}},
      {T::kDownloadBook, Json{{"bookName", "书"}, {"type", "pdz/path"}, {"uniqueID", "b9"}, {"remoteUrl", "http://x/y"}}},
      {T::kBooksOnShelf, Json::object()},
      {T::kBarcodeScanner, Json::object()},
      {T::kUserSubscribes, Json{{"uid", "7"}}},
  };
  for (const auto& [name, payload] : commands) command(name, payload);
  // The checks below look for things that must not happen, so late effects get time to show up
  // first.
  settle(0.3);
  EXPECT_EQ(ButtonPanelView::topmostPanel(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_EQ(nav->topViewController(), host.get());
  EXPECT_TRUE(service.requests().empty());
  EXPECT_EQ(PageBookCommands::bookExist("b9"), 0);
  for (const auto& [name, payload] : commands) EXPECT_TRUE(answers(name).empty()) << name;
}

// --- the video player ---

// The page's video command opens the player on what the page sends: its episodes
// (named, with the m3u8 address before the mp4 one) or, without a list, the page's
// video as a resource.
TEST_F(WebAppPageServicesTest, TheVideoCommandOpensThePlayerOnThePagesEpisodes) {
  open();
  // The first episode has just an m3u8 address and the second just an mp4 one. The title and
  // seriesid at the top belong to the series and are copied into both episodes.
  command(T::kVideoPlayer, Json{{"title", "线性代数"},
                                {"seriesid", "s9"},
                                {"candownload", 1},
                                {"videolist", Json::array({Json{{"title", "第一讲"}, {"videoid", "v1"},
                                                                {"videopathm3u8", "http://v/1.m3u8"}},
                                                           Json{{"title", "第二讲"}, {"videoid", "v2"},
                                                                {"videopathmp4", "http://v/2.mp4"}}})}});
  ASSERT_EQ(stubsNamed(MoviePlayerRequest::kScreen).size(), 1u);
  const Json listed = stubsNamed(MoviePlayerRequest::kScreen).back().arguments;
  EXPECT_EQ(listed["videoSource"], MoviePlayerRequest::kResourceVideo);
  // True because the page sent the list itself; the second command has no videolist and gives
  // false.
  EXPECT_EQ(listed["hasGetVideoListAlready"], true);
  EXPECT_EQ(listed["canDownload"], true);
  ASSERT_EQ(listed["videoListData"].size(), 2u);
  // The player's entry has one address field, m_m3u8_url, and the mp4 address of the second
  // episode ends up there too.
  const struct {
    const char* name;
    const char* id;
    const char* address;
  } episodes[] = {{"第一讲", "v1", "http://v/1.m3u8"}, {"第二讲", "v2", "http://v/2.mp4"}};
  for (size_t i = 0; i < 2; ++i) {
    const Json& episode = listed["videoListData"][i];
    EXPECT_EQ(episode["m_video_name"], episodes[i].name);
    EXPECT_EQ(episode["m_video_id"], episodes[i].id);
    EXPECT_EQ(episode["m_m3u8_url"], episodes[i].address);
    EXPECT_EQ(episode["m_series_name"], "线性代数");
    EXPECT_EQ(episode["m_series_id"], "s9");
  }
  // The player was presented and not pushed, so it is dismissed instead of popped.
  host->dismissViewControllerAnimated(false);
  settle(0.3);

  command(T::kVideoPlayer, Json{{"title", "网页里的视频"}, {"seriesid", "s10"}, {"videoItemUrl", "http://v/item"}});
  // The records are not cleared between the two commands, so the first player still counts and
  // back() is the new one.
  ASSERT_EQ(stubsNamed(MoviePlayerRequest::kScreen).size(), 2u);
  const Json single = stubsNamed(MoviePlayerRequest::kScreen).back().arguments;
  EXPECT_EQ(single["resVideoInfo"]["seriesName"], "网页里的视频");
  EXPECT_EQ(single["resVideoInfo"]["seriesid"], "s10");
  EXPECT_EQ(single["hasGetVideoListAlready"], false);
  // Without candownload in the payload, downloading is off.
  EXPECT_EQ(single["canDownload"], false);
}

}  // namespace
