// a test of the fixture's shelf
