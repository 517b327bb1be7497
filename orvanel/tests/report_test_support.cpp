// The shared set-up of the report tests (see report_test_support.h).
#include "report_test_support.h"

#include <cstdio>

namespace reporttest {

// ---------------------------------------------------------------- beeps
BeepLog& Beeps() {
  static BeepLog log;
  return log;
}

namespace {

BOOL WINAPI CountingMessageBeep(UINT type) {
  ++Beeps().count;
  Beeps().lastType = type;
  return TRUE;
}

}  // namespace

void RouteMessageBeep() {
  static bool routed = false;
  if (routed) return;
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  ASSERT_NE(dir.VirtualAddress, 0u);
  for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
    if (_stricmp(reinterpret_cast<const char*>(base + imp->Name), "user32.dll") != 0) continue;
    if (imp->OriginalFirstThunk == 0) continue;
    auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
    for (; thunk->u1.Function; ++thunk, ++names) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "MessageBeep") != 0) continue;
      DWORD old = 0;
      VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, PAGE_READWRITE, &old);
      thunk->u1.Function = reinterpret_cast<ULONG_PTR>(&CountingMessageBeep);
      VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, old, &old);
      routed = true;
    }
  }
  ASSERT_TRUE(routed) << "the program does not import MessageBeep";
}

// ---------------------------------------------------------------- engine
namespace {

// The engine DLL lies beside the test program; loaded first, it is the
// copy the class library's binding takes.
HMODULE Engine() {
  if (HMODULE h = GetModuleHandleA("IDAPI32.DLL")) return h;
  return LoadLibraryA("IDAPI32.DLL");
}

FakeRefIntList g_list;
std::size_t g_next = 0;
int g_pass = 0;

EngineResult ORV_ENGINE_CALL FakeNextRecord(EngineCursor, std::uint16_t, void* buffer, void*) {
  if (g_next >= g_list.records.size()) return g_pass == 0 ? g_list.countEnd : g_list.printEnd;
  std::memcpy(buffer, &g_list.records[g_next++], sizeof(RefIntDescriptor));
  return kEngineOk;
}

EngineResult ORV_ENGINE_CALL FakeSetToBegin(EngineCursor) {
  g_next = 0;
  ++g_pass;
  return kEngineOk;
}

}  // namespace

FakeRefIntListScope::FakeRefIntListScope(FakeRefIntList list)
    : next_(&EngineFunctions::NextRecord, &FakeNextRecord), begin_(&EngineFunctions::SetToBegin, &FakeSetToBegin) {
  g_list = std::move(list);
  g_next = 0;
  g_pass = 0;
}

FakeRefIntListScope::~FakeRefIntListScope() { g_list = FakeRefIntList{}; }

RefIntDescriptor MakeLink(const std::string& name, int kind, const std::string& related,
                          std::vector<std::uint16_t> own, std::vector<std::uint16_t> other,
                          int modifyRule) {
  RefIntDescriptor d;
  std::memset(&d, 0, sizeof d);
  std::snprintf(d.name, sizeof d.name, "%s", name.c_str());
  d.kind = kind;
  std::snprintf(d.relatedTable, sizeof d.relatedTable, "%s", related.c_str());
  d.modifyRule = modifyRule;
  d.fieldCount = static_cast<std::uint16_t>(own.size());
  for (std::size_t i = 0; i < own.size() && i < 16; ++i) d.thisFields[i] = own[i];
  for (std::size_t i = 0; i < other.size() && i < 16; ++i) d.relatedFields[i] = other[i];
  return d;
}

// ---------------------------------------------------------------- paths
std::string Fixture(const std::string& relative) {
  std::string path = std::string(ORV_FIXTURES) + "/" + relative;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string WindowsDir() {
  char buf[MAX_PATH];
  GetWindowsDirectoryA(buf, MAX_PATH);
  return buf;
}

std::string IniPath() { return WindowsDir() + "\\ORVNEL20.INI"; }

std::string IniValue(const char* section, const char* key) {
  char buf[1024];
  GetPrivateProfileStringA(section, key, "<absent>", buf, sizeof buf, IniPath().c_str());
  return buf;
}

// ---------------------------------------------------------------- languages
LanguageScope::LanguageScope(int current,
                             const std::vector<std::pair<std::string, std::string>>& translations) {
  IniFile->WriteInteger("Languages", "Current", current);
  const char* section = current == 3 ? "Language_2" : "Language_1";
  for (const auto& [text, translation] : translations) IniFile->WriteString(section, text, translation);
  Form_PrnTabCfg->FillLanguageTable();
}

LanguageScope::~LanguageScope() {
  IniFile->EraseSection("Language_1");
  IniFile->EraseSection("Language_2");
  IniFile->WriteInteger("Languages", "Current", 1);
  Form_PrnTabCfg->FillLanguageTable();
}

// ---------------------------------------------------------------- the dialog
namespace {

std::function<void()> g_whileConfigShown;

void CALLBACK PollConfigShown(HWND, UINT, UINT_PTR id, DWORD) {
  if (!Form_PrnTabCfg || !Form_PrnTabCfg->Modal()) return;
  KillTimer(nullptr, id);
  std::function<void()> action = std::move(g_whileConfigShown);
  g_whileConfigShown = nullptr;
  if (action) action();
}

void CALLBACK ConfigShownTooLong(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (Form_PrnTabCfg && Form_PrnTabCfg->Modal()) {
    ADD_FAILURE() << "the configuration dialog stayed open";
    Form_PrnTabCfg->SetModalResult(mrAbort);
  }
}

}  // namespace

bool WhileConfigShown(const std::function<void()>& open, std::function<void()> whileShown) {
  bool ran = false;
  g_whileConfigShown = [&ran, whileShown = std::move(whileShown)] {
    ran = true;
    whileShown();
  };
  const UINT_PTR poll = SetTimer(nullptr, 0, 20, &PollConfigShown);
  const UINT_PTR guard = SetTimer(nullptr, 0, 8000, &ConfigShownTooLong);
  open();
  KillTimer(nullptr, poll);
  KillTimer(nullptr, guard);
  g_whileConfigShown = nullptr;
  return ran;
}

// ---------------------------------------------------------------- forms
// Under Xvfb there is no window manager, and Wine waits two seconds for
// its answer whenever a shown top-level window is hidden. So the three
// forms live for a whole suite instead of being shown and destroyed per
// test, and the progress window, which every print shows and hides, is
// kept inside the main window, where hiding it is no top-level unmap.
// The report tests look only at its text and whether it is shown. Each
// test starts from an empty settings file, closed tables and the report
// font a fresh start reads.
void ReportTest::SetUpTestSuite() {
  Engine();
  RouteMessageBeep();
  DeleteFileA(IniPath().c_str());
  Form_PrintTable = TForm::Create<TForm_PrintTable>(Application);
  Form_PrnTabCfg = TForm::Create<TForm_PrnTabCfg>(Application);
  Form_ODAMsg = TForm::Create<TForm_ODAMsg>(Application);
  Form_PrintTable->Show();
  const HWND progress = Form_ODAMsg->Handle();
  SetWindowLongPtrA(progress, GWL_STYLE,
                    (GetWindowLongPtrA(progress, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
  SetParent(progress, Form_PrintTable->Handle());
  vcltest::Pump();
}

void ReportTest::TearDownTestSuite() {
  delete Form_ODAMsg;
  Form_ODAMsg = nullptr;
  delete Form_PrnTabCfg;
  Form_PrnTabCfg = nullptr;
  delete Form_PrintTable;
  Form_PrintTable = nullptr;
  delete IniFile;
  IniFile = nullptr;
  vcltest::Pump();
  DeleteFileA(IniPath().c_str());
}

void ReportTest::SetUp() {
  ASSERT_NE(Form_PrintTable, nullptr);
  char tmp[MAX_PATH];
  GetTempPathA(MAX_PATH, tmp);
  dir_ = std::string(tmp) + "orvreport" + IntToStr(static_cast<int>(GetCurrentProcessId())) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
  CreateDirectoryA(dir_.c_str(), nullptr);
  DeleteFileA(IniPath().c_str());
  PrintFontName = "Arial";
  PrintFontSize = 10;
  boxes_ = std::make_unique<vcltest::MessageBoxRecorder>(mrOk);
  form_ = Form_PrintTable;
  recorder_ = std::make_unique<TPrinterRecorder>(pageWidth_, pageHeight_, ppi_);
  Beeps() = BeepLog{};
  // Nine columns wide enough for the texts of the fixtures, in the
  // proportions of a header of 515 pixels.
  const std::vector<std::pair<std::string, int>> base = {
      {"No.", 30}, {"Name", 110}, {"Type", 80}, {"Size", 40}, {"Min.", 55},
      {"Max.", 55}, {"Def.", 55}, {"Mask", 60}, {"Idx", 30}};
  const int client = Form_PrnTabCfg->FieldHeader->ClientWidth();
  std::vector<std::pair<std::string, int>> columns;
  for (const auto& [caption, width] : base) columns.push_back({caption, width * client / 515});
  SetColumns(columns);
}

void ReportTest::TearDown() {
  recorder_.reset();
  // What a failed table leaves open, and whatever the test left selected.
  form_->Table_Ref->Close();
  form_->Table_Prn->Close();
  TListItems* items = form_->ListViewTables->Items();
  for (int i = 0; i < items->Count(); ++i) items->Item(i)->SetSelected(false);
  form_ = nullptr;
  boxes_.reset();
  vcltest::Pump();
  // The test's folder and what the writer put there; the directory list
  // made it the current directory.
  SetCurrentDirectoryA(WindowsDir().c_str());
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir_ + "*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((dir_ + fd.cFileName).c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(dir_.c_str());
  DeleteFileA(IniPath().c_str());
}

void ReportTest::SetColumns(const std::vector<std::pair<std::string, int>>& columns) {
  IniFile->WriteInteger("Field_Information", "Count", static_cast<int>(columns.size()));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string n = IntToStr(static_cast<int>(i + 1));
    IniFile->WriteString("Field_Information", "FieldName_" + n, columns[i].first);
    IniFile->WriteInteger("Field_Information", "FieldWidth_" + n, columns[i].second);
  }
}

void ReportTest::SetOption(const char* key, bool value) { IniFile->WriteBool("Options", key, value); }

void ReportTest::SetOptionText(const char* key, const std::string& value) {
  IniFile->WriteString("Options", key, value);
}

bool ReportTest::Print(const std::string& folder, const std::string& name) {
  form_->DirectoryListBox1->SetDirectory(ExcludeTrailingBackslash(folder));
  vcltest::Pump();
  return form_->PrintTableStructure(name);
}

std::vector<std::string> ReportTest::BoxTexts() const {
  std::vector<std::string> texts;
  for (const TMessageBoxRequest& r : boxes_->Requests()) texts.push_back(r.Text);
  return texts;
}

void ReportTest::ForgetPrints() {
  if (recorder_) recorder_->Clear();
  boxes_->Clear();
  Beeps() = BeepLog{};
}

void ReportTest::ExpectFailedPrint(const std::string& box, bool tableLeftOpen) {
  EXPECT_EQ(Beeps().count, 1);
  EXPECT_EQ(Beeps().lastType, 0u) << "the default beep";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{box}));
  if (recorder_) {
    EXPECT_TRUE(recorder_->Documents().empty()) << "nothing of a failed table is printed";
  }
  EXPECT_FALSE(Printer()->Printing()) << "no job is left open";
  EXPECT_EQ(form_->Table_Prn->Active(), tableLeftOpen);
  EXPECT_FALSE(form_->Table_Ref->Active());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_FALSE(Form_ODAMsg->Visible());
}

namespace {

// Measures inside a job on the target, which is dropped again.
int Measure(const std::function<int(TCanvas*)>& measure) {
  TPrinter* p = Printer();
  p->BeginDoc();
  const int value = measure(p->Canvas());
  p->Abort();
  return value;
}

}  // namespace

int ReportTest::ReportTextWidth(const std::string& text, bool bold) {
  return Measure([&](TCanvas* c) {
    c->Font()->SetName(PrintFontName);
    c->Font()->SetSize(PrintFontSize);
    c->Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
    return c->TextWidth(text);
  });
}

int ReportTest::FooterTextWidth(const std::string& text) {
  return Measure([&](TCanvas* c) {
    c->Font()->SetName("Arial");
    c->Font()->SetSize(7);
    c->Font()->SetStyle(TFontStyles{});
    return c->TextWidth(text);
  });
}

// The standard page: A4 at 600 dots per inch, 4960 x 7016 pixels, with the
// report font Arial 10.
//   LeftMargin      4960 div 12 = 413 (the right margin 4960 div 18 = 275)
//   PrintableWidth  4960 - 413 - 275 = 4272
//   TextHeight("Dummy") of Arial 10 at 600 dpi: an em of 10 * 600 / 72 = 83
//   pixels, ascent 1854 * 83 / 2048 = 75.1 -> 75, descent 434 * 83 / 2048
//   = 17.6 -> 18, so 93.
// With the grid, spacing 25:
//   LineHeight 93 + 25 = 118, BoxShift Trunc(118 * 0.25) = 29,
//   top line 2 * (118 div 3) = 2 * 39 = 78,
//   LinesPerPage (7016 - Trunc(118 * 2.5)) div 118 - 1 = 6721 div 118 - 1
//   = 56 - 1 = 55, FirstPageRows 55 - 7 = 48.
// Without it, spacing 5:
//   LineHeight 93 + 5 = 98, BoxShift Trunc(98 * 0.25) = 24,
//   top line 2 * (98 div 3) = 2 * 32 = 64,
//   LinesPerPage (7016 - Trunc(98 * 2.5)) div 98 - 1 = 6771 div 98 - 1
//   = 69 - 1 = 68, FirstPageRows 68 - 7 = 61.
// The footer's Arial 7: an em of 7 * 600 / 72 = 58 pixels, ascent 1854 * 58 /
// 2048 = 52.5 -> 53, descent 434 * 58 / 2048 = 12.3 -> 12, so 65 high; its
// texts stand at 7016 - 65 = 6951.
//
// The same page turned, 7016 x 4960 (with the grid):
//   LeftMargin 7016 div 12 = 584, right margin 7016 div 18 = 389,
//   PrintableWidth 7016 - 584 - 389 = 6043,
//   LinesPerPage (4960 - 295) div 118 - 1 = 4665 div 118 - 1 = 39 - 1 = 38,
//   FirstPageRows 38 - 7 = 31, footer at 4960 - 65 = 4895.
ReportTest::Geometry ReportTest::Expected(bool grid, bool header) {
  EXPECT_EQ(PrintFontName, "Arial") << "the figures are for the report font Arial 10";
  EXPECT_EQ(PrintFontSize, 10) << "the figures are for the report font Arial 10";
  const int w = recorder_ ? recorder_->PageWidth() : pageWidth_;
  const int h = recorder_ ? recorder_->PageHeight() : pageHeight_;
  if (w == 4960 && h == 7016) {
    if (grid) return {413, 4272, 118, 29, 78, 55, header ? 48 : 55, 6951};
    return {413, 4272, 98, 24, 64, 68, header ? 61 : 68, 6951};
  }
  if (w == 7016 && h == 4960 && grid) return {584, 6043, 118, 29, 78, 38, header ? 31 : 38, 4895};
  ADD_FAILURE() << "no hand-worked figures for a page of " << w << " x " << h << (grid ? "" : " without grid");
  return {};
}

// W(f) = Trunc(PrintableWidth * f) for the fractions the report uses.
int ReportTest::Geometry::W(double f) const {
  struct Width {
    int pw;
    double f;
    int w;
  };
  static const Width widths[] = {
      {4272, 0.1, 427},            // 427.2
      {4272, 0.2, 854},            // 854.4
      {4272, 0.23, 982},           // 982.56
      {4272, 0.25, 1068},          // 1068
      {4272, 0.4, 1708},           // 1708.8
      {4272, 0.5, 2136},           // 2136
      {4272, 0.55, 2349},          // 2349.6
      {4272, 0.6, 2563},           // 2563.2
      {4272, 0.75, 3204},          // 3204
      {4272, 0.8, 3417},           // 3417.6
      {4272, 0.9, 3844},           // 3844.8
      {4272, 0.1666666666, 711},   // 711.9999997, not 712
      {4272, 0.19, 811},           // 811.68
      {4272, 0.09, 384},           // 384.48
      {6043, 0.25, 1510},          // 1510.75
      {6043, 0.75, 4532},          // 4532.25
  };
  for (const Width& w : widths)
    if (w.pw == PW && w.f == f) return w.w;
  ADD_FAILURE() << "no hand-worked width for " << PW << " * " << f;
  return -1;
}

// ---------------------------------------------------------------- pages
const TRecordedText* FindText(const TRecordedPage& page, const std::string& text, int nth) {
  for (const TRecordedText& t : page.Texts)
    if (t.Text == text && nth-- == 0) return &t;
  return nullptr;
}

std::vector<std::string> TextsAt(const TRecordedPage& page, int y) {
  std::vector<std::string> out;
  for (const TRecordedText& t : page.Texts)
    if (t.Y == y && !t.Text.empty()) out.push_back(t.Text);
  return out;
}

}  // namespace reporttest
