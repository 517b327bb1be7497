/*
 * Builds specs for four sample Paradox tables in folder and hands each to WriteOne, which writes
 * the table or keeps it and adds one log line either way. CUSTOMER and ORDERS are paired: the
 * customer's dependent entry and the orders' link share the name RefCustomer and join ORDERS field
 * 2 to CUSTOMER field 1. PARTS is a version 9 table with code page 850, and SECRET is protected
 * with no records.
 */
#include "samples.h"

#include <stdexcept>

#include "dbengine/reader.h"
#include "paradox_writer.h"

namespace dbengine::writer {

namespace {

// An empty folder yields the bare name, and a separator is added only when the folder lacks one:
// "out" gives "out/CUSTOMER.DB", and "C:\data\" gives "C:\data\CUSTOMER.DB".
std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char last = folder.back();
  return folder + ((last == '/' || last == '\\') ? "" : "/") + name;
}

// Every companion file is checked first, so any one that exists keeps the whole table and names
// the blocking file in the log, rather than letting WriteParadoxTable throw with overwrite off.
void WriteOne(const PxTableSpec& tdef, std::vector<std::string>& log) {
  for (const std::string& f : ParadoxTableFiles(tdef))
    if (FileExists(f)) {
      log.push_back("kept " + tdef.path + " (" + f + " exists)");
      return;
    }
  WriteParadoxTable(tdef);
  log.push_back("wrote " + tdef.path);
}

}  // namespace

void WriteParadoxSamples(const std::string& folder, std::vector<std::string>& log) {
  PxTableSpec customer;
  customer.path = Join(folder, "CUSTOMER.DB");
  customer.fields = {{"CustNo", 'I', 0},  {"Company", 'A', 30}, {"City", 'A', 20},
                     {"Phone", 'A', 15},  {"Since", 'D', 0},    {"Credit", '$', 0}};
  customer.keyFields = 1;
  customer.records = 25;
  customer.strictIntegrity = true;
  // The first index needs its name because it is case-insensitive; the unnamed second one is a
  // single-field index named after City.
  customer.indexes = {{"ByCompany", {"Company"}, true, true, false},
                      {"", {"City"}, true, false, false}};
  PxCheck company;
  company.field = "Company";
  company.required = true;
  PxCheck phone;
  phone.field = "Phone";
  phone.picture = "(###)###-####";
  PxCheck credit;
  credit.field = "Credit";
  credit.minimum = StoreDouble(0);
  credit.maximum = StoreDouble(100000);
  credit.defaultValue = StoreDouble(1000);
  PxCheck since;
  since.field = "Since";
  since.minimum = StoreLong(693596);  // 1 January 1900
  customer.checks = {company, phone, credit, since};
  customer.dependents = {{"RefCustomer", "ORDERS.DB", {2}, true}};

  PxTableSpec orders;
  orders.path = Join(folder, "ORDERS.DB");
  orders.fields = {{"OrderNo", '+', 0}, {"CustNo", 'I', 0}, {"SaleDate", 'D', 0},
                   {"Amount", 'N', 0},  {"Qty", 'S', 0},    {"Paid", 'L', 0},
                   {"Notes", 'M', 40}};
  orders.keyFields = 1;
  orders.records = 120;
  // 121 is one above the 120 blank records written.
  orders.autoIncValue = 121;
  orders.strictIntegrity = true;
  orders.indexes = {{"", {"CustNo"}, true, false, false},
                    {"BySaleDate", {"SaleDate", "Amount"}, true, false, true}};
  PxCheck custNo;
  custNo.field = "CustNo";
  custNo.required = true;
  PxCheck qty;
  qty.field = "Qty";
  qty.minimum = StoreShort(1);
  qty.maximum = StoreShort(999);
  qty.defaultValue = StoreShort(1);
  PxCheck paid;
  paid.field = "Paid";
  paid.defaultValue = StoreLogical(false);
  PxCheck amount;
  amount.field = "Amount";
  amount.minimum = StoreDouble(-5);
  orders.checks = {custNo, qty, paid, amount};
  // Field numbers count from 1: this table's field 2 is CustNo, and the master's field 1 is its
  // CustNo key.
  orders.links = {{"RefCustomer", "CUSTOMER.DB", {2}, {1}, true}};

  PxTableSpec parts;
  parts.path = Join(folder, "PARTS.DB");
  parts.versionId = 9;  // a 4.x table with a DOS sort order
  parts.sortOrder = "intl850";
  parts.sortOrderId = 0x54;
  parts.codePage = 850;
  parts.fields = {{"PartNo", 'A', 8}, {"Description", 'A', 40}, {"Price", '$', 0},
                  {"OnHand", 'I', 0}};
  parts.keyFields = 1;
  parts.records = 12;
  PxCheck price;
  price.field = "Price";
  price.minimum = StoreDouble(0.01);
  parts.checks = {price};

  PxTableSpec secret;
  secret.path = Join(folder, "SECRET.DB");
  secret.fields = {{"Code", 'A', 10}, {"Note", 'M', 40}};
  secret.keyFields = 1;
  secret.records = 0;  // the writer enciphers no blocks
  secret.password = "orvanel";

  // Tables are handled one at a time in this order, and each is kept or written on its own.
  for (const PxTableSpec* s : {&customer, &orders, &parts, &secret}) WriteOne(*s, log);
}

}  // namespace dbengine::writer
