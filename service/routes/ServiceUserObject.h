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

// The user object of a login reply: the above with the bind address and the form
// texts of the library account under "accountInfo" ("qm_opac"), so that an
// invitation code that needs a library card can be bound (AccountRoutes.cpp).
Json serviceLoginUserObject(const ServiceDatabase::User& user, ServiceContext& context);
