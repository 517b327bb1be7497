/*
 * Builds one level-7 dBASE customer table spec and hands it to WriteDbaseTable. Because the spec
 * has tags and memo fields, WriteDbaseTable writes the .DBF and also its .MDX and .DBT beside it.
 */
#include "dbase_samples.h"

#include <cstdio>

#include "dbase_writer.h"

namespace dbengine::writer {

namespace {

// A path counts as present only if it opens for reading, so a file that exists but cannot be
// opened is treated as absent.
bool Exists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace

std::vector<std::string> WriteDbaseSamples(const std::string& dir) {
  // A level-7 customer table: every kind of field the report distinguishes,
  // field properties, and a production index with a unique tag, a
  // descending tag and an expression tag.
  DbfSpec s;
  s.level = 7;
  s.languageDriverName = "DBWINUS0";
  s.recordCount = 3;
  s.fields = {
      {"CUST_ID", '+', 4, 0, true, 4},
      {"NAME", 'C', 30, 0, true},
      {"CITY", 'C', 20},
      {"BALANCE", 'N', 10, 2, true},
      {"RATE", 'F', 6, 3},
      {"JOINED", 'D', 8},
      {"ACTIVE", 'L', 1},
      {"VISITS", 'I', 4},
      {"LAST_SEEN", '@', 8},
      {"NOTES", 'M', 10},
      {"LOGO", 'B', 10},
  };
  // Property field numbers count from 1: 2 is NAME, 4 BALANCE, 6 JOINED, 7 ACTIVE and 8 VISITS.
  // Each value is built at its field's width, e.g. 10 bytes with 2 decimals for BALANCE.
  s.properties = {
      {2, kDbfRequired, {}},
      {2, kDbfDefault, DbfText("New customer", 30)},
      {4, kDbfMin, DbfNumber(0, 10, 2)},
      {4, kDbfMax, DbfNumber(99999.99, 10, 2)},
      {4, kDbfDefault, DbfNumber(0, 10, 2)},
      {6, kDbfMin, DbfDate(1990, 1, 1)},
      {7, kDbfDefault, DbfLogical(true)},
      {8, kDbfMin, DbfLong(0)},
  };
  s.tags = {
      {"CUST_ID", "CUST_ID", '+', 4, true, false},
      {"NAME", "NAME", 'C', 30, false, false},
      {"BALDESC", "BALANCE", 'N', 12, false, true},
      {"CITYNAME", "CITY+NAME", 'C', 50, false, false},
  };
  const std::string base = dir + "DBCUST";
  // Both cases of the table and each companion are probed; any hit returns an empty list and
  // writes nothing.
  for (const char* ext : {".DBF", ".dbf", ".mdx", ".MDX", ".dbt", ".DBT"})
    if (Exists(base + ext)) return {};
  WriteDbaseTable(base + ".DBF", s);
  return {base + ".DBF"};
}

}  // namespace dbengine::writer
