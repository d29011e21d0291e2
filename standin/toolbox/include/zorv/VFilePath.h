// zorv toolbox: VFilePath (a file or folder path), VFolder, VResourceFile and VLibrary.
//
// Documented choices:
// - A VFilePath holds a full Windows path text. A folder path always ends with '\\', a file
//   path never does; '/' is taken as '\\' when a path is made.
// - ToSubFile(name) and ToSubFolder(name) change the path in place (and return it): the
//   name is put after the folder part (a file path is first taken to its folder).
// - VFolder and VLibrary are counted (IRefCountable).
// - VLibrary is the host's object for one loaded component module. RetainFolder(kind 1) gives
//   the folder that holds the module (retained; other kinds give null). RetainResourceFile
//   gives the library's resource file, retained (a plain counted object in this toolbox).
//   Every Retain and Release is counted (GetRetainCalls, GetReleaseCalls) for tests.
#ifndef ZORV_VFILEPATH_H
#define ZORV_VFILEPATH_H

#include <windows.h>

#include "zorv/IRefCountable.h"
#include "zorv/VString.h"

namespace zorv {

class ZORV_API VFilePath : public VObject {
 public:
  VFilePath();
  explicit VFilePath(const VString& inFullPath);     // a text ending in '\\' is a folder
  VFilePath(const VFilePath& inFolder, const VString& inRelative);  // folder + "sub\\file"
  VFilePath(const VFilePath& other);
  ~VFilePath() override;
  VFilePath& operator=(const VFilePath& other);

  void FromFullPath(const VString& inFullPath);
  VFilePath& ToSubFile(const VString& inFileName);
  VFilePath& ToSubFolder(const VString& inFolderName);
  VFilePath& ToParent();                              // the enclosing folder

  // The full path text.
  const VString& GetPath() const;
  void GetPath(VString& outFullPath) const;
  void GetName(VString& outName) const;               // last part, without '\\'
  bool IsFolder() const;
  bool IsFile() const;
  bool IsEmpty() const;
  bool Exists() const;                                // on disk, of the right kind

  static VFilePath GetModuleFolder(HMODULE inModule);  // the folder holding a loaded module

 private:
  VString fPath;
};

class ZORV_API VFolder : public VObject, public IRefCountable {
 public:
  explicit VFolder(const VFilePath& inPath);          // taken to its folder when a file path
  ~VFolder() override;

  const VFilePath& GetPath() const;
  void GetPath(VFilePath& outPath) const;
  bool Exists() const;

 private:
  VFilePath fPath;
};

class ZORV_API VResourceFile : public VObject, public IRefCountable {
 public:
  explicit VResourceFile(const VFilePath& inPath);
  ~VResourceFile() override;
  const VFilePath& GetPath() const;

 private:
  VFilePath fPath;
};

class ZORV_API VLibrary : public VObject, public IRefCountable {
 public:
  // The host's object for a loaded module: its handle (may be null) and its file path.
  VLibrary(HMODULE inModule, const VFilePath& inModuleFile);
  ~VLibrary() override;

  sLONG Retain(const char* inDebugInfo = nullptr) const override;
  sLONG Release(const char* inDebugInfo = nullptr) const override;

  VFolder* RetainFolder(long inKind) const;
  VResourceFile* RetainResourceFile() const;

  HMODULE GetModule() const;
  const VFilePath& GetModuleFile() const;

  // Tests: how often Retain and Release were called since the library was made.
  long GetRetainCalls() const;
  long GetReleaseCalls() const;

  static const long kBUNDLE_FOLDER = 1;

 private:
  HMODULE fModule;
  VFilePath fModuleFile;
  VResourceFile* fResourceFile;
  mutable volatile long fRetainCalls;
  mutable volatile long fReleaseCalls;
};

}  // namespace zorv

#endif
