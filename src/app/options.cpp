#include "app/options.h"

#include <stdexcept>

namespace app {

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  auto value = [&](std::size_t& i, const std::string& flag) -> std::string {
    if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      const std::string v = value(i, a);
      std::size_t used = 0;
      double s = 0;
      try {
        s = std::stod(v, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != v.size() || !(s >= 0)) throw std::invalid_argument("--seconds needs a number of seconds, not '" + v + "'");
      o.seconds = s;
    } else if (a == "--content") {
      o.contentDir = value(i, a);
    } else if (a == "--data") {
      o.dataDir = value(i, a);
    } else if (a == "--input") {
      o.inputFile = value(i, a);
    } else if (a == "--check-content") {
      o.checkContent = true;
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkContentDir = args[++i];
    } else {
      throw std::invalid_argument("unknown argument '" + a + "' (see --help)");
    }
  }
  return o;
}

std::string HelpText() {
  return "usage: brindlefox [options]\n"
         "  --headless            run without a front end on the manual clock (60 frames a second)\n"
         "  --seconds N           stop after N seconds of game time\n"
         "  --content DIR         read content from DIR (default: the project's content/)\n"
         "  --data DIR            keep saved data in DIR (default: $XDG_DATA_HOME/brindlefox)\n"
         "  --input FILE          feed scripted input from FILE\n"
         "  --check-content [DIR] validate every content file and exit (1 when any is bad)\n"
         "  --help                show this text\n";
}

}  // namespace app
