// Grids unit: the string grid, drawn by the library, with fixed columns
// and rows, grid lines and an in-place editor.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

enum TGridOption {
  goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
  goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
  goAlwaysShowEditor, goThumbTracking
};
using TGridOptions = TSet<TGridOption>;
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem>;
const TTypeInfo* TypeInfoOf(TGridOption);
const TTypeInfo* TypeInfoOf(TScrollStyle);

using TDrawCellEvent = TEventHandler<void(TObject* Sender, int Col, int Row, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = TEventHandler<void(TObject* Sender, int Col, int Row, bool& CanSelect)>;
using TSetEditEvent = TEventHandler<void(TObject* Sender, int Col, int Row, const std::string& Value)>;

class TStringGrid;

// The editor over the current cell.
class TInplaceEdit : public TCustomEdit {
 public:
  VCL_CLASS_INFO
  explicit TInplaceEdit(TStringGrid* grid);
 protected:
  void Change() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  bool WantsKey(WORD key) override;
 private:
  // The grid this editor sits over. TStringGrid names TInplaceEdit a friend, so through this
  // pointer the editor can reach the grid's private members, EditorChanged among them.
  TStringGrid* grid_;
};

class TStringGrid : public TCustomControl {
 public:
  VCL_CLASS_INFO
  explicit TStringGrid(TComponent* owner);
  ~TStringGrid() override;
  void Paint() override;

  int ColCount() const { return colCount_; }
  void SetColCount(int v);
  int RowCount() const { return rowCount_; }
  void SetRowCount(int v);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int v);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int v);
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int v);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int v);
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int v);
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions v);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle v);
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor v);
  int ColWidths(int col) const;
  void SetColWidths(int col, int w);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int h);

  std::string Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& value);
  int Col() const { return col_; }
  // Column and row changes both go through MoveTo, with the other coordinate passed as it stands:
  // SetCol(3) while row_ is 2 calls MoveTo(3, 2), so both setters share MoveTo's handling.
  void SetCol(int v) { MoveTo(v, row_); }
  int Row() const { return row_; }
  void SetRow(int v) { MoveTo(col_, v); }
  int TopRow() const { return topRow_; }
  void SetTopRow(int v);
  int VisibleRowCount();
  // The cell's rectangle in client coordinates (empty when not visible).
  TRect CellRect(int col, int row);
  void MouseToCell(int x, int y, int& col, int& row);
  // Null until an editor has been made, since editor_ starts as nullptr, so check the result
  // before use.
  TInplaceEdit* InplaceEditor() const { return editor_; }
  // False both when no editor exists yet and when one exists but is hidden; the null test comes
  // first, so a null editor_ is never dereferenced here.
  bool EditorMode() const { return editor_ && editor_->Visible(); }
  void SetEditorMode(bool v);

  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TSetEditEvent OnSetEditText;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Loaded() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  bool WantsKey(WORD key) override;
  virtual void DrawCell(int col, int row, TRect rect, TGridDrawState state);
  // Vertical scroll, size and dialog-code messages go to the three handlers declared below; the
  // map names TCustomControl as its base.
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_VSCROLL, WMVScroll)
    VCL_MESSAGE_HANDLER(WM_SIZE, WMSizeGrid)
    VCL_MESSAGE_HANDLER(WM_GETDLGCODE, WMGetDlgCode)
  VCL_END_MESSAGE_MAP(TCustomControl)
  void WMVScroll(TMessage& m);
  void WMSizeGrid(TMessage& m);
  void WMGetDlgCode(TMessage& m);

 private:
  // Lets the editor call private members such as MoveTo and EditorChanged directly.
  friend class TInplaceEdit;
  void MoveTo(int col, int row);
  void UpdateScrollBar();
  void UpdateEditor();
  void EditorChanged(const std::string& text);
  // With these defaults a new grid has 5 columns and 5 rows, of which column 0 and row 0 are
  // fixed, leaving indexes 1 to 4 each way for ordinary cells.
  int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
  int defaultColWidth_ = 64, defaultRowHeight_ = 24, gridLineWidth_ = 1;
  // A new grid draws all four kinds of grid line and allows range selection; editing, sizing,
  // moving and tabbing start off.
  TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  TScrollStyle scrollBars_ = ssBoth;
  TColor fixedColor_ = clBtnFace;
  // Sizes set for single columns or rows, keyed by index, held apart from the default width and
  // height rather than as arrays sized by ColCount and RowCount.
  std::map<int, int> colWidths_, rowHeights_;
  // Cell texts keyed by (col, row); std::pair compares col first, so iterating the map runs column
  // by column.
  std::map<std::pair<int, int>, std::string> cells_;
  // The current cell and top row start at 1, the first column and row past the single default
  // fixed column and row.
  int col_ = 1, row_ = 1, topRow_ = 1;
  TInplaceEdit* editor_ = nullptr;
  bool updatingEditor_ = false;
};
