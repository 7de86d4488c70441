#pragma once

#include <memory>
#include <string>

#include "platform/media/player/MoviePlayerBackend.h"

// GStreamer's playbin asks the hosts of the episodes' addresses itself: this backend
// sends it to the local service by its loopback address.
class LoopbackMovieBackend : public MoviePlayerBackend {
 public:
  LoopbackMovieBackend(MoviePlayerBackendClient& client, std::string service)
      : inner_(makeGstMoviePlayerBackend(client)), service_(std::move(service)) {}
  void open(const std::string& url, double startSeconds) override {
    const std::string host = "http://content.client.test/";
    inner_->open(url.rfind(host, 0) == 0 ? service_ + url.substr(host.size() - 1) : url, startSeconds);
  }
  void play() override { inner_->play(); }
  void pause() override { inner_->pause(); }
  void seek(double seconds) override { inner_->seek(seconds); }
  void setRate(double rate) override { inner_->setRate(rate); }
  void close() override { inner_->close(); }
  double position() const override { return inner_->position(); }
  double playableDuration() const override { return inner_->playableDuration(); }

 private:
  std::unique_ptr<MoviePlayerBackend> inner_;
  std::string service_;
};
