#include "cli/command_line.h"

int main(int argc, char** argv) {
  return tessaly::cli::RunCommandLine(argc, argv);
}
