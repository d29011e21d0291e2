// The script runs' messages as the renderer receives them: name, mode, argument order, request
// id; the call text of page functions; nothing sent without a browser.
#include "tests/view_script/script_fixture.h"

using namespace view_test;
using namespace script_test;
using json = nlohmann::json;

namespace {

std::vector<zorv::VJSONValue> Args(std::initializer_list<const char*> jsons) {
  std::vector<zorv::VJSONValue> out;
  for (const char* j : jsons) out.push_back(std::string(j) == "undefined" ? zorv::VJSONValue() : Parse(j));
  return out;
}

// The "runJS" messages the renderer received from index `from` on, as their argument lists.
json RunMessagesFrom(int id, size_t from) {
  json out = json::array();
  json received = RendererReceived(id);
  for (size_t i = from; i < received.size(); ++i)
    if (received[i].value("name", "") == "runJS") out.push_back(received[i]["args"]);
  return out;
}

class WireTest : public ScriptTest {};

}  // namespace

// Each of the six operations sends one "runJS": mode, script (or call text), request id, in
// this order; the request id is empty for "Sync" and "Async" and goes as given otherwise.
TEST_F(WireTest, EachOperationSendsOneRunJSInTheTablesForm) {
  OpenView();
  XWebViewCEF* impl = fView->Impl();
  struct Case {
    const char* what;
    std::function<void()> call;
    json expected;
  };
  zorv::VJSONValue result;
  const Case cases[] = {
      {"RunJavaScriptAsync", [&] { impl->RunJavaScriptAsync(V("document.title")); },
       json::array({"Async", "document.title", ""})},
      {"RunJavaScriptWithResult", [&] { impl->RunJavaScriptWithResult(V("req-7"), V("1 + 1")); },
       json::array({"AsyncWithReturnValue", "1 + 1", "req-7"})},
      // Contents that look like the other argument do not change the order.
      {"RunJavaScriptWithResult, swapped-looking contents",
       [&] { impl->RunJavaScriptWithResult(V("answer"), V("Sync")); },
       json::array({"AsyncWithReturnValue", "Sync", "answer"})},
      {"CallFunctionAsync", [&] { impl->CallFunctionAsync(V("f"), {}); },
       json::array({"Async", "f()", ""})},
      {"CallFunctionWithResult",
       [&] { impl->CallFunctionWithResult(V("r2"), V("echo"), Args({"1", "\"a\\\"b\\n\""})); },
       json::array({"AsyncWithReturnValue", "echo(1,\"a\\\"b\\n\")", "r2"})},
      {"RunJavaScriptSync", [&] { impl->RunJavaScriptSync(V("answer"), &result); },
       json::array({"Sync", "answer", ""})},
      {"CallFunctionSync", [&] { impl->CallFunctionSync(V("echo"), Args({"true", "null"}), &result); },
       json::array({"Sync", "echo(true,null)", ""})},
  };
  Worker worker;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t from = RendererReceived(fId).size();
    ASSERT_TRUE(worker.Run(c.call));
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    EXPECT_EQ(RunMessagesFrom(fId, from), json::array({c.expected}));
  }
  // Every one was sent by the component to the renderer, from the calling task.
  for (const cefsim::Entry& e : Calls("CefBrowser::SendProcessMessage", fId)) {
    if (e.args["message"].value("name", "") != "runJS") continue;
    EXPECT_EQ(e.args.value("target", -1), static_cast<int>(PID_RENDERER));
    EXPECT_EQ(e.thread_id, worker.ThreadId());
  }
}

// The call text: the name as given, "(", each argument's compact JSON text joined by ",", ")".
TEST_F(WireTest, CallTextJoinsTheArgumentsJsonTextsWithNothingBetween) {
  TestView view(fHost, false);
  struct Case {
    const char* name;
    std::vector<zorv::VJSONValue> args;
    const char* expected;
  };
  const Case cases[] = {
      {"f", {}, "f()"},
      {"f", Args({"1"}), "f(1)"},
      {"obj.method", Args({"1", "\"two\""}), "obj.method(1,\"two\")"},
      {"f", Args({"\"quote\\\" back\\\\ nl\\n tab\\t\""}), "f(\"quote\\\" back\\\\ nl\\n tab\\t\")"},
      {"f", Args({"\"Zo\u00eb \u2713\""}), "f(\"Zo\u00eb \u2713\")"},
      {"f", Args({"{\"a\":[1,2.5,{}]}", "null", "false"}), "f({\"a\":[1,2.5,{}]},null,false)"},
      {"f", Args({"undefined"}), "f(undefined)"},
      // The name is neither validated nor escaped.
      {" not a name\"", Args({"[]"}), " not a name\"([])"},
      {"", {}, "()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    zorv::VString out("left over");
    view.Impl()->BuildFunctionCallScript(out, V(c.name), c.args);
    EXPECT_EQ(Text(out), c.expected);
  }
}

// Without a browser nothing is sent: the asynchronous operations do nothing, the synchronous
// ones come back at once with the result as it was.
TEST_F(WireTest, WithoutABrowserNothingIsSentAndNothingWaits) {
  Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
  TestView view(fHost);
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  const size_t mark = JournalMark();
  XWebViewCEF* impl = view.Impl();
  zorv::VJSONValue result = Parse("\"as passed\"");
  const long long ms = ElapsedMs([&] {
    impl->RunJavaScriptAsync(V("1"));
    impl->RunJavaScriptWithResult(V("id"), V("1"));
    impl->CallFunctionAsync(V("f"), {});
    impl->CallFunctionWithResult(V("id"), V("f"), {});
    impl->RunJavaScriptSync(V("1"), &result);
    impl->CallFunctionSync(V("f"), {}, &result);
    impl->RunJavaScriptSync(V("1"), nullptr);
  });
  EXPECT_LT(ms, 1000);
  EXPECT_EQ(Json(result), "\"as passed\"");
  EXPECT_TRUE(Calls("CefBrowser::SendProcessMessage", -1, mark).empty());
  EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), fTimeOutsBefore);
  view.Dispose();
}
