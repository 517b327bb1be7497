// WBNoteBk: a tabbed notebook. One page shows in a framed page area; along
// one edge of it stand one or more staggered rows of tabs, one tab per
// visible page, each with a caption (rotated on the left and right edges
// when asked) and a glyph.
//
// Every orientation-dependent shape is worked out as if the tabs stood on
// the top edge (the "top-edge form") and then mapped onto the real edge
// with TransposeRect and OrientPoints.
//
// Declares: the notebook's messages, cursor and enumerations, MaxOf and
// MinOf, WBNoteBkInit (WBNoteBkLife.cpp); TwbTab and TwbPointObj (here);
// TwbPage and TwbPageAccess (WBNoteBkPages.cpp); TwbNotebook, in one group
// of members per file that defines them. The class information of all
// three classes is in WBNoteBkLife.cpp.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include <vcl/Classes.h>
#include <vcl/Controls.h>
#include <vcl/ExtCtrls.h>
#include <vcl/GdiHolders.h>
#include <vcl/Graphics.h>

// The notebook's own component messages.
constexpr UINT CM_TABFONTCHANGED = CM_BASE + 100;
constexpr UINT CM_PAGEENABLEDCHANGED = CM_BASE + 101;
constexpr UINT CM_PAGEVISIBLECHANGED = CM_BASE + 102;

// Screen cursor shown over a tab at design time.
constexpr TCursor crTabCursor = 31000;

enum TTabOrientation : uint8_t { toTop, toLeft, toBottom, toRight };
enum TTextAlignment : uint8_t {
  taLeftTop, taCentreTop, taCenterTop, taRightTop,
  taLeftMiddle, taCentreMiddle, taCenterMiddle, taRightMiddle,
  taLeftBottom, taCentreBottom, taCenterBottom, taRightBottom,
  taInvisible
};
enum TBitmapAlignment : uint8_t {
  baLeftTop, baCentreTop, baCenterTop, baRightTop,
  baLeftMiddle, baCentreMiddle, baCenterMiddle, baRightMiddle,
  baLeftBottom, baCentreBottom, baCenterBottom, baRightBottom,
  baFit, baInvisible
};
const TTypeInfo* TypeInfoOf(TTabOrientation);
const TTypeInfo* TypeInfoOf(TTextAlignment);
const TTypeInfo* TypeInfoOf(TBitmapAlignment);

// Glyphs side by side in a page's bitmap: normal, disabled, unselected.
using TTabNumGlyphs = uint8_t;  // 1..3

using TPageChangingEvent = TEventHandler<void(TObject* Sender, int NewIndex, bool& AllowChange)>;

int MaxOf(int a, int b);
int MinOf(int a, int b);

// Loads the tab cursor from the module the notebook is linked into.
void WBNoteBkInit();

class TwbNotebook;

// One tab's rectangle, relative to the top-left corner of the tab strip.
class TwbTab : public TObject {
 public:
  explicit TwbTab(const TRect& r) : Rect(r) {}
  TRect Rect;
};

// One point of a back-row frame line.
class TwbPointObj : public TObject {
 public:
  explicit TwbPointObj(const TPoint& p) : X(p.x), Y(p.y) {}
  int X;
  int Y;
};

// ---------------------------------------------------------------------------
// One page of the notebook (WBNoteBkPages.cpp).
class TwbPage : public TPage {
 public:
  VCL_CLASS_INFO
  explicit TwbPage(TComponent* owner);
  ~TwbPage() override;

  TBitmap* Bitmap() const { return FBitmap.get(); }
  void SetBitmap(TBitmap* Value);
  bool PageEnabled() const { return FPageEnabled; }
  void SetPageEnabled(bool Value);
  bool PageVisible() const { return FPageVisible; }
  void SetPageVisible(bool Value);
  TTabNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(TTabNumGlyphs Value);

 protected:
  void ReadState(TReader* Reader) override;

  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CM_TEXTCHANGED, CMTextChanged)
    VCL_MESSAGE_HANDLER(CM_PAGEENABLEDCHANGED, CMPageEnabledChanged)
    VCL_MESSAGE_HANDLER(CM_PAGEVISIBLECHANGED, CMPageVisibleChanged)
  VCL_END_MESSAGE_MAP(TPage)

 private:
  void CMTextChanged(TMessage& Message);
  void CMPageEnabledChanged(TMessage& Message);
  void CMPageVisibleChanged(TMessage& Message);
  // The bitmap's change notification.
  void BitmapChanged(TObject* Sender);
  TwbNotebook* Notebook() const;
  bool LoadingOrReading() const;

  // A new page's values, which the class information declares as the
  // defaults a form description leaves out.
  static constexpr bool kDefaultPageEnabled = true;
  static constexpr bool kDefaultPageVisible = true;
  static constexpr TTabNumGlyphs kDefaultNumGlyphs = 1;

  std::unique_ptr<TBitmap> FBitmap;
  bool FPageEnabled = kDefaultPageEnabled;
  bool FPageVisible = kDefaultPageVisible;
  TTabNumGlyphs FNumGlyphs = kDefaultNumGlyphs;
};

// ---------------------------------------------------------------------------
// The notebook's pages as a string list of their captions. Captions are
// unique without regard to case; a broken rule shows an error box and
// changes nothing (WBNoteBkPages.cpp).
class TwbPageAccess : public TStrings {
 public:
  VCL_CLASS_INFO
  TwbPageAccess(TList* PageList, TwbNotebook* Notebook);

  std::string Get(int Index) const override;
  int GetCount() const override;
  TObject* GetObject(int Index) const override;
  void Put(int Index, const std::string& S) override;
  void SetUpdateState(bool Updating) override;
  int Add(const std::string& S) override;
  void Clear() override;
  void Delete(int Index) override;
  void Exchange(int Index1, int Index2) override;
  void Insert(int Index, const std::string& S) override;
  void Move(int CurIndex, int NewIndex) override;

 private:
  void NotifyDesigner();
  void Refresh(int Index);
  void ShowError(const std::string& Msg);
  bool Refused(const std::string& S, int Except);
  void KeepOnShow(TwbPage* Shown);
  TwbPage* NewPage(const std::string& S);

  TList* FPageList;
  TwbNotebook* FNotebook;
};

// ---------------------------------------------------------------------------
class TwbNotebook : public TCustomControl {
 public:
  // ---- Life, streaming and the tab hit query (WBNoteBkLife.cpp)
  VCL_CLASS_INFO
  explicit TwbNotebook(TComponent* owner);
  ~TwbNotebook() override;
  // Index of the page whose tab rectangle holds the point, or -1.
  int TabAtPos(int X, int Y);

  // ---- Page states (WBNoteBkPages.cpp)
  int PageCount() const { return FPageList->Count(); }
  TwbPage* Page(int Index) const;
  bool AnyPageEnabled() const;
  void EnsureValidPage();

  // ---- Layout geometry (WBNoteBkLayout.cpp), in client coordinates
  // unless said otherwise
  TRect GetTabStripRect();
  TRect GetPageAreaRect();
  TRect GetRowFrameRect(int Row);
  TRect GetPageClientRect();
  // The row list Index, row 0 next to the page.
  TStringList* Row(int Index) const;
  void MoveRowToFront(const std::string& Caption);
  TRect GetTabRect(const std::string& Caption);
  bool HasTabRect(const std::string& Caption) const;
  int RowOfTab(const std::string& Caption) const;
  int ColumnOfTab(const std::string& Caption) const;
  TRect TransposeRect(const TRect& R) const;
  TRect GetTabInnerRect(const std::string& Caption);
  int GetCornerOverlap() const;
  // The six outline points of the tab at (Row, Column), Inset pixels in.
  void GetTabPolygon(TPoint* Points, const TRect& TabRect, int Inset, int Row, int Column);

  // ---- Properties and the selection of a page (WBNoteBkProperties.cpp)
  int PageIndex() const { return FPageIndex; }
  void SetPageIndex(int Value);
  std::string ActivePage() const { return GetActivePage(); }
  void SetActivePage(const std::string& Value);
  TStrings* Pages() const { return FPages; }
  void SetPages(TStrings* Value);
  bool AnchoredTabs() const { return FAnchoredTabs; }
  void SetAnchoredTabs(bool Value);
  TBitmap* Bitmap() const { return GetBitmap(); }
  void SetBitmap(TBitmap* Value);
  TBitmapAlignment BitmapAlignment() const { return FBitmapAlignment; }
  void SetBitmapAlignment(TBitmapAlignment Value);
  int CornerSize() const { return FCornerSize; }
  void SetCornerSize(int Value);
  int MaxTabWidth() const { return FMaxTabWidth; }
  void SetMaxTabWidth(int Value);
  TTabNumGlyphs NumGlyphs() const { return GetNumGlyphs(); }
  void SetNumGlyphs(TTabNumGlyphs Value);
  bool ParentTabFont() const { return FParentTabFont; }
  void SetParentTabFont(bool Value);
  // Rows needed for the visible pages (read only; WBNoteBkLayout.cpp).
  int RowExtent() const { return GetRowExtent(); }
  int RowIndent() const { return FRowIndent; }
  void SetRowIndent(int Value);
  bool SaveResources() const { return FSaveResources; }
  void SetSaveResources(bool Value);
  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor Value);
  bool SidewaysText() const { return FSidewaysText; }
  void SetSidewaysText(bool Value);
  TFont* TabFont() const { return FTabFont.get(); }
  void SetTabFont(TFont* Value);
  int TabHeight() const { return FTabHeight; }
  void SetTabHeight(int Value);
  TTabOrientation TabOrientation() const { return FTabOrientation; }
  void SetTabOrientation(TTabOrientation Value);
  int TabsPerRow() const { return FTabsPerRow; }
  void SetTabsPerRow(int Value);
  TTextAlignment TextAlignment() const { return FTextAlignment; }
  void SetTextAlignment(TTextAlignment Value);
  TColor UnselectedColor() const { return FUnselectedColor; }
  void SetUnselectedColor(TColor Value);
  TColor UnselectedTabColor() const { return FUnselectedTabColor; }
  void SetUnselectedTabColor(TColor Value);
  bool UseUnselectedTabColor() const { return FUseUnselectedTabColor; }
  void SetUseUnselectedTabColor(bool Value);
  // Page Index's bitmap and glyph count; outside the list nil and 1, and
  // setting does nothing.
  TBitmap* GetPageBitmap(int Index) const;
  TTabNumGlyphs GetPageNumGlyphs(int Index) const;
  void SetPageNumGlyphs(int Index, TTabNumGlyphs Value);

  TPageChangingEvent OnPageChanging;
  TNotifyEvent OnPageChanged;
  TNotifyEvent OnTabClick;

  // ---- Read-back of the layout and focus state, for tests
  int RowCount() const { return FRowCount; }
  int RowListCount() const { return FRows->Count(); }
  TStringList* TabRects() const { return FTabRects; }
  bool LayoutBuilt() const { return FLayoutBuilt; }
  bool FocusShown() const { return FFocusShown; }

 protected:
  // ---- Messages, each handler in the group of the file that defines it
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_ERASEBKGND, WMEraseBkgnd)
    VCL_MESSAGE_HANDLER(CM_TABFONTCHANGED, CMTabFontChanged)
    VCL_MESSAGE_HANDLER(CM_PARENTFONTCHANGED, CMParentFontChanged)
    VCL_MESSAGE_HANDLER(CM_PARENTCOLORCHANGED, CMParentColorChanged)
    VCL_MESSAGE_HANDLER(WM_GETDLGCODE, WMGetDlgCode)
    VCL_MESSAGE_HANDLER(CM_DIALOGCHAR, CMDialogChar)
    VCL_MESSAGE_HANDLER(CM_FOCUSCHANGED, CMFocusChanged)
    VCL_MESSAGE_HANDLER(CM_DESIGNHITTEST, CMDesignHitTest)
    VCL_MESSAGE_HANDLER(WM_NCHITTEST, WMNCHitTest)
    VCL_MESSAGE_HANDLER(WM_SETCURSOR, WMSetCursor)
  VCL_END_MESSAGE_MAP(TCustomControl)

  // ---- Life and streaming (WBNoteBkLife.cpp)
  void Loaded() override;
  void ReadState(TReader* Reader) override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  TComponent* GetChildOwner() override;
  void CreateParams(TCreateParams& Params) override;
  void ShowControl(TControl* AControl) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;

  // ---- Painting: outlines, bevels and frames (WBNoteBkOutlines.cpp)
  void Paint() override;

  // ---- Tab contents (WBNoteBkContents.cpp)
  virtual void DrawCaptionText(int X, int Y, HFONT AccelFont, HFONT NormalFont, HDC DC, const std::string& Caption);

  // ---- Keyboard, mouse and focus (WBNoteBkInput.cpp)
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void DoExit() override;
  virtual void TabClick();

 private:
  friend class TwbPage;
  friend class TwbPageAccess;

  // ---- Life and streaming (WBNoteBkLife.cpp)
  void FreeRows();
  void FreeTabRects();
  void FixSidewaysText();
  bool Loading() const;
  bool Designing() const { return ComponentState().Contains(csDesigning); }
  // TabFont as the form reader and writer reach it: a value read into it
  // is a change of the tab font even when it equals the one there (the
  // font itself tells only of values that differ).
  TFont* StreamedTabFont();

  // ---- Page states (WBNoteBkPages.cpp)
  int PageIndexOf(const std::string& Caption) const;
  bool AnyPageVisible() const;
  void RenameTab(int Index, const std::string& NewCaption);

  // ---- Layout geometry (WBNoteBkLayout.cpp)
  TRect GetDrawRect();
  int GetTabAreaDepth() const;
  int GetRowExtent() const;
  void BuildRows();
  void RebuildLayout();
  void ComputeTabRects();
  void StretchLastTab(TRect& R, int Row, int Column);
  bool TabExists(int Row, int Column) const;
  void OrientPoints(TPoint* Points, int Last, const TRect& Form, const TRect& Real) const;

  // ---- Painting: outlines, bevels and frames (WBNoteBkOutlines.cpp)
  void Line(const TPoint& From, const TPoint& To, TColor Color);
  void DrawTabOutlines();
  void DrawTabBevels();
  void DrawBevel(const TPoint* P, int Level, const TColor (&Sides)[5], TColor StartExtra, const TPoint& StartFrom,
                 const TPoint& StartTo, TColor FarExtra, const TPoint& FarFrom, const TPoint& FarTo);
  void DrawBevelTop(const TPoint* P, int Level);
  void DrawBevelBottom(const TPoint* P, int Level);
  void DrawBevelLeft(const TPoint* P, int Level);
  void DrawBevelRight(const TPoint* P, int Level);
  void DrawFrames();
  bool PageFrameClosed() const;
  TColor PageFrameColor(int Index) const;
  TColor RowFrameColor(int Index) const;
  // Points of the page frame (Last 4: closed, 8: open under the active tab).
  void GetPageFramePoints(TPoint* Q, int Last, const TRect& G, int Inset);
  void DrawPageFrame(const TRect& G);
  TRect MapTabRectToRow(const TRect& G, const TRect& A, const TRect& F) const;
  // 2 * TabsPerRow + 6 points (TwbPointObj), read as pairs.
  void GetRowFramePoints(TList* List, const TRect& G, int Inset, int Row);
  void AddRowFrameTail(TList* List, const TRect& K, int Inset);
  void DrawRowFrame(const TRect& G, int Row);

  // ---- Background (WBNoteBkBackground.cpp)
  void WMEraseBkgnd(TMessage& Message);
  TRect GetRowEraseRect(int Row);
  void ExtendTabIntoPage(TPoint* P);
  TRegionHolder ExtendedTabRegion(const std::string& Caption);

  // ---- Tab contents (WBNoteBkContents.cpp)
  struct TabFonts {
    HFONT plain, underlined, bold, boldUnderlined;
  };
  void PaintTabContents();
  TFontHolder CreateTabFont(int Flags);
  TColor CurrentTabColor(const std::string& Caption) const;
  TPoint GetGlyphSize(const std::string& Caption) const;
  TRect GetBitmapRect(const std::string& Caption);
  void DrawGlyph(TCanvas* ACanvas, const TRect& D, TRect S, TBitmap* B, TColor TabColor);
  void DitherBitmap(TBitmap* X, TColor TabColor);
  void DrawTransparent(TCanvas* ACanvas, TBitmap* X, int L, int T, TColor TabColor);
  int CaptionWidth(const std::string& Text, HDC DC);
  TPoint GetCaptionOrigin(const std::string& Caption, const TRect& R, HDC DC);
  void DrawCaption(HDC DC, const std::string& Caption, const TRect& R, const TabFonts& Fonts);

  // ---- Keyboard, mouse and focus (WBNoteBkInput.cpp)
  void WMGetDlgCode(TMessage& Message);
  void CMDialogChar(TMessage& Message);
  void CMFocusChanged(TMessage& Message);
  void CMDesignHitTest(TMessage& Message);
  void WMNCHitTest(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  bool Usable(int Index) const;
  void ChooseTab(int Index);
  void ToggleFocusRect();

  // ---- Properties and the selection of a page (WBNoteBkProperties.cpp)
  void CMTabFontChanged(TMessage& Message);
  void CMParentFontChanged(TMessage& Message);
  void CMParentColorChanged(TMessage& Message);
  void Relayout();
  // SetPageIndex with the page that is on show given (null: none) and,
  // with Force, also when Value already is PageIndex (a deletion left
  // PageIndex naming another page). True when page Value is the active
  // page afterwards, False when the change was refused.
  bool ChangePage(int Value, TwbPage* Shown, bool Force);
  void InvalidatePageChange(int Old, int New);
  void ExtendTabPolygon(TPoint* Points) const;
  void ExtendStripRect(TRect& R) const;
  void InvalidateRect_(const TRect& R);
  std::string GetActivePage() const;
  TBitmap* GetBitmap() const;
  TTabNumGlyphs GetNumGlyphs() const;
  void SetPageBitmap(int Index, TBitmap* Value);
  void RebuildTabs();
  void InvalidateTab(int Index);
  void InvalidateTabs(uint8_t Mode);
  // The tab font's change notification.
  void TabFontChanged(TObject* Sender);
  void DestroyPageHandle(TwbPage* APage);

  // A new notebook's values of its published properties, which the class
  // information declares as the defaults a form description leaves out.
  static constexpr bool kDefaultAnchoredTabs = false;
  static constexpr int kDefaultTabsPerRow = 3;
  static constexpr int kDefaultRowIndent = 5;
  static constexpr int kDefaultCornerSize = 5;
  static constexpr TTabOrientation kDefaultTabOrientation = toTop;
  static constexpr bool kDefaultSidewaysText = false;
  static constexpr int kDefaultMaxTabWidth = 0;
  static constexpr TTextAlignment kDefaultTextAlignment = taLeftMiddle;
  static constexpr TBitmapAlignment kDefaultBitmapAlignment = baRightMiddle;
  static constexpr bool kDefaultSaveResources = false;
  static constexpr TColor kDefaultSelectedColor = clBtnText;
  static constexpr TColor kDefaultUnselectedColor = clBtnText;
  static constexpr bool kDefaultParentTabFont = true;
  static constexpr TColor kDefaultUnselectedTabColor = clBtnFace;
  static constexpr bool kDefaultUseUnselectedTabColor = false;

  TList* FPageList;
  TwbPageAccess* FPages;
  // -1 until the constructor has selected its first page.
  int FPageIndex = -1;
  bool FAnchoredTabs = kDefaultAnchoredTabs;
  int FRowCount = 1;
  int FTabsPerRow = kDefaultTabsPerRow;
  int FRowIndent = kDefaultRowIndent;
  int FCornerSize = kDefaultCornerSize;
  TTabOrientation FTabOrientation = kDefaultTabOrientation;
  bool FSidewaysText = kDefaultSidewaysText;
  int FMaxTabWidth = kDefaultMaxTabWidth;
  int FTabHeight = 25;  // declared default 30, on purpose (WBNoteBkLife.cpp)
  TTextAlignment FTextAlignment = kDefaultTextAlignment;
  TBitmapAlignment FBitmapAlignment = kDefaultBitmapAlignment;
  TList* FRows = nullptr;
  TStringList* FTabRects = nullptr;
  bool FLayoutBuilt = false;
  TPoint FHitPoint{0, 0};
  std::unique_ptr<TFont> FTabFont;
  bool FFocusShown = false;
  bool FSaveResources = kDefaultSaveResources;
  TColor FSelectedColor = kDefaultSelectedColor;
  TColor FUnselectedColor = kDefaultUnselectedColor;
  bool FParentTabFont = kDefaultParentTabFont;
  TColor FUnselectedTabColor = kDefaultUnselectedTabColor;
  bool FUseUnselectedTabColor = kDefaultUseUnselectedTabColor;
};
