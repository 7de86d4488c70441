#pragma once

#include <memory>
#include <utility>

#include "app/widgets/Guarded.h"
#include "platform/ui/UIView.h"

// The base of a view `T` (`class T : public View<T>`), a cell (`View<T, UITableViewCell>`)
// or any other view class `Base`: the one way to make it (`create`, then `didCreate`
// once it is owned), its owning handle (`self`) and callbacks that do nothing once
// the view is gone (`guarded`).
template <class T, class Base = UIView>
class View : public Base {
 public:
  template <class... Arguments>
  static std::shared_ptr<T> create(Arguments&&... arguments) {
    auto view = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    static_cast<View&>(*view).didCreate();
    return view;
  }

 protected:
  using Base::Base;

  // The owning handle; null while the view is being constructed.
  std::shared_ptr<T> self() { return std::static_pointer_cast<T>(this->sharedView()); }
  // `function(T& view, arguments...)` (or `function(T& view)`) while the view lives.
  template <class Function>
  auto guarded(Function function) {
    return guardedBy(std::weak_ptr<T>(self()), std::move(function));
  }
  // Runs once the view is owned: the place for set-up that needs `self()`.
  virtual void didCreate() {}
};
