#include "component/url_history.h"

VURLHistoryElement::VURLHistoryElement() = default;

VURLHistoryElement::~VURLHistoryElement() = default;

void VURLHistoryElement::SetTitle(const zorv::VString& title) { fTitle = title; }

void VURLHistoryElement::SetURL(const zorv::VURL& url) { fURL.FromURL(url); }

void VURLHistoryElement::GetURL(zorv::VURL& out) { out.FromURL(fURL); }

void VURLHistoryElement::GetTitle(zorv::VString& out) { out = fTitle; }

VURLHistoryList::VURLHistoryList() = default;

VURLHistoryList::~VURLHistoryList() {
  for (auto it = fElements.rbegin(); it != fElements.rend(); ++it) (*it)->Release(nullptr);
  fElements.clear();
}

// Each operation first checks that the list is still alive: the quarantine of test builds then
// reports a use after the last release (a filler that outlived its caller) instead of letting
// it write into freed storage.
void VURLHistoryList::AddElement(const zorv::VURL& url, const zorv::VString& title) {
  if (!CheckAlive("VURLHistoryList::AddElement")) return;
  VURLHistoryElement* element = new VURLHistoryElement();
  if (element == nullptr) return;
  element->SetTitle(title);
  element->SetURL(url);
  fElements.push_back(element);
}

IURLHistoryElement* VURLHistoryList::GetNthElement(int n) {
  if (!CheckAlive("VURLHistoryList::GetNthElement")) return nullptr;
  if (n < 1 || n > GetCount()) return nullptr;
  return fElements[static_cast<size_t>(n - 1)];
}

int VURLHistoryList::GetCount() {
  if (!CheckAlive("VURLHistoryList::GetCount")) return 0;
  return static_cast<int>(fElements.size());
}
