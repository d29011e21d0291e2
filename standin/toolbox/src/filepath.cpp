// VFilePath, VFolder, VResourceFile, VLibrary.
#include <windows.h>

#include "zorv/VFilePath.h"

namespace zorv {
namespace {

VString Normalised(const VString& in) {
  VString s(in);
  VIndex n = s.GetLength();
  UniChar* p = s.GetCPointerForWrite(n);
  if (p != nullptr) {
    for (VIndex i = 0; i < n; ++i)
      if (p[i] == '/') p[i] = '\\';
    s.Validate(n);
  }
  return s;
}

// Length of the folder part, separator included (0 when none).
VIndex FolderPartLength(const VString& s) {
  for (VIndex i = s.GetLength(); i >= 1; --i)
    if (s.GetUniChar(i) == '\\') return i;
  return 0;
}

}  // namespace

VFilePath::VFilePath() {}
VFilePath::VFilePath(const VString& inFullPath) { FromFullPath(inFullPath); }
VFilePath::VFilePath(const VFilePath& inFolder, const VString& inRelative) : fPath(inFolder.fPath) {
  if (IsFile()) fPath.Remove(FolderPartLength(fPath) + 1, fPath.GetLength());
  if (!fPath.IsEmpty() && !fPath.EndsWith(VString("\\"), true)) fPath.AppendUniChar('\\');
  VString rel = Normalised(inRelative);
  while (rel.BeginsWith(VString("\\"), true)) rel.Remove(1, 1);
  fPath.AppendString(rel);
}
VFilePath::VFilePath(const VFilePath& other) : VObject(other), fPath(other.fPath) {}
VFilePath::~VFilePath() {}

VFilePath& VFilePath::operator=(const VFilePath& other) {
  fPath = other.fPath;
  return *this;
}

void VFilePath::FromFullPath(const VString& inFullPath) { fPath = Normalised(inFullPath); }

VFilePath& VFilePath::ToSubFile(const VString& inFileName) {
  *this = VFilePath(*this, inFileName);
  while (fPath.EndsWith(VString("\\"), true)) fPath.Remove(fPath.GetLength(), 1);
  return *this;
}

VFilePath& VFilePath::ToSubFolder(const VString& inFolderName) {
  *this = VFilePath(*this, inFolderName);
  if (!fPath.IsEmpty() && !fPath.EndsWith(VString("\\"), true)) fPath.AppendUniChar('\\');
  return *this;
}

VFilePath& VFilePath::ToParent() {
  VString s = fPath;
  if (s.EndsWith(VString("\\"), true)) s.Remove(s.GetLength(), 1);
  VIndex k = FolderPartLength(s);
  if (k > 0) s.Remove(k + 1, s.GetLength());
  fPath = s;
  return *this;
}

const VString& VFilePath::GetPath() const { return fPath; }
void VFilePath::GetPath(VString& outFullPath) const { outFullPath = fPath; }

void VFilePath::GetName(VString& outName) const {
  VString s = fPath;
  if (s.EndsWith(VString("\\"), true)) s.Remove(s.GetLength(), 1);
  VIndex k = FolderPartLength(s);
  outName.FromUniChars(s.GetCPointer() + k, s.GetLength() - k);
}

bool VFilePath::IsFolder() const { return !fPath.IsEmpty() && fPath.EndsWith(VString("\\"), true); }
bool VFilePath::IsFile() const { return !fPath.IsEmpty() && !fPath.EndsWith(VString("\\"), true); }
bool VFilePath::IsEmpty() const { return fPath.IsEmpty(); }

bool VFilePath::Exists() const {
  if (fPath.IsEmpty()) return false;
  DWORD a = GetFileAttributesW(fPath.GetCPointer());
  if (a == INVALID_FILE_ATTRIBUTES) return false;
  return ((a & FILE_ATTRIBUTE_DIRECTORY) != 0) == IsFolder();
}

VFilePath VFilePath::GetModuleFolder(HMODULE inModule) {
  wchar_t buf[MAX_PATH * 4];
  DWORD n = GetModuleFileNameW(inModule, buf, static_cast<DWORD>(sizeof buf / sizeof buf[0]));
  VFilePath p(VString(buf, static_cast<VIndex>(n)));
  p.ToParent();
  return p;
}

// ---------------------------------------------------------------------------------------------

VFolder::VFolder(const VFilePath& inPath) : fPath(inPath) {
  if (fPath.IsFile()) fPath.ToParent();
  VInstrument::CountLive(kLIVE_FOLDER, +1);
}
VFolder::~VFolder() {
  CheckAlive("VFolder::~VFolder");
  VInstrument::CountLive(kLIVE_FOLDER, -1);
}
const VFilePath& VFolder::GetPath() const {
  CheckAlive("VFolder::GetPath");
  return fPath;
}
void VFolder::GetPath(VFilePath& outPath) const { outPath = GetPath(); }
bool VFolder::Exists() const { return GetPath().Exists(); }

VResourceFile::VResourceFile(const VFilePath& inPath) : fPath(inPath) {
  VInstrument::CountLive(kLIVE_RESOURCEFILE, +1);
}
VResourceFile::~VResourceFile() {
  CheckAlive("VResourceFile::~VResourceFile");
  VInstrument::CountLive(kLIVE_RESOURCEFILE, -1);
}
const VFilePath& VResourceFile::GetPath() const { return fPath; }

// ---------------------------------------------------------------------------------------------

VLibrary::VLibrary(HMODULE inModule, const VFilePath& inModuleFile)
    : fModule(inModule), fModuleFile(inModuleFile), fResourceFile(nullptr), fRetainCalls(0), fReleaseCalls(0) {
  fResourceFile = new VResourceFile(inModuleFile);
  VInstrument::CountLive(kLIVE_LIBRARY, +1);
}

VLibrary::~VLibrary() {
  CheckAlive("VLibrary::~VLibrary");
  if (fResourceFile) fResourceFile->Release();
  VInstrument::CountLive(kLIVE_LIBRARY, -1);
}

sLONG VLibrary::Retain(const char* inDebugInfo) const {
  CheckAlive("VLibrary::Retain");
  InterlockedIncrement(&fRetainCalls);
  return IRefCountable::Retain(inDebugInfo);
}

sLONG VLibrary::Release(const char* inDebugInfo) const {
  CheckAlive("VLibrary::Release");
  InterlockedIncrement(&fReleaseCalls);
  return IRefCountable::Release(inDebugInfo);
}

VFolder* VLibrary::RetainFolder(long inKind) const {
  CheckAlive("VLibrary::RetainFolder");
  if (inKind != kBUNDLE_FOLDER || fModuleFile.IsEmpty()) return nullptr;
  return new VFolder(fModuleFile);
}

VResourceFile* VLibrary::RetainResourceFile() const {
  CheckAlive("VLibrary::RetainResourceFile");
  if (fResourceFile) fResourceFile->Retain();
  return fResourceFile;
}

HMODULE VLibrary::GetModule() const { return fModule; }
const VFilePath& VLibrary::GetModuleFile() const { return fModuleFile; }
long VLibrary::GetRetainCalls() const { return fRetainCalls; }
long VLibrary::GetReleaseCalls() const { return fReleaseCalls; }

}  // namespace zorv
