#pragma once

// Start-up preparation of the local stores, in the order the start sequence
// calls them. Each makes its store files and main tables when missing and brings
// tables of older files up to date; results are not looked at.

// The subscription database "rssCache.sqlite3".
void createRSSSqlite();
