#pragma once

#include "platform/core/Json.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

// The user object of the login reply and of the user information: the profile of
// the fixture with the user's ids and the unit's names and home configuration; an
// uploaded head photo is its "pic".
Json serviceUserObject(const ServiceDatabase::User& user, ServiceContext& context);

// The address of the user's uploaded head photo on `host` (HeadPhotoRoutes.cpp),
// "" when none was uploaded.
std::string serviceHeadPhotoAddress(const ServiceContext& context, const std::string& host, const std::string& uid);
