// Form descriptions: reading, writing and the round trip between them.
#include <vcl/Classes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum TTestAlign { taNone, taTop, taBottom, taClient };
// Type information naming each enumerator in declaration order, built once on the first call.
// Names outside the list, such as taSideways, are refused when read.
const TTypeInfo* TypeInfoOf(TTestAlign) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TTestAlign", {"taNone", "taTop", "taBottom", "taClient"});
  return &info;
}
enum TTestFontStyle { tsBold, tsItalic, tsUnderline };
// The same for the font styles; sets of them appear in text as bracketed name lists such as
// [tsBold, tsUnderline].
const TTypeInfo* TypeInfoOf(TTestFontStyle) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TTestFontStyle", {"tsBold", "tsItalic", "tsUnderline"});
  return &info;
}
using TTestFontStyles = TSet<TTestFontStyle>;
// An integer type in which 0 and 0xFF have names: reading clRed gives 0xFF, and writing 0xFF gives
// clRed back, while other values such as $00FF00 stay plain numbers.
const TTypeInfo* ColorInfo() {
  static const TTypeInfo info = TTypeInfo::Integer("TTestColor", {{"clBlack", 0}, {"clRed", 0xFF}});
  return &info;
}

// Points at the running fixture's log and is null otherwise, so setters called outside a
// StreamingTest record nothing.
std::vector<std::string>* g_log = nullptr;
void Log(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// A persistent sub-object: its properties are read and written with a Font. prefix on the owning
// control, as in Font.Height = -13.
class TTestFont : public TPersistent {
 public:
  static TClass StaticClass() {
    // The declared defaults equal the member initializers below, so an untouched font writes none
    // of them. Name has no default, but an empty name is not written either.
    static TClass info = TClassBuilder<TTestFont, TPersistent>("TTestFont")
                             .Property("Color", &TTestFont::Color, &TTestFont::SetColor).Type(ColorInfo()).Default(0)
                             .Property("Height", &TTestFont::Height, &TTestFont::SetHeight).Default(-11)
                             .Property("Name", &TTestFont::Name, &TTestFont::SetName)
                             .Property("Style", &TTestFont::Style, &TTestFont::SetStyle).Default(TTestFontStyles{})
                             .Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }
  int Color() const { return color_; }
  void SetColor(int v) { color_ = v; }
  int Height() const { return height_; }
  void SetHeight(int v) {
    // Logged so tests can see when, and in what order, the reader calls this setter.
    Log("Font.Height");
    height_ = v;
  }
  std::string Name() const { return name_; }
  void SetName(const std::string& v) { name_ = v; }
  TTestFontStyles Style() const { return style_; }
  void SetStyle(TTestFontStyles v) { style_ = v; }

 private:
  int color_ = 0;
  int height_ = -11;
  std::string name_;
  TTestFontStyles style_;
};

// A collection item: each item ... end inside Columns = <...> becomes one of these, and an item
// without Width keeps the default 50.
class TTestColumn : public TCollectionItem {
 public:
  using TCollectionItem::TCollectionItem;
  static TClass StaticClass() {
    static TClass info = TClassBuilder<TTestColumn, TCollectionItem>("TTestColumn")
                             .Property("Caption", &TTestColumn::Caption, &TTestColumn::SetCaption)
                             .Property("Width", &TTestColumn::Width, &TTestColumn::SetWidth).Default(50)
                             .Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& v) { caption_ = v; }
  int Width() const { return width_; }
  void SetWidth(int v) { width_ = v; }

 private:
  std::string caption_;
  int width_ = 50;
};

class TTestControl;

// A container-like component: children read inside it get it as parent.
class TTestControl : public TComponent {
 public:
  // The collection is given the item class, so every item it adds, whether from text or from
  // Add(), is a TTestColumn.
  explicit TTestControl(TComponent* AOwner) : TComponent(AOwner), columns_(TTestColumn::StaticClass()) {}
  // Only the parent links are undone: this control leaves its parent's list and its children
  // forget it, so no parent pointer to it survives. The children themselves are not deleted here.
  ~TTestControl() override {
    if (parent_) parent_->children_.erase(std::remove(parent_->children_.begin(), parent_->children_.end(), this),
                                          parent_->children_.end());
    for (TTestControl* c : children_) c->parent_ = nullptr;
  }
  static TClass StaticClass() {
    // Color is stored only while IsColorStored returns true, Hidden is never stored, and a
    // property with a Default is left out while it equals that default.
    static TClass info =
        TClassBuilder<TTestControl, TComponent>("TTestControl")
            .Property("Align", &TTestControl::Align, &TTestControl::SetAlign).Default(taNone)
            .Property("Buddy", &TTestControl::Buddy, &TTestControl::SetBuddy)
            .Property("Caption", &TTestControl::Caption, &TTestControl::SetCaption)
            .Property("Color", &TTestControl::Color, &TTestControl::SetColor).Type(ColorInfo())
            .Stored(&TTestControl::IsColorStored)
            .Property("Columns", &TTestControl::Columns, &TTestControl::SetColumns)
            .Property("Font", &TTestControl::Font, &TTestControl::SetFont)
            .Property("Hidden", &TTestControl::Hidden, &TTestControl::SetHidden).Stored(false)
            .Property("Left", &TTestControl::Left, &TTestControl::SetLeft)
            .Property("Lines", &TTestControl::Lines, &TTestControl::SetLines)
            .Property("Mark", &TTestControl::Mark, &TTestControl::SetMark).Default('*')
            .Property("ParentColor", &TTestControl::ParentColor, &TTestControl::SetParentColor).Default(true)
            .Property("Scale", &TTestControl::Scale, &TTestControl::SetScale)
            .Property("Top", &TTestControl::Top, &TTestControl::SetTop)
            .Property("Visible", &TTestControl::Visible, &TTestControl::SetVisible).Default(true)
            .Event("OnClick", &TTestControl::OnClick)
            .Event("OnResize", &TTestControl::OnResize)
            .Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }

  TTestAlign Align() const { return align_; }
  void SetAlign(TTestAlign v) { align_ = v; }
  TTestControl* Buddy() const { return buddy_; }
  void SetBuddy(TTestControl* v) { buddy_ = v; }
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& v) {
    Log("Caption");
    caption_ = v;
  }
  int Color() const { return color_; }
  void SetColor(int v) {
    // An explicit colour clears ParentColor, so reading Color = $00FF00 leaves ParentColor false
    // and makes the colour stored.
    color_ = v;
    parent_color_ = false;
  }
  bool IsColorStored() const { return !parent_color_; }
  TCollection* Columns() { return &columns_; }
  // Object-valued properties copy into the member with Assign, so the member objects themselves
  // are never replaced.
  void SetColumns(TCollection* v) { columns_.Assign(v); }
  TTestFont* Font() { return &font_; }
  void SetFont(TTestFont* v) { font_.Assign(v); }
  bool Hidden() const { return hidden_; }
  void SetHidden(bool v) { hidden_ = v; }
  int Left() const { return left_; }
  void SetLeft(int v) {
    Log("Left");
    left_ = v;
  }
  TStrings* Lines() { return &lines_; }
  void SetLines(TStrings* v) { lines_.Assign(v); }
  char Mark() const { return mark_; }
  void SetMark(char v) { mark_ = v; }
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool v) { parent_color_ = v; }
  double Scale() const { return scale_; }
  void SetScale(double v) { scale_ = v; }
  int Top() const { return top_; }
  void SetTop(int v) {
    Log("Top");
    top_ = v;
  }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }

  TNotifyEvent OnClick;
  TNotifyEvent OnResize;

  TTestControl* ParentControl() const { return parent_; }
  void SetParentControl(TTestControl* p) {
    // Setting the same parent again returns early, which leaves the control's place in the
    // children list unchanged.
    if (parent_ == p) return;
    // The control leaves the old parent's list before joining the new one; moving it from panel P
    // to form F removes it from P's children and appends it to F's.
    if (parent_)
      parent_->children_.erase(std::remove(parent_->children_.begin(), parent_->children_.end(), this),
                               parent_->children_.end());
    parent_ = p;
    if (p) p->children_.push_back(this);
  }
  const std::vector<TTestControl*>& Children() const { return children_; }

  // The reader's Parent is the component this one is read inside, so a nested object is linked
  // before its properties are read. The state captured here shows csLoading and csReading are set
  // during reading.
  void ReadState(TReader* Reader) override {
    if (auto* p = dynamic_cast<TTestControl*>(Reader->Parent())) SetParentControl(p);
    state_during_read = ComponentState();
    TComponent::ReadState(Reader);
  }
  void GetChildren(TGetChildProc Proc, TComponent*) override {
    // The root argument is ignored: only linked children are reported, in the order they were
    // linked, and ownership plays no part.
    for (TTestControl* c : children_) Proc(c);
  }
  void Loaded() override {
    TComponent::Loaded();
    Log("Loaded " + Name());
    // Recorded so a test can check that Buddy, a reference to a later component, is already
    // resolved when Loaded runs.
    buddy_at_loaded = buddy_;
  }

  // Public snapshots for the tests: the component state seen in ReadState and the buddy seen by
  // Loaded.
  TComponentState state_during_read;
  TTestControl* buddy_at_loaded = nullptr;

 private:
  TTestAlign align_ = taNone;
  TTestControl* buddy_ = nullptr;
  std::string caption_;
  int color_ = 0;
  bool parent_color_ = true;
  TCollection columns_;
  TTestFont font_;
  bool hidden_ = false;
  int left_ = 0;
  TStringList lines_;
  char mark_ = '*';
  double scale_ = 0;
  int top_ = 0;
  bool visible_ = true;
  // A non-owning link; the children vector likewise holds pointers it never deletes.
  TTestControl* parent_ = nullptr;
  std::vector<TTestControl*> children_;
};

// Keeps a list of sections as unpublished data, as a header control does.
class TTestHeader : public TTestControl {
 public:
  using TTestControl::TTestControl;
  static TClass StaticClass() {
    static TClass info = TClassBuilder<TTestHeader, TTestControl>("TTestHeader").Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }
  // Adds two properties that are not published: Sections, a list of caption and width pairs, and
  // Picture, raw bytes. The last argument of each definition decides whether it is written, which
  // here happens only when it is non-empty.
  void DefineProperties(TFiler* Filer) override {
    TTestControl::DefineProperties(Filer);
    Filer->DefineProperty(
        "Sections",
        [this](TReader* R) {
          // Cleared first, so reading into an existing header replaces the sections instead of
          // appending to them.
          sections.clear();
          R->ReadListBegin();
          while (!R->EndOfList()) {
            std::string caption = R->ReadString();
            // Each section is a string followed by an integer, the same order the writer uses; the
            // list 'No.', 30, 'Name', 120 gives two sections.
            int width = R->ReadInteger();
            sections.emplace_back(caption, width);
          }
          R->ReadListEnd();
        },
        [this](TWriter* W) {
          W->WriteListBegin();
          for (const auto& [caption, width] : sections) {
            W->WriteString(caption);
            W->WriteInteger(width);
          }
          W->WriteListEnd();
        },
        !sections.empty());
    Filer->DefineBinaryProperty(
        "Picture", [this](TStream* S) {
          // The buffer takes the stream's whole size and is filled with one read.
          picture.resize(S->Size());
          S->ReadBuffer(picture.data(), static_cast<int>(picture.size()));
        },
        [this](TStream* S) { S->WriteBuffer(picture.data(), static_cast<int>(picture.size())); },
        !picture.empty());
  }
  std::vector<std::pair<std::string, int>> sections;
  std::string picture;
};

// Owns what is read inside it (GetChildOwner), like a notebook its pages.
class TTestBook : public TTestControl {
 public:
  using TTestControl::TTestControl;
  static TClass StaticClass() {
    static TClass info = TClassBuilder<TTestBook, TTestControl>("TTestBook").Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }
  // Components read inside the book are owned by it rather than by the root, so the form's
  // component count leaves them out.
  TComponent* GetChildOwner() override { return this; }
};

class TTestForm : public TTestControl {
 public:
  using TTestControl::TTestControl;
  static TClass StaticClass() {
    // Methods are registered by name so that event values in text, such as OnClick = FormClick,
    // can be bound to them. WrongShape takes an int instead of a sender and is refused as a
    // handler.
    static TClass info = TClassBuilder<TTestForm, TTestControl>("TTestForm")
                             .Method("FormClick", &TTestForm::FormClick)
                             .Method("Button1Click", &TTestForm::Button1Click)
                             .Method("WrongShape", &TTestForm::WrongShape)
                             .Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }
  // The sender is taken to be a component; the tests only ever pass controls.
  void FormClick(TObject* Sender) { clicks.push_back("FormClick " + static_cast<TComponent*>(Sender)->Name()); }
  void Button1Click(TObject* Sender) {
    clicks.push_back("Button1Click " + static_cast<TComponent*>(Sender)->Name());
  }
  void WrongShape(int) {}
  std::vector<std::string> clicks;
};

class StreamingTest : public testing::Test {
 protected:
  void SetUp() override {
    // Registration lets the reader find each class by the name after the colon. SetUp points g_log
    // at this test's log, and TearDown clears it before the log is destroyed.
    RegisterClasses({TTestControl::StaticClass(), TTestHeader::StaticClass(), TTestBook::StaticClass(),
                     TTestForm::StaticClass()});
    g_log = &log;
  }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
};

// Covers each kind of value: 'It''s ' holds one quote, #13#10 adds CR and LF, and + joins the next
// literal. Buddy names Button1 before it exists, Lines.Strings is a list, Columns is a collection,
// and Sections and Picture are defined properties.
const char* const kForm =
    "object Form1: TTestForm\n"
    "  Top = 10\n"
    "  Left = 20\n"
    "  Caption = 'It''s '#13#10'two lines' +\n"
    "    ' and more'\n"
    "  Font.Height = -13\n"
    "  Font.Style = [tsBold, tsUnderline]\n"
    "  Font.Color = clRed\n"
    "  OnClick = FormClick\n"
    "  object Panel1: TTestControl\n"
    "    Align = taClient\n"
    "    Buddy = Button1\n"
    "    Visible = False\n"
    "    Scale = 1.25\n"
    "    Mark = '#'\n"
    "    Lines.Strings = (\n"
    "      'first'\n"
    "      'second')\n"
    "    Columns = <\n"
    "      item\n"
    "        Caption = 'Name'\n"
    "        Width = 150\n"
    "      end\n"
    "      item\n"
    "        Caption = 'Date'\n"
    "      end>\n"
    "    object Button1: TTestControl\n"
    "      Color = $00FF00\n"
    "      OnClick = Button1Click\n"
    "    end\n"
    "  end\n"
    "  object Header1: TTestHeader\n"
    "    Sections = (\n"
    "      'No.'\n"
    "      30\n"
    "      'Name'\n"
    "      120)\n"
    "    Picture = {\n"
    "      0001FF7f}\n"
    "  end\n"
    "end\n";

TEST_F(StreamingTest, ReaderBuildsTheTreeAndSetsPropertiesInTheOrderWritten) {
  TTestForm form(nullptr);
  ReadComponentFromText(kForm, &form);
  EXPECT_EQ(form.Name(), "Form1");
  // Setter calls of the root, in the order of the description.
  std::vector<std::string> first(log.begin(), log.begin() + 4);
  // Top, Left and Caption come in the order of the text, even though the class declares Left
  // before Top. Font.Style and Font.Color do not log, so Font.Height is the fourth entry.
  EXPECT_EQ(first, (std::vector<std::string>{"Top", "Left", "Caption", "Font.Height"}));
  EXPECT_EQ(form.Caption(), "It's \r\ntwo lines and more");
  EXPECT_EQ(form.Font()->Height(), -13);
  EXPECT_EQ(form.Font()->Style(), (TTestFontStyles{tsBold, tsUnderline}));
  EXPECT_EQ(form.Font()->Color(), 0xFF);

  // Button1 is nested inside Panel1, which makes Panel1 its parent but not its owner.
  ASSERT_EQ(form.ComponentCount(), 3);  // all owned by the root
  auto* panel = dynamic_cast<TTestControl*>(form.FindComponent("Panel1"));
  auto* button = dynamic_cast<TTestControl*>(form.FindComponent("Button1"));
  auto* header = dynamic_cast<TTestHeader*>(form.FindComponent("Header1"));
  ASSERT_TRUE(panel && button && header);
  EXPECT_EQ(button->Owner(), &form);
  EXPECT_EQ(panel->ParentControl(), &form);
  EXPECT_EQ(button->ParentControl(), panel);  // read inside the panel
  EXPECT_EQ(panel->Align(), taClient);
  EXPECT_FALSE(panel->Visible());
  EXPECT_DOUBLE_EQ(panel->Scale(), 1.25);
  EXPECT_EQ(panel->Mark(), '#');
  // Text() ends every line with CR LF, the last line included.
  EXPECT_EQ(panel->Lines()->Text(), "first\r\nsecond\r\n");
  ASSERT_EQ(panel->Columns()->Count(), 2);
  auto* col0 = static_cast<TTestColumn*>(panel->Columns()->Items(0));
  auto* col1 = static_cast<TTestColumn*>(panel->Columns()->Items(1));
  EXPECT_EQ(col0->Caption(), "Name");
  EXPECT_EQ(col0->Width(), 150);
  EXPECT_EQ(col1->Caption(), "Date");
  EXPECT_EQ(col1->Width(), 50);
  EXPECT_EQ(panel->Buddy(), button);  // a reference to a later component
  EXPECT_EQ(button->Color(), 0x00FF00);
  EXPECT_FALSE(button->ParentColor());
  EXPECT_EQ(header->sections, (std::vector<std::pair<std::string, int>>{{"No.", 30}, {"Name", 120}}));
  // The brace block is read as raw bytes, four of them here.
  EXPECT_EQ(header->picture, std::string("\x00\x01\xFF\x7F", 4));
}

TEST_F(StreamingTest, LoadedRunsAfterTheWholeTreeWithReferencesResolved) {
  TTestForm form(nullptr);
  ReadComponentFromText(kForm, &form);
  std::vector<std::string> loaded;
  // rfind(..., 0) == 0 keeps only the entries that start with "Loaded".
  for (const std::string& s : log)
    if (s.rfind("Loaded", 0) == 0) loaded.push_back(s);
  // Loaded runs for the root first, then for each component in the order it was read.
  EXPECT_EQ(loaded, (std::vector<std::string>{"Loaded Form1", "Loaded Panel1", "Loaded Button1", "Loaded Header1"}));
  // The first Loaded comes after the last property of the last component.
  auto first_loaded = std::find(log.begin(), log.end(), "Loaded Form1");
  // From the first Loaded entry onward no Caption entry appears, so the root's Caption setter ran
  // before any Loaded.
  EXPECT_EQ(std::find(first_loaded, log.end(), "Caption"), log.end());
  auto* panel = static_cast<TTestControl*>(form.FindComponent("Panel1"));
  EXPECT_EQ(panel->buddy_at_loaded, form.FindComponent("Button1"));
  EXPECT_TRUE(panel->state_during_read.Contains(csLoading));
  EXPECT_TRUE(panel->state_during_read.Contains(csReading));
  // Both flags are cleared once reading ends.
  EXPECT_FALSE(panel->ComponentState().Contains(csLoading));
  EXPECT_FALSE(panel->ComponentState().Contains(csReading));
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

TEST_F(StreamingTest, EventsAreBoundToTheRootsMethodsByName) {
  TTestForm form(nullptr);
  ReadComponentFromText(kForm, &form);
  auto* button = static_cast<TTestControl*>(form.FindComponent("Button1"));
  ASSERT_TRUE(static_cast<bool>(button->OnClick));
  EXPECT_EQ(button->OnClick.MethodName(), "Button1Click");
  // The event's data is the root, the object whose methods were looked up by name.
  EXPECT_EQ(button->OnClick.Data(), &form);
  button->OnClick(button);
  form.OnClick(&form);
  EXPECT_EQ(form.clicks, (std::vector<std::string>{"Button1Click Button1", "FormClick Form1"}));
  EXPECT_FALSE(static_cast<bool>(button->OnResize));
}

struct ErrorCase {
  const char* body;     // inside "object Form1: TTestForm ... end"
  const char* message;  // expected message
};

class StreamingErrorTest : public StreamingTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(StreamingErrorTest, ErrorsNameWhatIsWrong) {
  TTestForm form(nullptr);
  std::string text = std::string("object Form1: TTestForm\n") + GetParam().body + "end\n";
  try {
    ReadComponentFromText(text, &form);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
  }
  // Even after an error, the root leaves the reading state.
  EXPECT_FALSE(form.ComponentState().Contains(csReading));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamingErrorTest,
    testing::Values(
        ErrorCase{"  Frobnicate = 1\n", "Error reading Form1.Frobnicate: Property Frobnicate does not exist"},
        ErrorCase{"  Font.Weight = 1\n", "Error reading Form1.Font.Weight: Property Weight does not exist"},
        ErrorCase{"  object B: TNoSuchClass\n  end\n", "Class TNoSuchClass not found"},
        ErrorCase{"  OnClick = NoSuchMethod\n", "Error reading Form1.OnClick: Method NoSuchMethod not found"},
        ErrorCase{"  OnClick = WrongShape\n", "Error reading Form1.OnClick: Invalid property value"},
        ErrorCase{"  Align = taSideways\n", "Error reading Form1.Align: Invalid property value"},
        ErrorCase{"  Left = 'ten'\n", "Error reading Form1.Left: Invalid property value"},
        ErrorCase{"  Font.Style = [tsBold, tsShadow]\n", "Error reading Form1.Font.Style: Invalid property value"},
        ErrorCase{"  Buddy = Nobody\n", "Error reading Form1.Buddy: Component Nobody not found"},
        ErrorCase{"  object B: TTestControl\n    Zap = 2\n  end\n", "Error reading B.Zap: Property Zap does not exist"},
        ErrorCase{"  Left = 1\n  Top = =\n", "Invalid property value on line 3"},
        ErrorCase{"  Caption = 'open\n", "Unterminated string on line 2"}));

TEST_F(StreamingTest, AFailedChildIsFreedAndTheRestStays) {
  TTestForm form(nullptr);
  // B fails on its unknown property Zap after A has been read; B is freed while A stays.
  EXPECT_THROW(ReadComponentFromText("object Form1: TTestForm\n"
                                     "  object A: TTestControl\n  end\n"
                                     "  object B: TTestControl\n    Zap = 1\n  end\n"
                                     "end\n",
                                     &form),
               EReadError);
  EXPECT_NE(form.FindComponent("A"), nullptr);
  EXPECT_EQ(form.FindComponent("B"), nullptr);
  EXPECT_EQ(form.ComponentCount(), 1);
}

TEST_F(StreamingTest, ChildOwnerDecidesWhoOwnsTheChildren) {
  TTestForm form(nullptr);
  // The inner object has a class but no name. It is read with an empty name, owned by the book and
  // linked to the book as parent.
  ReadComponentFromText("object Form1: TTestForm\n"
                        "  object Book: TTestBook\n"
                        "    object TTestControl\n"
                        "      Caption = 'page'\n"
                        "    end\n"
                        "  end\n"
                        "end\n",
                        &form);
  auto* book = static_cast<TTestBook*>(form.FindComponent("Book"));
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->ComponentCount(), 1);
  auto* page = static_cast<TTestControl*>(book->Components(0));
  EXPECT_EQ(page->Caption(), "page");
  EXPECT_EQ(page->Name(), "");
  EXPECT_EQ(page->ParentControl(), book);
  // The form owns only the book.
  EXPECT_EQ(form.ComponentCount(), 1);
}

TEST_F(StreamingTest, InheritedObjectsChangeExistingComponents) {
  TTestForm form(nullptr);
  ReadComponentFromText("object Form1: TTestForm\n  object Button1: TTestControl\n    Left = 5\n  end\nend\n",
                        &form);
  auto* button = static_cast<TTestControl*>(form.FindComponent("Button1"));
  // inherited looks up the existing component by name and changes only the properties given: Left
  // stays 5, Top becomes 7, and nothing new is created.
  ReadComponentFromText("inherited Form1: TTestForm\n  inherited Button1: TTestControl\n    Top = 7\n  end\nend\n",
                        &form);
  EXPECT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(button->Left(), 5);
  EXPECT_EQ(button->Top(), 7);
  // An inherited object whose name matches no existing component is an error, not a new component.
  EXPECT_THROW(ReadComponentFromText("inherited Form1: TTestForm\n  inherited Other: TTestControl\n  end\nend\n",
                                     &form),
               EReadError);
}

TEST_F(StreamingTest, ASecondRootOfTheSameDescriptionUnderOneOwnerGetsItsOwnName) {
  TComponent app(nullptr);
  auto* first = new TTestForm(&app);
  auto* second = new TTestForm(&app);
  ReadComponentFromText("object Dialog: TTestForm\nend\n", first);
  // The owner already holds a Dialog, so the second root is renamed with the suffix _1.
  ReadComponentFromText("object Dialog: TTestForm\nend\n", second);
  EXPECT_EQ(first->Name(), "Dialog");
  EXPECT_EQ(second->Name(), "Dialog_1");
  // A root that already bears the name keeps it, and no suffix is added.
  ReadComponentFromText("object Dialog: TTestForm\nend\n", first);  // reading again keeps the name
  EXPECT_EQ(first->Name(), "Dialog");
}

TEST_F(StreamingTest, ANullRootIsMadeFromTheRegisteredClass) {
  // With no root given, the reader creates an instance of the class named in the header, and the
  // caller must delete it.
  TComponent* root = ReadComponentFromText("object Made: TTestControl\n  Left = 3\nend\n", nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ClassType(), TTestControl::StaticClass());
  EXPECT_EQ(static_cast<TTestControl*>(root)->Left(), 3);
  delete root;
}

TEST_F(StreamingTest, WriterSkipsDefaultsAndHonoursStoredRules) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  form.SetHidden(true);  // Stored(false): never written
  // The output is a header line, properties indented two spaces, CR LF line ends and an end line.
  // Columns is written even when empty, as <>.
  std::string text = WriteComponentToText(&form);
  // Left and Top have no declared default, so they are always written;
  // Visible (True), Align (taNone), Mark ('*'), Font.Height (-11), an
  // empty caption, a zero float and the parent colour are not.
  EXPECT_EQ(text,
            "object Form1: TTestForm\r\n"
            "  Columns = <>\r\n"
            "  Left = 0\r\n"
            "  Top = 0\r\n"
            "end\r\n");
  form.SetColor(0xFF);  // now the colour is its own and is stored
  form.SetVisible(false);
  // A height set explicitly to its default of -11 is still left out, because only the value is
  // compared.
  form.Font()->SetHeight(-11);
  form.Font()->SetStyle({tsItalic});
  form.SetMark('#');
  text = WriteComponentToText(&form);
  EXPECT_NE(text.find("  Color = clRed\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Visible = False\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Font.Style = [tsItalic]\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Mark = '#'\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Font.Height"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hidden"), std::string::npos) << text;
}

TEST_F(StreamingTest, RoundTripTextToComponentsAndBack) {
  TTestForm form(nullptr);
  ReadComponentFromText(kForm, &form);
  // Text to components to text to components to text: the two written texts must match byte for
  // byte.
  std::string written = WriteComponentToText(&form);
  TTestForm copy(nullptr);
  ReadComponentFromText(written, &copy);
  EXPECT_EQ(WriteComponentToText(&copy), written);
  // And the copy carries what the original description said.
  auto* panel = static_cast<TTestControl*>(copy.FindComponent("Panel1"));
  auto* header = static_cast<TTestHeader*>(copy.FindComponent("Header1"));
  ASSERT_TRUE(panel && header);
  EXPECT_EQ(copy.Caption(), "It's \r\ntwo lines and more");
  EXPECT_EQ(panel->Buddy(), copy.FindComponent("Button1"));
  EXPECT_EQ(panel->Lines()->Count(), 2);
  EXPECT_EQ(static_cast<TTestColumn*>(panel->Columns()->Items(0))->Width(), 150);
  EXPECT_EQ(header->sections.size(), 2u);
  EXPECT_EQ(header->picture, std::string("\x00\x01\xFF\x7F", 4));
  EXPECT_EQ(static_cast<TTestControl*>(copy.FindComponent("Button1"))->OnClick.MethodName(), "Button1Click");
  EXPECT_NE(written.find("    OnClick = Button1Click\r\n"), std::string::npos) << written;
  // The writer joins the continued literal into one string, doubling the quote and writing CR LF
  // as #13#10.
  EXPECT_NE(written.find("Caption = 'It''s '#13#10'two lines and more'"), std::string::npos) << written;
}

TEST_F(StreamingTest, RoundTripComponentsToTextAndBack) {
  TTestForm form(nullptr);
  form.SetName("Made");
  auto* a = new TTestControl(&form);
  a->SetName("A");
  // GetChildren reports only linked children, so this link is what puts A under the form.
  a->SetParentControl(&form);
  std::string long_caption(150, 'x');
  // A 150-character caption with a quote at index 70 and a tab at index 100 must survive writing
  // and reading unchanged.
  long_caption[70] = '\'';
  long_caption[100] = '\t';
  a->SetCaption(long_caption);
  a->SetScale(-2.5e-7);
  a->SetAlign(taBottom);
  a->Lines()->SetText("one\r\n\r\nthree\r\n");
  a->Font()->SetName("Arial");
  // A self reference: after reading, it must point at the copy's own A.
  a->SetBuddy(a);
  auto* col = static_cast<TTestColumn*>(a->Columns()->Add());
  col->SetCaption("C");
  col->SetWidth(7);
  a->OnClick = [](TObject*) {};  // bound in code: nothing to write
  std::string text = WriteComponentToText(&form);
  EXPECT_EQ(text.find("OnClick"), std::string::npos) << text;
  TTestForm copy(nullptr);
  ReadComponentFromText(text, &copy);
  auto* b = static_cast<TTestControl*>(copy.FindComponent("A"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Caption(), long_caption);
  EXPECT_DOUBLE_EQ(b->Scale(), -2.5e-7);
  EXPECT_EQ(b->Align(), taBottom);
  EXPECT_EQ(b->Lines()->Count(), 3);
  // The blank middle line is kept, so three lines come back.
  EXPECT_EQ(b->Lines()->Strings(1), "");
  EXPECT_EQ(b->Font()->Name(), "Arial");
  EXPECT_EQ(b->Buddy(), b);
  ASSERT_EQ(b->Columns()->Count(), 1);
  EXPECT_EQ(static_cast<TTestColumn*>(b->Columns()->Items(0))->Width(), 7);
  EXPECT_EQ(b->ParentControl(), &copy);
}

TEST_F(StreamingTest, PublishedPropertiesAreReachableByName) {
  TTestControl c(nullptr);
  // Property names are matched without regard to case, so left, Align and ALIGN all find their
  // property.
  SetOrdProp(&c, "left", 12);
  EXPECT_EQ(c.Left(), 12);
  SetEnumProp(&c, "Align", "taTop");
  EXPECT_EQ(GetEnumProp(&c, "ALIGN"), "taTop");
  SetStrProp(&c, "Caption", "x");
  EXPECT_EQ(GetStrProp(&c, "Caption"), "x");
  EXPECT_EQ(GetObjectProp(&c, "Font"), c.Font());
  EXPECT_THROW(GetOrdProp(&c, "Nope"), EPropertyError);
  std::vector<std::string> names;
  for (const TPropInfo* p : TTestControl::StaticClass()->GetPropList()) names.push_back(p->Name);
  // The ancestor's published properties come first.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "Name");
  EXPECT_EQ(names[1], "Tag");
  EXPECT_EQ(names[2], "Align");
}

TEST_F(StreamingTest, ClassRegistry) {
  // Class lookup ignores case. FindClass raises EClassNotFound for an unknown name, where GetClass
  // returns nullptr.
  EXPECT_EQ(FindClass("ttestform"), TTestForm::StaticClass());
  // Registering a class makes its ancestors known too.
  EXPECT_EQ(GetClass("TComponent"), TComponent::StaticClass());
  EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
  try {
    FindClass("TNoSuchClass");
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TNoSuchClass not found");
  }
}

TEST_F(StreamingTest, FormDescriptionFromAResource) {
  TTestForm form(nullptr);
  // Reads the description stored as a resource of that name in the module HInstance; a missing
  // resource gives false, not an exception.
  ASSERT_TRUE(ReadComponentRes("TTESTRESFORM", &form));
  EXPECT_EQ(form.Name(), "ResForm");
  EXPECT_EQ(form.Caption(), "From a resource");
  EXPECT_NE(form.FindComponent("Inner"), nullptr);
  EXPECT_FALSE(ReadComponentRes("TNORESOURCE", &form));
  // By default the module the code is linked into: here the executable.
  EXPECT_EQ(HInstance, GetModuleHandleA(nullptr));
}

class TTestResForm : public TTestForm {
 public:
  using TTestForm::TTestForm;
  static TClass StaticClass() {
    static TClass info = TClassBuilder<TTestResForm, TTestForm>("TTestResForm").Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }
};

TEST_F(StreamingTest, InheritedFormsReadTheResourcesOfTheirClassesAncestorsFirst) {
  TTestResForm form(nullptr);
  // Reads the resources of the form's class and its ancestors back toward TTestControl, ancestors
  // first: TTESTFORM sets Left to 1, then TTESTRESFORM sets Caption and Name.
  EXPECT_TRUE(InitInheritedComponent(&form, TTestControl::StaticClass()));
  EXPECT_EQ(form.Left(), 1);                      // from TTESTFORM
  EXPECT_EQ(form.Caption(), "From a resource");  // TTESTRESFORM came after it
  EXPECT_EQ(form.Name(), "ResForm");
  // Without a resource of its own class the result is false.
  TTestForm plain(nullptr);
  EXPECT_FALSE(InitInheritedComponent(&plain, TTestForm::StaticClass()));
}

}  // namespace
