/*
 * Checks how the data folder is chosen from a flag, environment variables and the home folder, and
 * when it is created. ScopedEnv sets the environment for one case and restores it on leaving the
 * scope. DataFolder keeps its choice between calls, so the last test resets it before resolving
 * anew and again at the end.
 */
#include "engine/persist/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/clr/exceptions.h"
#include "temp_folder.h"

namespace engine {
namespace {

// Sets or clears a variable and puts the old value back.
class ScopedEnv {
 public:
  // A null value removes the variable, while "" sets it to empty; the cases below need both. The
  // old value is copied because the pointer from getenv may not survive setenv.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_.has_value()) ::setenv(name_, old_.value().c_str(), 1);
    else ::unsetenv(name_);
  }
  // A copy would restore the variable twice, possibly at the wrong moment.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderResolve, TakesTheFirstUsableSource) {
  const struct {
    const char* name;
    std::optional<std::string> flag;
    const char *dataDir, *xdg, *home;
    const char* expected;
  } cases[] = {
      {"flag beats everything", "rel/flag", "/env", "/xdg", "/home/u", "rel/flag"},
      {"data dir variable", std::nullopt, "/env/data", "/xdg", "/home/u", "/env/data"},
      {"empty data dir is unset", std::nullopt, "", "/xdg", "/home/u", "/xdg/brindlefox"},
      {"absolute XDG", std::nullopt, nullptr, "/xdg/", "/home/u", "/xdg/brindlefox"},
      {"relative XDG is ignored", std::nullopt, nullptr, "xdg", "/home/u", "/home/u/.local/share/brindlefox"},
      {"empty XDG is ignored", std::nullopt, nullptr, "", "/home/u/", "/home/u/.local/share/brindlefox"},
      {"home only", std::nullopt, nullptr, nullptr, "/home/u", "/home/u/.local/share/brindlefox"},
  };
  // The guards live for one pass, so no row sees the variables of the row before.
  for (const auto& c : cases) {
    ScopedEnv dataDir("BRINDLEFOX_DATA_DIR", c.dataDir);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(ResolveDataFolder(c.flag), c.expected) << c.name;
  }
}

TEST(DataFolderResolve, EmptyFlagIsRefused) {
  // An empty flag is an error, unlike an absent one, which falls through to the environment.
  EXPECT_THROW(ResolveDataFolder(std::string()), ArgumentException);
}

TEST(DataFolder, PathCreatesTheFolderOnFirstUse) {
  testing_support::TempFolder tmp;
  std::string set = tmp.File("set/here");
  DataFolder::Set(set);
  // Set only records the path; the first call to Path creates the folder and its parents.
  EXPECT_FALSE(std::filesystem::exists(set));
  EXPECT_EQ(DataFolder::Path(), set);
  EXPECT_TRUE(std::filesystem::is_directory(set));

  // Never set: resolved from the environment.
  DataFolder::ResetForTests();
  std::string fromEnv = tmp.File("from/env");
  ScopedEnv dataDir("BRINDLEFOX_DATA_DIR", fromEnv.c_str());
  EXPECT_EQ(DataFolder::Path(), fromEnv);
  EXPECT_TRUE(std::filesystem::is_directory(fromEnv));
  DataFolder::ResetForTests();
}

}  // namespace
}  // namespace engine
