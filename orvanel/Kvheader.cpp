/*
 * Implements a header bar of sections whose captions and widths are kept in a TStrings subclass
 * that owns one heap section per caption. Each section gets its width from its caption's text
 * extent, and the list streams itself as "NUL width NUL caption" strings. The header paints the
 * sections from left to right, and the last section stretches to the client edge. Dragging a
 * border depends on the order of messages: WM_NCHITTEST records the pointer, WM_SETCURSOR finds
 * the border near it and sets FSizing, MouseDown captures the mouse, MouseMove resizes and raises
 * OnSizing, and MouseUp releases the capture and raises OnSized. MouseDown also enables the items
 * of the header's popup menu and records the section that was clicked.
 */
#include "Kvheader.h"

#include <vcl/Forms.h>

#include <windowsx.h>

#include <cstdint>
#include <cstdlib>

namespace {

const char kListIndexError[] = "List index out of bounds";
const int kNoHeaderWidth = 75;   // new sections without a header, unreadable widths
const int kBorderSlop = 4;       // the pointer is on a border when nearer than this
// Drag positions snap to multiples of kDragStep. kMinWidth is the narrowest width that a drag or
// ArrangeHeader leaves a section.
const int kDragStep = 10;
const int kMinWidth = 30;

// Width of a stored "NUL width NUL caption" string's number: decimal, with
// the sign a narrowed section's width can carry, within 32 bits; else 75.
int ParseWidth(const std::string& S) {
  size_t i = (!S.empty() && (S[0] == '-' || S[0] == '+')) ? 1 : 0;
  // An empty string, or a sign with no digits after it, counts as unreadable.
  if (i >= S.size()) return kNoHeaderWidth;
  long long v = 0;
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return kNoHeaderWidth;
    v = v * 10 + (S[i] - '0');
    // The cap of 2^31 keeps "-2147483648" readable and stops the accumulation before it can
    // overflow.
    if (v > 2147483648LL) return kNoHeaderWidth;
  }
  if (S[0] == '-') v = -v;
  // A positive value of 2147483648 passes the loop but does not fit, so it falls back to 75.
  if (v > INT32_MAX) return kNoHeaderWidth;
  return static_cast<int>(v);
}

}  // namespace

// ---------------------------------------------------------------------------
TClass TKvHeaderStrings::StaticClass() {
  static TClass info = TClassBuilder<TKvHeaderStrings, TStrings>("TKvHeaderStrings").Build();
  return info;
}

TKvHeaderStrings::~TKvHeaderStrings() = default;

TKvHeaderSection* TKvHeaderStrings::Section(int Index) const {
  // Every indexed accessor goes through here, so any index outside 0..Count-1 raises EListError.
  if (Index < 0 || Index >= static_cast<int>(FList.size())) throw EListError(kListIndexError);
  return FList[static_cast<size_t>(Index)].get();
}

int TKvHeaderStrings::NewWidth(const std::string& S) const {
  if (!FHeader) return kNoHeaderWidth;
  // Measured with the header's font, as the header draws its captions.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FHeader->Font()->Handle());
  SIZE size{};
  GetTextExtentPoint32A(dc, S.c_str(), static_cast<int>(S.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx + 8;
}

void TKvHeaderStrings::Changed() {
  if (FHeader) FHeader->Invalidate();
}

std::string TKvHeaderStrings::Get(int Index) const { return Section(Index)->Text; }

int TKvHeaderStrings::GetCount() const { return static_cast<int>(FList.size()); }

TObject* TKvHeaderStrings::GetObject(int Index) const { return Section(Index)->ObjectValue; }

int TKvHeaderStrings::Width(int Index) const { return Section(Index)->Width; }

void TKvHeaderStrings::SetWidth(int Index, int Value) { Section(Index)->Width = Value; }

void TKvHeaderStrings::Put(int Index, const std::string& S) {
  TKvHeaderSection* old = Section(Index);
  // The section is replaced rather than edited. It keeps its object but gets a width measured from
  // the new caption.
  FList[static_cast<size_t>(Index)] = std::make_unique<TKvHeaderSection>(old->ObjectValue, NewWidth(S), S);
  Changed();
}

void TKvHeaderStrings::PutObject(int Index, TObject* AObject) {
  Section(Index)->ObjectValue = AObject;
  Changed();
}

void TKvHeaderStrings::SetUpdateState(bool Updating) {
  if (!FHeader || !FHeader->HandleAllocated()) return;
  // Redrawing is switched off while an update is under way, and one Refresh repaints the header at
  // the end.
  SendMessageA(FHeader->Handle(), WM_SETREDRAW, Updating ? 0 : 1, 0);
  if (!Updating) FHeader->Refresh();
}

void TKvHeaderStrings::Clear() { FList.clear(); }

void TKvHeaderStrings::Delete(int Index) {
  Section(Index);  // raises for an index out of range
  FList.erase(FList.begin() + Index);
  Changed();
}

void TKvHeaderStrings::Insert(int Index, const std::string& S) {
  // An index equal to Count is allowed and appends the section.
  if (Index < 0 || Index > static_cast<int>(FList.size())) throw EListError(kListIndexError);
  FList.insert(FList.begin() + Index, std::make_unique<TKvHeaderSection>(nullptr, NewWidth(S), S));
  Changed();
}

void TKvHeaderStrings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TStrings*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  // For example, if the current sections are A, B, C and the source is B, D, C, the first pass
  // removes A. In the second pass B and C match in order and keep their widths and objects, while
  // D is measured as a new section.
  const TUpdateLock update(this);
  // Sections whose captions the source does not have go first.
  for (int i = static_cast<int>(FList.size()) - 1; i >= 0; --i) {
    bool kept = false;
    for (int j = 0; j < source->Count() && !kept; ++j) kept = source->Strings(j) == FList[i]->Text;
    if (!kept) FList.erase(FList.begin() + i);
  }
  // Captions that stay in the same order keep their width and object.
  std::vector<std::unique_ptr<TKvHeaderSection>> fresh;
  size_t k = 0;
  for (int j = 0; j < source->Count(); ++j) {
    std::string s = source->Strings(j);
    if (k < FList.size() && FList[k]->Text == s) {
      fresh.push_back(std::make_unique<TKvHeaderSection>(FList[k]->ObjectValue, FList[k]->Width, s));
      ++k;
    } else {
      fresh.push_back(std::make_unique<TKvHeaderSection>(source->Objects(j), NewWidth(s), s));
    }
  }
  FList = std::move(fresh);
  Changed();
}

void TKvHeaderStrings::DefineProperties(TFiler* Filer) {
  // A plain list of strings is read too; it is never written.
  if (dynamic_cast<TReader*>(Filer)) TStrings::DefineProperties(Filer);
  // The "Sections" property is written only when there is at least one section.
  Filer->DefineProperty(
      "Sections", [this](TReader* Reader) { ReadSections(Reader); },
      [this](TWriter* Writer) { WriteSections(Writer); }, GetCount() > 0);
}

void TKvHeaderStrings::ReadSections(TReader* Reader) {
  Reader->ReadListBegin();
  Clear();
  while (!Reader->EndOfList()) {
    std::string s = Reader->ReadString();
    auto section = std::make_unique<TKvHeaderSection>(nullptr, kNoHeaderWidth, s);
    // A string that does not start with NUL is a plain caption with width 75. For "\0" "120" "\0"
    // "Name" the width is 120 and the caption is "Name". With only the leading NUL, the whole rest
    // is read as the width and the caption is empty.
    if (!s.empty() && s[0] == '\0') {
      size_t second = s.find('\0', 1);
      if (second == std::string::npos) {
        section->Width = ParseWidth(s.substr(1));
        section->Text.clear();
      } else {
        section->Width = ParseWidth(s.substr(1, second - 1));
        section->Text = s.substr(second + 1);
      }
    }
    FList.push_back(std::move(section));
  }
  Reader->ReadListEnd();
}

void TKvHeaderStrings::WriteSections(TWriter* Writer) {
  Writer->WriteListBegin();
  for (const auto& s : FList) {
    // Every section is written in the NUL form, including a negative width with its sign, which
    // ParseWidth accepts on reading.
    std::string item(1, '\0');
    item += std::to_string(s->Width);
    item += '\0';
    item += s->Text;
    Writer->WriteString(item);
  }
  Writer->WriteListEnd();
}

// ---------------------------------------------------------------------------
TClass TKvHeader::StaticClass() {
  // The published properties are registered here with their stream defaults. PopUpIndex is
  // read-only and never stored, and ArrangeHeader is registered as a method.
  static TClass info =
      TClassBuilder<TKvHeader, TCustomControl>("TKvHeader")
          .Property("Align", &TKvHeader::Align, &TKvHeader::SetAlign).Default(alNone)
          .Property("AllowResize", &TKvHeader::AllowResize, &TKvHeader::SetAllowResize).Default(true)
          .Property("BorderStyle", &TKvHeader::BorderStyle, &TKvHeader::SetBorderStyle).Default(bsSingle)
          .Property("Enabled", &TKvHeader::Enabled, &TKvHeader::SetEnabled).Default(true)
          .Property("Font", &TKvHeader::Font, &TKvHeader::SetFont)
          .Property("ParentFont", &TKvHeader::ParentFont, &TKvHeader::SetParentFont).Default(true)
          .Property("ParentShowHint", &TKvHeader::ParentShowHint, &TKvHeader::SetParentShowHint).Default(true)
          .Property("PopupMenu", &TKvHeader::PopupMenu, &TKvHeader::SetPopupMenu)
          .Property("Sections", &TKvHeader::Sections, &TKvHeader::SetSections)
          .Property("ShowHint", &TKvHeader::ShowHint, &TKvHeader::SetShowHint)
          .Property("TabOrder", &TKvHeader::TabOrder, &TKvHeader::SetTabOrder).Default(-1)
          .Property("TabStop", &TKvHeader::TabStop, &TKvHeader::SetTabStop).Default(false)
          .Property("Visible", &TKvHeader::Visible, &TKvHeader::SetVisible).Default(true)
          .Event("OnSizing", &TKvHeader::OnSizing)
          .Event("OnSized", &TKvHeader::OnSized)
          .Property("HeaderPopUpMenu", &TKvHeader::HeaderPopUpMenu, &TKvHeader::SetHeaderPopUpMenu)
          .Property("PopUpIndex", &TKvHeader::PopUpIndex).Stored(false)
          .Method("ArrangeHeader", &TKvHeader::ArrangeHeader)
          .Build();
  return info;
}

// The section list exists before anything else runs, so that no call made
// while the control is being set up meets a header without one.
TKvHeader::TKvHeader(TComponent* AOwner)
    : TCustomControl(AOwner), FSections(std::make_unique<TKvHeaderStrings>(this)) {
  // Paint fills every pixel of the client area, so csOpaque spares the background erase. The
  // default size is 250x25 at the current position.
  ControlStyle() << csOpaque << csDesignInteractive;
  SetBounds(Left(), Top(), 250, 25);
}

TKvHeader::~TKvHeader() {
  if (FSections) FSections->Clear();
  FSections.reset();
}

void TKvHeader::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // The style is fixed when the window is created, which is why SetBorderStyle recreates the
  // window when a handle exists.
  if (FBorderStyle == bsSingle) Params.Style |= WS_BORDER;
}

void TKvHeader::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TKvHeader::SetHeaderPopUpMenu(TPopupMenu* Value) {
  FHeaderPopUpMenu = Value;
  // FreeNotification makes sure Notification clears the pointer when the menu is destroyed.
  if (Value) Value->FreeNotification(this);
}

void TKvHeader::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FHeaderPopUpMenu) FHeaderPopUpMenu = nullptr;
}

int TKvHeader::RightEnd(int I) const {
  int sum = 0;
  for (int k = 0; k <= I; ++k) sum += FSections->Width(k);
  return sum;
}

int TKvHeader::SectionWidth(int I) {
  int count = FSections->Count();
  // With count 1, RightEnd(-1) is 0 and the only section takes the whole client width. With a
  // client width of 200 and stored widths 80, 60, 100, the last section is 200 - 140 = 60.
  if (I == count - 1 && I >= 0) return ClientWidth() - RightEnd(count - 2);
  if (I >= 0 && I < count - 1) return FSections->Width(I);
  return 0;
}

void TKvHeader::SetSectionWidth(int I, int W) {
  if (I < 0) return;
  FSections->SetWidth(I, W);
  Invalidate();
}

void TKvHeader::ClearSections() { FSections->Clear(); }

void TKvHeader::ArrangeHeader() {
  int count = FSections->Count();
  // Each pass narrows every section wider than 30 by one pixel. With a client width of 202 and
  // widths 120 and 100, ten passes give 110 and 90, which sum to 200. The loop stops early when no
  // section can shrink any further.
  while (RightEnd(count - 1) > ClientWidth() - 2) {
    bool shrunk = false;
    for (int i = 0; i < count; ++i) {
      int w = FSections->Width(i);
      if (w > kMinWidth) {
        FSections->SetWidth(i, w - 1);
        shrunk = true;
      }
    }
    if (!shrunk) break;
  }
  Invalidate();
}

void TKvHeader::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(clBtnFace);
  const int width = ClientWidth();
  const int height = ClientHeight();
  const int textTop = (height - canvas->TextHeight("T")) / 2;
  const int count = FSections->Count();
  TRect r(0, 0, 0, height);
  // The condition i == 0 draws one empty raised cell when there are no sections. The last section,
  // or any section ending within 2 pixels of the edge, is stretched to the client width, and the
  // loop ends there. Sections after it are not drawn.
  for (int i = 0; i == 0 || i < count; ++i) {
    r.left = r.right;
    r.right = r.left + (i < count ? FSections->Width(i) : 0);
    if (width - r.right < 2 || i >= count - 1) r.right = width;
    TRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    canvas->TextRect(inner, r.left + 3, textTop, i < count ? FSections->Get(i) : std::string());
    RECT edge = r;
    DrawEdge(canvas->Handle(), &edge, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
    DrawEdge(canvas->Handle(), &edge, BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM);
    if (r.right == width) break;
  }
}

void TKvHeader::WMNCHitTest(TMessage& Message) {
  TCustomControl::Dispatch(Message);
  // WM_SETCURSOR carries no position, so the screen point from the hit test is kept for it.
  FHit = TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
}

void TKvHeader::WMSetCursor(TMessage& Message) {
  FSizingSection = 0;
  TPoint p = ScreenToClient(FHit);
  bool found = false;
  const int count = FSections->Count();
  // The low word of lParam is the hit-test code, and only the client area is checked. For each
  // border between sections, a pointer within 3 pixels of it selects the section to the left, and
  // FGrabOffset is the border's distance from the pointer.
  if (LOWORD(Message.LParam) == HTCLIENT && count >= 2) {
    int border = 0;
    for (int i = 0; i <= count - 2; ++i) {
      border += FSections->Width(i);
      FGrabOffset = border - p.x;
      if (std::abs(border - p.x) < kBorderSlop) {
        FSizingSection = i;
        found = true;
        break;
      }
    }
  }
  // Resizing is always allowed in the designer, whatever AllowResize is.
  FSizing = found && (FAllowResize || ComponentState().Contains(csDesigning));
  if (FSizing) {
    ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    // A result of 1 tells Windows the cursor has been set, so the default arrow is not set over
    // it.
    Message.Result = 1;
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TKvHeader::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  const bool designing = ComponentState().Contains(csDesigning);
  // The capture is what lets MouseMove act on the drag.
  if (FSizing && (Button == mbLeft || (Button == mbRight && designing))) ::SetCapture(Handle());
  if (designing && Button == mbRight) return;
  if (!FHeaderPopUpMenu) return;

  const int count = FSections->Count();
  TMenuItem* items = FHeaderPopUpMenu->Items();
  for (int i = 0; i < items->Count(); ++i) {
    TMenuItem* item = items->Items(i);
    // Items captioned "Insert" or "Append" enable only those subitems whose caption is not already
    // a section. Every other item is enabled only while more than one section exists, so the last
    // section cannot be removed.
    if (item->Caption() == "Insert" || item->Caption() == "Append") {
      for (int j = 0; j < item->Count(); ++j) {
        TMenuItem* sub = item->Items(j);
        sub->SetEnabled(FSections->IndexOf(sub->Caption()) < 0);
      }
    } else {
      item->SetEnabled(count > 1);
    }
  }

  FPopUpIndex = -1;
  for (int i = 0; i < count; ++i) {
    // The clicked section is the first one whose stored right end lies past X. A click beyond all
    // the stored widths counts as the last section.
    if (RightEnd(i) > X) {
      FPopUpIndex = i;
      break;
    }
  }
  if (FPopUpIndex < 0 && count > 0) FPopUpIndex = count - 1;

  if (Button == mbRight) {
    TPoint p = ClientToScreen(TPoint(X, Y));
    FHeaderPopUpMenu->Popup(p.x, p.y);
  }
}

void TKvHeader::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FSizing || !HandleAllocated() || GetCapture() != Handle()) return;
  const int s = FSizingSection;
  if (s < 0 || s >= FSections->Count() - 1) return;
  // For example, with widths 80 and 60 and the second border grabbed at x 142, FGrabOffset is -2.
  // Dragging to x 187 snaps to 180, which gives a width of 180 - 2 - 80 = 98.
  X = (X / kDragStep) * kDragStep;
  // Not past the right edge, and not left of the dragged section's own start.
  const int left = s > 0 ? RightEnd(s - 1) : 0;
  if (X > ClientWidth() - 2) X = ClientWidth() - 2;
  if (X < left + 2) X = left + 2;
  int w = X + FGrabOffset - left;
  if (w < kMinWidth) w = kMinWidth;
  FSections->SetWidth(s, w);
  const int last = SectionWidth(FSections->Count() - 1);
  // If the stretched last section would fall under 30 pixels, the dragged section gives back the
  // shortfall. With a client width of 250, widths 80 and 158 leave 12 for the last section, so the
  // dragged section is reduced to 140.
  if (last < kMinWidth) FSections->SetWidth(s, w - (kMinWidth - last));
  Refresh();
  Sizing(s, FSections->Width(s));
}

void TKvHeader::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FSizing) {
    // OnSized receives the stored width, which may differ from the painted width of a stretched
    // last section.
    ReleaseCapture();
    FSizing = false;
    // The sections may have changed since the border was found.
    if (FSizingSection < FSections->Count()) Sized(FSizingSection, FSections->Width(FSizingSection));
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TKvHeader::Sizing(int ASection, int AWidth) {
  if (OnSizing) OnSizing(this, ASection, AWidth);
}

void TKvHeader::Sized(int ASection, int AWidth) {
  if (OnSized) OnSized(this, ASection, AWidth);
  // A width changed in the form designer changes the form.
  if (ComponentState().Contains(csDesigning))
    if (auto* form = dynamic_cast<TForm*>(GetParentForm()))
      if (TFormDesigner* designer = form->Designer()) designer->Modified();
}
