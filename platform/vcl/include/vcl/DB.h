// Unit DB: data sets, their fields and index definitions, as far as a
// program that reads a table's structure needs them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/SysUtils.h"

enum TFieldType {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat,
  ftCurrency, ftBCD, ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes,
  ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle,
  ftDBaseOle, ftTypedBinary
};

class TDataSet;

// Raises EDatabaseError with the message.
[[noreturn]] void DatabaseError(const std::string& Message);

// One field of an open data set.
class TField : public TComponent {
 public:
  explicit TField(TComponent* AOwner);
  ~TField() override;
  VCL_CLASS_INFO

  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(const std::string& Value) { field_name_ = Value; }
  TFieldType DataType() const { return data_type_; }
  int Size() const { return size_; }
  int FieldNo() const { return field_no_; }
  bool IsIndexField() const { return is_index_field_; }
  TDataSet* DataSet() const { return data_set_; }
  void SetDataSet(TDataSet* Value);

 private:
  friend class TDataSet;
  friend class TFields;
  std::string field_name_;
  TFieldType data_type_ = ftUnknown;
  int size_ = 0;
  int field_no_ = 0;
  bool is_index_field_ = false;
  TDataSet* data_set_ = nullptr;
};

// The fields of a data set, in field order.
class TFields : public TObject {
 public:
  explicit TFields(TDataSet* ADataSet) : data_set_(ADataSet) {}
  TFields(const TFields&) = delete;
  TFields& operator=(const TFields&) = delete;
  ~TFields() override;
  VCL_CLASS_INFO

  int Count() const { return static_cast<int>(fields_.size()); }
  // Raises EListError "List index out of bounds (%d)" for a bad index.
  TField* Fields(int Index) const;
  TField* operator[](int Index) const { return Fields(Index); }
  TField* FindField(const std::string& FieldName) const;
  TDataSet* DataSet() const { return data_set_; }

  void Add(TField* Field);
  void Remove(TField* Field);
  void Clear();  // frees the fields

 private:
  TDataSet* data_set_;
  std::vector<TField*> fields_;
};

enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained };
using TIndexOptions = TSet<TIndexOption>;

class TIndexDefs;

class TIndexDef : public TObject {
 public:
  TIndexDef(TIndexDefs* Owner, const std::string& Name, const std::string& Fields,
            TIndexOptions Options);
  VCL_CLASS_INFO

  const std::string& Name() const { return name_; }
  const std::string& Fields() const { return fields_; }
  const std::string& Expression() const { return expression_; }
  void SetExpression(const std::string& Value) { expression_ = Value; }
  TIndexOptions Options() const { return options_; }

 private:
  std::string name_;
  std::string fields_;
  std::string expression_;
  TIndexOptions options_;
};

// The index definitions of a table; Update reads them from the engine.
class TIndexDefs : public TObject {
 public:
  explicit TIndexDefs(TDataSet* DataSet) : data_set_(DataSet) {}
  TIndexDefs(const TIndexDefs&) = delete;
  TIndexDefs& operator=(const TIndexDefs&) = delete;
  ~TIndexDefs() override;
  VCL_CLASS_INFO

  int Count() const { return static_cast<int>(items_.size()); }
  // Raises EListError "List index out of bounds (%d)" for a bad index.
  TIndexDef* Items(int Index) const;
  TIndexDef* operator[](int Index) const { return Items(Index); }
  void Add(const std::string& Name, const std::string& Fields, TIndexOptions Options);
  void Clear();
  void Update();
  int IndexOf(const std::string& Name) const;
  TIndexDef* Find(const std::string& Name) const;  // EDatabaseError when absent

 private:
  TDataSet* data_set_;
  std::vector<std::unique_ptr<TIndexDef>> items_;
};

// A set of records with fields; opening and closing go through the
// virtual InternalOpen/InternalClose of the concrete data set.
class TDataSet : public TComponent {
 public:
  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;
  VCL_CLASS_INFO

  bool Active() const { return active_; }
  void SetActive(bool Value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }

  int FieldCount() const { return fields_.Count(); }
  TFields& Fields() { return fields_; }
  TField* Fields(int Index) const { return fields_.Fields(Index); }
  TField* FieldByName(const std::string& FieldName) const;
  TField* FindField(const std::string& FieldName) const { return fields_.FindField(FieldName); }

  void Loaded() override;

 protected:
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  // Fills the field list (called by InternalOpen of a concrete data set).
  TField* AddField(const std::string& Name, TFieldType DataType, int Size, int FieldNo,
                   bool IsIndexField);
  void CheckInactive() const;
  // Fills Defs with the data set's index definitions.
  virtual void ReadIndexDefs(TIndexDefs* Defs);

 private:
  friend class TIndexDefs;
  bool active_ = false;
  bool streamed_active_ = false;
  TFields fields_;
};

const TTypeInfo* TypeInfoOf(TFieldType);
const TTypeInfo* TypeInfoOf(TIndexOption);
