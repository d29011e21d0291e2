// Binds the peer module once for the whole test process, before the first test.
#include <gtest/gtest.h>

#include <string>

#include "binding/library.h"
#include "peer_support.h"

namespace {

class PeerBinding : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string why;
    ASSERT_NE(binding_test::Peer(), nullptr);
    ASSERT_TRUE(cefbind::BindLibrary(binding_test::Peer(), cefbind::VersionCheck::kNone, &why))
        << why;
  }
};

const auto* const kPeerBinding = ::testing::AddGlobalTestEnvironment(new PeerBinding);

}  // namespace
