#pragma once

#include "platform/core/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

// A broadcast notification. `object` is the sender's identity: the center only
// compares it by address and never reads through it (null: no particular sender).
struct NSNotification {
  std::string name;
  const void* object = nullptr;
  Json userInfo;  // the payload: a dictionary, a list or a single value; JSON null for none
};

// Named broadcast notifications between subsystems. Observers are called
// synchronously on the posting thread, in the order they were added, each once
// per post. Observers added while a notification is being delivered are first
// called for the next post; an observer removed during a delivery is not called
// any more, even by that delivery. Safe to use from several threads; a removal on
// another thread does not wait for a call already running.
class NSNotificationCenter {
 public:
  using Block = std::function<void(const NSNotification&)>;

  // Names an observer added with a block; remove it with removeObserver(token).
  class ObserverToken {
   public:
    ObserverToken() = default;
    bool isValid() const { return id_ != 0; }
    bool operator==(const ObserverToken&) const = default;

   private:
    friend class NSNotificationCenter;
    explicit ObserverToken(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
  };

  static NSNotificationCenter& defaultCenter();

  NSNotificationCenter() = default;
  NSNotificationCenter(const NSNotificationCenter&) = delete;
  NSNotificationCenter& operator=(const NSNotificationCenter&) = delete;

  // An empty name observes every name; a null object observes every sender.
  ObserverToken addObserverForName(const std::string& name, const void* object, Block block);

  // An observer owned by `target`, which the center holds weakly: once the target
  // is gone the observer is skipped and dropped. The block receives the target.
  template <class T, class F>
    requires std::is_invocable_v<F&, T&, const NSNotification&>
  void addObserver(const std::shared_ptr<T>& target, const std::string& name, const void* object,
                   F block) {
    std::weak_ptr<T> weak = target;
    addTargetObserver(target.get(), weak, name, object,
                      [weak, block = std::move(block)](const NSNotification& n) {
                        if (auto strong = weak.lock()) block(*strong, n);
                      });
  }
  // The same with a member function: addObserver(self, &Screen::userChanged, name).
  template <class T>
  void addObserver(const std::shared_ptr<T>& target, void (T::*method)(const NSNotification&),
                   const std::string& name, const void* object = nullptr) {
    addObserver(target, name, object, [method](T& t, const NSNotification& n) { (t.*method)(n); });
  }

  void removeObserver(ObserverToken token);
  // Every observer of `target`; with a name, only those for that name (and, with an
  // object, only those for that sender).
  void removeObserver(const void* target);
  void removeObserver(const void* target, const std::string& name, const void* object = nullptr);

  void postNotificationName(const std::string& name, const void* object = nullptr,
                            const Json& userInfo = Json());
  void postNotification(const NSNotification& notification);

  // Tests: drops every observer.
  void removeAllObservers();

 private:
  struct Observer;

  void addTargetObserver(const void* target, std::weak_ptr<void> owner, const std::string& name,
                         const void* object, Block block);
  uint64_t add(std::shared_ptr<Observer> observer);

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Observer>> observers_;
  uint64_t nextId_ = 1;
};
