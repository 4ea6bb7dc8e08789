#include <iostream>

#include "cli_run.hpp"

int main(int argc, char** argv) { return dorvane::cli::run(argc, argv, std::cout, std::cerr); }
