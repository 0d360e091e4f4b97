#pragma once
// What kind of build runs: the shipped game is no development build; tests switch it on to reach the
// development-only paths.
namespace engine {

class Build {
 public:
  static bool isDebugBuild() { return debugBuild_; }
  static void set_isDebugBuild(bool value) { debugBuild_ = value; }

 private:
  inline static bool debugBuild_ = false;
};

}  // namespace engine
