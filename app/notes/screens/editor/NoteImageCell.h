#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class NoteImageInfo;
class UIImageView;

// A picture of the note editor, centred at its display size: from the image
// cache under its picture id, else its display copy, else downloaded from its
// address (a placeholder meanwhile). A tap hands the picture's address on.
class NoteImageCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "imageCellId";
  static constexpr const char* kPlaceholderImage = "group_topic_image_placeholder.png";
  static constexpr double kTimeoutSeconds = 20;

  static std::shared_ptr<NoteImageCell> create();
  NoteImageCell();
  ~NoteImageCell() override;

  // Told the address of the tapped picture (remote, else the library's).
  std::function<void(const std::string&)> handleSingleTapImageBlock;

  void configureNoteImageCell(const std::shared_ptr<NoteImageInfo>& image);
  // The row's height (and the picture's display size) for a picture of that size.
  static CGFloat heightForRowWithSize(CGSize pictureSize);
  static CGSize displaySize(CGSize pictureSize);

  const std::shared_ptr<NoteImageInfo>& imageInfo() const { return imageInfo_; }
  UIImageView& contentImage() const { return *contentImage_; }
  UIView& placeholderView() const { return *placeholderView_; }
  // Whether a download of the picture is under way.
  bool isDownloading() const;

  void singleTap();
  void layoutSubviews() override;
  void prepareForReuse() override;

 private:
  struct Download;
  void setup();
  void showPlaceholder();
  void download(const std::string& address, const std::string& key);

  std::shared_ptr<NoteImageInfo> imageInfo_;
  std::shared_ptr<UIImageView> contentImage_;
  std::shared_ptr<UIView> placeholderView_;
  std::shared_ptr<Download> download_;
};
