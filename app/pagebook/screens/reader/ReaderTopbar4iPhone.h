#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UIToolbar.h"

class UIButton;
class UIControl;
class UIImageView;

// Whether the page shown carries a bookmark: 1 yes, 2 no.
class ReaderTopbar4iPhoneDataSource {
 public:
  virtual ~ReaderTopbar4iPhoneDataSource() = default;
  virtual int32_t bookMarkStatus() = 0;
};

class ReaderTopbar4iPhoneDelegate {
 public:
  virtual ~ReaderTopbar4iPhoneDelegate() = default;
  // 1 back, 2 bookmark.
  virtual void readerTopBarAction(int32_t action) = 0;
};

// The page reader's top bar: the back button on the left, the bookmark button on the
// right, and the book's title between them.
class ReaderTopbar4iPhone : public UIToolbar {
 public:
  static constexpr long kBackTag = 1001;
  static constexpr long kBookmarkTag = 1002;
  static constexpr int32_t kActionBack = 1;
  static constexpr int32_t kActionBookmark = 2;
  static constexpr int32_t kBookmarked = 1;
  static constexpr int32_t kNotBookmarked = 2;
  static constexpr CGFloat kButtonWidth = 45;
  static constexpr CGFloat kButtonHeight = 25;
  static constexpr const char* kBackgroundImage = "Folivant.bundle/standard_toolbar_background_ios7.png";
  static constexpr const char* kBackImage = "Folivant.bundle/pdg_goback.png";
  static constexpr const char* kBookmarkImage = "Folivant.bundle/pdg_bookmark.png";
  static constexpr const char* kBookmarkSelectedImage = "Folivant.bundle/pdg_bookmark_selected.png";

  static std::shared_ptr<ReaderTopbar4iPhone> create(CGRect frame);
  explicit ReaderTopbar4iPhone(CGRect frame);

  void drawRect(CGRect rect) override;

  void setDataSource(std::weak_ptr<ReaderTopbar4iPhoneDataSource> source) { dataSource_ = std::move(source); }
  void setDelegate(std::weak_ptr<ReaderTopbar4iPhoneDelegate> delegate) { delegate_ = std::move(delegate); }

  void setTitle(const std::string& title);
  void updateBookMarkStatus(int32_t status);
  void resetBookMarkStatus();
  void show();
  void hide();

  UIButton* backButton() const { return backButton_.get(); }
  UIButton* bookmarkButton() const { return bookmarkButton_.get(); }
  void ReaderTopBarAction(UIControl& button);

 private:
  void setBackGround();
  void createBackButton();
  void createBookmarkButton();
  void wireButtons();
  static CGFloat buttonTop();

  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> bookmarkButton_;
  std::weak_ptr<ReaderTopbar4iPhoneDataSource> dataSource_;
  std::weak_ptr<ReaderTopbar4iPhoneDelegate> delegate_;
  bool wired_ = false;
};
