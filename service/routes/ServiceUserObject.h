#pragma once

#include "platform/core/Json.h"
#include "service/ServiceDatabase.h"

// The user object of the login reply and of the user information: the profile of
// the fixture with the user's ids and the unit's names and home configuration.
Json serviceUserObject(const ServiceDatabase::User& user, ServiceDatabase& database);

struct ServiceContext;

// The user object of a login reply: the above with the bind address and the form
// texts of the library account under "accountInfo" ("qm_opac"), so that an
// invitation code that needs a library card can be bound (AccountRoutes.cpp).
Json serviceLoginUserObject(const ServiceDatabase::User& user, ServiceContext& context);
