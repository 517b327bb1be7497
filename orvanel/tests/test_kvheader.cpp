// The header control: sections and their widths, painting, the border hit
// test and cursor, dragging, arranging, the merging assignment and the
// popup handling, driven with real window messages.
#include <gtest/gtest.h>

#include <vcl/Forms.h>
#include <vcl/Menus.h>
#include <vcl/TestSupport.h>

#include <memory>
#include <string>
#include <vector>

#include "Kvheader.h"

namespace {

// Runs f and returns the Message of any Exception it throws, or "no error" when it returns
// normally. Tests can then compare error texts directly; a throw not derived from Exception is not
// caught and passes on to the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "no error";
}

// Every test gets a fresh header on one shared form. The header is owned by owned_, not by the
// form, so resetting owned_ in TearDown frees the header and everything else created with that
// owner, such as the popup menu and its items in the derived fixture. The header sits at 10,20 and
// is 558 x 25, which leaves a client width of 556 inside the single border.
class KvHeaderTest : public ::testing::Test {
 protected:
  // One shown form for the suite: showing and freeing a window costs time.
  static void SetUpTestSuite() {
    // The suite form has no owner, so TearDownTestSuite must delete it itself.
    suiteForm_ = TForm::Create<TForm>(nullptr);
    suiteForm_->SetBounds(100, 100, 640, 200);
    suiteForm_->Show();
    vcltest::Pump();
  }
  static void TearDownTestSuite() {
    delete suiteForm_;
    suiteForm_ = nullptr;
  }
  void SetUp() override {
    form_ = suiteForm_;
    owned_ = std::make_unique<TComponent>(nullptr);
    // Parented on the shared form for painting and messages, but owned by owned_ so it is freed
    // each test.
    header_ = new TKvHeader(owned_.get());
    header_->SetParent(form_);
    header_->SetBounds(10, 20, 558, 25);   // client width 556 inside the border
    vcltest::Pump();
  }
  void TearDown() override {
    // Releasing capture first keeps a drag that a failed assertion left open from holding the
    // mouse while the header is freed and the next test starts.
    ReleaseCapture();
    owned_.reset();
    vcltest::Pump();
  }
  static inline TForm* suiteForm_ = nullptr;
  std::unique_ptr<TComponent> owned_;

  // Each caption is added first and only then given its width. SetSectionWidth on an index that
  // does not exist yet raises the list error, as AnIndexOutsideTheListRaisesTheListError shows.
  // Add itself measures the caption, and the width given here then replaces that measurement.
  void SetSections(std::vector<std::pair<std::string, int>> sections) {
    header_->Sections()->Clear();
    for (size_t i = 0; i < sections.size(); ++i) {
      header_->Sections()->Add(sections[i].first);
      header_->SetSectionWidth(static_cast<int>(i), sections[i].second);
    }
  }
  // Reads the stored widths. These can differ from SectionWidth, which stretches the last section
  // to the client edge: stored 76 against 368 in TheLastSectionTakesTheRestOfTheClientWidth.
  std::vector<int> Widths() const {
    std::vector<int> w;
    for (int i = 0; i < header_->Sections()->Count(); ++i) w.push_back(header_->Sections()->Width(i));
    return w;
  }
  // Copies the header's font onto its canvas before measuring, so the result matches the width
  // that Insert, Put and Assign give a caption: its text width plus 8.
  int TextWidthPlus8(const std::string& s) {
    header_->Canvas()->Font()->Assign(header_->Font());
    return header_->Canvas()->TextWidth(s) + 8;
  }
  // The cursor update the system makes when the pointer rests at client x.
  bool SizeCursorAt(int x, int y = 10) {
    // The client point is converted to screen coordinates because WM_NCHITTEST takes screen
    // coordinates. Its hit code is then passed in WM_SETCURSOR, as the system does when the
    // pointer moves.
    TPoint p = header_->ClientToScreen(TPoint(x, y));
    HWND h = header_->Handle();
    LRESULT hit = SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    // Resetting to the arrow first means a size cursor left over from an earlier call cannot make
    // this call report true.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    SendMessageA(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(hit, WM_MOUSEMOVE));
    return GetCursor() == LoadCursor(nullptr, IDC_SIZEWE);
  }

  TForm* form_ = nullptr;
  TKvHeader* header_ = nullptr;
};

// The default size and style are checked on an unparented control. Border style is checked on the
// shown header: bsNone clears WS_BORDER, and then the client width equals the full width of 558.
TEST_F(KvHeaderTest, ANewControlIs250By25WithASingleBorderAndResizable) {
  TKvHeader fresh(nullptr);
  EXPECT_EQ(fresh.Width(), 250);
  EXPECT_EQ(fresh.Height(), 25);
  EXPECT_EQ(fresh.BorderStyle(), bsSingle);
  EXPECT_TRUE(fresh.AllowResize());
  EXPECT_EQ(fresh.Sections()->Count(), 0);
  EXPECT_NE(GetWindowLongA(header_->Handle(), GWL_STYLE) & WS_BORDER, 0);
  header_->SetBorderStyle(bsNone);
  EXPECT_EQ(GetWindowLongA(header_->Handle(), GWL_STYLE) & WS_BORDER, 0);
  EXPECT_EQ(header_->ClientWidth(), 558);
}

// A raised box has light top and left edges, dark bottom and right edges, and button face inside.
TEST_F(KvHeaderTest, WithoutSectionsItPaintsOneRaisedBoxOverItsWidth) {
  header_->Refresh();
  vcltest::Pump(50);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const int w = header_->ClientWidth(), h = header_->ClientHeight();
  EXPECT_EQ(vcltest::ClientPixel(header_, 0, 5), light);
  EXPECT_EQ(vcltest::ClientPixel(header_, 200, 0), light);
  EXPECT_EQ(vcltest::ClientPixel(header_, w - 1, 5), dark);
  EXPECT_EQ(vcltest::ClientPixel(header_, 200, h - 1), dark);
  for (int x : {30, 188, 300, w - 3}) EXPECT_EQ(vcltest::ClientPixel(header_, x, h / 2), face) << x;
}

// Box 0 covers 0..29 and box 1 covers 30..187 (30 + 158 = 188), so a dark right edge lies next to
// the light left edge of the following box. Box 2 would end at 188 + 76 - 1 = 263, but that pixel
// is still face: its dark edge lies at 555, the last client column.
TEST_F(KvHeaderTest, SectionsArePaintedSideBySideAndTheLastReachesTheEdge) {
  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  header_->Refresh();
  vcltest::Pump(50);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(vcltest::ClientPixel(header_, 29, 12), dark);
  EXPECT_EQ(vcltest::ClientPixel(header_, 30, 12), light);
  EXPECT_EQ(vcltest::ClientPixel(header_, 187, 12), dark);
  EXPECT_EQ(vcltest::ClientPixel(header_, 188, 12), light);
  // The last box is not cut at its stored 76 pixels: it runs to the edge.
  EXPECT_EQ(vcltest::ClientPixel(header_, 263, 12), face);
  EXPECT_EQ(vcltest::ClientPixel(header_, 264, 12), face);
  EXPECT_EQ(vcltest::ClientPixel(header_, header_->ClientWidth() - 1, 12), dark);
  // The caption starts 3 pixels into its box: something other than the face there.
  bool ink = false;
  for (int x = 33; x < 60 && !ink; ++x)
    for (int y = 4; y < 20 && !ink; ++y) ink = vcltest::ClientPixel(header_, x, y) != face;
  EXPECT_TRUE(ink);
}

// With 30 + 525 = 555, the Name box is drawn to the client edge. Its dark edge therefore moves
// from 554 to 555, and the Type section gets no box of its own.
TEST_F(KvHeaderTest, ASectionEndingWithinTwoPixelsOfTheEdgeIsCutThereAndEndsThePainting) {
  // "Name" ends at 555, one pixel short of the edge at 556.
  SetSections({{"No.", 30}, {"Name", 525}, {"Type", 76}});
  header_->Refresh();
  vcltest::Pump(50);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(vcltest::ClientPixel(header_, 554, 12), face);
  EXPECT_EQ(vcltest::ClientPixel(header_, 555, 12), dark);
}

// A width changed inside BeginUpdate must not repaint until EndUpdate. The moved border is
// expected at 30 + 100 - 1 = 129.
TEST_F(KvHeaderTest, AnUpdateHoldsThePaintingAndItsEndRepaintsAtOnce) {
  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  header_->Refresh();
  vcltest::Pump(50);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  ASSERT_EQ(vcltest::ClientPixel(header_, 187, 12), dark);
  header_->Sections()->BeginUpdate();
  header_->SetSectionWidth(1, 100);
  vcltest::Pump(50);
  // Nothing painted meanwhile: the old border is still on the screen.
  const COLORREF held = vcltest::ScreenPixel(header_->ClientOrigin().x + 187, header_->ClientOrigin().y + 12);
  header_->Sections()->EndUpdate();
  EXPECT_EQ(held, dark);
  // Repainted by the end of the update itself, before any message is pumped.
  EXPECT_EQ(vcltest::ClientPixel(header_, 129, 12), dark);
  EXPECT_NE(vcltest::ClientPixel(header_, 187, 12), dark);
}

// Insert measures the caption. Put replaces the text and measures again but keeps the attached
// object. A string list with no header cannot measure and uses 75.
TEST_F(KvHeaderTest, InsertMeasuresTheCaptionAndPutKeepsTheObject) {
  TKvHeaderStrings* s = header_->Sections();
  s->Insert(0, "Name");
  EXPECT_EQ(s->Width(0), TextWidthPlus8("Name"));
  EXPECT_EQ(s->Objects(0), nullptr);
  TObject marker;
  s->PutObject(0, &marker);
  s->Put(0, "Maintained");
  EXPECT_EQ(s->Strings(0), "Maintained");
  EXPECT_EQ(s->Width(0), TextWidthPlus8("Maintained"));
  EXPECT_EQ(s->Objects(0), &marker);

  TKvHeaderStrings alone;   // no header: 75 pixels
  alone.Add("Name");
  EXPECT_EQ(alone.Width(0), 75);
}

// Every indexed access outside 0..Count-1 raises the same message, and none of them changes the
// list. Insert also accepts Count itself, and SetSectionWidth(-1) is silently ignored rather than
// raising.
TEST_F(KvHeaderTest, AnIndexOutsideTheListRaisesTheListError) {
  SetSections({{"No.", 30}});
  TKvHeaderStrings* s = header_->Sections();
  for (auto f : std::vector<std::function<void()>>{
           [&] { s->Get(1); }, [&] { s->Put(-1, "x"); }, [&] { s->Delete(1); },
           [&] { s->GetObject(5); }, [&] { s->Insert(2, "x"); }, [&] { s->PutObject(1, nullptr); },
           [&] { header_->SetSectionWidth(1, 40); }}) {
    EXPECT_EQ(ErrorOf(f), "List index out of bounds");
  }
  EXPECT_EQ(s->Count(), 1);
  s->Insert(1, "Name");   // Count itself is a place to insert
  EXPECT_EQ(s->Strings(1), "Name");
  header_->SetSectionWidth(-1, 99);   // ignored
  EXPECT_EQ(Widths(), (std::vector<int>{30, TextWidthPlus8("Name")}));
}

// The last section's width is computed, not stored: 556 - 30 - 158 = 368. Setting it to 5 changes
// only the stored value. Indexes outside the list give 0, and sections that already overflow give
// a negative rest: 556 - 300 - 300 = -44.
TEST_F(KvHeaderTest, TheLastSectionTakesTheRestOfTheClientWidth) {
  ASSERT_EQ(header_->ClientWidth(), 556);
  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  EXPECT_EQ(header_->SectionWidth(0), 30);
  EXPECT_EQ(header_->SectionWidth(1), 158);
  EXPECT_EQ(header_->SectionWidth(2), 368);
  header_->SetSectionWidth(2, 5);
  EXPECT_EQ(header_->SectionWidth(2), 368);
  EXPECT_EQ(header_->SectionWidth(3), 0);
  EXPECT_EQ(header_->SectionWidth(-1), 0);
  SetSections({{"No.", 300}, {"Name", 300}, {"Type", 76}});
  EXPECT_EQ(header_->SectionWidth(2), -44);
}

TEST_F(KvHeaderTest, TheSizeCursorShowsWithinThreePixelsOfAnInnerBorder) {
  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  EXPECT_TRUE(SizeCursorAt(30));
  EXPECT_TRUE(SizeCursorAt(27));
  EXPECT_TRUE(SizeCursorAt(33));
  EXPECT_FALSE(SizeCursorAt(26));
  EXPECT_FALSE(SizeCursorAt(34));
  EXPECT_TRUE(SizeCursorAt(185));
  EXPECT_FALSE(SizeCursorAt(100));
  // The last section's right end is no border.
  EXPECT_FALSE(SizeCursorAt(264));
  header_->SetAllowResize(false);
  EXPECT_FALSE(SizeCursorAt(30));
}

// A single section has only a right end, which is not an inner border, so there is nothing to
// drag.
TEST_F(KvHeaderTest, ASingleSectionHasNoBorderToDrag) {
  SetSections({{"Name", 30}});
  EXPECT_FALSE(SizeCursorAt(30));
}

// At design time the borders drag even with AllowResize off, and the right button drags as well as
// the left. Grabbing exactly on the border at 30 and moving to 60, a multiple of ten, gives width
// 60.
TEST_F(KvHeaderTest, AtDesignTimeBordersDragEvenWithoutAllowResize) {
  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  header_->SetAllowResize(false);
  header_->SetDesigning(true, false);
  EXPECT_TRUE(SizeCursorAt(30));
  // The right button drags too at design time.
  vcltest::MouseDown(header_, mbRight, 30, 10);
  EXPECT_EQ(GetCapture(), header_->Handle());
  vcltest::MouseMove(header_, 60, 10);
  EXPECT_EQ(Widths()[0], 60);
  vcltest::MouseUp(header_, mbRight, 60, 10);
  EXPECT_NE(GetCapture(), header_->Handle());
}

// Clearing the sections mid-drag must neither raise (OnException stays silent) nor fire OnSized,
// and the release must still free the capture.
TEST_F(KvHeaderTest, ADragWhoseSectionsWentAwayEndsQuietly) {
  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  std::vector<std::string> errors;
  Application->OnException = [&](TObject*, Exception* e) { errors.push_back(e->Message()); };
  int sized = 0;
  header_->OnSized = [&](TObject*, int, int) { ++sized; };
  ASSERT_TRUE(SizeCursorAt(187));
  vcltest::MouseDown(header_, mbLeft, 187, 10);
  header_->Sections()->Clear();
  vcltest::MouseMove(header_, 300, 10);
  vcltest::MouseUp(header_, mbLeft, 300, 10);
  Application->OnException = nullptr;
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(sized, 0);
  EXPECT_NE(GetCapture(), header_->Handle());
}

// Grabbing at 187 keeps offset 1 from the border at 188. Pointer positions are rounded down to
// tens, so 157 gives 150, the border goes to 151 and the width is 151 - 30 = 121. At 40 the width
// would be 40 + 1 - 30 = 11, so it is held at 30. At 303: 300 + 1 - 30 = 271.
TEST_F(KvHeaderTest, DraggingMovesTheBorderInStepsOfTenAndReportsTheWidths) {
  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  std::vector<std::pair<int, int>> sizing, sized;
  header_->OnSizing = [&](TObject*, int s, int w) { sizing.push_back({s, w}); };
  header_->OnSized = [&](TObject*, int s, int w) { sized.push_back({s, w}); };
  ASSERT_TRUE(SizeCursorAt(187));   // grab offset 188 - 187 = 1
  vcltest::MouseDown(header_, mbLeft, 187, 10);
  EXPECT_EQ(GetCapture(), header_->Handle());
  vcltest::MouseMove(header_, 157, 10);   // counts as 150: border at 151
  EXPECT_EQ(Widths()[1], 121);
  vcltest::MouseMove(header_, 40, 10);    // would leave 11 pixels: held at 30
  EXPECT_EQ(Widths()[1], 30);
  vcltest::MouseMove(header_, 303, 10);   // 300 + 1 - 30
  EXPECT_EQ(Widths()[1], 271);
  vcltest::MouseUp(header_, mbLeft, 303, 10);
  EXPECT_NE(GetCapture(), header_->Handle());
  // Every move reports (the pointer's own moves as well as the test's);
  // the widths reported follow the moves in order.
  std::vector<std::pair<int, int>> distinct;
  // Consecutive repeats are dropped because real pointer moves may also report the same width, so
  // only the last three distinct reports are compared.
  for (auto e : sizing)
    if (distinct.empty() || distinct.back() != e) distinct.push_back(e);
  ASSERT_GE(distinct.size(), 3u);
  const std::vector<std::pair<int, int>> last3(distinct.end() - 3, distinct.end());
  const std::vector<std::pair<int, int>> expected{{1, 121}, {1, 30}, {1, 271}};
  EXPECT_EQ(last3, expected);
  EXPECT_EQ(sized, (std::vector<std::pair<int, int>>{{1, 271}}));
  // After the release moves do nothing.
  vcltest::MouseMove(header_, 100, 10);
  EXPECT_EQ(Widths()[1], 271);
}

// At 550 the border would reach 551, leaving the last section 556 - 551 = 5. The dragged section
// gives up the 25 missing from 30, so its width is 521 - 25 = 496 and the last is exactly 30.
// Farther right the border is held, and the last section stays at 30.
TEST_F(KvHeaderTest, TheDraggedSectionYieldsWhatTheLastSectionWouldLackOf30) {
  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  ASSERT_TRUE(SizeCursorAt(187));
  vcltest::MouseDown(header_, mbLeft, 187, 10);
  vcltest::MouseMove(header_, 550, 10);   // border at 551 leaves 5 for the last
  EXPECT_EQ(Widths()[1], 521 - 25);
  EXPECT_EQ(header_->SectionWidth(2), 30);
  vcltest::MouseMove(header_, 600, 10);   // held at client width - 2
  EXPECT_EQ(header_->SectionWidth(2), 30);
  vcltest::MouseUp(header_, mbLeft, 600, 10);
}

// A press at 100 lies outside every hit zone, so the moves that follow leave all stored widths
// unchanged.
TEST_F(KvHeaderTest, WithoutAResizeBorderADragChangesNothing) {
  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  ASSERT_FALSE(SizeCursorAt(100));
  vcltest::MouseDown(header_, mbLeft, 100, 10);
  vcltest::MouseMove(header_, 300, 10);
  vcltest::MouseUp(header_, mbLeft, 300, 10);
  EXPECT_EQ(Widths(), (std::vector<int>{30, 158, 76}));
}

// Counts what the form designer is told.
class RecordingDesigner : public TFormDesigner {
 public:
  // Each Modified call is counted, so a test can tell how often the designer heard of a change.
  void Modified() override { ++modified; }
  int modified = 0;
};

// A border dragged with the mouse in the form designer (either button
// drags there) marks the form as changed once, when the drag ends; at run
// time the designer hears nothing.
TEST_F(KvHeaderTest, ADragInTheFormDesignerMarksTheFormChangedWhenItEnds) {
  struct Case {
    bool designing;
    TMouseButton button;
    int modified;
  };
  // Each case drags the first border from 30 to 60. OnSizing records the designer count during the
  // drag, and it must stay 0, so Modified comes only when the drag ends: once at design time with
  // either button, never at run time.
  const Case cases[] = {{true, mbLeft, 1}, {true, mbRight, 1}, {false, mbLeft, 0}};
  RecordingDesigner designer;
  form_->SetDesigner(&designer);
  SetForegroundWindow(form_->Handle());
  vcltest::Pump(30);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.designing ? "designing, " : "running, ") + (c.button == mbLeft ? "left" : "right"));
    SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
    header_->SetDesigning(c.designing, false);
    designer.modified = 0;
    std::vector<int> modifiedWhileSizing;
    header_->OnSizing = [&](TObject*, int, int) { modifiedWhileSizing.push_back(designer.modified); };
    vcltest::InputDrag(header_, 30, 10, 60, 10, c.button);
    EXPECT_EQ(Widths(), (std::vector<int>{60, 158, 76}));
    EXPECT_FALSE(modifiedWhileSizing.empty());
    for (int m : modifiedWhileSizing) EXPECT_EQ(m, 0);
    EXPECT_EQ(designer.modified, c.modified);
    EXPECT_NE(GetCapture(), header_->Handle());
  }
  header_->SetDesigning(false, false);
  form_->SetDesigner(nullptr);
}

// The limit here is 554, two less than the client width. Each pass takes one pixel from every
// section wider than 30. First call: 620 - 554 = 66, so 33 passes leave 267 and 267. Second call:
// the first pass leaves 30, 30, 599, after which only Type narrows, to 494. Sections of 30 or less
// are never narrowed, even while overflowing.
TEST_F(KvHeaderTest, ArrangeHeaderTakesOnePixelPerPassFromSectionsWiderThan30) {
  SetSections({{"No.", 20}, {"Name", 300}, {"Type", 300}});   // 620 > 554
  header_->ArrangeHeader();
  EXPECT_EQ(Widths(), (std::vector<int>{20, 267, 267}));
  SetSections({{"No.", 30}, {"Name", 31}, {"Type", 600}});
  header_->ArrangeHeader();
  EXPECT_EQ(Widths(), (std::vector<int>{30, 30, 494}));
  // Nothing left to narrow: the sections keep overflowing.
  header_->SetWidth(60);
  SetSections({{"No.", 30}, {"Name", 25}, {"Type", 30}});
  header_->ArrangeHeader();
  EXPECT_EQ(Widths(), (std::vector<int>{30, 25, 30}));
  // Fitting already: unchanged.
  header_->SetWidth(558);
  SetSections({{"No.", 30}, {"Name", 158}});
  header_->ArrangeHeader();
  EXPECT_EQ(Widths(), (std::vector<int>{30, 158}));
}

// Assign follows the source's order and attaches the source's objects. A caption that is already
// present keeps its width, as A keeps 50; a new one is measured. Captions match exactly, so "no."
// is new. A source that is not a string list raises the assign error.
TEST_F(KvHeaderTest, AssignKeepsStayingCaptionsInOrderAndMeasuresTheOthers) {
  SetSections({{"A", 50}, {"B", 60}});
  TStringList source;
  source.Add("B");
  source.Add("A");
  header_->Sections()->Assign(&source);
  ASSERT_EQ(header_->Sections()->Count(), 2);
  EXPECT_EQ(header_->Sections()->Strings(0), "B");
  EXPECT_EQ(header_->Sections()->Strings(1), "A");
  EXPECT_EQ(Widths(), (std::vector<int>{TextWidthPlus8("B"), 50}));

  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  TObject marker;
  TStringList next;
  next.Add("No.");
  next.AddObject("Size", &marker);
  next.Add("Type");
  header_->Sections()->Assign(&next);
  EXPECT_EQ(Widths(), (std::vector<int>{30, TextWidthPlus8("Size"), 76}));
  EXPECT_EQ(header_->Sections()->Objects(1), &marker);
  // Captions are compared exactly.
  TStringList lower;
  lower.Add("no.");
  header_->Sections()->Assign(&lower);
  EXPECT_EQ(Widths(), (std::vector<int>{TextWidthPlus8("no.")}));

  TFont font;
  EXPECT_EQ(ErrorOf([&] { header_->Sections()->Assign(&font); }), "Cannot assign a TFont to a TKvHeaderStrings");
}

class KvHeaderPopupTest : public KvHeaderTest {
 protected:
  // The menu has Remove, Insert and Append, and both Insert and Append hold No., name and Type.
  // AutoPopup is off, and every item is owned by owned_, so it is freed with the header.
  void SetUp() override {
    KvHeaderTest::SetUp();
    menu_ = new TPopupMenu(owned_.get());
    menu_->SetAutoPopup(false);
    remove_ = AddItem(menu_->Items(), "Remove");
    insert_ = AddItem(menu_->Items(), "Insert");
    append_ = AddItem(menu_->Items(), "Append");
    for (const char* c : {"No.", "name", "Type"}) {
      AddItem(insert_, c);
      AddItem(append_, c);
    }
  }
  TMenuItem* AddItem(TMenuItem* parent, const std::string& caption) {
    auto* item = new TMenuItem(owned_.get());
    item->SetCaption(caption);
    parent->Add(item);
    return item;
  }
  // A right click; the menu's own loop then reads `keys` (Escape closes it).
  void RightClickWithKeys(int x, std::vector<WORD> keys = {VK_ESCAPE}) {
    HWND h = header_->Handle();
    POINT p{x, 10};
    ClientToScreen(h, &p);
    SetCursorPos(p.x, p.y);
    vcltest::Pump();
    // A menu left open by a broken test is closed from its own loop.
    UINT_PTR safety = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    PostMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, 10));
    for (WORD k : keys) PostMessageA(TPopupMenu::PopupWindow(), WM_KEYDOWN, k, 1);
    vcltest::Pump();
    PostMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(x, 10));
    vcltest::Pump();
    KillTimer(nullptr, safety);
  }
  void RightClickAndClose(int x) { RightClickWithKeys(x); }
  TPopupMenu* menu_ = nullptr;
  TMenuItem* remove_ = nullptr;
  TMenuItem* insert_ = nullptr;
  TMenuItem* append_ = nullptr;
};

// With no header menu set, a click does not update PopUpIndex, which keeps its starting 0, and the
// items are not touched.
TEST_F(KvHeaderPopupTest, WithoutAHeaderMenuPopUpIndexKeepsItsValue) {
  SetSections({{"No.", 30}, {"Name", 158}});
  vcltest::MouseDown(header_, mbLeft, 100, 10);
  vcltest::MouseUp(header_, mbLeft, 100, 10);
  EXPECT_EQ(header_->PopUpIndex(), 0);
  EXPECT_TRUE(remove_->Enabled());
}

// Sections cover 0..29, 30..187 and 188 onward. A click beyond the last stored end (400) still
// maps to the last section. A right click records the section too, and with no sections the index
// is -1.
TEST_F(KvHeaderPopupTest, AClickRecordsTheSectionUnderThePointer) {
  header_->SetHeaderPopUpMenu(menu_);
  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  struct Case {
    int x, index;
  } cases[] = {{0, 0}, {25, 0}, {35, 1}, {183, 1}, {193, 2}, {259, 2}, {400, 2}};
  for (const Case& c : cases) {
    vcltest::MouseDown(header_, mbLeft, c.x, 10);
    vcltest::MouseUp(header_, mbLeft, c.x, 10);
    EXPECT_EQ(header_->PopUpIndex(), c.index) << c.x;
  }
  RightClickAndClose(100);
  EXPECT_EQ(header_->PopUpIndex(), 1);
  header_->Sections()->Clear();
  RightClickAndClose(100);
  EXPECT_EQ(header_->PopUpIndex(), -1);
}

// Remove needs at least two sections. An Insert or Append item is disabled when its caption is
// already a section, and this match ignores case ("name" against "Name"), unlike Assign.
TEST_F(KvHeaderPopupTest, ItemsAreEnabledByTheSectionsPresent) {
  header_->SetHeaderPopUpMenu(menu_);
  SetSections({{"Name", 100}});
  RightClickAndClose(10);
  EXPECT_FALSE(remove_->Enabled());
  EXPECT_TRUE(insert_->Enabled());
  EXPECT_TRUE(append_->Enabled());
  EXPECT_TRUE(insert_->Items(0)->Enabled());    // "No."
  EXPECT_FALSE(insert_->Items(1)->Enabled());   // "name" against "Name"
  EXPECT_FALSE(append_->Items(1)->Enabled());
  EXPECT_TRUE(append_->Items(2)->Enabled());
  SetSections({{"Name", 100}, {"Type", 50}});
  RightClickAndClose(10);
  EXPECT_TRUE(remove_->Enabled());
  EXPECT_FALSE(insert_->Items(2)->Enabled());
  EXPECT_TRUE(insert_->Items(0)->Enabled());
}

// At design time the right button neither records the section nor updates the items. Remove stays
// disabled although three sections are present.
TEST_F(KvHeaderPopupTest, AtDesignTimeTheRightButtonLeavesTheMenuAlone) {
  header_->SetHeaderPopUpMenu(menu_);
  SetSections({{"No.", 30}, {"Name", 158}, {"Type", 76}});
  vcltest::MouseDown(header_, mbLeft, 100, 10);
  vcltest::MouseUp(header_, mbLeft, 100, 10);
  ASSERT_EQ(header_->PopUpIndex(), 1);
  remove_->SetEnabled(false);
  header_->SetDesigning(true, false);
  // Were the menu to open, its own loop is closed from a timer.
  UINT_PTR safety = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
  vcltest::MouseDown(header_, mbRight, 10, 10);
  vcltest::MouseUp(header_, mbRight, 10, 10);
  KillTimer(nullptr, safety);
  EXPECT_EQ(header_->PopUpIndex(), 1);
  EXPECT_FALSE(remove_->Enabled());
}

// Freeing the menu clears the header's reference to it, and a later click then runs without it.
TEST_F(KvHeaderPopupTest, AFreedHeaderMenuIsLetGo) {
  header_->SetHeaderPopUpMenu(menu_);
  SetSections({{"No.", 30}, {"Name", 158}});
  delete menu_;
  menu_ = nullptr;
  EXPECT_EQ(header_->HeaderPopUpMenu(), nullptr);
  vcltest::MouseDown(header_, mbLeft, 10, 10);
  vcltest::MouseUp(header_, mbLeft, 10, 10);
  EXPECT_EQ(header_->PopUpIndex(), 0);
}

// VK_DOWN selects the first item, Remove, and VK_RETURN runs it. Its handler sees PopUpIndex 1
// because x 50 lies in Name (30..187).
TEST_F(KvHeaderPopupTest, TheRightButtonPopsTheMenuUpAndItsItemRuns) {
  header_->SetHeaderPopUpMenu(menu_);
  SetSections({{"No.", 30}, {"Name", 158}});
  int removed = -1;
  remove_->OnClick = [&](TObject*) { removed = header_->PopUpIndex(); };
  // First item of the popup, chosen with the keyboard from inside its loop.
  RightClickWithKeys(50, {VK_DOWN, VK_RETURN});
  vcltest::Pump(50);
  EXPECT_EQ(removed, 1);
}

}  // namespace

namespace {

// Each section is written as #0, its width, #0 and its caption inside a Sections.Sections list,
// and no Sections.Strings is written. Reading back restores captions and widths but not objects.
TEST(KvHeaderStreaming, SectionsAreStoredAsNulWidthNulCaption) {
  RegisterClass(TKvHeader::StaticClass());
  TKvHeader header(nullptr);
  header.Sections()->Add("No.");
  header.Sections()->Add("Name");
  header.SetSectionWidth(0, 30);
  header.SetSectionWidth(1, 158);
  const std::string text = WriteComponentToText(&header);
  EXPECT_NE(text.find("Sections.Sections = ("), std::string::npos) << text;
  EXPECT_NE(text.find("#0'30'#0'No.'"), std::string::npos) << text;
  EXPECT_NE(text.find("#0'158'#0'Name'"), std::string::npos) << text;
  EXPECT_EQ(text.find("Sections.Strings"), std::string::npos) << text;

  TKvHeader back(nullptr);
  ReadComponentFromText(text, &back);
  ASSERT_EQ(back.Sections()->Count(), 2);
  EXPECT_EQ(back.Sections()->Strings(0), "No.");
  EXPECT_EQ(back.Sections()->Width(0), 30);
  EXPECT_EQ(back.Sections()->Strings(1), "Name");
  EXPECT_EQ(back.Sections()->Width(1), 158);
  EXPECT_EQ(back.Sections()->Objects(1), nullptr);
}

// Widths are written as signed decimal text, so -5 and 1000000000 both read back unchanged.
TEST(KvHeaderStreaming, NegativeAndLongWidthsSurviveTheRoundTrip) {
  // A drag that the last section cuts short can leave a width under zero.
  RegisterClass(TKvHeader::StaticClass());
  TKvHeader header(nullptr);
  header.Sections()->Add("No.");
  header.Sections()->Add("Name");
  header.SetSectionWidth(0, -5);
  header.SetSectionWidth(1, 1000000000);
  const std::string text = WriteComponentToText(&header);
  EXPECT_NE(text.find("#0'-5'#0'No.'"), std::string::npos) << text;
  TKvHeader back(nullptr);
  ReadComponentFromText(text, &back);
  ASSERT_EQ(back.Sections()->Count(), 2);
  EXPECT_EQ(back.Sections()->Width(0), -5);
  EXPECT_EQ(back.Sections()->Width(1), 1000000000);
}

TEST(KvHeaderStreaming, WithoutSectionsNothingIsStored) {
  RegisterClass(TKvHeader::StaticClass());
  TKvHeader header(nullptr);
  EXPECT_EQ(WriteComponentToText(&header).find("Sections"), std::string::npos);
}

// Reading replaces the existing "Old" section. An entry without the #0 prefix becomes a caption of
// width 75, as does one whose width is not a number ('4x'). A bare width gives an empty caption,
// and parts after the second #0 stay in the caption, NUL included.
TEST(KvHeaderStreaming, StoredStringsWithoutTheFormReadAsCaptionsOf75) {
  RegisterClass(TKvHeader::StaticClass());
  TKvHeader header(nullptr);
  header.Sections()->Add("Old");
  ReadComponentFromText(
      "object H: TKvHeader\n"
      "  Sections.Sections = (\n"
      "    #0'30'#0'No.'\n"
      "    'Size'\n"
      "    #0'4x'#0'Type'\n"
      "    #0'40'\n"
      "    ''\n"
      "    #0'12'#0'A'#0'B')\n"
      "end\n",
      &header);
  TKvHeaderStrings* s = header.Sections();
  ASSERT_EQ(s->Count(), 6);
  const std::vector<std::pair<std::string, int>> expected{
      {"No.", 30}, {"Size", 75}, {"Type", 75}, {"", 40}, {"", 75}, {std::string("A\0B", 3), 12}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(s->Strings(i), expected[i].first) << i;
    EXPECT_EQ(s->Width(i), expected[i].second) << i;
  }
}

// Each plain string is added and measured like Add, so its width is a text width plus 8 rather
// than the unmeasured 75.
TEST(KvHeaderStreaming, APlainStringListIsReadTooEachAsAnAddedSection) {
  RegisterClass(TKvHeader::StaticClass());
  TKvHeader header(nullptr);
  ReadComponentFromText("object H: TKvHeader\n  Sections.Strings = (\n    'No.'\n    'Name')\nend\n", &header);
  ASSERT_EQ(header.Sections()->Count(), 2);
  EXPECT_EQ(header.Sections()->Strings(1), "Name");
  EXPECT_GT(header.Sections()->Width(1), 8);
  EXPECT_NE(header.Sections()->Width(1), 75);
}

}  // namespace
