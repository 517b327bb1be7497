// The add-in's side of the IDE boundary: its one export, the expert and the
// notifier objects whose operations the IDE calls, the terminate routine and
// the report of exceptions to the IDE.
#pragma once

#include <idehost/IdeIntf.h>

#include <cstdint>

// The IDE's service object, kept from the export on; never released.
extern IdeObject* IdeServices;

// The root of the add-in's boundary objects: its table, then a reference
// count that starts at 1. At 0 the object frees itself.
struct TInterface : IdeObject {
  int32_t RefCount;
  void (*FreeInstance)(TInterface* self);

  static int32_t IDE_STDCALL AddRef(IdeObject* self);
  static int32_t IDE_STDCALL Release(IdeObject* self);
  static int32_t IDE_STDCALL GetVersion(IdeObject* self);
  static const TInterfaceOps RootOps;
};

// An expert whose operations have no body yet.
struct TIExpert : TInterface {
  static const TIExpertOps Table;
};

struct TVantorelExpert : TIExpert {
  static TVantorelExpert* Create();
  static void IDE_STDCALL GetName(LongString* result, IdeObject* self);
  static void IDE_STDCALL GetComment(LongString* result, IdeObject* self);
  static uint8_t IDE_STDCALL GetStyle(IdeObject* self);
  static uint8_t IDE_STDCALL GetState(IdeObject* self);
  static void IDE_STDCALL GetIDString(LongString* result, IdeObject* self);
  static void IDE_STDCALL GetMenuText(LongString* result, IdeObject* self);
  static void IDE_STDCALL Execute(IdeObject* self);
  static const TIExpertOps Table;
};

struct TIAddInNotifier : TInterface {
  static const TIAddInNotifierOps Table;
};

struct TAddInNotifier : TIAddInNotifier {
  static TAddInNotifier* Create();
  static void IDE_STDCALL HandleNotice(IdeObject* self, uint32_t code, LongString fileName,
                                       uint8_t* cancel);
  static const TIAddInNotifierOps Table;
};

// The notifier the export registered, until TerminateExpert releases it.
extern TAddInNotifier* AddInNotifier;

extern "C" uint8_t IDE_STDCALL INITEXPERT0016(IdeObject* services,
                                               TExpertRegisterProc registerProc,
                                               TExpertTerminateProc* terminate);
void IDE_REGISTER TerminateExpert();
// Hands the message of the exception being handled to the IDE.
void ReportException();
