/*
 * Implements an editable string grid with scrollable rows, together with the hidden in-place edit
 * box it shows over the current cell. Cell text, column widths and row heights are kept in sparse
 * maps keyed by index, so unset entries fall back to an empty string or to the defaults. Layout is
 * recomputed on each call by summing widths and heights plus grid lines. Painting, hit testing,
 * scrolling and editor placement all share that layout and the fields col_, row_ and topRow_. The
 * grid and editor keep cell text and editor text in step in both directions, and the
 * updatingEditor_ flag stops each update from echoing back.
 */
#include "vcl/Grids.h"

#include <windowsx.h>

#include <algorithm>

// ---------------------------------------------------------------------------
TInplaceEdit::TInplaceEdit(TStringGrid* grid) : TCustomEdit(nullptr), grid_(grid) {
  // The editor starts borderless, out of the tab order and hidden; the grid shows it and sizes it
  // to the current cell in UpdateEditor.
  borderStyle_ = bsNone;
  tabStop_ = false;
  visible_ = false;
  autoSelect_ = false;
}

void TInplaceEdit::Change() {
  // The grid's EditorChanged writes the text into the current cell, unless the grid is the one
  // setting the editor's text.
  TCustomEdit::Change();
  grid_->EditorChanged(Text());
}

// Tab is also refused, so it is left for form-level navigation.
bool TInplaceEdit::WantsKey(WORD key) {
  // Arrows up and down move between rows; the grid takes them.
  return key != VK_UP && key != VK_DOWN && key != VK_TAB;
}

void TInplaceEdit::KeyDown(WORD& key, TShiftState shift) {
  // Vertical movement keys go to the grid's KeyDown, which moves the current cell. Zeroing the key
  // stops the edit from also acting on it. Left and right stay in the edit, because the grid
  // ignores them in editor mode.
  if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT) {
    grid_->KeyDown(key, shift);
    key = 0;
    return;
  }
  TCustomEdit::KeyDown(key, shift);
}

TClass TInplaceEdit::StaticClass() {
  static TClass info = TClassBuilder<TInplaceEdit, TCustomEdit>("TInplaceEdit").Build();
  return info;
}

// ---------------------------------------------------------------------------
TStringGrid::TStringGrid(TComponent* owner) : TCustomControl(owner) {
  // The default bounds below are 320 by 120 pixels.
  controlStyle_ = TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents};
  tabStop_ = true;
  parentColor_ = false;
  color_ = clWindow;
  brush_->SetColor(color_);
  SetBounds(0, 0, 320, 120);
}

// The grid owns the editor, which is created lazily in SetEditorMode or UpdateEditor.
TStringGrid::~TStringGrid() { delete editor_; }

void TStringGrid::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.ExStyle |= WS_EX_CLIENTEDGE;
  // Only a vertical scroll bar is ever requested: ssHorizontal adds nothing, and ssBoth behaves
  // like ssVertical.
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) p.Style |= WS_VSCROLL;
}

void TStringGrid::CreateWnd() {
  TCustomControl::CreateWnd();
  // Both calls need a window handle; UpdateScrollBar returns early without one.
  UpdateScrollBar();
  UpdateEditor();
}

void TStringGrid::Loaded() {
  TCustomControl::Loaded();
  // Setters run during streaming can leave col_ and row_ out of range, so they are clamped again
  // here. The lower bound uses min() because std::clamp needs lo <= hi: with fixedCols_ = 5 and
  // colCount_ = 5, the range becomes 4..4 instead of 5..4.
  col_ = std::clamp(col_, std::min(fixedCols_, colCount_ - 1), colCount_ - 1);
  row_ = std::clamp(row_, std::min(fixedRows_, rowCount_ - 1), rowCount_ - 1);
  topRow_ = std::max(fixedRows_, std::min(topRow_, rowCount_ - 1));
  // Editor creation is skipped while csLoading is set, so it happens here once loading ends.
  UpdateEditor();
}

int TStringGrid::ColWidths(int col) const {
  // Columns with no entry in the map use defaultColWidth_, so changing the default resizes every
  // column that was never set on its own.
  auto it = colWidths_.find(col);
  return it == colWidths_.end() ? defaultColWidth_ : it->second;
}
void TStringGrid::SetColWidths(int col, int w) {
  colWidths_[col] = w;
  Invalidate();
  UpdateEditor();
}
int TStringGrid::RowHeights(int row) const {
  auto it = rowHeights_.find(row);
  return it == rowHeights_.end() ? defaultRowHeight_ : it->second;
}
void TStringGrid::SetRowHeights(int row, int h) {
  rowHeights_[row] = h;
  Invalidate();
  UpdateEditor();
}

void TStringGrid::SetColCount(int v) {
  colCount_ = std::max(1, v);
  // The column count changes no scroll bar, because columns never scroll.
  if (col_ >= colCount_) col_ = colCount_ - 1;
  Invalidate();
}
void TStringGrid::SetRowCount(int v) {
  rowCount_ = std::max(1, v);
  if (row_ >= rowCount_) row_ = rowCount_ - 1;
  UpdateScrollBar();
  Invalidate();
}
void TStringGrid::SetFixedCols(int v) {
  fixedCols_ = std::max(0, v);
  // Any change of the fixed-column count moves the current column to the first non-fixed column,
  // wherever it was before.
  col_ = std::min(fixedCols_, colCount_ - 1);
  Invalidate();
}
void TStringGrid::SetFixedRows(int v) {
  // The current cell and the top row go to the first row that is not fixed.
  fixedRows_ = std::max(0, v);
  row_ = std::min(fixedRows_, rowCount_ - 1);
  topRow_ = fixedRows_;
  Invalidate();
}
void TStringGrid::SetDefaultColWidth(int v) {
  defaultColWidth_ = v;
  Invalidate();
}
void TStringGrid::SetDefaultRowHeight(int v) {
  defaultRowHeight_ = v;
  // A new row height changes how many rows fit, which is the scroll bar's page size.
  UpdateScrollBar();
  Invalidate();
}
void TStringGrid::SetGridLineWidth(int v) {
  gridLineWidth_ = std::max(0, v);
  Invalidate();
}
void TStringGrid::SetOptions(TGridOptions v) {
  options_ = v;
  Invalidate();
  UpdateEditor();
}
void TStringGrid::SetScrollBars(TScrollStyle v) {
  scrollBars_ = v;
  // The scroll bar style is part of the window style built in CreateParams, so the window must be
  // rebuilt.
  RecreateWnd();
}
void TStringGrid::SetFixedColor(TColor v) {
  fixedColor_ = v;
  Invalidate();
}

std::string TStringGrid::Cells(int col, int row) const {
  auto it = cells_.find({col, row});
  // Absent cells read as an empty string.
  return it == cells_.end() ? std::string() : it->second;
}

void TStringGrid::SetCells(int col, int row, const std::string& value) {
  // Storing an empty string erases the entry, so the map only holds non-empty cells.
  if (value.empty()) cells_.erase({col, row});
  else cells_[{col, row}] = value;
  // The editor is kept in step only for the current cell. The flag check skips this when the
  // change came from the editor itself, via EditorChanged. Without it, the editor would get its
  // own text back, and its Change would call back in.
  if (col == col_ && row == row_ && editor_ && !updatingEditor_) {
    updatingEditor_ = true;
    editor_->SetText(value);
    updatingEditor_ = false;
  }
  if (HandleAllocated()) {
    TRect r = CellRect(col, row);
    // Only the changed cell is repainted, and only once a handle exists.
    InvalidateRect(Handle(), &r, FALSE);
  }
}

// Counts the scrollable rows from topRow_ that fit entirely below the fixed rows, each with its
// trailing grid line. Example: client height 100, one fixed row and rows of 24 plus 1 give running
// totals 50, 75 and 100, which count, then 125, which stops, so 3. The result is never below 1.
int TStringGrid::VisibleRowCount() {
  const int h = ClientHeight();
  int used = 0;
  for (int r = 0; r < fixedRows_; ++r) used += RowHeights(r) + gridLineWidth_;
  int n = 0;
  for (int r = topRow_; r < rowCount_; ++r) {
    used += RowHeights(r) + gridLineWidth_;
    if (used > h) break;
    ++n;
  }
  return std::max(1, n);
}

TRect TStringGrid::CellRect(int col, int row) {
  int x = 0;
  // Columns always start at x = 0 and never scroll, so x is the sum of all earlier widths and
  // lines.
  for (int c = 0; c < col; ++c) x += ColWidths(c) + gridLineWidth_;
  int y = 0;
  if (row < fixedRows_) {
    for (int r = 0; r < row; ++r) y += RowHeights(r) + gridLineWidth_;
  } else {
    // Non-fixed rows above topRow_ are scrolled out, so they get an empty rect. Paint and
    // UpdateEditor read its zero width as "not visible".
    if (row < topRow_) return TRect();
    for (int r = 0; r < fixedRows_; ++r) y += RowHeights(r) + gridLineWidth_;
    // Example: one fixed row of 24, line width 1, topRow_ = 3, row 5. Then y = 25 for the fixed
    // row, plus 25 each for rows 3 and 4, giving 75.
    for (int r = topRow_; r < row; ++r) y += RowHeights(r) + gridLineWidth_;
  }
  return TRect(x, y, x + ColWidths(col), y + RowHeights(row));
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) {
  // A coordinate outside every cell leaves -1. Each hit area includes the cell's trailing grid
  // line.
  col = row = -1;
  int cx = 0;
  for (int c = 0; c < colCount_; ++c) {
    const int w = ColWidths(c) + gridLineWidth_;
    if (x >= cx && x < cx + w) {
      col = c;
      break;
    }
    cx += w;
  }
  int cy = 0;
  for (int r = 0; r < fixedRows_; ++r) {
    const int h = RowHeights(r) + gridLineWidth_;
    if (y >= cy && y < cy + h) {
      row = r;
      return;
    }
    cy += h;
  }
  // Scrolled-out rows between the fixed rows and topRow_ are skipped, matching CellRect.
  for (int r = topRow_; r < rowCount_; ++r) {
    const int h = RowHeights(r) + gridLineWidth_;
    if (y >= cy && y < cy + h) {
      row = r;
      return;
    }
    cy += h;
  }
}

void TStringGrid::DrawCell(int col, int row, TRect rect, TGridDrawState state) {
  TCanvas* c = Canvas();
  // An OnDrawCell handler replaces the default text drawing entirely. It gets the brush and font
  // colours Paint has already set.
  if (OnDrawCell) {
    OnDrawCell(this, col, row, rect, state);
    return;
  }
  // Text is inset 2 pixels and clipped to the cell.
  c->TextRect(rect, rect.left + 2, rect.top + 2, Cells(col, row));
}

void TStringGrid::Paint() {
  TCanvas* c = Canvas();
  c->Font()->Assign(font_.get());
  const TRect client = ClientRect();
  c->Brush()->SetColor(color_);
  // Clearing the whole client area first also paints the space beyond the last row and column.
  c->FillRect(client);
  std::vector<int> rows;
  // Rows are drawn in screen order: fixed rows first, then rows from topRow_ on.
  for (int r = 0; r < fixedRows_; ++r) rows.push_back(r);
  for (int r = topRow_; r < rowCount_; ++r) rows.push_back(r);
  for (int row : rows) {
    for (int col = 0; col < colCount_; ++col) {
      TRect r = CellRect(col, row);
      // Cells starting past the right or bottom edge are skipped, as are zero-width ones.
      if (r.left >= client.right || r.top >= client.bottom || r.Width() <= 0) continue;
      const bool fixed = col < fixedCols_ || row < fixedRows_;
      TGridDrawState st;
      if (fixed) st.Include(gdFixed);
      const bool current = col == col_ && row == row_;
      if (current) {
        st.Include(gdSelected);
        if (Focused() || EditorMode()) st.Include(gdFocused);
      }
      // The current cell is highlighted only when no editor is shown, since the editor covers it
      // while editing.
      c->Brush()->SetColor(fixed ? fixedColor_ : (current && !EditorMode() ? clHighlight : color_));
      c->Font()->SetColor(fixed ? clBtnText : (current && !EditorMode() ? clHighlightText : font_->Color()));
      DrawCell(col, row, r, st);
      if (fixed) {
        RECT e = r;
        DrawEdge(c->Handle(), &e, BDR_RAISEDINNER, BF_RECT);
      }
      // Grid lines right and below the cell.
      const bool vert = fixed ? options_.Contains(goFixedVertLine) : options_.Contains(goVertLine);
      const bool horz = fixed ? options_.Contains(goFixedHorzLine) : options_.Contains(goHorzLine);
      if (gridLineWidth_ > 0) {
        c->Brush()->SetColor(fixed ? clBlack : clSilver);
        // Each line fills the gap right of or below the cell and runs gridLineWidth_ further, so
        // the corner where lines cross is covered too.
        if (vert) c->FillRect(TRect(r.right, r.top, r.right + gridLineWidth_, r.bottom + gridLineWidth_));
        if (horz) c->FillRect(TRect(r.left, r.bottom, r.right + gridLineWidth_, r.bottom + gridLineWidth_));
      }
    }
  }
}

void TStringGrid::SetTopRow(int v) {
  // The upper limit keeps the last page full. Example: 20 rows, 1 fixed row and 5 visible rows
  // give maxTop = 15. The max() keeps maxTop >= fixedRows_, so the clamp range is valid.
  const int maxTop = std::max(fixedRows_, rowCount_ - VisibleRowCount());
  v = std::clamp(v, fixedRows_, maxTop);
  if (v == topRow_) return;
  topRow_ = v;
  UpdateScrollBar();
  Invalidate();
  UpdateEditor();
}

void TStringGrid::UpdateScrollBar() {
  // Nothing is done without a handle or without a vertical bar; CreateWnd calls this again once
  // the handle exists.
  if (!HandleAllocated() || !(scrollBars_ == ssVertical || scrollBars_ == ssBoth)) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = fixedRows_;
  si.nMax = rowCount_ - 1;
  // With the page set to the visible row count, the thumb's highest position is nMax - nPage + 1.
  // With 20 rows and 5 visible, that is 15, the same limit SetTopRow enforces.
  si.nPage = static_cast<UINT>(VisibleRowCount());
  si.nPos = topRow_;
  SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
}

void TStringGrid::WMVScroll(TMessage& m) {
  switch (LOWORD(m.WParam)) {
    // Every request goes through SetTopRow, which clamps it, so no bounds check is needed here.
    case SB_LINEUP: SetTopRow(topRow_ - 1); break;
    case SB_LINEDOWN: SetTopRow(topRow_ + 1); break;
    case SB_PAGEUP: SetTopRow(topRow_ - VisibleRowCount()); break;
    case SB_PAGEDOWN: SetTopRow(topRow_ + VisibleRowCount()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopRow(HIWORD(m.WParam)); break;
    default: break;
  }
  m.Result = 0;
}

void TStringGrid::WMSizeGrid(TMessage& m) {
  DefaultHandler(m);
  // A new client height changes the visible row count, so the page size and the editor's placement
  // are refreshed.
  UpdateScrollBar();
  UpdateEditor();
}

// Arrow keys and characters are asked for so that dialog navigation does not take them from the
// grid.
void TStringGrid::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

bool TStringGrid::WantsKey(WORD key) { return key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE; }

void TStringGrid::MoveTo(int col, int row) {
  // The target is clamped to the non-fixed cells, using the same min() guard as Loaded.
  col = std::clamp(col, std::min(fixedCols_, colCount_ - 1), colCount_ - 1);
  row = std::clamp(row, std::min(fixedRows_, rowCount_ - 1), rowCount_ - 1);
  if (col == col_ && row == row_) return;
  bool can = true;
  // OnSelectCell may veto the move by clearing can.
  if (OnSelectCell) OnSelectCell(this, col, row, can);
  if (!can) return;
  col_ = col;
  row_ = row;
  if (row_ < topRow_) SetTopRow(row_);
  else if (row_ >= topRow_ + VisibleRowCount()) SetTopRow(row_ - VisibleRowCount() + 1);
  Invalidate();
  UpdateEditor();
}

void TStringGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Focus is not taken from an editor that already has it.
  if (CanFocus() && !Focused() && !(editor_ && editor_->Focused())) SetFocus();
  int c, r;
  MouseToCell(x, y, c, r);
  // Only left clicks on non-fixed cells move the current cell.
  if (button == mbLeft && c >= fixedCols_ && r >= fixedRows_) MoveTo(c, r);
  TCustomControl::MouseDown(button, shift, x, y);
  // If editing, focus is handed back to the editor after the base handling, so typing continues in
  // the cell.
  if (EditorMode() && editor_->HandleAllocated()) ::SetFocus(editor_->Handle());
}

void TStringGrid::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  switch (key) {
    case VK_UP: MoveTo(col_, row_ - 1); break;
    case VK_DOWN: MoveTo(col_, row_ + 1); break;
    // In editor mode, left and right are left to move the caret inside the text.
    case VK_LEFT: if (!EditorMode()) MoveTo(col_ - 1, row_); break;
    case VK_RIGHT: if (!EditorMode()) MoveTo(col_ + 1, row_); break;
    case VK_PRIOR: MoveTo(col_, row_ - VisibleRowCount()); break;
    case VK_NEXT: MoveTo(col_, row_ + VisibleRowCount()); break;
    // SetEditorMode turns this into a no-op when goEditing is not set.
    case VK_F2: SetEditorMode(true); break;
    // Keys not handled here return without zeroing, so they stay unconsumed.
    default: return;
  }
  key = 0;
}

void TStringGrid::KeyPress(char& key) {
  TCustomControl::KeyPress(key);
  // A printable character (code 32 or higher) starts editing when goEditing is set.
  if (key && options_.Contains(goEditing) && static_cast<unsigned char>(key) >= 32) {
    SetEditorMode(true);
    if (editor_ && editor_->HandleAllocated()) {
      ::SetFocus(editor_->Handle());
      // The character is posted again to the editor, with a repeat count of 1 in lParam, so the
      // key that started editing is typed into the cell.
      PostMessageA(editor_->Handle(), WM_CHAR, static_cast<unsigned char>(key), 1);
    }
    key = 0;
  }
}

void TStringGrid::SetEditorMode(bool v) {
  // Editing cannot be turned on without goEditing.
  if (!options_.Contains(goEditing)) v = false;
  if (v && !editor_) {
    editor_ = new TInplaceEdit(this);
    editor_->SetParent(this);
  }
  if (editor_) editor_->SetVisible(v);
  UpdateEditor();
}

void TStringGrid::UpdateEditor() {
  // With both goEditing and goAlwaysShowEditor, the editor is created and kept visible whatever
  // SetEditorMode last set.
  const bool always = options_.Contains(goEditing) && options_.Contains(goAlwaysShowEditor);
  if (always && !editor_ && !ComponentState().Contains(csLoading)) {
    editor_ = new TInplaceEdit(this);
    editor_->SetParent(this);
  }
  if (!editor_) return;
  if (always) editor_->SetVisible(true);
  // A hidden editor is not positioned or refilled.
  if (!editor_->Visible()) return;
  TRect r = CellRect(col_, row_);
  if (r.Width() <= 0) {
    // The current cell is scrolled out, so the editor is parked off-screen.
    editor_->SetBounds(-100, -100, 0, 0);
    return;
  }
  // The 1-pixel inset keeps the cell's top and left edges visible around the editor.
  editor_->SetBounds(r.left + 1, r.top + 1, r.Width() - 1, r.Height() - 1);
  editor_->Font()->Assign(font_.get());
  // The flag stops the editor's change notification from writing this text back through
  // EditorChanged.
  updatingEditor_ = true;
  editor_->SetText(Cells(col_, row_));
  updatingEditor_ = false;
}

void TStringGrid::EditorChanged(const std::string& text) {
  if (updatingEditor_) return;
  // The flag is held during SetCells so it does not push the same text back into the editor. It is
  // cleared before OnSetEditText, so a handler can call SetCells and still update the editor.
  updatingEditor_ = true;
  SetCells(col_, row_, text);
  updatingEditor_ = false;
  if (OnSetEditText) OnSetEditText(this, col_, row_, text);
}

// ---------------------------------------------------------------------------
const TTypeInfo* TypeInfoOf(TGridOption) {
  // Lists the option names for the property system, position by position.
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TGridOption", {"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect",
                      "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving",
                      "goEditing", "goTabs", "goRowSelect", "goAlwaysShowEditor", "goThumbTracking"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TScrollStyle) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
  return &info;
}

TClass TStringGrid::StaticClass() {
  // Registers the streamable properties with their getter and setter pairs and defaults, and the
  // three events, as this class's TClass description.
  static TClass info =
      TClassBuilder<TStringGrid, TCustomControl>("TStringGrid")
          .Property("ColCount", &TStringGrid::ColCount, &TStringGrid::SetColCount)
          .Default(5)
          .Property("DefaultColWidth", &TStringGrid::DefaultColWidth, &TStringGrid::SetDefaultColWidth)
          .Default(64)
          .Property("DefaultRowHeight", &TStringGrid::DefaultRowHeight, &TStringGrid::SetDefaultRowHeight)
          .Default(24)
          .Property("FixedColor", &TStringGrid::FixedColor, &TStringGrid::SetFixedColor)
          .Type(ColorTypeInfo())
          .Default(clBtnFace)
          .Property("FixedCols", &TStringGrid::FixedCols, &TStringGrid::SetFixedCols)
          .Default(1)
          .Property("RowCount", &TStringGrid::RowCount, &TStringGrid::SetRowCount)
          .Default(5)
          .Property("FixedRows", &TStringGrid::FixedRows, &TStringGrid::SetFixedRows)
          .Default(1)
          .Property("GridLineWidth", &TStringGrid::GridLineWidth, &TStringGrid::SetGridLineWidth)
          .Default(1)
          .Property("Options", &TStringGrid::Options, &TStringGrid::SetOptions)
          .Default(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect})
          .Property("ScrollBars", &TStringGrid::ScrollBars, &TStringGrid::SetScrollBars)
          .Default(ssBoth)
          .Event("OnDrawCell", &TStringGrid::OnDrawCell)
          .Event("OnSelectCell", &TStringGrid::OnSelectCell)
          .Event("OnSetEditText", &TStringGrid::OnSetEditText)
          .Build();
  return info;
}
