#pragma once

#include "platform/core/Json.h"
#include "service/ServiceDatabase.h"

// The user object of the login reply and of the user information: the profile of
// the fixture with the user's ids and the unit's names and home configuration.
Json serviceUserObject(const ServiceDatabase::User& user, ServiceDatabase& database);
