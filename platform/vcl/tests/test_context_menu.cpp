// Popup menus as a person opens them: a real right click (SendInput, so it
// takes the system's input path and the native control's own handling of
// the right button), the context-menu key and Shift+F10. The menu is then
// worked with the keyboard, as a person would: the first item is chosen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <vcl/ComCtrls.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/Menus.h>
#include <vcl/StdCtrls.h>
#include <vcl/TestSupport.h>

namespace {

// The menu window of an open popup menu.
bool MenuOpen() {
  HWND h = FindWindowA("#32768", nullptr);
  return h && IsWindowVisible(h);
}

// Once a popup menu is open (it runs its own message loop), its first item
// is chosen with Down and Enter.
void CALLBACK ChooseFirstWhenOpen(HWND, UINT, UINT_PTR id, DWORD) {
  if (!MenuOpen()) return;
  KillTimer(nullptr, id);
  vcltest::InputKey(VK_DOWN, {}, vcltest::AfterInput::Return);
  vcltest::InputKey(VK_RETURN, {}, vcltest::AfterInput::Return);
}
// A menu still open after the test has given up is closed.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

enum class Kind { ListView, ListBox, Edit, Button, Panel, Label, Form };
enum class Way { RightClick, ContextKey, ShiftF10 };

struct Case {
  const char* name;
  Kind kind;
  Way way;
  bool menuOnParent;  // the menu belongs to the form, not to the control
};

class ContextMenuTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    form_ = new TForm(nullptr);
    form_->AfterConstruction();
    form_->SetBounds(60, 60, 420, 300);
    menu_ = new TPopupMenu(form_);
    for (const char* caption : {"First", "Second"}) {
      auto* item = new TMenuItem(form_);
      item->SetCaption(caption);
      item->OnClick = [this](TObject* sender) { chosen_ = static_cast<TMenuItem*>(sender)->Caption(); };
      menu_->Items()->Add(item);
    }
  }
  void TearDown() override {
    delete form_;
    vcltest::Pump();
  }

  TControl* Make(Kind kind) {
    TControl* c = nullptr;
    switch (kind) {
      case Kind::ListView: {
        auto* lv = new TListView(form_);
        lv->SetParent(form_);
        lv->SetViewStyle(vsList);
        for (const char* n : {"ORDERS.DB", "ITEMS.DB"}) lv->Items()->Add()->SetCaption(n);
        c = lv;
        break;
      }
      case Kind::ListBox: {
        auto* lb = new TListBox(form_);
        lb->SetParent(form_);
        lb->Items()->Add("one");
        lb->Items()->Add("two");
        c = lb;
        break;
      }
      case Kind::Edit: {
        auto* e = new TEdit(form_);
        e->SetParent(form_);
        e->SetText("text");
        c = e;
        break;
      }
      case Kind::Button: {
        auto* b = new TButton(form_);
        b->SetParent(form_);
        b->SetCaption("Button");
        c = b;
        break;
      }
      case Kind::Panel: {
        auto* p = new TPanel(form_);
        p->SetParent(form_);
        c = p;
        break;
      }
      case Kind::Label: {
        auto* l = new TLabel(form_);
        l->SetParent(form_);
        l->SetAutoSize(false);
        l->SetCaption("Label");
        c = l;
        break;
      }
      case Kind::Form:
        return form_;
    }
    c->SetBounds(20, 20, 200, 120);
    return c;
  }

  TForm* form_ = nullptr;
  TPopupMenu* menu_ = nullptr;
  std::string chosen_;
};

TEST_P(ContextMenuTest, OpensThePopupMenuOfTheControl) {
  const Case& c = GetParam();
  TControl* control = Make(c.kind);
  (c.menuOnParent ? static_cast<TControl*>(form_) : control)->SetPopupMenu(menu_);
  form_->Show();
  vcltest::Pump(50);
  SetForegroundWindow(form_->Handle());
  if (auto* w = dynamic_cast<TWinControl*>(control); w && w != form_) w->SetFocus();
  vcltest::Pump(50);

  const UINT_PTR choose = SetTimer(nullptr, 0, 20, &ChooseFirstWhenOpen);
  const UINT_PTR safety = SetTimer(nullptr, 0, 4000, &CloseMenu);
  switch (c.way) {
    case Way::RightClick:
      // Left of the middle of the control, where a list view has an item.
      vcltest::InputClick(control, 30, 10, mbRight);
      break;
    case Way::ContextKey:
      vcltest::InputKey(VK_APPS);
      break;
    case Way::ShiftF10:
      vcltest::InputKey(VK_F10, TShiftState{ssShift});
      break;
  }
  const bool chosen = vcltest::PumpUntil([&] { return !chosen_.empty(); }, 3000);
  KillTimer(nullptr, choose);
  KillTimer(nullptr, safety);
  ASSERT_TRUE(chosen) << "no popup menu item was chosen";
  EXPECT_EQ(chosen_, "First");
  EXPECT_EQ(menu_->PopupComponent(), control);
  vcltest::Pump(50);
  EXPECT_FALSE(MenuOpen()) << "a second menu opened";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ContextMenuTest,
    ::testing::Values(Case{"ListViewRightClick", Kind::ListView, Way::RightClick, false},
                      Case{"ListViewContextKey", Kind::ListView, Way::ContextKey, false},
                      Case{"ListViewShiftF10", Kind::ListView, Way::ShiftF10, false},
                      Case{"ListBoxRightClick", Kind::ListBox, Way::RightClick, false},
                      Case{"ListBoxShiftF10", Kind::ListBox, Way::ShiftF10, false},
                      Case{"EditRightClick", Kind::Edit, Way::RightClick, false},
                      Case{"EditContextKey", Kind::Edit, Way::ContextKey, false},
                      Case{"ButtonRightClick", Kind::Button, Way::RightClick, false},
                      Case{"PanelRightClick", Kind::Panel, Way::RightClick, false},
                      Case{"LabelRightClick", Kind::Label, Way::RightClick, false},
                      Case{"FormRightClick", Kind::Form, Way::RightClick, false},
                      Case{"ListBoxInFormWithMenuRightClick", Kind::ListBox, Way::RightClick, true},
                      Case{"EditInFormWithMenuContextKey", Kind::Edit, Way::ContextKey, true},
                      Case{"LabelInFormWithMenuRightClick", Kind::Label, Way::RightClick, true}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Alt+F4 closes the window also while a combo box has the focus (Wine's
// combo box keeps every Alt key to itself).
TEST(ComboBoxKeys, AltF4ClosesTheWindowWithTheFocusInAComboBox) {
  auto* form = new TForm(nullptr);
  form->AfterConstruction();
  form->SetBounds(60, 60, 300, 200);
  bool closed = false;
  form->OnClose = [&](TObject*, TCloseAction& action) {
    closed = true;
    action = caHide;
  };
  auto* combo = new TComboBox(form);
  combo->SetParent(form);
  combo->SetStyle(csDropDownList);
  combo->Items()->Add("one");
  combo->SetBounds(10, 10, 150, 24);
  form->Show();
  vcltest::Pump(50);
  SetForegroundWindow(form->Handle());
  combo->SetFocus();
  vcltest::Pump(50);
  ASSERT_EQ(GetFocus(), combo->Handle());
  vcltest::InputKey(VK_F4, TShiftState{ssAlt});
  EXPECT_TRUE(vcltest::PumpUntil([&] { return closed; }, 2000));
  delete form;
}

}  // namespace
