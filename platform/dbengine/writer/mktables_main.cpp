// orv-mktables <folder>: writes the sample tables into folder, never over
// a file that exists.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "dbase_samples.h"
#include "samples.h"

// Returns 2 for bad usage, 1 for a thrown error and 0 otherwise. The log is printed in the last
// two cases, so files written before a failure are still reported.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orv-mktables <folder>\n");
    return 2;
  }
  std::vector<std::string> log;
  try {
    dbengine::writer::WriteParadoxSamples(argv[1], log);
    std::string dir = argv[1];
    // WriteDbaseSamples joins names straight onto dir, so a separator is added here when one is
    // missing.
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    for (const std::string& path : dbengine::writer::WriteDbaseSamples(dir))
      log.push_back("wrote " + path);
  } catch (const std::exception& e) {
    for (const std::string& line : log) std::printf("%s\n", line.c_str());
    std::fprintf(stderr, "orv-mktables: %s\n", e.what());
    return 1;
  }
  for (const std::string& line : log) std::printf("%s\n", line.c_str());
  return 0;
}
