// a test of the fixture's core
