/*
 * Passes CEF's requests for work to the message pump and adds the missing start-up switches to the
 * command line. Both classes count references from 0, so the first CefRefPtr brings the count to 1
 * and the last Release deletes the object.
 */
#include "runtime/cef_app.h"

#include "include/cef_command_line.h"
#include "runtime/message_pump.h"

namespace {

// Appended to the browser process's command line, each only when absent, in this order.
const char* const kBrowserSwitches[] = {
    "disable-gpu",
    "disable-gpu-compositing",
    "enable-begin-frame-scheduling",
    "disable-gpu-shader-disk-cache",
};

}  // namespace

myCefBrowserProcessHandler::myCefBrowserProcessHandler()
    : pump_(new XWinMessageLoopPumpCEF()), ref_count_(0) {}

myCefBrowserProcessHandler::~myCefBrowserProcessHandler() {
  delete pump_;
  pump_ = nullptr;
}

// The pump only posts a message to its window, so the work runs later on that window's thread,
// even for a delay of 0.
void myCefBrowserProcessHandler::OnScheduleMessagePumpWork(int64 delay_ms) {
  if (pump_ != nullptr) {
    pump_->RequestWork(delay_ms);
  }
}

void myCefBrowserProcessHandler::AddRef() const { ref_count_.fetch_add(1); }

bool myCefBrowserProcessHandler::Release() const {
  // fetch_sub returns the count before the decrement: of two holders, the first sees 2, the second
  // sees 1 and deletes.
  if (ref_count_.fetch_sub(1) == 1) {
    delete this;
    return true;
  }
  return false;
}

bool myCefBrowserProcessHandler::HasOneRef() const { return ref_count_.load() == 1; }

myCefApp::myCefApp() : handler_(new myCefBrowserProcessHandler()), ref_count_(0) {}

// Drops one reference; the handler and its pump live on while CEF holds another.
myCefApp::~myCefApp() { handler_ = nullptr; }

void myCefApp::OnBeforeCommandLineProcessing(const CefString& /*process_type*/,
                                             CefRefPtr<CefCommandLine> command_line) {
  if (!command_line) {
    return;
  }
  for (const char* name : kBrowserSwitches) {
    const CefString sw(name);
    if (!command_line->HasSwitch(sw)) {
      command_line->AppendSwitch(sw);
    }
  }
}

CefRefPtr<CefBrowserProcessHandler> myCefApp::GetBrowserProcessHandler() { return handler_; }

void myCefApp::AddRef() const { ref_count_.fetch_add(1); }

bool myCefApp::Release() const {
  if (ref_count_.fetch_sub(1) == 1) {
    delete this;
    return true;
  }
  return false;
}

// A snapshot: another thread may change the count right after the load.
bool myCefApp::HasOneRef() const { return ref_count_.load() == 1; }
