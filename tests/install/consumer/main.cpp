// Computes the lines given as arguments, as one document, and prints one
// answer a line ("error" for a line without one).
#include <cstdio>
#include <string>

#include <ravix/calculator.h>

int main(int argc, char** argv) {
  ravix::ComputeRequest request;
  for (int i = 1; i < argc; ++i) request.lines.emplace_back(argv[i]);
  request.precision = 2;

  ravix::Calculator calculator{ravix::CalcConfig{}};
  for (const ravix::LineResult& line : calculator.compute(request)) {
    std::printf("%s\n", line.result ? line.result->c_str() : "error");
  }
  return 0;
}
