#include <csignal>
#include <iostream>

#include "cli_run.hpp"

int main(int argc, char** argv) {
  // A file-size limit shows as a failed write that the tool reports, with
  // its temporary results file removed. SIGPIPE is left as the parent set
  // it: at its default a closed pipe ends the tool by the signal, and
  // ignored the failed write ends it, quietly either way.
  std::signal(SIGXFSZ, SIG_IGN);
  return dorvane::cli::run(argc, argv, std::cout, std::cerr);
}
