/*
 * Records print jobs in memory for tests. The constructor makes the recorder the target of a
 * TPrinter. The printer's StartDoc, StartPage, EndPage, EndDoc and AbortDoc calls then build up
 * current_, and finished documents are appended to documents_. Each page is drawn into an
 * enhanced-metafile DC. EndPage closes that DC and hands it to Parse, which replays the records
 * and keeps the GDI objects, the DC attributes and the SaveDC stack, producing lines, rectangles
 * and texts. Refuse lets a test make a chosen step fail on its nth call.
 */
#include "vcl/PrinterRecorder.h"

#include <cstring>
#include <map>

// Joins the page's texts in drawing order with a newline between them, with none before or after.
// A page without texts gives an empty string.
std::string TRecordedPage::AllText() const {
  std::string s;
  for (const TRecordedText& t : Texts) {
    if (!s.empty()) s += '\n';
    s += t.Text;
  }
  return s;
}

// A null APrinter means the global Printer(). The page size is in device pixels at PixelsPerInch
// and is used only to size each page's metafile frame in StartPage.
TPrinterRecorder::TPrinterRecorder(int PageWidth, int PageHeight, int PixelsPerInch, TPrinter* APrinter)
    : printer_(APrinter ? APrinter : Printer()), width_(PageWidth), height_(PageHeight), ppi_(PixelsPerInch) {
  printer_->SetTarget(this);
}

// A job still in progress is aborted only while this recorder is the target, and exceptions are
// swallowed because a destructor must not throw. The target is cleared only if no other recorder
// has taken it over.
TPrinterRecorder::~TPrinterRecorder() {
  if (printer_->Printing() && printer_->Target() == this) {
    try {
      printer_->Abort();
    } catch (...) {
    }
  }
  if (printer_->Target() == this) printer_->SetTarget(nullptr);
  DropPage();
  if (info_) DeleteDC(info_);
}

// Forgets finished documents and the abort count. The document in progress and any armed refusal
// stay as they are.
void TPrinterRecorder::Clear() {
  documents_.clear();
  aborted_ = 0;
}

// Created on first use as a memory DC compatible with the screen, reused afterwards, and deleted
// by the destructor.
HDC TPrinterRecorder::InfoContext() {
  if (!info_) info_ = CreateCompatibleDC(nullptr);
  return info_;
}

// Arms a refusal for one step only; a later call replaces the earlier one.
void TPrinterRecorder::Refuse(TStep step, int nth) {
  refused_ = step;
  refuseAt_ = nth;
}

// Counts calls of the armed step down to the nth. After Refuse(stEndPage, 3), the first two
// EndPage calls lower refuseAt_ from 3 to 2 to 1 and succeed, and the third is refused. Because
// refuseAt_ then stays at 1, every later call of that step is refused too. An nth of 1 or less
// refuses the very first call.
bool TPrinterRecorder::Refused(TStep step) {
  if (step != refused_) return false;
  if (refuseAt_ > 1) {
    --refuseAt_;
    return false;
  }
  return true;
}

// A document left unfinished by an earlier StartDoc is discarded without being recorded. A refused
// start leaves all state unchanged.
bool TPrinterRecorder::StartDoc(const std::string& Title, TPrinterOrientation Orientation) {
  if (Refused(stStartDoc)) return false;
  current_ = TRecordedDocument{};
  current_.Title = Title;
  current_.Orientation = Orientation;
  inDoc_ = true;
  return true;
}

// A page still open from an earlier StartPage is discarded before anything else, so it never
// reaches the document, even when this call is refused.
HDC TPrinterRecorder::StartPage() {
  DropPage();
  if (Refused(stStartPage)) return nullptr;
  // Landscape swaps width and height. The frame is the size converted at ppi_: 850 pixels at 100
  // ppi give 850 * 2540 / 100 = 21590, that is 215.9 mm.
  bool landscape = current_.Orientation == poLandscape;
  int w = landscape ? height_ : width_;
  int h = landscape ? width_ : height_;
  // The frame is in hundredths of a millimetre.
  RECT frame{0, 0, MulDiv(w, 2540, ppi_), MulDiv(h, 2540, ppi_)};
  // With no reference DC, the metafile is made against the screen.
  page_ = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  if (!page_) throw EPrinter("The recording page could not be made");
  return page_;
}

// EndPage without an open page succeeds and does nothing. A refused EndPage throws the page away.
bool TPrinterRecorder::EndPage() {
  if (!page_) return true;
  if (Refused(stEndPage)) {
    DropPage();
    return false;
  }
  HENHMETAFILE mf = CloseEnhMetaFile(page_);
  page_ = nullptr;
  // If the metafile cannot be closed, the page is lost, yet the call still reports success.
  if (mf) {
    current_.Pages.push_back(Parse(mf));
    DeleteEnhMetaFile(mf);
  }
  return true;
}

// Outside a document this is a successful no-op. A refused EndDoc discards the document, but in
// both cases the recorder leaves the document state.
bool TPrinterRecorder::EndDoc() {
  if (!inDoc_) return true;
  const bool refused = Refused(stEndDoc);
  if (!refused) documents_.push_back(std::move(current_));
  current_ = TRecordedDocument{};
  inDoc_ = false;
  return !refused;
}

// Counts an abort even when no document was in progress, and discards any open page and the
// partial document.
void TPrinterRecorder::AbortDoc() {
  DropPage();
  current_ = TRecordedDocument{};
  inDoc_ = false;
  ++aborted_;
}

// The DC must be closed to get a metafile handle that can be deleted. The drawing is discarded
// unparsed.
void TPrinterRecorder::DropPage() {
  if (page_) {
    HENHMETAFILE mf = CloseEnhMetaFile(page_);
    if (mf) DeleteEnhMetaFile(mf);
    page_ = nullptr;
  }
}

// ---------------------------------------------------------------------------
namespace {

// One GDI object definition seen in the metafile, stored under its handle-table index. Only the
// member that matches kind carries meaning.
struct Object {
  enum Kind { None, Pen, Brush, Font } kind = None;
  TRecordedPen pen;
  TRecordedBrush brush;
  TRecordedFont font;
};

// The DC attributes that Parse follows while replaying. The defaults stand for a fresh DC, and
// EMR_SAVEDC pushes a copy of this whole struct.
struct DcState {
  TRecordedPen pen;       // the stock black pen
  TRecordedBrush brush;   // the stock white brush
  TRecordedFont font{"System", 0, FW_NORMAL, false, false, false};
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT align = TA_TOP | TA_LEFT | TA_NOUPDATECP;
  POINT pos{0, 0};
};

// Turns a stock-object index into its recorded equivalent. DC_BRUSH and DC_PEN keep the defaults
// because the DC colours are not followed. Every stock font is recorded as System at normal
// weight. An unknown index gives kind None, which apply ignores.
Object StockObject(DWORD index) {
  Object o;
  switch (index) {
    case WHITE_BRUSH: o.kind = Object::Brush; o.brush.Color = RGB(255, 255, 255); break;
    case LTGRAY_BRUSH: o.kind = Object::Brush; o.brush.Color = RGB(192, 192, 192); break;
    case GRAY_BRUSH: o.kind = Object::Brush; o.brush.Color = RGB(128, 128, 128); break;
    case DKGRAY_BRUSH: o.kind = Object::Brush; o.brush.Color = RGB(64, 64, 64); break;
    case BLACK_BRUSH: o.kind = Object::Brush; o.brush.Color = RGB(0, 0, 0); break;
    case NULL_BRUSH: o.kind = Object::Brush; o.brush.Style = BS_NULL; break;
    case DC_BRUSH: o.kind = Object::Brush; break;
    case WHITE_PEN: o.kind = Object::Pen; o.pen.Color = RGB(255, 255, 255); break;
    case BLACK_PEN: o.kind = Object::Pen; break;
    case NULL_PEN: o.kind = Object::Pen; o.pen.Style = PS_NULL; break;
    case DC_PEN: o.kind = Object::Pen; break;
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: case ANSI_VAR_FONT: case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: case SYSTEM_FIXED_FONT: case DEFAULT_GUI_FONT:
      o.kind = Object::Font;
      o.font.Name = "System";
      o.font.Weight = FW_NORMAL;
      break;
    default: break;
  }
  return o;
}

// Converts exactly n UTF-16 units, which need no terminator, to the ANSI code page. The first call
// measures the length and the second fills the buffer, so the result holds no trailing NUL.
std::string Narrow(const wchar_t* s, int n) {
  if (n <= 0) return {};
  int len = WideCharToMultiByte(CP_ACP, 0, s, n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(len), '\0');
  WideCharToMultiByte(CP_ACP, 0, s, n, out.data(), len, nullptr, nullptr);
  return out;
}

}  // namespace

// Copies the metafile's bytes first. A size of zero, or a copy of a different size, gives an empty
// page with no record types.
TRecordedPage TPrinterRecorder::Parse(HENHMETAFILE Metafile) {
  TRecordedPage page;
  UINT size = GetEnhMetaFileBits(Metafile, 0, nullptr);
  std::vector<BYTE> bits(size);
  if (size == 0 || GetEnhMetaFileBits(Metafile, size, bits.data()) != size) return page;

  std::map<DWORD, Object> objects;
  std::vector<DcState> saved;
  DcState dc;

  // A selected object replaces only the DC slot of its own kind.
  auto apply = [&](const Object& o) {
    if (o.kind == Object::Pen) dc.pen = o.pen;
    if (o.kind == Object::Brush) dc.brush = o.brush;
    if (o.kind == Object::Font) dc.font = o.font;
  };

  size_t at = 0;
  // Each record starts with an EMR header (type and size). The walk stops at a truncated record,
  // or at one whose size is smaller than the header, which also rules out a size of zero looping
  // forever.
  while (at + sizeof(EMR) <= bits.size()) {
    const auto* rec = reinterpret_cast<const EMR*>(bits.data() + at);
    if (rec->nSize < sizeof(EMR) || at + rec->nSize > bits.size()) break;
    const BYTE* base = bits.data() + at;
    const DWORD recSize = rec->nSize;
    // Each record type below reads only after fits confirms that the bytes it needs lie within the
    // record's declared size. A short record is skipped, not read past.
    auto fits = [&](size_t need) { return need <= recSize; };
    // Lists every record visited, including those that are not interpreted and the final EMR_EOF.
    page.RecordTypes.push_back(rec->iType);

    switch (rec->iType) {
      case EMR_CREATEPEN:
        if (fits(sizeof(EMRCREATEPEN))) {
          const auto* r = reinterpret_cast<const EMRCREATEPEN*>(base);
          Object o;
          o.kind = Object::Pen;
          // The mask drops the end-cap and join bits, so only the line style is kept.
          o.pen.Style = static_cast<int>(r->lopn.lopnStyle & PS_STYLE_MASK);
          o.pen.Width = r->lopn.lopnWidth.x;
          o.pen.Color = r->lopn.lopnColor;
          objects[r->ihPen] = o;
        }
        break;
      case EMR_EXTCREATEPEN:
        // The struct ends with one style entry, which is subtracted so that a pen record without
        // style entries still passes the check.
        if (fits(sizeof(EMREXTCREATEPEN) - sizeof(DWORD))) {
          const auto* r = reinterpret_cast<const EMREXTCREATEPEN*>(base);
          Object o;
          o.kind = Object::Pen;
          o.pen.Style = static_cast<int>(r->elp.elpPenStyle & PS_STYLE_MASK);
          o.pen.Width = static_cast<int>(r->elp.elpWidth);
          o.pen.Color = r->elp.elpColor;
          objects[r->ihPen] = o;
        }
        break;
      case EMR_CREATEBRUSHINDIRECT:
        if (fits(sizeof(EMRCREATEBRUSHINDIRECT))) {
          const auto* r = reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(base);
          Object o;
          o.kind = Object::Brush;
          o.brush.Style = static_cast<int>(r->lb.lbStyle);
          o.brush.Color = r->lb.lbColor;
          o.brush.Hatch = static_cast<int>(r->lb.lbHatch);
          objects[r->ihBrush] = o;
        }
        break;
      // Both kinds are read through the same layout, and only ihBrush is used. The pattern bitmap
      // is not kept.
      case EMR_CREATEDIBPATTERNBRUSHPT:
      case EMR_CREATEMONOBRUSH:
        if (fits(sizeof(EMRCREATEDIBPATTERNBRUSHPT))) {
          const auto* r = reinterpret_cast<const EMRCREATEDIBPATTERNBRUSHPT*>(base);
          Object o;
          o.kind = Object::Brush;
          o.brush.Style = BS_DIBPATTERNPT;
          objects[r->ihBrush] = o;
        }
        break;
      case EMR_EXTCREATEFONTINDIRECTW:
        // Only the header and the LOGFONTW part must be present, not the whole extended structure.
        // wcsnlen limits the face name to LF_FACESIZE characters when it lacks a terminator.
        if (fits(offsetof(EMREXTCREATEFONTINDIRECTW, elfw) + sizeof(LOGFONTW))) {
          const auto* r = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(base);
          const LOGFONTW& lf = r->elfw.elfLogFont;
          Object o;
          o.kind = Object::Font;
          o.font.Name = Narrow(lf.lfFaceName, static_cast<int>(wcsnlen(lf.lfFaceName, LF_FACESIZE)));
          o.font.Height = lf.lfHeight;
          o.font.Weight = lf.lfWeight;
          o.font.Italic = lf.lfItalic != 0;
          o.font.Underline = lf.lfUnderline != 0;
          o.font.StrikeOut = lf.lfStrikeOut != 0;
          objects[r->ihFont] = o;
        }
        break;
      case EMR_SELECTOBJECT:
        if (fits(sizeof(EMRSELECTOBJECT))) {
          DWORD ih = reinterpret_cast<const EMRSELECTOBJECT*>(base)->ihObject;
          // A set high bit marks a stock object, so 0x80000000 | BLACK_PEN selects the stock black
          // pen. An index with no definition leaves the DC unchanged.
          if (ih & 0x80000000u) {
            apply(StockObject(ih & 0x7FFFFFFFu));
          } else {
            auto it = objects.find(ih);
            if (it != objects.end()) apply(it->second);
          }
        }
        break;
      case EMR_DELETEOBJECT:
        // The index becomes free. A later create record that reuses it overwrites the entry either
        // way.
        if (fits(sizeof(EMRDELETEOBJECT))) objects.erase(reinterpret_cast<const EMRDELETEOBJECT*>(base)->ihObject);
        break;
      case EMR_SETTEXTCOLOR:
        if (fits(sizeof(EMRSETTEXTCOLOR))) dc.textColor = reinterpret_cast<const EMRSETTEXTCOLOR*>(base)->crColor;
        break;
      case EMR_SETBKCOLOR:
        if (fits(sizeof(EMRSETBKCOLOR))) dc.bkColor = reinterpret_cast<const EMRSETBKCOLOR*>(base)->crColor;
        break;
      case EMR_SETBKMODE:
        if (fits(sizeof(EMRSETBKMODE))) dc.bkMode = static_cast<int>(reinterpret_cast<const EMRSETBKMODE*>(base)->iMode);
        break;
      case EMR_SETTEXTALIGN:
        if (fits(sizeof(EMRSETTEXTALIGN))) dc.align = reinterpret_cast<const EMRSETTEXTALIGN*>(base)->iMode;
        break;
      case EMR_SAVEDC:
        saved.push_back(dc);
        break;
      case EMR_RESTOREDC:
        if (fits(sizeof(EMRRESTOREDC))) {
          // Neither direction pops the stack unless the target is within it. With 3 saved states,
          // -1 gives target 2 and restores the newest. A positive value of 1 gives target 0,
          // restores the oldest and empties the stack. A value of 0 wraps to a huge target, and a
          // negative one deeper than the stack gives saved.size(); both are ignored.
          int rel = reinterpret_cast<const EMRRESTOREDC*>(base)->iRelative;
          // Negative: that many levels back; positive: that saved level.
          size_t target = rel < 0 ? (saved.size() >= static_cast<size_t>(-rel) ? saved.size() + rel : saved.size())
                                  : static_cast<size_t>(rel - 1);
          if (target < saved.size()) {
            dc = saved[target];
            saved.resize(target);
          }
        }
        break;
      // MoveToEx only sets the position. LineTo records a segment from that position and then
      // moves to its end.
      case EMR_MOVETOEX:
        if (fits(sizeof(EMRMOVETOEX))) {
          POINTL p = reinterpret_cast<const EMRMOVETOEX*>(base)->ptl;
          dc.pos = {p.x, p.y};
        }
        break;
      case EMR_LINETO:
        if (fits(sizeof(EMRLINETO))) {
          POINTL p = reinterpret_cast<const EMRLINETO*>(base)->ptl;
          page.Lines.push_back({static_cast<int>(dc.pos.x), static_cast<int>(dc.pos.y), static_cast<int>(p.x),
                                static_cast<int>(p.y), dc.pen});
          dc.pos = {p.x, p.y};
        }
        break;
      case EMR_POLYLINE16:
        // The header must fit before cpts is read, and then all points must fit. n points give n -
        // 1 segments, so 0 or 1 points give none. Polylines neither use nor change dc.pos.
        if (fits(offsetof(EMRPOLYLINE16, apts))) {
          const auto* r = reinterpret_cast<const EMRPOLYLINE16*>(base);
          if (fits(offsetof(EMRPOLYLINE16, apts) + sizeof(POINTS) * static_cast<size_t>(r->cpts))) {
            for (DWORD i = 1; i < r->cpts; ++i) {
              page.Lines.push_back({r->apts[i - 1].x, r->apts[i - 1].y, r->apts[i].x, r->apts[i].y, dc.pen});
            }
          }
        }
        break;
      case EMR_POLYLINE:
        if (fits(offsetof(EMRPOLYLINE, aptl))) {
          const auto* r = reinterpret_cast<const EMRPOLYLINE*>(base);
          if (fits(offsetof(EMRPOLYLINE, aptl) + sizeof(POINTL) * static_cast<size_t>(r->cptl))) {
            for (DWORD i = 1; i < r->cptl; ++i) {
              page.Lines.push_back({static_cast<int>(r->aptl[i - 1].x), static_cast<int>(r->aptl[i - 1].y),
                                    static_cast<int>(r->aptl[i].x), static_cast<int>(r->aptl[i].y), dc.pen});
            }
          }
        }
        break;
      case EMR_RECTANGLE:
        if (fits(sizeof(EMRRECTANGLE))) {
          RECTL b = reinterpret_cast<const EMRRECTANGLE*>(base)->rclBox;
          // The box is stored inclusive; GDI's own rectangles end just outside.
          TRecordedRect r;
          r.Kind = rkRectangle;
          r.Rect = {b.left, b.top, b.right + 1, b.bottom + 1};
          r.Pen = dc.pen;
          r.Brush = dc.brush;
          page.Rects.push_back(r);
        }
        break;
      case EMR_BITBLT:
        // A blit without a source bitmap is recorded as a filled rectangle from the destination
        // origin and extent. Blits that carry a bitmap are not recorded.
        if (fits(sizeof(EMRBITBLT))) {
          const auto* r = reinterpret_cast<const EMRBITBLT*>(base);
          // Without a source bitmap it is a pattern fill with the brush.
          if (r->cbBmiSrc == 0) {
            TRecordedRect rr;
            rr.Kind = rkFill;
            rr.Rect = {r->xDest, r->yDest, r->xDest + r->cxDest, r->yDest + r->cyDest};
            rr.Pen = dc.pen;
            rr.Brush = dc.brush;
            page.Rects.push_back(rr);
          }
        }
        break;
      case EMR_EXTTEXTOUTW:
      case EMR_EXTTEXTOUTA:
        // The ANSI and wide records are both read through the wide layout, and charSize chooses
        // the byte width of the string.
        if (fits(sizeof(EMREXTTEXTOUTW))) {
          const auto* r = reinterpret_cast<const EMREXTTEXTOUTW*>(base);
          const EMRTEXT& t = r->emrtext;
          TRecordedText text;
          text.X = t.ptlReference.x;
          text.Y = t.ptlReference.y;
          size_t charSize = rec->iType == EMR_EXTTEXTOUTW ? 2 : 1;
          // The string must start inside the record and its nChars units must fit in the bytes
          // after offString. Otherwise the text stays empty, but the entry is still recorded with
          // its position and DC state.
          if (t.offString <= recSize && t.nChars <= (recSize - t.offString) / charSize) {
            if (charSize == 2) {
              text.WideText.resize(t.nChars);
              std::memcpy(text.WideText.data(), base + t.offString, t.nChars * 2);
              text.Text = Narrow(text.WideText.data(), static_cast<int>(t.nChars));
            } else {
              text.Text.assign(reinterpret_cast<const char*>(base + t.offString), t.nChars);
              text.WideText.resize(t.nChars);
              // Multibyte characters yield fewer UTF-16 units than bytes, so the buffer is cut to
              // the count returned. A failed conversion returns 0 and leaves it empty.
              const int n = MultiByteToWideChar(CP_ACP, 0, text.Text.data(), static_cast<int>(t.nChars),
                                                text.WideText.data(), static_cast<int>(t.nChars));
              text.WideText.resize(n > 0 ? n : 0);
            }
          }
          text.Font = dc.font;
          text.Color = dc.textColor;
          text.BkMode = dc.bkMode;
          text.BkColor = dc.bkColor;
          text.Align = dc.align;
          text.Options = t.fOptions;
          text.Clip = {t.rcl.left, t.rcl.top, t.rcl.right, t.rcl.bottom};
          page.Texts.push_back(std::move(text));
        }
        break;
      default:
        break;
    }
    // Bytes after EMR_EOF are not examined.
    if (rec->iType == EMR_EOF) break;
    at += recSize;
  }
  return page;
}
