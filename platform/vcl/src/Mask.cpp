/*
 * Registers TMaskEdit's runtime class info, adding the EditMask property to TCustomEdit's.
 */
#include "vcl/Mask.h"

TClass TMaskEdit::StaticClass() {
  static TClass info = TClassBuilder<TMaskEdit, TCustomEdit>("TMaskEdit")
                           .Property("EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask)
                           .Build();
  return info;
}
