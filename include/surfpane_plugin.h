// The area plug-in as the host calls it: the component that CreateComponent('webc', 'area')
// makes (surfpane_library.h), and the place where the component meets the host's process.
//
// Slots: zorv::CComponent (0-6) <- zorv::CPlugin (7-18) <- zorv::CAreaPlugin (19-22)
// <- CSurfpaneComponentCEF (23). The slot order is binding: the host calls through it. The
// interface has no virtual destructor: the plug-in goes with its last Release.
//
// The primary plug-in. The first plug-in made while none is primary becomes the primary one of
// the process; the component reads its folder, its handle on the main task's thread and its
// localizer from it. Releasing the primary plug-in after CEF started shuts CEF down; the host
// makes and releases plug-ins from one task at a time. Each plug-in registers the component's
// localizer ('webc', the context menu's labels) and each one's release unregisters it, the
// primary's included: one plug-in per process, kept until the end, is the simple way.
//
// CEF once per process. The first CreateAreaDocument of the process starts CEF, on the host's
// main task. CEF is never started again in the process: after the primary plug-in's release
// has shut it down, new plug-ins and documents are still made, but their views get no browser
// (GetBrowserIdentifier stays -1, loads go nowhere). The module stays loaded from the first
// document request on, whatever the host frees. A host that wants web pages again after that
// starts a new process.
#pragma once

#include "query_handler.h"
#include "surfpane_document.h"
#include "surfpane_library.h"
#include "zorv/zorv.h"

class CSurfpaneComponentCEF : public zorv::CAreaPlugin {
 public:
  // Slots 0-6 (zorv::CComponent): Retain, Release, GetRefCount, GetComponentInfo (a new 52-byte
  // descriptor with type 'webc', signature ' kz ', group 'area' at offsets 8, 12 and 16; the
  // caller frees it with zorv::VMemory::DisposePtr), GetComponentType ('webc'),
  // GetComponentGroup ('area', also for a plug-in made with 'BBBB'), RetainResourceFile.
  // Release the primary plug-in on the main task: see Release below.
  //
  // Slots 7-21: GetPluginName sets "Surf Pane"; Reserved8, Reserved12 and Reserved15 answer
  // true, Reserved19 0, the other reserved slots do nothing; GetDocumentInfo(unused, document)
  // gives the document's own descriptor ('web2', 'EEEE'); GetAreaName(unused, out) sets "Web".
  // Any task.

  // 22. Starts CEF once per process, then makes a new web-area document (one reference for the
  //     caller; null only when memory runs out). Ask for the first document on the main task:
  //     CEF starts there before this returns. Asked on another task, the start-up is sent to
  //     the main task and waited for at most 500 ms; the document comes back after that even
  //     when the main task has not got to it yet, so keep the main task serving its messages.
  //     Later calls, on any task, only make documents. After CEF's shut-down the documents get
  //     no browser (see above).
  CSurfpaneCEF* CreateAreaDocument() override = 0;

  // 23. Stores the host's handler for the whole process, replacing an earlier one (null clears
  //     it); the same for every plug-in. Not retained: keep the handler alive while it is set.
  //     Set it before the documents' views are finalized: a browser asks for the handler once,
  //     when it is created, for the page queries of browsers without a client of their own; the
  //     asynchronous script results of every browser reach whatever handler is set when they
  //     arrive. Any task, one at a time.
  virtual void SetCefQueryHandler(CefQueryHandler* handler) = 0;

  // Release (slot 1) of the primary plug-in after CEF started shuts CEF down: the browsers of
  // documents still alive are closed by their windows, CEF does its last passes (about half a
  // second) and stops. On the main task this happens before Release returns. On another task
  // it is sent to the main task and runs when the main task next serves its messages: keep it
  // serving. From inside a callback of CEF it runs once CEF's current pass has ended.

 protected:
  ~CSurfpaneComponentCEF() {}
};

// The plug-in interface of a component that CreateComponent made for kSurfpanePluginType, or
// null for another component (or null).
inline CSurfpaneComponentCEF* AsSurfpanePlugin(zorv::CComponent* component) {
  if (component == nullptr || component->GetComponentType() != kSurfpanePluginType) return nullptr;
  return static_cast<CSurfpaneComponentCEF*>(component);
}
