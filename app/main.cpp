#include <cstdio>
#include <cstring>
#include <string>

namespace {

void printUsage() {
  std::puts(
      "Usage: client [options]\n"
      "\n"
      "The learning and library client.\n"
      "\n"
      "Options:\n"
      "  --home DIR        the app home (Documents, Library, tmp); default $XDG_DATA_HOME/learning-client\n"
      "  --resources DIR   the resource bundle; default ./resources\n"
      "  --help            this text\n"
      "\n"
      "The application window is not built yet: for now the client only prints this help.");
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      printUsage();
      return 0;
    }
  }
  printUsage();
  return 0;
}
