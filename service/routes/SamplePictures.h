#pragma once

#include <string>

#include "service/ServiceRoutes.h"

// The sample people's photos, drawn by the sample-books maker into <books>/avatars/
// (twelve of them): each person gets one by the person's id, served on the user host,
// so that the sample records that name no photo of their own still show one.
// The address of a person's sample photo ("" for an id that is no path component).
std::string sampleAvatarAddress(const ServiceContext& context, const std::string& uid);
// `pic` when it names a photo, else the person's sample photo.
std::string samplePictureOr(const ServiceContext& context, const std::string& pic, const std::string& uid);
