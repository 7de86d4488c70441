#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/petal/data/records/FlowerConfigInfo.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"

class UIImageView;

// The petal badge: n petals in a ring round a centre dot. Each petal is a blank
// petal (a fixed picture) under a fill petal whose size follows the petal's value
// through the flower configuration's count ranges and whose picture shows the
// stage of the range the value falls in. Owners attach the tap themselves.
//
// The ranges come in one of these forms: four range lists (the resource flower:
// sizes and the four fixed colours), five `PetalConfigInfo` (the personal flower:
// sizes and the colours of the fill list), five plain lists (the defaults before a
// configuration exists: every petal stays at size 0) or any other number of plain
// lists (sizes only).
class PetalImageButton : public UIControl {
 public:
  using SizeRanges = std::variant<FlowerConfigInfo::RangeLists, FlowerConfigInfo::PetalList>;

  static constexpr long kCenterPointTag = 99;
  static constexpr long kBlankTagBase = 100;
  static constexpr long kFillTagBase = 200;

  explicit PetalImageButton(CGRect frame);

  // The values in the order blue, green, red, yellow (or subscribe, praise,
  // comment, read); a sizing pass.
  void setPetalSizeWithBlue(int64_t blue, int64_t green, int64_t red, int64_t yellow);
  void setPetalSizeWithSubscribe(int64_t subscribe, int64_t praise, int64_t comment, int64_t read);
  // The integer parts of the values, the last one then divided by 60 (minutes
  // read become hours); a sizing pass.
  void setPetalSizeArray(const std::vector<double>& values);
  const std::vector<double>& petalSizeArray() const { return values_; }

  // A new number of names builds the petals again, and every value becomes 0.
  void setPetalImgFillArray(std::vector<std::string> names);
  const std::vector<std::string>& petalImgFillArray() const { return fillNames_; }
  void setPetalSizeRangeArray(SizeRanges ranges) { ranges_ = std::move(ranges); }
  const SizeRanges& petalSizeRangeArray() const { return ranges_; }

  CGFloat petalImageWidth() const { return petalWidth_; }
  void setPetalImageWidth(CGFloat w) { petalWidth_ = w; }
  CGFloat petalImageHeight() const { return petalHeight_; }
  void setPetalImageHeight(CGFloat h) { petalHeight_ = h; }
  // Only the fill height takes the size's height; a sizing pass.
  void setPetalImageSize(CGSize size);
  CGFloat petalImageBlankWidth() const { return blankWidth_; }
  void setPetalImageBlankWidth(CGFloat w);
  CGFloat petalImageBlankHeight() const { return blankHeight_; }
  void setPetalImageBlankHeight(CGFloat h);
  // Only the blank height takes the size's height.
  void setPetalImageBlankSize(CGSize size) { setPetalImageBlankHeight(size.height); }
  CGFloat splitLineWidth() const { return splitLineWidth_; }
  void setSplitLineWidth(CGFloat s);
  CGFloat rotateCenterOffset() const { return rotateCenterOffset_; }
  void setRotateCenterOffset(CGFloat c) { rotateCenterOffset_ = c; }
  CGFloat rotateCenterPoint() const { return rotateCenterPoint_; }
  void setRotateCenterPoint(CGFloat diameter);
  const std::optional<UIColor>& rotateCenterPointColor() const { return centerColor_; }
  void setRotateCenterPointColor(std::optional<UIColor> color);
  // Taken when the petals are built: set it before the fill names.
  const std::string& petalBackgroudImageName() const { return blankName_; }
  void setPetalBackgroudImageName(std::string name) { blankName_ = std::move(name); }
  // 0 blanks as built; 1 always hidden; 2 hidden unless the values add up to 0;
  // 3 a blank shows only while its fill petal has no size.
  int blankShowMode() const { return blankShowMode_; }
  void setBlankShowMode(int mode) { blankShowMode_ = mode; }
  int64_t petalViewCount() const { return petalViewCount_; }
  void setPetalViewCount(int64_t count) { petalViewCount_ = count; }

  // The size ratio of petal `index` for `value`; 0 where no range holds it.
  double getPetalRatioWith(size_t index, double value) const;

  // The picture names the fill petals show now ("" for none).
  const std::vector<std::string>& fillImageNames() const { return fillImageNames_; }
  UIImageView* blankPetal(size_t index);
  UIImageView* fillPetal(size_t index);

  void printAllPetalSizeValue() const;
  void printSizeRangeArray() const;
  void printAllPetalSizeInRange() const;

  void layoutSubviews() override;

 private:
  size_t petalCount() const { return fillNames_.size(); }
  double angleOf(size_t index) const { return 360.0 / static_cast<double>(petalCount()) * static_cast<double>(index); }
  void defalutPetalSizeRange();
  void clearPetals();
  void createBlankPetalView();
  void layoutBlankPetals();
  void layoutCenterPoint(std::optional<UIColor> fallback);
  void resetFillPetalImageSize();
  // The fill picture the ranges give petal `index` for `value`; nothing keeps it.
  std::optional<std::string> fillImageFor(size_t index, double value) const;
  void setFillImage(size_t index, const std::string& name);

  std::vector<std::string> fillNames_;
  std::vector<double> values_;
  SizeRanges ranges_;
  std::vector<std::string> fillImageNames_;
  CGFloat petalWidth_ = 8, petalHeight_ = 8;
  CGFloat blankWidth_ = 8, blankHeight_ = 8;
  CGFloat splitLineWidth_;
  CGFloat rotateCenterOffset_ = 0;
  CGFloat rotateCenterPoint_ = 2;
  std::optional<UIColor> centerColor_;
  std::string blankName_;
  int blankShowMode_ = 0;
  int64_t petalViewCount_ = 0;
};
