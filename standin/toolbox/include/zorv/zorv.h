// zorv toolbox: every public header.
//
// The toolbox stand-in's documented choices are written at the top of each header:
//   Types.h (conventions), VInstrument.h (live counts, quarantine), VObject.h, IRefCountable.h,
//   VString.h (1-based positions, comparison flags), VURL.h (parsing rules), VJSONValue.h
//   (kinds, failed parse, Stringify), VSyncEvent.h (serving and plain waits), VCriticalSection.h,
//   VMemory.h (fill pattern), VTask.h (tasks, main-task flag), VMessage.h,
//   VMethodCallMessage.h, VCollator.h (wildcard and case rule), VFilePath.h (paths, folders,
//   VLibrary), VProcess.h (app instance, idling, stack-crawl users), VLocalization.h
//   (localization folder format, localizer registry, component manager), VToolbox.h (start),
//   VGeometry.h, VEvents.h (modifier bits, native records), IFocusable.h (focus rules),
//   VFrame.h (frame tree, initialised state), VWindow.h (window and input routing),
//   CComponent.h (host-facing component interfaces).
#ifndef ZORV_ZORV_H
#define ZORV_ZORV_H

#include "zorv/Types.h"
#include "zorv/VInstrument.h"
#include "zorv/VObject.h"
#include "zorv/IRefCountable.h"
#include "zorv/VString.h"
#include "zorv/VURL.h"
#include "zorv/VJSONValue.h"
#include "zorv/VCriticalSection.h"
#include "zorv/VMemory.h"
#include "zorv/VSyncEvent.h"
#include "zorv/VTask.h"
#include "zorv/VMessage.h"
#include "zorv/VMethodCallMessage.h"
#include "zorv/VCollator.h"
#include "zorv/VFilePath.h"
#include "zorv/VProcess.h"
#include "zorv/VLocalization.h"
#include "zorv/VToolbox.h"
#include "zorv/VGeometry.h"
#include "zorv/VEvents.h"
#include "zorv/IFocusable.h"
#include "zorv/VFrame.h"
#include "zorv/VWindow.h"
#include "zorv/CComponent.h"

#endif
