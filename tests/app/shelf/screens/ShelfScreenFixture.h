#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/data/lists/DocumentsWatch.h"
#include "app/shelf/data/lists/ShelfListDownloads.h"
#include "app/shelf/screens/mycollectionview/MyCollectionViewCell.h"
#include "app/shelf/screens/mycollectionview/MyCollectionViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/UIDriver.h"

// The shelf screen on a navigation stack of the driver's window, over a fresh shelf
// database: rows are put in with `addBook`/`addGroup` before `showShelf`. Rows lie
// one under the other, 75 points each, from y 64 of the screen.
class ShelfScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AppState::shared().resetState();
    RecordingScreenStub::clearRecords();
    shelf = fvShelf::create();
    shelf->setUserUUID("u-1");
    shelf->setUserLoginStatus(true);
    navigation = std::make_shared<UINavigationController>();
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    navigation->setNavigationBarHidden(true);
    ui->window().setRootViewController(navigation);
    ui->advance(0.1);
  }

  void TearDown() override {
    UITouchInjector::shared().reset();
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().runUntil([this] {
      return !shelf->isOpeningBook() && ShelfListDownloads::runningCoverWork() == 0;
    });
    navigation.reset();
    shelf.reset();
    ui.reset();
    AppState::shared().resetState();
  }

  // A top-level book row.
  std::shared_ptr<book_info> addBook(const std::string& fvid, int order, const std::string& title, int status = 1,
                                     int type = book_info::kTypeEpub) {
    auto book = std::make_shared<book_info>();
    book->m_fvid = fvid;
    book->m_file_dir = fvid;
    book->m_book_name = title;
    book->m_author = "作者";
    book->m_n_status = status;
    book->m_n_order_tag = order;
    book->m_n_bookType = type;
    book->m_n_pages = 200;
    book->m_n_current_page = 20;
    fvBookSQLite().addBookWithInfor(*book);
    return book;
  }
  // A group row holding books (stored with the group's id).
  void addGroup(const std::string& id, int order, const std::string& title, const std::vector<std::string>& members) {
    auto group = std::make_shared<book_info>();
    group->type = book_info::kTypeGroup;
    group->m_fvid = id;
    group->m_file_dir = id;
    group->m_book_name = title;
    group->m_n_order_tag = order;
    fvBookSQLite().addBookWithInfor(*group);
    fvBookSQLite store;
    ASSERT_TRUE(store.openSQLite());
    for (const auto& member : members) store.updateGroupId(id, member);
    store.closeSQLite();
  }

  void showShelf() {
    navigation->pushViewController(shelf, false);
    ui->advance(0.5);
  }

  UICollectionView& list() const { return *shelf->collection().collectionView(); }
  MyCollectionViewController& collection() const { return shelf->collection(); }
  MyCollectionViewCell* rowAt(UICollectionView& view, int64_t item) const {
    return dynamic_cast<MyCollectionViewCell*>(view.cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
  }
  MyCollectionViewCell* row(int64_t item) const { return rowAt(list(), item); }
  // The screen centre of a list row (the list's offset taken into account).
  CGPoint rowCentre(int64_t item) const {
    return CGPointMake(160, fvShelf::kBarHeight + fvShelf::kRowHeight * (item + 0.5) - list().contentOffset().y);
  }
  std::vector<std::string> order() const {
    std::vector<std::string> ids;
    for (const auto& item : shelf->controller_all()) ids.push_back(item->m_fvid);
    return ids;
  }
  std::vector<int> storedOrders() const {
    std::vector<int> orders;
    if (auto stored = fvBookSQLite().EnumLocalBookEx()) {
      for (const auto& item : *stored) orders.push_back(item->m_n_order_tag);
    }
    return orders;
  }
  std::vector<std::string> storedIds() const {
    std::vector<std::string> ids;
    if (auto stored = fvBookSQLite().EnumLocalBookEx()) {
      for (const auto& item : *stored) ids.push_back(item->m_fvid);
    }
    return ids;
  }

  // A finger held down long enough for the drag to begin, then moved in steps of one
  // frame each, then (unless `keep`) lifted. Answers the finger's id.
  int pressAndDrag(CGPoint from, CGPoint to, int steps = 10, bool lift = true) {
    auto& touches = UITouchInjector::shared();
    const int finger = touches.touchDown(from);
    ui->advance(0.8);
    for (int i = 1; i <= steps; ++i) {
      const CGFloat t = CGFloat(i) / steps;
      touches.touchMove(finger, CGPointMake(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
      ui->advance(1.0 / 60);
    }
    if (lift) {
      touches.touchUp(finger, to);
      ui->advance(0.5);
    }
    return finger;
  }

  // Waits for an open's background steps and its reader on top of the shelf.
  bool awaitOpened() {
    const bool pushed = RunLoop::main().runUntil([this] { return top() != shelf.get() && !shelf->isOpeningBook(); });
    ui->advance(0.6);
    return pushed;
  }
  UIViewController* top() const { return navigation->topViewController(); }

  ShelfTestHome home;
  std::optional<UIDriver> ui{std::in_place};
  std::shared_ptr<fvShelf> shelf;
  std::shared_ptr<UINavigationController> navigation;
};
