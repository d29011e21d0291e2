// VURL: RFC 3986 generic syntax, split into scheme, authority (host), path, query, fragment.
#include "zorv/VURL.h"

namespace zorv {
namespace {

// Plain ASCII tests: a letter such as 'ä' is not alphabetic here, so it can't be part of a scheme.
bool IsAlpha(UniChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(UniChar c) { return c >= '0' && c <= '9'; }
// Adds 32 to ASCII capitals only, so 'A' (65) becomes 'a' (97) and an 'Ä' in a host keeps its
// case.
UniChar Lower(UniChar c) { return (c >= 'A' && c <= 'Z') ? static_cast<UniChar>(c + 32) : c; }
// Counts the space and all control characters below it, such as tab, CR and LF, but not U+00A0.
bool IsTrimmed(UniChar c) { return c <= 0x20; }

}  // namespace

// A length of -1 marks an absent part, 0 a part that is present but empty.
VURL::VURL()
    : fValid(false), fSchemeLen(-1), fHostPos(0), fHostLen(-1), fPathPos(0), fPathLen(-1),
      fQueryPos(0), fQueryLen(-1), fFragPos(0), fFragLen(-1) {
  VInstrument::CountLive(kLIVE_URL, +1);
}

VURL::VURL(const VString& inText, bool inEncoded) : VURL() { FromString(inText, inEncoded); }

VURL::VURL(const VURL& other) : VURL() { FromURL(other); }

VURL::~VURL() {
  CheckAlive("VURL::~VURL");
  VInstrument::CountLive(kLIVE_URL, -1);
}

VURL& VURL::operator=(const VURL& other) {
  FromURL(other);
  return *this;
}

// Trims both ends, stores the text and parses it. The flag is unnamed and changes nothing: percent
// escapes stay as they are written.
void VURL::FromString(const VString& inText, bool) {
  CheckAlive("VURL::FromString");
  const UniChar* p = inText.GetCPointer();
  VIndex n = inText.GetLength();
  VIndex b = 0, e = n;
  while (b < e && IsTrimmed(p[b])) ++b;
  while (e > b && IsTrimmed(p[e - 1])) --e;
  fText.FromUniChars(p + b, e - b);
  Parse();
}

void VURL::FromURL(const VURL& inOther) {
  CheckAlive("VURL::FromURL");
  inOther.CheckAlive("VURL::FromURL");
  if (this == &inOther) return;
  fText = inOther.fText;
  fValid = inOther.fValid;
  // The positions are offsets into fText, so they hold for the copied text and no second parse is
  // needed.
  fSchemeLen = inOther.fSchemeLen;
  fHostPos = inOther.fHostPos;
  fHostLen = inOther.fHostLen;
  fPathPos = inOther.fPathPos;
  fPathLen = inOther.fPathLen;
  fQueryPos = inOther.fQueryPos;
  fQueryLen = inOther.fQueryLen;
  fFragPos = inOther.fFragPos;
  fFragLen = inOther.fFragLen;
}

void VURL::Parse() {
  // Reset first, because each early return below leaves the URL invalid and without parts.
  fValid = false;
  fSchemeLen = fHostLen = fPathLen = fQueryLen = fFragLen = -1;
  fHostPos = fPathPos = fQueryPos = fFragPos = 0;
  VIndex n = fText.GetLength();
  if (n == 0) return;
  UniChar* p = fText.GetCPointerForWrite(n);
  if (p == nullptr) return;
  // Scheme.
  VIndex i = 0;
  if (!IsAlpha(p[0])) return;
  while (i < n && (IsAlpha(p[i]) || IsDigit(p[i]) || p[i] == '+' || p[i] == '-' || p[i] == '.')) ++i;
  if (i >= n || p[i] != ':') return;
  for (VIndex k = 0; k < i; ++k) p[k] = Lower(p[k]);
  fSchemeLen = i;
  fValid = true;
  i++;  // past ':'
  // Authority.
  if (i + 1 < n && p[i] == '/' && p[i + 1] == '/') {
    VIndex a = i + 2;
    VIndex ae = a;
    while (ae < n && p[ae] != '/' && p[ae] != '?' && p[ae] != '#') ++ae;
    // Host: after the last '@', before a port ':' (not inside an IPv6 literal).
    VIndex h = a;
    for (VIndex k = a; k < ae; ++k)
      if (p[k] == '@') h = k + 1;
    VIndex he = h;
    // The brackets belong to the host: "[::1]:80" gives "[::1]". Without a closing bracket the
    // host runs to the end of the authority.
    if (he < ae && p[he] == '[') {
      while (he < ae && p[he] != ']') ++he;
      if (he < ae) ++he;
    } else {
      while (he < ae && p[he] != ':') ++he;
    }
    for (VIndex k = h; k < he; ++k) p[k] = Lower(p[k]);
    fHostPos = h;
    fHostLen = he - h;
    i = ae;
  }
  // Path, query, fragment.
  VIndex pe = i;
  while (pe < n && p[pe] != '?' && p[pe] != '#') ++pe;
  fPathPos = i;
  fPathLen = pe - i;
  i = pe;
  if (i < n && p[i] == '?') {
    VIndex qe = i + 1;
    while (qe < n && p[qe] != '#') ++qe;
    fQueryPos = i + 1;
    fQueryLen = qe - (i + 1);
    i = qe;
  }
  // Takes the rest of the text, so a '?' or a further '#' after the first '#' belongs to the
  // fragment.
  if (i < n && p[i] == '#') {
    fFragPos = i + 1;
    fFragLen = n - (i + 1);
  }
  // Lowering replaces unit by unit, so the length is still n.
  fText.Validate(n);
}

void VURL::GetAbsoluteURL(VString& outText, bool) const {
  CheckAlive("VURL::GetAbsoluteURL");
  outText = fText;
}

VString VURL::GetAbsoluteURL() const {
  VString s;
  GetAbsoluteURL(s, true);
  return s;
}

bool VURL::IsEmpty() const {
  CheckAlive("VURL::IsEmpty");
  return fText.IsEmpty();
}

bool VURL::IsValid() const {
  CheckAlive("VURL::IsValid");
  return fValid;
}

namespace {
// Absent and empty parts both come out as empty text, so "a:b" and "a:b?" give the same query.
void Part(const VString& text, bool valid, VIndex pos, VIndex len, VString& out) {
  if (!valid || len <= 0) {
    out.Clear();
    return;
  }
  out.FromUniChars(text.GetCPointer() + pos, len);
}
}  // namespace

void VURL::GetScheme(VString& outScheme) const { Part(fText, fValid, 0, fSchemeLen, outScheme); }
void VURL::GetHost(VString& outHost) const { Part(fText, fValid, fHostPos, fHostLen, outHost); }
void VURL::GetPath(VString& outPath) const { Part(fText, fValid, fPathPos, fPathLen, outPath); }
void VURL::GetQuery(VString& outQuery) const { Part(fText, fValid, fQueryPos, fQueryLen, outQuery); }
void VURL::GetFragment(VString& outFragment) const { Part(fText, fValid, fFragPos, fFragLen, outFragment); }

bool VURL::IsFileURL() const {
  VString s;
  GetScheme(s);
  return s.EqualToStringRaw(VString("file"));
}

void VURL::DebugDump(VString& ioText) const {
  ioText.AppendCString("VURL ");
  ioText.AppendString(fText);
}

}  // namespace zorv
