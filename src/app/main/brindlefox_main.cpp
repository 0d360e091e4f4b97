/*
 * Parses the command line, then hands over to one mode whose return value becomes the exit status,
 * trying version, help, content check, headless run and terminal game in that order when flags are
 * combined.
 */
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/check_content.h"
#include "app/content_types.h"  // DefaultContentDir
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/terminal_runner.h"
#include "engine/loop/application.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  try {
    options = app::ParseOptions(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brindlefox: %s\n", e.what());
    return 2;
  }
  if (options.version) {
    std::printf("%s %s\n", engine::Application::productName(), engine::Application::version());
    return 0;
  }
  if (options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.checkContent) {
    // A folder given to the check itself wins over --content, and the default folder comes last.
    const std::string dir = options.checkContentDir.value_or(options.contentDir.value_or(app::DefaultContentDir()));
    return app::CheckContent(dir, std::cout);
  }
  if (options.headless) return app::RunHeadless(options, std::cout, std::cerr);
  // Without --headless nothing would play the script, so this ends with status 2, as a bad command
  // line does.
  if (options.inputFile) {
    std::fputs("brindlefox: --input feeds the headless runner only (add --headless)\n", stderr);
    return 2;
  }
  return app::RunTerminal(options);
}
