#pragma once

#include <memory>
#include <string>

#include "platform/media/player/MoviePlayerBackend.h"

// The roads' movie backend: GStreamer's playbin, with two changes.
// - It asks the hosts of the episodes' addresses itself: given the local service's
//   address, this backend sends it to the service by its loopback address.
// - A movie's picture changes as it plays, and which one a road's picture catches
//   follows the machine's pace: only the first picture decoded after each open (the
//   movie's picture at its start place) reaches the player, which keeps showing it
//   however far the movie plays.
class RoadMovieBackend : public MoviePlayerBackend, private MoviePlayerBackendClient {
 public:
  explicit RoadMovieBackend(MoviePlayerBackendClient& client, std::string service = {})
      : client_(client), inner_(makeGstMoviePlayerBackend(*this)), service_(std::move(service)) {}
  void open(const std::string& url, double startSeconds) override {
    pictured_ = false;
    const std::string host = "http://content.client.test/";
    const bool loopback = !service_.empty() && url.rfind(host, 0) == 0;
    inner_->open(loopback ? service_ + url.substr(host.size() - 1) : url, startSeconds);
  }
  void play() override { inner_->play(); }
  void pause() override { inner_->pause(); }
  void seek(double seconds) override { inner_->seek(seconds); }
  void setRate(double rate) override { inner_->setRate(rate); }
  void close() override { inner_->close(); }
  double position() const override { return inner_->position(); }
  double playableDuration() const override { return inner_->playableDuration(); }

 private:
  void backendDurationAvailable(double seconds) override { client_.backendDurationAvailable(seconds); }
  void backendLoadStateChanged(unsigned loadState) override { client_.backendLoadStateChanged(loadState); }
  void backendSeekFinished() override { client_.backendSeekFinished(); }
  void backendPlaybackEnded() override { client_.backendPlaybackEnded(); }
  void backendFailed(const NSError& error) override { client_.backendFailed(error); }
  void backendFrame(PixelBuffer picture) override {
    if (pictured_) return;
    pictured_ = true;
    client_.backendFrame(std::move(picture));
  }

  MoviePlayerBackendClient& client_;
  std::unique_ptr<MoviePlayerBackend> inner_;
  std::string service_;
  bool pictured_ = false;
};
