// Every real fixture table through the whole report on the recording
// target: each field's name, type and size, the index section, the links
// and the facts, against what the fixtures' notes (SOURCES.md) and the
// engine's own fixture tests state of each table. Tables the notes call
// protected or foreign give the opening failure's box and print nothing.
#include "report_test_support.h"

#include <algorithm>
#include <map>
#include <set>

using namespace reporttest;

namespace {

// ---- facts of the Paradox tables, from the notes' header tables:
// file, sort order ("" where the header names none), block size in KB,
// keyed, key fields, field count, protected, strict integrity, fields in
// the notes' notation (type letter, and the size of the types whose size
// varies; BCD: its decimals).
struct ParadoxFacts {
  const char* file;
  const char* sortOrder;
  int blockKB;
  bool keyed;
  int keyFields;
  int fieldCount;
  // True keeps the entry out of the readable-tables test; only the failure test and the password
  // test print such a table.
  bool encrypted;
  bool strict;
  // Check splits this on ", " and cuts each entry at its last ':'. A name may therefore hold
  // spaces, '#', '/' or '+', as in "Area SQ MI Land + Water:I".
  const char* fields;
};

// Each entry becomes one Expectation through ParadoxExpectation, and its field list alone fixes
// the record size, the key size and the field rows. Names with bytes beyond ASCII are written as
// escapes because Read turns the drawn text back into the table's code page before comparing. The
// bytes here must therefore be the table's own.
const ParadoxFacts kParadox[] = {
    {"Embarcadero_RADStudio10.4Demos/biolife.db", "ascii", 2, true, 1, 8, false, false, "Species No:N, Category:A15, Common_Name:A30, Species Name:A40, Length (cm):N, Length_In:N, Notes:M60, Graphic:G10"},
    {"Embarcadero_RADStudio10.4Demos/country.db", "intl850", 2, true, 1, 5, false, false, "Name:A24, Capital:A24, Continent:A24, Area:N, Population:N"},
    {"Embarcadero_RADStudio10.4Demos/custoly.db", "ascii", 2, true, 1, 14, false, false, "CustNo:+, Last_Name:A30, First_Name:A30, VIP_Status:A10, Address1:A40, Address2:A40, City:A20, State/Prov:A10, Post_Code:A10, Country:A10, Phone:A18, Fax:A18, EMail:A40, Remarks:M210"},
    {"Embarcadero_RADStudio10.4Demos/customer.db", "ascii", 2, true, 1, 13, false, true, "CustNo:N, Company:A30, Addr1:A30, Addr2:A30, City:A15, State:A20, Zip:A10, Country:A20, Phone:A15, FAX:A15, TaxRate:N, Contact:A20, LastInvoiceDate:@"},
    {"Embarcadero_RADStudio10.4Demos/employee.db", "ascii", 2, true, 1, 6, false, false, "EmpNo:I, LastName:A20, FirstName:A15, PhoneExt:A4, HireDate:@, Salary:N"},
    {"Embarcadero_RADStudio10.4Demos/events.db", "ascii", 2, true, 1, 8, false, false, "EventNo:+, VenueNo:I, Event_Name:A30, Event_Date:D, Event_Time:T, Event_Description:M110, Ticket_price:$, Event_Photo:G10"},
    {"Embarcadero_RADStudio10.4Demos/items.db", "ascii", 2, true, 2, 5, false, true, "OrderNo:N, ItemNo:N, PartNo:N, Qty:I, Discount:N"},
    {"Embarcadero_RADStudio10.4Demos/nextcust.db", "ascii", 2, false, 0, 1, false, false, "NewCust:N"},
    {"Embarcadero_RADStudio10.4Demos/nextitem.db", "ascii", 2, false, 0, 1, false, false, "NewKey:N"},
    {"Embarcadero_RADStudio10.4Demos/nextord.db", "ascii", 2, false, 0, 1, false, false, "NewKey:N"},
    {"Embarcadero_RADStudio10.4Demos/orders.db", "ascii", 2, true, 1, 21, false, true, "OrderNo:N, CustNo:N, SaleDate:@, ShipDate:@, EmpNo:I, ShipToContact:A20, ShipToAddr1:A30, ShipToAddr2:A30, ShipToCity:A15, ShipToState:A20, ShipToZip:A10, ShipToCountry:A20, ShipToPhone:A15, ShipVIA:A7, PO:A15, Terms:A6, PaymentMethod:A7, ItemsTotal:$, TaxRate:N, Freight:$, AmountPaid:$"},
    {"Embarcadero_RADStudio10.4Demos/parts.db", "ascii", 2, true, 1, 7, false, true, "PartNo:N, VendorNo:N, Description:A30, OnHand:N, OnOrder:N, Cost:$, ListPrice:$"},
    {"Embarcadero_RADStudio10.4Demos/reservat.db", "ascii", 2, true, 1, 11, false, false, "ResNo:+, EventNo:I, CustNo:I, NumTickets:I, Amt_Paid:$, Pay_Method:A10, Card_No:A20, Card_Exp:D, Pay_Notes:M40, Purge_Date:D, Paid:L"},
    {"Embarcadero_RADStudio10.4Demos/vendors.db", "ascii", 2, true, 1, 11, false, true, "VendorNo:N, VendorName:A30, Address1:A30, Address2:A30, City:A20, State:A20, Zip:A10, Country:A15, Phone:A15, FAX:A15, Preferred:L"},
    {"Embarcadero_RADStudio10.4Demos/venues.db", "ascii", 2, true, 1, 5, false, false, "VenueNo:+, Venue:A30, Capacity:I, Venue_Map:G10, Remarks:M90"},
    {"leonhad_paradoxdriver/areas/AREACODE.DB", "", 1, false, 0, 6, false, false, "1:A3, AC:A3, Country:A20, State:A21, St:A4, Desc:A55"},
    {"leonhad_paradoxdriver/areas/STATES.DB", "", 1, true, 1, 4, false, false, "Abv:A2, State:A14, Zip From:A3, Zip To:A3"},
    {"leonhad_paradoxdriver/areas/ZIPCODES.DB", "ascii", 2, true, 1, 3, false, false, "Zip:A5, State:A2, City:A25"},
    {"leonhad_paradoxdriver/db/AREACODE.DB", "ascii", 2, true, 1, 4, false, false, "Area Code:A3, Country:A30, Full State:A21, State:A2"},
    {"leonhad_paradoxdriver/db/AREACODES.DB", "DBWINUS0", 16, true, 1, 3, false, false, "AC:A5, State:A3, Cities:A157"},
    {"leonhad_paradoxdriver/db/CONTACTS.DB", "ascii", 2, false, 0, 4, false, false, "Last Name:A10, First Name:A20, Company:A30, Phone:A15"},
    {"leonhad_paradoxdriver/db/CUSTOMER.DB", "ANSII850", 2, true, 1, 10, false, false, "CustNo:+, FirstName:A51, LastName:A50, EMail:A100, Street:A30, City:A15, State/Prov:A20, Zip/Postal Code:A10, Comments:M110, DateEntered:D"},
    {"leonhad_paradoxdriver/db/DECIMAL.DB", "ANSII850", 2, false, 0, 1, false, false, "DECIMAL:N"},
    {"leonhad_paradoxdriver_bb6501a5/db/DECIMAL.DB", "ANSII850", 2, true, 1, 4, false, false, "ID:I, Data:D, Number:N, Money:$"},
    {"leonhad_paradoxdriver/db/GENERAL.DB", "china", 2, true, 1, 3, false, false, "ID:I, NAME:A25, MONEYS:$"},
    {"leonhad_paradoxdriver/db/HERCULES.DB", "ANSII850", 2, true, 1, 2, false, false, "TEMPLATE:A80, HTML:M110"},
    {"leonhad_paradoxdriver/db/ORDERS.DB", "ascii", 2, true, 1, 11, false, false, "Order No:N, Customer No:N, Sale Date:D, Ship Date:D, Ship VIA:A7, Total Invoice:$, Amount Paid:$, Balance Due:$, Terms:A6, Payment Method:A7, Month:A3"},
    {"leonhad_paradoxdriver/db/ROMAN8.db", "BLROM800", 2, false, 0, 1, false, false, "A:A20"},
    {"leonhad_paradoxdriver/db/SERVER.DB", "ANSII850", 2, true, 2, 4, false, false, "REQTYPE:A1, URI:A80, LIBRARY:A255, HANDLER:A80"},
    {"leonhad_paradoxdriver/encrypt/encrypted.db", "ascii", 2, false, 0, 2, true, false, "Id:+, Text:A30"},
    {"leonhad_paradoxdriver/encrypt/encrypted35.db", "", 2, false, 0, 2, true, false, "A:N, B:A30"},
    {"leonhad_paradoxdriver/encrypt/encryptedmemo.db", "ANSII850", 2, false, 0, 1, true, false, "TEXT:M250"},
    {"leonhad_paradoxdriver/fields/bcd.db", "ascii", 2, false, 0, 3, false, false, "A:#2, B:#0, C:#32"},
    {"leonhad_paradoxdriver/fields/bytes.db", "ascii", 2, false, 0, 1, false, false, "BYTES:Y255"},
    {"leonhad_paradoxdriver/fields/date35.db", "", 2, false, 0, 1, false, false, "DATE:D"},
    {"leonhad_paradoxdriver/fields/date4.db", "ascii", 2, false, 0, 1, false, false, "DATE:D"},
    {"leonhad_paradoxdriver/fields/date5.db", "ascii", 2, false, 0, 2, false, false, "DATE:D, TIME:T"},
    {"leonhad_paradoxdriver/fields/date7.db", "ascii", 2, false, 0, 2, false, false, "DATE:D, TIME:T"},
    {"leonhad_paradoxdriver/fields/fmemo.db", "ascii", 2, true, 1, 2, false, false, "Id:+, FMEMO:F10"},
    {"leonhad_paradoxdriver/fields/graphic.db", "ascii", 2, true, 1, 3, false, false, "Id:+, Graphic:G10, Type:A3"},
    {"leonhad_paradoxdriver/fields/graphic240.db", "ascii", 2, true, 1, 2, false, false, "Id:+, Graph:G250"},
    {"leonhad_paradoxdriver/fields/logical.db", "ANSII850", 2, false, 0, 1, false, false, "BOOL:L"},
    {"leonhad_paradoxdriver/fields/long.db", "ascii", 2, true, 1, 2, false, false, "Id:+, LONG:I"},
    {"leonhad_paradoxdriver/fields/memo.db", "ascii", 2, true, 1, 2, false, false, "Id:+, MEMO:M250"},
    {"leonhad_paradoxdriver/fields/ole.db", "ascii", 2, true, 1, 2, false, false, "Id:+, OLE:O10"},
    {"leonhad_paradoxdriver/fields/time.db", "DBWINWE0", 2, false, 0, 1, false, false, "Time:T"},
    {"leonhad_paradoxdriver/fields/timestamp.db", "ascii", 2, false, 0, 1, false, false, "Timestamp:@"},
    {"leonhad_paradoxdriver/geog/County.DB", "ascii", 16, true, 1, 4, false, false, "CountyID:I, County:A25, StateID:A2, FIPS:A5"},
    {"leonhad_paradoxdriver/geog/tblAC.DB", "ascii", 16, true, 1, 4, false, false, "AreaCode:A6, State:A7, Effective:D, AreasCovered:A250"},
    {"leonhad_paradoxdriver/geog/tblsttes.DB", "ascii", 16, true, 1, 13, false, false, "State:A2, Time Zone:A50, Full State Name:A30, Capital:A14, Year Settled:A255, Date Admitted:D, Admitted Order:S, Long:S, Wide:S, Area SQ MI Land:I, Area SQ MI Water:I, Area SQ MI Land + Water:I, Rank in Area:I"},
    {"leonhad_paradoxdriver/joins/A.db", "ANSII850", 2, true, 1, 1, false, false, "A:I"},
    {"leonhad_paradoxdriver/joins/B.db", "ANSII850", 2, true, 1, 1, false, false, "B:I"},
    {"leonhad_paradoxdriver/joins/C.DB", "ANSII850", 2, true, 1, 3, false, false, "C:I, A:I, B:I"},
    {"leonhad_paradoxdriver/joins/case.db", "ANSII850", 2, false, 0, 1, false, false, "C:A10"},
    {"leonhad_paradoxdriver/joins/destination.db", "ascii", 2, false, 0, 2, false, false, "ID:+, NAME:A50"},
    {"leonhad_paradoxdriver/joins/fk1.db", "ascii", 2, true, 1, 2, false, false, "ID:+, FK:I"},
    {"leonhad_paradoxdriver/joins/fk2.db", "ascii", 2, true, 1, 2, false, false, "ID:+, FK:I"},
    {"leonhad_paradoxdriver/joins/fk3.db", "ascii", 2, true, 1, 3, false, false, "ID:+, FK:I, FK2:I"},
    {"leonhad_paradoxdriver/joins/fk4.db", "ascii", 2, true, 1, 4, false, false, "ID:I, FK1:I, B1:A3, FK:I"},
    {"leonhad_paradoxdriver/joins/indexed.db", "ANSII850", 2, false, 0, 1, false, false, "Indexed:I"},
    {"leonhad_paradoxdriver/joins/joina.db", "DBWINWE0", 2, false, 0, 1, false, false, "ID:S"},
    {"leonhad_paradoxdriver/joins/joinb.db", "DBWINWE0", 2, false, 0, 1, false, false, "Id:S"},
    {"leonhad_paradoxdriver/joins/multiple.db", "ascii", 2, true, 1, 4, false, true, "ID:+, FK:I, A:A20, FK2:I"},
    {"leonhad_paradoxdriver/joins/origin.db", "ascii", 2, false, 0, 2, false, false, "ID:+, FK:I"},
    {"leonhad_paradoxdriver/joins/paradox-ascii.db", "ascii", 2, false, 0, 1, false, false, "A:A20"},
    {"leonhad_paradoxdriver/joins/primary.db", "ascii", 2, true, 1, 2, false, true, "ID:+, Name:A50"},
    {"leonhad_paradoxdriver/joins/to_multiple.db", "ascii", 2, true, 1, 2, false, true, "ID:+, FK:I"},
    {"leonhad_paradoxdriver/joins/two.db", "ascii", 2, true, 2, 3, false, false, "ID1:I, ID2:I, Name:A3"},
    {"leonhad_paradoxdriver/mtdemo/AMOUNT.DB", "", 1, true, 2, 10, false, false, "Date:D, Customer #:A4, Total Rental Fee:$, Sales Tax Rate:N, Sales Tax Amount:$, Total Order:$, Amount Paid:$, Balance Due:$, Store State:A2, Customer State:A2"},
    {"leonhad_paradoxdriver/mtdemo/CUSTOMER.DB", "", 2, true, 1, 12, false, false, "Customer #:A4, Last Name:A15, First Name:A15, Address:A30, City:A15, Customer State:A2, Zip:A10, Phone:A12, Credit Card #:A20, Open Balance:$, Notes:A240, X:A1"},
    {"leonhad_paradoxdriver/mtdemo/EMPLOYEE.DB", "", 1, true, 2, 3, false, false, "Store #:A2, Employee #:S, Employee Name:A20"},
    {"leonhad_paradoxdriver/mtdemo/FILMS.DB", "", 1, true, 1, 9, false, false, "Film #:A5, Film Title:A30, # in Stock:S, Actors:A20, Category:A9, Year:N, Rating:A2, Rental Fee:$, # of Copies:S"},
    {"leonhad_paradoxdriver/mtdemo/KRENTAL.DB", "", 1, true, 3, 9, false, false, "Date:D, Customer #:A4, Line #:N, Film #:A5, Film Title:A30, Rental Fee:$, Category:A9, City:A15, Date Returned:D"},
    {"leonhad_paradoxdriver/mtdemo/PAYMENT.DB", "", 1, true, 3, 4, false, false, "Date:D, Customer #:A4, Method of Payment:A8, Amount of Payment:$"},
    {"leonhad_paradoxdriver/mtdemo/RENTAL.DB", "", 1, true, 3, 8, false, false, "Date:D, Customer #:A4, Film #:A5, Film Title:A30, Rental Fee:$, Category:A9, City:A15, Date Returned:D"},
    {"leonhad_paradoxdriver/mtdemo/STORE.DB", "", 1, true, 1, 4, false, false, "Store #:A2, Store Name:A30, Store City:A20, Store State:A2"},
    {"leonhad_paradoxdriver/mtdemo/TAXRATE.DB", "", 1, true, 2, 3, false, false, "Store State:A2, Customer State:A2, Sales Tax Rate:N"},
    {"leonhad_paradoxdriver/mtdemo/VIDORDER.DB", "", 1, true, 2, 11, false, false, "Date:D, Customer #:A4, Time:A6, Store #:A2, Store State:A2, Customer State:A2, Total Amount Due:$, Sales Tax Rate:N, Dummy 2:A1, Dummy 3:A1, Dummy 4:A1"},
    {"cran_Rparadox/TypSammlung.DB", "ANSIINTL", 2, true, 2, 14, false, false, "Alpha:A30, Numerisch:N, W\xe4""hrung:$, Integer kurz:S, Integer lang:I, BCD:#6, Datum:D, Zeit:T, Datum/Zeit:@, Memo:M11, Logisch:L, Z\xe4""hler:+, Bin\xe4""r:B10, Bytes:Y255"},
    {"cran_Rparadox/TypSammlung_encrypted.DB", "ANSIINTL", 2, true, 2, 14, true, false, "Alpha:A30, Numerisch:N, W\xe4""hrung:$, Integer kurz:S, Integer lang:I, BCD:#6, Datum:D, Zeit:T, Datum/Zeit:@, Memo:M11, Logisch:L, Z\xe4""hler:+, Bin\xe4""r:B10, Bytes:Y255"},
    {"cran_Rparadox/biolife.db", "ascii", 2, true, 1, 8, false, false, "Species No:N, Category:A15, Common_Name:A30, Species Name:A40, Length (cm):N, Length_In:N, Notes:M60, Graphic:G10"},
    {"cran_Rparadox/country.db", "intl850", 2, true, 1, 5, false, false, "Name:A24, Capital:A24, Continent:A24, Area:N, Population:N"},
    {"cran_Rparadox/country_encrypted.db", "intl850", 2, true, 1, 5, true, false, "Name:A24, Capital:A24, Continent:A24, Area:N, Population:N"},
    {"cran_Rparadox/empty.db", "ANSIINTL", 2, false, 0, 7, false, false, "ID:I, ScientificName:A30, CommonName:A30, Order:A20, Genus:A20, Notes:M20, Picture:G11"},
    {"cran_Rparadox/empty_encrypted.db", "ANSIINTL", 2, false, 0, 7, true, false, "ID:I, ScientificName:A30, CommonName:A30, Order:A20, Genus:A20, Notes:M20, Picture:G11"},
    {"cran_Rparadox/of.db", "", 2, false, 0, 19, false, false, "\x88""\xad""\xa2""\xa5""\xad""\xe2""\xa0""\xe0""\xad""\xeb""\xa9"" \xad""\xae""\xac""\xa5""\xe0"":A10, \x83""\xe0""\xe3""\xaf""\xaf""\xa0"" \xa4""\xab""\xef"" \xaf""\xa5""\xe0""\xa5""\xae""\xe6""\xa5""\xad""\xaa""\xa8"":A7, \x8a""\xae""\xa4"" \xaf""\xae"" \x8e""\x8a""\x8e""\x94"":A10, \x8d""\xa0""\xa8""\xac""\xa5""\xad""\xae""\xa2""\xa0""\xad""\xa8""\xa5"":A50, \x84""\xa0""\xe2""\xa0"" \xaf""\xe0""\xa8""\xae""\xa1""\xe0""\xa5""\xe2""\xa5""\xad""\xa8""\xef"":D, \x8d""\xae""\xe0""\xac""\xa0"" \xa8""\xa7""\xad""\xae""\xe1""\xa0"" %:N, \x8f""\xa5""\xe0""\xa5""\xae""\xe6""\xa5""\xad""\xaa""\xa0"" %:N, \x91""\xab""\xe3""\xa6""\xa5""\xa1""\xad""\xeb""\xa5"" \xae""\xe2""\xac""\xa5""\xe2""\xaa""\xa8"":A30, \x8e""\xe2""\xac""\xa5""\xe2""\xaa""\xa0"" \xae"" \xe1""\xaf""\xa8""\xe1""\xa0""\xad""\xa8""\xa8"":A1, \x87""\xa0""\xa2""\xae""\xa4""\xe1""\xaa""\xae""\xa9"" \xad""\xae""\xac""\xa5""\xe0"":A20, \xac""\xa5""\xe2""\xaa""\xa0"":A2, \x8d""\xa0""\xa8""\xac""\xa5""\xad""\xae""\xa2""\xa0""\xad""\xa8""\xa5"" \x8a""\x8e""\x8c"":A20, \x80""\xa4""\xe0""\xa5""\xe1"":A21, \x8f""\xab""\xae""\xe9""\xa0""\xa4""\xec"":A9, \x8d""\xa0"" \xe1""\xe7""\xa5""\xe2"" 2:A7, \x8d""\xa0""\xa7""\xad""\xa0""\xe7""\xa5""\xad""\xa8""\xa5"":A30, \x8f""\xe0""\xa8""\xac""\xa5""\xe7""\xa0""\xad""\xa8""\xa5"":A30, \x8e""\xe1""\xad""\xae""\xa2""\xad""\xae""\xa9"" \xe1""\xe7""\xa5""\xe2"":A7, \x8c""\xae""\xab"":A3"},
    {"cran_Rparadox/of_cp866.db", "cyrr", 2, false, 0, 19, false, false, "\x88""\xad""\xa2""\xa5""\xad""\xe2""\xa0""\xe0""\xad""\xeb""\xa9"" \xad""\xae""\xac""\xa5""\xe0"":A10, \x83""\xe0""\xe3""\xaf""\xaf""\xa0"" \xa4""\xab""\xef"" \xaf""\xa5""\xe0""\xa5""\xae""\xe6""\xa5""\xad""\xaa""\xa8"":A7, \x8a""\xae""\xa4"" \xaf""\xae"" \x8e""\x8a""\x8e""\x94"":A10, \x8d""\xa0""\xa8""\xac""\xa5""\xad""\xae""\xa2""\xa0""\xad""\xa8""\xa5"":A50, \x84""\xa0""\xe2""\xa0"" \xaf""\xe0""\xa8""\xae""\xa1""\xe0""\xa5""\xe2""\xa5""\xad""\xa8""\xef"":D, \x8d""\xae""\xe0""\xac""\xa0"" \xa8""\xa7""\xad""\xae""\xe1""\xa0"" %:N, \x8f""\xa5""\xe0""\xa5""\xae""\xe6""\xa5""\xad""\xaa""\xa0"" %:N, \x91""\xab""\xe3""\xa6""\xa5""\xa1""\xad""\xeb""\xa5"" \xae""\xe2""\xac""\xa5""\xe2""\xaa""\xa8"":A30, \x8e""\xe2""\xac""\xa5""\xe2""\xaa""\xa0"" \xae"" \xe1""\xaf""\xa8""\xe1""\xa0""\xad""\xa8""\xa8"":A1, \x87""\xa0""\xa2""\xae""\xa4""\xe1""\xaa""\xae""\xa9"" \xad""\xae""\xac""\xa5""\xe0"":A20, \xac""\xa5""\xe2""\xaa""\xa0"":A2, \x8d""\xa0""\xa8""\xac""\xa5""\xad""\xae""\xa2""\xa0""\xad""\xa8""\xa5"" \x8a""\x8e""\x8c"":A20, \x80""\xa4""\xe0""\xa5""\xe1"":A21, \x8f""\xab""\xae""\xe9""\xa0""\xa4""\xec"":A9, \x8d""\xa0"" \xe1""\xe7""\xa5""\xe2"" 2:A7, \x8d""\xa0""\xa7""\xad""\xa0""\xe7""\xa5""\xad""\xa8""\xa5"":A30, \x8f""\xe0""\xa8""\xac""\xa5""\xe7""\xa0""\xad""\xa8""\xa5"":A30, \x8e""\xe1""\xad""\xae""\xa2""\xad""\xae""\xa9"" \xe1""\xe7""\xa5""\xe2"":A7, \x8c""\xae""\xab"":A3"},
};

// ---- dBASE tables: file, record length, language driver, fields as name:<letter><width>
// [.<decimals>], tags as name=fields or name=(expression) with U unique
// and D descending (the notation of the engine's dBASE fixture tests).
struct DbaseFacts {
  const char* file;
  int recordSize;  // the header's record length
  // Empty for a table without a language driver; Check then leaves the "Language Driver" fact
  // unchecked.
  const char* driver;
  const char* fields;
  // Empty when the table has no tags: Split gives nothing, so no index row or heading is expected
  // and "Used Indexes" must read None.
  const char* indexes;
};

// Record lengths are the header's values, not sums of the widths; DbaseExpectation never derives
// them. For example, animals.dbf's widths 10+2+2+20+10 add to 44, while its header gives 45.
const DbaseFacts kDbase[] = {
    {"Embarcadero_RADStudio10.4Demos/animals.dbf", 45, "DB437US0", "NAME:C10, SIZE:N2, WEIGHT:N2, AREA:C20, BMP:B10", "NAME=NAME"},
    {"Embarcadero_RADStudio10.4Demos/clients.dbf", 339, "DB437US0",
     "LAST_NAME:C20, FIRST_NAME:C20, ACCT_NBR:N20.4, ADDRESS_1:C20, CITY:C20, STATE:C2, ZIP:C5, TELEPHONE:C12, "
     "DATE_OPEN:D8, SS_NUMBER:N20.4, PICTURE:C15, BIRTH_DATE:D8, RISK_LEVEL:C8, OCCUPATION:C20, OBJECTIVES:C10, "
     "INTERESTS:C120, IMAGE:B10",
     ""},
    {"Embarcadero_RADStudio10.4Demos/holdings.dbf", 41, "DB437US0",
     "ACCT_NBR:N7, SYMBOL:C7, SHARES:F12.2, PUR_PRICE:F6.2, PUR_DATE:D8", "SYMBOL=SYMBOL, ACCT_NBR=ACCT_NBR"},
    {"Embarcadero_RADStudio10.4Demos/industry.dbf", 30, "DB437US0", "IND_CODE:N4, IND_NAME:C5, LONG_NAME:C20",
     "IND_CODE=IND_CODE U"},
    {"Embarcadero_RADStudio10.4Demos/master.dbf", 101, "DB437US0",
     "SYMBOL:C7, CO_NAME:C20, EXCHANGE:C8, CUR_PRICE:F7.3, YRL_HIGH:F7.3, YRL_LOW:F7.3, P_E_RATIO:F7.2, BETA:F4.2, "
     "PROJ_GRTH:N5, INDUSTRY:N4, PRICE_CHG:N3, SAFETY:N3, RATING:C4, RANK:N4.2, OUTLOOK:N1, RCMNDATION:C5, RISK:C4",
     "SYMBOL=SYMBOL U, GROWTHASC=PROJ_GRTH, GROWTHDESC=PROJ_GRTH D"},
    {"dbasellc_dBASEPlusGettingStarted_2_8_Samples/Data/engineer.dbf", 35, "DBWINUS0",
     "Engineer_No:+4, FirstName:C10, LastName:C20", "ENGINEER_NO=Engineer_No, LASTNAME=LastName"},
    {"dbasellc_dBASEPlusGettingStarted_2_8_Samples/Data/qaid.DBF", 113, "DBWINUS0",
     "QAID_No:+4, Engineer_No:N1, Importance:N1, Open:L1, Summary:C95, Detail:M10",
     "IMPORTANCE_ENGINEER=(STR(Importance)+STR(Engineer_No)), IMPORTANCE=Importance, ENGINEER_NO=Engineer_No, "
     "QAID_NO=QAID_No, ENGINEER_IMPORTANCE=(STR(Engineer_No)+STR(Importance))"},
    {"dbasellc_dBASEPlusGettingStarted_2_8_Samples/_QSQL176.DBF", 131, "DBWINUS0",
     "FirstName:C10, LastName:C20, QAID_No:I4, Importance:N1, Summary:C95", ""},
    {"luads_php-xbase/dBaseIII.dbf", 70, "DBWINUS0", "NAME:C20, BIRTHDAY:D8, IS_MAN:L1, BIO:M10, MONEY:N20.4, IMAGE:M10", ""},
    {"luads_php-xbase/dBaseIII_nomemo.dbf", 225, "DB437US0",
     "REGN:N4, PLAN:C1, NUM_SC:C5, A_P:C1, VR:N16, VV:N16, VITG:N19.4, ORA:N16, OVA:N16, OITGA:N19.4, ORP:N16, "
     "OVP:N16, OITGP:N19.4, IR:N16, IV:N16, IITG:N19.4, DT:D8, PRIZ:N1",
     ""},
    {"luads_php-xbase/dBaseIV.dbf", 80, "DBWINUS0",
     "NAME:C20, BIRTHDAY:D8, IS_MAN:L1, BIO:M10, MONEY:N20.4, IMAGE:M10, RATE:F10.2", ""},
    {"luads_php-xbase/dBaseVII.dbf", 126, "DB866RU0",
     "NAME:C20, BIRTHDAY:D8, IS_MAN:L1, BIO:M10, MONEY:N20.4, IMAGE:M10, AUTO_INC:+4, INTEGER:I4, LARGE_INT:N20, "
     "DATETIME:@8, BLOB:B10, DBASE_OLE:G10",
     ""},
    {"luads_php-xbase/dBaseVII_double.dbf", 9, "DBWINUS0", "double:O8", ""},
    {"luads_php-xbase/dBaseVII_int.dbf", 5, "DB866RU0", "INT:I4", ""},
    {"luads_php-xbase/dBaseVII_ts.dbf", 9, "DB866RU0", "TS:@8", ""},
    {"infused_dbf/dbase_03.dbf", 590, "DB437US0",
     "Point_ID:C12, Type:C20, Shape:C20, Circular_D:C20, Non_circul:C60, Flow_prese:C20, Condition:C20, "
     "Comments:C60, Date_Visit:D8, Time:C10, Max_PDOP:N5.1, Max_HDOP:N5.1, Corr_Type:C36, Rcvr_Type:C36, "
     "GPS_Date:D8, GPS_Time:C10, Update_Sta:C36, Feat_Name:C20, Datafile:C20, Unfilt_Pos:N10, Filt_Pos:N10, "
     "Data_Dicti:C20, GPS_Week:N6, GPS_Second:N12.3, GPS_Height:N16.3, Vert_Prec:N16.1, Horz_Prec:N16.1, "
     "Std_Dev:N16.6, Northing:N16.3, Easting:N16.3, Point_ID:N9",
     ""},
    // Field names stored as UTF-8 bytes; no language driver.
    {"infused_dbf/dbase_03_cyrillic.dbf", 41, "",
     "\xD0\xA8\xD0\x90\xD0\xA0:C25, \xD0\x9F\xD0\x9B\xD0\x9E\xD0\xA9\xD0\x90:N15.2", ""},
    {"infused_dbf/dbase_83.dbf", 805, "DB437US0",
     "ID:N19, CATCOUNT:N19, AGRPCOUNT:N19, PGRPCOUNT:N19, ORDER:N19, CODE:C50, NAME:C100, THUMBNAIL:C254, "
     "IMAGE:C254, PRICE:N13.2, COST:N13.2, DESC:M10, WEIGHT:N13.2, TAXABLE:L1, ACTIVE:L1",
     ""},
    {"infused_dbf/dbase_83_missing_memo.dbf", 805, "DB437US0",
     "ID:N19, CATCOUNT:N19, AGRPCOUNT:N19, PGRPCOUNT:N19, ORDER:N19, CODE:C50, NAME:C100, THUMBNAIL:C254, "
     "IMAGE:C254, PRICE:N13.2, COST:N13.2, DESC:M10, WEIGHT:N13.2, TAXABLE:L1, ACTIVE:L1",
     ""},
    {"infused_dbf/dbase_8b.dbf", 160, "DB437US0",
     "CHARACTER:C100, NUMERICAL:N20.2, DATE:D8, LOGICAL:L1, FLOAT:F20.18, MEMO:M10", ""},
    // Its .MDX was not published with it: no tags.
    {"infused_dbf/dbase_8c.dbf", 115, "DB437US0",
     "ID:+4, Name:C30, Species:C40, Length CM:N20.4, Description:M10, OLE Graphic:G10", ""},
    // No fields at all.
    {"infused_dbf/polygon.dbf", 1, "DB437US0", "", ""},
};

// dBASE II and Visual FoxPro tables, which the engine does not read.
const char* const kForeign[] = {
    "infused_dbf/dbase_02.dbf", "infused_dbf/dbase_30.dbf", "infused_dbf/dbase_31.dbf",
    "infused_dbf/dbase_32.dbf", "infused_dbf/cp1251.dbf",   "infused_dbf/mazovia.dbf",
};

// ---- secondary indexes of the Paradox tables: name, key fields joined by
// ";", case-insensitive, maintained (the notes' non-maintained ones:
// case.x01 and indexed.xg0). A single-field index is named after its field.
struct IndexFacts {
  // Matched against a Paradox entry's file with SameFile, so the case may differ.
  const char* table;
  const char* name;
  // Printed as one cell, exactly as written, with ';' between key fields.
  const char* fields;
  // False puts a "*" into the row, because the row is marked when the index is case-sensitive.
  bool caseInsensitive;
  // Defaults to true, so entries with four values count as maintained; only entries that give
  // false as a fifth value are not.
  bool maintained = true;
};

// A table's entries here are its secondary indexes. items.db has two, so together with its primary
// key its expected "Used Indexes" is 3.
const IndexFacts kParadoxIndexes[] = {
    {"Embarcadero_RADStudio10.4Demos/custoly.db", "City", "City", false},
    {"Embarcadero_RADStudio10.4Demos/custoly.db", "Names", "Last_Name;First_Name", true},
    {"Embarcadero_RADStudio10.4Demos/customer.db", "ByCompany", "Company", true},
    {"Embarcadero_RADStudio10.4Demos/employee.db", "ByName", "LastName;FirstName", true},
    {"Embarcadero_RADStudio10.4Demos/events.db", "Date_Time", "Event_Date;Event_Time", true},
    {"Embarcadero_RADStudio10.4Demos/items.db", "PartNo", "PartNo", false},
    {"Embarcadero_RADStudio10.4Demos/items.db", "ByOrderNo", "OrderNo", true},
    {"Embarcadero_RADStudio10.4Demos/orders.db", "CustNo", "CustNo", false},
    {"Embarcadero_RADStudio10.4Demos/parts.db", "VendorNo", "VendorNo", false},
    {"Embarcadero_RADStudio10.4Demos/parts.db", "ByDescription", "Description", true},
    {"Embarcadero_RADStudio10.4Demos/reservat.db", "EventNo", "EventNo", false},
    {"Embarcadero_RADStudio10.4Demos/reservat.db", "CustNo", "CustNo", false},
    {"leonhad_paradoxdriver/db/AREACODES.DB", "ste", "State", true},
    {"leonhad_paradoxdriver/db/CUSTOMER.DB", "City", "City", false},
    {"leonhad_paradoxdriver/joins/C.DB", "A", "A", false},
    {"leonhad_paradoxdriver/joins/C.DB", "B", "B", false},
    {"leonhad_paradoxdriver/joins/case.db", "C", "C", false, false},
    {"leonhad_paradoxdriver/joins/fk1.db", "FK", "FK", false},
    {"leonhad_paradoxdriver/joins/fk2.db", "FK", "FK", false},
    {"leonhad_paradoxdriver/joins/fk3.db", "FK2", "FK2", false},
    {"leonhad_paradoxdriver/joins/fk4.db", "reference", "FK1;FK", false},
    {"leonhad_paradoxdriver/joins/indexed.db", "Descending", "Indexed", true, false},
    {"leonhad_paradoxdriver/joins/multiple.db", "FK", "FK", false},
    {"leonhad_paradoxdriver/joins/multiple.db", "FK2", "FK2", false},
    {"leonhad_paradoxdriver/joins/to_multiple.db", "FK", "FK", false},
};

// ---- referential-integrity links: kind (0 master, 1 dependent), name,
// related table, cascade, then the field pairs (this table, related).
struct LinkFacts {
  const char* table;
  // Index into Expectation::links: 0 fills the master list and 1 the dependent list.
  int kind;
  const char* name;
  const char* related;
  // Shown as "Casc." when true and "Restr." otherwise, on the link's first row only.
  bool cascade;
  // The first pair shares a row with the name, the related table and the rule; each further pair
  // gets a row of its own two cells.
  std::vector<std::pair<std::string, std::string>> pairs;
};

// Built once on first call and shared by every AddLinks call. A table may appear several times,
// once per link and under both kinds; orders.db, for instance, is master of one link and dependent
// of another.
const std::vector<LinkFacts>& Links() {
  static const std::vector<LinkFacts> links = {
      {"Embarcadero_RADStudio10.4Demos/customer.db", 0, "RefCustinOrders", "orders.db", false, {{"CustNo", "CustNo"}}},
      {"Embarcadero_RADStudio10.4Demos/orders.db", 0, "RefOrders", "items.db", false, {{"OrderNo", "OrderNo"}}},
      {"Embarcadero_RADStudio10.4Demos/orders.db", 1, "RefCustinOrders", "customer.db", false, {{"CustNo", "CustNo"}}},
      {"Embarcadero_RADStudio10.4Demos/items.db", 1, "RefOrders", "orders.db", false, {{"OrderNo", "OrderNo"}}},
      {"Embarcadero_RADStudio10.4Demos/items.db", 1, "CheckPartNo", "parts.db", false, {{"PartNo", "PartNo"}}},
      {"Embarcadero_RADStudio10.4Demos/parts.db", 0, "CheckPartNo", "items.db", false, {{"PartNo", "PartNo"}}},
      {"Embarcadero_RADStudio10.4Demos/parts.db", 1, "CheckVendor", "vendors.db", false, {{"VendorNo", "VendorNo"}}},
      {"Embarcadero_RADStudio10.4Demos/vendors.db", 0, "CheckVendor", "parts.db", false, {{"VendorNo", "VendorNo"}}},
      {"leonhad_paradoxdriver/joins/fk1.db", 1, "reference", "primary.db", true, {{"FK", "ID"}}},
      {"leonhad_paradoxdriver/joins/fk2.db", 1, "reference", "primary.db", false, {{"FK", "ID"}}},
      {"leonhad_paradoxdriver/joins/fk3.db", 1, "reference", "primary.db", false, {{"FK2", "ID"}}},
      {"leonhad_paradoxdriver/joins/fk4.db", 1, "reference", "two.db", true, {{"FK1", "ID1"}, {"FK", "ID2"}}},
      // The notes give this link's rule as cascade, read from the
      // dependent's fk4.val; the master's own two.val holds no cascade
      // flag for it (where primary.val keeps 1 for fk1, two.val has 0),
      // and the master's list is read from the master's file.
      {"leonhad_paradoxdriver/joins/two.db", 0, "reference", "fk4.db", false, {{"ID1", "FK1"}, {"ID2", "FK"}}},
      {"leonhad_paradoxdriver/joins/primary.db", 0, "reference", "fk1.db", true, {{"ID", "FK"}}},
      {"leonhad_paradoxdriver/joins/primary.db", 0, "reference", "fk2.db", false, {{"ID", "FK"}}},
      {"leonhad_paradoxdriver/joins/primary.db", 0, "reference", "fk3.db", false, {{"ID", "FK2"}}},
      {"leonhad_paradoxdriver/joins/primary.db", 0, "fk2", "multiple.db", true, {{"ID", "FK2"}}},
      {"leonhad_paradoxdriver/joins/primary.db", 0, "fk_multiple_primary", "multiple.db", true, {{"ID", "FK"}}},
      {"leonhad_paradoxdriver/joins/multiple.db", 1, "fk2", "primary.db", true, {{"FK2", "ID"}}},
      {"leonhad_paradoxdriver/joins/multiple.db", 1, "fk_multiple_primary", "primary.db", true, {{"FK", "ID"}}},
      {"leonhad_paradoxdriver/joins/multiple.db", 0, "to_multiple", "to_multiple.db", true, {{"ID", "FK"}}},
      {"leonhad_paradoxdriver/joins/to_multiple.db", 1, "to_multiple", "multiple.db", true, {{"FK", "ID"}}},
      {"leonhad_paradoxdriver/joins/C.DB", 1, "Reference A", "a.db", true, {{"A", "A"}}},
      {"leonhad_paradoxdriver/joins/C.DB", 1, "Reference B", "b.db", true, {{"B", "B"}}},
      {"leonhad_paradoxdriver/joins/A.db", 0, "Reference A", "c.db", true, {{"A", "A"}}},
      {"leonhad_paradoxdriver/joins/B.db", 0, "Reference B", "c.db", true, {{"B", "B"}}},
  };
  return links;
}

// ---- validity checks that show in a cell: field (from 1), default, picture,
// minimum, maximum.
struct CheckFacts {
  const char* table;
  // Counted from 1, while field rows are numbered from 0, so ParadoxExpectation matches it against
  // i + 1.
  int field;
  const char* defaultText;
  const char* picture;
  // Defaults to empty, and an empty text adds no cell, just as the report draws nothing in that
  // column.
  const char* minText = "";
  const char* maxText = "";
};

// Each entry adds its non-empty texts to one field row in Min., Max., Def., Mask order. For
// example, FILMS.DB field 6 (Year:N, row number 5) gives {"5", "Year", "Float", "0", "1900",
// "1999", "####"}.
const CheckFacts kChecks[] = {
    {"leonhad_paradoxdriver/joins/multiple.db", 3, "", "[(*3{#}) ]*3{#}-*4{#}"},
    {"leonhad_paradoxdriver/db/AREACODE.DB", 1, "", "###"},
    {"leonhad_paradoxdriver/db/AREACODE.DB", 4, "", "&&"},
    {"leonhad_paradoxdriver/areas/ZIPCODES.DB", 1, "", "#####"},
    {"leonhad_paradoxdriver/areas/ZIPCODES.DB", 2, "", "&&"},
    {"leonhad_paradoxdriver/fields/logical.db", 1, "true", ""},
    // The Paradox 3.x files of mtdemo, decoded from their bytes.
    {"leonhad_paradoxdriver/mtdemo/CUSTOMER.DB", 1, "", "*!"},
    {"leonhad_paradoxdriver/mtdemo/CUSTOMER.DB", 2, "", "!*@"},
    {"leonhad_paradoxdriver/mtdemo/CUSTOMER.DB", 3, "", "!*@"},
    {"leonhad_paradoxdriver/mtdemo/CUSTOMER.DB", 4, "", "!*[{ ,.,(,;,}*{ ,.,(,;,}!,@]"},
    {"leonhad_paradoxdriver/mtdemo/CUSTOMER.DB", 5, "", "!*[{ ,.,(,;,}*{ ,.,(,;,}!,@]"},
    {"leonhad_paradoxdriver/mtdemo/CUSTOMER.DB", 6, "", "&&"},
    {"leonhad_paradoxdriver/mtdemo/CUSTOMER.DB", 7, "", "#####[-####]"},
    {"leonhad_paradoxdriver/mtdemo/CUSTOMER.DB", 8, "", "###-###{#,-####}"},
    {"leonhad_paradoxdriver/mtdemo/EMPLOYEE.DB", 1, "", "*!"},
    {"leonhad_paradoxdriver/mtdemo/FILMS.DB", 1, "", "*!"},
    {"leonhad_paradoxdriver/mtdemo/FILMS.DB", 2, "", "!*[{ ,.,(,;,}*{ ,.,(,;,}!,@]"},
    {"leonhad_paradoxdriver/mtdemo/FILMS.DB", 4, "", "!*[{ ,.,(,;,}*{ ,.,(,;,}!,@]"},
    {"leonhad_paradoxdriver/mtdemo/FILMS.DB", 6, "", "####", "1900", "1999"},
    {"leonhad_paradoxdriver/mtdemo/FILMS.DB", 7, "", "G,PG,R,X"},
    {"leonhad_paradoxdriver/mtdemo/FILMS.DB", 8, "", "", "0"},
    {"leonhad_paradoxdriver/mtdemo/KRENTAL.DB", 2, "", "*!"},
    {"leonhad_paradoxdriver/mtdemo/KRENTAL.DB", 4, "", "*!"},
    {"leonhad_paradoxdriver/mtdemo/KRENTAL.DB", 6, "", "", "0"},
    {"leonhad_paradoxdriver/mtdemo/PAYMENT.DB", 3, "", "C{ash,heck},Visa,MC,AmerExpr"},
    {"leonhad_paradoxdriver/mtdemo/RENTAL.DB", 2, "", "*!"},
    {"leonhad_paradoxdriver/mtdemo/RENTAL.DB", 3, "", "*!"},
    {"leonhad_paradoxdriver/mtdemo/RENTAL.DB", 5, "", "", "0"},
    {"leonhad_paradoxdriver/mtdemo/STORE.DB", 1, "", "*!"},
    {"leonhad_paradoxdriver/mtdemo/STORE.DB", 2, "", "!*@"},
    {"leonhad_paradoxdriver/mtdemo/STORE.DB", 3, "", "!*@"},
    {"leonhad_paradoxdriver/mtdemo/STORE.DB", 4, "", "!!"},
    {"leonhad_paradoxdriver/mtdemo/TAXRATE.DB", 1, "", "*!"},
    {"leonhad_paradoxdriver/mtdemo/TAXRATE.DB", 2, "", "!!"},
    {"leonhad_paradoxdriver/mtdemo/VIDORDER.DB", 2, "", "*!"},
    {"leonhad_paradoxdriver/mtdemo/VIDORDER.DB", 3, "", "{0{1,2,3,4,5,6,7,8,9},1{0,1,2}}:{0,1,2,3,4,5}#{A,P}"},
    {"leonhad_paradoxdriver/mtdemo/VIDORDER.DB", 4, "", "*!"},
};

// Cuts at every occurrence of sep. An empty text gives no pieces, which is how a table without
// fields or tags yields empty lists. "A:#2, B:#0" with ", " gives "A:#2" and "B:#0".
std::vector<std::string> Split(const std::string& text, const std::string& sep) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(sep, from);
    // When at is npos, at - from is huge and substr takes the rest of the text as the last piece.
    out.push_back(text.substr(from, at - from));
    // Returning only after the last piece has been pushed means text without sep still gives one
    // piece, the whole text.
    if (at == std::string::npos) return out;
    from = at + sep.size();
  }
}

// What a table's report must show.
struct Expectation {
  std::string file;           // folder/name under the fixtures
  bool opens = true;          // false: the opening failure's box, no job
  std::string tableType;
  std::string driver;         // "" when the notes name none
  int blockKB = -1;           // -1 when the notes give none
  // The number of passwords the report must list; 0 must print as None.
  int passwords = 0;
  bool strict = false;
  int recordSize = -1;        // -1 when not checked
  // Bytes of the primary key. -1 skips the check, as for every dBASE table.
  int keySize = -1;
  // The primary index, if the table is keyed, plus the secondary indexes or tags; 0 must print as
  // None.
  int indexCount = 0;
  std::vector<std::vector<std::string>> fieldRows;  // No., Name, Type, Size, Def., Mask, Idx
  std::string indexHeading;   // "" when no index section is due
  std::vector<std::vector<std::string>> indexRows;  // in any order
  std::vector<std::vector<std::vector<std::string>>> links[2];  // master, dependent; in any order
};

// Bytes a Paradox field takes in a record, by the notes' notation.
int ParadoxStoredSize(const std::string& code) {
  // Fixed types have constant sizes. country.db's A24, A24, A24, N, N give 24*3 + 8 + 8 = 88
  // record bytes, and its one key field gives 24 key bytes.
  switch (code.at(0)) {
    case 'N': case '$': case '@': return 8;
    case 'S': return 2;
    case 'I': case 'D': case 'T': case '+': return 4;
    case 'L': return 1;
    // A BCD field counts 17 bytes whatever its decimals, so "#6" and "#32" both add 17.
    case '#': return 17;
    // BLOB codes carry the full header size, so M60 counts 60 record bytes here while its reported
    // size is 50.
    default: return std::stoi(code.substr(1));  // A, M, B, F, O, G, Y: their size
  }
}

// Turns a BLOB's header size into the leader length the report shows: "60" gives "50" and "10"
// gives "0". std::stoi throws on text that is not a number.
std::string Leader(const std::string& headerSize) { return std::to_string(std::stoi(headerSize) - 10); }

// Type name and class-library size of a Paradox field in the notes'
// notation ("A24", "N", "#6", "M60", ...).
std::pair<std::string, std::string> ParadoxTypeAndSize(const std::string& code) {
  const char letter = code.at(0);
  // A code of a single letter gets "0" as its size, which is the value every fixed type reports.
  const std::string size = code.size() > 1 ? code.substr(1) : "0";
  switch (letter) {
    case 'A': return {"String", size};
    case 'N': return {"Float", "0"};
    case '$': return {"Money", "0"};
    case 'S': return {"Small Integer", "0"};
    case 'I': return {"Integer", "0"};
    case '#': return {"BCD", size};  // the class library's size of a BCD field is its decimals
    case 'D': return {"Date", "0"};
    case 'T': return {"Time", "0"};
    case '@': return {"Date/Time", "0"};
    // BLOBs: the notes give the header's size byte, the leader plus the
    // 10-byte reference into the .MB file; the size is the leader.
    case 'M': return {"Memo", Leader(size)};
    case 'F': return {"Fmt. Memo", Leader(size)};
    case 'G': return {"Graphic", Leader(size)};
    case 'O': return {"OLE", Leader(size)};
    case 'B': return {"Blob", Leader(size)};
    // Unlike the other BLOB types, a Bytes field reports its full size: Y255 gives 255.
    case 'Y': return {"Bytes", size};
    case 'L': return {"Boolean", "0"};
    case '+': return {"Auto-Inc", "0"};
    // An unknown letter fails the test but still returns a row, so the comparison goes on and
    // shows the other differences too.
    default: ADD_FAILURE() << "type " << code; return {"?", "?"};
  }
}

// dBASE: a text field's size is its width; numbers show width,decimals.
std::pair<std::string, std::string> DbaseTypeAndSize(const std::string& code) {
  const char letter = code.at(0);
  // "N20.4" gives width "20" and decimals "4". With no dot the decimals are "0", so "N2" shows as
  // "2,0".
  const std::string shape = code.substr(1);
  const std::size_t dot = shape.find('.');
  const std::string width = shape.substr(0, dot);
  const std::string decimals = dot == std::string::npos ? "0" : shape.substr(dot + 1);
  switch (letter) {
    case 'C': return {"String", width};
    // Numeric, float and double codes all report as Float with width,decimals: "F6.2" gives "6,2"
    // and "O8" gives "8,0".
    case 'N': case 'F': case 'O': return {"Float", width + "," + decimals};
    // Dates, logicals, BLOBs and the integer types report size 0, whatever width the header gives
    // (D8, M10, B10, I4).
    case 'D': return {"Date", "0"};
    case 'L': return {"Boolean", "0"};
    case 'M': return {"Memo", "0"};
    case 'B': return {"Blob", "0"};
    case 'G': return {"OLE", "0"};
    case 'I': return {"Integer", "0"};
    case '+': return {"Auto-Inc", "0"};
    case '@': return {"Date/Time", "0"};
    default: ADD_FAILURE() << "type " << code; return {"?", "?"};
  }
}

// Lower-cases byte by byte through unsigned char, so bytes above 127 reach tolower without a
// negative value.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Fixture paths are compared without case, so an entry in the checks, indexes or links need not
// match the file's case.
bool SameFile(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// Appends every link whose table is e.file, each as a list of rows. fk4.db's dependent link, for
// example, gives {reference, two.db, Casc., FK1, ID1} and then {FK, ID2}.
void AddLinks(Expectation& e) {
  for (const LinkFacts& l : Links()) {
    if (!SameFile(l.table, e.file)) continue;
    std::vector<std::vector<std::string>> rows;
    for (std::size_t j = 0; j < l.pairs.size(); ++j) {
      if (j == 0)
        rows.push_back({l.name, l.related, l.cascade ? "Casc." : "Restr.", l.pairs[j].first, l.pairs[j].second});
      else
        rows.push_back({l.pairs[j].first, l.pairs[j].second});
    }
    // Check sorts both the expected and the read lists, so the order of Links() does not matter.
    e.links[l.kind].push_back(rows);
  }
}

// Builds the whole expected report from one entry plus the index, check and link tables. The field
// list is the only source of sizes and of row contents.
Expectation ParadoxExpectation(const ParadoxFacts& f) {
  Expectation e;
  e.file = f.file;
  e.tableType = "PARADOX";
  e.driver = f.sortOrder;
  e.blockKB = f.blockKB;
  e.passwords = f.encrypted ? 1 : 0;
  e.strict = f.strict;
  const std::vector<std::string> fields = Split(f.fields, ", ");
  // Guards the entry itself: a field count that disagrees with its list fails here, before any
  // report is compared.
  EXPECT_EQ(static_cast<int>(fields.size()), f.fieldCount) << f.file;
  // The record is the fields one after the other, the key its first fields.
  e.recordSize = 0;
  e.keySize = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The type code is the tail after the last ':'.
    const int bytes = ParadoxStoredSize(fields[i].substr(fields[i].rfind(':') + 1));
    e.recordSize += bytes;
    // The key is the first keyFields fields. items.db's N, N, N, I, N give a 36-byte record, and
    // its two key fields OrderNo and ItemNo give 16 key bytes.
    if (static_cast<int>(i) < f.keyFields) e.keySize += bytes;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t colon = fields[i].rfind(':');
    const auto [type, size] = ParadoxTypeAndSize(fields[i].substr(colon + 1));
    // The No. cell counts from 0.
    std::vector<std::string> row = {std::to_string(i), fields[i].substr(0, colon), type, size};
    // Scanning every check for each field keeps the cells in column order: min, max, default,
    // picture.
    for (const CheckFacts& c : kChecks) {
      if (!SameFile(c.table, f.file) || c.field != static_cast<int>(i + 1)) continue;
      // Only non-empty texts become cells, because Read keeps only the texts that were drawn.
      if (*c.minText) row.push_back(c.minText);
      if (*c.maxText) row.push_back(c.maxText);
      if (*c.defaultText) row.push_back(c.defaultText);
      if (*c.picture) row.push_back(c.picture);
    }
    // The key fields are those of the index the table is opened on.
    if (f.keyed && static_cast<int>(i) < f.keyFields) row.push_back("*");
    e.fieldRows.push_back(row);
  }
  int secondary = 0;
  for (const IndexFacts& x : kParadoxIndexes) {
    if (!SameFile(x.table, f.file)) continue;
    ++secondary;
    std::vector<std::string> row = {x.name, x.fields};
    // Each mark is a "*" cell, and a row holds only the marks that apply. indexed.db's Descending
    // gives {Descending, Indexed}, while custoly.db's City gives {City, City, *, *}.
    if (x.maintained) row.push_back("*");
    if (!x.caseInsensitive) row.push_back("*");
    e.indexRows.push_back(row);
  }
  // The primary index counts once for a keyed table, so items.db expects 3 and a keyless table
  // without secondary indexes expects None.
  e.indexCount = (f.keyed ? 1 : 0) + secondary;
  // Without secondary indexes no index section is due, even for a keyed table.
  if (secondary > 0) e.indexHeading = "Sec. Indexes";
  AddLinks(e);
  return e;
}

// dBASE entries give the record size and the driver as their headers hold them. No block size or
// key size is set, so those facts stay unchecked.
Expectation DbaseExpectation(const DbaseFacts& f) {
  Expectation e;
  e.file = f.file;
  e.tableType = "DBASE";
  e.driver = f.driver;
  e.recordSize = f.recordSize;
  // polygon.dbf's empty list gives no field rows, so its "Used Fields" must read 0.
  const std::vector<std::string> fields = Split(f.fields, ", ");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t colon = fields[i].rfind(':');
    const auto [type, size] = DbaseTypeAndSize(fields[i].substr(colon + 1));
    // A dBASE table is opened on no index: no field is a key field.
    e.fieldRows.push_back({std::to_string(i), fields[i].substr(0, colon), type, size});
  }
  // Each tag is name=keys, and its optional " U" and " D" suffixes are stripped from the end.
  // "GROWTHDESC=PROJ_GRTH D" gives {GROWTHDESC, PROJ_GRTH, *}.
  for (const std::string& tag : Split(f.indexes, ", ")) {
    const std::size_t eq = tag.find('=');
    std::string keys = tag.substr(eq + 1);
    // " U" is sought before " D", so a tag that is both unique and descending must end in " D U"
    // here.
    const bool unique = keys.size() > 2 && keys.compare(keys.size() - 2, 2, " U") == 0;
    if (unique) keys.resize(keys.size() - 2);
    const bool descending = keys.size() > 2 && keys.compare(keys.size() - 2, 2, " D") == 0;
    if (descending) keys.resize(keys.size() - 2);
    // An expression is written in parentheses here but shown bare:
    // "(STR(Importance)+STR(Engineer_No))" becomes STR(Importance)+STR(Engineer_No).
    if (keys.front() == '(' && keys.back() == ')') keys = keys.substr(1, keys.size() - 2);
    std::vector<std::string> row = {tag.substr(0, eq), keys};
    // Marks under "Unique" and "Desc."; empty marks print nothing.
    if (unique) row.push_back("*");
    if (descending) row.push_back("*");
    e.indexRows.push_back(row);
    // Every tag counts as an index; a dBASE table has no primary one.
    ++e.indexCount;
  }
  // The heading is "Indexes" for dBASE, against "Sec. Indexes" for Paradox.
  if (e.indexCount > 0) e.indexHeading = "Indexes";
  return e;
}

// ---- the report as recorded, read back row by row.
struct RecordedReport {
  // Keyed by the label with its trailing colon removed; both halves of a facts row land here.
  std::map<std::string, std::string> facts;  // label without ":" -> value
  std::vector<std::vector<std::string>> fieldRows;
  // Every index heading seen, so that Check can tell one section from none or from two.
  std::vector<std::string> indexHeadings;
  std::vector<std::vector<std::string>> indexRows;
  // Same shape as Expectation::links: for each kind, every link as its rows of cells.
  std::vector<std::vector<std::vector<std::string>>> links[2];
};

// Tells field rows, whose first cell is the field number, apart from the column caption row and
// other lines.
bool IsNumber(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Prints one fixture table at a time through the report on the recording target, reads the
// recorded pages back into rows of cells, and compares them with an Expectation built from the
// tables above.
class ReportFixturesTest : public ReportTest {
 protected:
  // A landscape page, so that the longest names and pictures of the
  // fixtures fit their columns whole.
  ReportFixturesTest() {
    // Pixel size of the page the report is drawn on; its width is what makes the long names and
    // pictures fit.
    pageWidth_ = 7016;
    pageHeight_ = 4960;
  }

  // The base widths are in units of 515, and each is rescaled to the field header's client width
  // with integer division. A client width of 1030, for instance, gives Name 230 and No. 40. g_ is
  // taken last, after the base setup and the columns.
  void SetUp() override {
    ReportTest::SetUp();
    const std::vector<std::pair<std::string, int>> base = {
        {"No.", 20}, {"Name", 115}, {"Type", 62}, {"Size", 31}, {"Min.", 25},
        {"Max.", 25}, {"Def.", 40}, {"Mask", 162}, {"Idx", 35}};
    const int client = Form_PrnTabCfg->FieldHeader->ClientWidth();
    std::vector<std::pair<std::string, int>> columns;
    for (const auto& [caption, width] : base) columns.push_back({caption, width * client / 515});
    SetColumns(columns);
    g_ = Expected();
  }

  // A drawn text as the table stores it: a name drawn from the wrong code
  // page does not come back as the table's bytes.
  static std::string Stored(const std::wstring& text, unsigned codePage) {
    // Empty text gives empty bytes at once. Otherwise the first call measures and the second
    // writes into a buffer of that size; a failed measure leaves the result empty.
    if (text.empty()) return std::string();
    const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
  }

  // Walks all pages in order and sorts each page's texts into rows by Y, then by X. The state
  // carries over from page to page: field rows come first, then rows after an index heading, then
  // link rows after a link heading.
  RecordedReport Read(const TRecordedDocument& doc, unsigned codePage) {
    RecordedReport r;
    const int footY = g_.footY;
    enum { kFields, kIndexes, kMaster, kDependent } state = kFields;
    for (std::size_t p = 0; p < doc.Pages.size(); ++p) {
      const TRecordedPage& page = doc.Pages[p];
      std::map<int, std::vector<const TRecordedText*>> rows;
      for (const TRecordedText& t : page.Texts)
        if (!t.Text.empty() && t.Y != footY) rows[t.Y].push_back(&t);
      for (auto& [y, texts] : rows) {
        // A stable sort keeps the drawing order of texts at the same X.
        std::stable_sort(texts.begin(), texts.end(),
                         [](const TRecordedText* a, const TRecordedText* b) { return a->X < b->X; });
        std::vector<std::string> cells;
        // Cells come from the wide text re-encoded in the table's code page, while the facts below
        // use the drawn Text as it is.
        for (const TRecordedText* t : texts) cells.push_back(Stored(t->WideText, codePage));
        const bool atLeft = texts.front()->X == g_.L;
        // Only page 0 holds the facts block, within seven line heights of the top.
        if (p == 0 && y < g_.top + 7 * g_.LH) {
          // The facts block: a label and its value in each half.
          std::string label[2], value[2];
          for (const TRecordedText* t : texts) {
            // Picked by exact X: labels sit at the left margin and at mid page, values at one and
            // three quarters of the page width.
            if (t->X == g_.L) label[0] = t->Text;
            if (t->X == g_.L + g_.PW / 2) label[1] = t->Text;
            if (t->X == g_.L + g_.W(0.25)) value[0] = t->Text;
            if (t->X == g_.L + g_.W(0.75)) value[1] = t->Text;
          }
          for (int half = 0; half < 2; ++half) {
            if (!label[half].empty() && label[half].back() == ':') label[half].pop_back();
            if (!label[half].empty()) r.facts[label[half]] = value[half];
          }
          continue;
        }
        // An index heading row must have exactly four drawn cells, and it switches to index rows.
        if (atLeft && (cells[0] == "Sec. Indexes" || cells[0] == "Indexes")) {
          r.indexHeadings.push_back(cells[0]);
          EXPECT_EQ(cells.size(), 4u) << ::testing::PrintToString(cells);
          state = kIndexes;
          continue;
        }
        if (atLeft && (cells[0] == "Master links" || cells[0] == "Dependent links")) {
          // A link heading must carry the four column captions exactly, or the link rows below
          // would be misread.
          EXPECT_EQ(cells, (std::vector<std::string>{cells[0], "Related table", "Mod.", "This table fields",
                                                     "Related table fields"}));
          state = cells[0] == "Master links" ? kMaster : kDependent;
          continue;
        }
        switch (state) {
          case kFields:
            // Only rows at the left margin whose first cell is a number count; the caption row and
            // any other line in the field part are skipped.
            if (atLeft && IsNumber(cells[0])) r.fieldRows.push_back(cells);
            break;
          case kIndexes:
            // Every row after an index heading is an index row, up to the next link heading.
            r.indexRows.push_back(cells);
            break;
          case kMaster:
          case kDependent: {
            auto& links = r.links[state == kMaster ? 0 : 1];
            // A row at the left margin starts a new link, and an indented row adds a further field
            // pair to the current link. A first row that is not at the left still opens a link, so
            // that no row is dropped.
            if (atLeft || links.empty()) links.emplace_back();
            links.back().push_back(cells);
            break;
          }
        }
      }
    }
    return r;
  }

  // Prints one table and checks either the opening failure or every part of the report against e.
  void Check(const Expectation& e) {
    SCOPED_TRACE(e.file);
    // Called before each print, because one test prints many tables and each Check expects exactly
    // one recorded document.
    ForgetPrints();
    const std::size_t slash = e.file.rfind('/');
    const std::string name = e.file.substr(slash + 1);
    // The part before the last '/' is the fixture folder and the rest is the table name printed
    // from it.
    const bool printed = Print(Fixture(e.file.substr(0, slash)), name);
    const std::vector<std::string> boxes = BoxTexts();
    // A table that must not open: printing fails, the failure box shows, and no job is aborted.
    if (!e.opens) {
      EXPECT_FALSE(printed);
      ExpectFailedPrint("Error opening table to print!\r\n");
      EXPECT_EQ(recorder_->AbortedCount(), 0) << "no job is started";
      return;
    }
    EXPECT_TRUE(printed);
    // A good print shows no box and no beep.
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(Beeps().count, 0);
    ASSERT_EQ(recorder_->Documents().size(), 1u);
    // Re-encoding with the code page the report used for the table makes non-ASCII names compare
    // as the table's own bytes.
    const RecordedReport r = Read(recorder_->Documents()[0], form_->Report->TableCodePage);

    // A missing label reads "<absent>", so the failure message shows which fact was not printed.
    auto fact = [&](const char* label) {
      const auto it = r.facts.find(label);
      return it == r.facts.end() ? std::string("<absent>") : it->second;
    };
    EXPECT_EQ(fact("Name of table"), name);
    EXPECT_EQ(fact("Type of table"), e.tableType);
    EXPECT_EQ(fact("Used Fields"), std::to_string(e.fieldRows.size()));
    EXPECT_EQ(fact("Used Indexes"), e.indexCount == 0 ? "None" : std::to_string(e.indexCount));
    EXPECT_EQ(fact("Used Passwords"), e.passwords == 0 ? "None" : std::to_string(e.passwords));
    EXPECT_EQ(fact("Strict integrity"), e.strict ? "Yes" : "No");
    EXPECT_EQ(fact("Uni-directional"), "No");
    // Facts that the entry leaves unset ("" or -1) are not checked.
    if (!e.driver.empty()) {
      EXPECT_EQ(fact("Language Driver"), e.driver);
    }
    if (e.recordSize >= 0) {
      EXPECT_EQ(fact("Phy. Recordsize"), std::to_string(e.recordSize) + " Bytes");
    }
    if (e.keySize >= 0) {
      EXPECT_EQ(fact("Primary Keysize"), std::to_string(e.keySize) + " Bytes");
    }
    if (e.blockKB >= 0) {
      EXPECT_EQ(fact("File Blocksize"), std::to_string(e.blockKB) + " KBytes");
    }

    // Field rows are compared in print order, number for number.
    EXPECT_EQ(r.fieldRows, e.fieldRows);
    EXPECT_EQ(r.indexHeadings,
              e.indexHeading.empty() ? std::vector<std::string>{} : std::vector<std::string>{e.indexHeading});
    // Index rows and links are compared after sorting both sides, so the order in which they are
    // printed is free.
    auto indexRows = r.indexRows;
    auto wantIndexRows = e.indexRows;
    std::sort(indexRows.begin(), indexRows.end());
    std::sort(wantIndexRows.begin(), wantIndexRows.end());
    EXPECT_EQ(indexRows, wantIndexRows);
    for (int kind = 0; kind < 2; ++kind) {
      auto links = r.links[kind];
      auto want = e.links[kind];
      std::sort(links.begin(), links.end());
      std::sort(want.begin(), want.end());
      EXPECT_EQ(links, want) << (kind == 0 ? "master links" : "dependent links");
    }
  }

  // Filled in SetUp. Read uses its left margin, page width, line height, top and footer position.
  Geometry g_{};
};

// Every table file among the fixtures, as "folder/name".
void ListTables(const std::string& root, const std::string& rel, std::set<std::string>& out) {
  // Recurses through the fixture tree and collects each .db and .dbf file, in any case, as a
  // folder/name path with '/' separators.
  WIN32_FIND_DATAA fd;
  const std::string dir = rel.empty() ? root : root + "\\" + rel;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  // A folder that cannot be listed adds nothing.
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = fd.cFileName;
    // Skipping these entries keeps the recursion from looping on the folder itself and its parent.
    if (name == "." || name == "..") continue;
    const std::string path = rel.empty() ? name : rel + "/" + name;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // The recursion passes a backslash path to the file API.
      std::string sub = path;
      for (char& c : sub)
        if (c == '/') c = '\\';
      ListTables(root, sub, out);
      continue;
    }
    const std::size_t dot = name.rfind('.');
    // The extension is lower-cased, so ".DB" and ".DBF" match as well.
    const std::string ext = dot == std::string::npos ? "" : Lower(name.substr(dot));
    if (ext == ".db" || ext == ".dbf") {
      std::string p = path;
      for (char& c : p)
        if (c == '\\') c = '/';
      out.insert(p);
    }
  } while (FindNextFileA(h, &fd));
  FindClose(h);
}

// Compares the sets both ways: a table on disk without an entry fails, and so does an entry that
// names a missing file. Paths compare with case, so entries must spell names as they are on disk.
// The count guard fails a fixture root that holds too few tables.
TEST_F(ReportFixturesTest, EveryTableOfTheFixturesHasItsFacts) {
  std::set<std::string> onDisk;
  std::string root = Fixture("");
  while (!root.empty() && root.back() == '\\') root.pop_back();
  ListTables(root, "", onDisk);
  std::set<std::string> known;
  for (const ParadoxFacts& f : kParadox) known.insert(f.file);
  for (const DbaseFacts& f : kDbase) known.insert(f.file);
  for (const char* f : kForeign) known.insert(f);
  EXPECT_EQ(onDisk, known);
  EXPECT_GT(onDisk.size(), 100u);
}

TEST_F(ReportFixturesTest, EveryReadableParadoxTable) {
  for (const ParadoxFacts& f : kParadox) {
    // Protected tables are left to the failure and password tests.
    if (f.encrypted) continue;
    Check(ParadoxExpectation(f));
  }
}

TEST_F(ReportFixturesTest, EveryDbaseTable) {
  for (const DbaseFacts& f : kDbase) Check(DbaseExpectation(f));
}

TEST_F(ReportFixturesTest, ProtectedAndForeignTablesGiveTheOpeningFailure) {
  // Without a password (the leonhad ones' is not known at all), and the
  // dBASE II and Visual FoxPro tables.
  for (const ParadoxFacts& f : kParadox) {
    if (!f.encrypted) continue;
    // Only file and opens matter for a table that must fail; nothing else is compared.
    Expectation e;
    e.file = f.file;
    e.opens = false;
    Check(e);
  }
  for (const char* f : kForeign) {
    Expectation e;
    e.file = f;
    e.opens = false;
    Check(e);
  }
}

// The password is added for the session, and Restore's destructor removes it however the test body
// ends, so later tests find the tables locked again.
TEST_F(ReportFixturesTest, AKnownPasswordOpensTheProtectedTablesOfItsSet) {
  Session->AddPassword("rparadox");
  struct Restore {
    ~Restore() { Session->RemovePassword("rparadox"); }
  } restore;
  int opened = 0;
  for (const ParadoxFacts& f : kParadox) {
    if (!f.encrypted) continue;
    // The full expectation is built, so a table that opens is checked like a readable one, with
    // its passwords listed as 1.
    Expectation e = ParadoxExpectation(f);
    // The leonhad tables' password is another, unknown one.
    e.opens = std::string(f.file).rfind("cran_Rparadox/", 0) == 0;
    opened += e.opens;
    Check(e);
  }
  // Three encrypted entries sit under that prefix, so exactly three must open.
  EXPECT_EQ(opened, 3);
}

}  // namespace
