/*
 * Runs the main window. Loaded binds the form description's components to the fields. FormCreate
 * opens the settings file, creates the structure report and restores the alias entries, directory,
 * columns, view mode and window size, and FormDestroy writes them back. A change of drive or alias
 * moves the directory list, a change of the file list rebuilds the table list, and the selection
 * enables Print. The print run hands the selected tables to the report one at a time, and
 * PrintRunActive keeps Print and Configure from starting while a run is under way.
 */
#include "Printtab.h"

#include <vcl/Dialogs.h>
#include <vcl/Forms.h>
#include <vcl/IniFiles.h>
#include <vcl/ScopeExit.h>
#include <vcl/SysUtils.h>

#include "Prnutil.h"

#include "Orvnlcfg.h"

TForm_PrintTable* Form_PrintTable = nullptr;

namespace {

// The design size: the smallest size the window can be tracked to, and the height used when a
// stored width comes without a height.
constexpr int kDesignWidth = 500;
constexpr int kDesignHeight = 330;

// Pads to two digits for the table list's dates: 7 gives "07", 12 stays "12".
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + IntToStr(v); }

// The last n characters, or the whole text when it is shorter.
std::string Tail(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

// Registers the classes once per process, however many windows are constructed; the static flag is
// set before the call.
void RegisterFormClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterClasses({TForm_PrintTable::StaticClass(), TGroupBox::StaticClass(), TLabel::StaticClass(),
                   TListView::StaticClass(), TDirectoryListBox::StaticClass(), TFilterComboBox::StaticClass(),
                   TDriveComboBox::StaticClass(), TFileListBox::StaticClass(), TImage::StaticClass(),
                   TPopupMenu::StaticClass(), TMenuItem::StaticClass(), TTable::StaticClass(),
                   TSpeedButton::StaticClass(), TImageList::StaticClass()});
}

}  // namespace

// Registration comes before the base constructor's caller reads any form description that names
// these classes.
TForm_PrintTable::TForm_PrintTable(TComponent* owner) : TGrayedForm(owner) { RegisterFormClasses(); }

TForm_PrintTable::~TForm_PrintTable() {
  // OnDestroy reads this class's members: it runs before they go.
  DoDestroy();
  // The lists are created in FormCreate; deleting them after DoDestroy keeps them alive while
  // FormDestroy runs.
  delete DatabaseNames;
  delete AliasParams;
}

// The base Loaded runs first, so the components exist when each field is bound by the name it has
// in the description.
void TForm_PrintTable::Loaded() {
  TGrayedForm::Loaded();
  BindField(GroupBoxTables, "GroupBoxTables");
  BindField(LabelTable, "LabelTable");
  BindField(ListViewTables, "ListViewTables");
  BindField(LabelActDir, "LabelActDir");
  BindField(DirectoryListBox1, "DirectoryListBox1");
  BindField(LabelFilter, "LabelFilter");
  BindField(FilterComboBox1, "FilterComboBox1");
  BindField(LabelDriveAlias, "LabelDriveAlias");
  BindField(DriveComboBox1, "DriveComboBox1");
  BindField(SpeedButtonPrint, "SpeedButtonPrint");
  BindField(SpeedButtonConfig, "SpeedButtonConfig");
  BindField(SpeedButtonEnde, "SpeedButtonEnde");
  BindField(FileListBox1, "FileListBox1");
  BindField(BDEpicture, "BDEpicture");
  BindField(ImageListTables, "ImageListTables");
  BindField(PopupMenuFiles, "PopupMenuFiles");
  BindField(IconView, "IconView");
  BindField(ListView, "ListView");
  BindField(DetailsView, "DetailsView");
  BindField(SelectAllFiles, "SelectAllFiles");
  BindField(ClearFiles, "ClearFiles");
  BindField(Table_Prn, "Table_Prn");
  BindField(Table_Ref, "Table_Ref");
}

// ---------------------------------------------------------------------------
void TForm_PrintTable::FormCreate(TObject*) {
  Application->SetHintPause(1500);
  // The program-wide settings object of Prnutil, read by the report and written back in
  // FormDestroy.
  IniFile = new TIniFile("ORVNEL20.INI");
  Application->SetShowHint(IniFile->ReadBool("Options", "ShowHints", true));
  // The report starts with room for its field descriptors and no record
  // buffer of a link list.
  Report = std::make_unique<TStructureReport>(*this, *Table_Prn, *Table_Ref);
  PrintFontName = IniFile->ReadString("FONT", "Name", "Arial");
  PrintFontSize = IniFile->ReadInteger("FONT", "Size", 10);

  DatabaseNames = new TStringList();
  AliasParams = new TStringList();

  // Aliases with a directory go to the top of the drive list, in the
  // order of the names. Without an engine (or its aliases) the window
  // still serves the drives: why is said once, and the start goes on, so
  // that the window state is restored and saved again.
  TStrings* entries = DriveComboBox1->Items();
  // Counts only the aliases actually appended, so the moves below touch them and no drive entry.
  int added = 0;
  try {
    Session->GetDatabaseNames(DatabaseNames);
    for (int i = 0; i < DatabaseNames->Count(); ++i) {
      const std::string name = DatabaseNames->Strings(i);
      Session->GetAliasParams(name, AliasParams);
      // Only aliases whose first parameter is a path (matched as "PATH=" in any case) get an
      // entry, shown as ">" and the alias name.
      if (AliasParams->Count() > 0 && UpperCase(AliasParams->Strings(0).substr(0, 5)) == "PATH=") {
        entries->AddObject(">" + name, BDEpicture->Picture()->Bitmap());
        ++added;
      }
    }
  } catch (const EDatabaseError&) {
    // Reports the engine's error once; the aliases found before it are kept.
    Application->HandleException(this);
  }
  // Each move takes the last entry to the top. With drives a, b, c and aliases X, Y, the list goes
  // from a b c X Y to Y a b c X and then to X Y a b c, so the aliases keep their order.
  for (int i = 0; i < added; ++i) entries->Move(entries->Count() - 1, 0);

  // A stored directory that can no longer be entered (removed, or its drive
  // without a medium) leaves the list where it is; the rest of the start
  // goes on, so the window state is still restored and saved again.
  try {
    DirectoryListBox1->SetDirectory(IniFile->ReadString("System", "LastDirectory", ""));
  } catch (const EInOutError&) {
  }

  // The entry of the last drive or alias, else the drive of the directory.
  const std::string dir = DirectoryListBox1->Directory();
  // For example "c:\data" gives "C:", the form the drive entries are matched against below.
  const std::string drive = UpperCase(dir.substr(0, 2));
  // The stored text of the drive box, cut to 20 characters.
  const std::string last = IniFile->ReadString("System", "LastDriveAlias", "").substr(0, 20);
  bool restored = false;
  for (int i = 0; i < entries->Count(); ++i) {
    if (entries->Strings(i) == last) {
      // The drive is set before the item index, so the alias or drive entry shown is the stored
      // one and not the directory's drive.
      if (!drive.empty()) DriveComboBox1->SetDrive(drive[0]);
      DriveComboBox1->SetItemIndex(i);
      restored = true;
      break;
    }
  }
  if (!restored) {
    for (int i = 0; i < entries->Count(); ++i) {
      // Falls back to the first entry whose first two characters are the directory's drive.
      if (UpperCase(entries->Strings(i).substr(0, 2)) == drive) {
        DriveComboBox1->SetDrive(drive[0]);
        break;
      }
    }
  }

  TListColumns* columns = ListViewTables->Columns();
  // Columns come from the settings file and not from the description, so they are cleared before
  // the two are added.
  columns->Clear();
  // A negative width would leave no table to pick in the details view: it
  // reads as the default.
  const auto columnWidth = [](const char* key, int standard) {
    const int w = IniFile->ReadInteger("System", key, standard);
    return w < 0 ? standard : w;
  };
  TListColumn* name = columns->Add();
  name->SetWidth(columnWidth("Details_Colsize_1", 150));
  name->SetCaption("Name");
  TListColumn* date = columns->Add();
  date->SetWidth(columnWidth("Details_Colsize_2", 100));
  date->SetCaption("Date");

  // 0 is the icon view, 1 the list view, and any other value the details view, matching what
  // FormDestroy writes.
  switch (IniFile->ReadInteger("System", "View_Mode", 1)) {
    case 0:
      ListViewTables->SetViewStyle(vsIcon);
      IconView->SetChecked(true);
      break;
    case 1:
      ListViewTables->SetViewStyle(vsList);
      ListView->SetChecked(true);
      break;
    default:
      ListViewTables->SetViewStyle(vsReport);
      DetailsView->SetChecked(true);
      break;
  }

  // A width of 0 (no stored size) keeps the design size; only a stored width restores the height
  // and the maximized state.
  const int width = IniFile->ReadInteger("MainWindow", "width", 0);
  if (width > 0) {
    SetWidth(width);
    SetHeight(IniFile->ReadInteger("MainWindow", "height", kDesignHeight));
    if (IniFile->ReadBool("MainWindow", "Maximized", false)) SetWindowState(wsMaximized);
  }
}

void TForm_PrintTable::FormDestroy(TObject*) {
  // The printed table is closed and the report dropped before the settings are written.
  if (Table_Prn && Table_Prn->Active()) Table_Prn->Close();
  Report.reset();
  // A window whose creation failed before the settings file was opened
  // has nothing to write back.
  if (!IniFile || !DirectoryListBox1) return;
  IniFile->WriteString("System", "LastDirectory", DirectoryListBox1->Directory());
  IniFile->WriteString("System", "LastDriveAlias", DriveComboBox1->Text());
  // 2 stands for the details view; the icon and list views are 0 and 1.
  int mode = 2;
  if (ListViewTables->ViewStyle() == vsIcon) mode = 0;
  else if (ListViewTables->ViewStyle() == vsList) mode = 1;
  IniFile->WriteInteger("System", "View_Mode", mode);
  // Columns 0 and 1 are the two that FormCreate added.
  IniFile->WriteInteger("System", "Details_Colsize_1", ListViewTables->Columns()->Items(0)->Width());
  IniFile->WriteInteger("System", "Details_Colsize_2", ListViewTables->Columns()->Items(1)->Width());
  IniFile->WriteInteger("MainWindow", "width", Width());
  IniFile->WriteInteger("MainWindow", "height", Height());
  IniFile->WriteBool("MainWindow", "Maximized", WindowState() == wsMaximized);
}

// ---------------------------------------------------------------------------
void TForm_PrintTable::DriveComboBox1Change(TObject*) {
  char buffer[250];
  // The text is read from the box itself, where an alias entry reads as ">" followed by its name.
  DriveComboBox1->GetTextBuf(buffer, sizeof buffer);
  const std::string text = buffer;
  // The text without its first character: for ">DATA" this is "DATA".
  const std::string name = text.empty() ? std::string() : text.substr(1);
  // Only the name of a database the session listed counts as an alias; anything else is treated as
  // a drive.
  if (!text.empty() && text[0] == '>' && DatabaseNames && DatabaseNames->IndexOf(name) >= 0) {
    Session->GetAliasParams(name.substr(0, 100), AliasParams);
    // The first parameter, cut to 100 characters, minus everything up to its "=": "PATH=C:\DATA"
    // gives "C:\DATA", and the drive set first is 'C'.
    std::string path = AliasParams->Count() > 0 ? AliasParams->Strings(0).substr(0, 100) : std::string();
    const size_t eq = path.find('=');
    if (eq != std::string::npos) path.erase(0, eq + 1);
    if (!path.empty()) DirectoryListBox1->SetDrive(path[0]);
    DirectoryListBox1->SetDirectory(path);
    return;
  }
  // A drive that cannot be entered: back to the directory still shown,
  // without a message. The whole path: a cut one may not exist.
  const std::string remembered = DirectoryListBox1->Directory();
  try {
    DirectoryListBox1->SetDrive(DriveComboBox1->Drive());
  } catch (const EInOutError&) {
    // The drive box is then set to the directory's drive, so both boxes show the directory that
    // was kept.
    DirectoryListBox1->SetDirectory(remembered);
    if (!remembered.empty()) DirectoryListBox1->SetDrive(remembered[0]);
    DriveComboBox1->SetDrive(DirectoryListBox1->Drive());
  }
}

void TForm_PrintTable::FileListBox1Change(TObject*) {
  TListItems* items = ListViewTables->Items();
  // One redraw for the whole list, not one for every change of an item.
  const TUpdateLock update(items);
  // The list is rebuilt from scratch on each change, so the selection is lost.
  items->Clear();
  TStrings* files = FileListBox1->Items();
  for (int i = 0; i < files->Count(); ++i) {
    const std::string file = files->Strings(i);
    TListItem* item = items->Add();
    item->SetCaption(file);
    const std::string upper = UpperCase(file);
    // Image 0 marks names ending in .DB or .DBF (in any case) and image 1 everything else.
    item->SetImageIndex(Tail(upper, 3) == ".DB" || Tail(upper, 4) == ".DBF" ? 0 : 1);
    std::string date;
    try {
      // The file is found under the directory shown, not the one the file list was built from.
      const TDateTime when = FileDateToDateTime(FileAge(DirectoryListBox1->Directory() + "\\" + file));
      Word year = 0, month = 0, day = 0;
      DecodeDate(when, year, month, day);
      // Day, month and the full year, joined by the system's date separator: day 5 and month 3
      // give "05" and "03".
      date = TwoDigits(day) + DateSeparator + TwoDigits(month) + DateSeparator + IntToStr(static_cast<int>(year));
    } catch (...) {
      // Any failure to read or convert the file's date shows "?" and still lists the table.
      date = "?";
    }
    item->SubItems()->Add(date);
  }
}

void TForm_PrintTable::ListViewTablesChange(TObject*, TListItem*, TItemChange) {
  // Print is enabled while at least one table is selected; the double click checks this flag too.
  SpeedButtonPrint->SetEnabled(ListViewTables->SelCount() > 0);
}

void TForm_PrintTable::IconViewClick(TObject*) {
  ListViewTables->SetViewStyle(vsIcon);
  IconView->SetChecked(true);
}

void TForm_PrintTable::ListViewClick(TObject*) {
  ListViewTables->SetViewStyle(vsList);
  ListView->SetChecked(true);
}

void TForm_PrintTable::DetailsViewClick(TObject*) {
  ListViewTables->SetViewStyle(vsReport);
  DetailsView->SetChecked(true);
}

void TForm_PrintTable::SelectAllFilesClick(TObject*) {
  TListItems* items = ListViewTables->Items();
  for (int i = 0; i < items->Count(); ++i) items->Item(i)->SetSelected(true);
}

void TForm_PrintTable::ClearFilesClick(TObject*) {
  TListItems* items = ListViewTables->Items();
  for (int i = 0; i < items->Count(); ++i) items->Item(i)->SetSelected(false);
}

// ---------------------------------------------------------------------------
void TForm_PrintTable::FormResize(TObject*) {
  const int w = Width();
  const int h = Height();
  // The box leaves a 140-pixel strip on the right for the buttons. At the minimum width of 500 it
  // is 360 wide.
  GroupBoxTables->SetWidth(w - 140);
  GroupBoxTables->SetHeight(h - 53);
  const int boxW = GroupBoxTables->Width();
  const int boxH = GroupBoxTables->Height();
  SpeedButtonEnde->SetLeft(GroupBoxTables->Left() + boxW + 15);
  // Ende sits at the bottom of the strip, level with the box's bottom; Config is placed 106 pixels
  // above it and Print 159.
  SpeedButtonEnde->SetTop(GroupBoxTables->Top() + boxH - SpeedButtonEnde->Height());
  SpeedButtonConfig->SetLeft(SpeedButtonEnde->Left());
  SpeedButtonConfig->SetTop(SpeedButtonEnde->Top() - 106);
  SpeedButtonPrint->SetLeft(SpeedButtonEnde->Left());
  SpeedButtonPrint->SetTop(SpeedButtonEnde->Top() - 159);
  // The directory controls take the right half of the box. For a box 360 wide, the left is 188 and
  // the width is 360 - 15 - 188 = 157.
  LabelActDir->SetLeft(boxW / 2 + 8);
  LabelActDir->SetWidth(boxW - 15 - LabelActDir->Left());
  DirectoryListBox1->SetLeft(LabelActDir->Left());
  DirectoryListBox1->SetWidth(LabelActDir->Width());
  DriveComboBox1->SetLeft(LabelActDir->Left());
  DriveComboBox1->SetWidth(LabelActDir->Width());
  LabelDriveAlias->SetLeft(LabelActDir->Left());
  // The table list and the directory list share the height left after 89 pixels for the labels and
  // the filter and drive boxes below them.
  ListViewTables->SetHeight(boxH - 89);
  ListViewTables->SetWidth(DirectoryListBox1->Width());
  LabelTable->SetWidth(DirectoryListBox1->Width());
  LabelFilter->SetWidth(DirectoryListBox1->Width());
  LabelFilter->SetTop(ListViewTables->Top() + ListViewTables->Height() + 2);
  FilterComboBox1->SetTop(ListViewTables->Top() + ListViewTables->Height() + 18);
  FilterComboBox1->SetWidth(DirectoryListBox1->Width());
  LabelDriveAlias->SetTop(LabelFilter->Top());
  DriveComboBox1->SetTop(FilterComboBox1->Top());
  DirectoryListBox1->SetHeight(ListViewTables->Height());
}

void TForm_PrintTable::WMGetMinMaxInfo(TMessage& m) {
  // The base handler fills the structure first, so only the minimum size is changed and its other
  // limits are kept.
  TGrayedForm::Dispatch(m);
  auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
  // A window smaller than the design size would drive the subtractions in FormResize toward zero
  // or below.
  info->ptMinTrackSize.x = kDesignWidth;
  info->ptMinTrackSize.y = kDesignHeight;
}

// ---------------------------------------------------------------------------
void TForm_PrintTable::SpeedButtonConfigClick(TObject*) {
  // Configure can be pressed while a job spools, as Print can; a Save then
  // would change the font, options and columns of a report half printed.
  if (PrintRunActive) return;
  // Passwords are loaded before the dialog opens, and after it closes they are loaded and
  // registered again, whatever closed it.
  Form_PrnTabCfg->LoadPasswords();
  Gray();
  {
    // Ungrayed also when the dialog raises.
    const TScopeExit ungray([this] { Ungray(); });
    Form_PrnTabCfg->ShowModal();
  }
  Form_PrnTabCfg->LoadPasswords();
  Form_PrnTabCfg->RegisterPasswords();
}

void TForm_PrintTable::SpeedButtonEndeClick(TObject*) { Close(); }

void TForm_PrintTable::FileListBox1DblClick(TObject* Sender) {
  if (SpeedButtonPrint->Enabled()) SpeedButtonPrintClick(Sender);
}

// ---------------------------------------------------------------------------
void TForm_PrintTable::SpeedButtonPrintClick(TObject* /*Sender*/) {
  // Messages are processed while a job spools, so Print or a double click
  // can arrive in the middle of a run; a second run would wait for a job
  // that cannot end while it waits.
  if (PrintRunActive) return;
  PrintRunActive = true;
  // The flag is cleared on every way out: the end of the loop, a No answer, or an exception from a
  // table.
  const TScopeExit runEnd([this] { PrintRunActive = false; });

  bool failed = false;
  bool allChosen = false;
  // The count is read each time round, so the loop follows the list as it is at that point.
  for (int i = 0; i < ListViewTables->Items()->Count(); ++i) {
    TListItem* item = ListViewTables->Items()->Item(i);
    if (!item->Selected()) continue;
    const std::string name = item->Caption();
    // After a failure the question comes before every remaining selected table: Yes prints that
    // table and asks again before the next one, All prints the rest without asking, and No ends
    // the run.
    if (failed && !allChosen) {
      const int answer = MessageDlg("Continue printing tables after error ?\r\n", mtConfirmation,
                                    TMsgDlgButtons{mbYes, mbNo, mbAll}, 0);
      if (answer == mrNo) return;
      if (answer == mrAll) allChosen = true;
    }
    if (!PrintTableStructure(name)) failed = true;
  }
}

bool TForm_PrintTable::PrintTableStructure(const std::string& Name) {
  // The report receives the directory as the list shows it.
  return Report->PrintTableStructure(DirectoryListBox1->Directory(), Name);
}

// ---------------------------------------------------------------------------
TClass TForm_PrintTable::StaticClass() {
  // The class data is built once; each name must match the one the form description binds, or that
  // handler is left unbound.
  static TClass info = TClassBuilder<TForm_PrintTable, TGrayedForm>("TForm_PrintTable")
                           .Method("FormCreate", &TForm_PrintTable::FormCreate)
                           .Method("FormDestroy", &TForm_PrintTable::FormDestroy)
                           .Method("FormResize", &TForm_PrintTable::FormResize)
                           .Method("DriveComboBox1Change", &TForm_PrintTable::DriveComboBox1Change)
                           .Method("FileListBox1Change", &TForm_PrintTable::FileListBox1Change)
                           .Method("ListViewTablesChange", &TForm_PrintTable::ListViewTablesChange)
                           .Method("IconViewClick", &TForm_PrintTable::IconViewClick)
                           .Method("ListViewClick", &TForm_PrintTable::ListViewClick)
                           .Method("DetailsViewClick", &TForm_PrintTable::DetailsViewClick)
                           .Method("SelectAllFilesClick", &TForm_PrintTable::SelectAllFilesClick)
                           .Method("ClearFilesClick", &TForm_PrintTable::ClearFilesClick)
                           .Method("SpeedButtonConfigClick", &TForm_PrintTable::SpeedButtonConfigClick)
                           .Method("SpeedButtonEndeClick", &TForm_PrintTable::SpeedButtonEndeClick)
                           .Method("FileListBox1DblClick", &TForm_PrintTable::FileListBox1DblClick)
                           .Method("SpeedButtonPrintClick", &TForm_PrintTable::SpeedButtonPrintClick)
                           .Build();
  return info;
}
