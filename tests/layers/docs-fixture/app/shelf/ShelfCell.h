#pragma once
// Used only inside app/shelf: no public header.
struct ShelfCell {};
