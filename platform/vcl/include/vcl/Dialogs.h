// Dialogs unit: the message dialog and ShowMessage.
#pragma once

#include <windows.h>

#include <string>

#include "vcl/Classes.h"
#include "vcl/Controls.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbHelp };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
const TTypeInfo* TypeInfoOf(TMsgDlgType);
const TTypeInfo* TypeInfoOf(TMsgDlgBtn);

const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// Shows a modal message dialog and returns the modal result of the button
// pressed (mrOk, mrYes, mrNo, mrAll, ...). The title is the type's
// ("Warning", "Error", "Information", "Confirmation"; the application's
// title for mtCustom).
int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx);
int MessageDlgPos(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx, int x,
                  int y);
// A dialog without icon, titled with the application's title, and OK.
void ShowMessage(const std::string& msg);
void ShowMessageFmt(const std::string& fmt, std::initializer_list<TVarRec> args);

// What a message box is asked to show. Every message dialog, ShowMessage,
// Application->MessageBox and the exception box is one request, presented
// by vclPresentMessageBox.
struct TMessageBoxRequest {
  enum TKind { kMessageDlg, kShowMessage, kMessageBox };
  TKind Kind = kMessageDlg;
  std::string Text;
  std::string Caption;
  TMsgDlgType DlgType = mtCustom;
  TMsgDlgButtons Buttons;
  UINT Flags = 0;       // MessageBox flags (kMessageBox and the exception box)
  int X = -1, Y = -1;   // the dialog's position; -1: centred on the screen
  int HelpCtx = 0;      // MessageDlg's help context
};

// Internal: shows the box and returns its modal result (IDOK/mrOk ...
// mrAll). A plain C name in a unit of its own, so that a test program can
// link its own presenter in front of it (ld --wrap).
extern "C" int vclPresentMessageBox(const TMessageBoxRequest* request);

// Internal: Application->MessageBox and the exception box.
int DoMessageBox(const std::string& text, const std::string& caption, UINT flags);

// The Windows file-open dialog. Filter is "Description|*.ext|..." pairs;
// FilterIndex counts from 1. Execute shows it modally over the active
// window; true when a file was chosen (then FileName holds its path).
class TOpenDialog : public TComponent {
 public:
  VCL_CLASS_INFO
  explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}
  virtual bool Execute();

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& v) { title_ = v; }
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& v) { filter_ = v; }
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int v) { filterIndex_ = v; }
  const std::string& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const std::string& v) { defaultExt_ = v; }
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& v) { fileName_ = v; }
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(const std::string& v) { initialDir_ = v; }

 private:
  std::string title_;
  std::string filter_;
  int filterIndex_ = 1;
  std::string defaultExt_;
  std::string fileName_;
  std::string initialDir_;
};
