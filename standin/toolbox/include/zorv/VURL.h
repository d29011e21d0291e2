// zorv toolbox: VURL, a URL value made from text and read back in absolute form.
//
// Parsing rules (RFC 3986 generic syntax, split by the toolbox's own small parser). A strict
// RFC 3986 parser rejects texts that hosts do pass and that must read back unchanged (a
// "data:text/html,<p>Hi</p>", a space or a stray '%' in a path), so this one is lenient: it
// only splits the text at the delimiters below and never rejects or rewrites a character.
// - A text that starts with a scheme (a letter, then letters, digits, '+', '-', '.', then ':')
//   is an absolute URL. The scheme is lowercased. For a URL with an authority ("//...") the
//   host is lowercased too; user info, port, path, query and fragment are kept as written.
// - An absolute text round-trips: GetAbsoluteURL gives the text back unchanged except for the
//   lowercased scheme and host (so "http://a/b", "file:///web/page.html", "about:blank" and
//   "data:text/html,..." read back exactly). Surrounding spaces and control characters are
//   trimmed when the URL is made.
// - The empty text gives the empty URL: GetAbsoluteURL then gives the empty text.
// - A text without a scheme is kept as a relative reference: IsValid() is false and
//   GetAbsoluteURL gives the trimmed text unchanged.
// - The flag of the constructor and of FromString tells that the text is already encoded (no
//   percent-encoding is added); the flag of GetAbsoluteURL asks for the encoded form. Both
//   are taken as true: the toolbox never re-encodes a URL.
#ifndef ZORV_VURL_H
#define ZORV_VURL_H

#include "zorv/VString.h"

namespace zorv {

class ZORV_API VURL : public VObject {
 public:
  VURL();
  VURL(const VString& inText, bool inEncoded);
  VURL(const VURL& other);
  ~VURL() override;
  VURL& operator=(const VURL& other);

  void FromString(const VString& inText, bool inEncoded);
  void FromURL(const VURL& inOther);
  void GetAbsoluteURL(VString& outText, bool inEncoded) const;
  VString GetAbsoluteURL() const;

  bool IsEmpty() const;
  bool IsValid() const;            // an absolute URL with a scheme
  // Parts of an absolute URL (empty when absent or when not valid).
  void GetScheme(VString& outScheme) const;      // lowercase, without ':'
  void GetHost(VString& outHost) const;          // lowercase, without user info and port
  void GetPath(VString& outPath) const;          // as written, with its leading '/'
  void GetQuery(VString& outQuery) const;        // without '?'
  void GetFragment(VString& outFragment) const;  // without '#'
  bool IsFileURL() const;

  void DebugDump(VString& ioText) const override;

 private:
  void Parse();

  VString fText;       // the trimmed text, scheme and host lowercased
  bool fValid;
  // Offsets into fText (0-based) and lengths of the parts; length -1 = absent.
  VIndex fSchemeLen;
  VIndex fHostPos, fHostLen;
  VIndex fPathPos, fPathLen;
  VIndex fQueryPos, fQueryLen;
  VIndex fFragPos, fFragLen;
};

}  // namespace zorv

#endif
