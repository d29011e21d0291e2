// What the view and document tests share: views whose browser implementation is a
// RecordingWebViewImpl, and the toolbox started on the test's main thread.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/web_view.h"
#include "tests/core/recording_web_view_impl.h"

// While alive, views made get a RecordingWebViewImpl (or none, with failNext).
class RecordingImplScope {
 public:
  RecordingImplScope();
  ~RecordingImplScope();

  // The implementation of the view made last (null when its making failed).
  static RecordingWebViewImpl* last;
  // The next view gets no implementation, as when its allocation fails.
  static bool failNext;
  // Implementations made from now on also write into this journal.
  static std::vector<std::string>* journal;

 private:
  WebViewImplFactory fPrevious;
};

// A fixture with the recording factory in place and the focus cleared after each test.
class RecordingViewTest : public ::testing::Test {
 protected:
  void TearDown() override { zorv::IFocusable::sFocus = nullptr; }
  RecordingImplScope fScope;
};

std::string Join(const std::vector<std::string>& items);
