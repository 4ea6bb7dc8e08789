#include <csignal>
#include <iostream>

#include "cli_run.hpp"

int main(int argc, char** argv) {
  // A closed pipe ends the tool at its next write, quietly, whatever the
  // parent process set; a file-size limit shows as a failed write that the
  // tool reports, with its temporary results file removed.
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGXFSZ, SIG_IGN);
  return dorvane::cli::run(argc, argv, std::cout, std::cerr);
}
