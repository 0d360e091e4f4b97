#pragma once
// The bytes of a saved-file fixture under tests/fixtures/nrbf; a missing one fails the test.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

inline std::string NrbfFixture(const std::string& name) {
  std::ifstream in(std::string(BRINDLEFOX_SOURCE_DIR) + "/tests/fixtures/nrbf/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing fixture " << name;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
