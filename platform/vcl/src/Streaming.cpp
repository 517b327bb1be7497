// Interim: the form-description reader and writer follow in the next commit.
#include <vcl/Classes.h>

struct TReader::Impl {};
struct TWriter::Impl {};

HINSTANCE HInstance = nullptr;

namespace {
[[noreturn]] void NotYet() { throw EFilerError("Form descriptions are not supported yet"); }
}  // namespace

TClass TFiler::StaticClass() {
  static TClass info = TClassBuilder<TFiler, TObject>("TFiler").Build();
  return info;
}
TClass TReader::StaticClass() {
  static TClass info = TClassBuilder<TReader, TFiler>("TReader").Build();
  return info;
}
TClass TWriter::StaticClass() {
  static TClass info = TClassBuilder<TWriter, TFiler>("TWriter").Build();
  return info;
}
TReader::TReader(const std::string&) {}
TReader::TReader(TStream*) {}
TReader::~TReader() = default;
TComponent* TReader::ReadRootComponent(TComponent*) { NotYet(); }
void TReader::ReadData(TComponent*) { NotYet(); }
TValueType TReader::NextValue() { NotYet(); }
bool TReader::EndOfList() { NotYet(); }
void TReader::ReadListBegin() { NotYet(); }
void TReader::ReadListEnd() { NotYet(); }
std::string TReader::ReadString() { NotYet(); }
int TReader::ReadInteger() { NotYet(); }
int64_t TReader::ReadInt64() { NotYet(); }
bool TReader::ReadBoolean() { NotYet(); }
double TReader::ReadFloat() { NotYet(); }
std::string TReader::ReadIdent() { NotYet(); }
char TReader::ReadChar() { NotYet(); }
void TReader::DefineProperty(const std::string&, TReaderProc, TWriterProc, bool) {}
void TReader::DefineBinaryProperty(const std::string&, TStreamProc, TStreamProc, bool) {}
TWriter::TWriter() {}
TWriter::~TWriter() = default;
void TWriter::WriteRootComponent(TComponent*) { NotYet(); }
void TWriter::WriteDescendent(TComponent*, TComponent*) { NotYet(); }
void TWriter::WriteComponent(TComponent*) { NotYet(); }
void TWriter::WriteData(TComponent*) { NotYet(); }
std::string TWriter::Text() const { return {}; }
void TWriter::WriteListBegin() { NotYet(); }
void TWriter::WriteListEnd() { NotYet(); }
void TWriter::WriteString(const std::string&) { NotYet(); }
void TWriter::WriteInteger(int64_t) { NotYet(); }
void TWriter::WriteBoolean(bool) { NotYet(); }
void TWriter::WriteFloat(double) { NotYet(); }
void TWriter::WriteIdent(const std::string&) { NotYet(); }
void TWriter::WriteChar(char) { NotYet(); }
void TWriter::DefineProperty(const std::string&, TReaderProc, TWriterProc, bool) {}
void TWriter::DefineBinaryProperty(const std::string&, TStreamProc, TStreamProc, bool) {}
TComponent* ReadComponentFromText(const std::string&, TComponent*) { NotYet(); }
std::string WriteComponentToText(TComponent*) { NotYet(); }
bool ReadComponentRes(const std::string&, TComponent*, HINSTANCE) { NotYet(); }
bool InitInheritedComponent(TComponent*, TClass, HINSTANCE) { NotYet(); }
