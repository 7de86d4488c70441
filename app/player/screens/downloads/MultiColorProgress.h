#pragma once

#include <string>
#include <vector>

#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"

// The storage bar of the downloads screen: from the left edge one block per
// fraction of the width in its colour; with exactly two titles, the first centred
// in the left half and the second in the right half. Nothing is drawn while the
// colours and the fractions differ in number.
class MultiColorProgress : public UIView {
 public:
  explicit MultiColorProgress(CGRect frame);

  const std::vector<UIColor>& colors() const { return colors_; }
  void setColors(std::vector<UIColor> colors);
  const std::vector<double>& progresses() const { return progresses_; }
  void setProgresses(std::vector<double> progresses);
  const std::vector<std::string>& titles() const { return titles_; }
  void setTitles(std::vector<std::string> titles);

  void drawRect(CGRect rect) override;

 private:
  std::vector<UIColor> colors_;
  std::vector<double> progresses_;
  std::vector<std::string> titles_;
};
