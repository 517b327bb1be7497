// A form described in a form description, created, shown and driven by
// real messages; its handlers are bound by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/Menus.h>
#include <vcl/StdCtrls.h>
#include <vcl/TestSupport.h>

namespace {

// The form's component fields are filled by name in Loaded. Its handlers are registered by name in
// StaticClass, so the event names in the description resolve to them. Each handler appends a line
// to log, in the order the handlers run.
class TVisTestForm : public TForm {
 public:
  VCL_CLASS_INFO
  explicit TVisTestForm(TComponent* owner) : TForm(owner) {}

  // Each field stays null until Loaded binds it to the component of that name.
  TPanel* OuterPanel = nullptr;
  TPanel* InnerPanel = nullptr;
  TCheckBox* CheckA = nullptr;
  TCheckBox* CheckB = nullptr;
  TListBox* ListBox1 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TLabel* LabelInfo = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;
  TPopupMenu* FormMenu = nullptr;
  TMenuItem* MenuView = nullptr;
  TMenuItem* MenuIcon = nullptr;
  TMenuItem* MenuList = nullptr;
  TMenuItem* MenuClear = nullptr;

  std::vector<std::string> log;

  void FormCreate(TObject*) { log.push_back("FormCreate"); }
  void FormResize(TObject*) { log.push_back("FormResize"); }
  // CheckA and CheckB share this handler, and the sender's Name tells them apart.
  void CheckClick(TObject* sender) { log.push_back("CheckClick " + static_cast<TComponent*>(sender)->Name()); }
  void ListBox1Click(TObject*) { log.push_back("ListBox1Click " + std::to_string(ListBox1->ItemIndex())); }
  void ComboBox1Change(TObject*) { log.push_back("ComboBox1Change " + ComboBox1->Text()); }
  void OKButtonClick(TObject*) { log.push_back("OKButtonClick"); }
  // Setting Checked on a radio item unchecks the other item of its group, as the menu test checks.
  void ViewClick(TObject* sender) {
    auto* item = static_cast<TMenuItem*>(sender);
    item->SetChecked(true);
    log.push_back("ViewClick " + item->Name());
  }
  void MenuClearClick(TObject* sender) { log.push_back("MenuClearClick " + static_cast<TComponent*>(sender)->Name()); }

  // Logged tells whether any logged line equals s exactly.
  bool Logged(const std::string& s) const {
    for (const auto& l : log)
      if (l == s) return true;
    return false;
  }

 protected:
  void Loaded() override {
    // The base class's Loaded runs first. Each BindField raises EComponentError if the name is
    // missing or the component is of another class.
    TForm::Loaded();
    BindField(OuterPanel, "OuterPanel");
    BindField(InnerPanel, "InnerPanel");
    BindField(CheckA, "CheckA");
    BindField(CheckB, "CheckB");
    BindField(ListBox1, "ListBox1");
    BindField(ComboBox1, "ComboBox1");
    BindField(LabelInfo, "LabelInfo");
    BindField(OKButton, "OKButton");
    BindField(CancelButton, "CancelButton");
    BindField(FormMenu, "FormMenu");
    BindField(MenuView, "MenuView");
    BindField(MenuIcon, "MenuIcon");
    BindField(MenuList, "MenuList");
    BindField(MenuClear, "MenuClear");
  }
};

TClass TVisTestForm::StaticClass() {
  // The class info is built only once, on the first call. Every method name here must match a
  // handler name used in the form description.
  static TClass info = TClassBuilder<TVisTestForm, TForm>("TVisTestForm")
                           .Method("FormCreate", &TVisTestForm::FormCreate)
                           .Method("FormResize", &TVisTestForm::FormResize)
                           .Method("CheckClick", &TVisTestForm::CheckClick)
                           .Method("ListBox1Click", &TVisTestForm::ListBox1Click)
                           .Method("ComboBox1Change", &TVisTestForm::ComboBox1Change)
                           .Method("OKButtonClick", &TVisTestForm::OKButtonClick)
                           .Method("ViewClick", &TVisTestForm::ViewClick)
                           .Method("MenuClearClick", &TVisTestForm::MenuClearClick)
                           .Build();
  return info;
}

class VisualFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    // Creating the form reads its description and runs FormCreate. The construction test expects
    // only that one line in log.
    form = TForm::Create<TVisTestForm>(Application);
  }
  void TearDown() override {
    delete form;
    // After the form is deleted, pending messages are processed so that none is left for the next
    // test.
    vcltest::Pump();
  }
  void ShowForm() {
    form->Show();
    // Messages are pumped after Show, so the windows exist before the checks.
    vcltest::Pump(50);
  }
  TVisTestForm* form = nullptr;
};

TEST_F(VisualFormTest, ReadsTheDescriptionIntoNestedControls) {
  ASSERT_NE(form->CheckA, nullptr);
  ASSERT_NE(form->MenuClear, nullptr);
  EXPECT_EQ(form->Caption(), "Visual test form");
  EXPECT_EQ(form->BorderStyle(), bsDialog);
  EXPECT_EQ(form->ClientWidth(), 360);
  EXPECT_EQ(form->ClientHeight(), 240);
  EXPECT_EQ(form->OuterPanel->Parent(), form);
  EXPECT_EQ(form->InnerPanel->Parent(), form->OuterPanel);
  EXPECT_EQ(form->CheckA->Parent(), form->InnerPanel);
  EXPECT_EQ(form->ListBox1->Parent(), form->InnerPanel);
  EXPECT_EQ(form->ComboBox1->Parent(), form->OuterPanel);
  EXPECT_EQ(form->LabelInfo->Parent(), form->OuterPanel);
  EXPECT_EQ(form->LabelInfo->FocusControl(), form->ComboBox1);
  // Bounds takes left, top, width and height.
  EXPECT_EQ(form->CheckA->BoundsRect(), Bounds(8, 8, 140, 17));
  EXPECT_FALSE(form->CheckA->Checked());
  EXPECT_TRUE(form->CheckB->Checked());
  ASSERT_EQ(form->ListBox1->Items()->Count(), 3);
  EXPECT_EQ(form->ListBox1->Items()->Get(2), "three");
  EXPECT_EQ(form->ComboBox1->Items()->Get(1), "green");
  EXPECT_EQ(form->ComboBox1->Style(), csDropDownList);
  EXPECT_TRUE(form->OKButton->Default());
  EXPECT_TRUE(form->CancelButton->Cancel());
  EXPECT_EQ(form->OKButton->ModalResult(), mrOk);
  EXPECT_EQ(form->PopupMenu(), form->FormMenu);
  ASSERT_EQ(form->FormMenu->Items()->Count(), 3);
  EXPECT_EQ(form->FormMenu->Items()->Items(0), form->MenuView);
  ASSERT_EQ(form->MenuView->Count(), 2);
  EXPECT_EQ(form->MenuView->Items(1), form->MenuList);
  EXPECT_TRUE(form->MenuList->Checked());
  EXPECT_TRUE(form->MenuIcon->RadioItem());
  EXPECT_EQ(form->CheckA->OnClick.MethodName(), "CheckClick");
  // Reading the description set CheckB's Checked to true without logging CheckClick. Compare
  // SetChecked, which runs OnClick.
  EXPECT_EQ(form->log, std::vector<std::string>{"FormCreate"});
}

TEST_F(VisualFormTest, ShownFormHasItsWindowsWhereTheDescriptionPutThem) {
  ShowForm();
  ASSERT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(vcltest::WindowText(form->Handle()), "Visual test form");
  RECT r;
  GetWindowRect(form->CheckA->Handle(), &r);
  // ClientOrigin gives the screen position of the panel's client area, so subtracting it gives the
  // checkbox's position inside the inner panel.
  const TPoint inner = form->InnerPanel->ClientOrigin();
  EXPECT_EQ(r.left - inner.x, 8);
  EXPECT_EQ(r.top - inner.y, 8);
  EXPECT_EQ(GetParent(form->CheckA->Handle()), form->InnerPanel->Handle());
  EXPECT_EQ(GetParent(form->InnerPanel->Handle()), form->OuterPanel->Handle());
  // The window text keeps the '&' that marks the accelerator key.
  EXPECT_EQ(vcltest::WindowText(form->CheckA->Handle()), "&Alpha");
  EXPECT_EQ(SendMessageA(form->CheckB->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(form->ListBox1->Handle(), LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(form->ComboBox1->Handle(), CB_GETCOUNT, 0, 0), 3);
  // The panels paint their face colour.
  EXPECT_EQ(vcltest::ClientPixel(form->InnerPanel, 80, 130), GetSysColor(COLOR_BTNFACE));
}

TEST_F(VisualFormTest, ClickingACheckBoxTogglesItAndRunsItsHandler) {
  ShowForm();
  vcltest::Click(form->CheckA);
  EXPECT_TRUE(form->CheckA->Checked());
  EXPECT_EQ(SendMessageA(form->CheckA->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(form->Logged("CheckClick CheckA"));
  vcltest::Click(form->CheckA);
  EXPECT_FALSE(form->CheckA->Checked());
}

TEST_F(VisualFormTest, SettingCheckedRunsOnClickAsAClickWould) {
  // No window is shown: SetChecked runs OnClick when the value changes, and does nothing when it
  // stays the same.
  form->CheckB->SetChecked(false);
  EXPECT_TRUE(form->Logged("CheckClick CheckB"));
  form->log.clear();
  form->CheckB->SetChecked(false);  // no change, no click
  EXPECT_TRUE(form->log.empty());
}

TEST_F(VisualFormTest, ClickingAListItemSelectsIt) {
  ShowForm();
  // Items are 13 pixels high: the second one lies at y 13..25.
  vcltest::Click(form->ListBox1, 20, 19);
  EXPECT_EQ(form->ListBox1->ItemIndex(), 1);
  EXPECT_TRUE(form->Logged("ListBox1Click 1"));
}

TEST_F(VisualFormTest, KeyboardChangesTheComboBoxSelection) {
  ShowForm();
  form->ComboBox1->SetItemIndex(0);
  form->ComboBox1->SetFocus();
  // Messages are pumped so the focus change is processed before GetFocus is read.
  vcltest::Pump();
  ASSERT_EQ(GetFocus(), form->ComboBox1->Handle());
  // The down arrow moves the selection from 0 to 1, and OnChange sees the new text.
  vcltest::KeyPress(VK_DOWN);
  EXPECT_EQ(form->ComboBox1->ItemIndex(), 1);
  EXPECT_EQ(form->ComboBox1->Text(), "green");
  EXPECT_TRUE(form->Logged("ComboBox1Change green"));
}

TEST_F(VisualFormTest, TabMovesTheFocusInTabOrder) {
  ShowForm();
  form->CheckA->SetFocus();
  vcltest::Pump();
  ASSERT_EQ(form->ActiveControl(), form->CheckA);
  vcltest::KeyPress(VK_TAB);
  EXPECT_EQ(GetFocus(), form->CheckB->Handle());
  EXPECT_EQ(form->ActiveControl(), form->CheckB);
  // Shift+Tab moves the focus back to the previous control.
  vcltest::KeyPress(VK_TAB, TShiftState{ssShift});
  EXPECT_EQ(GetFocus(), form->CheckA->Handle());
}

TEST_F(VisualFormTest, MenuItemsShareTheHandlerWithTheItemAsSender) {
  ShowForm();
  vcltest::ChooseMenuItem(form->MenuIcon);
  EXPECT_TRUE(form->Logged("ViewClick MenuIcon"));
  EXPECT_TRUE(form->MenuIcon->Checked());
  EXPECT_FALSE(form->MenuList->Checked());  // the radio group's other item
  vcltest::ChooseMenuItem(form->MenuClear);
  EXPECT_TRUE(form->Logged("MenuClearClick MenuClear"));
}

TEST_F(VisualFormTest, PopupMenuIsChosenFromWithTheKeyboard) {
  ShowForm();
  // The arrow skips the separator: "View", then "Clear".
  vcltest::PopupAndChoose(form->FormMenu, form->Left() + 50, form->Top() + 50, 2);
  vcltest::Pump(50);
  EXPECT_TRUE(form->Logged("MenuClearClick MenuClear"));
}

TEST_F(VisualFormTest, ResizingRunsOnResize) {
  ShowForm();
  form->log.clear();
  // SetWindowSize sets the outer size of the form, which Width and Height then report.
  vcltest::SetWindowSize(form, 420, 330);
  EXPECT_EQ(form->Width(), 420);
  EXPECT_EQ(form->Height(), 330);
  EXPECT_TRUE(form->Logged("FormResize"));
}

TEST_F(VisualFormTest, ShowModalEndsWithTheDefaultButtonOnEnter) {
  TForm* other = new TForm(Application);
  other->SetBounds(10, 10, 100, 80);
  other->Show();
  vcltest::Pump();
  // The flag starts as true, so the check fails if the callback never runs.
  bool otherEnabledWhileModal = true;
  const int result = vcltest::ShowModalAndRun(form, [&] {
    // While the form is modal, the other form is disabled; it is enabled again after the modal
    // loop ends.
    otherEnabledWhileModal = IsWindowEnabled(other->Handle()) != FALSE;
    form->CheckA->SetFocus();
    // Enter is pressed while the focus is on a checkbox, not a button, and still clicks the
    // Default button. That button's ModalResult, mrOk, ends the loop.
    vcltest::KeyPress(VK_RETURN);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_TRUE(form->Logged("OKButtonClick"));
  EXPECT_FALSE(otherEnabledWhileModal);
  EXPECT_TRUE(IsWindowEnabled(other->Handle()));
  EXPECT_FALSE(form->Visible());
  delete other;
}

TEST_F(VisualFormTest, ShowModalEndsWithTheCancelButtonOnEscape) {
  // Escape clicks the Cancel button, which ends the loop with mrCancel without running
  // OKButtonClick.
  const int result = vcltest::ShowModalAndRun(form, [&] { vcltest::KeyPress(VK_ESCAPE); });
  EXPECT_EQ(result, mrCancel);
  EXPECT_FALSE(form->Logged("OKButtonClick"));
}

TEST_F(VisualFormTest, ClickingTheOkButtonEndsTheModalLoop) {
  const int result = vcltest::ShowModalAndRun(form, [&] { vcltest::Click(form->OKButton); });
  EXPECT_EQ(result, mrOk);
  EXPECT_TRUE(form->Logged("OKButtonClick"));
}

}  // namespace

namespace {

TEST_F(VisualFormTest, BindingAFieldFindsTheComponentOfItsNameAndClass) {
  TPanel* panel = nullptr;
  // BindField can be called after loading; it finds the same component that Loaded bound.
  form->BindField(panel, "OuterPanel");
  EXPECT_EQ(panel, form->OuterPanel);
}

TEST_F(VisualFormTest, BindingAFieldTheDescriptionLacksOrHasOfAnotherClassRaises) {
  TPanel* panel = nullptr;
  EXPECT_THROW(form->BindField(panel, "NoSuchPanel"), EComponentError);
  TButton* button = nullptr;
  // A component of that name that is not a TButton raises, the same way a missing name does.
  EXPECT_THROW(form->BindField(button, "OuterPanel"), EComponentError);
  try {
    form->BindField(panel, "NoSuchPanel");
  } catch (const EComponentError& e) {
    // For a missing name, the message is "Component <name> not found".
    EXPECT_STREQ(e.what(), "Component NoSuchPanel not found");
  }
}

}  // namespace
