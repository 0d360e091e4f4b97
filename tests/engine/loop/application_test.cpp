/*
 * Each address in a table is passed to Application::OpenURL, and both the returned flag and the
 * list of opened addresses must agree with the expected result. The scheme matches in any letter
 * case, while a space or newline, or a scheme with nothing after it, gets the address refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/application.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

class OpenUrlTest : public EngineFixture {};

TEST_F(OpenUrlTest, OpensOnlyWebAndStoreAddresses) {
  struct Case {
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/feedback?from=game", true},
      {"http://example.org/", true},
      {"HTTPS://example.org/", true},
      {"store://review/brindlefox", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"https:", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Clearing per case keeps the recorded count at 0 or 1.
    Application::ClearOpenedUrls();
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(Application::OpenedUrls().size(), c.opens ? 1u : 0u) << c.url;
  }
}

}  // namespace
