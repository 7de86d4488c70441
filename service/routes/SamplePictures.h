#pragma once

#include <string>

#include "service/ServiceRoutes.h"

// The sample people's photos, covers and logos, drawn by the sample-books maker into
// <books>/avatars/ (twelve), <books>/covers/ (ten) and <books>/logos/ (eight): each
// person gets a photo by the person's id, each book, paper, video or subscription a
// cover and each kind of message a logo by its id, served on the user host, so that
// the sample records show pictures of their own. The sample data names a cover or a
// logo by its address ("http://user.client.test/sample-pictures/cover/<id>.png",
// ".../logo/<id>.png").

// The address of a person's sample photo ("" for an id that is no path component).
std::string sampleAvatarAddress(const ServiceContext& context, const std::string& uid);
// `pic` when it names a photo, else the person's sample photo.
std::string samplePictureOr(const ServiceContext& context, const std::string& pic, const std::string& uid);
// A person's photo: the account's own, else the person's sample photo.
std::string samplePersonPhoto(ServiceContext& context, const std::string& uid);
// The address of the sample cover of a book, paper, video or lesson ("" as above).
std::string sampleCoverAddress(const ServiceContext& context, const std::string& id);
// The address of the sample logo of a kind of messages ("" as above).
std::string sampleLogoAddress(const ServiceContext& context, const std::string& id);
// The path of a newspaper's sample front page on the newspaper-cover host, which the
// client joins to that host ("" as above).
std::string sampleNewspaperCoverPath(const std::string& id);
