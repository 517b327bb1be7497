// A recording print target for tests: while it is attached, the printer
// object draws every page into an enhanced metafile of the given page size
// and resolution, and the recorder lists what each page holds.
//
//   TPrinterRecorder rec(4960, 7016, 600);   // A4 at 600 dpi, attached
//   ... code that prints through Printer() ...
//   ASSERT_EQ(rec.Documents().size(), 1u);
//   for (const TRecordedText& t : rec.Documents()[0].Pages[0].Texts) ...
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "vcl/Printers.h"

// The state of the context a record was drawn with.
struct TRecordedFont {
  std::string Name;
  int Height = 0;   // as LOGFONT holds it: negative for a character height
  int Weight = 0;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
};

struct TRecordedPen {
  int Style = PS_SOLID;   // PS_NULL for no pen
  int Width = 1;
  COLORREF Color = 0;
};

struct TRecordedBrush {
  int Style = BS_SOLID;   // BS_NULL (BS_HOLLOW) for no brush
  COLORREF Color = RGB(255, 255, 255);
  int Hatch = 0;
};

struct TRecordedText {
  int X = 0, Y = 0;            // reference point, logical units
  std::string Text;            // in the ANSI code page
  std::wstring WideText;       // as drawn, in UTF-16
  TRecordedFont Font;
  COLORREF Color = 0;          // text colour
  int BkMode = OPAQUE;
  COLORREF BkColor = RGB(255, 255, 255);
  UINT Align = 0;              // TA_... flags in force
  UINT Options = 0;            // ETO_... flags
  RECT Clip{};                 // the clipping or opaque rectangle, when Options name one
};

struct TRecordedLine {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  TRecordedPen Pen;
};

enum TRecordedRectKind {
  rkRectangle,   // Rectangle: outlined with the pen, filled with the brush
  rkFill,        // FillRect / PatBlt: filled with the brush, no outline
                 // (FrameRect shows as four thin fills)
};

struct TRecordedRect {
  TRecordedRectKind Kind = rkRectangle;
  RECT Rect{};   // right and bottom just outside, as GDI has them
  TRecordedPen Pen;
  TRecordedBrush Brush;
};

struct TRecordedPage {
  std::vector<TRecordedText> Texts;
  std::vector<TRecordedLine> Lines;
  std::vector<TRecordedRect> Rects;
  // Every record type of the page in order, for what the lists above do
  // not cover.
  std::vector<DWORD> RecordTypes;
  // All texts of the page joined by newlines, in drawing order.
  std::string AllText() const;
};

struct TRecordedDocument {
  std::string Title;
  TPrinterOrientation Orientation = poPortrait;
  std::vector<TRecordedPage> Pages;
};

class TPrinterRecorder : public TPrintTarget {
 public:
  // Attaches itself to Printer() (or to APrinter) until destroyed.
  TPrinterRecorder(int PageWidth, int PageHeight, int PixelsPerInch, TPrinter* APrinter = nullptr);
  ~TPrinterRecorder() override;
  TPrinterRecorder(const TPrinterRecorder&) = delete;
  TPrinterRecorder& operator=(const TPrinterRecorder&) = delete;

  // Finished jobs, oldest first; an aborted job is not among them.
  const std::vector<TRecordedDocument>& Documents() const { return documents_; }
  int AbortedCount() const { return aborted_; }
  void Clear();

  // A spooler that refuses the job: the `nth` call of the step from now on
  // (and every later one) fails. A refused job is not among Documents().
  enum TStep { stNone, stStartDoc, stStartPage, stEndPage, stEndDoc };
  void Refuse(TStep step, int nth = 1);

  int PageWidth() const override { return width_; }
  int PageHeight() const override { return height_; }
  int PixelsPerInch() const override { return ppi_; }
  HDC InfoContext() override;
  bool StartDoc(const std::string& Title, TPrinterOrientation Orientation) override;
  HDC StartPage() override;
  bool EndPage() override;
  bool EndDoc() override;
  void AbortDoc() override;

  // The records of a metafile, as a page lists them.
  static TRecordedPage Parse(HENHMETAFILE Metafile);

 private:
  void DropPage();
  bool Refused(TStep step);
  TStep refused_ = stNone;
  int refuseAt_ = 0;
  TPrinter* printer_;
  int width_, height_, ppi_;
  HDC info_ = nullptr;
  HDC page_ = nullptr;
  bool inDoc_ = false;
  TRecordedDocument current_;
  std::vector<TRecordedDocument> documents_;
  int aborted_ = 0;
};
