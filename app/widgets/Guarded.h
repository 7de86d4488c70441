#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace guarded_detail {

template <class Function, class Owner, class... Arguments>
  requires std::invocable<Function&, Owner&, Arguments...>
void call(Function& function, Owner& owner, Arguments&&... arguments) {
  static_cast<void>(std::invoke(function, owner, std::forward<Arguments>(arguments)...));
}

template <class Function, class Owner, class... Arguments>
  requires(!std::invocable<Function&, Owner&, Arguments...> && std::invocable<Function&, Owner&>)
void call(Function& function, Owner& owner, Arguments&&...) {
  static_cast<void>(std::invoke(function, owner));
}

}  // namespace guarded_detail

// A callback bound to its owner by a weak handle: it calls `function(owner, arguments...)`
// while the owner lives and does nothing once the owner is gone, and holds the owner
// while it runs. A function that takes only the owner ignores what the caller passes,
// so one form serves a button's target, a timer and a notification alike. Callbacks
// answer nothing: a function's result is dropped.
template <class Owner, class Function>
auto guardedBy(std::weak_ptr<Owner> owner, Function function) {
  return [owner = std::move(owner), function = std::move(function)](auto&&... arguments) mutable -> void
           requires(std::invocable<Function&, Owner&, decltype(arguments)...> || std::invocable<Function&, Owner&>)
  {
    if (const std::shared_ptr<Owner> alive = owner.lock())
      guarded_detail::call(function, *alive, std::forward<decltype(arguments)>(arguments)...);
  };
}
