#pragma once
// The fixture's shelf store, which the reader includes: a public header of app/shelf.
struct ShelfStore {};
