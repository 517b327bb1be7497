#include "Kvheader.h"

#include <vcl/Forms.h>

#include <windowsx.h>

#include <cstdint>
#include <cstdlib>

namespace {

const char kListIndexError[] = "List index out of bounds";
const int kNoHeaderWidth = 75;   // new sections without a header, unreadable widths
const int kBorderSlop = 4;       // the pointer is on a border when nearer than this
const int kDragStep = 10;
const int kMinWidth = 30;

// Width of a stored "NUL width NUL caption" string's number: decimal, with
// the sign a narrowed section's width can carry, within 32 bits; else 75.
int ParseWidth(const std::string& S) {
  size_t i = (!S.empty() && (S[0] == '-' || S[0] == '+')) ? 1 : 0;
  if (i >= S.size()) return kNoHeaderWidth;
  long long v = 0;
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return kNoHeaderWidth;
    v = v * 10 + (S[i] - '0');
    if (v > 2147483648LL) return kNoHeaderWidth;
  }
  if (S[0] == '-') v = -v;
  if (v > INT32_MAX) return kNoHeaderWidth;
  return static_cast<int>(v);
}

}  // namespace

// ---------------------------------------------------------------------------
TClass TKvHeaderStrings::StaticClass() {
  static TClass info = TClassBuilder<TKvHeaderStrings, TStrings>("TKvHeaderStrings").Build();
  return info;
}

TKvHeaderStrings::~TKvHeaderStrings() {
  for (TKvHeaderSection* s : list_) delete s;
  list_.clear();
}

TKvHeaderSection* TKvHeaderStrings::Section(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(list_.size())) throw EListError(kListIndexError);
  return list_[static_cast<size_t>(Index)];
}

int TKvHeaderStrings::NewWidth(const std::string& S) const {
  if (!header_) return kNoHeaderWidth;
  // Measured with the header's font, as the header draws its captions.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, header_->Font()->Handle());
  SIZE size{};
  GetTextExtentPoint32A(dc, S.c_str(), static_cast<int>(S.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx + 8;
}

void TKvHeaderStrings::Changed() {
  if (header_) header_->Invalidate();
}

std::string TKvHeaderStrings::Get(int Index) const { return Section(Index)->Text; }

int TKvHeaderStrings::GetCount() const { return static_cast<int>(list_.size()); }

TObject* TKvHeaderStrings::GetObject(int Index) const { return Section(Index)->ObjectValue; }

int TKvHeaderStrings::Width(int Index) const { return Section(Index)->Width; }

void TKvHeaderStrings::SetWidth(int Index, int Value) { Section(Index)->Width = Value; }

void TKvHeaderStrings::Put(int Index, const std::string& S) {
  TKvHeaderSection* old = Section(Index);
  auto* fresh = new TKvHeaderSection{old->ObjectValue, NewWidth(S), S};
  list_[static_cast<size_t>(Index)] = fresh;
  delete old;
  Changed();
}

void TKvHeaderStrings::PutObject(int Index, TObject* AObject) {
  Section(Index)->ObjectValue = AObject;
  Changed();
}

void TKvHeaderStrings::SetUpdateState(bool Updating) {
  if (!header_ || !header_->HandleAllocated()) return;
  SendMessageA(header_->Handle(), WM_SETREDRAW, Updating ? 0 : 1, 0);
  if (!Updating) header_->Refresh();
}

void TKvHeaderStrings::Clear() {
  for (TKvHeaderSection* s : list_) delete s;
  list_.clear();
}

void TKvHeaderStrings::Delete(int Index) {
  delete Section(Index);
  list_.erase(list_.begin() + Index);
  Changed();
}

void TKvHeaderStrings::Insert(int Index, const std::string& S) {
  if (Index < 0 || Index > static_cast<int>(list_.size())) throw EListError(kListIndexError);
  auto* s = new TKvHeaderSection{nullptr, NewWidth(S), S};
  list_.insert(list_.begin() + Index, s);
  Changed();
}

void TKvHeaderStrings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TStrings*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  const TUpdateLock update(this);
  // Sections whose captions the source does not have go first.
  for (int i = static_cast<int>(list_.size()) - 1; i >= 0; --i) {
    bool kept = false;
    for (int j = 0; j < source->Count() && !kept; ++j) kept = source->Strings(j) == list_[i]->Text;
    if (!kept) {
      delete list_[i];
      list_.erase(list_.begin() + i);
    }
  }
  // Captions that stay in the same order keep their width and object.
  std::vector<TKvHeaderSection*> fresh;
  try {
    size_t k = 0;
    for (int j = 0; j < source->Count(); ++j) {
      std::string s = source->Strings(j);
      if (k < list_.size() && list_[k]->Text == s) {
        fresh.push_back(new TKvHeaderSection{list_[k]->ObjectValue, list_[k]->Width, s});
        ++k;
      } else {
        fresh.push_back(new TKvHeaderSection{source->Objects(j), NewWidth(s), s});
      }
    }
  } catch (...) {
    for (TKvHeaderSection* s : fresh) delete s;
    throw;
  }
  for (TKvHeaderSection* s : list_) delete s;
  list_ = std::move(fresh);
  Changed();
}

void TKvHeaderStrings::DefineProperties(TFiler* Filer) {
  // A plain list of strings is read too; it is never written.
  if (dynamic_cast<TReader*>(Filer)) TStrings::DefineProperties(Filer);
  Filer->DefineProperty(
      "Sections", [this](TReader* Reader) { ReadSections(Reader); },
      [this](TWriter* Writer) { WriteSections(Writer); }, GetCount() > 0);
}

void TKvHeaderStrings::ReadSections(TReader* Reader) {
  Reader->ReadListBegin();
  Clear();
  while (!Reader->EndOfList()) {
    std::string s = Reader->ReadString();
    auto* section = new TKvHeaderSection{nullptr, kNoHeaderWidth, s};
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
    list_.push_back(section);
  }
  Reader->ReadListEnd();
}

void TKvHeaderStrings::WriteSections(TWriter* Writer) {
  Writer->WriteListBegin();
  for (const TKvHeaderSection* s : list_) {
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
    : TCustomControl(AOwner), sections_(std::make_unique<TKvHeaderStrings>(this)) {
  ControlStyle() << csOpaque << csDesignInteractive;
  SetBounds(Left(), Top(), 250, 25);
}

TKvHeader::~TKvHeader() {
  if (sections_) sections_->Clear();
  sections_.reset();
}

void TKvHeader::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (borderStyle_ == bsSingle) Params.Style |= WS_BORDER;
}

void TKvHeader::SetBorderStyle(TBorderStyle Value) {
  if (Value == borderStyle_) return;
  borderStyle_ = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TKvHeader::SetHeaderPopUpMenu(TPopupMenu* Value) {
  headerPopUpMenu_ = Value;
  if (Value) Value->FreeNotification(this);
}

void TKvHeader::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == headerPopUpMenu_) headerPopUpMenu_ = nullptr;
}

int TKvHeader::RightEnd(int I) const {
  int sum = 0;
  for (int k = 0; k <= I; ++k) sum += sections_->Width(k);
  return sum;
}

int TKvHeader::SectionWidth(int I) {
  int count = sections_->Count();
  if (I == count - 1 && I >= 0) return ClientWidth() - RightEnd(count - 2);
  if (I >= 0 && I < count - 1) return sections_->Width(I);
  return 0;
}

void TKvHeader::SetSectionWidth(int I, int W) {
  if (I < 0) return;
  sections_->SetWidth(I, W);
  Invalidate();
}

void TKvHeader::ClearSections() { sections_->Clear(); }

void TKvHeader::ArrangeHeader() {
  int count = sections_->Count();
  while (RightEnd(count - 1) > ClientWidth() - 2) {
    bool shrunk = false;
    for (int i = 0; i < count; ++i) {
      int w = sections_->Width(i);
      if (w > kMinWidth) {
        sections_->SetWidth(i, w - 1);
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
  const int count = sections_->Count();
  TRect r(0, 0, 0, height);
  for (int i = 0; i == 0 || i < count; ++i) {
    r.left = r.right;
    r.right = r.left + (i < count ? sections_->Width(i) : 0);
    if (width - r.right < 2 || i >= count - 1) r.right = width;
    TRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    canvas->TextRect(inner, r.left + 3, textTop, i < count ? sections_->Get(i) : std::string());
    RECT edge = r;
    DrawEdge(canvas->Handle(), &edge, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
    DrawEdge(canvas->Handle(), &edge, BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM);
    if (r.right == width) break;
  }
}

void TKvHeader::WMNCHitTest(TMessage& Message) {
  TCustomControl::Dispatch(Message);
  hit_ = TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
}

void TKvHeader::WMSetCursor(TMessage& Message) {
  sizingSection_ = 0;
  TPoint p = ScreenToClient(hit_);
  bool found = false;
  const int count = sections_->Count();
  if (LOWORD(Message.LParam) == HTCLIENT && count >= 2) {
    int border = 0;
    for (int i = 0; i <= count - 2; ++i) {
      border += sections_->Width(i);
      grabOffset_ = border - p.x;
      if (std::abs(border - p.x) < kBorderSlop) {
        sizingSection_ = i;
        found = true;
        break;
      }
    }
  }
  sizing_ = found && (allowResize_ || ComponentState().Contains(csDesigning));
  if (sizing_) {
    ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    Message.Result = 1;
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TKvHeader::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  const bool designing = ComponentState().Contains(csDesigning);
  if (sizing_ && (Button == mbLeft || (Button == mbRight && designing))) ::SetCapture(Handle());
  if (designing && Button == mbRight) return;
  if (!headerPopUpMenu_) return;

  const int count = sections_->Count();
  TMenuItem* items = headerPopUpMenu_->Items();
  for (int i = 0; i < items->Count(); ++i) {
    TMenuItem* item = items->Items(i);
    if (item->Caption() == "Insert" || item->Caption() == "Append") {
      for (int j = 0; j < item->Count(); ++j) {
        TMenuItem* sub = item->Items(j);
        sub->SetEnabled(sections_->IndexOf(sub->Caption()) < 0);
      }
    } else {
      item->SetEnabled(count > 1);
    }
  }

  popUpIndex_ = -1;
  for (int i = 0; i < count; ++i) {
    if (RightEnd(i) > X) {
      popUpIndex_ = i;
      break;
    }
  }
  if (popUpIndex_ < 0 && count > 0) popUpIndex_ = count - 1;

  if (Button == mbRight) {
    TPoint p = ClientToScreen(TPoint(X, Y));
    headerPopUpMenu_->Popup(p.x, p.y);
  }
}

void TKvHeader::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!sizing_ || !HandleAllocated() || GetCapture() != Handle()) return;
  const int s = sizingSection_;
  if (s < 0 || s >= sections_->Count() - 1) return;
  X = (X / kDragStep) * kDragStep;
  // Not past the right edge, and not left of the dragged section's own start.
  const int left = s > 0 ? RightEnd(s - 1) : 0;
  if (X > ClientWidth() - 2) X = ClientWidth() - 2;
  if (X < left + 2) X = left + 2;
  int w = X + grabOffset_ - left;
  if (w < kMinWidth) w = kMinWidth;
  sections_->SetWidth(s, w);
  const int last = SectionWidth(sections_->Count() - 1);
  if (last < kMinWidth) sections_->SetWidth(s, w - (kMinWidth - last));
  Refresh();
  Sizing(s, sections_->Width(s));
}

void TKvHeader::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (sizing_) {
    ReleaseCapture();
    sizing_ = false;
    // The sections may have changed since the border was found.
    if (sizingSection_ < sections_->Count()) Sized(sizingSection_, sections_->Width(sizingSection_));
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
