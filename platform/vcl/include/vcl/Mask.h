// Mask unit: an edit field with an input mask. The mask is kept and
// handed on; input is the plain edit's (PasswordChar masks what is shown).
#pragma once

#include <string>

#include "vcl/StdCtrls.h"

class TMaskEdit : public TCustomEdit {
 public:
  VCL_CLASS_INFO
  explicit TMaskEdit(TComponent* owner) : TCustomEdit(owner) {}
  const std::string& EditMask() const { return editMask_; }
  void SetEditMask(const std::string& v) { editMask_ = v; }

 private:
  std::string editMask_;
};
