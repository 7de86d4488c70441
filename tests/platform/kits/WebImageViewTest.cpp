/*
 * Tests pictures loaded straight into image views and buttons. Setting an address shows the
 * placeholder, or a picture already in memory, within the call itself; a downloaded picture
 * replaces it once the main loop runs. A view follows one address at a time, so a newer address, a
 * cancellation or the end of the view cuts off the older load. The manager and cache are shared by
 * the whole process, so the setup empties the cache and the tests let transfers finish before they
 * check that nothing more happened.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/kits/ImageCache.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/kits/WebImageManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImageView.h"
#include "tests/platform/kits/ImageKitFixture.h"

using image_kit_test::pngAnswer;

// Views load through the shared manager and cache; every test has a server of
// its own (its own port), so no address is shared between tests.
class WebImageViewTest : public ImageKitFixture {
 protected:
  void SetUp() override {
    // The base setup comes first because it resets the run loop, which the wait below depends on.
    ImageKitFixture::SetUp();
    ImageCache::sharedImageCache().clearMemory();
    bool cleared = false;
    // The disk is cleared asynchronously. Waiting for the callback keeps the clearing from running
    // on into the test and removing pictures it has just stored.
    ImageCache::sharedImageCache().clearDisk([&] { cleared = true; });
    waitFor([&] { return cleared; });
  }

  // Runs until every transfer of the shared manager has ended and its
  // completions have run.
  void settle() {
    // A transfer count of zero does not mean that the callbacks have run, hence the second step
    // that empties the queue.
    waitFor([] { return WebImageManager::shared().runningTransfers() == 0; });
    RunLoop::main().runUntilIdle();
  }

  UIImagePtr placeholder = UIImage::imageWithPixelSize(1, 1);
};

TEST_F(WebImageViewTest, ThePlaceholderShowsAtOnceAndTheCachedPictureNextTime) {
  server.on("/a.png", pngAnswer(12, 10));
  auto view = std::make_shared<UIImageView>();
  int completions = 0;
  setImageWithURL(*view, server.url("/a.png"), placeholder, 0, [&](const WebImageResult&) { ++completions; });
  // Nothing has run the loop yet, so the placeholder must have been set inside the call.
  EXPECT_EQ(view->image(), placeholder);
  EXPECT_EQ(imageURL(*view), server.url("/a.png"));
  waitFor([&] { return completions == 1; });
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->pixelWidth(), 12);

  auto next = std::make_shared<UIImageView>();
  setImageWithURL(*next, server.url("/a.png"), placeholder);
  EXPECT_EQ(next->image(), view->image());  // from memory, before any run of the loop
  // Lets a needless second transfer show itself before the requests are counted.
  settle();
  EXPECT_EQ(server.requestCount("/a.png"), 1u);
}

TEST_F(WebImageViewTest, TwoViewsAskingAtOnceCauseOneRequest) {
  server.on("/a.png", pngAnswer(6, 6));
  auto one = std::make_shared<UIImageView>(), two = std::make_shared<UIImageView>();
  int completions = 0;
  // Only deliveries with a picture count, so a failed load makes the wait below time out instead
  // of passing.
  auto count = [&](const WebImageResult& result) { completions += result.image != nullptr; };
  setImageWithURL(*one, server.url("/a.png"), placeholder, 0, count);
  setImageWithURL(*two, server.url("/a.png"), placeholder, 0, count);
  waitFor([&] { return completions == 2; });
  EXPECT_EQ(server.requestCount("/a.png"), 1u);
  EXPECT_EQ(one->image(), two->image());
}

TEST_F(WebImageViewTest, AViewGivenTheAddressItIsLoadingKeepsItsTransfer) {
  FakeService::Answer slow = pngAnswer(4, 4);
  slow.delaySeconds = 0.2;
  server.on("/a.png", slow);
  auto row = std::make_shared<UIImageView>();
  int calls = 0;
  auto count = [&](const WebImageResult&) { ++calls; };
  setImageWithURL(*row, server.url("/a.png"), placeholder, 0, count);
  // Once the server has the request, the transfer is running but its answer is held for 0.2
  // seconds. The second call therefore meets a load in progress.
  waitFor([&] { return server.requestCount("/a.png") == 1; });  // under way
  setImageWithURL(*row, server.url("/a.png"), placeholder, 0, count);  // the row is reloaded
  waitFor([&] { return calls == 1; });
  settle();
  // Two calls were made with a completion each, yet only one may be reported; settle has given a
  // second one time to appear.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(server.requestCount("/a.png"), 1u);
  EXPECT_EQ(row->image()->pixelWidth(), 4);
}

TEST_F(WebImageViewTest, AFailureKeepsThePlaceholderAndReportsTheError) {
  auto view = std::make_shared<UIImageView>();
  std::optional<WebImageError> error;
  setImageWithURL(*view, server.url("/missing.png"), placeholder, 0,
                  [&](const WebImageResult& result) { error = result.error; });
  waitFor([&] { return error.has_value(); });
  EXPECT_EQ(error->code, 404);
  EXPECT_EQ(view->image(), placeholder);

  // An empty address shows the placeholder and reports an error as well.
  error.reset();
  setImageWithURL(*view, "", placeholder, 0, [&](const WebImageResult& result) { error = result.error; });
  // The error was reset before this load, otherwise the old 404 would end the wait at once.
  waitFor([&] { return error.has_value(); });
  EXPECT_EQ(error->kind, WebImageError::Kind::InvalidURL);
  EXPECT_EQ(view->image(), placeholder);
}

TEST_F(WebImageViewTest, AViewShowsOnlyTheAddressItWasGivenLast) {
  FakeService::Answer slow = pngAnswer(20, 20);
  slow.delaySeconds = 0.3;  // real time on the server's side: A arrives after B
  server.on("/a.png", slow);
  server.on("/b.png", pngAnswer(30, 30));
  auto cell = std::make_shared<UIImageView>();
  auto other = std::make_shared<UIImageView>();  // keeps A's transfer going
  int aCalls = 0, bCalls = 0, otherCalls = 0;
  setImageWithURL(*cell, server.url("/a.png"), placeholder, 0, [&](const WebImageResult&) { ++aCalls; });
  setImageWithURL(*other, server.url("/a.png"), placeholder, 0, [&](const WebImageResult&) { ++otherCalls; });
  // Giving the cell a new address drops its interest in A, although A's transfer goes on for the
  // other view.
  setImageWithURL(*cell, server.url("/b.png"), placeholder, 0, [&](const WebImageResult&) { ++bCalls; });
  // Waiting for the other view as well makes sure that A's picture has really arrived and had its
  // chance to overwrite B's in the cell.
  waitFor([&] { return bCalls == 1 && otherCalls == 1; });
  settle();
  EXPECT_EQ(aCalls, 0);
  EXPECT_EQ(cell->image()->pixelWidth(), 30);
  EXPECT_EQ(other->image()->pixelWidth(), 20);
}

TEST_F(WebImageViewTest, ACancelledLoadCallsNothing) {
  server.on("/a.png", pngAnswer(7, 7));
  auto cell = std::make_shared<UIImageView>();
  auto watcher = std::make_shared<UIImageView>();
  int cellCalls = 0, watcherCalls = 0;
  setImageWithURL(*cell, server.url("/a.png"), placeholder, 0, [&](const WebImageResult&) { ++cellCalls; });
  // The second view keeps the transfer alive, so a picture does arrive after the cancellation.
  // Without it the transfer would end and there would be no late answer to ignore.
  setImageWithURL(*watcher, server.url("/a.png"), nullptr, 0, [&](const WebImageResult&) { ++watcherCalls; });
  cancelImageLoad(*cell);
  EXPECT_EQ(imageURL(*cell), "");
  waitFor([&] { return watcherCalls == 1; });
  settle();
  EXPECT_EQ(cellCalls, 0);
  // Cancelling leaves the picture on show as it was, here the placeholder.
  EXPECT_EQ(cell->image(), placeholder);

  // A view that goes away takes its load with it.
  bool called = false;
  auto gone = std::make_shared<UIImageView>();
  server.on("/b.png", pngAnswer(3, 3));
  setImageWithURL(*gone, server.url("/b.png"), placeholder, 0, [&](const WebImageResult&) { called = true; });
  // The view goes before the loop has run, so its completion cannot have been called yet.
  gone.reset();
  settle();
  EXPECT_FALSE(called);
}

// A button has several places for a picture, one for each pair of state and kind. Three loads run
// side by side on one button, and cancelling one must not disturb the other two. The three sizes
// differ, so a picture put in the wrong place would be noticed.
TEST_F(WebImageViewTest, ButtonsLoadEachStateAndKindOnItsOwn) {
  server.on("/image.png", pngAnswer(10, 10));
  server.on("/background.png", pngAnswer(40, 20));
  server.on("/selected.png", pngAnswer(5, 5));
  auto button = std::make_shared<UIButton>();
  setImageWithURL(*button, server.url("/image.png"), UIControlStateNormal, placeholder);
  setBackgroundImageWithURL(*button, server.url("/background.png"), UIControlStateNormal, placeholder);
  setImageWithURL(*button, server.url("/selected.png"), UIControlStateSelected, placeholder);
  EXPECT_EQ(button->imageForState(UIControlStateNormal), placeholder);
  EXPECT_EQ(button->backgroundImageForState(UIControlStateNormal), placeholder);
  EXPECT_EQ(backgroundImageURL(*button, UIControlStateNormal), server.url("/background.png"));
  // Only the selected state is cancelled. Its placeholder stays and its address reads as empty,
  // while both loads of the normal state go on.
  cancelImageLoad(*button, UIControlStateSelected);
  // These loads were given no completion, so the end of the shared manager's transfers is what the
  // test waits for.
  settle();
  EXPECT_EQ(button->imageForState(UIControlStateNormal)->pixelWidth(), 10);
  EXPECT_EQ(button->backgroundImageForState(UIControlStateNormal)->pixelWidth(), 40);
  EXPECT_EQ(button->imageForState(UIControlStateSelected), placeholder);
  EXPECT_EQ(imageURL(*button, UIControlStateSelected), "");
}
