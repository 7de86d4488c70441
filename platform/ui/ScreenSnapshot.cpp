#include "platform/ui/ScreenSnapshot.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"

bool UIScreenWriteSnapshotPNG(const std::string& path) {
  const UIScreen& screen = UIScreen::mainScreen();
  UIGraphicsBeginImageContextWithOptions(screen.bounds().size, true, screen.scale());
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!context) {
    UIGraphicsEndImageContext();
    return false;
  }
  for (const auto& window : UIApplication::sharedApplication().windows()) {
    if (!window || window->isHidden()) continue;
    const CGRect frame = window->frame();
    context->saveGState();
    context->translateCTM(frame.origin.x, frame.origin.y);
    UIViewRenderInContext(*window, *context);
    context->restoreGState();
  }
  const auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image && UIImageWriteToFile(UIImagePNGRepresentation(*image), path);
}
