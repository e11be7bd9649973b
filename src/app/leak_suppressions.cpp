// Read by LeakSanitizer at start in a sanitized build. Qt's D-Bus thread leaves a
// read buffer in libdbus when the process ends during a read: libdbus frees it only
// when the connection closes, which Qt never does at exit. It is not the program's
// memory, and whether it shows depends on the moment of the exit, so a loaded machine
// would fail the window checks at random.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
