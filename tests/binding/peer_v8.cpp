// Peer side of script values: the library's value creators and its stack of entered contexts,
// values, contexts and exceptions of the peer's own, and a handler and a context of the other
// side called from C as script and the library would call them.
//
// Every counted argument the peer receives carries one reference that the peer takes over; an
// in-out slot's value is taken over too (and the slot left alone when it is not replaced), as
// the library's own translation does.
#include <vector>

#include "capi/v8.h"
#include "peer_export.h"
#include "peer_objects.h"

extern "C" void CEF_CALLBACK cef_string_list_append(cef_string_list_t list,
                                                   const cef_string_t* value);

namespace peer {

namespace {

// True when `s` was made by the peer's own allocator (its destructor is the peer's).
bool PeerMade(const cef_string_t* s) {
  cef_string_t probe = {nullptr, 0, nullptr};
  cef_string_utf16_set(L"p", 1, &probe, 1);
  const bool same = s->dtor == probe.dtor;
  cef_string_utf16_clear(&probe);
  return same;
}

std::string Num(long long v) { return std::to_string(v); }

enum Kind { kUndefined, kNull, kBool, kInt, kUInt, kDouble, kString, kObject, kArray, kFunction };

bool IsPeerStruct(void* s) {
  return s != nullptr && reinterpret_cast<cef_base_t*>(s)->add_ref == &FaceAddRef;
}

struct Exception : Record {
  Exception(const std::wstring& m, int l) : Record("v8exception"), message(m), line(l) {
    InitFace(&face, this);
    cef_v8exception_t& c = face.c;
    c.get_message = [](cef_v8exception_t* s) CEF_CALLBACK {
      return NewUserFree(Of<Exception>(s)->message);
    };
    c.get_source_line = [](cef_v8exception_t*) CEF_CALLBACK {
      return NewUserFree(L"throw 'q\u00FCelle';");
    };
    c.get_script_resource_name = [](cef_v8exception_t*) CEF_CALLBACK {
      return NewUserFree(L"http://script.test/\u00E9.js");
    };
    c.get_line_number = [](cef_v8exception_t* s) CEF_CALLBACK { return Of<Exception>(s)->line; };
    c.get_start_position = [](cef_v8exception_t*) CEF_CALLBACK { return 10; };
    c.get_end_position = [](cef_v8exception_t*) CEF_CALLBACK { return 20; };
    c.get_start_column = [](cef_v8exception_t*) CEF_CALLBACK { return 4; };
    c.get_end_column = [](cef_v8exception_t*) CEF_CALLBACK { return 9; };
  }
  Face<cef_v8exception_t> face;
  std::wstring message;
  int line;
};
cef_v8exception_t* NewException(const std::wstring& message, int line) {
  return &(new Exception(message, line))->face.c;
}

cef_v8value_t* NewValue(Kind kind, size_t size = sizeof(cef_v8value_t));

struct Value : Record {
  explicit Value(Kind k) : Record("v8value"), kind(k) {}
  ~Value() override {
    for (auto& m : members) Drop(m.second);
    for (cef_v8value_t* e : elements) Drop(e);
    Drop(handler);
    Drop(exception);
  }
  Face<cef_v8value_t> face;
  Kind kind;
  bool b = false;
  int32 i = 0;
  uint32 u = 0;
  double d = 0;
  std::wstring s;  // a string's text, a function's name
  std::vector<std::pair<std::wstring, cef_v8value_t*>> members;  // each with one reference
  std::vector<cef_v8value_t*> elements;                          // each with one reference
  cef_v8handler_t* handler = nullptr;                            // one reference
  cef_v8exception_t* exception = nullptr;  // of the last call, one reference
};
Value* V(cef_v8value_t* s) { return Of<Value>(s); }

// A value of either side, described through its C members. Takes nothing over.
std::string Describe(cef_v8value_t* v) {
  if (v == nullptr) return "none";
  if (v->is_undefined(v)) return "undefined";
  if (v->is_null(v)) return "null";
  if (v->is_bool(v)) return std::string("bool:") + (v->get_bool_value(v) ? "true" : "false");
  if (v->is_int(v)) return "int:" + Num(v->get_int_value(v));
  if (v->is_uint(v)) return "uint:" + Num(v->get_uint_value(v));
  if (v->is_double(v)) return "double:" + std::to_string(v->get_double_value(v));
  if (v->is_string(v)) return "string:" + Utf8(TakeUserFree(v->get_string_value(v)));
  if (v->is_function(v)) return "function:" + Utf8(TakeUserFree(v->get_function_name(v)));
  if (v->is_array(v)) return "array[" + Num(v->get_array_length(v)) + "]";
  if (v->is_object(v)) return "object";
  return "?";
}

cef_v8value_t* FindMember(Value* o, const std::wstring& key) {
  for (auto& m : o->members) {
    if (m.first == key) return m.second;
  }
  return nullptr;
}

// Calls a function value's handler as script would: the handler takes over `object` (a new
// undefined when null) and the arguments. The value answered, or null when the handler threw
// (recorded as the function's exception) or did not handle the call.
cef_v8value_t* Call(Value* fn, cef_v8value_t* object, size_t count, cef_v8value_t* const* args) {
  Drop(fn->exception);
  fn->exception = nullptr;
  std::string line = "execute " + Utf8(fn->s) + " this=" + Describe(object) + " args=";
  for (size_t k = 0; k < count; ++k) line += (k ? "," : "") + Describe(args[k]);
  Log(line);
  if (fn->kind != kFunction || fn->handler == nullptr) {
    Drop(object);
    for (size_t k = 0; k < count; ++k) Drop(args[k]);
    return nullptr;
  }
  cef_v8value_t* retval = nullptr;
  cef_string_t thrown = {nullptr, 0, nullptr};
  const cef_string_t name = View(fn->s);
  const int handled = fn->handler->execute(fn->handler, &name,
                                           object ? object : NewValue(kUndefined), count, args,
                                           &retval, &thrown);
  const std::wstring text = Wide(&thrown);
  cef_string_utf16_clear(&thrown);
  if (!handled || !text.empty()) {
    if (!text.empty()) fn->exception = NewException(text, 1);
    Drop(retval);
    return nullptr;
  }
  return retval;
}

void FillValue(cef_v8value_t* c) {
  c->is_valid = [](cef_v8value_t*) CEF_CALLBACK -> int { return 1; };
  c->is_undefined = [](cef_v8value_t* s) CEF_CALLBACK -> int { return V(s)->kind == kUndefined; };
  c->is_null = [](cef_v8value_t* s) CEF_CALLBACK -> int { return V(s)->kind == kNull; };
  c->is_bool = [](cef_v8value_t* s) CEF_CALLBACK -> int { return V(s)->kind == kBool; };
  c->is_int = [](cef_v8value_t* s) CEF_CALLBACK -> int { return V(s)->kind == kInt; };
  c->is_uint = [](cef_v8value_t* s) CEF_CALLBACK -> int { return V(s)->kind == kUInt; };
  c->is_double = [](cef_v8value_t* s) CEF_CALLBACK -> int { return V(s)->kind == kDouble; };
  c->is_date = [](cef_v8value_t*) CEF_CALLBACK -> int { return 0; };
  c->is_string = [](cef_v8value_t* s) CEF_CALLBACK -> int { return V(s)->kind == kString; };
  c->is_object = [](cef_v8value_t* s) CEF_CALLBACK -> int { return V(s)->kind >= kObject; };
  c->is_array = [](cef_v8value_t* s) CEF_CALLBACK -> int { return V(s)->kind == kArray; };
  c->is_function = [](cef_v8value_t* s) CEF_CALLBACK -> int { return V(s)->kind == kFunction; };
  c->is_same = [](cef_v8value_t* s, cef_v8value_t* that) CEF_CALLBACK -> int {
    const int same = IsPeerStruct(that) && V(that) == V(s);
    Drop(that);
    return same;
  };
  c->get_bool_value = [](cef_v8value_t* s) CEF_CALLBACK -> int { return V(s)->b; };
  c->get_int_value = [](cef_v8value_t* s) CEF_CALLBACK -> int32 { return V(s)->i; };
  c->get_uint_value = [](cef_v8value_t* s) CEF_CALLBACK -> uint32 { return V(s)->u; };
  c->get_double_value = [](cef_v8value_t* s) CEF_CALLBACK -> double { return V(s)->d; };
  c->get_date_value = [](cef_v8value_t*) CEF_CALLBACK { return cef_time_t{}; };
  c->get_string_value = [](cef_v8value_t* s) CEF_CALLBACK -> cef_string_userfree_t {
    return V(s)->kind == kString ? NewUserFree(V(s)->s) : nullptr;
  };
  c->is_user_created = [](cef_v8value_t*) CEF_CALLBACK -> int { return 0; };
  c->has_exception = [](cef_v8value_t* s) CEF_CALLBACK -> int {
    return V(s)->exception != nullptr;
  };
  c->get_exception = [](cef_v8value_t* s) CEF_CALLBACK -> cef_v8exception_t* {
    cef_v8exception_t* e = V(s)->exception;
    if (e != nullptr) e->base.add_ref(&e->base);
    return e;
  };
  c->clear_exception = [](cef_v8value_t* s) CEF_CALLBACK -> int {
    Drop(V(s)->exception);
    V(s)->exception = nullptr;
    return 1;
  };
  c->will_rethrow_exceptions = [](cef_v8value_t*) CEF_CALLBACK -> int { return 0; };
  c->set_rethrow_exceptions = [](cef_v8value_t*, int) CEF_CALLBACK -> int { return 1; };
  c->has_value_bykey = [](cef_v8value_t* s, const cef_string_t* key) CEF_CALLBACK -> int {
    return FindMember(V(s), Wide(key)) != nullptr;
  };
  c->has_value_byindex = [](cef_v8value_t* s, int index) CEF_CALLBACK -> int {
    return index >= 0 && index < static_cast<int>(V(s)->elements.size());
  };
  c->delete_value_bykey = [](cef_v8value_t*, const cef_string_t*) CEF_CALLBACK -> int {
    return 0;
  };
  c->delete_value_byindex = [](cef_v8value_t*, int) CEF_CALLBACK -> int { return 0; };
  c->get_value_bykey = [](cef_v8value_t* s, const cef_string_t* key) CEF_CALLBACK {
    cef_v8value_t* m = FindMember(V(s), Wide(key));
    if (m != nullptr) m->base.add_ref(&m->base);
    return m;
  };
  c->get_value_byindex = [](cef_v8value_t* s, int index) CEF_CALLBACK -> cef_v8value_t* {
    Value* a = V(s);
    if (index < 0 || index >= static_cast<int>(a->elements.size())) return nullptr;
    cef_v8value_t* e = a->elements[index];
    e->base.add_ref(&e->base);
    return e;
  };
  c->set_value_bykey = [](cef_v8value_t* s, const cef_string_t* key, cef_v8value_t* value,
                          cef_v8_propertyattribute_t attribute) CEF_CALLBACK -> int {
    Value* o = V(s);
    if (value == nullptr || o->kind < kObject) {
      Drop(value);
      return 0;
    }
    Log("set " + Utf8(key) + "=" + Describe(value) + " attribute=" + Num(attribute));
    for (auto& m : o->members) {
      if (m.first == Wide(key)) {
        Drop(m.second);
        m.second = value;
        return 1;
      }
    }
    o->members.emplace_back(Wide(key), value);
    return 1;
  };
  c->set_value_byindex = [](cef_v8value_t* s, int index, cef_v8value_t* value)
                             CEF_CALLBACK -> int {
    Value* a = V(s);
    if (value == nullptr || a->kind != kArray || index < 0) {
      Drop(value);
      return 0;
    }
    while (static_cast<int>(a->elements.size()) <= index) {
      a->elements.push_back(NewValue(kUndefined));
    }
    Drop(a->elements[index]);
    a->elements[index] = value;
    return 1;
  };
  c->set_value_byaccessor = [](cef_v8value_t*, const cef_string_t*, cef_v8_accesscontrol_t,
                               cef_v8_propertyattribute_t) CEF_CALLBACK -> int { return 0; };
  c->get_keys = [](cef_v8value_t* s, cef_string_list_t keys) CEF_CALLBACK -> int {
    for (auto& m : V(s)->members) {
      const cef_string_t key = View(m.first);
      cef_string_list_append(keys, &key);
    }
    return 1;
  };
  c->set_user_data = [](cef_v8value_t*, cef_base_t* data) CEF_CALLBACK -> int {
    Drop(data);
    return 0;
  };
  c->get_user_data = [](cef_v8value_t*) CEF_CALLBACK -> cef_base_t* { return nullptr; };
  c->get_externally_allocated_memory = [](cef_v8value_t*) CEF_CALLBACK -> int { return 0; };
  c->adjust_externally_allocated_memory = [](cef_v8value_t*, int) CEF_CALLBACK -> int {
    return 0;
  };
  c->get_array_length = [](cef_v8value_t* s) CEF_CALLBACK -> int {
    return static_cast<int>(V(s)->elements.size());
  };
  c->get_function_name = [](cef_v8value_t* s) CEF_CALLBACK -> cef_string_userfree_t {
    return V(s)->kind == kFunction ? NewUserFree(V(s)->s) : nullptr;
  };
  c->get_function_handler = [](cef_v8value_t* s) CEF_CALLBACK -> cef_v8handler_t* {
    cef_v8handler_t* h = V(s)->handler;
    if (h != nullptr) h->base.add_ref(&h->base);
    return h;
  };
  c->execute_function = [](cef_v8value_t* s, cef_v8value_t* object, size_t count,
                           cef_v8value_t* const* args) CEF_CALLBACK {
    return Call(V(s), object, count, args);
  };
  c->execute_function_with_context = [](cef_v8value_t* s, cef_v8context_t* context,
                                        cef_v8value_t* object, size_t count,
                                        cef_v8value_t* const* args) CEF_CALLBACK {
    Log(std::string("in context ") + (context ? "given" : "none"));
    Drop(context);
    return Call(V(s), object, count, args);
  };
}

cef_v8value_t* NewValue(Kind kind, size_t size) {
  Value* v = new Value(kind);
  InitFace(&v->face, v, size);
  FillValue(&v->face.c);
  return &v->face.c;
}
cef_v8value_t* NewString(const std::wstring& text) {
  cef_v8value_t* v = NewValue(kString);
  V(v)->s = text;
  return v;
}

// Contexts entered and not yet exited, innermost last; each with one reference.
std::vector<cef_v8context_t*> gEntered;

struct Context : Record {
  explicit Context(int t) : Record("v8context"), tag(t), global(NewValue(kObject)) {}
  ~Context() override { Drop(global); }
  Face<cef_v8context_t> face;
  int tag;
  cef_v8value_t* global;  // one reference
};
Context* Cx(cef_v8context_t* s) { return Of<Context>(s); }

// eval's codes: "value:TEXT" answers a string, "none" answers no value, "keep" leaves the
// value slot as it came, "throw:MESSAGE" fails with an exception at line 3.
int CEF_CALLBACK ContextEval(cef_v8context_t* self, const cef_string_t* code,
                             cef_v8value_t** retval, cef_v8exception_t** exception) {
  const std::wstring text = Wide(code);
  Log("context " + Num(Cx(self)->tag) + " eval " + Utf8(text) + " retval in=" +
      Describe(retval ? *retval : nullptr) + " exception in=" +
      (exception && *exception ? "set" : "none"));
  // What went in is taken over in every case; a slot changes only when it is replaced.
  if (retval != nullptr) Drop(*retval);
  if (exception != nullptr) Drop(*exception);
  if (text.rfind(L"throw:", 0) == 0) {
    if (exception != nullptr) *exception = NewException(text.substr(6), 3);
    return 0;
  }
  if (retval == nullptr) return 1;
  if (text.rfind(L"value:", 0) == 0) *retval = NewString(text.substr(6));
  if (text == L"none") *retval = nullptr;
  return 1;
}

cef_v8context_t* NewContext(int tag, size_t size) {
  Context* x = new Context(tag);
  InitFace(&x->face, x, size);
  cef_v8context_t& c = x->face.c;
  c.get_task_runner = [](cef_v8context_t*) CEF_CALLBACK -> cef_task_runner_t* { return nullptr; };
  c.is_valid = [](cef_v8context_t*) CEF_CALLBACK -> int { return 1; };
  c.get_browser = [](cef_v8context_t*) CEF_CALLBACK -> cef_browser_t* { return nullptr; };
  c.get_frame = [](cef_v8context_t*) CEF_CALLBACK -> cef_frame_t* { return nullptr; };
  c.get_global = [](cef_v8context_t* s) CEF_CALLBACK {
    cef_v8value_t* g = Cx(s)->global;
    g->base.add_ref(&g->base);
    return g;
  };
  c.enter = [](cef_v8context_t* s) CEF_CALLBACK -> int {
    s->base.add_ref(&s->base);
    gEntered.push_back(s);
    return 1;
  };
  c.exit = [](cef_v8context_t* s) CEF_CALLBACK -> int {
    if (gEntered.empty() || gEntered.back() != s) return 0;
    gEntered.pop_back();
    Drop(s);
    return 1;
  };
  c.is_same = [](cef_v8context_t* s, cef_v8context_t* that) CEF_CALLBACK -> int {
    const int same = IsPeerStruct(that) && Cx(that) == Cx(s);
    Drop(that);
    return same;
  };
  c.eval = &ContextEval;
  return &c;
}

}  // namespace

}  // namespace peer

using namespace peer;

// ---- The library's functions.

PEER_EXPORT cef_v8context_t* CEF_CALLBACK cef_v8context_get_current_context() {
  if (gEntered.empty()) return nullptr;
  gEntered.back()->base.add_ref(&gEntered.back()->base);
  return gEntered.back();
}
PEER_EXPORT cef_v8context_t* CEF_CALLBACK cef_v8context_get_entered_context() {
  if (gEntered.empty()) return nullptr;
  gEntered.front()->base.add_ref(&gEntered.front()->base);
  return gEntered.front();
}
PEER_EXPORT int CEF_CALLBACK cef_v8context_in_context() { return !gEntered.empty(); }

PEER_EXPORT cef_v8value_t* CEF_CALLBACK cef_v8value_create_undefined() {
  return NewValue(kUndefined);
}
PEER_EXPORT cef_v8value_t* CEF_CALLBACK cef_v8value_create_null() { return NewValue(kNull); }
PEER_EXPORT cef_v8value_t* CEF_CALLBACK cef_v8value_create_bool(int value) {
  cef_v8value_t* v = NewValue(kBool);
  V(v)->b = value != 0;
  return v;
}
PEER_EXPORT cef_v8value_t* CEF_CALLBACK cef_v8value_create_int(int32 value) {
  cef_v8value_t* v = NewValue(kInt);
  V(v)->i = value;
  return v;
}
PEER_EXPORT cef_v8value_t* CEF_CALLBACK cef_v8value_create_uint(uint32 value) {
  cef_v8value_t* v = NewValue(kUInt);
  V(v)->u = value;
  return v;
}
PEER_EXPORT cef_v8value_t* CEF_CALLBACK cef_v8value_create_double(double value) {
  cef_v8value_t* v = NewValue(kDouble);
  V(v)->d = value;
  return v;
}
PEER_EXPORT cef_v8value_t* CEF_CALLBACK cef_v8value_create_string(const cef_string_t* value) {
  return NewString(Wide(value));
}
PEER_EXPORT cef_v8value_t* CEF_CALLBACK cef_v8value_create_object(cef_v8accessor_t* accessor) {
  Drop(accessor);
  return NewValue(kObject);
}
PEER_EXPORT cef_v8value_t* CEF_CALLBACK cef_v8value_create_array(int length) {
  cef_v8value_t* v = NewValue(kArray);
  for (int k = 0; k < length; ++k) V(v)->elements.push_back(NewValue(kUndefined));
  return v;
}
// Keeps the handler's reference for the function's life.
PEER_EXPORT cef_v8value_t* CEF_CALLBACK cef_v8value_create_function(const cef_string_t* name,
                                                                    cef_v8handler_t* handler) {
  if (handler == nullptr) return nullptr;
  cef_v8value_t* v = NewValue(kFunction);
  V(v)->s = Wide(name);
  V(v)->handler = handler;
  return v;
}

// ---- Test controls.

// A context of the peer with a global object of its own; `size` ends its structure early
// (0: complete).
PEER_EXPORT cef_v8context_t* CEF_CALLBACK peer_v8_new_context(int tag, size_t size) {
  return NewContext(tag, size ? size : sizeof(cef_v8context_t));
}

// A value of the peer of the given kind (an object for any other), whose structure ends at
// `size` (0: complete); strings hold `text`.
PEER_EXPORT cef_v8value_t* CEF_CALLBACK peer_v8_new_value(int kind, const wchar_t* text,
                                                          size_t size) {
  cef_v8value_t* v = NewValue(kind == kString || kind == kFunction ? static_cast<Kind>(kind)
                                                                   : kObject,
                              size ? size : sizeof(cef_v8value_t));
  V(v)->s = text ? text : L"";
  return v;
}

// Calls the handler of a function value (of either side) as script would, with `this` a new
// object and the arguments 7, "\u00E4\u4E2D\U0001F600" and true. With `preset` the value slot
// goes in holding a string "vorher" (the peer keeps its own reference to it); otherwise null.
// Logs what came back.
PEER_EXPORT void CEF_CALLBACK peer_v8_invoke(cef_v8value_t* fn, int preset) {
  cef_v8handler_t* handler = fn->get_function_handler(fn);
  const std::wstring name = TakeUserFree(fn->get_function_name(fn));
  Drop(fn);
  if (handler == nullptr) {
    Log("invoke: no handler");
    return;
  }
  cef_v8value_t* args[3] = {cef_v8value_create_int(7),
                            NewString(L"\u00E4\u4E2D\U0001F600"), cef_v8value_create_bool(1)};
  cef_v8value_t* before = preset ? NewString(L"vorher") : nullptr;
  cef_v8value_t* retval = before;
  if (before != nullptr) before->base.add_ref(&before->base);  // for the callee
  cef_string_t thrown = {nullptr, 0, nullptr};
  const cef_string_t n = View(name);
  const int handled =
      handler->execute(handler, &n, NewValue(kObject), 3, args, &retval, &thrown);
  std::string line = "invoke handled=" + Num(handled) + " retval=";
  if (before != nullptr && retval == before) {
    line += "unchanged";
  } else {
    line += Describe(retval);
    Drop(retval);
  }
  line += " exception=" + Utf8(Wide(&thrown)) +
          (thrown.str && !PeerMade(&thrown) ? " (not the peer's string)" : "");
  cef_string_utf16_clear(&thrown);
  Log(line);
  if (before != nullptr) {
    Log(std::string("preset value alive, only the peer's reference: ") +
        (before->base.has_one_ref(&before->base) ? "yes" : "no"));
    Drop(before);
  }
  Drop(handler);
}

// Calls a context of the other side from C: is_valid, get_global, is_same with itself, and
// eval of `code` with empty slots; reads an exception's members. Logs what it saw.
PEER_EXPORT void CEF_CALLBACK peer_v8_call_context(cef_v8context_t* context,
                                                   const wchar_t* code) {
  Log("is_valid=" + Num(context->is_valid(context)));
  cef_v8value_t* global = context->get_global(context);
  Log("global=" + Describe(global));
  Drop(global);
  context->base.add_ref(&context->base);
  Log("is_same itself=" + Num(context->is_same(context, context)));
  cef_v8value_t* retval = nullptr;
  cef_v8exception_t* exception = nullptr;
  const std::wstring c(code);
  const cef_string_t view = View(c);
  const int ok = context->eval(context, &view, &retval, &exception);
  std::string line = "eval=" + Num(ok) + " retval=" + Describe(retval);
  if (exception != nullptr) {
    line += " exception=" + Utf8(TakeUserFree(exception->get_message(exception))) + " line=" +
            Num(exception->get_line_number(exception)) + " source=" +
            Utf8(TakeUserFree(exception->get_source_line(exception))) + " resource=" +
            Utf8(TakeUserFree(exception->get_script_resource_name(exception))) + " columns=" +
            Num(exception->get_start_column(exception)) + "-" +
            Num(exception->get_end_column(exception));
  }
  Log(line);
  Drop(retval);
  Drop(exception);
  Drop(context);
}

// How many contexts are entered.
PEER_EXPORT int CEF_CALLBACK peer_v8_entered() { return static_cast<int>(gEntered.size()); }
