#pragma once

#include <memory>

#include "app/account/screens/PassportListViewController.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

template <class T, class Load, class Publish>
void PassportListViewController::loadInBackground(Load load, Publish publish) {
  std::weak_ptr<UIViewController> weak = sharedController();
  MainQueueReply::run(
      DispatchQueue::global(),
      [load] {
        auto list = std::make_shared<T>(load());
        return list;
      },
      [weak, publish](auto list) {
        if (weak.lock()) publish(std::move(*list));
      });
}
