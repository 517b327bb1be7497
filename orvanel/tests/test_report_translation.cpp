// The report in each language: every fixed text of every section, the
// footer's included, printed in the chosen language, the table's own
// names and values as they are.
#include "report_test_support.h"

using namespace reporttest;

namespace {

// Translations of the same letters in another order, so that every text
// keeps its width and the translated report is laid out exactly as the
// original one: language 1 moves the first letter to the end, language 2
// turns the text round.
std::string Translated(int current, const std::string& text) {
  if (current == 2) return text.substr(1) + text.substr(0, 1);
  return std::string(text.rbegin(), text.rend());
}

bool IsBuiltIn(const std::string& text) {
  for (const char* t : BuiltInReportTexts)
    if (text == t) return true;
  return false;
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A fixed text cut to its column: the start of one, and none itself.
const char* CutFrom(const std::string& text) {
  if (text.size() < 2 || IsBuiltIn(text)) return nullptr;
  for (const char* t : BuiltInReportTexts)
    if (std::string(t).compare(0, text.size(), text) == 0) return t;
  return nullptr;
}

// Whether the translated report prints `printed` where the original one
// printed `text`: a fixed text (alone, as a label with ":", as the unit
// after a size, or as the footer's word before its page number or date) in
// the language; a fixed text cut to its column as the start of its
// translation (the same width is cut at other letters); anything else as
// it is.
bool InLanguage(int current, const std::string& text, const std::string& printed) {
  if (IsBuiltIn(text)) return printed == Translated(current, text);
  if (text.size() > 1 && text.back() == ':' && IsBuiltIn(text.substr(0, text.size() - 1)))
    return printed == Translated(current, text.substr(0, text.size() - 1)) + ":";
  const std::size_t space = text.find(' ');
  if (space != std::string::npos) {
    const std::string head = text.substr(0, space), tail = text.substr(space + 1);
    if (IsNumber(head) && (tail == "Bytes" || tail == "KBytes"))
      return printed == head + " " + Translated(current, tail);
    if (head == "Page:" || head == "Date:") return printed == Translated(current, head) + " " + tail;
  }
  if (const char* full = CutFrom(text))
    return printed != text && Translated(current, full).compare(0, printed.size(), printed) == 0;
  return printed == text;
}

struct Placed {
  std::string text;
  int x, y;
};

std::vector<Placed> PlacedTexts(const TRecordedPage& page) {
  std::vector<Placed> out;
  for (const TRecordedText& t : page.Texts)
    if (!t.Text.empty()) out.push_back({t.Text, t.X, t.Y});
  return out;
}

class ReportTranslationTest : public ReportTest {};

// Each table printed in the original language, then in language 1 and in
// language 2: the same texts at the same places, every fixed one in the
// language. The fixed texts named are those of the sections the table
// has; they must be among the texts found fixed, so the comparison cannot
// pass by finding none.
TEST_F(ReportTranslationTest, EveryFixedTextInEachLanguage) {
  const LocaleScope locale;
  struct Case {
    const char* table;
    std::vector<std::string> sectionTexts;
  };
  const Case cases[] = {
      // Secondary indexes, master and dependent links.
      {"orders.db",
       {"Name of table:", "Strict integrity:", "None", "No.", "Index", "Sec. Indexes", "Used Field(s)", "Cased",
        "Master links", "Dependent links", "Related table", "Mod.", "Restr.", "This table fields",
        "Related table fields"}},
      // dBASE indexes.
      {"master.dbf", {"Type of table:", "Indexes", "Used Field(s) or Expression", "Unique", "Desc."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    recorder_->Clear();
    ASSERT_TRUE(Print(Fixture("Embarcadero_RADStudio10.4Demos"), c.table));
    const TRecordedDocument original = recorder_->Documents().at(0);
    for (const std::string& t : c.sectionTexts) {
      bool found = false;
      for (const TRecordedPage& page : original.Pages) found |= FindText(page, t) != nullptr;
      EXPECT_TRUE(found) << t;
      EXPECT_FALSE(InLanguage(2, t, t)) << t << " is not taken for a fixed text";
    }
    for (int current : {2, 3}) {
      SCOPED_TRACE("Current " + std::to_string(current));
      std::vector<std::pair<std::string, std::string>> translations;
      for (const char* t : BuiltInReportTexts) translations.push_back({t, Translated(current, t)});
      const LanguageScope language(current, translations);
      recorder_->Clear();
      ASSERT_TRUE(Print(Fixture("Embarcadero_RADStudio10.4Demos"), c.table));
      const TRecordedDocument& translated = recorder_->Documents().at(0);
      ASSERT_EQ(translated.Pages.size(), original.Pages.size());
      for (std::size_t p = 0; p < original.Pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::vector<Placed> before = PlacedTexts(original.Pages[p]);
        const std::vector<Placed> after = PlacedTexts(translated.Pages[p]);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
          EXPECT_TRUE(InLanguage(current, before[i].text, after[i].text))
              << "\"" << after[i].text << "\" in place of \"" << before[i].text << "\"";
          EXPECT_EQ(after[i].x, before[i].x) << before[i].text;
          EXPECT_EQ(after[i].y, before[i].y) << before[i].text;
        }
      }
    }
  }
}

}  // namespace
