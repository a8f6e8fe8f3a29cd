#pragma once

// Rows of the `make bench` summary. Each benchmark program appends its figures to the file named
// by --summary=PATH (removed from the arguments before anything else reads them); the driver
// script joins the files into one table. Without the option the rows go to standard output.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace volantix::bench {

// The middle of a run's figures, which one slow run does not move.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct SummaryRow {
    std::string figure; // what was measured, with its unit
    double ours = 0;
    double peer = 0; // the peer's or the floor's figure, 0 for a count
    std::string peerName;
    double ratio = 0;   // ours / peer, or the count itself
    std::string target; // e.g. ">= 0.7", "<= 1.3", "== 1", "" for none
    bool met = true;
};

class Summary {
public:
    // Takes --summary=PATH out of argv.
    Summary(int& argc, char** argv) {
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            if (std::strncmp(argv[i], "--summary=", 10) == 0)
                m_path = argv[i] + 10;
            else
                argv[kept++] = argv[i];
        }
        argc = kept;
    }

    void add(const SummaryRow& row) {
        std::FILE* out = m_path.empty() ? stdout : std::fopen(m_path.c_str(), "a");
        if (!out)
            return;
        std::fprintf(out, "%s\t%.6g\t%s\t%.6g\t%.4g\t%s\t%s\n", row.figure.c_str(), row.ours,
                     row.peerName.c_str(), row.peer, row.ratio, row.target.c_str(),
                     row.target.empty() ? "" : (row.met ? "met" : "MISSED"));
        if (out != stdout)
            std::fclose(out);
    }

private:
    std::string m_path;
};

} // namespace volantix::bench
