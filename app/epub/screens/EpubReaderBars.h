#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/epub/data/records/epubBookmarkInfo.h"
#include "platform/core/CGGeometry.h"

class book_info;
class clearToolbar;
class ePubParser;
class UIButton;
class UIImageView;
class UILabel;
class UISliderWithPopView;
class UIView;

// The reader's two clear bars: the top bar with its buttons (back, contents, the
// settings popover, the bookmark) and the book's name, the bottom bar with the
// page slider. The bars show and hide together; their state is the process's (a
// new reader starts as the last one left them). A tap in the middle of the page
// toggles them.
class EpubReaderBars : public std::enable_shared_from_this<EpubReaderBars> {
 public:
  struct Host {
    // The screen's view, which the bars lie over.
    std::function<UIView&()> view;
    std::function<ePubParser*()> parser;
    std::function<bool()> nightMode;
    // Whether two pages face each other (curl mode on its side).
    std::function<bool()> facingPages;
    // The top bar's buttons.
    std::function<void()> goBack;
    std::function<void()> showCatalogue;
    std::function<void()> toggleFontPopover;
    std::function<void()> toggleBookmark;
    // Whether the place the reader stands on has a bookmark, and that place.
    std::function<bool()> isBookmarked;
    std::function<std::optional<epubBookmarkInfo>()> currentPosition;
    // The settings popover is up (a tap on the page then does nothing).
    std::function<bool()> popoverVisible;
    // The page the slider was let go on, opened in the mode shown.
    std::function<void(int page)> skipToPage;
  };

  static constexpr double kBarsAnimation = 0.2;
  static constexpr double kTapToggleDelay = 0.3;
  // Top-bar pictures by day; the night ones end in "_night".
  static constexpr const char* kTopBackgroundImage = "Folivant.bundle/epub_top_background.png";
  static constexpr const char* kGoBackImage = "Folivant.bundle/epub_goback.png";
  static constexpr const char* kCategoryImage = "Folivant.bundle/epub_category.png";
  static constexpr const char* kFontImage = "Folivant.bundle/epub_font.png";
  static constexpr const char* kBookmarkImage = "Folivant.bundle/epub_bookmark.png";
  static constexpr const char* kNoBookmarkImage = "Folivant.bundle/epub_NO_bookmark.png";

  EpubReaderBars(std::shared_ptr<book_info> book, Host host);

  // The bottom bar is made before the pages (the slider shows the place the book
  // opens at), the top bar after them.
  void createBottomBar();
  void createTopBar();
  // The pictures and colours of day or night.
  void applyBarPictures();
  void refreshBookmarkButton();

  // The bars: 1 while hidden does nothing; anything else toggles them.
  void changeToolbarState(int number);
  void toolBarStateChange(int number) { changeToolbarState(number); }
  bool toolbarsVisible() const;
  // A single tap at a point of the view that the page-turning controller left to
  // the screen: the middle toggles the bars 0.3 s later, the outer sixths are the
  // controller's own.
  void handleSingleTap(CGPoint point);

  // The slider.
  void setSliderStyle(bool landscape);
  void resetSlider();
  void setComponentsEnabled(bool slider, bool bookmark, bool bookCatalog);
  void setContentsButtonEnabled(bool enabled);

  clearToolbar& topBar() const { return *m_top_bar; }
  clearToolbar& bottomBar() const { return *m_bottom_bar; }
  const std::shared_ptr<clearToolbar>& topBarHandle() const { return m_top_bar; }
  const std::shared_ptr<clearToolbar>& bottomBarHandle() const { return m_bottom_bar; }
  UISliderWithPopView& pageSlider() const { return *m_page_slider; }
  bool hasSlider() const { return m_page_slider != nullptr; }
  UIButton& fontButton() const { return *m_btn_font_scale; }
  UIButton& catalogueButton() const { return *m_btn_catelogue; }
  UIButton& bookmarkButton() const { return *m_btn_bookmark; }
  UIButton& backButton() const { return *m_btn_goback; }

  // The process-wide state of the bars (1 visible), toggled by every new screen.
  static int toolbarState();
  static void setToolbarState(int state);
  // The slider's move events, counted for the whole process.
  static void resetSliderMoveCount();

 private:
  void sliderMoved();
  void sliderReleased();

  std::shared_ptr<book_info> m_book_info;
  Host m_host;
  std::shared_ptr<clearToolbar> m_top_bar;
  std::shared_ptr<clearToolbar> m_bottom_bar;
  std::shared_ptr<UISliderWithPopView> m_page_slider;
  std::shared_ptr<UIButton> m_btn_font_scale;
  std::shared_ptr<UIButton> m_btn_catelogue;
  std::shared_ptr<UIButton> m_btn_bookmark;
  std::shared_ptr<UIButton> m_btn_goback;
  std::shared_ptr<UIImageView> _ivToolbarBg;
  std::shared_ptr<UILabel> _labToolbar_bkName;
};
