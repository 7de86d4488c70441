#pragma once

// Runs a reference program to its end for the benchmarks that measure against one.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

// Runs `arguments` (the program looked up on PATH) and waits for it; its standard
// output and error go to /dev/null, or into `output` when given. False when it could
// not start or did not exit with 0.
inline bool runProgram(const std::vector<std::string>& arguments, std::string* output = nullptr) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string capture =
      (std::filesystem::temp_directory_path() / ("bench-output-" + std::to_string(getpid()) + ".txt")).string();
  const char* sink = output ? capture.c_str() : "/dev/null";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, sink, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, sink, O_WRONLY | O_CREAT | O_APPEND, 0600);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  if (output) {
    std::ifstream in(capture);
    output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code ignored;
    std::filesystem::remove(capture, ignored);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
