// The notebook's properties and their writer rules, the selection of a
// page with its events, the repaint of the tabs a change concerns, the
// tab font and the parent's font and colour, and the window handles of
// pages not on show.
#include "WBNoteBk.h"

#include <vcl/Forms.h>
#include <vcl/GdiHolders.h>

namespace {
// Tells side tabs (left or right) from top and bottom ones; the orientation and sideways-text
// writers use it.
bool Vertical(TTabOrientation o) { return o == toLeft || o == toRight; }
}  // namespace

// Writers whose change alters the geometry call this to rebuild the layout and then repaint the
// whole control; they skip it while loading.
void TwbNotebook::Relayout() {
  RebuildLayout();
  Invalidate();
}

// ---------------------------------------------------------------------------
// Selection
void TwbNotebook::SetPageIndex(int Value) { ChangePage(Value, Page(FPageIndex), false); }

// Returns false when the change is refused. While loading, the index is only stored, without
// checks or events. At any other time a repeat of the current index counts as done unless Force is
// set, which Delete uses when a new page has slid into index 0.
bool TwbNotebook::ChangePage(int Value, TwbPage* Shown, bool Force) {
  if (Loading()) {
    FPageIndex = Value;
    return true;
  }
  if (Value == FPageIndex && !Force) return true;
  if (Value < 0 || Value >= PageCount()) return false;
  TwbPage* next = Page(Value);
  // At run time a disabled page is refused only while a visible page is on show, so with none on
  // show (Shown null or hidden) a disabled page can still be selected.
  if (!Designing() && !next->PageEnabled() && Shown != nullptr && Shown->PageVisible()) return false;
  if (!next->PageVisible()) return false;
  if (!Designing()) {
    if (auto* form = dynamic_cast<TForm*>(GetParentForm())) {
      TWinControl* active = form->ActiveControl();
      // Focus inside the notebook is moved to the notebook itself before its page is hidden; if
      // the focus does not arrive there, the change is dropped.
      if (active != nullptr && ContainsControl(active)) {
        form->SetActiveControl(this);
        if (!Focused()) return false;
      }
    }
  }
  if (OnPageChanging) {
    bool allow = true;
    OnPageChanging(this, Value, allow);
    if (!allow) return false;
  }
  // With loose tabs the new page's row comes to the front, so the layout changes before the
  // repaint below.
  if (FLayoutBuilt && !FAnchoredTabs) MoveRowToFront(next->Caption());
  next->BringToFront();
  next->SetEnabled(true);
  next->SetVisible(true);
  next->SetAlign(alClient);
  // The old page is hidden and disabled. With FSaveResources set, its window is also released at
  // run time, but never for a page in design mode.
  if (Shown != nullptr && Shown != next) {
    Shown->SetEnabled(false);
    Shown->SetVisible(false);
    if (FSaveResources && !Shown->ComponentState().Contains(csDesigning)) DestroyPageHandle(Shown);
  }
  // The old index is kept so that InvalidatePageChange can repaint the tab that lost the
  // selection.
  const int old = FPageIndex;
  FPageIndex = Value;
  // Paint inverts the focus rectangle only while this flag is set, so it must not stay set across
  // a change of tab.
  FFocusShown = false;
  InvalidatePageChange(old, Value);
  if (OnPageChanged) OnPageChanged(this);
  return true;
}

// Empty string when no page is selected or the index is out of range.
std::string TwbNotebook::GetActivePage() const {
  TwbPage* p = Page(FPageIndex);
  return p != nullptr ? p->Caption() : std::string();
}

// An unknown caption gives -1. ChangePage refuses it, unless it is loading or the index is already
// -1.
void TwbNotebook::SetActivePage(const std::string& Value) { SetPageIndex(FPages->IndexOf(Value)); }

void TwbNotebook::InvalidateRect_(const TRect& R) { ::InvalidateRect(Handle(), &R, TRUE); }

// Pushes both ends of the tab outline 4 pixels into the page for top and left tabs and 3 pixels
// for bottom and right tabs. P[5] takes P[0]'s new coordinate, so the region also covers the bevel
// where the tab meets the page frame.
void TwbNotebook::ExtendTabPolygon(TPoint* P) const {
  switch (FTabOrientation) {
    case toTop: P[0].y += 4; P[5].y = P[0].y; break;
    case toLeft: P[0].x += 4; P[5].x = P[0].x; break;
    case toBottom: P[0].y -= 3; P[5].y = P[0].y; break;
    case toRight: P[0].x -= 3; P[5].x = P[0].x; break;
  }
}

// Grows the strip rectangle toward the page by 2 or 3 pixels, plus 1 on the far side, for the same
// joint.
void TwbNotebook::ExtendStripRect(TRect& R) const {
  switch (FTabOrientation) {
    case toTop: R.right += 1; R.bottom += 3; break;
    case toLeft: R.right += 3; R.bottom += 1; break;
    case toBottom: R.top -= 2; R.right += 1; R.bottom += 1; break;
    case toRight: R.left -= 2; R.right += 1; R.bottom += 1; break;
  }
}

// Repaints only what a change of selection alters. An old index past the end (a deleted page)
// repaints nothing. No previous page, or no layout yet, repaints the whole strip.
void TwbNotebook::InvalidatePageChange(int Old, int New) {
  if (!HandleAllocated() || Old >= PageCount()) return;
  auto strip = [this] {
    TRect s = GetTabStripRect();
    if (!FAnchoredTabs) ExtendStripRect(s);
    InvalidateRect_(s);
  };
  if (Old < 0 || !FLayoutBuilt) {
    strip();
    return;
  }
  TwbPage* oldPage = Page(Old);
  TwbPage* newPage = Page(New);
  const std::string oldCaption = oldPage->Caption(), newCaption = newPage->Caption();
  // Anchored tabs never move rows, so they count as one row here.
  const bool sameRow = FRowCount == 1 || RowOfTab(oldCaption) == RowOfTab(newCaption) || FAnchoredTabs;
  // A row brought to the front, or a tab that is hidden or has no rectangle, needs the whole strip
  // repainted.
  if (!sameRow || !oldPage->PageVisible() || !newPage->PageVisible() || !HasTabRect(oldCaption) ||
      !HasTabRect(newCaption)) {
    strip();
    return;
  }
  for (const std::string* caption : {&newCaption, &oldCaption}) {
    TPoint p[6];
    GetTabPolygon(p, GetTabRect(*caption), 0, RowOfTab(*caption), ColumnOfTab(*caption));
    if (!FAnchoredTabs) ExtendTabPolygon(p);
    // If CreatePolygonRgn fails and returns null, that tab is not invalidated.
    const TRegionHolder rgn(CreatePolygonRgn(p, 6, ALTERNATE));
    if (rgn.Get() != nullptr) InvalidateRgn(Handle(), rgn.Get(), TRUE);
  }
}

// ---------------------------------------------------------------------------
// Repaints
void TwbNotebook::RebuildTabs() {
  // Before the first layout there are no tab rectangles to rebuild. The old rectangles are freed
  // before RebuildLayout and computed again after it.
  if (!FLayoutBuilt) return;
  FreeTabRects();
  RebuildLayout();
  ComputeTabRects();
  Invalidate();
}

void TwbNotebook::InvalidateTab(int Index) {
  TwbPage* p = Page(Index);
  // Only the tab's inner rectangle is repainted, so its outline and bevels are left as drawn.
  if (p == nullptr || !p->PageVisible() || !HandleAllocated() || !FLayoutBuilt) return;
  if (!HasTabRect(p->Caption())) return;
  InvalidateRect_(GetTabInnerRect(p->Caption()));
}

// Mode 0 repaints every tab, 1 only the active tab and 2 every tab but the active one; any other
// value does nothing.
void TwbNotebook::InvalidateTabs(uint8_t Mode) {
  if (!HandleAllocated() || !FLayoutBuilt) return;
  auto one = [this](int i) {
    TwbPage* p = Page(i);
    if (p != nullptr && p->PageVisible() && HasTabRect(p->Caption())) InvalidateRect_(GetTabInnerRect(p->Caption()));
  };
  switch (Mode) {
    case 1: one(FPageIndex); break;
    case 0:
    case 2:
      for (int i = 0; i < PageCount(); ++i)
        if (Mode == 0 || i != FPageIndex) one(i);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Writers
void TwbNotebook::SetAnchoredTabs(bool Value) {
  if (Value == FAnchoredTabs) return;
  FAnchoredTabs = Value;
  if (!Loading()) Relayout();
}

// These notebook-level properties act on the active page. With no page they give nullptr and 1,
// and their writers do nothing.
TBitmap* TwbNotebook::GetBitmap() const { return GetPageBitmap(FPageIndex); }
void TwbNotebook::SetBitmap(TBitmap* Value) { SetPageBitmap(FPageIndex, Value); }
TTabNumGlyphs TwbNotebook::GetNumGlyphs() const { return GetPageNumGlyphs(FPageIndex); }
void TwbNotebook::SetNumGlyphs(TTabNumGlyphs Value) { SetPageNumGlyphs(FPageIndex, Value); }

TBitmap* TwbNotebook::GetPageBitmap(int Index) const {
  TwbPage* p = Page(Index);
  return p != nullptr ? p->Bitmap() : nullptr;
}

void TwbNotebook::SetPageBitmap(int Index, TBitmap* Value) {
  if (TwbPage* p = Page(Index)) p->SetBitmap(Value);
}

TTabNumGlyphs TwbNotebook::GetPageNumGlyphs(int Index) const {
  TwbPage* p = Page(Index);
  return p != nullptr ? p->NumGlyphs() : 1;
}

void TwbNotebook::SetPageNumGlyphs(int Index, TTabNumGlyphs Value) {
  if (TwbPage* p = Page(Index)) p->SetNumGlyphs(Value);
}

void TwbNotebook::SetBitmapAlignment(TBitmapAlignment Value) {
  if (Value == FBitmapAlignment) return;
  FBitmapAlignment = Value;
  if (!Loading()) InvalidateTabs(0);
}

void TwbNotebook::SetTextAlignment(TTextAlignment Value) {
  if (Value == FTextAlignment) return;
  FTextAlignment = Value;
  if (!Loading()) InvalidateTabs(0);
}

// Clamped to 1 up to TabHeight−1, for example height 20 and value 30 give 19. A set maximum tab
// width then rises to at least 2×19+6 = 44.
void TwbNotebook::SetCornerSize(int Value) {
  const int old = FCornerSize;
  FCornerSize = FTabHeight > 0 ? MaxOf(1, MinOf(Value, FTabHeight - 1)) : MaxOf(1, Value);
  if (FMaxTabWidth > 0) FMaxTabWidth = MaxOf(FMaxTabWidth, 2 * FCornerSize + 6);
  if (FCornerSize != old && !Loading()) Invalidate();
}

void TwbNotebook::SetMaxTabWidth(int Value) {
  const int old = FMaxTabWidth;
  // A positive width below 15 becomes 15, while zero or a negative width is stored as is. The
  // corner shrinks to at most Value/2−6 and never below 1: width 40 allows 14, width 15 allows 1.
  if (Value > 0 && Value < 15) Value = 15;
  FMaxTabWidth = Value;
  if (Value > 0) FCornerSize = MinOf(FCornerSize, MaxOf(1, Value / 2 - 6));
  if (FMaxTabWidth != old && !Loading()) Invalidate();
}

void TwbNotebook::SetRowIndent(int Value) {
  // Negative indents are ignored.
  if (Value < 0 || Value == FRowIndent) return;
  FRowIndent = Value;
  if (!Loading()) Relayout();
}

void TwbNotebook::SetTabsPerRow(int Value) {
  // Zero or negative becomes 3. The layout is rebuilt even when the value is unchanged.
  FTabsPerRow = Value <= 0 ? 3 : Value;
  if (!Loading()) Relayout();
}

void TwbNotebook::SetTabHeight(int Value) {
  if (Value == FTabHeight) return;
  FTabHeight = Value;
  // Fits the current corner size to the new height.
  SetCornerSize(FCornerSize);
  if (!Loading()) Relayout();
}

void TwbNotebook::SetTabOrientation(TTabOrientation Value) {
  if (Value == FTabOrientation) return;
  const TTabOrientation old = FTabOrientation;
  FTabOrientation = Value;
  if (Loading()) return;
  // Moving between side and top/bottom tabs resets sideways text to suit the new orientation. The
  // Relayout then repaints the tabs.
  if (Vertical(old) != Vertical(Value)) FSidewaysText = Vertical(Value);
  Relayout();
}

void TwbNotebook::SetSidewaysText(bool Value) {
  if (Value == FSidewaysText) return;
  // While loading the value is stored for any orientation, since orientation may be read later. At
  // run time, true is ignored for top and bottom tabs.
  if (Loading()) {
    FSidewaysText = Value;
    return;
  }
  if (Value && !Vertical(FTabOrientation)) return;
  FSidewaysText = Value;
  InvalidateTabs(0);
}

void TwbNotebook::SetSelectedColor(TColor Value) {
  if (Value == FSelectedColor) return;
  FSelectedColor = Value;
  InvalidateTabs(1);
}

void TwbNotebook::SetUnselectedColor(TColor Value) {
  if (Value == FUnselectedColor) return;
  FUnselectedColor = Value;
  InvalidateTabs(2);
}

void TwbNotebook::SetUnselectedTabColor(TColor Value) {
  if (Value == FUnselectedTabColor) return;
  FUnselectedTabColor = Value;
  // Only repaints when the colour is in use.
  if (FUseUnselectedTabColor) Invalidate();
}

void TwbNotebook::SetUseUnselectedTabColor(bool Value) {
  if (Value == FUseUnselectedTabColor) return;
  FUseUnselectedTabColor = Value;
  // Toggling is visible only when the tab colour differs from the notebook's own colour.
  if (FUnselectedTabColor != Color()) Invalidate();
}

void TwbNotebook::SetPages(TStrings* Value) { FPages->Assign(Value); }

// ---------------------------------------------------------------------------
// Fonts and colours
void TwbNotebook::SetTabFont(TFont* Value) { FTabFont->Assign(Value); }

void TwbNotebook::TabFontChanged(TObject*) {
  InvalidateTabs(0);
  // Any change to the tab font ends following the parent. CMParentFontChanged sets the flag again
  // after copying the parent's font.
  FParentTabFont = false;
  Perform(CM_TABFONTCHANGED, 0, 0);
}

void TwbNotebook::SetParentTabFont(bool Value) {
  if (Value == FParentTabFont) return;
  FParentTabFont = Value;
  // Turning the flag on with a parent copies the parent's font straight away.
  if (Parent() != nullptr) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TwbNotebook::CMTabFontChanged(TMessage& Message) {
  TCustomControl::Dispatch(Message);
  if (HandleAllocated()) SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FTabFont->Handle()), 0);
}

void TwbNotebook::CMParentFontChanged(TMessage& Message) {
  TCustomControl::Dispatch(Message);
  if (!FParentTabFont) return;
  if (Parent() != nullptr) SetTabFont(Parent()->Font());
  FParentTabFont = true;
}

// With ParentColor set, the default handling runs; without it, the control is only repainted.
void TwbNotebook::CMParentColorChanged(TMessage& Message) {
  if (ParentColor()) TCustomControl::Dispatch(Message);
  else Invalidate();
}

// ---------------------------------------------------------------------------
// Window handles of pages not on show
void TwbNotebook::DestroyPageHandle(TwbPage* APage) { APage->DestroyHandle(); }

void TwbNotebook::SetSaveResources(bool Value) {
  if (Value == FSaveResources) return;
  FSaveResources = Value;
  // Turning the option on at run time frees the windows of every page but the one on show; turning
  // it off frees nothing.
  if (!Value || Designing()) return;
  for (int i = 0; i < PageCount(); ++i)
    if (i != FPageIndex) DestroyPageHandle(Page(i));
}
