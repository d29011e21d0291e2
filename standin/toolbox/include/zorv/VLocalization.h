// zorv toolbox: localizers (ILocalizer, VErrorBase registry), VLocalizationManager and
// VComponentManager.
//
// The localization folder format (what a component ships in its bundle folder):
//
//   <bundle folder>\localization\<language>\strings.json
//
// where <language> is the two-letter ISO 639-1 code of the language ("en", "fr", ...), and
// strings.json is a UTF-8 JSON object whose members map keys to texts:
//
//   { "QMUndo": "Undo", "QMRedo": "Redo", ... }
//
// Members whose value is not a string are ignored; a file that is not a JSON object is not
// loaded. LoadDefaultLocalizationFoldersForComponentOrPlugin(bundle) loads the manager's
// language and then English ("en") for the keys that the first one lacks. It returns VE_OK
// when at least one file was loaded and VE_FILE_NOT_FOUND otherwise. Loading again adds to the
// texts already loaded (a later file does not replace a key already present).
//
// Languages (VLanguage) are Windows language ids (LANGID, e.g. 0x0409 English, 0x040C
// French); only the primary language selects the folder.
// VComponentManager::GetLocalizationLanguage(bundle, useUserLanguage, reserved): the language
// set with SetLocalizationLanguage when one is set (process-wide; for tests and hosts),
// otherwise the user's interface language (GetUserDefaultUILanguage) when useUserLanguage is
// true, otherwise English; when the bundle has no folder for that language, English.
//
// LocalizeByKey(key, out): true and out = the text when the key is known; false and out
// untouched otherwise.
//
// VErrorBase: RegisterLocalizer(key, localizer) stores the localizer under its key, replacing
// an earlier one (the registry does not retain it; a null localizer is stored as null);
// UnregisterLocalizer(key) removes it (nothing when absent). Every call is recorded, in order,
// for tests (GetLocalizerEventCount, GetNthLocalizerEvent).
//
// VComponentManager::UnRegisterComponentInstance(component) records the call (count per
// component pointer) and does nothing else.
#ifndef ZORV_VLOCALIZATION_H
#define ZORV_VLOCALIZATION_H

#include "zorv/IRefCountable.h"
#include "zorv/VFilePath.h"
#include "zorv/VString.h"

namespace zorv {

class CComponent;

typedef uint32_t VLanguage;
const VLanguage kLANGUAGE_ENGLISH = 0x0409;
const VLanguage kLANGUAGE_FRENCH = 0x040C;

class ZORV_API ILocalizer {
 public:
  virtual ~ILocalizer();
  virtual bool LocalizeByKey(const VString& inKey, VString& outText) = 0;
};

struct VLocalizerEvent {
  bool fRegister;          // true: RegisterLocalizer, false: UnregisterLocalizer
  OsType fKey;
  ILocalizer* fLocalizer;  // the localizer given (null for an unregistration)
};

class ZORV_API VErrorBase {
 public:
  static void RegisterLocalizer(OsType inKey, ILocalizer* inLocalizer);
  static void UnregisterLocalizer(OsType inKey);
  static ILocalizer* GetLocalizer(OsType inKey);     // null when none
  static bool IsLocalizerRegistered(OsType inKey);

  static long GetLocalizerEventCount();
  static bool GetNthLocalizerEvent(long inIndex, VLocalizerEvent& outEvent);  // 1-based
  static void ClearLocalizerEvents();
};

class ZORV_API VLocalizationManager : public VObject, public IRefCountable, public ILocalizer {
 public:
  explicit VLocalizationManager(VLanguage inLanguage);
  ~VLocalizationManager() override;

  VError LoadDefaultLocalizationFoldersForComponentOrPlugin(const VFolder* inBundleFolder);
  bool LocalizeByKey(const VString& inKey, VString& outText) override;

  VLanguage GetLanguage() const;
  long GetKeyCount() const;
  // Folder name of a language ("en", "fr", ...).
  static VString GetLanguageFolderName(VLanguage inLanguage);

 private:
  VError LoadFile(const VFilePath& inFile);

  VLanguage fLanguage;
  void* fTable;  // the toolbox's key table
};

class ZORV_API VComponentManager {
 public:
  static void UnRegisterComponentInstance(CComponent* inComponent);
  static long GetUnRegisterCount(CComponent* inComponent);  // calls for that component
  static long GetUnRegisterTotal();
  static void ClearUnRegisterRecord();

  static VLanguage GetLocalizationLanguage(const VFolder* inBundleFolder, bool inUseUserLanguage,
                                           long inReserved);
  static void SetLocalizationLanguage(VLanguage inLanguage);   // 0: no override
};

}  // namespace zorv

#endif
