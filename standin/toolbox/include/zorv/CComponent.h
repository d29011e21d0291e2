// zorv toolbox: the host-facing component interfaces (header only; the host and the component
// both include them). Each is a class of pure virtual operations in a fixed order; the host
// calls them by slot.
//
//   CComponent (7):  Retain, Release, GetRefCount, GetComponentInfo, GetComponentType,
//                    GetComponentGroup, RetainResourceFile
//   CPlugin (+12):   GetPluginName, Reserved8 ... Reserved18
//   CAreaPlugin (+4): Reserved19, GetDocumentInfo, GetAreaName, CreateAreaDocument
//   CAreaDocument (+20): Reserved7 ... Reserved26 (see below)
//
// Documented choices: GetComponentInfo gives a block of VMemory::NewPtr (52 bytes, the
// component descriptor) that the caller frees with VMemory::DisposePtr. The arguments that
// the host passes and the component does not read are typed void*. The interfaces have no
// virtual destructor: components are freed by their last Release.
#ifndef ZORV_CCOMPONENT_H
#define ZORV_CCOMPONENT_H

#include <cstdint>

#include "zorv/Types.h"

namespace zorv {

class VString;
class VResourceFile;
class VView;

class CComponent {
 public:
  virtual CComponent* Retain() = 0;                    // 0: gives the component's own interface
  virtual void Release() = 0;                          // 1
  virtual sLONG GetRefCount() = 0;                     // 2
  virtual void* GetComponentInfo() = 0;                // 3: new 52-byte descriptor, or null
  virtual OsType GetComponentType() = 0;               // 4
  virtual OsType GetComponentGroup() = 0;              // 5
  virtual VResourceFile* RetainResourceFile() = 0;     // 6: the caller releases it

 protected:
  ~CComponent() {}
};

class CPlugin : public CComponent {
 public:
  virtual void GetPluginName(VString& outName) = 0;    // 7
  virtual bool Reserved8() = 0;                        // 8
  virtual void Reserved9() = 0;                        // 9
  virtual void Reserved10() = 0;                       // 10
  virtual void Reserved11() = 0;                       // 11
  virtual bool Reserved12() = 0;                       // 12
  virtual void Reserved13() = 0;                       // 13
  virtual void Reserved14() = 0;                       // 14
  virtual bool Reserved15() = 0;                       // 15
  virtual void Reserved16() = 0;                       // 16
  virtual void Reserved17() = 0;                       // 17
  virtual void Reserved18() = 0;                       // 18

 protected:
  ~CPlugin() {}
};

class CAreaDocument;

class CAreaPlugin : public CPlugin {
 public:
  virtual intptr_t Reserved19() = 0;                                        // 19
  virtual void* GetDocumentInfo(void* inReserved, CComponent* inDocument) = 0;  // 20
  virtual void GetAreaName(void* inReserved, VString& outName) = 0;         // 21
  virtual CAreaDocument* CreateAreaDocument() = 0;                          // 22

 protected:
  ~CAreaPlugin() {}
};

class CAreaDocument : public CComponent {
 public:
  virtual void* Reserved7(void* inHostObject) = 0;     // 7
  virtual void* Reserved8(void* inHostObject) = 0;     // 8
  virtual intptr_t Reserved9() = 0;                    // 9
  virtual void Reserved10() = 0;                       // 10
  virtual void Reserved11() = 0;                       // 11
  virtual bool Reserved12() = 0;                       // 12
  virtual void DetachView() = 0;                       // 13
  virtual VView* GetView() = 0;                        // 14
  virtual void Reserved15() = 0;                       // 15
  virtual intptr_t Reserved16() = 0;                   // 16
  virtual void GetEditCommandStates(bool* outCanCopy, bool* outCanUndo, bool* outCanRedo,
                                    bool* outCanCut, bool* outCanPaste,
                                    bool* outCanDeleteSelection, bool* outCanSelectAll) = 0;  // 17
  virtual bool Undo() = 0;                             // 18
  virtual bool Redo() = 0;                             // 19
  virtual bool Cut() = 0;                              // 20
  virtual bool Copy() = 0;                             // 21
  virtual bool Paste() = 0;                            // 22
  virtual bool SelectAll() = 0;                        // 23
  virtual bool Clear() = 0;                            // 24
  virtual void Reserved25() = 0;                       // 25
  virtual bool Reserved26() = 0;                       // 26

 protected:
  ~CAreaDocument() {}
};

}  // namespace zorv

#endif
