#include "platform/core/NSNotificationCenter.h"

#include <algorithm>
#include <atomic>

struct NSNotificationCenter::Observer {
  uint64_t id = 0;
  std::string name;               // empty: every name
  const void* object = nullptr;   // null: every sender
  const void* target = nullptr;   // the owner's address, for removal by target
  std::weak_ptr<void> owner;      // set for target observers
  bool owned = false;
  Block block;
  std::atomic<bool> removed{false};

  bool matches(const NSNotification& n) const {
    return (name.empty() || name == n.name) && (object == nullptr || object == n.object);
  }
  bool ownerGone() const { return owned && owner.expired(); }
};

NSNotificationCenter& NSNotificationCenter::defaultCenter() {
  static NSNotificationCenter center;
  return center;
}

uint64_t NSNotificationCenter::add(std::shared_ptr<Observer> observer) {
  std::lock_guard lock(mutex_);
  observer->id = nextId_++;
  observers_.push_back(std::move(observer));
  return observers_.back()->id;
}

NSNotificationCenter::ObserverToken NSNotificationCenter::addObserverForName(const std::string& name,
                                                                             const void* object,
                                                                             Block block) {
  if (!block) return {};
  auto observer = std::make_shared<Observer>();
  observer->name = name;
  observer->object = object;
  observer->block = std::move(block);
  return ObserverToken(add(std::move(observer)));
}

void NSNotificationCenter::addTargetObserver(const void* target, std::weak_ptr<void> owner,
                                             const std::string& name, const void* object,
                                             Block block) {
  if (!target) return;
  auto observer = std::make_shared<Observer>();
  observer->name = name;
  observer->object = object;
  observer->target = target;
  observer->owner = std::move(owner);
  observer->owned = true;
  observer->block = std::move(block);
  add(std::move(observer));
}

void NSNotificationCenter::removeObserver(ObserverToken token) {
  if (!token.isValid()) return;
  std::lock_guard lock(mutex_);
  std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
    if (o->id != token.id_) return false;
    o->removed = true;
    return true;
  });
}

void NSNotificationCenter::removeObserver(const void* target) {
  if (!target) return;
  std::lock_guard lock(mutex_);
  std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
    if (o->target != target) return false;
    o->removed = true;
    return true;
  });
}

void NSNotificationCenter::removeObserver(const void* target, const std::string& name,
                                          const void* object) {
  if (!target) return;
  std::lock_guard lock(mutex_);
  std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
    if (o->target != target || (!name.empty() && o->name != name) ||
        (object != nullptr && o->object != object)) {
      return false;
    }
    o->removed = true;
    return true;
  });
}

void NSNotificationCenter::removeAllObservers() {
  std::lock_guard lock(mutex_);
  for (const auto& o : observers_) o->removed = true;
  observers_.clear();
}

void NSNotificationCenter::postNotificationName(const std::string& name, const void* object,
                                                const Json& userInfo) {
  postNotification(NSNotification{name, object, userInfo});
}

void NSNotificationCenter::postNotification(const NSNotification& notification) {
  std::vector<std::shared_ptr<Observer>> receivers;
  {
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [](const std::shared_ptr<Observer>& o) { return o->ownerGone(); });
    for (const auto& o : observers_) {
      if (o->matches(notification)) receivers.push_back(o);
    }
  }
  for (const auto& o : receivers) {
    if (!o->removed) o->block(notification);
  }
}
