// FileCtrl: the drive, directory, file and filter lists.
//
// The directory list follows the process's current directory, as the
// platform keeps it: changing the drive goes to the directory that drive
// had last, changing the directory changes the current directory. The
// file list reads its directory with its mask whenever either changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

class TDirectoryListBox;
class TFileListBox;

// Shortens a path with "..." in place of leading directories until it is
// at most MaxLen pixels wide in Font; the file name part is kept longest.
std::string MinimizeName(const std::string& FileName, TFont* Font, int MaxLen);

// ---------------------------------------------------------------------------
class TDriveComboBox : public TCustomComboBox {
 public:
  VCL_CLASS_INFO
  explicit TDriveComboBox(TComponent* owner);
  ~TDriveComboBox() override;

  // The drive letter (lower case). Setting another letter selects that
  // drive's entry, moves the linked directory list and runs OnChange;
  // setting the letter it has while an entry is selected does nothing.
  char Drive() const { return drive_; }
  void SetDrive(char v);
  TDirectoryListBox* DirList() const { return dirList_; }
  void SetDirList(TDirectoryListBox* v);
  // Reads the drives of the system again.
  void BuildList();

  void WndProc(TMessage& message) override;

 protected:
  void DrawItem(int index, TRect rect, TOwnerDrawState state) override;
  void Notification(TComponent* component, TOperation operation) override;
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CN_COMMAND, CNCommand)
  VCL_END_MESSAGE_MAP(TCustomComboBox)
  void CNCommand(TMessage& m);

 private:
  char drive_ = 0;
  TDirectoryListBox* dirList_ = nullptr;
  // Pictures of the drive kinds: removable, fixed, network, CD, RAM.
  std::vector<std::unique_ptr<TBitmap>> pictures_;
};

// ---------------------------------------------------------------------------
class TDirectoryListBox : public TCustomListBox {
 public:
  VCL_CLASS_INFO
  explicit TDirectoryListBox(TComponent* owner);
  ~TDirectoryListBox() override;

  // The directory shown, as the platform spells it. Setting a directory
  // that cannot be entered raises EInOutError and changes nothing.
  const std::string& Directory() const { return directory_; }
  void SetDirectory(const std::string& v);
  // The drive letter of the directory (lower case). Setting another one
  // enters that drive's current directory; EInOutError when it cannot.
  char Drive() const { return drive_; }
  void SetDrive(char v);
  TLabel* DirLabel() const { return dirLabel_; }
  void SetDirLabel(TLabel* v);
  TFileListBox* FileList() const { return fileList_; }
  void SetFileList(TFileListBox* v);
  // The full path of an entry.
  std::string GetItemPath(int index) const;
  // Enters the selected entry's directory.
  void OpenCurrent();
  // Reads the directory tree again.
  void BuildList();

  TNotifyEvent OnChange;

  void WndProc(TMessage& message) override;

 protected:
  void DrawItem(int index, TRect rect, TOwnerDrawState state) override;
  void DblClick() override;
  void KeyPress(char& key) override;
  void Notification(TComponent* component, TOperation operation) override;
  virtual void Change();

 private:
  void Enter(const std::string& path);
  void UpdateDirLabel();

  std::string directory_;
  char drive_ = 0;
  TLabel* dirLabel_ = nullptr;
  TFileListBox* fileList_ = nullptr;
  // Per entry: its depth and whether it lies on the path (open folder).
  std::vector<int> levels_;
  int currentIndex_ = 0;
  std::unique_ptr<TBitmap> closedPicture_, openPicture_, currentPicture_;
};

// ---------------------------------------------------------------------------
class TFileListBox : public TCustomListBox {
 public:
  VCL_CLASS_INFO
  explicit TFileListBox(TComponent* owner);
  ~TFileListBox() override;

  const std::string& Directory() const { return directory_; }
  // Raises EInOutError for a directory that cannot be entered.
  void SetDirectory(const std::string& v);
  // Patterns separated by ";", as "*.db;*.dbf".
  const std::string& Mask() const { return mask_; }
  void SetMask(const std::string& v);
  // The full path of the selected file, or empty.
  std::string FileName();
  // Reads the directory with the mask again, then runs OnChange.
  void ReadFileNames();

  TNotifyEvent OnChange;

  void WndProc(TMessage& message) override;

 protected:
  void CreateWnd() override;
  virtual void Change();

 private:
  std::string directory_;
  std::string mask_ = "*.*";
  bool read_ = false;
};

// ---------------------------------------------------------------------------
class TFilterComboBox : public TCustomComboBox {
 public:
  VCL_CLASS_INFO
  explicit TFilterComboBox(TComponent* owner);
  ~TFilterComboBox() override;

  // "Text|mask|Text|mask...": one entry per text, choosing its mask.
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& v);
  // The mask of the selected entry.
  std::string Mask();
  TFileListBox* FileList() const { return fileList_; }
  void SetFileList(TFileListBox* v);

  void WndProc(TMessage& message) override;

 protected:
  void Change() override;
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;

 private:
  void BuildList();
  std::string filter_ = "All files (*.*)|*.*";
  std::vector<std::string> masks_;
  TFileListBox* fileList_ = nullptr;
};
