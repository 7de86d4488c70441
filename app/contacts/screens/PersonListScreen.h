#pragma once

#include "app/contacts/screens/PersonListViews.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UINavigationController.h"

// The appearing, disappearing and going back of a screen that lists persons with
// `PersonListViews`: on appearing its stack's navigation bar is hidden (the screen
// draws its own title bar), then the screen's own `listWillAppear` runs, then the
// petal pop-up's tab-bar cover shows again; on disappearing the cover fades; going
// back pops the screen. `Base` is the platform screen it stands on.
template <class Base = QMViewController>
class PersonListScreen : public Base {
 public:
  using Base::Base;

  void viewWillAppear(bool animated) override {
    Base::viewWillAppear(animated);
    if (UINavigationController* stack = this->navigationController()) stack->setNavigationBarHidden(true, false);
    listWillAppear();
    if (const PersonListViews* views = listViews()) views->screenWillAppear();
  }
  void viewWillDisappear(bool animated) override {
    Base::viewWillDisappear(animated);
    if (const PersonListViews* views = listViews()) views->screenWillDisappear();
  }
  virtual void goBack() {
    if (UINavigationController* stack = this->navigationController()) stack->popViewControllerAnimated(true);
  }

 protected:
  // The screen's views, none before it made them.
  virtual const PersonListViews* listViews() const = 0;
  // What the screen does on appearing besides the above (a reread, a cover taken off).
  virtual void listWillAppear() {}
};
