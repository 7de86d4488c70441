/*
 * One black layer is made on first use and then moved between hosts; its superlayer link is the
 * only record of whether the shade shows.
 */
#include "app/shelf/screens/gridsview/CoverShade.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/CATransaction.h"
#include "platform/ui/UIColor.h"

void CoverShade::addAlphaLayerInView(CALayer& host, CGRect frame) {
  if (!layer_) {
    layer_ = std::make_shared<CALayer>();
    layer_->setBackgroundColor(UIColor::colorWithWhite(0, alpha_));
  }
  CATransaction::begin();
  // Changing the frame of a standalone layer animates implicitly, so without this the shade would
  // slide into place.
  CATransaction::setDisableActions(true);
  layer_->setFrame(frame);
  if (layer_->superlayer() != &host) host.addSublayer(layer_);
  CATransaction::commit();
}

void CoverShade::removeAlphaLayer() {
  if (layer_) layer_->removeFromSuperlayer();
}

bool CoverShade::shown() const { return layer_ && layer_->superlayer(); }
