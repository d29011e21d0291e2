// Script contexts, values, exceptions and native functions across the C interface, against the
// peer's script values (peer_v8.cpp): a handler of ours called from C with its arguments and
// its value slot, values of the peer behind our wrappers, eval's out-parameters both ways, the
// library's creators and current context, the render process handler handing a context on, and
// members missing from the peer's structures. Every test ends with nothing alive on either side.
#include <cstddef>
#include <string>
#include <vector>

#include "binding/app.h"
#include "binding/v8.h"
#include "binding_support.h"
#include "lib_test_support.h"
#include "peer_v8.h"

namespace {

using namespace binding_test;

using V8Test = LibBound;

const wchar_t kResult[] = L"r\u00E9sultat \u00FC\u4E2D";
const wchar_t kThrown[] = L"Fehler \u00FC\u4E2D";

// A value as both sides describe it (the peer's Describe writes the same).
std::string Desc(const CefRefPtr<CefV8Value>& v) {
  if (!v) return "none";
  if (v->IsUndefined()) return "undefined";
  if (v->IsNull()) return "null";
  if (v->IsBool()) return std::string("bool:") + (v->GetBoolValue() ? "true" : "false");
  if (v->IsInt()) return "int:" + N(v->GetIntValue());
  if (v->IsUInt()) return "uint:" + N(v->GetUIntValue());
  if (v->IsDouble()) return "double:" + std::to_string(v->GetDoubleValue());
  if (v->IsString()) return "string:" + U8(v->GetStringValue());
  if (v->IsFunction()) return "function:" + U8(v->GetFunctionName());
  if (v->IsArray()) return "array[" + N(v->GetArrayLength()) + "]";
  if (v->IsObject()) return "object";
  return "?";
}

// A string value of ours (as the simulated engine's values will be).
class OurValue : public CefV8Value {
 public:
  explicit OurValue(const std::wstring& text) : text_(text) {}
  bool IsValid() override { return true; }
  bool IsUndefined() override { return false; }
  bool IsNull() override { return false; }
  bool IsBool() override { return false; }
  bool IsInt() override { return false; }
  bool IsUInt() override { return false; }
  bool IsDouble() override { return false; }
  bool IsDate() override { return false; }
  bool IsString() override { return true; }
  bool IsObject() override { return false; }
  bool IsArray() override { return false; }
  bool IsFunction() override { return false; }
  bool IsSame(CefRefPtr<CefV8Value> that) override { return that.get() == this; }
  bool GetBoolValue() override { return false; }
  int32 GetIntValue() override { return 0; }
  uint32 GetUIntValue() override { return 0; }
  double GetDoubleValue() override { return 0; }
  CefString GetStringValue() override { return text_; }
  bool HasException() override { return false; }
  CefRefPtr<CefV8Exception> GetException() override { return nullptr; }
  bool ClearException() override { return false; }
  bool HasValue(const CefString&) override { return false; }
  bool HasValue(int) override { return false; }
  CefRefPtr<CefV8Value> GetValue(const CefString&) override { return nullptr; }
  CefRefPtr<CefV8Value> GetValue(int) override { return nullptr; }
  bool SetValue(const CefString&, CefRefPtr<CefV8Value>, PropertyAttribute) override {
    return false;
  }
  bool SetValue(int, CefRefPtr<CefV8Value>) override { return false; }
  bool GetKeys(std::vector<CefString>& keys) override {
    keys.clear();
    return false;
  }
  int GetArrayLength() override { return 0; }
  CefString GetFunctionName() override { return CefString(); }
  CefRefPtr<CefV8Value> ExecuteFunction(CefRefPtr<CefV8Value>, const CefV8ValueList&) override {
    return nullptr;
  }
  CefRefPtr<CefV8Value> ExecuteFunctionWithContext(CefRefPtr<CefV8Context>,
                                                   CefRefPtr<CefV8Value>,
                                                   const CefV8ValueList&) override {
    return nullptr;
  }

 private:
  std::wstring text_;
  Alive alive_;
  IMPLEMENT_REFCOUNTING(OurValue);
};

class OurException : public CefV8Exception {
 public:
  CefString GetMessage() override { return L"Ausnahme \u00E4\u4E2D"; }
  CefString GetSourceLine() override { return L"throw '\u00FC';"; }
  CefString GetScriptResourceName() override { return L"http://ours.test/\u00F6.js"; }
  int GetLineNumber() override { return 7; }
  int GetStartPosition() override { return 1; }
  int GetEndPosition() override { return 2; }
  int GetStartColumn() override { return 5; }
  int GetEndColumn() override { return 6; }

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(OurException);
};

// A native function of ours: records each call and answers by its mode.
class RecordingHandler : public CefV8Handler {
 public:
  enum Mode { kString, kOurs, kThrow, kLeave, kClear };
  explicit RecordingHandler(Mode mode) : mode_(mode) {}
  bool Execute(const CefString& name, CefRefPtr<CefV8Value> object,
               const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval,
               CefString& exception) override {
    std::string line = U8(name) + " this=" + Desc(object) + " args=";
    for (size_t k = 0; k < arguments.size(); ++k) line += (k ? "," : "") + Desc(arguments[k]);
    Record(line + " retval in=" + Desc(retval));
    received = arguments;
    switch (mode_) {
      case kString: retval = CefV8Value::CreateString(kResult); break;
      case kOurs: retval = new OurValue(L"unser \u00F6"); break;
      case kThrow: exception = kThrown; break;
      case kLeave: break;
      case kClear: retval = nullptr; break;
    }
    return true;
  }
  CefV8ValueList received;

 private:
  Mode mode_;
  Alive alive_;
  IMPLEMENT_REFCOUNTING(RecordingHandler);
};

// A context of ours: eval answers by the code ("peer": a value of the peer, "ours": a value of
// ours, "throw": an exception of ours, anything else: no value).
class OurContext : public CefV8Context {
 public:
  bool IsValid() override { return true; }
  CefRefPtr<CefBrowser> GetBrowser() override { return nullptr; }
  CefRefPtr<CefFrame> GetFrame() override { return nullptr; }
  CefRefPtr<CefV8Value> GetGlobal() override { return new OurValue(L"global"); }
  bool Enter() override { return true; }
  bool Exit() override { return true; }
  bool IsSame(CefRefPtr<CefV8Context> that) override { return that.get() == this; }
  bool Eval(const CefString& code, CefRefPtr<CefV8Value>& retval,
            CefRefPtr<CefV8Exception>& exception) override {
    Record("Eval " + U8(code) + " retval in=" + Desc(retval) +
           " exception in=" + (exception ? "set" : "none"));
    if (code == "throw") {
      exception = new OurException();
      return false;
    }
    if (code == "peer") retval = CefV8Value::CreateString(kResult);
    if (code == "ours") retval = new OurValue(L"unser");
    return true;
  }

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(OurContext);
};

CefRefPtr<CefV8Context> PeerContext(int tag, size_t size = 0) {
  return cefbind::ToCpp<CefV8Context>(PeerFn<PeerV8NewContextFn>("peer_v8_new_context")(tag, size));
}
CefRefPtr<CefV8Value> PeerValue(int kind, const wchar_t* text, size_t size) {
  return cefbind::ToCpp<CefV8Value>(
      PeerFn<PeerV8NewValueFn>("peer_v8_new_value")(kind, text, size));
}

TEST_F(V8Test, OurHandlerCalledFromCGetsItsArgumentsAndHandsBackItsValueOrItsException) {
  const struct {
    RecordingHandler::Mode mode;
    int preset;
    std::vector<std::string> peer;
  } cases[] = {
      {RecordingHandler::kString, 0,
       {"invoke handled=1 retval=string:r\u00E9sultat \u00FC\u4E2D exception="}},
      // A value of ours goes out behind a structure, which the peer releases.
      {RecordingHandler::kOurs, 0, {"invoke handled=1 retval=string:unser \u00F6 exception="}},
      // The exception text is written with the peer's own allocator.
      {RecordingHandler::kThrow, 0, {"invoke handled=1 retval=none exception=Fehler \u00FC\u4E2D"}},
      // What went in is taken over; left alone, the slot comes back as it went in.
      {RecordingHandler::kLeave, 1,
       {"invoke handled=1 retval=unchanged exception=",
        "preset value alive, only the peer's reference: yes"}},
      {RecordingHandler::kClear, 1,
       {"invoke handled=1 retval=none exception=",
        "preset value alive, only the peer's reference: yes"}},
      {RecordingHandler::kString, 1,
       {"invoke handled=1 retval=string:r\u00E9sultat \u00FC\u4E2D exception=",
        "preset value alive, only the peer's reference: yes"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " preset " << c.preset);
    CefRefPtr<RecordingHandler> handler(new RecordingHandler(c.mode));
    CefRefPtr<CefV8Value> fn = CefV8Value::CreateFunction(L"f\u00FCnf", handler.get());
    ASSERT_TRUE(fn);
    EXPECT_TRUE(fn->IsFunction());
    EXPECT_EQ(fn->GetFunctionName().ToWString(), L"f\u00FCnf");
    EXPECT_FALSE(handler->HasOneRef());  // the function keeps it
    PeerFn<PeerV8InvokeFn>("peer_v8_invoke")(cefbind::ToC(fn), c.preset);
    EXPECT_EQ(Calls(), std::vector<std::string>{
                           "f\u00FCnf this=object args=int:7,string:\u00E4\u4E2D\U0001F600,"
                           "bool:true retval in=" +
                           std::string(c.preset ? "string:vorher" : "none")});
    EXPECT_EQ(PeerLog(), c.peer);
    // The arguments stay usable after the call, through the references the handler kept.
    ASSERT_EQ(handler->received.size(), 3u);
    EXPECT_EQ(handler->received[1]->GetStringValue().ToWString(), L"\u00E4\u4E2D\U0001F600");
    handler->received.clear();
    fn = nullptr;
    EXPECT_TRUE(handler->HasOneRef());
    EXPECT_EQ(PeerLibLive("v8value"), 0);
  }
}

TEST_F(V8Test, ExecuteFunctionCarriesArgumentsOfBothSidesToTheHandlerAndItsAnswerBack) {
  CefRefPtr<RecordingHandler> handler(new RecordingHandler(RecordingHandler::kString));
  CefRefPtr<CefV8Value> fn = CefV8Value::CreateFunction(L"call", handler.get());
  CefRefPtr<OurValue> ours(new OurValue(L"\u00E4 ours"));
  CefRefPtr<CefV8Value> result =
      fn->ExecuteFunction(nullptr, {CefV8Value::CreateInt(-3), ours.get()});
  EXPECT_EQ(Desc(result), "string:r\u00E9sultat \u00FC\u4E2D");
  EXPECT_EQ(PeerLog(), std::vector<std::string>{"execute call this=none args=int:-3,string:\u00E4 ours"});
  EXPECT_EQ(Calls(), std::vector<std::string>{
                         "call this=undefined args=int:-3,string:\u00E4 ours retval in=none"});
  // Our own value came back to us through the peer as itself, not as a wrapper of a wrapper.
  ASSERT_EQ(handler->received.size(), 2u);
  EXPECT_EQ(handler->received[1].get(), static_cast<CefV8Value*>(ours.get()));
  handler->received.clear();
  EXPECT_TRUE(ours->HasOneRef());

  // In a given context, with `this` given.
  CefRefPtr<CefV8Context> context = PeerContext(1);
  result = fn->ExecuteFunctionWithContext(context, CefV8Value::CreateObject(), {});
  EXPECT_EQ(Desc(result), "string:r\u00E9sultat \u00FC\u4E2D");
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{"in context given", "execute call this=object args="}));
  EXPECT_EQ(Calls(), std::vector<std::string>{"call this=object args= retval in=none"});
  handler->received.clear();

  // A handler that throws: no value, and the function value holds the exception.
  CefRefPtr<RecordingHandler> thrower(new RecordingHandler(RecordingHandler::kThrow));
  CefRefPtr<CefV8Value> failing = CefV8Value::CreateFunction(L"fails", thrower.get());
  EXPECT_FALSE(failing->ExecuteFunction(nullptr, {CefV8Value::CreateBool(false)}));
  Calls();
  PeerLog();
  thrower->received.clear();
  ASSERT_TRUE(failing->HasException());
  CefRefPtr<CefV8Exception> e = failing->GetException();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetMessage().ToWString(), kThrown);
  EXPECT_EQ(e->GetLineNumber(), 1);
  EXPECT_EQ(e->GetScriptResourceName().ToWString(), L"http://script.test/\u00E9.js");
  EXPECT_TRUE(failing->ClearException());
  EXPECT_FALSE(failing->HasException());
}

TEST_F(V8Test, ValuesOfThePeerBehindOurWrappersAnswerTypesMembersAndIdentity) {
  const struct {
    CefRefPtr<CefV8Value> value;
    const char* desc;
  } kinds[] = {
      {CefV8Value::CreateUndefined(), "undefined"},
      {CefV8Value::CreateNull(), "null"},
      {CefV8Value::CreateBool(true), "bool:true"},
      {CefV8Value::CreateInt(-2147483647 - 1), "int:-2147483648"},
      {CefV8Value::CreateUInt(4294967295u), "uint:4294967295"},
      {CefV8Value::CreateDouble(0.25), "double:0.250000"},
      {CefV8Value::CreateString(L"\u00DF\u4E2D\U0001F600"), "string:\u00DF\u4E2D\U0001F600"},
      {CefV8Value::CreateString(L""), "string:"},
      {CefV8Value::CreateObject(), "object"},
      {CefV8Value::CreateArray(2), "array[2]"},
  };
  for (const auto& k : kinds) {
    ASSERT_TRUE(k.value) << k.desc;
    EXPECT_EQ(Desc(k.value), k.desc);
    EXPECT_TRUE(k.value->IsValid());
  }

  CefRefPtr<CefV8Value> object = CefV8Value::CreateObject();
  EXPECT_TRUE(object->SetValue(L"schl\u00FCssel \u4E2D", CefV8Value::CreateString(L"wert \u00E9"),
                               V8_PROPERTY_ATTRIBUTE_READONLY));
  CefRefPtr<OurValue> ours(new OurValue(L"unser"));
  EXPECT_TRUE(object->SetValue(L"ours", ours.get(), V8_PROPERTY_ATTRIBUTE_DONTENUM));
  EXPECT_FALSE(object->SetValue(L"nothing", nullptr, V8_PROPERTY_ATTRIBUTE_NONE));
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                           "set schl\u00FCssel \u4E2D=string:wert \u00E9 attribute=1",
                           "set ours=string:unser attribute=2"}));
  EXPECT_TRUE(object->HasValue(L"schl\u00FCssel \u4E2D"));
  EXPECT_FALSE(object->HasValue(L"schlussel \u4E2D"));
  EXPECT_EQ(object->GetValue(L"schl\u00FCssel \u4E2D")->GetStringValue().ToWString(),
            L"wert \u00E9");
  EXPECT_FALSE(object->GetValue(L"missing"));
  // Our value comes back as itself.
  EXPECT_EQ(object->GetValue(L"ours").get(), static_cast<CefV8Value*>(ours.get()));
  std::vector<CefString> keys = {L"stale"};
  EXPECT_TRUE(object->GetKeys(keys));
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].ToWString(), L"schl\u00FCssel \u4E2D");
  EXPECT_EQ(keys[1].ToWString(), L"ours");

  // Identity goes by the peer's answer, not by our wrappers.
  CefRefPtr<CefV8Value> again = object->GetValue(L"schl\u00FCssel \u4E2D");
  CefRefPtr<CefV8Value> other = object->GetValue(L"schl\u00FCssel \u4E2D");
  EXPECT_NE(again.get(), other.get());
  EXPECT_TRUE(again->IsSame(other));
  EXPECT_FALSE(again->IsSame(object));
  EXPECT_FALSE(again->IsSame(nullptr));

  CefRefPtr<CefV8Value> array = CefV8Value::CreateArray(0);
  EXPECT_TRUE(array->SetValue(2, CefV8Value::CreateDouble(2.5)));
  EXPECT_TRUE(array->SetValue(0, ours.get()));
  EXPECT_FALSE(array->SetValue(-1, CefV8Value::CreateInt(1)));
  EXPECT_EQ(array->GetArrayLength(), 3);
  EXPECT_TRUE(array->HasValue(1));
  EXPECT_FALSE(array->HasValue(3));
  EXPECT_EQ(Desc(array->GetValue(1)), "undefined");
  EXPECT_DOUBLE_EQ(array->GetValue(2)->GetDoubleValue(), 2.5);
  EXPECT_EQ(array->GetValue(0).get(), static_cast<CefV8Value*>(ours.get()));
  array = nullptr;
  object = nullptr;
  EXPECT_TRUE(ours->HasOneRef());
}

TEST_F(V8Test, EvalInTheirContextSetsTheValueOrTheExceptionAndKeepsWhatWentInAlive) {
  CefRefPtr<CefV8Context> context = PeerContext(4);
  ASSERT_TRUE(context);
  EXPECT_TRUE(context->IsValid());

  CefRefPtr<CefV8Value> value;
  CefRefPtr<CefV8Exception> exception;
  EXPECT_TRUE(context->Eval(L"value:\u00E9valu\u00E9 \u4E2D", value, exception));
  EXPECT_EQ(Desc(value), "string:\u00E9valu\u00E9 \u4E2D");
  EXPECT_FALSE(exception);

  // A value going in that the callee leaves alone comes back as the same object, alive.
  CefRefPtr<OurValue> ours(new OurValue(L"vorher"));
  value = ours.get();
  EXPECT_TRUE(context->Eval(L"keep", value, exception));
  EXPECT_EQ(value.get(), static_cast<CefV8Value*>(ours.get()));
  // Replaced: ours is given up.
  EXPECT_TRUE(context->Eval(L"value:neu", value, exception));
  EXPECT_EQ(Desc(value), "string:neu");
  EXPECT_TRUE(ours->HasOneRef());
  // Cleared.
  EXPECT_TRUE(context->Eval(L"none", value, exception));
  EXPECT_FALSE(value);

  // Thrown: an exception of the peer, with its texts; an exception that went in is replaced.
  exception = new OurException();
  value = ours.get();
  EXPECT_FALSE(context->Eval(L"throw:B\u00F6se \u4E2D", value, exception));
  ASSERT_TRUE(exception);
  EXPECT_EQ(exception->GetMessage().ToWString(), L"B\u00F6se \u4E2D");
  EXPECT_EQ(exception->GetLineNumber(), 3);
  EXPECT_EQ(exception->GetSourceLine().ToWString(), L"throw 'q\u00FCelle';");
  EXPECT_EQ(exception->GetStartPosition(), 10);
  EXPECT_EQ(exception->GetEndPosition(), 20);
  EXPECT_EQ(exception->GetStartColumn(), 4);
  EXPECT_EQ(exception->GetEndColumn(), 9);
  EXPECT_EQ(value.get(), static_cast<CefV8Value*>(ours.get()));  // not touched
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                           "context 4 eval value:\u00E9valu\u00E9 \u4E2D retval in=none exception in=none",
                           "context 4 eval keep retval in=string:vorher exception in=none",
                           "context 4 eval value:neu retval in=string:vorher exception in=none",
                           "context 4 eval none retval in=string:neu exception in=none",
                           "context 4 eval throw:B\u00F6se \u4E2D retval in=string:vorher exception in=set"}));
  value = nullptr;
  EXPECT_TRUE(ours->HasOneRef());

  // The global object is one object of the peer, whichever wrapper reads it.
  EXPECT_TRUE(context->GetGlobal()->SetValue(L"x", CefV8Value::CreateInt(1),
                                             V8_PROPERTY_ATTRIBUTE_NONE));
  EXPECT_TRUE(context->GetGlobal()->IsSame(context->GetGlobal()));
  EXPECT_EQ(context->GetGlobal()->GetValue(L"x")->GetIntValue(), 1);
  PeerLog();
  EXPECT_FALSE(context->GetBrowser());
  EXPECT_FALSE(context->GetFrame());
}

TEST_F(V8Test, OurContextCalledFromCHandsOutItsValueOrItsExceptionWithThePeersStrings) {
  const struct {
    const wchar_t* code;
    const char* peer;
  } cases[] = {
      {L"peer", "eval=1 retval=string:r\u00E9sultat \u00FC\u4E2D"},
      {L"ours", "eval=1 retval=string:unser"},
      {L"nothing", "eval=1 retval=none"},
      {L"throw",
       "eval=0 retval=none exception=Ausnahme \u00E4\u4E2D line=7 source=throw '\u00FC'; "
       "resource=http://ours.test/\u00F6.js columns=5-6"},
  };
  for (const auto& c : cases) {
    CefRefPtr<OurContext> context(new OurContext());
    PeerFn<PeerV8CallContextFn>("peer_v8_call_context")(
        cefbind::ToC(CefRefPtr<CefV8Context>(context.get())), c.code);
    EXPECT_EQ(PeerLog(), (std::vector<std::string>{"is_valid=1", "global=string:global",
                                                   "is_same itself=1", c.peer}));
    EXPECT_EQ(Calls(), std::vector<std::string>{"Eval " + CefString(c.code).ToString() +
                                                " retval in=none exception in=none"});
    EXPECT_TRUE(context->HasOneRef());
    EXPECT_EQ(PeerLive("string"), 0);  // every text handed out was the peer's to free
  }
}

TEST_F(V8Test, TheCurrentContextIsTheOneTheLibraryEntered) {
  EXPECT_FALSE(CefV8Context::InContext());
  EXPECT_FALSE(CefV8Context::GetCurrentContext());
  EXPECT_FALSE(CefV8Context::GetEnteredContext());
  CefRefPtr<CefV8Context> outer = PeerContext(1), inner = PeerContext(2);
  ASSERT_TRUE(outer->Enter());
  ASSERT_TRUE(inner->Enter());
  EXPECT_TRUE(CefV8Context::InContext());
  EXPECT_TRUE(CefV8Context::GetCurrentContext()->IsSame(inner));
  EXPECT_TRUE(CefV8Context::GetEnteredContext()->IsSame(outer));
  EXPECT_FALSE(CefV8Context::GetCurrentContext()->IsSame(outer));
  EXPECT_FALSE(outer->Exit());  // not the innermost
  EXPECT_TRUE(inner->Exit());
  EXPECT_TRUE(outer->Exit());
  EXPECT_FALSE(CefV8Context::InContext());
  EXPECT_EQ(PeerFn<PeerV8EnteredFn>("peer_v8_entered")(), 0);
}

// A render process handler that puts a function of ours on each new context's global object,
// as the renderer's bridge does.
class InstallingHandler : public CefRenderProcessHandler {
 public:
  void OnContextCreated(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                        CefRefPtr<CefV8Context> context) override {
    function = new RecordingHandler(RecordingHandler::kString);
    CefRefPtr<CefV8Value> fn = CefV8Value::CreateFunction(L"JSBridgeKz_query", function.get());
    Record(std::string("installed=") +
           (context->GetGlobal()->SetValue(
                L"JSBridgeKz_query", fn,
                static_cast<CefV8Value::PropertyAttribute>(V8_PROPERTY_ATTRIBUTE_READONLY |
                                                           V8_PROPERTY_ATTRIBUTE_DONTDELETE))
                ? "yes"
                : "no"));
  }
  void OnContextReleased(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                         CefRefPtr<CefV8Context> context) override {
    Record(std::string("released, global has it=") +
           (context->GetGlobal()->HasValue(L"JSBridgeKz_query") ? "yes" : "no"));
  }
  CefRefPtr<RecordingHandler> function;

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(InstallingHandler);
};

TEST_F(V8Test, TheRenderProcessHandlerHandsTheContextOnAndTheFunctionWorksInIt) {
  CefRefPtr<InstallingHandler> ours(new InstallingHandler());
  CefRefPtr<CefRenderProcessHandler> theirs = Mirror<CefRenderProcessHandler>(ours.get());
  CefRefPtr<CefV8Context> context = PeerContext(9);
  theirs->OnContextCreated(nullptr, nullptr, context);
  EXPECT_EQ(Calls(), std::vector<std::string>{"installed=yes"});
  EXPECT_EQ(PeerLog(), std::vector<std::string>{
                           "set JSBridgeKz_query=function:JSBridgeKz_query attribute=5"});
  // Script of the page calls it.
  CefRefPtr<CefV8Value> fn = context->GetGlobal()->GetValue(L"JSBridgeKz_query");
  PeerFn<PeerV8InvokeFn>("peer_v8_invoke")(cefbind::ToC(fn), 0);
  fn = nullptr;
  EXPECT_EQ(PeerLog(), std::vector<std::string>{
                           "invoke handled=1 retval=string:r\u00E9sultat \u00FC\u4E2D exception="});
  ASSERT_EQ(Calls().size(), 1u);
  ours->function->received.clear();
  theirs->OnContextReleased(nullptr, nullptr, context);
  EXPECT_EQ(Calls(), std::vector<std::string>{"released, global has it=yes"});
  theirs = nullptr;
  context = nullptr;  // the global object goes, and with it the function and our handler
  EXPECT_TRUE(ours->function->HasOneRef());
}

TEST_F(V8Test, MembersPastTheSizeGiveDefaultsAndReleaseWhatWouldHaveGoneIn) {
  CefRefPtr<OurValue> ours(new OurValue(L"arg"));
  CefRefPtr<CefV8Value> short_string =
      PeerValue(kPeerV8String, L"text", offsetof(cef_v8value_t, get_string_value));
  EXPECT_TRUE(short_string->IsString());  // before the size
  EXPECT_TRUE(short_string->GetStringValue().empty());
  EXPECT_FALSE(short_string->HasException());
  EXPECT_FALSE(short_string->SetValue(L"k", ours.get(), V8_PROPERTY_ATTRIBUTE_NONE));
  EXPECT_FALSE(short_string->IsSame(ours.get()));
  std::vector<CefString> keys = {L"stale"};
  EXPECT_FALSE(short_string->GetKeys(keys));
  EXPECT_TRUE(keys.empty());

  CefRefPtr<CefV8Value> short_function =
      PeerValue(kPeerV8Function, L"f", offsetof(cef_v8value_t, execute_function));
  EXPECT_TRUE(short_function->IsFunction());
  EXPECT_FALSE(short_function->ExecuteFunction(nullptr, {ours.get()}));
  CefRefPtr<CefV8Value> shorter =
      PeerValue(kPeerV8Function, L"g", offsetof(cef_v8value_t, execute_function_with_context));
  EXPECT_FALSE(shorter->ExecuteFunctionWithContext(PeerContext(1), ours.get(), {ours.get()}));
  EXPECT_TRUE(ours->HasOneRef());

  CefRefPtr<CefV8Context> short_context = PeerContext(2, offsetof(cef_v8context_t, eval));
  CefRefPtr<CefV8Value> value = ours.get();
  CefRefPtr<CefV8Exception> exception;
  EXPECT_FALSE(short_context->Eval(L"value:x", value, exception));
  EXPECT_EQ(value.get(), static_cast<CefV8Value*>(ours.get()));
  EXPECT_FALSE(exception);
  EXPECT_TRUE(short_context->IsSame(short_context));  // before the size
  EXPECT_TRUE(PeerLog().empty());
  value = nullptr;
  EXPECT_TRUE(ours->HasOneRef());
}

}  // namespace
