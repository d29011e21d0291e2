// The URL history snapshot handed to the host: a counted list of entries (title and URL) read by
// 1-based index. The browser view fills one on request (the document's GetHistory); the host
// reads it, on any task, and releases it. Both interfaces begin with zorv::IRefCountable's table,
// whose virtual destructor takes two slots under this compiler's ABI.
#pragma once

#include "zorv/zorv.h"

// One history entry. Counted (zorv::IRefCountable, starts at 1); the list that holds it keeps
// one reference.
class IURLHistoryElement : public zorv::IRefCountable {
 public:
  // Makes out a copy of the entry's URL.
  virtual void GetURL(zorv::VURL& out) = 0;
  // Assigns the entry's title to out.
  virtual void GetTitle(zorv::VString& out) = 0;
};

// A snapshot of navigation history. Counted (zorv::IRefCountable, starts at 1): whoever receives
// a list through an out-parameter owns that reference and releases it.
class IURLHistoryList : public zorv::IRefCountable {
 public:
  // Appends a new entry with this title and URL.
  virtual void AddElement(const zorv::VURL& url, const zorv::VString& title) = 0;
  // The n-th entry, counted from 1; null for n < 1 or n > GetCount(). No reference is added: the
  // element lives as long as the list unless the caller retains it.
  virtual IURLHistoryElement* GetNthElement(int n) = 0;
  // The number of entries.
  virtual int GetCount() = 0;
};
