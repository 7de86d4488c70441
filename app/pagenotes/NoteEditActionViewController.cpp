/*
 * Builds a plain white view of fixed size and passes a clear to the delegate if it still exists.
 */
#include "app/pagenotes/NoteEditActionViewController.h"

void NoteEditActionViewController::loadView() {
  auto view = std::make_shared<UIView>(CGRectMake(0, 0, kWidth, kHeight));
  view->setBackgroundColor(UIColor::whiteColor());
  setView(view);
}

void NoteEditActionViewController::clear() {
  if (auto delegate = delegate_.lock()) delegate->excute_actions(kClearAction);
}
