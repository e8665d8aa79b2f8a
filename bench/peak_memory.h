#pragma once
// The process's peak resident size (Linux): reset before a run, read after.
//
//   qb::bench::reset_peak();
//   ... the run ...
//   state.counters["peak_MB"] = qb::bench::peak_mb();

#include <fstream>
#include <string>

namespace qb::bench {

inline void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

inline double peak_mb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

}  // namespace qb::bench
