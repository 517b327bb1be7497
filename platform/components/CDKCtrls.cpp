/*
 * Three controls, each registered through TClassBuilder: a read-only memo that removes its caret
 * whenever it gains focus, a path editor built from a TEdit and a browse TSpeedButton, and a label
 * drawn in a 3D text style at any angle. In the path editor, LayoutParts places the edit and the
 * button again after each resize, glyph change and show or hide of the button. With
 * SmartShowBrowseButton on, the button shows only while the edit has focus. Edits in the TEdit
 * come out through the editor's OnChange, and Browse writes the chosen file name back through
 * SetText.
 */
#include "CDKCtrls.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
TCDKReadOnlyMemo::TCDKReadOnlyMemo(TComponent* AOwner) : TCustomMemo(AOwner) { SetReadOnly(true); }

// The edit makes its caret as it takes the focus; a text only shown has none.
void TCDKReadOnlyMemo::WMSetFocus(TMessage& m) {
  // Default handling runs first because that is where the caret is made; destroying it afterwards
  // leaves the memo with no caret, while the reverse order would leave one showing.
  TCustomMemo::Dispatch(m);
  DestroyCaret();
}

TClass TCDKReadOnlyMemo::StaticClass() {
  // A function-local static, so the class information is built once, on the first call.
  static TClass info = TClassBuilder<TCDKReadOnlyMemo, TCustomMemo>("TCDKReadOnlyMemo").Build();
  return info;
}

// ---------------------------------------------------------------------------
TCDKPathEditor::TCDKPathEditor(TComponent* AOwner) : TCustomControl(AOwner) {
  FEdit = new TEdit(this);
  FEdit->SetParent(this);
  FEdit->OnChange = TNotifyEvent(this, &TCDKPathEditor::EditChange);
  FEdit->OnEnter = TNotifyEvent(this, &TCDKPathEditor::EditEnter);
  FEdit->OnExit = TNotifyEvent(this, &TCDKPathEditor::EditExit);
  FButton = new TSpeedButton(this);
  FButton->SetParent(this);
  FButton->OnClick = TNotifyEvent(this, &TCDKPathEditor::ButtonClick);
  // A glyph read from a form description comes without its count of
  // images: square images side by side are counted here.
  FButton->Glyph()->OnChange = [this, buttonsOwn = FButton->Glyph()->OnChange](TObject* sender) {
    // The button's own glyph handler was captured before being replaced, and it runs first so a
    // glyph change keeps its usual effect.
    if (buttonsOwn) buttonsOwn(sender);
    const TBitmap* g = FButton->Glyph();
    // For example, a 64×16 glyph counts 4 images and a 48×16 glyph counts 3, while an 80×16 glyph
    // counts 5, outside 1 to 4, so the count is left as it was; the Height check keeps the
    // division by zero from happening.
    if (!g->Empty() && g->Height() > 0 && g->Width() % g->Height() == 0) {
      const int n = g->Width() / g->Height();
      if (n >= 1 && n <= 4) FButton->SetNumGlyphs(n);
    }
    LayoutParts();
  };
  // Both parts exist by now, so the LayoutParts call inside SetBounds gives them their places in
  // the default 145×23 size.
  SetBounds(0, 0, 145, 23);
  UpdateButton();
}

TCDKPathEditor::~TCDKPathEditor() {
  // The parts go with the editor; their events point back at it.
  FButton->Glyph()->OnChange = nullptr;
  FEdit->OnChange = nullptr;
  FEdit->OnEnter = nullptr;
  FEdit->OnExit = nullptr;
}

void TCDKPathEditor::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Keeps Paint's fill of the client area from painting over the edit and the button.
  Params.Style |= WS_CLIPCHILDREN;
}

void TCDKPathEditor::Paint() {
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

// Until FEdit exists the text is kept in text_; after that the edit holds it.
std::string TCDKPathEditor::GetText() const { return FEdit ? FEdit->Text() : text_; }

void TCDKPathEditor::TextChanged() {
  if (FEdit) FEdit->SetText(text_);
}

void TCDKPathEditor::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  LayoutParts();
}

// The button is as wide as the editor is high, or as one image of its
// glyph needs; the field takes the rest.
void TCDKPathEditor::LayoutParts() {
  // Returns early when either part has not been made yet.
  if (!FEdit || !FButton) return;
  int bw = 0;
  if (FButton->Visible()) {
    const TBitmap* g = FButton->Glyph();
    // NumGlyphs is raised to at least 1 so the division cannot be by zero. With height 23 and a
    // 64-wide glyph of 4 images, glyphW is 16 and 16+6 is 22, so bw is max(23, 22) = 23, capped at
    // the width of 145, which leaves the edit 122 wide. A hidden button gives bw 0, and the edit
    // then takes the full width.
    const int glyphW = g->Empty() ? 0 : g->Width() / std::max(1, FButton->NumGlyphs());
    bw = std::min(Width(), std::max(Height(), glyphW + 6));
  }
  FEdit->SetBounds(0, 0, Width() - bw, Height());
  FButton->SetBounds(Width() - bw, 0, bw, Height());
}

void TCDKPathEditor::SetSmartShowBrowseButton(bool Value) {
  FSmartShowBrowseButton = Value;
  UpdateButton();
}

void TCDKPathEditor::UpdateButton() {
  // With smart show off the button is always visible; with it on, the button shows only while the
  // edit is focused, and EditEnter and EditExit check this again.
  FButton->SetVisible(!FSmartShowBrowseButton || FEdit->Focused());
  LayoutParts();
}

void TCDKPathEditor::EditEnter(TObject*) { UpdateButton(); }
void TCDKPathEditor::EditExit(TObject*) { UpdateButton(); }

void TCDKPathEditor::EditChange(TObject*) {
  // Passes the edit's change on with the path editor, not the TEdit, as the sender.
  if (OnChange) OnChange(this);
}

void TCDKPathEditor::ButtonClick(TObject*) { Browse(); }

// The dialog starts from the editor's properties. Cancel returns false and leaves Text alone;
// otherwise the chosen name becomes Text and so goes into the edit, while FFileName is not
// changed.
bool TCDKPathEditor::Browse() {
  TOpenDialog dialog(nullptr);
  dialog.SetTitle(FTitle);
  dialog.SetFilter(FFilter);
  dialog.SetFilterIndex(FFilterIndex);
  dialog.SetDefaultExt(FDefaultExt);
  dialog.SetFileName(FFileName);
  if (!dialog.Execute()) return false;
  SetText(dialog.FileName());
  return true;
}

TClass TCDKPathEditor::StaticClass() {
  // FilterIndex defaults to 1 and SmartShowBrowseButton to true.
  static TClass info =
      TClassBuilder<TCDKPathEditor, TCustomControl>("TCDKPathEditor")
          .Property("BrowseGlyph", &TCDKPathEditor::BrowseGlyph, &TCDKPathEditor::SetBrowseGlyph)
          .Property("DefaultExt", &TCDKPathEditor::DefaultExt, &TCDKPathEditor::SetDefaultExt)
          .Property("FileName", &TCDKPathEditor::FileName, &TCDKPathEditor::SetFileName)
          .Property("Filter", &TCDKPathEditor::Filter, &TCDKPathEditor::SetFilter)
          .Property("FilterIndex", &TCDKPathEditor::FilterIndex, &TCDKPathEditor::SetFilterIndex)
          .Default(1)
          .Property("SmartShowBrowseButton", &TCDKPathEditor::SmartShowBrowseButton,
                    &TCDKPathEditor::SetSmartShowBrowseButton)
          .Default(true)
          .Property("Text", &TCDKPathEditor::Text, &TCDKPathEditor::SetText)
          .Property("Title", &TCDKPathEditor::Title, &TCDKPathEditor::SetTitle)
          .Event("OnChange", &TCDKPathEditor::OnChange)
          .Build();
  return info;
}

// ---------------------------------------------------------------------------
TCDKRotate3DLabel::TCDKRotate3DLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // Marked opaque because Paint fills the whole client rect before drawing.
  ControlStyle().Include(csOpaque);
  SetBounds(0, 0, 65, 17);
}

void TCDKRotate3DLabel::SetRotation(int Value) {
  // Brings any value into 0 to 359: -90 % 360 is -90, which becomes 270, and 450 becomes 90. An
  // unchanged value causes no repaint.
  Value %= 360;
  if (Value < 0) Value += 360;
  if (Value == FRotation) return;
  FRotation = Value;
  Invalidate();
}

void TCDKRotate3DLabel::SetTextStyle(TTextStyle Value) {
  if (Value == FTextStyle) return;
  FTextStyle = Value;
  Invalidate();
}

void TCDKRotate3DLabel::Paint() {
  TCanvas* c = Canvas();
  const TRect r = ClientRect();
  c->Brush()->SetColor(Color());
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(r);
  c->Brush()->SetStyle(bsClear);
  c->Font()->Assign(Font());
  const std::string text = GetText();
  // When not turned, the text is drawn left-aligned on one line in the client rect, with prefixes
  // not interpreted.
  if (FRotation == 0) {
    DrawText3D(c, r, text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, FTextStyle, Font()->Color());
    return;
  }
  // The same font turned; the text's box is centred in the label.
  LOGFONTA lf{};
  // Copies the current font's LOGFONT; escapement and orientation are in tenths of a degree, so a
  // rotation of 90 gives 900.
  GetObjectA(Font()->Handle(), sizeof lf, &lf);
  lf.lfEscapement = lf.lfOrientation = FRotation * 10;
  HFONT turned = CreateFontIndirectA(&lf);
  HDC dc = c->Handle();
  // Selects the old font back and deletes the turned one as the scope ends.
  struct Restore {
    HDC dc;
    HGDIOBJ old;
    HFONT font;
    ~Restore() {
      SelectObject(dc, old);
      DeleteObject(font);
    }
  } restore{dc, SelectObject(dc, turned), turned};
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  const double a = FRotation * 3.14159265358979323846 / 180.0;
  // Where the box's centre goes when the text turns about its origin.
  const double cx = size.cx / 2.0 * std::cos(a) + size.cy / 2.0 * std::sin(a);
  const double cy = -size.cx / 2.0 * std::sin(a) + size.cy / 2.0 * std::cos(a);
  const int x = static_cast<int>(std::lround(r.Width() / 2.0 - cx));
  const int y = static_cast<int>(std::lround(r.Height() / 2.0 - cy));
  TextOut3D(c, x, y, text, FTextStyle, Font()->Color());
}

TClass TCDKRotate3DLabel::StaticClass() {
  // Rotation defaults to 0 and TextStyle to tsRaised.
  static TClass info = TClassBuilder<TCDKRotate3DLabel, TGraphicControl>("TCDKRotate3DLabel")
                           .Property("Rotation", &TCDKRotate3DLabel::Rotation, &TCDKRotate3DLabel::SetRotation)
                           .Default(0)
                           .Property("TextStyle", &TCDKRotate3DLabel::TextStyle,
                                     &TCDKRotate3DLabel::SetTextStyle)
                           .Default(tsRaised)
                           .Build();
  return info;
}
