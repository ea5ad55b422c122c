/*
 * Program entry: calls MapLargeBlocksOnTheirOwn, then returns RunCommandLine's exit code.
 */
#include "cli/command_line.h"
#include "core/huge_pages.h"

int main(int argc, char** argv) {
  tessaly::MapLargeBlocksOnTheirOwn();
  return tessaly::cli::RunCommandLine(argc, argv);
}
