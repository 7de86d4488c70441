/*
 * Keeps the newest now-playing dictionary and a history of those set, dropping the oldest once it
 * holds more than kHistoryLength.
 */
#include "platform/media/player/MPNowPlayingInfoCenter.h"

#include <utility>

MPNowPlayingInfoCenter& MPNowPlayingInfoCenter::defaultCenter() {
  static MPNowPlayingInfoCenter center;
  return center;
}

void MPNowPlayingInfoCenter::setNowPlayingInfo(Json info) {
  info_ = std::move(info);
  history_.push_back(info_);
  if (history_.size() > kHistoryLength) history_.pop_front();
}

void MPNowPlayingInfoCenter::reset() {
  info_ = Json();
  history_.clear();
}
