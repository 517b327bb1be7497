// The notebook's pages: the page class, the string list of captions that
// every addition, renaming, removal and reordering goes through, and the
// queries and repairs of the page states.
#include "WBNoteBk.h"

#include <vcl/Dialogs.h>
#include <vcl/Forms.h>
#include <vcl/ScopeExit.h>
#include <vcl/SysUtils.h>

namespace {
const char kListIndexError[] = "List index out of bounds (%d)";
}

// ---------------------------------------------------------------------------
// TwbPage
TwbPage::TwbPage(TComponent* owner) : TPage(owner), FBitmap(std::make_unique<TBitmap>()) {
  FBitmap->OnChange = TNotifyEvent(this, &TwbPage::BitmapChanged);
  enabled_ = false;
}

TwbPage::~TwbPage() { FBitmap.reset(); }

TwbNotebook* TwbPage::Notebook() const { return dynamic_cast<TwbNotebook*>(Parent()); }

bool TwbPage::LoadingOrReading() const {
  return ComponentState().Contains(csLoading) || ComponentState().Contains(csReading);
}

void TwbPage::ReadState(TReader* Reader) {
  if (auto* nb = dynamic_cast<TwbNotebook*>(Reader->Parent())) nb->FPageList->Add(this);
  // The controls on a page belong to the form, not to the page.
  TComponent* oldOwner = Reader->Owner();
  Reader->SetOwner(Reader->Root());
  const TScopeExit restoreOwner([&] { Reader->SetOwner(oldOwner); });
  TPage::ReadState(Reader);
}

void TwbPage::SetBitmap(TBitmap* Value) { FBitmap->Assign(Value); }

void TwbPage::SetPageEnabled(bool Value) {
  if (Value == FPageEnabled) return;
  FPageEnabled = Value;
  Perform(CM_PAGEENABLEDCHANGED, 0, 0);
}

void TwbPage::SetPageVisible(bool Value) {
  if (Value == FPageVisible) return;
  FPageVisible = Value;
  Perform(CM_PAGEVISIBLECHANGED, 0, 0);
}

void TwbPage::SetNumGlyphs(TTabNumGlyphs Value) {
  // Any byte can come, from code or a form description; the glyph width
  // is divided by the count, so it is taken as the nearest of 1..3.
  Value = static_cast<TTabNumGlyphs>(MaxOf(1, MinOf(Value, 3)));
  if (Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  BitmapChanged(this);
}

void TwbPage::BitmapChanged(TObject*) {
  TwbNotebook* nb = Notebook();
  if (nb == nullptr || LoadingOrReading()) return;
  nb->InvalidateTab(nb->PageIndexOf(Caption()));
}

void TwbPage::CMTextChanged(TMessage& Message) {
  TPage::Dispatch(Message);
  if (TwbNotebook* nb = Notebook()) nb->RenameTab(nb->PageIndexOf(Caption()), Caption());
}

void TwbPage::CMPageEnabledChanged(TMessage&) {
  TwbNotebook* nb = Notebook();
  if (nb == nullptr || LoadingOrReading()) return;
  nb->InvalidateTab(nb->PageIndexOf(Caption()));
  if (nb->Designing()) return;
  const bool wasEnabled = nb->Enabled();
  nb->SetEnabled(nb->AnyPageEnabled());
  if (Caption() == nb->ActivePage() || (!wasEnabled && nb->Enabled())) {
    SetEnabled(FPageEnabled);
    nb->EnsureValidPage();
  }
}

void TwbPage::CMPageVisibleChanged(TMessage&) {
  TwbNotebook* nb = Notebook();
  if (nb == nullptr || LoadingOrReading()) return;
  nb->RebuildTabs();
  nb->EnsureValidPage();
  if (!nb->Designing()) nb->SetEnabled(nb->AnyPageEnabled());
}

// ---------------------------------------------------------------------------
// TwbPageAccess
TwbPageAccess::TwbPageAccess(TList* PageList, TwbNotebook* Notebook)
    : FPageList(PageList), FNotebook(Notebook) {}

std::string TwbPageAccess::Get(int Index) const {
  if (Index < 0 || Index >= FPageList->Count()) Error(kListIndexError, Index);
  return static_cast<TwbPage*>(FPageList->Items(Index))->Caption();
}

int TwbPageAccess::GetCount() const { return FPageList->Count(); }

TObject* TwbPageAccess::GetObject(int Index) const {
  if (Index < 0 || Index >= FPageList->Count()) Error(kListIndexError, Index);
  return static_cast<TwbPage*>(FPageList->Items(Index));
}

void TwbPageAccess::ShowError(const std::string& Msg) {
  MessageDlg(Msg, mtError, TMsgDlgButtons{mbOK}, 0);
}

bool TwbPageAccess::Refused(const std::string& S, int Except) {
  const int found = IndexOf(S);
  if (found < 0 || found == Except) return false;
  ShowError("Tab with Caption '" + S + "' already exists. Tab Captions must be unique.");
  return true;
}

void TwbPageAccess::NotifyDesigner() {
  if (!FNotebook->Designing()) return;
  if (auto* form = dynamic_cast<TForm*>(FNotebook->GetParentForm()))
    if (TFormDesigner* d = form->Designer()) d->Modified();
}

void TwbPageAccess::Refresh(int Index) {
  if (!FNotebook->FLayoutBuilt) return;
  const int remembered = FNotebook->FPageIndex;
  FNotebook->RebuildTabs();
  FNotebook->SetPageIndex(Index < 0 ? remembered : Index);
}

// PageIndex goes on naming the page on show after a change of the list
// that did not select it at its new index: before the first layout
// nothing does, and once laid out the change of page may be refused. The
// tabs are then built again around it (its row next to the page).
void TwbPageAccess::KeepOnShow(TwbPage* Shown) {
  if (Shown == nullptr) return;
  const int index = FPageList->IndexOf(Shown);
  if (index == FNotebook->FPageIndex) return;
  FNotebook->FPageIndex = index;
  FNotebook->RebuildTabs();
}

void TwbPageAccess::Put(int Index, const std::string& S) {
  if (Index < 0 || Index >= FPageList->Count()) Error(kListIndexError, Index);
  if (Refused(S, Index)) return;
  static_cast<TwbPage*>(FPageList->Items(Index))->SetCaption(S);
  NotifyDesigner();
}

void TwbPageAccess::SetUpdateState(bool) {}

TwbPage* TwbPageAccess::NewPage(const std::string& S) {
  auto page = std::make_unique<TwbPage>(FNotebook);
  page->SetParent(FNotebook);
  page->SetCaption(S);
  return page.release();
}

int TwbPageAccess::Add(const std::string& S) {
  if (Refused(S, -1)) return -1;
  TwbPage* page = NewPage(S);
  const int index = FPageList->Add(page);
  NotifyDesigner();
  Refresh(index);
  return index;
}

void TwbPageAccess::Insert(int Index, const std::string& S) {
  if (Index < 0 || Index > FPageList->Count()) Error(kListIndexError, Index);
  if (Refused(S, -1)) return;
  TwbPage* shown = FNotebook->Page(FNotebook->FPageIndex);
  TwbPage* page = NewPage(S);
  FPageList->Insert(Index, page);
  // PageIndex goes on naming the page on show, which may have moved up.
  if (shown != nullptr) FNotebook->FPageIndex = FPageList->IndexOf(shown);
  NotifyDesigner();
  Refresh(Index);
}

void TwbPageAccess::Clear() {
  if (FNotebook->FLayoutBuilt) {
    ShowError("Cannot clear all Notebook pages.  Notebooks with no pages are not allowed.");
    return;
  }
  for (int i = 0; i < FPageList->Count(); ++i) delete static_cast<TwbPage*>(FPageList->Items(i));
  FPageList->Clear();
  FNotebook->FPageIndex = -1;
}

void TwbPageAccess::Delete(int Index) {
  if (FPageList->Count() <= 1) {
    ShowError("Cannot delete last remaining Tab.  Notebooks must have at least one Tab.");
    return;
  }
  if (Index < 0 || Index >= FPageList->Count()) Error(kListIndexError, Index);
  const std::string active = FNotebook->ActivePage();
  auto* gone = static_cast<TwbPage*>(FPageList->Items(Index));
  TwbPage* shown = FNotebook->Page(FNotebook->FPageIndex);
  delete gone;
  FPageList->Delete(Index);
  NotifyDesigner();
  if (shown == gone) shown = nullptr;
  // The deleted active page was page 0: PageIndex is 0 already but names
  // the page that took its place, which still has to be shown.
  const bool force = shown == nullptr && FNotebook->FPageIndex == 0;
  // Refused, the pass through page 0 leaves on show what was (or nothing,
  // when that was the deleted page), and PageIndex names it.
  if (!FNotebook->ChangePage(0, shown == FNotebook->Page(0) ? nullptr : shown, force))
    FNotebook->FPageIndex = shown != nullptr ? FPageList->IndexOf(shown) : -1;
  const int again = FNotebook->PageIndexOf(active);
  Refresh(again < 0 ? 0 : again);
  // The page on show was the deleted one (or there was none): page 0 was
  // taken even when disabled. At run time a usable page takes its place,
  // or, when there is none, its controls are disabled.
  if (shown == nullptr && !FNotebook->Designing()) FNotebook->EnsureValidPage();
}

void TwbPageAccess::Move(int CurIndex, int NewIndex) {
  const int n = FPageList->Count();
  if (CurIndex == NewIndex || CurIndex < 0 || CurIndex >= n || NewIndex < 0 || NewIndex >= n) return;
  const std::string active = FNotebook->ActivePage();
  TwbPage* shown = FNotebook->Page(FNotebook->FPageIndex);
  void* item = FPageList->Items(CurIndex);
  FPageList->Delete(CurIndex);
  FPageList->Insert(NewIndex, item);
  NotifyDesigner();
  Refresh(FNotebook->PageIndexOf(active));
  KeepOnShow(shown);
}

void TwbPageAccess::Exchange(int Index1, int Index2) {
  if (Index1 == Index2) return;
  const int n = FPageList->Count();
  if (Index1 < 0 || Index1 >= n) Error(kListIndexError, Index1);
  if (Index2 < 0 || Index2 >= n) Error(kListIndexError, Index2);
  FPageList->Exchange(Index1, Index2);
  NotifyDesigner();
  const int current = FNotebook->FPageIndex;
  if (Index1 == current || Index2 == current) {
    const int other = Index1 == current ? Index2 : Index1;
    Refresh(other);
    FNotebook->SetPageIndex(other);
    KeepOnShow(FNotebook->Page(other));
  } else {
    Refresh(-1);
  }
}

// ---------------------------------------------------------------------------
// Page states of the notebook
TwbPage* TwbNotebook::Page(int Index) const {
  if (Index < 0 || Index >= FPageList->Count()) return nullptr;
  return static_cast<TwbPage*>(FPageList->Items(Index));
}

int TwbNotebook::PageIndexOf(const std::string& Caption) const { return FPages->IndexOf(Caption); }

bool TwbNotebook::AnyPageEnabled() const {
  if (Designing()) return true;
  for (int i = 0; i < PageCount(); ++i)
    if (Page(i)->PageEnabled() && Page(i)->PageVisible()) return true;
  return false;
}

bool TwbNotebook::AnyPageVisible() const {
  for (int i = 0; i < PageCount(); ++i)
    if (Page(i)->PageVisible()) return true;
  return false;
}

void TwbNotebook::EnsureValidPage() {
  const int n = PageCount();
  auto usable = [this](int i) { return Page(i)->PageEnabled() && Page(i)->PageVisible(); };
  TwbPage* active = Page(FPageIndex);
  if (active == nullptr) {
    // No page selected (or none at all): take the first usable one.
    for (int i = 0; i < n; ++i)
      if (usable(i)) {
        SetPageIndex(i);
        return;
      }
    return;
  }
  if (usable(FPageIndex)) return;
  for (int i = (FPageIndex + 1) % n; i != FPageIndex; i = (i + 1) % n)
    if (usable(i)) {
      SetPageIndex(i);
      return;
    }
  if (active->Enabled() && !active->PageEnabled()) active->SetEnabled(false);
  if (AnyPageVisible() && !AnyPageEnabled()) {
    for (int k = 1; k <= n; ++k) {
      const int i = (FPageIndex + k) % n;
      if (Page(i)->PageVisible()) {
        SetPageIndex(i);
        return;
      }
    }
  }
}

void TwbNotebook::RenameTab(int Index, const std::string& NewCaption) {
  if (Index < 0 || Index >= PageCount()) return;
  // The one key that no page carries any more is the old caption.
  for (int t = 0; t < FTabRects->Count(); ++t) {
    const std::string key = FTabRects->Strings(t);
    bool carried = false;
    for (int i = 0; i < PageCount() && !carried; ++i) carried = Page(i)->Caption() == key;
    if (carried) continue;
    const int row = RowOfTab(key);
    const int column = ColumnOfTab(key);
    FTabRects->Put(t, NewCaption);
    if (column >= 0) Row(row)->Put(column, NewCaption);
    InvalidateTab(Index);
    return;
  }
}
