// GUI: the frame tree in a real window, the initialised state, parent windows, geometry hooks,
// focus, events and the window's input routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbox_env.h"

using namespace zorv;
using tbtest::App;
using tbtest::S;

namespace {

// Drives frames, focus, events and message routing against the live host window and compares what
// the frames were told. The recording view turns hook calls into short text lines, so a test can
// check their order as well as their values, and it copies fields out of events for checks made
// after the hook has returned. The tests share one host window and one static focus pointer. Views
// on the stack therefore leave the window's tree before they go out of scope, and tests that set
// the focus make sure it ends up null.
class RecordingView : public VView {
 public:
  RecordingView() : VView(static_cast<const VRect*>(nullptr)) {}
  // The base runs first, so the logged flag is the state as it stands once the base part of the
  // hook is done.
  void DoFinalizeInit() override {
    VView::DoFinalizeInit();
    log.push_back(std::string("finalize initialised=") + (IsInitialized() ? "1" : "0"));
  }
  void DoPrepareDispose() override {
    VView::DoPrepareDispose();
    log.push_back(std::string("dispose initialised=") + (IsInitialized() ? "1" : "0"));
  }
  void DoSizeChangedBy(double dw, double dh) override { log.push_back("size " + Num(dw) + " " + Num(dh)); }
  void DoPositionChangedBy(double dx, double dy) override { log.push_back("move " + Num(dx) + " " + Num(dy)); }
  void DoParentCoordsChangedBy(double dx, double dy, double dw, double dh, unsigned char f) override {
    VView::DoParentCoordsChangedBy(dx, dy, dw, dh, f);
    log.push_back("parent coords " + Num(dx) + " " + Num(dy) + " " + Num(dw) + " " + Num(dh));
  }
  // Parent windows go into a list of their own, which keeps the exact log comparisons free of
  // entries about the native parent.
  void DoParentHwndChanged(VViewRef parent) override {
    VView::DoParentHwndChanged(parent);
    parents.push_back(parent.GetHwnd());
  }
  void DoShow() override { log.push_back("show"); }
  void DoHide() override { log.push_back("hide"); }
  void DoMouseDown(const VMouseEvent& e, VPointOf<float>& where) override {
    log.push_back("mouse down " + Num(where.x) + " " + Num(where.y));
    const MSG* rec = e.GetNativeRecord();
    mouseMessage = rec ? rec->message : 0;
    mouseButton = e.GetButton();
  }
  // A native key event carries two consecutive records, so index 1 may be read whenever the
  // pointer is not null. An event made from text or a key code has no record, and both fields then
  // become 0.
  bool DoKeyDown(const VKeyEvent& e) override {
    const MSG* rec = e.GetNativeRecord();
    keyFirst = rec ? rec[0].message : 0;
    keySecond = rec ? rec[1].message : 0;
    keyCode = e.GetKeyCode();
    keyChar = e.GetFirstUniChar();
    log.push_back("key down");
    return true;
  }
  bool DoKeyUp(const VKeyEvent& e) override {
    keyUpKind = e.GetKind();
    return true;
  }
  void DoPutOnDuty() override { log.push_back("on duty"); }
  void DoPutOffDuty() override { log.push_back("off duty"); }

  // The %g format drops trailing zeros, so 300.0 is logged as "300" and the expected lines stay
  // short.
  static std::string Num(double v) {
    char b[32];
    snprintf(b, sizeof b, "%g", v);
    return b;
  }
  std::vector<std::string> log;
  std::vector<HWND> parents;
  UINT mouseMessage = 0;
  long mouseButton = 0;
  UINT keyFirst = 0, keySecond = 0;
  uint32_t keyCode = 0;
  UniChar keyChar = 0;
  OsType keyUpKind = 0;
};

using Log = std::vector<std::string>;

TEST(VFrameTest, InitialisedStateAroundFinalizeAndDispose) {
  RecordingView view;
  EXPECT_FALSE(view.IsInitialized());
  // Passing true also finalizes the view, which is why it is initialised right after this call.
  App().PlaceView(&view, VRect(10, 20, 300, 200), true);
  EXPECT_TRUE(view.IsInitialized());
  view.FinalizeInit();  // a second time: nothing
  view.PrepareDispose();
  EXPECT_FALSE(view.IsInitialized());
  view.PrepareDispose();  // not initialised: nothing
  // The view starts without a rectangle, so the first bounds arrive as full differences: the size
  // by 300 and 200, then the position by 10 and 20. The flag is already 1 inside the finalize hook
  // and still 1 inside the dispose hook; it drops to 0 only after that. The repeated calls add no
  // lines.
  Log expected = {"size 300 200", "move 10 20", "finalize initialised=1", "dispose initialised=1"};
  EXPECT_EQ(view.log, expected);
  // The view is on the stack and has to leave the window's tree before it is destroyed.
  view.SetParent(nullptr);
}

TEST(VFrameTest, ParentWindowIsARealWindowWithAClientArea) {
  RecordingView view;
  App().PlaceView(&view, VRect(0, 0, 200, 100), false);
  VViewRef parent = view.GetParentHwnd();
  ASSERT_FALSE(parent.IsNull());
  EXPECT_TRUE(IsWindow(parent.GetHwnd()));
  EXPECT_EQ(parent.GetHwnd(), App().GetHwnd());
  RECT rc;
  ASSERT_TRUE(GetClientRect(parent.GetHwnd(), &rc));
  EXPECT_GT(rc.right - rc.left, 0);
  EXPECT_GT(rc.bottom - rc.top, 0);
  ASSERT_NE(view.GetParentWindow(), nullptr);
  EXPECT_EQ(view.GetParentWindow()->GetWindowRef(), App().GetHwnd());
  EXPECT_EQ(view.GetParentHwndFrame(), App().GetContentFrame());
  // The content frame supplies the host window's handle without being a system view, so the cast
  // gives null here and succeeds in the next test.
  EXPECT_EQ(dynamic_cast<VSystemView*>(view.GetParentHwndFrame()), nullptr);
  // Placing the view reports the native parent exactly once.
  ASSERT_EQ(view.parents.size(), 1u);
  EXPECT_EQ(view.parents[0], App().GetHwnd());

  // Out of the tree: the native parent becomes null.
  view.SetParent(nullptr);
  EXPECT_TRUE(view.GetParentHwnd().IsNull());
  EXPECT_EQ(view.GetParentWindow(), nullptr);
  ASSERT_EQ(view.parents.size(), 2u);
  // Leaving the tree is reported as well, with a null window, so an override of this hook must
  // cope with a null handle.
  EXPECT_EQ(view.parents[1], nullptr);
}

TEST(VFrameTest, SystemViewOwnsAChildWindowThatBecomesTheParent) {
  // This one is made on the heap and deleted at the end of the test, after the view inside it has
  // been taken out.
  VSystemView* system = new VSystemView();
  App().PlaceView(system, VRect(5, 5, 400, 300), false);
  ASSERT_NE(system->GetHwnd(), nullptr);
  EXPECT_EQ(GetParent(system->GetHwnd()), App().GetHwnd());
  RecordingView view;
  view.SetParent(system);
  view.SetBounds(VRect(0, 0, 100, 100));
  EXPECT_EQ(view.GetParentHwnd().GetHwnd(), system->GetHwnd());
  // The nearest frame with a window of its own is the native parent, so the system view now hides
  // the content frame from the view. The enclosing top window stays the host's.
  EXPECT_EQ(view.GetParentHwndFrame(), system);
  EXPECT_NE(dynamic_cast<VSystemView*>(view.GetParentHwndFrame()), nullptr);
  EXPECT_TRUE(view.GetParentHwndFrame()->IsSystemView());
  EXPECT_EQ(view.GetParentWindow()->GetWindowRef(), App().GetHwnd());
  // Moving the system view out of the window parks its window.
  system->SetParent(nullptr);
  EXPECT_EQ(view.GetParentHwnd().GetHwnd(), system->GetHwnd()) << "the view still draws in the system view";
  // The child window survives outside the host window, so its handle stays valid for the view that
  // is still inside.
  EXPECT_NE(GetParent(system->GetHwnd()), App().GetHwnd());
  // The view lives on the stack, so it must be out of the system view before that is deleted.
  view.SetParent(nullptr);
  delete system;
}

TEST(VFrameTest, GeometryHooksAndGlobalToFrame) {
  VView outer{static_cast<const VRect*>(nullptr)};
  App().PlaceView(&outer, VRect(30, 40, 500, 400), false);
  RecordingView view;
  view.SetParent(&outer);
  view.SetBounds(VRect(10, 10, 100, 50));
  // Setting up the view has already logged its own size and move; only the changes below are to be
  // compared.
  view.log.clear();
  // The outer frame moves from 30 to 35 and widens from 500 to 510, which reaches the inner view
  // as 5 0 10 0. The view's bounds within its parent do not change, so it gets no size or move
  // line of its own.
  outer.SetBounds(VRect(35, 40, 510, 400));
  view.SizeBy(20, 0);
  view.MoveBy(0, -5);
  Log expected = {"parent coords 5 0 10 0", "size 20 0", "move 0 -5"};
  EXPECT_EQ(view.log, expected);

  // The view's origin is at (35+10, 40+5) in the window's client area.
  POINT origin = {45, 45};
  ClientToScreen(App().GetHwnd(), &origin);
  // A point 7 right of and 3 below the view's origin, in screen coordinates, must come out as (7,
  // 3) in the view's own.
  VPointOf<float> p(static_cast<float>(origin.x + 7), static_cast<float>(origin.y + 3));
  view.GlobalToFrame(p);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 3);
  // The point is converted in place, so the way back starts from the frame coordinates just
  // checked.
  view.FrameToGlobal(p);
  EXPECT_EQ(p.x, origin.x + 7);

  EXPECT_TRUE(view.IsEnabled());
  outer.SetEnabled(false);
  EXPECT_FALSE(view.IsEnabled()) << "a disabled frame above disables the view";
  outer.SetEnabled(true);
  view.Hide();
  view.Show();
  EXPECT_EQ(view.log.back(), "show");
  view.SetParent(nullptr);
  outer.SetParent(nullptr);
}

// Reports its own destruction through a flag of the caller, which must outlive the view.
class DisposalView : public VView {
 public:
  explicit DisposalView(bool* ioDestroyed) : VView(static_cast<const VRect*>(nullptr)), fDestroyed(ioDestroyed) {}
  ~DisposalView() override { *fDestroyed = true; }

 private:
  bool* fDestroyed;
};

// Each row deletes the same kind of view through a different base. That only works if every one of
// these bases has a virtual destructor, so that the whole object goes whichever pointer is used.
TEST(VFrameTest, DeletingAViewThroughAnyOfItsInterfacesDestroysAllOfIt) {
  struct Way {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers and fit in the
    // table.
    void (*destroy)(DisposalView*);
  } ways[] = {
      {"VObject", [](DisposalView* v) { delete static_cast<VObject*>(v); }},
      {"VFrame", [](DisposalView* v) { delete static_cast<VFrame*>(v); }},
      {"IFocusable", [](DisposalView* v) { delete static_cast<IFocusable*>(v); }},
      {"IAttachable", [](DisposalView* v) { delete static_cast<IAttachable*>(v); }},
      {"IDropable", [](DisposalView* v) { delete static_cast<IDropable*>(v); }},
      {"IStreamable", [](DisposalView* v) { delete static_cast<IStreamable*>(v); }},
      {"IDragSource", [](DisposalView* v) { delete static_cast<IDragSource*>(v); }},
  };
  // Other frames may already be in the window, so the count is compared with this starting value
  // and not with zero.
  long children = App().GetContentFrame()->CountChildren();
  for (const Way& w : ways) {
    tbtest::LiveCounts before;
    bool destroyed = false;
    DisposalView* view = new DisposalView(&destroyed);
    App().PlaceView(view, VRect(0, 0, 50, 50), false);
    // The view is deleted while it has the focus and is still in the tree, so its destruction has
    // to clear the static pointer and detach it from its parent.
    IFocusable::sFocus = view;
    w.destroy(view);
    EXPECT_TRUE(destroyed) << w.name;
    EXPECT_EQ(IFocusable::sFocus, nullptr) << w.name;
    EXPECT_EQ(App().GetContentFrame()->CountChildren(), children) << w.name << ": still in the window's tree";
    EXPECT_EQ(before.Differences(), "") << w.name;
  }
}

// A bare focus target that writes its name into a shared log. Being asked to focus is logged
// before the focus is taken, so the two steps can be told apart.
class Focusable : public IFocusable {
 public:
  explicit Focusable(std::vector<std::string>* ioLog, const char* inName) : fLog(ioLog), fName(inName) {}
  void DoPutOnDuty() override { fLog->push_back(fName + " on"); }
  void DoPutOffDuty() override { fLog->push_back(fName + " off"); }
  void DoFocus() override {
    fLog->push_back(fName + " focus");
    DoTakeFocus();
  }
  std::vector<std::string>* fLog;
  std::string fName;
};

TEST(IFocusableTest, TakingFocusAndFocusOnRestore) {
  Log log;
  // The focus is static and shared by all tests, so it is cleared to keep an "off" line of an
  // earlier holder out of the log.
  IFocusable::sFocus = nullptr;
  {
    Focusable a(&log, "a"), b(&log, "b"), web(&log, "web");
    a.DoTakeFocus();
    b.DoTakeFocus();
    b.DoTakeFocus();  // already focused: nothing
    EXPECT_EQ(IFocusable::sFocus, &b);
    // The system view gives focus back to the web view when it regains it.
    a.SetFocusOnRestore(&web);
    // Taking the focus runs in two stages. First b goes off and a comes on; then a passes the
    // focus to its stored target, which logs "web focus", puts a off and comes on itself. The
    // focus thus ends at web although a was asked.
    a.DoTakeFocus();
    EXPECT_EQ(IFocusable::sFocus, &web);
    Log expected = {"a on", "a off", "b on", "b off", "a on", "web focus", "a off", "web on"};
    EXPECT_EQ(log, expected);
    // The super focusable is stored and read back.
    web.SetSuperFocusable(&a);
    EXPECT_EQ(web.GetSuperFocusable(), &a);
  }
  // The block has ended, so web was destroyed while it held the focus; the pointer must not be
  // left at it.
  EXPECT_EQ(IFocusable::sFocus, nullptr) << "a destroyed focus leaves none";
}

TEST(VKeyEventTest, CreatorsAndModifierBits) {
  VKeyEvent* down = VKeyEvent::CreateTextEvent('kDnE', S(L"c"), S(L"c"), kKEY_MODIFIERS_SHORTCUT, false);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->GetNativeRecord(), nullptr);
  // The four letters are packed with the first in the highest byte: k, D, n, E are 6B, 44, 6E, 45.
  EXPECT_EQ(down->GetKind(), static_cast<OsType>(0x6B446E45));
  EXPECT_EQ(down->GetModifiers(), 0x10);
  EXPECT_EQ(down->GetFirstUniChar(), L'c');
  ASSERT_NE(down->GetTextWithoutModifiers(), nullptr);
  // Characters of a toolbox string are counted from 1.
  EXPECT_EQ(down->GetTextWithoutModifiers()->GetUniChar(1), L'c');
  // The key code comes from the text: 'c' gives 67, the code of the capital 'C', as Windows
  // numbers its letter keys.
  EXPECT_EQ(down->GetKeyCode(), 67u);
  EXPECT_EQ(down->GetRefCount(), 1);
  down->Release();
  VKeyEvent* del = VKeyEvent::CreateKeyCodeEvent('kUpE', 46, kKEY_MODIFIERS_NONE, false);
  EXPECT_EQ(del->GetKind(), static_cast<OsType>(0x6B557045));
  EXPECT_EQ(del->GetKeyCode(), 46u);
  EXPECT_EQ(del->GetFirstUniChar(), 0) << "no text";
  EXPECT_EQ(del->GetTextWithoutModifiers(), nullptr);
  EXPECT_EQ(del->GetModifiers(), 0);
  del->Release();
  // A key code and a text of its own, taken as given; no text without modifiers when none.
  VKeyEvent* both = VKeyEvent::CreateKeyEvent('kDnE', 0x31, S(L"!"), nullptr, 0x02, false);
  EXPECT_EQ(both->GetKeyCode(), 0x31u);
  EXPECT_EQ(both->GetFirstUniChar(), L'!');
  EXPECT_EQ(both->GetTextWithoutModifiers(), nullptr);
  EXPECT_EQ(both->GetModifiers(), 0x02);
  both->Release();
  const VString plain(S(L"1"));
  VKeyEvent* none = VKeyEvent::CreateKeyEvent('kUpE', 0, S(L"q"), &plain, 0, true);
  EXPECT_EQ(none->GetKeyCode(), 0u) << "not derived from the text";
  ASSERT_NE(none->GetTextWithoutModifiers(), nullptr);
  EXPECT_EQ(none->GetTextWithoutModifiers()->GetUniChar(1), L'1');
  EXPECT_TRUE(none->IsRepeat());
  none->Release();
  // The character message goes in first and the key-down second, the order in which the event
  // hands its records out.
  MSG ch = {nullptr, WM_CHAR, 'a', 0, 0, {0, 0}};
  MSG kd = {nullptr, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  VKeyEvent* native = VKeyEvent::CreateFromNativeRecord(ch, &kd);
  ASSERT_NE(native->GetNativeRecord(), nullptr);
  EXPECT_EQ(native->GetNativeRecord()[0].message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(native->GetNativeRecord()[1].message, static_cast<UINT>(WM_KEYDOWN));
  // The kind and the key code come from the key-down: the code is 'A' (65), not the 'a' (97) of
  // the character message.
  EXPECT_EQ(native->GetKind(), kKEY_DOWN_EVENT);
  EXPECT_EQ(native->GetKeyCode(), static_cast<uint32_t>('A'));
  native->Release();
}

TEST(VMouseEventTest, NativeAndSyntheticEvents) {
  VMouseEvent synthetic(VPointOf<float>(3, 4), 2, 3, kKEY_MODIFIER_SHIFT);
  EXPECT_EQ(synthetic.GetNativeRecord(), nullptr);
  EXPECT_EQ(synthetic.GetButton(), 2);
  EXPECT_EQ(synthetic.GetClickCount(), 3);
  EXPECT_EQ(synthetic.GetGlobalPos(), VPointOf<float>(3, 4));
  // A button message carries client coordinates, while the event reports screen coordinates, hence
  // the conversion of (10, 20) below.
  MSG m = {App().GetHwnd(), WM_RBUTTONDOWN, MK_CONTROL, MAKELPARAM(10, 20), 0, {0, 0}};
  VMouseEvent native(m);
  ASSERT_NE(native.GetNativeRecord(), nullptr);
  EXPECT_EQ(native.GetNativeRecord()->message, static_cast<UINT>(WM_RBUTTONDOWN));
  EXPECT_EQ(native.GetButton(), 2);
  EXPECT_EQ(native.GetClickCount(), 1);
  // Only the control bit is compared, so other bits in the modifiers do not matter here.
  EXPECT_EQ(native.GetModifiers() & kKEY_MODIFIER_CONTROL, kKEY_MODIFIER_CONTROL);
  POINT pt = {10, 20};
  ClientToScreen(App().GetHwnd(), &pt);
  EXPECT_EQ(native.GetGlobalPos(), VPointOf<float>(static_cast<float>(pt.x), static_cast<float>(pt.y)));
}

TEST(VMouseEventTest, ButtonAndClickCountOfNativeMessages) {
  struct Case {
    UINT message;
    long button;
    long clicks;
  } cases[] = {
      {WM_LBUTTONDOWN, 1, 1}, {WM_RBUTTONDOWN, 2, 1}, {WM_MBUTTONDOWN, 3, 1},
      {WM_LBUTTONDBLCLK, 1, 2}, {WM_RBUTTONDBLCLK, 2, 2}, {WM_LBUTTONUP, 1, 1},
  };
  // Buttons are numbered left 1, right 2, middle 3. A double-click message counts as 2 clicks, and
  // a release, like a plain press, as 1.
  for (const Case& c : cases) {
    MSG m = {App().GetHwnd(), c.message, 0, MAKELPARAM(1, 2), 0, {0, 0}};
    VMouseEvent e(m);
    EXPECT_EQ(e.GetButton(), c.button) << std::hex << c.message;
    EXPECT_EQ(e.GetClickCount(), c.clicks) << std::hex << c.message;
    EXPECT_EQ(e.GetNativeRecord()->message, c.message);
  }
}

TEST(VKeyEventTest, TheLastArgumentOfTheCreatorsIsTheRepeatFlag) {
  VKeyEvent* text = VKeyEvent::CreateTextEvent(kKEY_DOWN_EVENT, S(L"x"), S(L"x"), kKEY_MODIFIERS_NONE, true);
  VKeyEvent* code = VKeyEvent::CreateKeyCodeEvent(kKEY_DOWN_EVENT, 46, kKEY_MODIFIERS_NONE, false);
  EXPECT_TRUE(text->IsRepeat());
  EXPECT_FALSE(code->IsRepeat());
  text->Release();
  code->Release();
  // From a native key-down: bit 30 of lParam (the key was already down).
  MSG first = {nullptr, WM_KEYDOWN, VK_DELETE, 0x40000001, 0, {0, 0}};
  MSG again = {nullptr, WM_KEYDOWN, VK_DELETE, 0x00000001, 0, {0, 0}};
  VKeyEvent* repeated = VKeyEvent::CreateFromNativeRecord(first);
  VKeyEvent* fresh = VKeyEvent::CreateFromNativeRecord(again);
  // 0x40000001 has bit 30 set and counts as a repeat; 0x00000001 has only the repeat count of 1 in
  // its low bits and does not.
  EXPECT_TRUE(repeated->IsRepeat());
  EXPECT_FALSE(fresh->IsRepeat());
  EXPECT_EQ(fresh->GetNativeRecord()[1].message, 0u) << "a record of one message has the second zeroed";
  EXPECT_EQ(fresh->GetFirstUniChar(), 0);
  repeated->Release();
  fresh->Release();
}

TEST(VWindowTest, RoutesKeysToTheFocusAndClicksToTheFrameUnderThePoint) {
  RecordingView view;
  App().PlaceView(&view, VRect(50, 60, 200, 100), true);
  view.log.clear();
  // A button press in host-window client coordinates reaches the view in its coordinates.
  SendMessageW(App().GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 75));
  ASSERT_FALSE(view.log.empty());
  EXPECT_EQ(view.log.back(), "mouse down 10 15");
  EXPECT_EQ(view.mouseMessage, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(view.mouseButton, 1);
  // A key-down posted to the host window goes to the focused view, with its WM_CHAR first
  // (the character is posted too, so the record does not depend on the keyboard layout).
  IFocusable::sFocus = &view;
  // Posted, not sent, because the character is found as a message in the queue. Both are posted
  // before the loop runs, so the pair is complete when the key-down is taken out.
  PostMessageW(App().GetHwnd(), WM_KEYDOWN, 'A', 0x001E0001);
  PostMessageW(App().GetHwnd(), WM_CHAR, 'a', 0x001E0001);
  ASSERT_TRUE(App().PumpUntil([&]() { return view.keySecond != 0 || view.keyFirst != 0; }, 5000));
  EXPECT_EQ(view.keyCode, static_cast<uint32_t>('A'));
  EXPECT_EQ(view.keyFirst, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(view.keySecond, static_cast<UINT>(WM_KEYDOWN)) << "the key-down is the record that counts";
  EXPECT_EQ(view.keyChar, L'a');
  // A key-up goes to the focus as a key-up event.
  PostMessageW(App().GetHwnd(), WM_KEYUP, 'A', static_cast<LPARAM>(0xC01E0001));
  ASSERT_TRUE(App().PumpUntil([&]() { return view.keyUpKind != 0; }, 5000));
  EXPECT_EQ(view.keyUpKind, kKEY_UP_EVENT);
  // The focus is cleared and the view leaves the tree before it goes out of scope, so no later
  // message is routed to it.
  IFocusable::sFocus = nullptr;
  view.PrepareDispose();
  view.SetParent(nullptr);
}

}  // namespace
