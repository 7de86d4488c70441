#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/UIScrollView.h"

class UIButton;
class UIControl;
class UIImage;
class UILabel;
class WebImageOperation;

// What a channel bar tells its owner. A delegate that takes height changes says so
// with answersDidRowChange; until one does, the bar's last told height stays.
class ChannelBarViewDelegate {
 public:
  virtual ~ChannelBarViewDelegate() = default;
  virtual void didChangeChannel(int64_t index, int64_t style) = 0;
  virtual bool answersDidRowChange() const { return false; }
  // The change of the bar's height, new height less the last told one, truncated.
  virtual void didRowChange(int64_t change, int64_t style) {
    (void)change;
    (void)style;
  }
};

// A person of a style-4 bar: a name over a head picture.
struct ChannelBarPerson {
  std::string realName;
  std::string headPicUrl;
};

// An item of the bar: a title (styles 0, 3, 5), a picture or a picture address
// (styles 1, 2) or a person (style 4); anything else gives an empty button.
using ChannelBarItem = std::variant<std::monostate, std::string, std::shared_ptr<UIImage>, ChannelBarPerson>;

// A bar of buttons built from a list of items in one of six styles: 0 a one-row tab
// bar with a selection, 1 a grid of pictures, 2 a scrolling strip of pictures,
// 3 rounded buttons over a bottom line, 4 head pictures with names, 5 rounded
// keyword chips flowing into rows. It tells its delegate the index of a pressed
// button and every change of its height. Made with create (it is its buttons' target).
class ChannelBarView : public UIScrollView {
 public:
  static constexpr long kIndicatorTag = 201;
  static constexpr long kSelectedTag = 202;
  static constexpr long kHintLabelTag = 300;
  static constexpr long kBottomLineTag = 301;
  static constexpr const char* kLoadFailedText = "   加载失败！";
  static constexpr const char* kPicturePlaceholder = "group_topic_image_placeholder.png";
  static constexpr const char* kPersonPlaceholder = "user_center_user_photo.png";
  static constexpr const char* kNeverSelectedTitle = "阅读";

  static std::shared_ptr<ChannelBarView> create(CGRect frame, int64_t style = 0);
  ChannelBarView(CGRect frame, int64_t style);
  ~ChannelBarView() override;

  int64_t barViewStyle() const { return style_; }
  void setBarDelegate(std::weak_ptr<ChannelBarViewDelegate> delegate) { barDelegate_ = std::move(delegate); }
  double btnWidth() const { return btnWidth_; }
  void setBtnWidth(double v) { btnWidth_ = v; }
  double insetX() const { return insetX_; }
  void setInsetX(double v) { insetX_ = v; }
  double insetY() const { return insetY_; }
  void setInsetY(double v) { insetY_ = v; }
  double offsetX() const { return offsetX_; }
  void setOffsetX(double v) { offsetX_ = v; }
  double offsetY() const { return offsetY_; }
  void setOffsetY(double v) { offsetY_ = v; }
  double imgOffsetY() const { return imgOffsetY_; }
  void setImgOffsetY(double v) { imgOffsetY_ = v; }
  double fontSize() const { return fontSize_; }
  void setFontSize(double v) { fontSize_ = v; }
  int64_t columnCount() const { return columnCount_; }
  void setColumnCount(int64_t v) { columnCount_ = v; }
  double lastHeight() const { return lastHeight_; }
  void setLastHeight(double v) { lastHeight_ = v; }
  const std::string& normalImage() const { return normalImage_; }
  void setNormalImage(std::string name) { normalImage_ = std::move(name); }
  const std::string& selectedImage() const { return selectedImage_; }
  void setSelectedImage(std::string name) { selectedImage_ = std::move(name); }
  bool btnUseTitleLength() const { return btnUseTitleLength_; }
  void setBtnUseTitleLength(bool on) { btnUseTitleLength_ = on; }
  const std::vector<std::shared_ptr<UIButton>>& buttons() const { return buttons_; }

  // Rebuilds the buttons; no list only stops the spinner and hides the hint.
  void setItems(const std::optional<std::vector<ChannelBarItem>>& items);
  // Style 0: selects a button without telling the delegate.
  void setSelected(int64_t index);
  void removeAllChannels();
  void setLoadFailed();
  void setLoadFailedWithTitle(const std::string& title);
  void setAddMoreHintWithTitle(const std::string& title);
  // The height the buttons need: the last one's bottom + 10, 49 without buttons.
  int64_t viewNewHeight() const;
  void quitNetWork();

  void itemPressed(UIControl& sender);
  void resetFrameHeight(double height);

 private:
  void createIndicator();
  void createLabelMsg();
  void createBottomLine();
  void removeAllButtons();
  void setItemsImageBar(const std::vector<ChannelBarItem>& items);
  void setButtonPicture(UIButton& button, const ChannelBarItem& item);
  void loadButtonPicture(UIButton& button, const std::string& address, const std::string& placeholder);
  void centerButtonImageAndTitle(UIButton& button);
  void moveSelection(UIButton& button);
  std::shared_ptr<UIButton> makeButton(const std::string& title);

  int64_t style_ = 0;
  std::weak_ptr<ChannelBarViewDelegate> barDelegate_;
  double btnWidth_ = 68, insetX_ = 0, insetY_ = 10, offsetX_ = 8, offsetY_ = 10, imgOffsetY_ = 8, fontSize_ = 14;
  int64_t columnCount_ = 0;
  double lastHeight_ = 49;
  std::string normalImage_, selectedImage_;
  bool btnUseTitleLength_ = false;
  std::vector<std::shared_ptr<UIButton>> buttons_;
  double previousWidth_ = 0;
  std::vector<std::shared_ptr<WebImageOperation>> requests_;
};
