/*
 * Loads the options dialog from CurrentSettings and the delay timer when it is shown. It keeps the
 * side, sound and animation controls visible only while their boxes are ticked. On close it writes
 * each control's value to section Vantorel of the panel's settings file. Nothing here changes
 * CurrentSettings: the panel reads the file back once the dialog is gone, and ReadSettings then
 * mends out-of-range values.
 */
#include "options.h"

#include "EasyINI.h"
#include "settings.h"

namespace {

const char kSection[] = "Vantorel";

TCheckBoxState Ticked(bool on) { return on ? cbChecked : cbUnchecked; }
// A greyed box counts as not ticked.
bool IsTicked(const TCheckBox* box) { return box->State() == cbChecked; }

}  // namespace

// Registers the class of every component the dialog's form streams, so each can be found by name.
TfrmOptions::TfrmOptions(TComponent* AOwner) : TForm(AOwner) {
  RegisterClasses({TfrmOptions::StaticClass(), TBitBtn::StaticClass(), TwbNotebook::StaticClass(),
                   TwbPage::StaticClass(), TBevel::StaticClass(), TCDKRotate3DLabel::StaticClass(),
                   TCheckBox::StaticClass(), TRadioGroup::StaticClass(), TPanel::StaticClass(),
                   TLabel::StaticClass(), TCDKPathEditor::StaticClass(), TSpinEdit::StaticClass()});
}

TClass TfrmOptions::StaticClass() {
  static TClass info = TClassBuilder<TfrmOptions, TForm>("TfrmOptions")
                           .Method("FormShow", &TfrmOptions::FormShow)
                           .Method("cbHideInspectorClick", &TfrmOptions::cbHideInspectorClick)
                           .Method("cbUseSoundsClick", &TfrmOptions::cbUseSoundsClick)
                           .Method("cbAnimateClick", &TfrmOptions::cbAnimateClick)
                           .Method("btnCloseClick", &TfrmOptions::btnCloseClick)
                           .Method("btnHelpClick", &TfrmOptions::btnHelpClick)
                           .Build();
  return info;
}

// Binds each streamed component to its field by name; a field not listed here stays nullptr.
void TfrmOptions::Loaded() {
  TForm::Loaded();
  BindField(btnClose, "btnClose");
  BindField(btnHelp, "btnHelp");
  BindField(notebook, "notebook");
  BindField(Bevel1, "Bevel1");
  BindField(CDKRotate3DLabel1, "CDKRotate3DLabel1");
  BindField(cbHideDelphi, "cbHideDelphi");
  BindField(cbHideInspector, "cbHideInspector");
  BindField(rgSide, "rgSide");
  BindField(CDKRotate3DLabel2, "CDKRotate3DLabel2");
  BindField(Bevel2, "Bevel2");
  BindField(cbUseSounds, "cbUseSounds");
  BindField(pnlFiles, "pnlFiles");
  BindField(lblIn, "lblIn");
  BindField(lblOut, "lblOut");
  BindField(editIn, "editIn");
  BindField(editOut, "editOut");
  BindField(CDKRotate3DLabel3, "CDKRotate3DLabel3");
  BindField(Bevel3, "Bevel3");
  BindField(cbAnimate, "cbAnimate");
  BindField(pnlAniOptions, "pnlAniOptions");
  BindField(Label1, "Label1");
  BindField(editAniCount, "editAniCount");
  BindField(Bevel4, "Bevel4");
  BindField(Label2, "Label2");
  BindField(CDKRotate3DLabel4, "CDKRotate3DLabel4");
  BindField(Label3, "Label3");
  BindField(editDelay, "editDelay");
  BindField(cbAutoStart, "cbAutoStart");
  BindField(cbDisable, "cbDisable");
  BindField(editHang, "editHang");
}

// Setting a box's State runs its click handler when the state changes, so
// the panels and the radio group follow as the boxes are loaded.
void TfrmOptions::FormShow(TObject*) {
  const TCurrentSettings& s = CurrentSettings;
  // A box whose stored state equals the one it was loaded with fires no click, so its panel or
  // radio group keeps the visibility it was designed with.
  cbHideInspector->SetState(Ticked(s.HideInspector));
  rgSide->SetItemIndex(s.InspectorSide);
  cbHideDelphi->SetState(Ticked(s.HideIde));
  // Any animation setting but amSteps shows the box unticked.
  cbAnimate->SetState(Ticked(s.AnimateMoves == amSteps));
  cbUseSounds->SetState(Ticked(s.WindowSounds));
  cbAutoStart->SetState(Ticked(s.UseAutoHide));
  cbDisable->SetState(Ticked(s.DisableOnFocusLoss));
  editIn->SetText(s.MoveInSound);
  editOut->SetText(s.MoveOutSound);
  editAniCount->SetValue(s.AnimateSpeed);
  // ReadSettings leaves the interval at 1000 or less, so the cast to int loses nothing.
  editDelay->SetValue(static_cast<int>(timerWait->Interval()));
  editHang->SetValue(s.HangOutPixels);
}

void TfrmOptions::cbHideInspectorClick(TObject*) { rgSide->SetVisible(IsTicked(cbHideInspector)); }

void TfrmOptions::cbUseSoundsClick(TObject*) { pnlFiles->SetVisible(IsTicked(cbUseSounds)); }

void TfrmOptions::cbAnimateClick(TObject*) { pnlAniOptions->SetVisible(IsTicked(cbAnimate)); }

// In the order the settings file is written in everywhere, so that a new
// file holds its keys in that order. The dialog closes by the button's
// modal result.
void TfrmOptions::btnCloseClick(TObject*) {
  // Only the file changes here. The panel's btnOptionsClick calls ReadSettings once the dialog is
  // freed, and only then does CurrentSettings take these values.
  ini->WriteBool(kSection, "qmHideInspector", IsTicked(cbHideInspector));
  // The index is written as it stands, and ReadSettings keeps its low byte: an index of -1, with
  // nothing chosen, becomes 255, and the inspector then hides at the left edge.
  ini->WriteInt(kSection, "qmSide", rgSide->ItemIndex());
  ini->WriteBool(kSection, "qmHideDelphi", IsTicked(cbHideDelphi));
  ini->WriteBool(kSection, "qmAnimate", IsTicked(cbAnimate));
  ini->WriteBool(kSection, "qmWindowSounds", IsTicked(cbUseSounds));
  ini->WriteBool(kSection, "qmDisableOnFocusLoss", IsTicked(cbDisable));
  ini->WriteStr(kSection, "MoveOutSound", editOut->Text());
  ini->WriteStr(kSection, "MoveInSound", editIn->Text());
  // The spin values go out unchecked, and ReadSettings mends them. A speed outside 2 to 30 becomes
  // 5, a delay over 1000 becomes 200, and a hang-out of 0 becomes 1, while 300 keeps only its low
  // byte, 44.
  ini->WriteInt(kSection, "qmAnimateSpeed", editAniCount->Value());
  ini->WriteInt(kSection, "qmDelay", editDelay->Value());
  ini->WriteInt(kSection, "HangOutPixels", editHang->Value());
  ini->WriteBool(kSection, "qmUseAutoHide", IsTicked(cbAutoStart));
}

void TfrmOptions::btnHelpClick(TObject*) {
  // There is one help topic per notebook page, in page order; a page index outside 0 to 3 jumps
  // nowhere.
  static const char* const kTopics[] = {"Hidden_Button", "Sound_Button", "Movement_Button", "General_Button"};
  const int page = notebook->PageIndex();
  if (page >= 0 && page < 4) Application->HelpJump(kTopics[page]);
}
