#pragma once

#include <functional>
#include <memory>

#include "app/epub/screens/EpubFontScaleViewController.h"
#include "platform/core/RunLoop.h"

class book_info;
class ePubParser;
class EpubPageSupply;
class EpubReaderBars;
class PopoverController;
class UIView;

// The reader's settings popover and the delegate of its content: larger and
// smaller text (the book laid out again, the zoom saved with the book), the
// brightness shade, and the page-curl switch and night mode, which the screen
// itself carries out.
class EpubReaderSettings : public EpubFontScaleDelegate, public std::enable_shared_from_this<EpubReaderSettings> {
 public:
  struct Host {
    std::function<ePubParser*()> parser;
    std::function<bool()> flipMode;
    std::function<bool()> nightMode;
    // The brightness shade over the page (none before it is made).
    std::function<UIView*()> shade;
    // A layout of the bridge's replaces the one before (its reports are dropped).
    std::function<void()> bumpLayout;
    // The screen switches the page-turning mode, or day and night.
    std::function<void(int on)> flipModeChanged;
    std::function<void(bool night)> setNightModeEnable;
  };

  static constexpr double kZoomStateDelay = 1.0;

  EpubReaderSettings(std::shared_ptr<book_info> book, std::shared_ptr<EpubPageSupply> pages,
                     std::shared_ptr<EpubReaderBars> bars, Host host);
  ~EpubReaderSettings() override;

  void createFontPopover();
  // The popover's and the slider's tints of day or night.
  void applyPopoverStyle();
  // The top bar's settings button: the popover shown under it, or put away.
  void toggleFontPopover();
  // Saves the zoom and the page-curl switch with the book; the popover's zoom
  // buttons follow a second later.
  void saveSettings();

  // EpubFontScaleDelegate.
  int getFontSizeNum() override;
  void scaleFontBig() override { scaleFont(true); }
  void scaleFontSmall() override { scaleFont(false); }
  void lightness_value_chanhed(float value) override;
  void flipModeChanged(int on) override { m_host.flipModeChanged(on); }
  void setNightModeEnable(bool night) override { m_host.setNightModeEnable(night); }
  void updatePopoverSize(CGSize size) override;

  PopoverController& fontScalePopView() const { return *fontScalePopView_; }
  EpubFontScaleViewController& fontScaleController() const { return *fontScaleController_; }
  bool popoverVisible() const;

 private:
  void scaleFont(bool bigger);

  std::shared_ptr<book_info> m_book_info;
  std::shared_ptr<EpubPageSupply> m_pages;
  std::shared_ptr<EpubReaderBars> m_bars;
  Host m_host;
  std::shared_ptr<PopoverController> fontScalePopView_;
  std::shared_ptr<EpubFontScaleViewController> fontScaleController_;
  PerformToken zoomStateToken_;
};
