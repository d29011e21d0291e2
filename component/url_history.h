// The URL history snapshot: entries (title and URL) in the order the browser view added them,
// read by the host through IURLHistoryList and IURLHistoryElement.
#pragma once

#include <vector>

#include "include/url_history.h"
#include "zorv/zorv.h"

class VURLHistoryElement : public zorv::VObject, public IURLHistoryElement {
 public:
  // Empty title and URL, reference count 1.
  VURLHistoryElement();
  ~VURLHistoryElement() override;

  void SetTitle(const zorv::VString& title);
  void SetURL(const zorv::VURL& url);

  void GetURL(zorv::VURL& out) override;
  void GetTitle(zorv::VString& out) override;

 private:
  // Destroyed URL first, then title.
  zorv::VString fTitle;
  zorv::VURL fURL;
};

class VURLHistoryList : public zorv::VObject, public IURLHistoryList {
 public:
  // An empty list with reference count 1, held by its maker.
  VURLHistoryList();
  // Releases the elements from the last to the first.
  ~VURLHistoryList() override;

  // Makes a new element (title first, then URL) and keeps its one reference; an element that
  // cannot be allocated is not added.
  void AddElement(const zorv::VURL& url, const zorv::VString& title) override;
  // 1-based; null outside 1..GetCount(). Adds no reference.
  IURLHistoryElement* GetNthElement(int n) override;
  int GetCount() override;

 protected:
  // In the order added; the list holds one reference to each.
  std::vector<VURLHistoryElement*> fElements;
};
