#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/academic/data/AcademicHit.h"
#include "platform/ui/UITableViewCell.h"

class UIButton;
class UILabel;
class UIImage;

// The row of one academic item: a cover (books, video series) or the channel's flag,
// a name or title and one or two further lines. Built once per channel and
// variant, refilled by its list.
class academicTableViewCell : public UITableViewCell {
 public:
  // functionType
  static constexpr int64_t kOrdinary = 0;
  static constexpr int64_t kNewsListItem = 10;
  static constexpr int64_t kScannedBook = 11;

  academicTableViewCell(int64_t channel, int64_t resourceType, UITableViewCellStyle style,
                        const std::string& reuseIdentifier);
  ~academicTableViewCell() override;

  void layoutSubviews() override;
  void relayoutSubviews();
  void setResourceTypeCover();
  std::shared_ptr<UIImage> getDefaultCover() const;
  void setCoverImage(std::shared_ptr<UIImage> image);
  void downloaCoverImage();
  // The title without line breaks; with an origin "[origin] title".
  void reSetTitleLabelTitleWithTitle(const std::string& title, const std::string& origin);
  // What the results list puts into the row for its hit.
  void fillWithHit(const AcademicHit& hit);

  // The second lines of the results list.
  static std::string journalLine(const std::string& author, const std::string& year, const std::string& issue);
  static std::string joinedLine(const std::string& first, const std::string& second);
  static std::string chapterLine(const std::string& subject, const std::string& page);

  int64_t channel_type() const { return channel_type_; }
  int64_t functionType() const { return functionType_; }
  const std::string& coverUrl() const { return coverUrl_; }
  void setCoverUrl(const std::string& url) { coverUrl_ = url; }
  UILabel* lableName() const { return lableName_.get(); }
  UILabel* lableTitle() const { return lableTitle_.get(); }
  UILabel* lableAuthor() const { return lableAuthor_.get(); }
  UILabel* lableCategory() const { return lableCategory_.get(); }
  UILabel* lableInforId() const { return lableInforId_.get(); }
  UIButton& btnCover() const { return *btnCover_; }

 private:
  void createSubviews();

  std::string coverUrl_;
  int64_t channel_type_ = 0;
  int64_t functionType_ = kOrdinary;
  std::shared_ptr<UILabel> lableName_;
  std::shared_ptr<UILabel> lableTitle_;
  std::shared_ptr<UILabel> lableAuthor_;
  std::shared_ptr<UILabel> lableInforId_;
  std::shared_ptr<UILabel> lableCategory_;
  std::shared_ptr<UIButton> btnCover_;
};
