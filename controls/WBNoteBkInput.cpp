// Choosing a tab: a left click on it, the arrow keys while the notebook has
// the focus, the accelerator character of its caption. The dotted focus
// rectangle around the active tab's contents, drawn by inversion, follows
// the focus. In a form designer a press on a tab selects its page, and the
// tab cursor shows over the tabs.
#include <cctype>

#include <vcl/Forms.h>

#include "WBNoteBk.h"

namespace {
// A design-time press on a tab, shared by every notebook of the process.
bool DesignTabPressed = false;

// The character after the caption's first "&", without regard to case.
bool IsAccel(WPARAM Key, const std::string& Caption) {
  const size_t amp = Caption.find('&');
  if (amp == std::string::npos || amp + 1 >= Caption.size()) return false;
  return std::toupper(static_cast<unsigned char>(Caption[amp + 1])) ==
         std::toupper(static_cast<unsigned char>(Key & 0xFF));
}
}  // namespace

bool TwbNotebook::Usable(int Index) const {
  TwbPage* p = Page(Index);
  return p != nullptr && p->PageEnabled() && p->PageVisible();
}

void TwbNotebook::ChooseTab(int Index) {
  SetFocus();
  if (!Focused()) return;
  const std::string caption = Page(Index)->Caption();
  SetActivePage(caption);
  if (ActivePage() == caption) TabClick();
}

void TwbNotebook::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  const int index = TabAtPos(X, Y);
  if (index >= 0 && Page(index)->PageEnabled()) ChooseTab(index);
}

void TwbNotebook::KeyDown(WORD& Key, TShiftState) {
  if (Key < VK_LEFT || Key > VK_DOWN) return;
  const int n = PageCount();
  if (n == 0) return;
  int i = FPageIndex;
  if (Page(i) == nullptr) {
    // No page selected: the first usable one.
    for (int k = 0; k < n; ++k)
      if (Usable(k)) {
        SetPageIndex(k);
        if (FPageIndex == k) TabClick();
        return;
      }
    return;
  }
  const bool forward = Key == VK_RIGHT || Key == VK_DOWN;
  do {
    i = forward ? (i + 1) % n : (i + n - 1) % n;
  } while (!Usable(i) && i != FPageIndex);
  if (i == FPageIndex) return;
  SetPageIndex(i);
  if (FPageIndex == i) TabClick();
}

void TwbNotebook::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TwbNotebook::CMDialogChar(TMessage& Message) {
  if (!Enabled()) {
    TCustomControl::Dispatch(Message);
    return;
  }
  for (int i = 0; i < PageCount(); ++i) {
    if (!IsAccel(Message.WParam, Page(i)->Caption()) || !Usable(i)) continue;
    Message.Result = 1;
    ChooseTab(i);
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TwbNotebook::TabClick() {
  Update();
  if (Focused() && !FFocusShown) {
    ToggleFocusRect();
    FFocusShown = true;
  }
  if (OnTabClick) OnTabClick(this);
}

void TwbNotebook::ToggleFocusRect() {
  if (!FLayoutBuilt || !HasTabRect(ActivePage())) return;
  TRect r = GetTabInnerRect(ActivePage());
  InflateRect(&r, 1, 1);
  Canvas()->DrawFocusRect(r);
}

void TwbNotebook::CMFocusChanged(TMessage& Message) {
  if (AnyPageVisible()) {
    auto* focused = reinterpret_cast<TControl*>(Message.LParam);
    // A paint still pending over an area erased before now would invert
    // the rectangle away again: it is done first, as a tab click does.
    if ((focused == this) != FFocusShown) Update();
    if (focused == this && !FFocusShown) {
      ToggleFocusRect();
      FFocusShown = true;
    } else if (focused != this && FFocusShown) {
      ToggleFocusRect();
      FFocusShown = false;
    }
  }
  TCustomControl::Dispatch(Message);
}

void TwbNotebook::DoExit() {
  TCustomControl::DoExit();
  if (FFocusShown) {
    Update();
    ToggleFocusRect();
    FFocusShown = false;
  }
}

void TwbNotebook::CMDesignHitTest(TMessage& Message) {
  const WPARAM keys = Message.WParam;
  const int x = static_cast<short>(LOWORD(Message.LParam)), y = static_cast<short>(HIWORD(Message.LParam));
  if (keys & MK_LBUTTON) {
    if (DesignTabPressed) {
      Message.Result = 1;
      return;
    }
    const int index = TabAtPos(x, y);
    if (index >= 0) {
      SetPageIndex(index);
      DesignTabPressed = true;
      Message.Result = 1;
      if (auto* form = dynamic_cast<TForm*>(GetParentForm()))
        if (TFormDesigner* d = form->Designer()) d->Modified();
      return;
    }
  } else if (DesignTabPressed) {
    DesignTabPressed = false;
    Message.Result = 1;
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TwbNotebook::WMNCHitTest(TMessage& Message) {
  TCustomControl::Dispatch(Message);
  FHitPoint = TPoint(static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam)));
}

void TwbNotebook::WMSetCursor(TMessage& Message) {
  if (Designing() && LOWORD(Message.LParam) == HTCLIENT) {
    FHitPoint = ScreenToClient(FHitPoint);
    HCURSOR cursor = nullptr;
    if (TabAtPos(FHitPoint.x, FHitPoint.y) >= 0 && Screen != nullptr) cursor = Screen->Cursors(crTabCursor);
    if (cursor != nullptr) {
      ::SetCursor(cursor);
      Message.Result = 1;
      return;
    }
  }
  TCustomControl::Dispatch(Message);
}
