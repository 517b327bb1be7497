// Form descriptions in the class library's text syntax: the parser, the
// reader that builds components from a description and the writer that
// describes components.
#include <vcl/Classes.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {
// The module this code is linked into: the executable, or the library
// when the class library is part of one, so that forms find their own
// resources.
HINSTANCE ThisModule() {
  // Starts as null, so a failed lookup yields a null module handle.
  HMODULE m = nullptr;
  // FROM_ADDRESS finds the module that contains this function's own address. UNCHANGED_REFCOUNT
  // means the returned handle needs no FreeLibrary.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisModule), &m);
  return m;
}
}  // namespace

// Set during static initialization. ReadComponentRes falls back to it when no module is passed.
HINSTANCE HInstance = ThisModule();

namespace {

// ---- the parsed description

struct FProp;

// One parsed or built value. Type decides which field counts: Int for integers, Float for floats,
// Str for strings, identifiers and binary bytes, Set for set element names, List for list elements
// and Items for collection items. The writer builds the same structure before turning it into
// text.
struct FValue {
  TValueType Type = vaNull;
  int64_t Int = 0;
  double Float = 0;
  std::string Str;  // string, identifier or binary bytes
  std::vector<std::string> Set;
  std::vector<FValue> List;
  std::vector<std::vector<FProp>> Items;  // collection items
  // Line where the value's first token began, copied from the parser's tok_line_.
  int Line = 0;
};

struct FProp {
  std::string Name;  // may be a path: Font.Height
  FValue Value;
  int Line = 0;
};

// One object, inherited or inline block, with its properties and nested child blocks in text
// order.
struct FObject {
  bool Inherited = false;
  bool Inline = false;
  std::string Name;
  std::string ClassName;
  // Stays -1 when no "[n]" follows the class name; the reader calls SetChildOrder only for values
  // of 0 or more.
  int ChildPos = -1;
  std::vector<FProp> Props;
  std::vector<FObject> Children;
  int Line = 0;
};

// ---- tokens

enum class Tok { End, Ident, Int, Float, String, Symbol };

// Works with one token of lookahead. The constructor reads the first token, so tok_ and its
// companion fields always describe the current, not yet consumed token, and each Expect/Next call
// moves past it.
class Parser {
 public:
  // Only a reference to Text is kept, so Text must outlive the parser. TReader's constructor uses
  // the parser within one full-expression.
  explicit Parser(const std::string& Text) : s_(Text) { Next(); }

  // A description holds exactly one top-level object; any token after its "end" is an error.
  FObject ParseRoot() {
    FObject root = ParseObject();
    if (tok_ != Tok::End) Error("Unexpected text after the last end");
    return root;
  }

 private:
  // line_ is the line where scanning currently stands, which can be past the current token's line
  // after a multi-line binary value.
  [[noreturn]] void Error(const std::string& Msg) {
    throw EParserError(Format("%s on line %d", {Msg, line_}));
  }

  // SameText makes keywords case-insensitive, so "END" and "Object" match as well.
  bool IsIdent(const char* word) const { return tok_ == Tok::Ident && SameText(text_, word); }
  bool IsSymbol(char c) const { return tok_ == Tok::Symbol && symbol_ == c; }
  void ExpectSymbol(char c) {
    if (!IsSymbol(c)) Error(Format("'%s' expected", {std::string(1, c)}));
    Next();
  }
  std::string ExpectIdent() {
    if (tok_ != Tok::Ident) Error("Identifier expected");
    std::string r = text_;
    Next();
    return r;
  }

  // Every byte at or below a space, control characters included, counts as a blank. Only '\n'
  // advances the line count, so "\r\n" counts once.
  void SkipBlanks() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\n') {
        ++line_;
      } else if (static_cast<unsigned char>(c) > ' ') {
        break;
      }
      ++pos_;
    }
  }

  static bool IdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // The first character picks the token kind. A '-' starts a number only when a digit follows it,
  // so "-x" gives the symbol '-' and then an identifier.
  void Next() {
    SkipBlanks();
    tok_line_ = line_;
    text_.clear();
    if (pos_ >= s_.size()) {
      tok_ = Tok::End;
      return;
    }
    char c = s_[pos_];
    if (IdentStart(c)) {
      size_t start = pos_;
      while (pos_ < s_.size() && (IdentStart(s_[pos_]) || Digit(s_[pos_]))) ++pos_;
      text_ = s_.substr(start, pos_ - start);
      tok_ = Tok::Ident;
      return;
    }
    if (c == '\'' || c == '#') {
      ReadString();
      return;
    }
    if (c == '$') {
      ++pos_;
      size_t start = pos_;
      while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      // "$" needs 1 to 16 hex digits. strtoull then reads them as unsigned and the cast wraps, so
      // $FFFFFFFFFFFFFFFF becomes -1.
      if (pos_ == start || pos_ - start > 16) Error("Invalid hexadecimal number");
      int_ = static_cast<int64_t>(std::strtoull(s_.substr(start, pos_ - start).c_str(), nullptr, 16));
      tok_ = Tok::Int;
      return;
    }
    if (Digit(c) || (c == '-' && pos_ + 1 < s_.size() && Digit(s_[pos_ + 1]))) {
      ReadNumber();
      return;
    }
    // Any other character becomes a one-character symbol; the grammar rejects the ones it does not
    // expect.
    symbol_ = c;
    ++pos_;
    tok_ = Tok::Symbol;
  }

  // A fraction needs a digit after '.', so "1." yields the integer 1 and then the symbol '.'. An
  // exponent needs a digit after the optional sign, so "1e" yields 1 and then the identifier "e".
  // "2.5E3" yields the float 2500.
  void ReadNumber() {
    size_t start = pos_;
    if (s_[pos_] == '-') ++pos_;
    while (pos_ < s_.size() && Digit(s_[pos_])) ++pos_;
    bool is_float = false;
    if (pos_ + 1 < s_.size() && s_[pos_] == '.' && Digit(s_[pos_ + 1])) {
      is_float = true;
      ++pos_;
      while (pos_ < s_.size() && Digit(s_[pos_])) ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      size_t p = pos_ + 1;
      if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) ++p;
      if (p < s_.size() && Digit(s_[p])) {
        is_float = true;
        pos_ = p;
        while (pos_ < s_.size() && Digit(s_[pos_])) ++pos_;
      }
    }
    std::string num = s_.substr(start, pos_ - start);
    // Single, currency and date suffixes.
    if (is_float && pos_ < s_.size() && strchr("sScCdD", s_[pos_]) != nullptr) ++pos_;
    if (is_float) {
      float_ = std::strtod(num.c_str(), nullptr);
      tok_ = Tok::Float;
    } else {
      // strtoll sets errno only on failure, so errno is cleared first to tell an overflow from a
      // stale value.
      errno = 0;
      int_ = std::strtoll(num.c_str(), nullptr, 10);
      if (errno == ERANGE) Error("Integer out of range");
      tok_ = Tok::Int;
    }
  }

  // Quoted runs and #nn characters, adjacent, make one string.
  void ReadString() {
    // Pieces must touch. ReadString skips no blanks between them, so "'a' 'b'" is two string
    // tokens. Example: 'ab''c'#$41 gives ab'c followed by the byte with code 41 hex.
    std::string r;
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\'') {
        ++pos_;
        for (;;) {
          // A quoted run cannot cross a line end; long text is joined with "+" instead.
          if (pos_ >= s_.size() || s_[pos_] == '\n' || s_[pos_] == '\r') Error("Unterminated string");
          char d = s_[pos_++];
          if (d == '\'') {
            if (pos_ < s_.size() && s_[pos_] == '\'') {
              r += '\'';
              ++pos_;
              continue;
            }
            break;
          }
          r += d;
        }
      } else if (c == '#') {
        ++pos_;
        size_t start = pos_;
        long code;
        if (pos_ < s_.size() && s_[pos_] == '$') {
          ++pos_;
          start = pos_;
          while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
          if (pos_ == start) Error("Invalid character code");
          code = std::strtol(s_.substr(start, pos_ - start).c_str(), nullptr, 16);
        } else {
          while (pos_ < s_.size() && Digit(s_[pos_])) ++pos_;
          // A decimal code takes at most 5 digits; both forms are then limited to 0xFFFF.
          if (pos_ == start || pos_ - start > 5) Error("Invalid character code");
          code = std::strtol(s_.substr(start, pos_ - start).c_str(), nullptr, 10);
        }
        if (code > 0xFFFF) Error("Invalid character code");
        // Codes below 256 go in as a single byte with no code-page conversion.
        if (code < 256) {
          r += static_cast<char>(code);
        } else {
          // A wide character: its ANSI form.
          wchar_t w = static_cast<wchar_t>(code);
          char buf[8];
          // Converts to the active ANSI code page. A failed conversion returns 0 and appends
          // nothing.
          int n = WideCharToMultiByte(CP_ACP, 0, &w, 1, buf, sizeof buf, nullptr, nullptr);
          r.append(buf, n > 0 ? n : 0);
        }
      } else {
        // Any other character ends the string, blanks included.
        break;
      }
    }
    text_ = r;
    tok_ = Tok::String;
  }

  // Grammar: (object | inherited | inline) [Name ':'] Class ['[' n ']'] then properties and child
  // objects in any order, then end. With a single identifier it is taken as the class name and
  // Name stays empty.
  FObject ParseObject() {
    FObject o;
    o.Line = tok_line_;
    if (IsIdent("inherited"))
      o.Inherited = true;
    else if (IsIdent("inline"))
      o.Inline = true;
    else if (!IsIdent("object"))
      Error("'object' expected");
    Next();
    std::string first = ExpectIdent();
    if (IsSymbol(':')) {
      Next();
      o.Name = first;
      o.ClassName = ExpectIdent();
    } else {
      o.ClassName = first;
    }
    if (IsSymbol('[')) {
      Next();
      // The child position must be an integer token; its 64-bit value is narrowed to int.
      if (tok_ != Tok::Int) Error("Integer expected");
      o.ChildPos = static_cast<int>(int_);
      Next();
      ExpectSymbol(']');
    }
    for (;;) {
      if (tok_ == Tok::End) Error("'end' expected");
      if (IsIdent("end")) {
        Next();
        break;
      }
      // The three keywords always start a child object, so a property with one of these names
      // cannot be written at this level.
      if (IsIdent("object") || IsIdent("inherited") || IsIdent("inline")) {
        o.Children.push_back(ParseObject());
      } else {
        o.Props.push_back(ParseProperty());
      }
    }
    return o;
  }

  // The name may be a dotted path ("Font.Height"); the reader walks it through sub-objects.
  FProp ParseProperty() {
    FProp p;
    p.Line = tok_line_;
    p.Name = ExpectIdent();
    while (IsSymbol('.')) {
      Next();
      p.Name += "." + ExpectIdent();
    }
    ExpectSymbol('=');
    p.Value = ParseValue();
    return p;
  }

  FValue ParseValue() {
    FValue v;
    v.Line = tok_line_;
    switch (tok_) {
      case Tok::Int:
        // Values that fit in 32 bits get vaInt32 and larger ones get vaInt64. For example,
        // 3000000000 is vaInt64, which ReadInteger rejects.
        v.Type = (int_ >= INT32_MIN && int_ <= INT32_MAX) ? vaInt32 : vaInt64;
        v.Int = int_;
        Next();
        return v;
      case Tok::Float:
        v.Type = vaExtended;
        v.Float = float_;
        Next();
        return v;
      case Tok::String:
        v.Type = vaString;
        v.Str = text_;
        Next();
        // "+" continues a string, also on the next line.
        while (IsSymbol('+')) {
          Next();
          if (tok_ != Tok::String) Error("String expected");
          v.Str += text_;
          Next();
        }
        return v;
      case Tok::Ident: {
        std::string id = text_;
        Next();
        while (IsSymbol('.')) {
          Next();
          id += "." + ExpectIdent();
        }
        // True, False and nil are matched case-insensitively. Any other dotted identifier such as
        // "Form1.Button1" stays one vaIdent, which the reader uses for component references.
        if (SameText(id, "True")) {
          v.Type = vaTrue;
        } else if (SameText(id, "False")) {
          v.Type = vaFalse;
        } else if (SameText(id, "nil")) {
          v.Type = vaNil;
        } else {
          v.Type = vaIdent;
          v.Str = id;
        }
        return v;
      }
      case Tok::Symbol:
        break;
      case Tok::End:
        // Error does not return, so this case does not fall through.
        Error("Value expected");
    }
    // Set: '[' ident {',' ident} ']'. "[]" gives an empty set; a trailing comma fails in
    // ExpectIdent.
    if (IsSymbol('[')) {
      v.Type = vaSet;
      Next();
      if (!IsSymbol(']')) {
        for (;;) {
          v.Set.push_back(ExpectIdent());
          if (IsSymbol(']')) break;
          ExpectSymbol(',');
        }
      }
      Next();
      return v;
    }
    // List: elements follow one another with no separator until ')'.
    if (IsSymbol('(')) {
      v.Type = vaList;
      Next();
      while (!IsSymbol(')')) {
        if (tok_ == Tok::End) Error("')' expected");
        v.List.push_back(ParseValue());
      }
      Next();
      return v;
    }
    // Collection: '<' then any number of "item" blocks, each a property list closed by "end", then
    // '>'.
    if (IsSymbol('<')) {
      v.Type = vaCollection;
      Next();
      while (!IsSymbol('>')) {
        if (!IsIdent("item")) Error("'item' expected");
        Next();
        std::vector<FProp> item;
        while (!IsIdent("end")) {
          if (tok_ == Tok::End) Error("'end' expected");
          item.push_back(ParseProperty());
        }
        Next();
        v.Items.push_back(std::move(item));
      }
      Next();
      return v;
    }
    // The hex digits are read straight from s_ rather than through Next, because text such as
    // "0A1B" would otherwise split into a number and an identifier. The opening '{' was already
    // consumed as the current symbol. Example: "{0A 1B}" gives two bytes.
    if (IsSymbol('{')) {
      v.Type = vaBinary;
      // Hex digits up to "}", across lines.
      std::string hex;
      for (;;) {
        if (pos_ >= s_.size()) Error("'}' expected");
        char c = s_[pos_++];
        if (c == '}') break;
        if (c == '\n') ++line_;
        if (static_cast<unsigned char>(c) <= ' ') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) Error("Invalid binary value");
        hex += c;
      }
      // Blanks between digits are allowed, but the total digit count must be even; each pair
      // becomes one byte.
      if (hex.size() % 2 != 0) Error("Invalid binary value");
      for (size_t i = 0; i < hex.size(); i += 2)
        v.Str += static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
      // Loads the token after '}' so the lookahead stays current.
      Next();
      return v;
    }
    Error("Invalid property value");
  }

  const std::string& s_;
  size_t pos_ = 0;
  // line_ follows the scan position, while tok_line_ keeps the line of the current token for
  // FObject, FProp and FValue.
  int line_ = 1;
  int tok_line_ = 1;
  Tok tok_ = Tok::End;
  std::string text_;
  char symbol_ = 0;
  int64_t int_ = 0;
  double float_ = 0;
};

[[noreturn]] void InvalidValue() { throw EReadError("Invalid property value"); }

// "Font.Height" gives {"Font", "Height"} and a name with no dot gives one element. Empty parts are
// kept: "a..b" gives "a", "", "b".
std::vector<std::string> SplitPath(const std::string& Path) {
  std::vector<std::string> r;
  size_t start = 0;
  for (;;) {
    size_t dot = Path.find('.', start);
    r.push_back(Path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return r;
}

// Every component that Root owns, directly or through owned ones.
void CollectOwned(TComponent* Root, std::set<TComponent*>& Out) {
  // Root itself is included, and ownership is followed to any depth.
  Out.insert(Root);
  for (int i = 0; i < Root->ComponentCount(); ++i) CollectOwned(Root->Components(i), Out);
}

// At each level FindComponent checks the direct owned components first; only then does the search
// recurse into each owned component in turn. The first match wins.
TComponent* FindDeep(TComponent* Owner, const std::string& Name) {
  if (TComponent* c = Owner->FindComponent(Name)) return c;
  for (int i = 0; i < Owner->ComponentCount(); ++i)
    if (TComponent* c = FindDeep(Owner->Components(i), Name)) return c;
  return nullptr;
}

}  // namespace

// ---- the reader

struct TReader::Impl {
  // The whole parsed tree. Current is the node whose properties and children the next ReadData
  // call uses.
  FObject Root;
  const FObject* Current = nullptr;
  // A defined property waiting for its DefineProperty call.
  std::string PropName;
  // Points into Root's tree and is set only while Read runs an object's DefineProperties.
  const FValue* PropValue = nullptr;
  // The cursor of the value readers: lists entered and the next element.
  struct Frame {
    // List points either into the tree or at DefineProperty's local one-element vector; Pos is the
    // index of the next element to take.
    const std::vector<FValue>* List;
    size_t Pos;
  };
  std::vector<Frame> Frames;
  std::vector<FValue> Single;
  // Components created or found during this read, in read order; each one gets Loaded() once the
  // whole tree succeeds.
  std::vector<TComponent*> Loaded;
  // A component reference deferred until every component of the tree exists.
  struct Fixup {
    TPersistent* Instance;
    const TPropInfo* Prop;
    std::string Name;
    // Object path such as "Form1.Prop", used to word the error when the reference cannot be
    // resolved.
    std::string Where;
  };
  std::vector<Fixup> Fixups;

  // Throws when no list is entered or the innermost list has no elements left.
  const FValue& Peek() {
    if (Frames.empty()) InvalidValue();
    Frame& f = Frames.back();
    if (f.Pos >= f.List->size()) InvalidValue();
    return (*f.List)[f.Pos];
  }
  // Returns a reference into the tree or the frame's list, then advances past it.
  const FValue& Take() {
    const FValue& v = Peek();
    ++Frames.back().Pos;
    return v;
  }
};

// Built once, on the first call, as a function-local static.
TClass TFiler::StaticClass() {
  static TClass info = TClassBuilder<TFiler, TObject>("TFiler").Build();
  return info;
}

TClass TReader::StaticClass() {
  static TClass info = TClassBuilder<TReader, TFiler>("TReader").Build();
  return info;
}

// The whole text is parsed here, so a syntax error throws EParserError before any component
// exists. compare(0, 4, ...) also handles texts shorter than four bytes.
TReader::TReader(const std::string& Text) : impl_(std::make_unique<Impl>()) {
  if (Text.compare(0, 4, "TPF0") == 0) throw EReadError("Binary form descriptions are not supported");
  impl_->Root = Parser(Text).ParseRoot();
}

namespace {
// Reads from the current position to the end. A negative distance gives an empty string.
std::string RestOf(TStream* Stream) {
  int n = Stream->Size() - Stream->Position();
  std::string text(n > 0 ? n : 0, '\0');
  if (n > 0) Stream->ReadBuffer(text.data(), n);
  return text;
}
}  // namespace

TReader::TReader(TStream* Stream) : TReader(RestOf(Stream)) {}

TReader::~TReader() = default;

namespace {

// Reads one property (a path through sub-objects) of Instance.
class PropertyReader {
 public:
  PropertyReader(TReader* Reader, TReader::Impl* Impl) : reader_(Reader), impl_(Impl) {}

  // Every path segment except the last must be a published property whose getter returns a
  // TPersistent. The last segment is matched against published properties first; otherwise it is
  // offered to the object's DefineProperties.
  void Read(TPersistent* Instance, const FProp& P, const std::string& Where) {
    try {
      std::vector<std::string> path = SplitPath(P.Name);
      TPersistent* obj = Instance;
      for (size_t i = 0; i + 1 < path.size(); ++i) {
        const TPropInfo* pi = obj->ClassType()->FindProp(path[i]);
        if (pi == nullptr) throw EReadError(Format("Property %s does not exist", {path[i]}));
        TPersistent* sub = pi->GetObj ? dynamic_cast<TPersistent*>(pi->GetObj(obj)) : nullptr;
        if (sub == nullptr) InvalidValue();
        obj = sub;
      }
      const std::string& last = path.back();
      if (const TPropInfo* pi = obj->ClassType()->FindProp(last)) {
        ReadValue(obj, pi, P.Value, Where + "." + P.Name);
        return;
      }
      // Not published: perhaps data that the object defines itself.
      impl_->PropName = last;
      impl_->PropValue = &P.Value;
      obj->DefineProperties(reader_);
      impl_->PropValue = nullptr;
      if (!impl_->PropName.empty()) {
        impl_->PropName.clear();
        throw EReadError(Format("Property %s does not exist", {last}));
      }
    } catch (Exception& e) {
      // Say where: "Error reading Form1.Foo: ...", once.
      if (e.Message().compare(0, 14, "Error reading ") != 0)
        e.SetMessage(Format("Error reading %s.%s: %s", {Where, P.Name, e.Message()}));
      // A bare throw keeps the original exception type, such as EMethodNotFound.
      throw;
    }
  }

 private:
  void ReadValue(TPersistent* obj, const TPropInfo* pi, const FValue& v, const std::string& where) {
    const TTypeInfo* t = pi->PropType;
    // Class properties may lack a setter because collections are filled in place; ReadObjectValue
    // checks SetObj for the forms that need it.
    if (!pi->IsWritable() && t->Kind != tkClass) throw EReadError("Property is read-only");
    switch (t->Kind) {
      case tkInteger: {
        int64_t value;
        if (v.Type == vaInt32 || v.Type == vaInt64) {
          value = v.Int;
        } else if (v.Type == vaIdent) {
          // IdentToInt maps a named constant of this integer type to its value; an unknown name is
          // invalid.
          if (!IdentToInt(t, v.Str, value)) InvalidValue();
        } else {
          InvalidValue();
        }
        // Accepts both signed and unsigned 32-bit values: 4294967295 passes and 4294967296 fails.
        if (value < INT32_MIN || value > static_cast<int64_t>(UINT32_MAX)) InvalidValue();
        pi->SetOrd(obj, value);
        return;
      }
      case tkChar:
        // A char is either a one-byte string or a vaInt32 from 0 to 255.
        if (v.Type == vaString && v.Str.size() == 1)
          pi->SetOrd(obj, static_cast<unsigned char>(v.Str[0]));
        else if (v.Type == vaInt32 && v.Int >= 0 && v.Int <= 255)
          pi->SetOrd(obj, v.Int);
        else
          InvalidValue();
        return;
      case tkEnumeration: {
        int value = -1;
        if (v.Type == vaTrue || v.Type == vaFalse) {
          // True and False count only for the Boolean type. Other enumerations need an identifier,
          // and GetEnumValue's negative result for an unknown name leads to InvalidValue.
          if (t == BooleanTypeInfo()) value = v.Type == vaTrue ? 1 : 0;
        } else if (v.Type == vaIdent) {
          value = GetEnumValue(t, v.Str);
        }
        if (value < 0) InvalidValue();
        pi->SetOrd(obj, value);
        return;
      }
      case tkSet: {
        if (v.Type != vaSet) InvalidValue();
        uint64_t bits = 0;
        for (const std::string& name : v.Set) {
          int e = GetEnumValue(t->CompType, name);
          if (e < 0 || e >= 64) InvalidValue();
          // Each element sets the bit for its ordinal. For example, elements with ordinals 0 and 2
          // give 5.
          bits |= uint64_t{1} << e;
        }
        pi->SetOrd(obj, static_cast<int64_t>(bits));
        return;
      }
      case tkFloat:
        // Integer text is accepted for floats, so "Ratio = 2" stores 2.0.
        if (v.Type == vaExtended)
          pi->SetFloat(obj, v.Float);
        else if (v.Type == vaInt32 || v.Type == vaInt64)
          pi->SetFloat(obj, static_cast<double>(v.Int));
        else
          InvalidValue();
        return;
      case tkString:
      case tkLString:
      case tkWChar:
        if (v.Type != vaString) InvalidValue();
        pi->SetStr(obj, v.Str);
        return;
      case tkClass:
        ReadObjectValue(obj, pi, v, where);
        return;
      case tkMethod: {
        if (v.Type == vaNil) {
          // nil clears the handler with an empty std::any.
          pi->SetMethod(obj, std::any());
          return;
        }
        if (v.Type != vaIdent) InvalidValue();
        // Handlers are looked up by name among the root class's methods and bound to the root, not
        // to obj.
        TComponent* root = reader_->Root();
        const TMethodInfo* m = root ? root->ClassType()->FindMethod(v.Str) : nullptr;
        if (m == nullptr) throw EMethodNotFound(Format("Method %s not found", {v.Str}));
        if (!pi->SetMethod(obj, m->Bind(root))) InvalidValue();
        return;
      }
      default:
        InvalidValue();
    }
  }

  // Accepts three forms: nil clears the property, an identifier queues a fixup, and a collection
  // is rebuilt in place.
  void ReadObjectValue(TPersistent* obj, const TPropInfo* pi, const FValue& v, const std::string& where) {
    if (v.Type == vaNil) {
      if (!pi->SetObj) throw EReadError("Property is read-only");
      pi->SetObj(obj, nullptr);
      return;
    }
    if (v.Type == vaIdent) {
      // A component reference; resolved when the whole tree is read.
      if (!pi->SetObj) throw EReadError("Property is read-only");
      impl_->Fixups.push_back({obj, pi, v.Str, where});
      return;
    }
    if (v.Type == vaCollection) {
      auto* coll = pi->GetObj ? dynamic_cast<TCollection*>(pi->GetObj(obj)) : nullptr;
      if (coll == nullptr) InvalidValue();
      // The update lock is held for the whole rebuild. The collection is cleared first, so the
      // text replaces any existing items, and each item's properties use the same Where.
      const TUpdateLock update(coll);
      coll->Clear();
      for (const auto& props : v.Items) {
        TCollectionItem* item = coll->Add();
        for (const FProp& p : props) Read(item, p, where);
      }
      return;
    }
    InvalidValue();
  }

  TReader* reader_;
  TReader::Impl* impl_;
};

}  // namespace

// Reads the whole tree, resolves component references and then calls Loaded. A failure before the
// Loaded calls runs undoRead, which rolls back what was done.
TComponent* TReader::ReadRootComponent(TComponent* Root) {
  const FObject& node = impl_->Root;
  bool created = false;
  // With no Root given, the description's class is created without an owner and is deleted again
  // if reading fails.
  if (Root == nullptr) {
    TClass cls = FindClass(node.ClassName);
    if (!cls->NewComponent) throw EReadError(Format("Cannot create an instance of %s", {node.ClassName}));
    Root = cls->NewComponent(nullptr);
    created = true;
  }
  SetRoot(Root);
  owner_ = Root;
  parent_ = nullptr;
  impl_->Loaded.clear();
  impl_->Fixups.clear();
  {
    // Runs only when the scope is left by an exception. For a Root that was passed in, the state
    // flags are cleared only on Loaded entries that are still among Root's owned components.
    const TScopeFail undoRead([&] {
      impl_->Fixups.clear();
      if (created) {
        impl_->Loaded.clear();
        delete Root;
      } else {
        std::set<TComponent*> alive;
        CollectOwned(Root, alive);
        for (TComponent* c : impl_->Loaded)
          if (alive.count(c)) {
            c->ExcludeState(csLoading);
            c->ExcludeState(csReading);
          }
        impl_->Loaded.clear();
      }
    });
    Root->IncludeState(csLoading);
    Root->IncludeState(csReading);
    // Renaming is skipped for unnamed descriptions and for roots in the csDesigning state.
    if (!node.Name.empty() && !Root->ComponentState().Contains(csDesigning)) {
      // A second root of the same description under one owner (a dialog
      // made again before the first is freed) gets a name of its own.
      std::string name = node.Name;
      if (TComponent* owner = Root->Owner()) {
        TComponent* other = owner->FindComponent(name);
        // If another component already has "Dialog1", the loop tries "Dialog1_1", "Dialog1_2" and
        // so on until a name is free or it finds Root itself.
        for (int i = 1; other != nullptr && other != Root; ++i) {
          name = node.Name + "_" + std::to_string(i);
          other = owner->FindComponent(name);
        }
      }
      Root->SetName(name);
    }
    impl_->Loaded.push_back(Root);
    // Current must name the root node before ReadState so that ReadData reads this node. csLoading
    // is left set here.
    impl_->Current = &node;
    Root->ReadState(this);
    Root->ExcludeState(csReading);
    // Component references, now that every component exists.
    for (const Impl::Fixup& f : impl_->Fixups) {
      TComponent* target = nullptr;
      size_t dot = f.Name.find('.');
      if (dot == std::string::npos) {
        target = SameText(f.Name, Root->Name()) ? Root : FindDeep(Root, f.Name);
      } else if (SameText(f.Name.substr(0, dot), Root->Name())) {
        target = FindDeep(Root, f.Name.substr(dot + 1));
      }
      // Splits Where at its first dot into the object and the rest of the path, matching the
      // "Error reading" wording of other read errors.
      if (target == nullptr)
        throw EReadError(Format("Error reading %s.%s: Component %s not found",
                                {f.Where.substr(0, f.Where.find('.')),
                                 f.Where.substr(f.Where.find('.') + 1), f.Name}));
      f.Prop->SetObj(f.Instance, target);
    }
    impl_->Fixups.clear();
  }
  // Loaded after the whole tree: the root first, then in the order read.
  std::vector<TComponent*> loaded;
  loaded.swap(impl_->Loaded);
  for (TComponent* c : loaded) c->Loaded();
  return Root;
}

// Reads the current node's properties into Instance, then creates or finds each child with owner_
// and parent_ switched to what Instance gives for its children. TScopeExit restores both on every
// exit.
void TReader::ReadData(TComponent* Instance) {
  const FObject* node = impl_->Current;
  if (node == nullptr) throw EReadError("Nothing to read");
  PropertyReader props(this, impl_.get());
  std::string where = Instance->Name().empty() ? Instance->ClassName() : Instance->Name();
  for (const FProp& p : node->Props) props.Read(Instance, p, where);
  TComponent* old_owner = owner_;
  TComponent* old_parent = parent_;
  parent_ = Instance->GetChildParent();
  owner_ = Instance->GetChildOwner();
  // When Instance names no child owner, the root owns the children.
  if (owner_ == nullptr) owner_ = Root();
  const TScopeExit restore([&] {
    owner_ = old_owner;
    parent_ = old_parent;
  });
  for (const FObject& child : node->Children) {
    TComponent* result = nullptr;
    bool created = false;
    // An inherited child must already exist under owner_. It is neither created nor deleted on
    // failure.
    if (child.Inherited) {
      result = owner_->FindComponent(child.Name);
      if (result == nullptr) throw EReadError(Format("Ancestor for '%s' not found", {child.Name}));
    } else {
      TClass cls = FindClass(child.ClassName);
      if (!cls->NewComponent)
        throw EReadError(Format("Cannot create an instance of %s", {child.ClassName}));
      result = cls->NewComponent(owner_);
      created = true;
    }
    // On failure Current is restored, a newly created child is deleted, and Loaded is cut down to
    // the entries still owned by the root.
    const TScopeFail forget([&] {
      impl_->Current = node;
      if (created) {
        delete result;
        // Forget what went with it.
        std::set<TComponent*> alive;
        CollectOwned(Root(), alive);
        std::vector<TComponent*> keep;
        for (TComponent* c : impl_->Loaded)
          if (alive.count(c)) keep.push_back(c);
        impl_->Loaded.swap(keep);
      }
    });
    result->IncludeState(csLoading);
    result->IncludeState(csReading);
    // Found inherited components keep their existing names.
    if (created) result->SetName(child.Name);
    impl_->Loaded.push_back(result);
    impl_->Current = &child;
    result->ReadState(this);
    // Current names this node again once the child and its subtree are done.
    impl_->Current = node;
    result->ExcludeState(csReading);
    // The child order is applied only after the child is fully read, and only when a parent is
    // set.
    if (child.ChildPos >= 0 && parent_ != nullptr) parent_->SetChildOrder(result, child.ChildPos);
  }
}

// vaNull means no list is entered or the innermost list is used up; a parsed value is never
// vaNull, because ParseValue sets a type on every return.
TValueType TReader::NextValue() {
  if (impl_->Frames.empty()) return vaNull;
  const Impl::Frame& f = impl_->Frames.back();
  if (f.Pos >= f.List->size()) return vaNull;
  return (*f.List)[f.Pos].Type;
}

bool TReader::EndOfList() { return NextValue() == vaNull; }

void TReader::ReadListBegin() {
  const FValue& v = impl_->Take();
  if (v.Type != vaList) InvalidValue();
  impl_->Frames.push_back({&v.List, 0});
}

void TReader::ReadListEnd() {
  // Requires at least two frames, so the outer one set up by DefineProperty cannot be popped, and
  // every element of the list must have been read.
  if (impl_->Frames.size() < 2 || !EndOfList()) InvalidValue();
  impl_->Frames.pop_back();
}

std::string TReader::ReadString() {
  const FValue& v = impl_->Take();
  if (v.Type != vaString) InvalidValue();
  return v.Str;
}

int64_t TReader::ReadInt64() {
  const FValue& v = impl_->Take();
  if (v.Type != vaInt32 && v.Type != vaInt64) InvalidValue();
  return v.Int;
}

// Accepts only vaInt32, which by the parser's rule covers every value that fits in 32 bits.
int TReader::ReadInteger() {
  const FValue& v = impl_->Take();
  if (v.Type != vaInt32) InvalidValue();
  return static_cast<int>(v.Int);
}

bool TReader::ReadBoolean() {
  const FValue& v = impl_->Take();
  if (v.Type != vaTrue && v.Type != vaFalse) InvalidValue();
  return v.Type == vaTrue;
}

double TReader::ReadFloat() {
  const FValue& v = impl_->Take();
  if (v.Type == vaExtended) return v.Float;
  if (v.Type == vaInt32 || v.Type == vaInt64) return static_cast<double>(v.Int);
  InvalidValue();
}

std::string TReader::ReadIdent() {
  const FValue& v = impl_->Take();
  switch (v.Type) {
    case vaIdent:
      return v.Str;
    // Keyword values turn back into their text, so an enumeration-like reader can take them as
    // identifiers.
    case vaTrue:
      return "True";
    case vaFalse:
      return "False";
    case vaNil:
      return "nil";
    default:
      InvalidValue();
  }
}

char TReader::ReadChar() {
  const FValue& v = impl_->Take();
  if (v.Type != vaString || v.Str.size() != 1) InvalidValue();
  return v.Str[0];
}

// Acts only for the one defined property that Read has pending. The value is wrapped in a
// one-element list as the only frame, so the object's ReadData reads it with the ordinary Read
// calls, and the caller's frames are restored afterwards.
void TReader::DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc, bool) {
  if (impl_->PropName.empty() || !ReadData || !SameText(Name, impl_->PropName)) return;
  impl_->PropName.clear();
  std::vector<FValue> single{*impl_->PropValue};
  auto saved = std::move(impl_->Frames);
  impl_->Frames = {{&single, 0}};
  const TScopeExit restore([&] { impl_->Frames = std::move(saved); });
  ReadData(this);
  // Exactly one value must have been read, with every list closed. For example, a ReadListBegin
  // with no matching ReadListEnd leaves two frames and fails here.
  if (impl_->Frames.size() != 1 || impl_->Frames.back().Pos != 1) InvalidValue();
}

void TReader::DefineBinaryProperty(const std::string& Name, TStreamProc ReadData, TStreamProc, bool) {
  if (impl_->PropName.empty() || !ReadData || !SameText(Name, impl_->PropName)) return;
  impl_->PropName.clear();
  // The bytes are copied into a memory stream rewound to the start, so ReadData reads them from
  // position 0.
  const FValue& v = *impl_->PropValue;
  if (v.Type != vaBinary) InvalidValue();
  TMemoryStream stream;
  stream.WriteBuffer(v.Str.data(), static_cast<int>(v.Str.size()));
  stream.SetPosition(0);
  ReadData(&stream);
}

// ---- the writer

struct TWriter::Impl {
  // The text built so far, with "\r\n" line ends.
  std::string Out;
  int Level = 0;
  std::string Prefix;  // path of the sub-object being written: "Font."
  // Values that the writers of defined properties build.
  std::vector<FValue> Stack;
  // True only while a defined property's WriteData runs; value writes outside that throw.
  bool Building = false;

  // Two spaces per level, then the text and a line end.
  void Line(const std::string& s) {
    Out.append(Level * 2, ' ');
    Out += s;
    Out += "\r\n";
  }

  // Appends to the innermost open list, or to the holder entry when no list is open.
  void Emit(FValue v) {
    if (!Building) throw EWriteError("No property is being written");
    Stack.back().List.push_back(std::move(v));
  }
};

TClass TWriter::StaticClass() {
  static TClass info = TClassBuilder<TWriter, TFiler>("TWriter").Build();
  return info;
}

TWriter::TWriter() : impl_(std::make_unique<Impl>()) {}

TWriter::~TWriter() = default;

namespace {

// Printable bytes go inside quotes with ' doubled; bytes below a space or at 127 and above become
// #code outside the quotes. Example: "It's" gives 'It''s' and "a\tb" gives 'a'#9'b'.
std::string QuoteString(const std::string& s) {
  if (s.empty()) return "''";
  std::string r;
  bool open = false;
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < ' ' || c >= 127) {
      if (open) r += '\'';
      open = false;
      r += "#" + std::to_string(c);
    } else {
      if (!open) r += '\'';
      open = true;
      if (ch == '\'') r += '\'';
      r += ch;
    }
  }
  if (open) r += '\'';
  return r;
}

// Tries precisions from 1 to 17 and keeps the first text that reads back to the same double.
// Exponents use 'E', which the parser accepts. Text with neither '.' nor 'E' gets ".0", so 2 is
// written as "2.0" and read back as a float.
std::string FloatText(double v) {
  char buf[64];
  for (int prec = 1; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  std::string s = buf;
  for (char& c : s)
    if (c == 'e') c = 'E';
  if (s.find_first_of(".E") == std::string::npos && s.find("inf") == std::string::npos &&
      s.find("nan") == std::string::npos)
    s += ".0";
  return s;
}

// Text of a value whose first line follows "Name = "; continuation lines
// stand at Level + 1.
void ValueText(const FValue& v, int Level, std::string& out);

std::string Indent(int Level) { return std::string(Level * 2, ' '); }

// Strings up to 64 bytes stay on one line. Longer ones start on a new line at Level + 1 in 64-byte
// chunks joined by " +": 150 bytes give chunks of 64, 64 and 22.
void StringText(const std::string& s, int Level, std::string& out) {
  const size_t kChunk = 64;
  if (s.size() <= kChunk) {
    out += QuoteString(s);
    return;
  }
  for (size_t i = 0; i < s.size(); i += kChunk) {
    out += "\r\n" + Indent(Level + 1) + QuoteString(s.substr(i, kChunk));
    if (i + kChunk < s.size()) out += " +";
  }
}

// Writes one "Name = value" line per property at the given level.
void PropsText(const std::vector<FProp>& props, int Level, std::string& out) {
  for (const FProp& p : props) {
    out += Indent(Level) + p.Name + " = ";
    ValueText(p.Value, Level, out);
    out += "\r\n";
  }
}

void ValueText(const FValue& v, int Level, std::string& out) {
  switch (v.Type) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      out += std::to_string(v.Int);
      break;
    case vaExtended:
    case vaSingle:
    case vaCurrency:
    case vaDate:
      out += FloatText(v.Float);
      break;
    case vaString:
    case vaLString:
    case vaWString:
      StringText(v.Str, Level, out);
      break;
    case vaIdent:
      out += v.Str;
      break;
    case vaTrue:
      out += "True";
      break;
    case vaFalse:
      out += "False";
      break;
    case vaNil:
      out += "nil";
      break;
    case vaSet: {
      out += "[";
      for (size_t i = 0; i < v.Set.size(); ++i) out += (i ? ", " : "") + v.Set[i];
      out += "]";
      break;
    }
    // Each element starts its own line one level deeper, and ')' follows the last element
    // directly.
    case vaList:
      out += "(";
      for (const FValue& e : v.List) {
        out += "\r\n" + Indent(Level + 1);
        ValueText(e, Level + 1, out);
      }
      out += ")";
      break;
    case vaCollection:
      out += "<";
      for (const auto& item : v.Items) {
        // "item" and "end" stand one level deeper than the property, and the item's properties two
        // levels deeper.
        out += "\r\n" + Indent(Level + 1) + "item\r\n";
        PropsText(item, Level + 2, out);
        out += Indent(Level + 1) + "end";
      }
      out += ">";
      break;
    case vaBinary: {
      static const char* const kHex = "0123456789ABCDEF";
      out += "{";
      const size_t kPerLine = 32;
      for (size_t i = 0; i < v.Str.size(); ++i) {
        // 32 bytes, that is 64 hex digits, per line.
        if (i % kPerLine == 0) out += "\r\n" + Indent(Level + 1);
        unsigned char c = static_cast<unsigned char>(v.Str[i]);
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
      out += "}";
      break;
    }
    case vaNull:
      break;
  }
}

// Writes an ordinal property value in the same syntax that ReadValue accepts for its type kind.
std::string OrdinalText(const TTypeInfo* t, int64_t v) {
  switch (t->Kind) {
    case tkInteger: {
      std::string ident;
      if (IntToIdent(t, v, ident)) return ident;
      return std::to_string(v);
    }
    case tkChar:
      return QuoteString(std::string(1, static_cast<char>(v)));
    case tkEnumeration:
      return GetEnumName(t, static_cast<int>(v));
    case tkSet: {
      std::string r = "[";
      bool first = true;
      // Names are listed by ascending ordinal, for ordinals 0 to 63.
      for (int e = 0; e < 64; ++e)
        if (static_cast<uint64_t>(v) & (uint64_t{1} << e)) {
          if (!first) r += ", ";
          first = false;
          r += GetEnumName(t->CompType, e);
        }
      return r + "]";
    }
    default:
      return std::to_string(v);
  }
}

}  // namespace

namespace {

// Writes the stored published properties of Instance, then its defined
// ones; sub-objects are written as paths.
class PropertyWriter {
 public:
  PropertyWriter(TWriter* Writer, TWriter::Impl* Impl) : writer_(Writer), impl_(Impl) {}

  // Only stored properties with a setter are written, because ReadValue rejects writing read-only
  // properties. Ordinals equal to the declared default, zero floats and empty strings are left
  // out, so reading leaves them at their constructed values.
  void Write(TPersistent* obj) {
    for (const TPropInfo* pi : obj->ClassType()->GetPropList()) {
      if (!pi->IsStored(obj)) continue;
      const TTypeInfo* t = pi->PropType;
      std::string name = impl_->Prefix + pi->Name;
      switch (t->Kind) {
        case tkInteger:
        case tkChar:
        case tkEnumeration:
        case tkSet: {
          if (!pi->SetOrd) break;
          int64_t v = pi->GetOrd(obj);
          if (pi->HasDefault && v == pi->Default) break;
          impl_->Line(name + " = " + OrdinalText(t, v));
          break;
        }
        case tkFloat: {
          if (!pi->SetFloat) break;
          double v = pi->GetFloat(obj);
          if (v == 0) break;
          impl_->Line(name + " = " + FloatText(v));
          break;
        }
        case tkString:
        case tkLString:
        case tkWChar: {
          if (!pi->SetStr) break;
          std::string v = pi->GetStr(obj);
          if (v.empty()) break;
          std::string text;
          StringText(v, impl_->Level, text);
          impl_->Line(name + " = " + text);
          break;
        }
        case tkMethod: {
          TMethodRef m = pi->GetMethod(obj);
          // A handler is written only when it is assigned and has a name to look up on reading.
          if (m.Assigned && !m.Name.empty()) impl_->Line(name + " = " + m.Name);
          break;
        }
        case tkClass:
          WriteObject(obj, pi, name);
          break;
        default:
          break;
      }
    }
    // Defined properties come after the published ones and use the current Prefix, so a
    // sub-object's defined data reads back through the same path.
    obj->DefineProperties(writer_);
  }

 private:
  void WriteObject(TPersistent* obj, const TPropInfo* pi, const std::string& name) {
    TObject* sub = pi->GetObj ? pi->GetObj(obj) : nullptr;
    if (sub == nullptr) return;
    if (auto* comp = dynamic_cast<TComponent*>(sub)) {
      if (!pi->SetObj) return;
      TComponent* root = writer_->Root();
      std::string ref;
      // The root, or a component the root owns, is written by its bare name. Otherwise
      // "Owner.Name" is used when both are named, and the bare name in the remaining cases. An
      // empty name writes nothing.
      if (comp == root || (comp->Owner() == root && root != nullptr))
        ref = comp->Name();
      else if (comp->Owner() != nullptr && !comp->Owner()->Name().empty() && !comp->Name().empty())
        ref = comp->Owner()->Name() + "." + comp->Name();
      else
        ref = comp->Name();
      if (!ref.empty()) impl_->Line(name + " = " + ref);
      return;
    }
    if (auto* coll = dynamic_cast<TCollection*>(sub)) {
      // "<>" reads back as a collection with no items, which clears the collection.
      if (coll->Count() == 0) {
        impl_->Line(name + " = <>");
        return;
      }
      impl_->Line(name + " = <");
      std::string saved_prefix = impl_->Prefix;
      // Item properties belong to the item itself, so they are written without the enclosing
      // object's path.
      impl_->Prefix.clear();
      for (int i = 0; i < coll->Count(); ++i) {
        ++impl_->Level;
        impl_->Line("item");
        ++impl_->Level;
        Write(coll->Items(i));
        impl_->Level -= 2;
        impl_->Line("end");
      }
      impl_->Prefix = saved_prefix;
      // The list closes right after the last item's end.
      impl_->Out.resize(impl_->Out.size() - 2);
      impl_->Out += ">\r\n";
      return;
    }
    if (auto* p = dynamic_cast<TPersistent*>(sub)) {
      std::string saved = impl_->Prefix;
      // The sub-object's properties are written at the same level as "Font.Height = ...", and the
      // reader walks them back through the path.
      impl_->Prefix = name + ".";
      Write(p);
      impl_->Prefix = saved;
    }
  }

  TWriter* writer_;
  TWriter::Impl* impl_;
};

}  // namespace

void TWriter::WriteRootComponent(TComponent* Root) {
  SetRoot(Root);
  WriteComponent(Root);
}

// The ancestor argument is ignored; the full root is written.
void TWriter::WriteDescendent(TComponent* Root, TComponent*) { WriteRootComponent(Root); }

void TWriter::WriteComponent(TComponent* Component) {
  // With no root set, the first component written becomes the root, which later decides how
  // component references are worded.
  if (Root() == nullptr) SetRoot(Component);
  std::string head = "object ";
  if (!Component->Name().empty()) head += Component->Name() + ": ";
  impl_->Line(head + Component->ClassName());
  Component->IncludeState(csWriting);
  ++impl_->Level;
  {
    // The level and csWriting are restored even when WriteState throws.
    const TScopeExit written([&] {
      --impl_->Level;
      Component->ExcludeState(csWriting);
    });
    Component->WriteState(this);
  }
  impl_->Line("end");
}

// The component's own properties are written with an empty prefix, and then every child
// GetChildren reports, each as a nested object block.
void TWriter::WriteData(TComponent* Instance) {
  std::string saved = impl_->Prefix;
  impl_->Prefix.clear();
  PropertyWriter(this, impl_.get()).Write(Instance);
  impl_->Prefix = saved;
  Instance->GetChildren([this](TComponent* Child) { WriteComponent(Child); }, Root());
}

std::string TWriter::Text() const { return impl_->Out; }

void TWriter::WriteListBegin() {
  FValue v;
  v.Type = vaList;
  if (!impl_->Building) throw EWriteError("No property is being written");
  impl_->Stack.push_back(std::move(v));
}

void TWriter::WriteListEnd() {
  // The holder entry at the bottom can never be taken for a list.
  if (impl_->Stack.size() < 2 || impl_->Stack.back().Type != vaList)
    throw EWriteError("No list is being written");
  FValue v = std::move(impl_->Stack.back());
  impl_->Stack.pop_back();
  impl_->Emit(std::move(v));
}

void TWriter::WriteString(const std::string& Value) {
  FValue v;
  v.Type = vaString;
  v.Str = Value;
  impl_->Emit(std::move(v));
}

void TWriter::WriteInteger(int64_t Value) {
  FValue v;
  // Uses the same 32-bit rule as the parser, so ReadInteger accepts what WriteInteger wrote for
  // values that fit.
  v.Type = (Value >= INT32_MIN && Value <= INT32_MAX) ? vaInt32 : vaInt64;
  v.Int = Value;
  impl_->Emit(std::move(v));
}

void TWriter::WriteBoolean(bool Value) {
  FValue v;
  v.Type = Value ? vaTrue : vaFalse;
  impl_->Emit(std::move(v));
}

void TWriter::WriteFloat(double Value) {
  FValue v;
  v.Type = vaExtended;
  v.Float = Value;
  impl_->Emit(std::move(v));
}

void TWriter::WriteIdent(const std::string& Ident) {
  FValue v;
  v.Type = vaIdent;
  v.Str = Ident;
  impl_->Emit(std::move(v));
}

// Written as a one-byte string, which is the form ReadChar accepts.
void TWriter::WriteChar(char Value) { WriteString(std::string(1, Value)); }

// HasData false writes nothing. Otherwise a fresh stack with one holder entry is used while
// WriteData runs. The stack is dropped if WriteData throws, and Building is turned off on every
// exit.
void TWriter::DefineProperty(const std::string& Name, TReaderProc, TWriterProc WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  impl_->Stack.clear();
  impl_->Stack.emplace_back();  // holder of the one value
  impl_->Building = true;
  {
    const TScopeFail dropValue([this] { impl_->Stack.clear(); });
    const TScopeExit built([this] { impl_->Building = false; });
    WriteData(this);
  }
  // Exactly one top-level value must result; a whole list counts as one.
  if (impl_->Stack.size() != 1 || impl_->Stack[0].List.size() != 1)
    throw EWriteError(Format("Property %s wrote no single value", {Name}));
  std::string text;
  // The value is worded at the current level, so continuation lines of long strings, lists and
  // binary data indent under this property.
  ValueText(impl_->Stack[0].List[0], impl_->Level, text);
  impl_->Stack.clear();
  impl_->Line(impl_->Prefix + Name + " = " + text);
}

// Whatever WriteData puts into the memory stream is written as one binary value in braces.
void TWriter::DefineBinaryProperty(const std::string& Name, TStreamProc, TStreamProc WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  TMemoryStream stream;
  WriteData(&stream);
  FValue v;
  v.Type = vaBinary;
  v.Str.assign(static_cast<const char*>(stream.Memory()), stream.Size());
  std::string text;
  ValueText(v, impl_->Level, text);
  impl_->Line(impl_->Prefix + Name + " = " + text);
}

// ---- helpers

TComponent* ReadComponentFromText(const std::string& Text, TComponent* Root) {
  // Parses the whole text first, then builds the tree onto Root, or onto a new component of the
  // described class when Root is null.
  TReader reader(Text);
  return reader.ReadRootComponent(Root);
}

std::string WriteComponentToText(TComponent* Root) {
  // Writes Root and everything its WriteState reaches into a single description.
  TWriter writer;
  writer.WriteRootComponent(Root);
  return writer.Text();
}

bool ReadComponentRes(const std::string& ResName, TComponent* Root, HINSTANCE Instance) {
  // A null module falls back to the module this code is linked into.
  if (Instance == nullptr) Instance = HInstance;
  // A missing resource returns false instead of throwing; errors while reading a resource that
  // exists propagate.
  if (FindResourceA(Instance, ResName.c_str(), MAKEINTRESOURCEA(10)) == nullptr) return false;
  TResourceStream stream(Instance, ResName, MAKEINTRESOURCEA(10));
  stream.ReadComponent(Root);
  return true;
}

bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor, HINSTANCE Module) {
  std::vector<TClass> chain;
  // Collects the classes from Instance's class up to, but not including, RootAncestor, inserting
  // each at the front so that ancestors come first.
  for (TClass c = Instance->ClassType(); c != nullptr && c != RootAncestor; c = c->ClassParent())
    chain.insert(chain.begin(), c);
  bool own = false;
  for (TClass c : chain) {
    // Each class's resource is read onto the same instance in ancestor-first order, so descendants
    // adjust what ancestors set. The result is true only if the most derived class had a resource
    // of its own.
    if (ReadComponentRes(c->ClassName(), Instance, Module) && c == Instance->ClassType()) own = true;
  }
  return own;
}
