#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/kits/WebImageTypes.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITableViewCell.h"

class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class VevAvovListCell;

class VevAvovListCellDelegate {
 public:
  virtual ~VevAvovListCellDelegate() = default;
  virtual void downloadButtonSelected(VevAvovListCell& cell) = 0;
};

// The book row of every store list: cover, title, author and the download-state
// button (download, done, or a spinner while the press is handled).
class VevAvovListCell : public UITableViewCell {
 public:
  static constexpr const char* kDownloadImageName = "Folivant.bundle/book_store_download_normal.png";
  static constexpr const char* kDoneImageName = "Folivant.bundle/book_store_download_done.png";
  static constexpr const char* kDefaultCoverName = "Folivant.bundle/book_store_default_cover.png";
  static constexpr CGFloat kCoverWidth = 55;
  static constexpr CGFloat kCoverHeight = 75;

  VevAvovListCell(UITableViewCellStyle style, const std::string& reuseIdentifier, CGFloat rowHeight, CGFloat width);
  ~VevAvovListCell() override;

  void setMainTitle(const std::string& text);
  void setSubTitle(const std::string& text);
  // An empty address stops a load under way and shows the default cover; `login`
  // goes with the picture's transfer (a catalogue's own covers).
  void setCoverWithAddress(const std::string& address, std::optional<WebImageLogin> login = std::nullopt);
  // 0 downloading (spinner), -1 not on the shelf (download button), else done.
  void resetBookDownloadStatus(int state);
  // The button's action: the spinner and the delegate, when there is one.
  void downloadBook();
  static UIImagePtr getStretchImageWithImage(const UIImagePtr& image, CGSize size);
  static UIImagePtr getDefaultCover();

  void setDelegate(std::weak_ptr<VevAvovListCellDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<VevAvovListCellDelegate> delegate() const { return delegate_.lock(); }

  UIImageView& coverView() const { return *cover_; }
  UILabel& mainTitle() const { return *mainTitle_; }
  UILabel& subTitle() const { return *subTitle_; }
  UIButton& downloadButton() const { return *downloadButton_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }

 private:
  void createSubViews(CGFloat rowHeight, CGFloat width);

  CGFloat rowHeight_ = 0;
  std::weak_ptr<VevAvovListCellDelegate> delegate_;
  std::shared_ptr<UIImageView> cover_;
  std::shared_ptr<UILabel> mainTitle_;
  std::shared_ptr<UILabel> subTitle_;
  std::shared_ptr<UIButton> downloadButton_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
