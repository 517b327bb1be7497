// The options dialog: the add-in's settings on the four pages of a tabbed
// notebook, shown from the current settings and written to the settings
// file by Accept.
#pragma once

#include <vcl/Buttons.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>

#include <CDKCtrls.h>
#include <Spin.h>
#include <WBNoteBk.h>

class TIniEditor;

class TfrmOptions : public TForm {
 public:
  VCL_CLASS_INFO
  explicit TfrmOptions(TComponent* AOwner);

  TBitBtn* btnClose = nullptr;
  TBitBtn* btnHelp = nullptr;
  TwbNotebook* notebook = nullptr;
  // Page Hiding.
  TBevel* Bevel1 = nullptr;
  TCDKRotate3DLabel* CDKRotate3DLabel1 = nullptr;
  TCheckBox* cbHideDelphi = nullptr;
  TCheckBox* cbHideInspector = nullptr;
  TRadioGroup* rgSide = nullptr;
  // Page Sound.
  TCDKRotate3DLabel* CDKRotate3DLabel2 = nullptr;
  TBevel* Bevel2 = nullptr;
  TCheckBox* cbUseSounds = nullptr;
  TPanel* pnlFiles = nullptr;
  TLabel* lblIn = nullptr;
  TLabel* lblOut = nullptr;
  TCDKPathEditor* editIn = nullptr;
  TCDKPathEditor* editOut = nullptr;
  // Page Movement.
  TCDKRotate3DLabel* CDKRotate3DLabel3 = nullptr;
  TBevel* Bevel3 = nullptr;
  TCheckBox* cbAnimate = nullptr;
  TPanel* pnlAniOptions = nullptr;
  TLabel* Label1 = nullptr;
  TSpinEdit* editAniCount = nullptr;
  // Page General.
  TBevel* Bevel4 = nullptr;
  TLabel* Label2 = nullptr;
  TCDKRotate3DLabel* CDKRotate3DLabel4 = nullptr;
  TLabel* Label3 = nullptr;
  TSpinEdit* editDelay = nullptr;
  TCheckBox* cbAutoStart = nullptr;
  TCheckBox* cbDisable = nullptr;
  TSpinEdit* editHang = nullptr;

  // The panel's settings component, which Accept writes through, and its
  // delay timer, whose interval the dialog shows. Whoever opens the dialog
  // sets both before showing it.
  TIniEditor* ini = nullptr;
  TTimer* timerWait = nullptr;

  void FormShow(TObject* Sender);
  void cbHideInspectorClick(TObject* Sender);
  void cbUseSoundsClick(TObject* Sender);
  void cbAnimateClick(TObject* Sender);
  void btnCloseClick(TObject* Sender);
  void btnHelpClick(TObject* Sender);

 protected:
  void Loaded() override;
};
