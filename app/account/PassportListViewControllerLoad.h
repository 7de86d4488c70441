#pragma once

#include <memory>

#include "app/account/PassportListViewController.h"
#include "platform/core/DispatchQueue.h"

template <class T, class Load, class Publish>
void PassportListViewController::loadInBackground(Load load, Publish publish) {
  std::weak_ptr<UIViewController> weak = sharedController();
  DispatchQueue::global().async([weak, load, publish] {
    auto list = std::make_shared<T>(load());
    DispatchQueue::main().async([weak, list, publish] {
      if (weak.lock()) publish(std::move(*list));
    });
  });
}
