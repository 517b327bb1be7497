// The notebook's life: construction and destruction, its window, storing
// it in form descriptions and reading it back, the first layout, the tab
// hit query, the unit's initialisation and its published members.
#include "WBNoteBk.h"

#include <vcl/Forms.h>
#include <vcl/ScopeExit.h>
#include <vcl/SysUtils.h>

namespace {
// Set by the first constructor, so the classes are registered once per process.
bool g_classesRegistered = false;
// Loaded from this module's resources by WBNoteBkInit. If loading fails it stays null, and no
// cursor is put in the screen object.
HCURSOR g_tabCursor = nullptr;
// Once true, ScreenCursorNeeded does nothing; until then every constructor tries again.
bool g_cursorInScreen = false;

// The screen object may be made after this unit's initialisation has run
// (the order of initialisation between units is not fixed): the first
// notebook puts the cursor there then.
void ScreenCursorNeeded() {
  if (g_cursorInScreen || g_tabCursor == nullptr || Screen == nullptr) return;
  Screen->SetCursors(crTabCursor, g_tabCursor);
  g_cursorInScreen = true;
}
}  // namespace

// Small int helpers used by the tab geometry.
int MaxOf(int a, int b) { return a > b ? a : b; }
int MinOf(int a, int b) { return a < b ? a : b; }

// ---------------------------------------------------------------------------
TwbNotebook::TwbNotebook(TComponent* owner) : TCustomControl(owner) {
  // The properties start at their fields' initial values (WBNoteBk.h).
  ScreenCursorNeeded();
  // The initial size, which GetDrawRect reads while no window handle exists.
  width_ = 250;
  height_ = 150;
  // FPages works over FPageList and this notebook. The constructor gives it one page captioned
  // with the SDefault resource string and selects it.
  FPageList = new TList;
  FPages = new TwbPageAccess(FPageList, this);
  FPages->Add(LoadStr(SDefault));
  SetPageIndex(0);
  if (!g_classesRegistered) {
    g_classesRegistered = true;
    RegisterClasses({TPage::StaticClass(), TwbPage::StaticClass()});
  }
  FRows = new TList;
  FTabRects = new TStringList;
  // The notebook owns the tab font, and its changes reach TabFontChanged.
  FTabFont = std::make_unique<TFont>();
  FTabFont->OnChange = TNotifyEvent(this, &TwbNotebook::TabFontChanged);
  SetTabStop(true);
  // RebuildLayout does not set FLayoutBuilt; Loaded does, and TabAtPos and ToggleFocusRect check
  // it.
  RebuildLayout();
}

// Each row list and each TwbTab is freed before the list holding it, and FPages before FPageList,
// which it was built over.
TwbNotebook::~TwbNotebook() {
  FreeRows();
  delete FRows;
  FRows = nullptr;
  FreeTabRects();
  delete FTabRects;
  FTabRects = nullptr;
  FTabFont.reset();
  delete FPages;
  FPages = nullptr;
  delete FPageList;
  FPageList = nullptr;
}

// FRows owns its row lists: each is deleted, then FRows is emptied but kept for the next
// BuildRows.
void TwbNotebook::FreeRows() {
  for (int i = 0; i < FRows->Count(); ++i) {
    auto* row = static_cast<TStringList*>(FRows->Items(i));
    row->Clear();
    delete row;
  }
  FRows->Clear();
}

// The objects of FTabRects are TwbTab rectangles that it owns.
void TwbNotebook::FreeTabRects() {
  for (int i = 0; i < FTabRects->Count(); ++i) delete FTabRects->Objects(i);
  FTabRects->Clear();
}

void TwbNotebook::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Painting the notebook never paints over its pages.
  Params.Style |= WS_CLIPCHILDREN;
}

// A request to show one of the pages selects that page; any other control goes to the base class.
void TwbNotebook::ShowControl(TControl* AControl) {
  for (int i = 0; i < PageCount(); ++i)
    if (Page(i) == AControl) {
      SetPageIndex(i);
      return;
    }
  TCustomControl::ShowControl(AControl);
}

// The given rectangle is replaced, so alClient pages fill the page client rectangle inside row 0's
// frame.
void TwbNotebook::AlignControls(TControl* AControl, TRect& Rect) {
  Rect = GetPageClientRect();
  TCustomControl::AlignControls(AControl, Rect);
}

// ---------------------------------------------------------------------------
// Form descriptions
void TwbNotebook::GetChildren(TGetChildProc Proc, TComponent*) {
  // Only the pages are written as children, in page order.
  for (int i = 0; i < PageCount(); ++i) Proc(Page(i));
}

// Pages read back are owned by the notebook.
TComponent* TwbNotebook::GetChildOwner() { return this; }

void TwbNotebook::ReadState(TReader* Reader) {
  // The stored pages replace the one made by the constructor; the
  // selection is the stored one, or page 0 when none is stored.
  const int constructed = FPageIndex;
  // Clear may change FPageIndex, so it is put back; a PageIndex left out of the description then
  // keeps the constructor's value.
  FPages->Clear();
  FPageIndex = constructed;
  TComponent* oldOwner = Reader->Owner();
  // The reader's owner is the notebook while the children are read. The scope guard restores the
  // old owner even when reading raises.
  Reader->SetOwner(this);
  {
    const TScopeExit restoreOwner([&] { Reader->SetOwner(oldOwner); });
    TCustomControl::ReadState(Reader);
  }
  // The selected page is brought over the others, enabled, made visible and aligned to the client
  // area. A stored index that names no page leaves no selection.
  if (TwbPage* p = Page(FPageIndex)) {
    p->BringToFront();
    p->SetEnabled(true);
    p->SetVisible(true);
    p->SetAlign(alClient);
  } else {
    FPageIndex = -1;
  }
}

// Sideways text is kept only for left and right tabs.
void TwbNotebook::FixSidewaysText() {
  if (FSidewaysText && (FTabOrientation == toTop || FTabOrientation == toBottom)) FSidewaysText = false;
}

// The layout is built only on the first Loaded, but tab rectangles are recomputed every time. At
// run time EnsureValidPage runs, and the notebook is enabled as AnyPageEnabled returns.
void TwbNotebook::Loaded() {
  TCustomControl::Loaded();
  FixSidewaysText();
  if (!FLayoutBuilt) {
    RebuildLayout();
    FLayoutBuilt = true;
  }
  ComputeTabRects();
  if (!Designing()) {
    EnsureValidPage();
    SetEnabled(AnyPageEnabled());
  }
}

// While reading, TabFontChanged runs before the reader gets the font object to fill.
TFont* TwbNotebook::StreamedTabFont() {
  if (ComponentState().Contains(csReading)) TabFontChanged(FTabFont.get());
  return FTabFont.get();
}

// True while the component is loading or reading.
bool TwbNotebook::Loading() const {
  return ComponentState().Contains(csLoading) || ComponentState().Contains(csReading);
}

// ---------------------------------------------------------------------------
int TwbNotebook::TabAtPos(int X, int Y) {
  // Returns the index of the first visible page whose tab holds the point, or -1, also before the
  // first Loaded. PtInRect leaves out a tab's right and bottom edges.
  if (!FLayoutBuilt) return -1;
  const POINT pt{X, Y};
  for (int i = 0; i < PageCount(); ++i) {
    TwbPage* p = Page(i);
    if (!p->PageVisible() || !HasTabRect(p->Caption())) continue;
    const RECT r = GetTabRect(p->Caption());
    if (PtInRect(&r, pt)) return i;
  }
  return -1;
}

// The module the notebook is linked into (the program or the add-in).
static HINSTANCE OwnModule() {
  // The handle is taken from this function's address without raising the module's reference count,
  // so the cursor comes from the module holding this code.
  HMODULE m = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&WBNoteBkInit), &m);
  return m;
}

void WBNoteBkInit() {
  // The cursor goes to the screen object now if that already exists; otherwise the first notebook
  // constructor hands it over.
  g_tabCursor = LoadCursorA(OwnModule(), "WBTABCURSOR");
  ScreenCursorNeeded();
}

namespace {
// Runs the unit's initialisation when the module is loaded.
struct WBNoteBkUnit {
  // Runs during this module's static initialisation.
  WBNoteBkUnit() { WBNoteBkInit(); }
} g_unit;
}  // namespace

// ---------------------------------------------------------------------------
// Published members
const TTypeInfo* TypeInfoOf(TTabOrientation) {
  // Built on the first call; every call returns the same object.
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TTabOrientation", {"toTop", "toLeft", "toBottom", "toRight"});
  return &info;
}

const TTypeInfo* TypeInfoOf(TTextAlignment) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TTextAlignment", {"taLeftTop", "taCentreTop", "taCenterTop", "taRightTop", "taLeftMiddle",
                         "taCentreMiddle", "taCenterMiddle", "taRightMiddle", "taLeftBottom",
                         "taCentreBottom", "taCenterBottom", "taRightBottom", "taInvisible"});
  return &info;
}

const TTypeInfo* TypeInfoOf(TBitmapAlignment) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TBitmapAlignment", {"baLeftTop", "baCentreTop", "baCenterTop", "baRightTop", "baLeftMiddle",
                           "baCentreMiddle", "baCenterMiddle", "baRightMiddle", "baLeftBottom",
                           "baCentreBottom", "baCenterBottom", "baRightBottom", "baFit", "baInvisible"});
  return &info;
}

// Enabled is not written to descriptions, and a property equal to its Default is left out.
TClass TwbPage::StaticClass() {
  static TClass info = TClassBuilder<TwbPage, TPage>("TwbPage")
                           .Property("Enabled", &TwbPage::Enabled, &TwbPage::SetEnabled)
                           .Stored(false)
                           .Property("Bitmap", &TwbPage::Bitmap, &TwbPage::SetBitmap)
                           .Property("NumGlyphs", &TwbPage::NumGlyphs, &TwbPage::SetNumGlyphs)
                           .Default(kDefaultNumGlyphs)
                           .Property("PageEnabled", &TwbPage::PageEnabled, &TwbPage::SetPageEnabled)
                           .Default(kDefaultPageEnabled)
                           .Property("PageVisible", &TwbPage::PageVisible, &TwbPage::SetPageVisible)
                           .Default(kDefaultPageVisible)
                           .Build();
  return info;
}

TClass TwbPageAccess::StaticClass() {
  static TClass info = TClassBuilder<TwbPageAccess, TStrings>("TwbPageAccess").Build();
  return info;
}

// Pages, ActivePage, Bitmap and NumGlyphs are not written, because GetChildren writes the pages as
// child components. RowExtent has only a getter, and TabFont is read through StreamedTabFont.
TClass TwbNotebook::StaticClass() {
  static TClass info =
      TClassBuilder<TwbNotebook, TCustomControl>("TwbNotebook")
          .Property("TabStop", &TwbNotebook::TabStop, &TwbNotebook::SetTabStop)
          .Default(true)
          .Property("ActivePage", &TwbNotebook::GetActivePage, &TwbNotebook::SetActivePage)
          .Stored(false)
          .Property("AnchoredTabs", &TwbNotebook::AnchoredTabs, &TwbNotebook::SetAnchoredTabs)
          .Default(kDefaultAnchoredTabs)
          .Property("Bitmap", &TwbNotebook::GetBitmap, &TwbNotebook::SetBitmap)
          .Stored(false)
          .Property("BitmapAlignment", &TwbNotebook::BitmapAlignment, &TwbNotebook::SetBitmapAlignment)
          .Default(kDefaultBitmapAlignment)
          .Property("CornerSize", &TwbNotebook::CornerSize, &TwbNotebook::SetCornerSize)
          .Default(kDefaultCornerSize)
          .Property("MaxTabWidth", &TwbNotebook::MaxTabWidth, &TwbNotebook::SetMaxTabWidth)
          .Default(kDefaultMaxTabWidth)
          .Property("NumGlyphs", &TwbNotebook::GetNumGlyphs, &TwbNotebook::SetNumGlyphs)
          .Stored(false)
          .Property("PageIndex", &TwbNotebook::PageIndex, &TwbNotebook::SetPageIndex)
          .Default(0)
          .Property("Pages", &TwbNotebook::Pages, &TwbNotebook::SetPages)
          .Stored(false)
          .Property("ParentTabFont", &TwbNotebook::ParentTabFont, &TwbNotebook::SetParentTabFont)
          .Default(kDefaultParentTabFont)
          .Property("RowExtent", &TwbNotebook::GetRowExtent)
          .Property("RowIndent", &TwbNotebook::RowIndent, &TwbNotebook::SetRowIndent)
          .Default(kDefaultRowIndent)
          .Property("SaveResources", &TwbNotebook::SaveResources, &TwbNotebook::SetSaveResources)
          .Default(kDefaultSaveResources)
          .Property("SelectedColor", &TwbNotebook::SelectedColor, &TwbNotebook::SetSelectedColor)
          .Type(ColorTypeInfo())
          .Default(kDefaultSelectedColor)
          .Property("SidewaysText", &TwbNotebook::SidewaysText, &TwbNotebook::SetSidewaysText)
          .Default(kDefaultSidewaysText)
          .Property("TabFont", &TwbNotebook::StreamedTabFont, &TwbNotebook::SetTabFont)
          .Property("TabHeight", &TwbNotebook::TabHeight, &TwbNotebook::SetTabHeight)
          // Not the starting 25, on purpose: TabHeight 30 is left out and reads back 25.
          .Default(30)
          .Property("TabOrientation", &TwbNotebook::TabOrientation, &TwbNotebook::SetTabOrientation)
          .Default(kDefaultTabOrientation)
          .Property("TabsPerRow", &TwbNotebook::TabsPerRow, &TwbNotebook::SetTabsPerRow)
          .Default(kDefaultTabsPerRow)
          .Property("TextAlignment", &TwbNotebook::TextAlignment, &TwbNotebook::SetTextAlignment)
          .Default(kDefaultTextAlignment)
          .Property("UnselectedColor", &TwbNotebook::UnselectedColor, &TwbNotebook::SetUnselectedColor)
          .Type(ColorTypeInfo())
          .Default(kDefaultUnselectedColor)
          .Property("UnselectedTabColor", &TwbNotebook::UnselectedTabColor, &TwbNotebook::SetUnselectedTabColor)
          .Type(ColorTypeInfo())
          .Default(kDefaultUnselectedTabColor)
          .Property("UseUnselectedTabColor", &TwbNotebook::UseUnselectedTabColor,
                    &TwbNotebook::SetUseUnselectedTabColor)
          .Default(kDefaultUseUnselectedTabColor)
          .Event("OnPageChanging", &TwbNotebook::OnPageChanging)
          .Event("OnPageChanged", &TwbNotebook::OnPageChanged)
          .Event("OnTabClick", &TwbNotebook::OnTabClick)
          .Build();
  return info;
}
