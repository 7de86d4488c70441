/*
 * Hands panel building to UploadPanels and adds the contest's own texts, colour, geometry and
 * backdrop tags. The create method must run first, because showing, hiding, setting progress and
 * the header's accessors go straight through the pointer it fills. Each show method picks a panel
 * and a tag, and they meet in showPanel.
 */
#include "app/contest/screens/ContestUploadPanels.h"

#include <algorithm>

#include "app/contest/screens/ContestLabels.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// The result labels take two lines of the app font (its lines are taller than 15
// points), centred where a 30-point label would stand.
constexpr CGFloat kPublishResultLabelHeight = 36;
// The centre stays where a 30-point label at 22.5 would have it: 22.5 - (36 - 30) / 2 = 19.5, and
// 19.5 + 18 = 37.5 = 22.5 + 15.
constexpr CGFloat kPublishResultLabelTop = 22.5 - (kPublishResultLabelHeight - 30) / 2;

}  // namespace

void ContestUploadPanels::createUploadUploadProgressView(UIView& form, CGSize size, Close close) {
  UploadPanelsStyle style;
  style.backdropFrame = CGRectMake(0, -44, 700, 1500);
  style.uploadingText = kUploadingText;
  style.failureText = kFailureFirstText;
  style.textColor = ContestLabels::greyText();
  style.outcomeFrame = CGRectMake(37, kPublishResultLabelTop, 173, kPublishResultLabelHeight);
  panels_ = std::make_unique<UploadPanels>(form, size, style, std::move(close));
}

void ContestUploadPanels::showPanel(UIView& panel, long backdropTag) {
  panels_->backdrop().setTag(backdropTag);
  panels_->show(panel);
}

void ContestUploadPanels::showUploadingView() { showPanel(panels_->uploadingPanel(), kUploadingTag); }
void ContestUploadPanels::showUploadFailView() { showPanel(panels_->failurePanel(), kResultTag); }
void ContestUploadPanels::showUploadSuccessView() { showPanel(panels_->successPanel(), kResultTag); }

void ContestUploadPanels::hideAll() { panels_->hide(); }

void ContestUploadPanels::setProgress(double fraction) {
  // Out-of-range progress is pinned, so 1.2 shows a full bar and "100%"; 0.456 shows "46%", with
  // no decimals.
  const double shown = std::clamp(fraction, 0.0, 1.0);
  panels_->setProgress(shown, stringWithFormat("%0.f%%", shown * 100));
}
