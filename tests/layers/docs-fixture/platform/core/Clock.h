/*
 * Defines an empty, stateless type that needs no other header.
 */
#pragma once
struct Clock {};
