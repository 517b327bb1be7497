// The third-party controls on real windows: the spin edit's limits, the
// path editor's file-open dialog, the raised captions, the read-only memo,
// and each one read from a form description.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <vcl/Forms.h>
#include <vcl/SysUtils.h>
#include <vcl/TestSupport.h>

#include "CDKCtrls.h"
#include "RzLabel.h"
#include "Spin.h"

namespace {

// Each test gets a fresh 420 by 260 form owned by Application; TearDown deletes it and pumps so
// the destruction finishes before the next test.
class ComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TForm(Application);
    form->SetBounds(40, 40, 420, 260);
  }
  void TearDown() override {
    delete form;
    vcltest::Pump();
  }
  // Brings the form to the front so synthetic input reaches it, then pumps so first painting and
  // layout are done before pixels or focus are checked.
  void ShowAndSettle() {
    form->Show();
    SetForegroundWindow(form->Handle());
    vcltest::Pump(80);
  }
  // The form is both owner and parent, so deleting the form frees the control.
  template <class T>
  T* Make(int left, int top, int width, int height) {
    auto* c = new T(form);
    c->SetParent(form);
    c->SetBounds(left, top, width, height);
    return c;
  }
  TForm* form = nullptr;
};

// ---- spin edit
struct ClampCase {
  int minValue, maxValue, set, expected;
};

class SpinEditClampTest : public ::testing::TestWithParam<ClampCase> {};

// Both Value and the text are checked, so SetValue must clamp before it writes.
TEST_P(SpinEditClampTest, ValueIsKeptWithinTheLimitsWhenSet) {
  const ClampCase& c = GetParam();
  TSpinEdit spin(nullptr);
  spin.SetMinValue(c.minValue);
  spin.SetMaxValue(c.maxValue);
  spin.SetValue(c.set);
  EXPECT_EQ(spin.Value(), c.expected);
  EXPECT_EQ(spin.Text(), IntToStr(c.expected));
}

// Covers below, above, inside and on each limit, a negative range, and equal limits.
INSTANTIATE_TEST_SUITE_P(Limits, SpinEditClampTest,
                         ::testing::Values(ClampCase{5, 30, 3, 5}, ClampCase{5, 30, 31, 30}, ClampCase{5, 30, 17, 17},
                                           ClampCase{5, 30, 5, 5}, ClampCase{5, 30, 30, 30},
                                           ClampCase{2, 10, 0, 2}, ClampCase{2, 10, 1, 2},
                                           ClampCase{2, 10, 11, 10}, ClampCase{0, 1000, 200, 200},
                                           ClampCase{0, 1000, -1, 0}, ClampCase{-5, 5, -9, -5},
                                           // equal limits limit nothing
                                           ClampCase{0, 0, -7, -7}, ClampCase{3, 3, 40, 40}));

// Whatever the text, Value lies within the limits: text that is no number
// reads as MinValue, a number beyond a limit as that limit.
TEST(SpinEditTest, TheTextReadsAsANumberWithinTheLimits) {
  TSpinEdit spin(nullptr);
  spin.SetMinValue(5);
  spin.SetMaxValue(30);
  const struct {
    const char* text;
    int value;
  } cases[] = {{"abc", 5}, {"", 5}, {"12x", 5}, {"1.5", 5}, {"12", 12}, {"-3", 5}, {"4", 5}, {"99", 30}, {"31", 30}};
  for (const auto& c : cases) {
    spin.SetText(c.text);
    EXPECT_EQ(spin.Value(), c.value) << "text \"" << c.text << "\"";
  }
  // Equal limits limit nothing.
  spin.SetMaxValue(5);
  // Min 5 and max 5 are equal, so the limits are off and 99 reads as 99.
  spin.SetText("99");
  EXPECT_EQ(spin.Value(), 99);
}

TEST_F(ComponentsTest, SpinEditArrowsCountByClicksAndStopAtTheLimits) {
  auto* spin = Make<TSpinEdit>(20, 20, 57, 22);
  spin->SetMinValue(2);
  spin->SetMaxValue(4);
  spin->SetValue(3);
  ShowAndSettle();
  TSpinButton* b = spin->Button();
  ASSERT_TRUE(b->HandleAllocated());
  ASSERT_GT(b->Width(), 5);
  // The upper and lower quarters of the button hit the up and the down arrow of the vertical
  // up-down control.
  const int up = b->Height() / 4, down = b->Height() * 3 / 4;
  vcltest::InputClick(b, b->Width() / 2, up);
  EXPECT_EQ(spin->Value(), 4);
  // Already at MaxValue 4, so this second up leaves 4.
  vcltest::InputClick(b, b->Width() / 2, up);
  EXPECT_EQ(spin->Value(), 4);
  vcltest::InputClick(b, b->Width() / 2, down);
  // Three downs from 4: the first two reach 2 and the third is held at MinValue.
  vcltest::InputClick(b, b->Width() / 2, down);
  vcltest::InputClick(b, b->Width() / 2, down);
  EXPECT_EQ(spin->Value(), 2);
}

TEST_F(ComponentsTest, SpinEditBringsATypedValueIntoTheLimitsOnLeaving) {
  auto* spin = Make<TSpinEdit>(20, 20, 57, 22);
  spin->SetMinValue(5);
  spin->SetMaxValue(30);
  spin->SetValue(5);
  auto* other = Make<TEdit>(20, 60, 80, 21);
  ShowAndSettle();
  vcltest::InputClick(spin, 10, -1);
  ASSERT_TRUE(spin->Focused());
  // Selects everything so the typed text replaces the 5.
  SendMessageA(spin->Handle(), EM_SETSEL, 0, -1);
  vcltest::InputText("99");
  EXPECT_EQ(spin->Text(), "99");
  EXPECT_EQ(spin->Value(), 30);  // within the limits while still in the field
  // Moving the focus to the other edit sends CM_EXIT to the spin edit, where the typed 99 is
  // rewritten as 30.
  vcltest::InputClick(other);
  ASSERT_TRUE(other->Focused());
  EXPECT_EQ(spin->Text(), "30");
}

// ---- path editor
// Watches for a top-level window with the caption from a thread of its own,
// so that the test's thread can sit in the dialog's modal loop.
class DialogWatcher {
 public:
  // thread_ is declared last, so caption_, act_ and both flags are built before Run can read them.
  DialogWatcher(std::string caption, std::function<void(HWND)> act)
      : caption_(std::move(caption)), act_(std::move(act)), thread_([this] { Run(); }) {}
  // Joining waits for Run: at most about ten seconds of searching, then a pause and up to three
  // seconds for the dialog to close.
  ~DialogWatcher() { thread_.join(); }
  bool Found() const { return found_; }

 private:
  void Run() {
    // "#32770" is the window class of system dialog boxes; the caption is searched for every 50 ms
    // until the deadline.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    HWND h = nullptr;
    while (!h && std::chrono::steady_clock::now() < until) {
      h = FindWindowA("#32770", caption_.c_str());
      if (!h) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!h) return;
    found_ = true;
    // Gives the dialog time to fill its controls before they are read or sent input.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    act_(h);
    // Whatever the action did, the dialog must not outlive the test.
    for (int i = 0; i < 60 && IsWindow(h); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (IsWindow(h)) {
      closedByForce_ = true;
      // A dialog still open after about three seconds is cancelled, and closedByForce_ tells the
      // test that its own action did not close it.
      PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    }
  }
  std::string caption_;
  std::function<void(HWND)> act_;
  std::atomic<bool> found_{false};

 public:
  // Written only on the watcher's thread and read by the test after the dialog has been found and
  // pumped, hence atomic.
  std::atomic<bool> closedByForce_{false};

 private:
  std::thread thread_;
};

std::string ControlText(HWND dialog, int id) {
  // Stays empty when the control is missing, so a missing box compares unequal to the expected
  // text.
  char buf[512] = "";
  HWND c = GetDlgItem(dialog, id);
  if (c) SendMessageA(c, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
  return buf;
}

constexpr int kFileNameCombo = 0x47c;  // cmb13, the explorer dialog's file name
constexpr int kFileTypeCombo = 0x470;  // cmb1

class PathEditorTest : public ComponentsTest {
 protected:
  // The dialog settings a form gives the editor; smart showing is off so the button shows without
  // the focus.
  void SetUp() override {
    ComponentsTest::SetUp();
    editor = Make<TCDKPathEditor>(25, 20, 145, 23);
    editor->SetTitle("Select file to play when moving window in");
    editor->SetFilter("Wave Files|*.wav");
    editor->SetFilterIndex(1);
    editor->SetDefaultExt("WAV");
    editor->SetFileName("*.wav");
    editor->SetSmartShowBrowseButton(false);
    dir = vcltest::CurrentDir() + "\\pathedit_test";
    // Removes anything left by an earlier run so the folder starts empty.
    vcltest::RemoveTree(dir);
    CreateDirectoryA(dir.c_str(), nullptr);
  }
  void TearDown() override {
    vcltest::RemoveTree(dir);
    ComponentsTest::TearDown();
  }
  TCDKPathEditor* editor = nullptr;
  std::string dir;
};

TEST_F(PathEditorTest, BrowseButtonOpensTheFileDialogWithTheTitleAndCancelLeavesTheText) {
  editor->SetText("C:\\old.wav");
  ShowAndSettle();
  ASSERT_TRUE(editor->BrowseButton()->Visible());
  std::string fileName, fileType;
  DialogWatcher watcher(editor->Title(), [&](HWND dlg) {
    fileName = ControlText(dlg, kFileNameCombo);
    fileType = ControlText(dlg, kFileTypeCombo);
    // Input from the watcher's thread goes where a person's would: to the
    // dialog. This thread pumps nothing; the test's thread runs the dialog.
    vcltest::InputKey(VK_ESCAPE, {}, vcltest::AfterInput::Return);
  });
  // From here the test's thread must keep pumping so the dialog's modal loop runs while the
  // watcher reads and answers it.
  vcltest::InputClick(editor->BrowseButton());
  ASSERT_TRUE(vcltest::PumpUntil([&] { return watcher.Found(); }, 10000));
  vcltest::Pump(100);
  EXPECT_FALSE(watcher.closedByForce_) << "Escape did not reach the dialog";
  // The dialog shows FileName in its name box and the filter's description in its type box.
  EXPECT_EQ(fileName, "*.wav");
  EXPECT_EQ(fileType, "Wave Files");
  // Cancelling leaves the field as it was.
  EXPECT_EQ(editor->Text(), "C:\\old.wav");
}

TEST_F(PathEditorTest, ThePathChosenInTheDialogGoesIntoTheField) {
  ASSERT_TRUE(vcltest::TouchFile(dir + "\\ding.wav"));
  ShowAndSettle();
  DialogWatcher watcher(editor->Title(), [&](HWND) {
    // The name without its extension: the default extension completes it.
    vcltest::InputText(dir + "\\ding", vcltest::AfterInput::Return);
    vcltest::InputKey(VK_RETURN, {}, vcltest::AfterInput::Return);
  });
  vcltest::InputClick(editor->BrowseButton());
  ASSERT_TRUE(vcltest::PumpUntil([&] { return watcher.Found(); }, 10000));
  // The field starts empty in this test, so any text means the chosen path has arrived.
  vcltest::PumpUntil([&] { return !editor->Text().empty(); }, 3000);
  EXPECT_FALSE(watcher.closedByForce_);
  // Both sides are upper-cased so the case of the completed extension and of the path does not
  // matter.
  EXPECT_EQ(AnsiUpperCase(editor->Text()), AnsiUpperCase(dir + "\\ding.wav"));
}

TEST_F(PathEditorTest, SmartShowHidesTheButtonUntilTheFieldHasTheFocus) {
  auto* other = Make<TEdit>(25, 80, 100, 21);
  editor->SetSmartShowBrowseButton(true);
  ShowAndSettle();
  vcltest::InputClick(other);
  EXPECT_FALSE(editor->BrowseButton()->Visible());
  // Without the button the field takes the editor's full width of 145.
  EXPECT_EQ(editor->Edit()->Width(), 145);
  vcltest::InputClick(editor->Edit(), 10, -1);
  ASSERT_TRUE(editor->Edit()->Focused());
  EXPECT_TRUE(editor->BrowseButton()->Visible());
  // The button takes room at the right, so the field narrows.
  EXPECT_LT(editor->Edit()->Width(), 145);
  vcltest::InputClick(other);
  EXPECT_FALSE(editor->BrowseButton()->Visible());
  // Tab from the other field goes into the editor's field.
  vcltest::InputKey(VK_TAB);
  EXPECT_TRUE(editor->Edit()->Focused());
  EXPECT_TRUE(editor->BrowseButton()->Visible());
  vcltest::InputKey(VK_TAB);
  EXPECT_TRUE(other->Focused());
  EXPECT_FALSE(editor->BrowseButton()->Visible());
  // Without smart showing it is always there.
  editor->SetSmartShowBrowseButton(false);
  // Turning smart showing off shows the button at once, with the focus still elsewhere.
  EXPECT_TRUE(editor->BrowseButton()->Visible());
}

TEST_F(PathEditorTest, TextIsTheFieldsTextBothWays) {
  int changes = 0;
  editor->OnChange = [&](TObject* s) {
    // Sender must be the editor, not its inner TEdit.
    EXPECT_EQ(s, editor);
    ++changes;
  };
  ShowAndSettle();
  editor->SetText("C:\\a.wav");
  EXPECT_EQ(editor->Edit()->Text(), "C:\\a.wav");
  vcltest::InputClick(editor->Edit(), 10, -1);
  SendMessageA(editor->Edit()->Handle(), EM_SETSEL, 0, -1);
  vcltest::InputText("D:\\b.wav");
  EXPECT_EQ(editor->Text(), "D:\\b.wav");
  // One change from SetText and at least one from the typing; typing may raise more.
  EXPECT_GE(changes, 2);
}

// ---- raised captions
// Pixels of the shadow colour just below and right of a text pixel, and of
// the highlight just above and left of one.
struct Relief {
  int shadows = 0, highlights = 0, text = 0;
};

// Scans one pixel in from each edge so the neighbour lookups stay inside the rectangle; a shadow
// pixel counts only when the pixel up and left of it has the text colour, a highlight only when
// the pixel down and right of it does.
Relief ReliefIn(TForm* form, const TRect& r, COLORREF textColour) {
  const COLORREF shadow = ColorToRGB(clBtnShadow), light = ColorToRGB(clBtnHighlight);
  Relief n;
  for (int y = r.top + 1; y < r.bottom - 1; ++y)
    for (int x = r.left + 1; x < r.right - 1; ++x) {
      const COLORREF p = vcltest::ClientPixel(form, x, y);
      if (p == textColour) ++n.text;
      if (p == shadow && vcltest::ClientPixel(form, x - 1, y - 1) == textColour) ++n.shadows;
      if (p == light && vcltest::ClientPixel(form, x + 1, y + 1) == textColour) ++n.highlights;
    }
  return n;
}

TEST_F(ComponentsTest, RzLabelDrawsItsCaptionRaisedOnlyWhenAsked) {
  form->SetColor(clBtnFace);
  auto* raised = Make<TRzLabel>(5, 71, 169, 34);
  raised->SetAutoSize(false);
  raised->SetCaption("Vantorel");
  raised->Font()->SetName("Arial");
  raised->Font()->SetHeight(-29);
  raised->Font()->SetStyle(TFontStyles{fsBold});
  raised->Font()->SetColor(clBlack);
  raised->SetTransparent(true);
  raised->SetTextStyle(tsRaised);
  auto* flat = Make<TRzLabel>(5, 140, 169, 34);
  flat->SetAutoSize(false);
  flat->SetCaption("Vantorel");
  // The flat label shares the font but keeps TextStyle at its default, tsNone.
  flat->SetFont(raised->Font());
  ShowAndSettle();
  const Relief r = ReliefIn(form, raised->BoundsRect(), RGB(0, 0, 0));
  // Over 100 black pixels shows the caption was drawn; over 20 each of shadow and highlight shows
  // the relief.
  EXPECT_GT(r.text, 100);
  EXPECT_GT(r.shadows, 20);
  EXPECT_GT(r.highlights, 20);
  const Relief f = ReliefIn(form, flat->BoundsRect(), RGB(0, 0, 0));
  EXPECT_GT(f.text, 100);
  // tsNone takes the plain label's painting, so not one relief pixel may appear.
  EXPECT_EQ(f.shadows, 0);
  EXPECT_EQ(f.highlights, 0);
}

TEST_F(ComponentsTest, TransparentRzLabelLeavesItsBackgroundAlone) {
  form->SetColor(clTeal);
  auto* l = Make<TRzLabel>(10, 10, 120, 30);
  l->SetAutoSize(false);
  l->SetCaption("V");
  l->SetParentColor(false);
  l->SetColor(clRed);
  l->SetTransparent(true);
  l->SetTextStyle(tsRaised);
  ShowAndSettle();
  // Point (110, 35) lies inside the label but right of the one-letter caption, so it shows only
  // what is behind the label.
  EXPECT_EQ(vcltest::ClientPixel(form, 10 + 100, 10 + 25), ColorToRGB(clTeal));
  l->SetTransparent(false);
  vcltest::Pump(30);
  // Opaque, the label fills its rectangle with its own red colour.
  EXPECT_EQ(vcltest::ClientPixel(form, 10 + 100, 10 + 25), ColorToRGB(clRed));
}

TEST_F(ComponentsTest, Rotate3DLabelDrawsARaisedCaptionAndTurnsIt) {
  form->SetColor(clBtnFace);
  auto* l = Make<TCDKRotate3DLabel>(11, 10, 130, 40);
  l->SetCaption("Hiding Options");
  l->Font()->SetName("Arial");
  l->Font()->SetHeight(-20);
  l->Font()->SetStyle(TFontStyles{fsBold});
  l->Font()->SetColor(clBlack);
  ShowAndSettle();
  // Nothing set it, so raised is this label's default style.
  EXPECT_EQ(l->TextStyle(), tsRaised);
  const Relief r = ReliefIn(form, l->BoundsRect(), RGB(0, 0, 0));
  EXPECT_GT(r.text, 80);
  EXPECT_GT(r.shadows, 15);
  EXPECT_GT(r.highlights, 15);
  // Turned a quarter: the caption stands upright, taller than wide.
  l->SetBounds(200, 10, 60, 200);
  l->SetRotation(90);
  vcltest::Pump(40);
  // Bounding box of the black pixels inside the label's new rectangle, 200..260 across and 10..210
  // down.
  int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
  for (int y = 10; y < 210; ++y)
    for (int x = 200; x < 260; ++x)
      if (vcltest::ClientPixel(form, x, y) == RGB(0, 0, 0)) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  ASSERT_GE(maxX, 0);
  // Turned text is over twice as tall as it is wide.
  EXPECT_GT(maxY - minY, 2 * (maxX - minX));
  // The relief is still there after turning.
  EXPECT_GT(ReliefIn(form, l->BoundsRect(), RGB(0, 0, 0)).shadows, 15);
}

// ---- read-only memo
// Ink of a small caption, smoothed or not.
bool IsDark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100; }

TEST_F(ComponentsTest, ReadOnlyMemoTakesNoInputAndShowsNoCaret) {
  auto* memo = Make<TCDKReadOnlyMemo>(96, 8, 223, 87);
  memo->Lines()->Add("Nothing to type here.");
  ShowAndSettle();
  EXPECT_TRUE(memo->ReadOnly());
  // The window style is checked too, not just the property.
  EXPECT_TRUE(GetWindowLongA(memo->Handle(), GWL_STYLE) & ES_READONLY);
  vcltest::InputClick(memo, 20, 10);
  ASSERT_TRUE(memo->Focused());
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &info));
  // The memo has the focus yet the thread's caret is not on it.
  EXPECT_NE(info.hwndCaret, memo->Handle());
  vcltest::InputText("xyz");
  vcltest::InputKey(VK_DELETE);
  // Typed letters and Delete leave the text unchanged.
  EXPECT_EQ(memo->Text(), "Nothing to type here.");
  // A plain memo takes the focus with a caret: the test sees carets.
  auto* plain = Make<TMemo>(96, 120, 223, 40);
  vcltest::Pump(30);
  vcltest::InputClick(plain, 20, 10);
  ASSERT_TRUE(plain->Focused());
  ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &info));
  EXPECT_EQ(info.hwndCaret, plain->Handle());
}

TEST_F(ComponentsTest, ReadOnlyMemoCentresAndWrapsItsLines) {
  form->SetColor(clBtnFace);
  auto* memo = Make<TCDKReadOnlyMemo>(96, 8, 223, 87);
  memo->SetAlignment(taCenter);
  memo->Font()->SetColor(clBlack);
  memo->Lines()->Add("Hi");
  ShowAndSettle();
  RECT client;
  GetClientRect(memo->Handle(), &client);
  // The first row's ink sits in the middle.
  int minX = 10000, maxX = -1;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < client.right; ++x)
      if (IsDark(vcltest::ClientPixel(memo, x, y))) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
  ASSERT_GE(maxX, 0);
  // The ink is centred: the left and right margins differ by at most 4 pixels.
  EXPECT_NEAR(minX, client.right - 1 - maxX, 4);
  // One long line wraps into several rows at the memo's width.
  memo->Lines()->Clear();
  memo->Lines()->Add("No windows are set to be hidden.  Use the options button to choose which windows to hide.");
  EXPECT_EQ(memo->Lines()->Count(), 1);
  // Lines holds one line, yet the control shows at least three rows at 223 pixels wide.
  EXPECT_GE(SendMessageA(memo->Handle(), EM_GETLINECOUNT, 0, 0), 3);
  memo->Lines()->Add("Second");
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), "Second");
  EXPECT_EQ(memo->Text(),
            "No windows are set to be hidden.  Use the options button to choose which windows to hide.\r\nSecond");
}

// ---- form descriptions
class TCompTestForm : public TForm {
 public:
  // A form class of its own, so the description's TCompTestForm names a registered class.
  static TClass StaticClass() {
    static TClass info = TClassBuilder<TCompTestForm, TForm>("TCompTestForm").Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }
  explicit TCompTestForm(TComponent* owner) : TForm(owner) {}
};

TEST(ComponentsStreamingTest, EachReadsTheSettingsTheFormsGiveIt) {
  // Every class named in the description must be registered before it is read.
  RegisterClasses({TCompTestForm::StaticClass(), TCDKReadOnlyMemo::StaticClass(), TCDKPathEditor::StaticClass(),
                   TCDKRotate3DLabel::StaticClass(), TSpinEdit::StaticClass(), TRzLabel::StaticClass()});
  auto* form = new TCompTestForm(Application);
  ReadComponentFromText(
      "object CompForm: TCompTestForm\n"
      "  Left = 60\n  Top = 60\n  Width = 400\n  Height = 300\n"
      "  object memo: TCDKReadOnlyMemo\n"
      "    Left = 96\n    Top = 8\n    Width = 223\n    Height = 87\n"
      "    TabStop = False\n    Alignment = taCenter\n"
      "    Font.Color = clBlack\n    Font.Height = -13\n    Font.Name = 'MS Sans Serif'\n"
      "    ParentFont = False\n    TabOrder = 1\n"
      "  end\n"
      "  object editIn: TCDKPathEditor\n"
      "    Left = 25\n    Top = 110\n    Width = 145\n    Height = 23\n"
      "    Title = 'Select file to play when moving window in'\n"
      "    Filter = 'Wave Files|*.wav'\n    FilterIndex = 1\n    DefaultExt = 'WAV'\n"
      "    FileName = '*.wav'\n    SmartShowBrowseButton = False\n"
      "    BrowseGlyph.Data = 'TESTBROWSEGLYPH'\n"
      "  end\n"
      "  object CDKRotate3DLabel1: TCDKRotate3DLabel\n"
      "    Left = 11\n    Top = 10\n    Width = 104\n    Height = 17\n"
      "    Caption = 'Hiding Options'\n    Rotation = 0\n    TextStyle = tsRaised\n"
      "    Font.Height = -13\n    Font.Style = [fsBold]\n    ParentFont = False\n"
      "  end\n"
      "  object editAniCount: TSpinEdit\n"
      "    Left = 2\n    Top = 150\n    Width = 57\n    Height = 22\n"
      "    MaxValue = 30\n    MinValue = 5\n    TabOrder = 0\n    Value = 5\n"
      "  end\n"
      "  object RzLabel1: TRzLabel\n"
      "    Left = 5\n    Top = 180\n    Width = 169\n    Height = 34\n"
      "    Caption = 'Vantorel'\n    Font.Height = -29\n    Font.Name = 'Arial'\n"
      "    Font.Style = [fsBold]\n    ParentFont = False\n    Transparent = True\n    TextStyle = tsRaised\n"
      "  end\n"
      "end\n",
      form);
  auto* memo = dynamic_cast<TCDKReadOnlyMemo*>(form->FindComponent("memo"));
  auto* path = dynamic_cast<TCDKPathEditor*>(form->FindComponent("editIn"));
  auto* rot = dynamic_cast<TCDKRotate3DLabel*>(form->FindComponent("CDKRotate3DLabel1"));
  auto* spin = dynamic_cast<TSpinEdit*>(form->FindComponent("editAniCount"));
  auto* rz = dynamic_cast<TRzLabel*>(form->FindComponent("RzLabel1"));
  ASSERT_TRUE(memo && path && rot && spin && rz);
  EXPECT_EQ(memo->Alignment(), taCenter);
  EXPECT_FALSE(memo->TabStop());
  EXPECT_TRUE(memo->ReadOnly());
  EXPECT_EQ(memo->Font()->Height(), -13);
  EXPECT_EQ(path->Title(), "Select file to play when moving window in");
  EXPECT_EQ(path->Filter(), "Wave Files|*.wav");
  EXPECT_EQ(path->FilterIndex(), 1);
  EXPECT_EQ(path->DefaultExt(), "WAV");
  EXPECT_EQ(path->FileName(), "*.wav");
  EXPECT_FALSE(path->SmartShowBrowseButton());
  // A glyph twice as wide as it is tall; the button reports two images in it.
  EXPECT_EQ(path->BrowseGlyph()->Width(), 28);
  EXPECT_EQ(path->BrowseGlyph()->Height(), 14);
  EXPECT_EQ(path->BrowseButton()->NumGlyphs(), 2);
  EXPECT_EQ(rot->Caption(), "Hiding Options");
  EXPECT_EQ(rot->Rotation(), 0);
  EXPECT_EQ(rot->TextStyle(), tsRaised);
  EXPECT_TRUE(rot->Font()->Style().Contains(fsBold));
  EXPECT_EQ(spin->MinValue(), 5);
  EXPECT_EQ(spin->MaxValue(), 30);
  EXPECT_EQ(spin->Value(), 5);
  EXPECT_EQ(rz->Caption(), "Vantorel");
  EXPECT_TRUE(rz->Transparent());
  EXPECT_EQ(rz->TextStyle(), tsRaised);
  // Written back, the parts the controls make for themselves stay out.
  const std::string written = WriteComponentToText(form);
  size_t objects = 0;
  // Counts each "object " in the written text: the form and its five controls make six, so nothing
  // a control builds for itself is written.
  for (size_t at = written.find("object "); at != std::string::npos; at = written.find("object ", at + 1)) ++objects;
  EXPECT_EQ(objects, 6u) << written;
  EXPECT_NE(written.find("SmartShowBrowseButton = False"), std::string::npos) << written;
  EXPECT_NE(written.find("MinValue = 5"), std::string::npos) << written;
  EXPECT_NE(written.find("TextStyle = tsRaised"), std::string::npos) << written;
  memo->Lines()->Add("No windows are set to be hidden.  Use the options button to choose which windows to hide.");
  form->Show();
  vcltest::Pump(100);
  // A picture is saved only when the ORV_SCREENSHOTS variable names a folder.
  if (const char* dir = std::getenv("ORV_SCREENSHOTS")) {
    EXPECT_TRUE(vcltest::SaveScreenshot(form->Handle(), std::string(dir) + "\\components.bmp"));
  }
  // Deleting the form frees the controls it owns.
  delete form;
}

}  // namespace
