// The columns of the field list that the report knows, in the order their
// headings and cells are drawn: the header section's caption that places
// a column (found without regard to case) and the heading printed over it.
#pragma once

#include <cstddef>

struct TReportColumn {
  const char* Caption;
  const char* Heading;
};

inline constexpr TReportColumn ReportColumns[] = {
    {"No.", "No."},      {"Name", "Name"},    {"Type", "Type"},
    {"Size", "Size"},    {"Min.", "Min.Val"}, {"Max.", "Max.Val"},
    {"Def.", "Default"}, {"Mask", "Mask"},    {"Idx", "Index"},
};
inline constexpr std::size_t ReportColumnCount = sizeof ReportColumns / sizeof ReportColumns[0];
