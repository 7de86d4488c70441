#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "app/widgets/Guarded.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/ScreenMakers.h"

// The base of a screen `T` (`class T : public Screen<T>`): the one way to make it
// (`create`, then `didCreate` once it is owned), its owning handle (`self`), callbacks
// that do nothing once the screen is gone (`guarded`), and the registration of its
// typed request. `Base` is the platform screen it stands on.
template <class T, class Base = QMViewController>
class Screen : public Base {
 public:
  template <class... Arguments>
  static std::shared_ptr<T> create(Arguments&&... arguments) {
    auto screen = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    static_cast<Screen&>(*screen).didCreate();
    return screen;
  }

  // Registers `T::create(request)` as the maker of the screen that `Request` names.
  template <ScreenRequest Request>
  static void registerRequest() {
    ScreenMakers::registerRequest<Request>(
        [](const Request& request) -> std::shared_ptr<UIViewController> { return T::create(request); });
  }

 protected:
  using Base::Base;

  std::shared_ptr<T> self() { return std::static_pointer_cast<T>(this->sharedController()); }
  // `function(T& screen, arguments...)` (or `function(T& screen)`) while the screen lives.
  template <class Function>
  auto guarded(Function function) {
    return guardedBy(std::weak_ptr<T>(self()), std::move(function));
  }
  // Runs once the screen is owned, before anyone else sees it: the place for set-up
  // that needs `self()`.
  virtual void didCreate() {}
};
