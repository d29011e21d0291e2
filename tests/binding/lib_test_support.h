// Shared support of the tests of the library-side families: the fixture that checks that
// nothing is left alive on either side, the peer's call log as lines, and the peer's test
// controls by name.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "binding/translate.h"
#include "lib_fakes.h"
#include "peer_lib.h"
#include "peer_support.h"

namespace binding_test {

inline long PeerLibLive(const char* kind = "") {
  return PeerFn<PeerLibLiveFn>("peer_lib_live")(kind);
}

// The peer's log since the last take, one entry per line.
inline std::vector<std::string> PeerLog() {
  std::vector<std::string> lines;
  std::istringstream in(PeerFn<PeerLibTakeLogFn>("peer_lib_take_log")());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every test starts with empty logs and ends with nothing alive on either side: no wrapper of
// the binding, no record or string of the peer, no fake of ours.
class LibBound : public ::testing::Test {
 protected:
  void SetUp() override {
    PeerLog();
    Calls();
  }
  void TearDown() override {
    EXPECT_EQ(cefbind::LiveCppToC(), 0);
    EXPECT_EQ(cefbind::LiveCToCpp(), 0);
    EXPECT_EQ(PeerLibLive(), 0);
    EXPECT_EQ(PeerLive("string"), 0);
    EXPECT_EQ(FakesAlive().load(), 0);
  }
};

}  // namespace binding_test
