#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/media/player/MoviePlayerBackend.h"

// Where a road holds the movie's place, for every backend it makes: while set, the
// player is told the movie is there, however far it has played.
struct RoadMoviePlace {
  std::optional<double> held;
};

// The roads' movie backend: GStreamer's playbin, with three changes.
// - It asks the hosts of the episodes' addresses itself: given the local service's
//   address, this backend sends it to the service by its loopback address.
// - A movie's picture changes as it plays, and which one a road's picture catches
//   follows the machine's pace: only the first picture decoded after each open (the
//   movie's picture at its start place) reaches the player, which keeps showing it
//   however far the movie plays.
// - The place it tells, which the player's bar shows and keeps, is the road's held
//   one while it holds one.
class RoadMovieBackend : public MoviePlayerBackend, private MoviePlayerBackendClient {
 public:
  explicit RoadMovieBackend(MoviePlayerBackendClient& client, std::string service = {},
                            std::shared_ptr<const RoadMoviePlace> place = nullptr)
      : client_(client),
        inner_(makeGstMoviePlayerBackend(*this)),
        service_(std::move(service)),
        place_(std::move(place)) {}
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
  double position() const override { return place_ && place_->held ? *place_->held : inner_->position(); }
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
  std::shared_ptr<const RoadMoviePlace> place_;
  bool pictured_ = false;
};
