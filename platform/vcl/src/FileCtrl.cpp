/*
 * Provides drive, directory, file and filter list controls that are linked together. A
 * TDriveComboBox passes its drive to a TDirectoryListBox. The directory list changes the process's
 * current directory and pushes the result to its TFileListBox and TLabel. A TFilterComboBox pushes
 * the selected mask to the file list. Each link registers FreeNotification, so a partner that is
 * freed is cleared from the pointer. Helpers in the unnamed namespace read directories with system
 * error boxes suppressed, sort names without regard to case, shorten paths to fit a width, and
 * draw the 16 x 16 drive and folder pictures on a kKey background.
 */
#include "vcl/FileCtrl.h"

#include <winnetwk.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr TColor kKey = static_cast<TColor>(RGB(128, 128, 0));  // transparent in the pictures

// Casting through unsigned char keeps bytes above 127 valid for the <cctype> functions.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string CurrentDir() {
  char buf[MAX_PATH + 1];
  // GetCurrentDirectoryA returns the length without the terminator, or the needed size when buf is
  // too small. That case and 0 both yield an empty string.
  const DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
  if (n == 0 || n > MAX_PATH) return std::string();
  return std::string(buf, n);
}

[[noreturn]] void RaiseInOut(DWORD code) {
  // The message carries the system error code in decimal, and ErrorCode holds the same code for
  // handlers.
  EInOutError e(Format("I/O error %d", {static_cast<int>(code)}));
  e.ErrorCode = static_cast<int>(code);
  throw e;
}

// Remembers the directory of its drive, as the platform's run-time library
// does, so that entering "X:" later returns there.
void RememberDriveDir(const std::string& dir) {
  if (dir.size() >= 2 && dir[1] == ':' && IsLetter(dir[0])) {
    // For example, "d:\src" is stored under "=D:", with the drive letter upper-cased.
    const char name[4] = {'=', Upper(dir[0]), ':', '\0'};
    SetEnvironmentVariableA(name, dir.c_str());
  }
}

// Changes the process's current directory; EInOutError when it cannot.
std::string ChDir(const std::string& path) {
  // Saves the directory being left before moving and the new one after, so both drives remember
  // their place.
  RememberDriveDir(CurrentDir());
  // An empty drive or a missing medium must not bring up the system's box.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const BOOL ok = SetCurrentDirectoryA(path.c_str());
  // The error code is read before SetErrorMode runs again.
  const DWORD err = GetLastError();
  SetErrorMode(oldMode);
  // A failure that leaves no error code is reported as ERROR_PATH_NOT_FOUND.
  if (!ok) RaiseInOut(err ? err : ERROR_PATH_NOT_FOUND);
  // Returns what the system now reports, so a relative or drive-only path comes back as a full
  // directory.
  std::string now = CurrentDir();
  RememberDriveDir(now);
  return now;
}

// A text comparison that ignores case. "C:\A" and "c:\a" match, but "C:\A\" does not.
bool SamePath(const std::string& a, const std::string& b) { return AnsiCompareText(a, b) == 0; }

// Adds to `names` the entries of `dir` that match `pattern` and are not
// yet listed (compared as paths): its subdirectories without "." and ".."
// when `directories`, else its files; hidden and system entries never. A
// drive that is not ready gives no entries and no system error box.
void ReadDirectory(const std::string& dir, const std::string& pattern, bool directories,
                   std::vector<std::string>& names) {
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  WIN32_FIND_DATAA fd;
  // The pattern is appended after a backslash. For example, "C:\Work" with "*.txt" searches
  // "C:\Work\*.txt".
  HANDLE h = FindFirstFileA((IncludeTrailingBackslash(dir) + pattern).c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string n = fd.cFileName;
      // Keeps only entries whose directory attribute matches the kind asked for.
      if (((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != directories) continue;
      if (fd.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
      if (n == "." || n == "..") continue;
      // Needed because several patterns, such as "*.c;*.*", can match the same file.
      const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& o) { return SamePath(o, n); });
      if (!seen) names.push_back(n);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  SetErrorMode(oldMode);
}

// In the order the lists show names: by name, without regard to case.
void SortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
}

int TextWidthIn(TFont* font, const std::string& s) {
  // Measures with a memory DC holding the font, so no window is needed. The old object is selected
  // back before the DC is deleted.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font->Handle());
  SIZE sz{0, 0};
  GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &sz);
  SelectObject(dc, old);
  DeleteDC(dc);
  return sz.cx;
}

std::unique_ptr<TBitmap> NewPicture(int w, int h) {
  // Every picture starts filled with kKey, so undrawn pixels keep the key colour.
  auto b = std::make_unique<TBitmap>();
  b->SetSize(w, h);
  TCanvas* c = b->Canvas();
  c->Brush()->SetColor(kKey);
  c->FillRect(TRect{0, 0, w, h});
  return b;
}

void Box(TCanvas* c, int l, int t, int r, int b, TColor fill, TColor edge) {
  c->Brush()->SetColor(fill);
  c->Pen()->SetColor(edge);
  c->Rectangle(l, t, r, b);
}

// Pictures of drive kinds, 16 x 16.
enum DriveKind { dkFloppy, dkFixed, dkNetwork, dkCD, dkRAM, dkCount };

std::unique_ptr<TBitmap> DrivePicture(DriveKind kind) {
  auto bmp = NewPicture(16, 16);
  TCanvas* c = bmp->Canvas();
  const TColor black = static_cast<TColor>(RGB(0, 0, 0));
  const TColor silver = static_cast<TColor>(RGB(192, 192, 192));
  const TColor grey = static_cast<TColor>(RGB(128, 128, 128));
  switch (kind) {
    case dkFloppy:
      Box(c, 2, 2, 14, 14, static_cast<TColor>(RGB(0, 0, 128)), black);
      Box(c, 5, 2, 11, 7, silver, black);
      Box(c, 4, 9, 12, 14, static_cast<TColor>(RGB(255, 255, 255)), black);
      break;
    case dkFixed:
    // A RAM disk uses the hard-disk shape with a red light instead of a green one.
    case dkRAM:
      Box(c, 1, 5, 15, 12, silver, black);
      c->Pen()->SetColor(grey);
      c->MoveTo(2, 10);
      c->LineTo(14, 10);
      Box(c, 11, 7, 13, 9, kind == dkRAM ? static_cast<TColor>(RGB(255, 0, 0)) : static_cast<TColor>(RGB(0, 192, 0)),
          black);
      break;
    case dkNetwork:
      Box(c, 1, 2, 15, 9, silver, black);
      Box(c, 11, 4, 13, 6, static_cast<TColor>(RGB(0, 192, 0)), black);
      c->Pen()->SetColor(black);
      c->MoveTo(8, 9);
      c->LineTo(8, 13);
      c->MoveTo(2, 13);
      c->LineTo(15, 13);
      break;
    case dkCD:
      c->Brush()->SetColor(silver);
      c->Pen()->SetColor(black);
      c->Ellipse(1, 1, 15, 15);
      // The centre hole is painted in the key colour.
      c->Brush()->SetColor(kKey);
      c->Ellipse(6, 6, 10, 10);
      break;
    default: break;
  }
  return bmp;
}

enum FolderKind { fkClosed, fkOpen, fkCurrent };

std::unique_ptr<TBitmap> FolderPicture(FolderKind kind) {
  auto bmp = NewPicture(16, 16);
  TCanvas* c = bmp->Canvas();
  const TColor black = static_cast<TColor>(RGB(0, 0, 0));
  const TColor yellow = static_cast<TColor>(RGB(255, 255, 0));
  const TColor olive = static_cast<TColor>(RGB(192, 192, 0));
  Box(c, 1, 3, 7, 6, olive, black);  // tab
  // fkOpen and fkCurrent share the open shape; the current folder's flap is white instead of
  // yellow.
  if (kind == fkClosed) {
    Box(c, 1, 5, 15, 14, yellow, black);
  } else {
    Box(c, 1, 5, 13, 14, olive, black);
    const TPoint flap[4] = {TPoint(3, 8), TPoint(15, 8), TPoint(13, 13), TPoint(1, 13)};
    c->Brush()->SetColor(kind == fkCurrent ? static_cast<TColor>(RGB(255, 255, 255)) : yellow);
    c->Pen()->SetColor(black);
    c->Polygon(flap, 4);
  }
  return bmp;
}

void DrawPicture(TCanvas* canvas, TBitmap* bmp, int x, const TRect& rect) {
  if (!bmp || bmp->Empty()) return;
  // Centres the picture vertically in rect at column x. It is copied through BrushCopy with the
  // bitmap's TransparentColor as the colour to replace.
  const int y = rect.top + (rect.bottom - rect.top - bmp->Height()) / 2;
  canvas->BrushCopy(TRect{x, y, x + bmp->Width(), y + bmp->Height()}, bmp,
                    TRect{0, 0, bmp->Width(), bmp->Height()}, bmp->TransparentColor());
}

std::vector<std::string> SplitMask(const std::string& mask) {
  std::vector<std::string> out;
  size_t start = 0;
  // The loop uses <= so the part after the last ';' is read too. Parts that are empty after
  // trimming are dropped: "*.c; *.h;" gives "*.c" and "*.h".
  while (start <= mask.size()) {
    size_t end = mask.find(';', start);
    if (end == std::string::npos) end = mask.size();
    std::string part = Trim(mask.substr(start, end - start));
    if (!part.empty()) out.push_back(part);
    start = end + 1;
  }
  return out;
}

}  // namespace

// The system list and combo boxes get the mouse's messages. (The list
// box class hands the double click to the system list box already.)
#define VCL_MOUSE_TO_SYSTEM_CONTROL(Class, Base, Skip) \
  void Class::WndProc(TMessage& message) {            \
    MouseToSystemControl(this, message, (Skip));      \
    Base::WndProc(message);                           \
  }
VCL_MOUSE_TO_SYSTEM_CONTROL(TDriveComboBox, TCustomComboBox, 0u)
VCL_MOUSE_TO_SYSTEM_CONTROL(TDirectoryListBox, TCustomListBox, static_cast<UINT>(WM_LBUTTONDBLCLK))
VCL_MOUSE_TO_SYSTEM_CONTROL(TFileListBox, TCustomListBox, static_cast<UINT>(WM_LBUTTONDBLCLK))
VCL_MOUSE_TO_SYSTEM_CONTROL(TFilterComboBox, TCustomComboBox, 0u)

// ---------------------------------------------------------------------------
std::string MinimizeName(const std::string& FileName, TFont* Font, int MaxLen) {
  auto width = [&](const std::string& s) { return TextWidthIn(Font, s); };
  // A name that already fits is returned unchanged.
  if (width(FileName) <= MaxLen) return FileName;
  // Split into drive ("C:" or "\\server\share"), directories and the name.
  std::string drive;
  std::string rest = FileName;
  // Only an "X:" prefix becomes drive. A "\\server\share" name keeps its server and share among
  // the parts, after one empty part.
  if (rest.size() >= 2 && rest[1] == ':') {
    drive = rest.substr(0, 2);
    rest = rest.substr(2);
  }
  std::vector<std::string> parts;
  // Skips one leading backslash, so "\a\b" does not start with an empty part.
  size_t start = rest.empty() || rest[0] != '\\' ? 0 : 1;
  while (start <= rest.size()) {
    size_t end = rest.find('\\', start);
    if (end == std::string::npos) end = rest.size();
    parts.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  const std::string name = parts.empty() ? std::string() : parts.back();
  if (!parts.empty()) parts.pop_back();
  // Drop leading directories one by one.
  for (size_t skip = 1; skip <= parts.size(); ++skip) {
    std::string s = drive + "\\...";
    for (size_t i = skip; i < parts.size(); ++i) s += "\\" + parts[i];
    s += "\\" + name;
    if (width(s) <= MaxLen) return s;
  }
  // Next the drive is dropped as well. If even that is too wide, the bare name is returned,
  // whatever its width.
  std::string s = "\\...\\" + name;
  if (width(s) <= MaxLen) return s;
  return name;
}

// ---------------------------------------------------------------------------
// TDriveComboBox

TDriveComboBox::TDriveComboBox(TComponent* owner) : TCustomComboBox(owner) {
  // One picture per DriveKind, indexed by kind. The combo's item objects point into this vector,
  // which keeps ownership of the pictures.
  for (int k = 0; k < dkCount; ++k) pictures_.push_back(DrivePicture(static_cast<DriveKind>(k)));
  SetStyle(csOwnerDrawFixed);
  SetItemHeight(16);
  BuildList();
  const std::string cur = CurrentDir();
  if (!cur.empty()) SetDrive(cur[0]);
}

TDriveComboBox::~TDriveComboBox() = default;

void TDriveComboBox::BuildList() {
  Items()->BeginUpdate();
  Items()->Clear();
  const DWORD drives = GetLogicalDrives();
  // Probing can reach empty removable drives. This error mode keeps the system's error box away
  // during the scan.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // Bit i of GetLogicalDrives stands for drive 'A' + i, so 0x0C lists C and D. Items show
  // lower-case letters, such as "c:".
  for (int i = 0; i < 26; ++i) {
    if (!(drives & (1u << i))) continue;
    const char letter = static_cast<char>('a' + i);
    const char root[4] = {static_cast<char>('A' + i), ':', '\\', '\0'};
    std::string text = std::string(1, letter) + ":";
    DriveKind kind = dkFixed;
    switch (GetDriveTypeA(root)) {
      case DRIVE_REMOVABLE: kind = dkFloppy; break;
      case DRIVE_REMOTE: kind = dkNetwork; break;
      case DRIVE_CDROM: kind = dkCD; break;
      case DRIVE_RAMDISK: kind = dkRAM; break;
      default: kind = dkFixed; break;
    }
    if (kind == dkNetwork) {
      // The network name of the connection.
      char local[3] = {static_cast<char>('A' + i), ':', '\0'};
      char remote[MAX_PATH] = {0};
      DWORD len = sizeof remote;
      // Appends the remote name when WNetGetConnectionA returns a non-empty one; otherwise the
      // item text is just the letter.
      if (WNetGetConnectionA(local, remote, &len) == NO_ERROR && remote[0]) text += std::string(" ") + remote;
    } else if (kind != dkFloppy) {
      // The volume name in brackets; a floppy is not touched.
      char label[MAX_PATH + 1] = {0};
      // For example "c: [SYSTEM]". A drive with no label, or one whose information cannot be read,
      // shows just its letter.
      if (GetVolumeInformationA(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0) && label[0])
        text += std::string(" [") + label + "]";
    }
    Items()->AddObject(text, pictures_[kind].get());
  }
  SetErrorMode(oldMode);
  Items()->EndUpdate();
}

void TDriveComboBox::SetDrive(char v) {
  // A character that is no letter (an alias entry's ">") never stands for
  // the drive it has, so every pick of such an entry is a change.
  if (ItemIndex() >= 0 && IsLetter(v) && Upper(v) == Upper(drive_)) return;
  // Zero clears the selection and still raises Change.
  if (v == 0) {
    drive_ = 0;
    SetItemIndex(-1);
    Change();
    return;
  }
  // Stored in lower case. A non-letter is stored but selects no item and is not passed to the
  // directory list.
  drive_ = Lower(v);
  if (IsLetter(v)) {
    for (int i = 0; i < Items()->Count(); ++i) {
      const std::string s = Items()->Strings(i);
      // Selects the first item that starts with the letter followed by a colon.
      if (s.size() >= 2 && Upper(s[0]) == Upper(drive_) && s[1] == ':') {
        SetItemIndex(i);
        break;
      }
    }
    // The directory list enters that drive, which in turn updates its file list and label.
    if (dirList_) dirList_->SetDrive(drive_);
  }
  Change();
}

void TDriveComboBox::SetDirList(TDirectoryListBox* v) {
  if (v == dirList_) return;
  // Drops the old partner's notification and registers with the new one, so a freed list clears
  // dirList_ in Notification.
  if (dirList_) dirList_->RemoveFreeNotification(this);
  dirList_ = v;
  if (v) {
    v->FreeNotification(this);
    // A newly linked list is moved to this combo's drive at once.
    if (drive_ && IsLetter(drive_)) v->SetDrive(drive_);
  }
}

void TDriveComboBox::Notification(TComponent* component, TOperation operation) {
  TCustomComboBox::Notification(component, operation);
  if (operation == opRemove && component == dirList_) dirList_ = nullptr;
}

void TDriveComboBox::CNCommand(TMessage& m) {
  // A selection change fires Click first, then applies the selected item's first character as the
  // drive. Other commands go to the base class.
  if (HIWORD(m.WParam) == CBN_SELCHANGE) {
    const int i = ItemIndex();
    Click();
    if (i >= 0) {
      const std::string s = Items()->Strings(i);
      if (!s.empty()) SetDrive(s[0]);
    }
    return;
  }
  TCustomComboBox::CNCommand(m);
}

void TDriveComboBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
  // A user OnDrawItem handler replaces all default drawing.
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  TCanvas* c = Canvas();
  // The background is cleared even for an index outside the list.
  c->FillRect(rect);
  if (index < 0 || index >= Items()->Count()) return;
  auto* bmp = dynamic_cast<TBitmap*>(Items()->Objects(index));
  int x = rect.left + 2;
  if (bmp && !bmp->Empty()) {
    DrawPicture(c, bmp, x, rect);
    // Text starts 4 pixels after the picture, so at left + 22 for a 16-pixel picture.
    x += bmp->Width() + 4;
  }
  const std::string text = Items()->Strings(index);
  const int y = rect.top + (rect.bottom - rect.top - c->TextHeight(text)) / 2;
  c->TextOut(x, y, text);
}

// ---------------------------------------------------------------------------
// TDirectoryListBox

TDirectoryListBox::TDirectoryListBox(TComponent* owner)
    : TCustomListBox(owner),
      closedPicture_(FolderPicture(fkClosed)),
      openPicture_(FolderPicture(fkOpen)),
      currentPicture_(FolderPicture(fkCurrent)) {
  SetStyle(lbOwnerDrawFixed);
  SetItemHeight(16);
  // Starts at the process's current directory; drive_ is its first character in lower case.
  directory_ = CurrentDir();
  drive_ = directory_.empty() ? 0 : Lower(directory_[0]);
  BuildList();
}

TDirectoryListBox::~TDirectoryListBox() = default;

void TDirectoryListBox::Enter(const std::string& path) {
  // A relative path is taken from the directory shown.
  if (!directory_.empty() && !SamePath(CurrentDir(), directory_)) SetCurrentDirectoryA(directory_.c_str());
  // ChDir throws EInOutError on failure, leaving directory_ and the list unchanged.
  const std::string now = ChDir(path);
  // No rebuild and no Change when the resulting directory is the one already shown, as when
  // entering ".".
  if (SamePath(now, directory_)) return;
  directory_ = now;
  drive_ = directory_.empty() ? 0 : Lower(directory_[0]);
  BuildList();
  Change();
}

void TDirectoryListBox::SetDirectory(const std::string& v) {
  if (v.empty() || SamePath(v, directory_)) return;
  Enter(v);
}

void TDirectoryListBox::SetDrive(char v) {
  // Non-letters, and the drive already shown, are ignored.
  if (!IsLetter(v) || Upper(v) == Upper(drive_)) return;
  // Entering "D:" goes to the directory remembered for that drive, not necessarily to its root.
  Enter(std::string(1, Upper(v)) + ":");
}

void TDirectoryListBox::BuildList() {
  std::vector<std::string> names;
  std::vector<int> levels;
  // The path: the root, then each directory down to the current one.
  std::string dir = directory_;
  std::string root;
  std::string rest;
  // Three path shapes are handled. "C:\a\b" gives root "C:\" and rest "a\b". "\\srv\share\a" gives
  // root "\\srv\share" and rest "a". Anything else is its own root with no rest.
  if (dir.size() >= 2 && dir[1] == ':') {
    root = dir.substr(0, 2) + "\\";
    rest = dir.size() > 3 ? dir.substr(3) : std::string();
  } else if (dir.rfind("\\\\", 0) == 0) {
    size_t p = dir.find('\\', 2);
    p = p == std::string::npos ? std::string::npos : dir.find('\\', p + 1);
    root = p == std::string::npos ? dir : dir.substr(0, p);
    rest = p == std::string::npos ? std::string() : dir.substr(p + 1);
  } else {
    root = dir;
  }
  names.push_back(root);
  levels.push_back(0);
  size_t start = 0;
  // Each directory on the path gets the next level: root 0, "a" 1, "b" 2. Empty parts from doubled
  // backslashes are skipped.
  while (start < rest.size()) {
    size_t end = rest.find('\\', start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) {
      names.push_back(rest.substr(start, end - start));
      levels.push_back(static_cast<int>(levels.size()));
    }
    start = end + 1;
  }
  // The last path entry is the current directory. The items after it are its subdirectories, one
  // level deeper.
  currentIndex_ = static_cast<int>(names.size()) - 1;
  // The subdirectories of the current one.
  std::vector<std::string> subs;
  ReadDirectory(directory_, "*.*", true, subs);
  SortNames(subs);
  for (const std::string& s : subs) {
    names.push_back(s);
    levels.push_back(currentIndex_ + 1);
  }
  // levels_ runs parallel to the items and sets the indentation in DrawItem.
  levels_ = levels;
  Items()->BeginUpdate();
  Items()->Clear();
  for (const std::string& n : names) Items()->Add(n);
  Items()->EndUpdate();
  SetItemIndex(currentIndex_);
}

std::string TDirectoryListBox::GetItemPath(int index) const {
  if (index < 0 || index >= Items()->Count()) return std::string();
  // Subdirectory items sit under directory_. For example, "Docs" under "C:\Work" gives
  // "C:\Work\Docs".
  if (index > currentIndex_) return IncludeTrailingBackslash(directory_) + Items()->Strings(index);
  std::string path = Items()->Strings(0);
  // Path entries are joined from the root down. For example, index 2 of "C:\", "Work", "Src" gives
  // "C:\Work\Src".
  for (int i = 1; i <= index; ++i) path = IncludeTrailingBackslash(path) + Items()->Strings(i);
  return path;
}

void TDirectoryListBox::OpenCurrent() {
  const int i = ItemIndex();
  // Choosing the current entry changes nothing, since SetDirectory ignores the path already shown.
  if (i >= 0) SetDirectory(GetItemPath(i));
}

void TDirectoryListBox::DblClick() {
  TCustomListBox::DblClick();
  OpenCurrent();
}

void TDirectoryListBox::KeyPress(char& key) {
  TCustomListBox::KeyPress(key);
  if (key == '\r') {
    // Zeroing the key consumes Enter, so no further handling sees it.
    key = 0;
    OpenCurrent();
  }
}

void TDirectoryListBox::SetDirLabel(TLabel* v) {
  if (v == dirLabel_) return;
  if (dirLabel_) dirLabel_->RemoveFreeNotification(this);
  dirLabel_ = v;
  if (v) v->FreeNotification(this);
  // Shows the current directory in the new label at once.
  UpdateDirLabel();
}

void TDirectoryListBox::SetFileList(TFileListBox* v) {
  if (v == fileList_) return;
  if (fileList_) fileList_->RemoveFreeNotification(this);
  fileList_ = v;
  if (v) {
    v->FreeNotification(this);
    // A newly linked file list is moved to this list's directory at once.
    v->SetDirectory(directory_);
  }
}

void TDirectoryListBox::Notification(TComponent* component, TOperation operation) {
  TCustomListBox::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == dirLabel_) dirLabel_ = nullptr;
  if (component == fileList_) fileList_ = nullptr;
}

void TDirectoryListBox::UpdateDirLabel() {
  if (!dirLabel_) return;
  // An AutoSize label is fitted to this list box's width; a fixed-size label is fitted to its own
  // width.
  const int width = dirLabel_->AutoSize() ? Width() : dirLabel_->Width();
  dirLabel_->SetCaption(MinimizeName(directory_, dirLabel_->Font(), width));
}

void TDirectoryListBox::Change() {
  // The file list is updated first, then the label, then the user's OnChange handler runs.
  if (fileList_) fileList_->SetDirectory(directory_);
  UpdateDirLabel();
  if (OnChange) OnChange(this);
}

void TDirectoryListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  TCanvas* c = Canvas();
  c->FillRect(rect);
  if (index < 0 || index >= Items()->Count()) return;
  // Indices without a stored level count as level 0.
  const int level = index < static_cast<int>(levels_.size()) ? levels_[static_cast<size_t>(index)] : 0;
  // Entries above the current one get the open folder, the current one gets its own picture, and
  // subdirectories get the closed folder.
  TBitmap* bmp = index < currentIndex_ ? openPicture_.get()
                 : index == currentIndex_ ? currentPicture_.get()
                                          : closedPicture_.get();
  // Each level indents 8 pixels, so level 2 draws at left + 18.
  const int x = rect.left + 2 + level * 8;
  DrawPicture(c, bmp, x, rect);
  const std::string text = Items()->Strings(index);
  const int y = rect.top + (rect.bottom - rect.top - c->TextHeight(text)) / 2;
  c->TextOut(x + bmp->Width() + 4, y, text);
}

// ---------------------------------------------------------------------------
// TFileListBox

TFileListBox::TFileListBox(TComponent* owner) : TCustomListBox(owner) {
  SetItemHeight(16);
  // Starts at the current directory without reading it. CreateWnd reads the names once the window
  // exists.
  directory_ = CurrentDir();
}

TFileListBox::~TFileListBox() = default;

void TFileListBox::SetDirectory(const std::string& v) {
  if (v.empty() || SamePath(v, directory_)) return;
  // A relative name is taken from the directory shown.
  if (!directory_.empty() && !SamePath(CurrentDir(), directory_)) SetCurrentDirectoryA(directory_.c_str());
  // ChDir moves the process directory too, and it throws before directory_ changes if the move
  // fails.
  directory_ = ChDir(v);
  // While streaming, the read is deferred. CreateWnd reads the names if no read has happened yet.
  if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csReading)) ReadFileNames();
}

void TFileListBox::SetMask(const std::string& v) {
  if (v == mask_) return;
  mask_ = v;
  if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csReading)) ReadFileNames();
}

void TFileListBox::CreateWnd() {
  TCustomListBox::CreateWnd();
  if (!read_) ReadFileNames();
}

void TFileListBox::ReadFileNames() {
  read_ = true;
  std::vector<std::string> names;
  // Searches each ';'-separated pattern in turn into one list, with duplicates dropped, then sorts
  // it. For example, "*.c;*.h" lists both kinds together. An empty mask gives no patterns and
  // therefore no files.
  for (const std::string& pattern : SplitMask(mask_)) ReadDirectory(directory_, pattern, false, names);
  SortNames(names);
  Items()->BeginUpdate();
  Items()->Clear();
  for (const std::string& n : names) Items()->Add(n);
  Items()->EndUpdate();
  // Change fires after every read, even when the list comes out the same.
  Change();
}

std::string TFileListBox::FileName() {
  const int i = ItemIndex();
  if (i < 0 || i >= Items()->Count()) return std::string();
  // Returns the selected file's full path, or an empty string when nothing is selected.
  return IncludeTrailingBackslash(directory_) + Items()->Strings(i);
}

void TFileListBox::Change() {
  if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------------------
// TFilterComboBox

TFilterComboBox::TFilterComboBox(TComponent* owner) : TCustomComboBox(owner) {
  SetStyle(csDropDownList);
  BuildList();
}

TFilterComboBox::~TFilterComboBox() = default;

void TFilterComboBox::SetFilter(const std::string& v) {
  if (v == filter_) return;
  filter_ = v;
  BuildList();
  if (fileList_) fileList_->SetMask(Mask());
}

void TFilterComboBox::BuildList() {
  masks_.clear();
  Items()->BeginUpdate();
  Items()->Clear();
  std::vector<std::string> parts;
  size_t start = 0;
  // The filter has the form "Description|Mask|Description|Mask". For example, "Text|*.txt|All|*.*"
  // gives items Text and All with masks "*.txt" and "*.*".
  while (start <= filter_.size()) {
    size_t end = filter_.find('|', start);
    if (end == std::string::npos) end = filter_.size();
    parts.push_back(filter_.substr(start, end - start));
    start = end + 1;
  }
  for (size_t i = 0; i < parts.size(); i += 2) {
    // An empty odd last part comes from a trailing separator and adds no item, so an empty filter
    // gives no items at all. A non-empty odd last part becomes an item with mask "*.*".
    if (parts[i].empty() && i + 1 >= parts.size()) break;  // a trailing "|"
    const std::string mask = i + 1 < parts.size() ? parts[i + 1] : std::string("*.*");
    Items()->Add(parts[i]);
    masks_.push_back(mask);
  }
  Items()->EndUpdate();
  // Selects the first filter, or nothing when there are none.
  SetItemIndex(Items()->Count() > 0 ? 0 : -1);
}

std::string TFilterComboBox::Mask() {
  const int i = ItemIndex();
  if (i >= 0 && i < static_cast<int>(masks_.size())) return masks_[static_cast<size_t>(i)];
  // With no selection, or no mask for it, every file matches.
  return "*.*";
}

void TFilterComboBox::SetFileList(TFileListBox* v) {
  if (v == fileList_) return;
  if (fileList_) fileList_->RemoveFreeNotification(this);
  fileList_ = v;
  if (v) {
    v->FreeNotification(this);
    // A newly linked file list takes this combo's mask at once.
    v->SetMask(Mask());
  }
}

void TFilterComboBox::Loaded() {
  TCustomComboBox::Loaded();
  // After streaming, the mask is pushed once both the filter and the link are in place.
  if (fileList_) fileList_->SetMask(Mask());
}

void TFilterComboBox::Notification(TComponent* component, TOperation operation) {
  TCustomComboBox::Notification(component, operation);
  if (operation == opRemove && component == fileList_) fileList_ = nullptr;
}

void TFilterComboBox::Change() {
  // The file list is updated before the inherited change handling runs.
  if (fileList_) fileList_->SetMask(Mask());
  TCustomComboBox::Change();
}

// ---------------------------------------------------------------------------
TClass TDriveComboBox::StaticClass() {
  static TClass info = TClassBuilder<TDriveComboBox, TCustomComboBox>("TDriveComboBox")
                           .Property("DirList", &TDriveComboBox::DirList, &TDriveComboBox::SetDirList)
                           .Build();
  return info;
}

TClass TDirectoryListBox::StaticClass() {
  static TClass info = TClassBuilder<TDirectoryListBox, TCustomListBox>("TDirectoryListBox")
                           .Property("DirLabel", &TDirectoryListBox::DirLabel, &TDirectoryListBox::SetDirLabel)
                           .Property("FileList", &TDirectoryListBox::FileList, &TDirectoryListBox::SetFileList)
                           .Event("OnChange", &TDirectoryListBox::OnChange)
                           .Build();
  return info;
}

TClass TFileListBox::StaticClass() {
  static TClass info = TClassBuilder<TFileListBox, TCustomListBox>("TFileListBox")
                           .Property("Mask", &TFileListBox::Mask, &TFileListBox::SetMask)
                           .Event("OnChange", &TFileListBox::OnChange)
                           .Build();
  return info;
}

TClass TFilterComboBox::StaticClass() {
  static TClass info = TClassBuilder<TFilterComboBox, TCustomComboBox>("TFilterComboBox")
                           .Property("FileList", &TFilterComboBox::FileList, &TFilterComboBox::SetFileList)
                           .Property("Filter", &TFilterComboBox::Filter, &TFilterComboBox::SetFilter)
                           .Build();
  return info;
}
