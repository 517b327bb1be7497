/*
 * Builds a notebook on the native tab control, with one TTabPage child window per tab. pages_
 * holds the tab order. Any change to that list or to a page caption reaches UpdateTabs, which
 * rebuilds the tab items, sets the tab width from TabsPerRow and calls ShowPage. ShowPage
 * stretches every page over the area under the tabs and shows only the page at pageIndex_. A page
 * change made from code or by clicking a tab first goes through AllowChange, where OnChange can
 * refuse it. While the notebook loads, the index is stored unchecked and Loaded corrects it.
 */
#include "vcl/Tabnotbk.h"

#include <commctrl.h>

#include <algorithm>

#include "vcl/SysUtils.h"

TTabPage::TTabPage(TComponent* owner) : TWinControl(owner) {
  controlStyle_ = TControlStyle{csAcceptsControls, csClickEvents, csSetCaption, csDoubleClicks};
  // Pages start hidden; InsertPage and ShowPage decide which page is visible.
  visible_ = false;
  parentColor_ = true;
  color_ = clBtnFace;
}

void TTabPage::SetParentComponent(TComponent* value) {
  // When a page is read into a notebook, it is registered through InsertPage so it also gets a
  // tab, not just a parent.
  if (auto* nb = dynamic_cast<TTabbedNotebook*>(value)) nb->InsertPage(this);
  else TWinControl::SetParentComponent(value);
}

void TTabPage::TextChanged() {
  // The tabs are rebuilt so the tab text follows the page caption; a page outside a notebook
  // ignores the change.
  if (auto* nb = dynamic_cast<TTabbedNotebook*>(parent_)) nb->PageCaptionChanged(this);
}

// ---------------------------------------------------------------------------
TTabbedNotebook::TTabbedNotebook(TComponent* owner) : TWinControl(owner), tabFont_(std::make_unique<TFont>()) {
  controlStyle_ = TControlStyle{csAcceptsControls, csDoubleClicks};
  tabStop_ = true;
  parentColor_ = true;
  color_ = clBtnFace;
  tabFont_->OnChange = TNotifyEvent(this, &TTabbedNotebook::TabFontChanged);
  SetBounds(0, 0, 300, 250);
}

TTabbedNotebook::~TTabbedNotebook() {
  // Pages are owned by the notebook's owner (or by the notebook).
  pages_.clear();
}

void TTabbedNotebook::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  CreateSubClass(p, WC_TABCONTROLA);
  // TCS_FIXEDWIDTH lets UpdateTabs give every tab the same width through TCM_SETITEMSIZE;
  // TCS_MULTILINE wraps the tabs into further rows.
  p.Style |= WS_CLIPCHILDREN | TCS_MULTILINE | TCS_FIXEDWIDTH;
}

void TTabbedNotebook::CreateWnd() {
  TWinControl::CreateWnd();
  // The tab font can only be handed over once the window exists; TabFontChanged handles later font
  // changes.
  SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(tabFont_->Handle()), 0);
  UpdateTabs();
}

void TTabbedNotebook::UpdateTabs() {
  // Without a window there are no tab items to rebuild; CreateWnd calls this again once the handle
  // exists.
  if (!handle_) return;
  SendMessageA(handle_, TCM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < pages_.size(); ++i) {
    std::string text = pages_[i]->Caption();
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    // TCM_INSERTITEM copies the text, so pointing at this loop-local string only needs to hold for
    // the send.
    item.pszText = text.data();
    SendMessageA(handle_, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
  }
  RECT r;
  GetClientRect(handle_, &r);
  const int perRow = std::max(1, tabsPerRow_);
  // For example, a client width of 304 with 3 tabs per row gives (304 - 4) / 3 = 100 pixels per
  // tab; narrow windows are held at 20.
  const int w = std::max<int>(20, (r.right - 4) / perRow);
  SendMessageA(handle_, TCM_SETITEMSIZE, 0, MAKELPARAM(w, 0));
  SendMessageA(handle_, TCM_SETCURSEL, pageIndex_, 0);
  ShowPage();
}

TRect TTabbedNotebook::PageRect() {
  // With a window, TCM_ADJUSTRECT shrinks the client rect to the display area under the tabs.
  // Without one, a 4-pixel margin and a 24-pixel tab strip are assumed, so 300 x 250 gives (4, 24,
  // 296, 246).
  RECT r{0, 0, width_, height_};
  if (HandleAllocated()) {
    GetClientRect(Handle(), &r);
    SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  } else {
    r = RECT{4, 24, width_ - 4, height_ - 4};
  }
  return r;
}

void TTabbedNotebook::AlignControls(TControl* control, TRect& rect) {
  rect = PageRect();
  // Every page gets the same page rect, whichever control set off the alignment.
  for (TTabPage* p : pages_) p->SetBoundsRect(rect);
  (void)control;
}

void TTabbedNotebook::ShowPage() {
  const TRect r = PageRect();
  for (size_t i = 0; i < pages_.size(); ++i) {
    TTabPage* p = pages_[i];
    p->SetBoundsRect(r);
    // Only the page whose position equals pageIndex_ is shown; an index outside the pages hides
    // all of them.
    p->SetVisible(static_cast<int>(i) == pageIndex_);
  }
  if (pageIndex_ >= 0 && pageIndex_ < PageCount()) pages_[pageIndex_]->BringToFront();
}

void TTabbedNotebook::InsertPage(TTabPage* page) {
  // A page that is already in the list is ignored, so inserting it twice never adds a second tab.
  if (std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
  page->SetParent(this);
  pages_.push_back(page);
  // The new page is visible only if its position equals pageIndex_, for example the first page
  // while the index is 0.
  page->SetVisible(static_cast<int>(pages_.size()) - 1 == pageIndex_);
  UpdateTabs();
}

void TTabbedNotebook::RemovePage(TTabPage* page) {
  // pageIndex_ is left unchanged, so UpdateTabs then shows whichever page now has that index, or
  // none.
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  UpdateTabs();
}

TTabPage* TTabbedNotebook::AddPage(const std::string& caption) {
  // A page made here is owned by the notebook; InsertPage parents it and gives it a tab.
  auto* p = new TTabPage(this);
  p->SetCaption(caption);
  InsertPage(p);
  return p;
}

void TTabbedNotebook::PageCaptionChanged(TTabPage*) { UpdateTabs(); }

bool TTabbedNotebook::AllowChange(int newTab) {
  bool allow = true;
  // allow starts true, so without a handler every change passes; the handler receives the new
  // index and may set allow to false.
  if (OnChange) OnChange(this, newTab, allow);
  return allow;
}

void TTabbedNotebook::SetPageIndex(int v) {
  // Pages may not exist yet while loading, so the value is kept as given; Loaded resets it to 0 if
  // no page has that index.
  if (ComponentState().Contains(csLoading)) {
    pageIndex_ = v;
    return;
  }
  // An index outside the pages, or the current one, is dropped without asking OnChange.
  if (v < 0 || v >= PageCount() || v == pageIndex_) return;
  if (!AllowChange(v)) return;
  pageIndex_ = v;
  if (HandleAllocated()) SendMessageA(Handle(), TCM_SETCURSEL, v, 0);
  ShowPage();
}

std::string TTabbedNotebook::ActivePage() const {
  if (pageIndex_ >= 0 && pageIndex_ < PageCount()) return pages_[pageIndex_]->Caption();
  return {};
}

void TTabbedNotebook::SetActivePage(const std::string& caption) {
  for (int i = 0; i < PageCount(); ++i) {
    // The first page whose caption matches by SameText is selected; with no match the index stays
    // as it is.
    if (SameText(pages_[i]->Caption(), caption)) {
      SetPageIndex(i);
      return;
    }
  }
}

void TTabbedNotebook::SetTabsPerRow(int v) {
  // Values below 1 become 1, so UpdateTabs never divides by zero.
  tabsPerRow_ = std::max(1, v);
  UpdateTabs();
}

void TTabbedNotebook::TabFontChanged(TObject*) {
  // Before the window exists, CreateWnd hands over the font. Here a live window gets the new font
  // with redraw on, and the pages are laid out again for the changed tab height.
  if (HandleAllocated()) {
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(tabFont_->Handle()), TRUE);
    ShowPage();
  }
}

void TTabbedNotebook::Loaded() {
  TWinControl::Loaded();
  // An index past the last page becomes 0; a negative index is kept, and ShowPage then hides every
  // page.
  if (pageIndex_ >= PageCount()) pageIndex_ = 0;
  ShowPage();
}

void TTabbedNotebook::GetChildren(TGetChildProc proc, TComponent*) {
  // Reports the pages to proc in tab order.
  for (TTabPage* p : pages_) proc(p);
}

void TTabbedNotebook::WMSizeNb(TMessage& m) {
  // Default handling runs first so the client rect already has the new size when the tab widths
  // are recomputed.
  DefaultHandler(m);
  UpdateTabs();
}

// The tab control selects a tab on the mouse and the arrow keys itself.
void TTabbedNotebook::WndProc(TMessage& message) {
  MouseToSystemControl(this, message);
  TWinControl::WndProc(message);
}

// The tab control does not tell which tab it is about to select, so the
// change is asked for once the tab is selected; a refused one puts the
// selection back on the page that stays.
void TTabbedNotebook::CNNotify(TMessage& m) {
  auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
  m.Result = 0;
  // Only TCN_SELCHANGE is handled; every notification returns 0.
  if (hdr->code != TCN_SELCHANGE) return;
  const int sel = static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
  // The selection has already moved when this runs; an index the notebook already shows, or one
  // outside the pages, needs nothing.
  if (sel < 0 || sel >= PageCount() || sel == pageIndex_) return;
  if (!AllowChange(sel)) {
    SendMessageA(Handle(), TCM_SETCURSEL, pageIndex_, 0);
    return;
  }
  pageIndex_ = sel;
  ShowPage();
  // Click fires only for an accepted selection made on the tab control; SetPageIndex never calls
  // it.
  Click();
}

TClass TTabPage::StaticClass() {
  // TTabPage registers no properties of its own on top of TWinControl's.
  static TClass info = TClassBuilder<TTabPage, TWinControl>("TTabPage").Build();
  return info;
}

TClass TTabbedNotebook::StaticClass() {
  // PageIndex, TabsPerRow and TabFont are registered with their getters and setters, and OnChange
  // as an event, so the by-name access in TypInfo can reach them.
  static TClass info = TClassBuilder<TTabbedNotebook, TWinControl>("TTabbedNotebook")
                           .Property("PageIndex", &TTabbedNotebook::PageIndex, &TTabbedNotebook::SetPageIndex)
                           .Default(0)
                           .Property("TabsPerRow", &TTabbedNotebook::TabsPerRow, &TTabbedNotebook::SetTabsPerRow)
                           .Default(3)
                           .Property("TabFont", &TTabbedNotebook::TabFont, &TTabbedNotebook::SetTabFont)
                           .Event("OnChange", &TTabbedNotebook::OnChange)
                           .Build();
  return info;
}
