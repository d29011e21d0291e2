// Value objects of the engine.
#include "objects.h"

#include <shellapi.h>

namespace sim {

// ---- ListValueImpl ----
json ListValueImpl::ToJson() {
  json a = json::array();
  for (const Value& v : Values()) {
    switch (v.type) {
      case VTYPE_BOOL: a.push_back(v.b); break;
      case VTYPE_INT: a.push_back(v.i); break;
      case VTYPE_DOUBLE: a.push_back(v.d); break;
      case VTYPE_STRING: a.push_back(U8(v.s)); break;
      default: a.push_back(nullptr); break;
    }
  }
  return a;
}

bool ListValueImpl::IsEqual(CefRefPtr<CefListValue> that) {
  if (!that) return false;
  if (that->GetSize() != GetSize()) return false;
  for (size_t i = 0; i < GetSize(); ++i) {
    if (that->GetType(i) != GetType(i)) return false;
    switch (GetType(i)) {
      case VTYPE_BOOL: if (that->GetBool(i) != GetBool(i)) return false; break;
      case VTYPE_INT: if (that->GetInt(i) != GetInt(i)) return false; break;
      case VTYPE_DOUBLE: if (that->GetDouble(i) != GetDouble(i)) return false; break;
      case VTYPE_STRING: if (that->GetString(i) != GetString(i)) return false; break;
      default: break;
    }
  }
  return true;
}

bool ListValueImpl::SetSize(size_t size) {
  std::lock_guard<std::mutex> l(m_);
  if (read_only_) return false;
  values_.resize(size);
  return true;
}
bool ListValueImpl::Clear() {
  std::lock_guard<std::mutex> l(m_);
  if (read_only_) return false;
  values_.clear();
  return true;
}
bool ListValueImpl::Remove(size_t index) {
  std::lock_guard<std::mutex> l(m_);
  if (read_only_ || index >= values_.size()) return false;
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}
CefValueType ListValueImpl::GetType(size_t index) {
  std::lock_guard<std::mutex> l(m_);
  return index < values_.size() ? values_[index].type : VTYPE_INVALID;
}
bool ListValueImpl::GetBool(size_t index) {
  std::lock_guard<std::mutex> l(m_);
  return index < values_.size() && values_[index].type == VTYPE_BOOL ? values_[index].b : false;
}
int ListValueImpl::GetInt(size_t index) {
  std::lock_guard<std::mutex> l(m_);
  if (index >= values_.size()) return 0;
  const Value& v = values_[index];
  if (v.type == VTYPE_INT) return v.i;
  if (v.type == VTYPE_BOOL) return v.b ? 1 : 0;
  return 0;
}
double ListValueImpl::GetDouble(size_t index) {
  std::lock_guard<std::mutex> l(m_);
  if (index >= values_.size()) return 0;
  const Value& v = values_[index];
  if (v.type == VTYPE_DOUBLE) return v.d;
  if (v.type == VTYPE_INT) return v.i;
  return 0;
}
CefString ListValueImpl::GetString(size_t index) {
  std::lock_guard<std::mutex> l(m_);
  return index < values_.size() && values_[index].type == VTYPE_STRING ? CefString(values_[index].s) : CefString();
}
bool ListValueImpl::Set(size_t index, const Value& v) {
  std::lock_guard<std::mutex> l(m_);
  if (read_only_) return false;
  if (index >= values_.size()) values_.resize(index + 1);
  values_[index] = v;
  return true;
}
bool ListValueImpl::SetNull(size_t index) { return Set(index, Value()); }
bool ListValueImpl::SetBool(size_t index, bool value) { Value v; v.type = VTYPE_BOOL; v.b = value; return Set(index, v); }
bool ListValueImpl::SetInt(size_t index, int value) { Value v; v.type = VTYPE_INT; v.i = value; return Set(index, v); }
bool ListValueImpl::SetDouble(size_t index, double value) { Value v; v.type = VTYPE_DOUBLE; v.d = value; return Set(index, v); }
bool ListValueImpl::SetString(size_t index, const CefString& value) {
  Value v;
  v.type = VTYPE_STRING;
  v.s = value.ToWString();
  return Set(index, v);
}

// ---- ProcessMessageImpl ----
CefRefPtr<ProcessMessageImpl> ProcessMessageImpl::CopyOf(CefRefPtr<CefProcessMessage> m) {
  std::vector<Value> values;
  CefRefPtr<CefListValue> a = m->GetArgumentList();
  const size_t n = a ? a->GetSize() : 0;
  for (size_t i = 0; i < n; ++i) {
    Value v;
    v.type = a->GetType(i);
    switch (v.type) {
      case VTYPE_BOOL: v.b = a->GetBool(i); break;
      case VTYPE_INT: v.i = a->GetInt(i); break;
      case VTYPE_DOUBLE: v.d = a->GetDouble(i); break;
      case VTYPE_STRING: v.s = a->GetString(i).ToWString(); break;
      default: v.type = VTYPE_NULL; break;
    }
    values.push_back(v);
  }
  CefRefPtr<ListValueImpl> list = new ListValueImpl(values);
  list->SetReadOnly();
  return new ProcessMessageImpl(m->GetName().ToWString(), list);
}

// ---- CommandLineImpl ----
void CommandLineImpl::ParseArgs(const std::vector<std::wstring>& argv) {
  std::lock_guard<std::mutex> l(m_);
  program_.clear();
  switches_.clear();
  arguments_.clear();
  bool only_args = false;
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::wstring& a = argv[i];
    if (i == 0) { program_ = a; continue; }
    if (!only_args && a == L"--") { only_args = true; continue; }
    if (!only_args && a.size() > 2 && a.compare(0, 2, L"--") == 0) {
      std::wstring body = a.substr(2);
      size_t eq = body.find(L'=');
      if (eq == std::wstring::npos)
        switches_.emplace_back(body, L"");
      else
        switches_.emplace_back(body.substr(0, eq), body.substr(eq + 1));
    } else {
      arguments_.push_back(a);
    }
  }
}

void CommandLineImpl::InitFromProcess() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::wstring> v;
  for (int i = 0; i < argc; ++i) v.push_back(argv[i]);
  if (argv) LocalFree(argv);
  ParseArgs(v);
}

std::vector<std::string> CommandLineImpl::SwitchList() {
  std::lock_guard<std::mutex> l(m_);
  std::vector<std::string> out;
  for (auto& s : switches_) out.push_back(U8(s.second.empty() ? s.first : s.first + L"=" + s.second));
  return out;
}

CefRefPtr<CefCommandLine> CommandLineImpl::Copy() {
  CefRefPtr<CommandLineImpl> c = new CommandLineImpl();
  std::lock_guard<std::mutex> l(m_);
  c->program_ = program_;
  c->switches_ = switches_;
  c->arguments_ = arguments_;
  return c.get();
}

void CommandLineImpl::InitFromString(const CefString& command_line) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(command_line.c_str(), &argc);
  std::vector<std::wstring> v;
  for (int i = 0; i < argc; ++i) v.push_back(argv[i]);
  if (argv) LocalFree(argv);
  ParseArgs(v);
}

void CommandLineImpl::Reset() {
  std::lock_guard<std::mutex> l(m_);
  switches_.clear();
  arguments_.clear();
}

CefString CommandLineImpl::GetCommandLineString() {
  std::lock_guard<std::mutex> l(m_);
  std::wstring s = program_;
  for (auto& sw : switches_) s += L" --" + sw.first + (sw.second.empty() ? L"" : L"=" + sw.second);
  for (auto& a : arguments_) s += L" " + a;
  return s;
}
CefString CommandLineImpl::GetProgram() { std::lock_guard<std::mutex> l(m_); return program_; }
void CommandLineImpl::SetProgram(const CefString& program) { std::lock_guard<std::mutex> l(m_); program_ = program.ToWString(); }
bool CommandLineImpl::HasSwitches() { std::lock_guard<std::mutex> l(m_); return !switches_.empty(); }
bool CommandLineImpl::HasSwitch(const CefString& name) {
  std::lock_guard<std::mutex> l(m_);
  for (auto& s : switches_)
    if (s.first == name.ToWString()) return true;
  return false;
}
CefString CommandLineImpl::GetSwitchValue(const CefString& name) {
  std::lock_guard<std::mutex> l(m_);
  for (auto& s : switches_)
    if (s.first == name.ToWString()) return s.second;
  return CefString();
}
void CommandLineImpl::AppendSwitch(const CefString& name) { AppendSwitchWithValue(name, CefString()); }
void CommandLineImpl::AppendSwitchWithValue(const CefString& name, const CefString& value) {
  std::lock_guard<std::mutex> l(m_);
  switches_.emplace_back(name.ToWString(), value.ToWString());
}
bool CommandLineImpl::HasArguments() { std::lock_guard<std::mutex> l(m_); return !arguments_.empty(); }
void CommandLineImpl::AppendArgument(const CefString& argument) {
  std::lock_guard<std::mutex> l(m_);
  arguments_.push_back(argument.ToWString());
}
void CommandLineImpl::PrependWrapper(const CefString& wrapper) {
  std::lock_guard<std::mutex> l(m_);
  program_ = wrapper.ToWString() + L" " + program_;
}

// ---- RequestImpl ----
namespace {
std::atomic<uint64> g_request_ids{1};
}
RequestImpl::RequestImpl(const std::wstring& url, ResourceType type, TransitionType transition, bool read_only)
    : url_(url), type_(type), transition_(transition), read_only_(read_only), id_(g_request_ids++) {}

void RequestImpl::SetURL(const CefString& url) {
  std::lock_guard<std::mutex> l(m_);
  if (read_only_) {
    Violation("CefRequest::SetURL on a read-only request");
    return;
  }
  url_ = url.ToWString();
}
void RequestImpl::SetMethod(const CefString& method) {
  std::lock_guard<std::mutex> l(m_);
  if (!read_only_) method_ = method.ToWString();
}

// ---- RequestCallbackImpl ----
void RequestCallbackImpl::Continue(bool allow) {
  std::function<void(bool)> done;
  {
    std::lock_guard<std::mutex> l(m_);
    done.swap(done_);
  }
  Journal("call", "CefRequestCallback::Continue", 0, {{"allow", allow}});
  if (done) done(allow);
}

// ---- MenuModelImpl ----
json MenuModelImpl::Snapshot() {
  json a = json::array();
  for (const MenuItem& i : items_) {
    a.push_back({{"type", i.type == MENUITEMTYPE_SEPARATOR ? "separator" : "command"},
                 {"id", i.id},
                 {"label", U8(i.label)},
                 {"enabled", i.enabled}});
  }
  return a;
}
bool MenuModelImpl::InsertSeparatorAt(int index) {
  if (index < 0 || index > GetCount()) return false;
  MenuItem i;
  i.id = -1;
  i.type = MENUITEMTYPE_SEPARATOR;
  items_.insert(items_.begin() + index, i);
  return true;
}
bool MenuModelImpl::InsertItemAt(int index, int command_id, const CefString& label) {
  if (index < 0 || index > GetCount()) return false;
  MenuItem i;
  i.id = command_id;
  i.label = label.ToWString();
  items_.insert(items_.begin() + index, i);
  return true;
}
bool MenuModelImpl::RemoveAt(int index) {
  if (!Valid(index)) return false;
  items_.erase(items_.begin() + index);
  return true;
}
int MenuModelImpl::GetIndexOf(int command_id) {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].id == command_id && items_[i].type != MENUITEMTYPE_SEPARATOR) return static_cast<int>(i);
  return -1;
}

}  // namespace sim
