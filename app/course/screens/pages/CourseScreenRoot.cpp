/*
 * Prepares a screen's root view and measures it in one step. The sizes are those of the bounds at
 * the moment of the call, so a later resize does not reach the returned values.
 */
#include "app/course/screens/pages/CourseScreenRoot.h"

#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

CourseScreenRoot CourseScreenRoot::of(UIViewController& screen, CGFloat barHeight) {
  // A screen that is in no navigation stack gives null here and is still painted and measured.
  if (UINavigationController* nav = screen.navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *screen.view();
  root.setBackgroundColor(UIColor::whiteColor());
  return {root, root.bounds().size.width, root.bounds().size.height, barHeight};
}
