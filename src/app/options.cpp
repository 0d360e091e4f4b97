/*
 * Turns the command line into an Options value in two passes. Words first splits each --name=value
 * into two words and records in a parallel vector which words came from such a pair. ParseOptions
 * then walks the words with one index, which a flag moves forward itself when it takes a value. A
 * refusal is a thrown std::invalid_argument whose text is meant for the user. The rule that ties
 * --level to --scene is settled after the walk, so the order of those two flags does not matter.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include "engine/services/scripted_ad_provider.h"

namespace app {

namespace {

// "--name=value" as the two words "--name" "value", and "--" ends the options: the game takes no other
// arguments, so anything after it is refused by name.
std::vector<std::string> Words(const std::vector<std::string>& args, std::vector<bool>& joined) {
  // Each push to words has its push to joined, so the two share their indexes; only the flag's
  // half of a pair is marked true.
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      if (i + 1 < args.size()) throw std::invalid_argument("unexpected argument '" + args[i + 1] + "' after --");
      break;
    }
    const std::size_t eq = a.find('=');
    // The split is at the first '=', so --data=a=b gives --data and a=b. A word without the
    // leading dashes stays whole, whatever it contains.
    if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
      words.push_back(a.substr(0, eq));
      joined.push_back(true);
      words.push_back(a.substr(eq + 1));
      joined.push_back(false);
    } else {
      words.push_back(a);
      joined.push_back(false);
    }
  }
  return words;
}

}  // namespace

// A flag given twice takes its later value: --seed 1 --seed 2 runs with 2.
Options ParseOptions(const std::vector<std::string>& given) {
  Options o;
  std::vector<bool> joined;  // whether the word was written as --name=value
  const std::vector<std::string> args = Words(given, joined);
  // Moves the caller's index onto the value, so the loop's own step then goes past it. The next
  // word is taken whatever it looks like, which lets --seed -5 work. An empty value, as in
  // --data=, counts as present here and is left to the flag's own test.
  auto value = [&](std::size_t& i, const std::string& flag) -> std::string {
    if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A flag without a value given one with '=' is refused, not silently read as the next word.
    static const char* const kValued[] = {"--seconds", "--seed", "--scene", "--level", "--content",
                                          "--data",    "--input", "--ads",  "--check-content"};
    if (joined[i] && std::find(std::begin(kValued), std::end(kValued), a) == std::end(kValued))
      throw std::invalid_argument(a + " takes no value");
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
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
      // stod stops at the first character it cannot use, so 10s leaves used at 2 of 3 and is
      // refused. The negated comparison also catches a NaN, for which s < 0 would be false, and
      // infinity fails the upper limit.
      if (used != v.size() || !(s >= 0) || s > 86400.0)
        throw std::invalid_argument("--seconds needs a number of seconds from 0 to 86400, not '" + v + "'");
      o.seconds = s;
    } else if (a == "--seed") {
      const std::string v = value(i, a);
      int seed = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      // Both tests are needed: 7x parses without an error but ends before the last character,
      // while a number too large for an int sets ec. from_chars also takes no leading space or
      // plus sign.
      if (ec != std::errc() || end != v.data() + v.size())
        throw std::invalid_argument("--seed needs a whole number that fits an int, not '" + v + "'");
      o.seed = seed;
    } else if (a == "--scene") {
      const std::string v = value(i, a);
      if (v != "launch" && v != "menu" && v != "game")
        throw std::invalid_argument("--scene takes launch, menu or game, not '" + v + "'");
      o.scene = v;
    } else if (a == "--level") {
      const std::string v = value(i, a);
      if (v.empty()) throw std::invalid_argument("--level needs a level id");
      o.level = v;
    } else if (a == "--content") {
      o.contentDir = value(i, a);
    } else if (a == "--data") {
      o.dataDir = value(i, a);
      if (o.dataDir->empty()) throw std::invalid_argument("--data needs a folder");
    } else if (a == "--input") {
      o.inputFile = value(i, a);
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--developer") {
      o.developer = true;
    } else if (a == "--ads") {
      const std::string v = value(i, a);
      // The provider is asked only whether it knows the mode; the mode's name is what is stored.
      // The accepted names and their list in the message thus both come from the provider.
      if (!engine::ScriptedAdProvider::FromMode(v))
        throw std::invalid_argument(std::string("--ads takes ") + engine::ScriptedAdProvider::Modes() + ", not '" + v + "'");
      o.ads = v;
    } else if (a == "--check-content") {
      o.checkContent = true;
      // The folder is optional, so a next word starting with -- is left to be read as a flag:
      // --check-content --verbose sets no folder. A folder whose name starts that way needs the
      // '=' form, where joined guarantees that the value word exists.
      if (joined[i] || (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)) o.checkContentDir = args[++i];
    } else {
      throw std::invalid_argument("unknown argument '" + a + "' (see --help)");
    }
  }
  // Here both flags are known: --level x alone selects game, --scene game --level x passes, and
  // --scene menu --level x is refused.
  if (o.level) {
    if (!o.scene) o.scene = "game";
    else if (o.scene.value() != "game")
      throw std::invalid_argument("--level runs a level in the game scene, not with --scene " + o.scene.value() +
                                  " (drop --scene or use --scene game)");
  }
  return o;
}

// This text is kept by hand. A new flag needs a branch in ParseOptions, an entry in kValued if it
// takes a value, and a line here.
std::string HelpText() {
  return "usage: brindlefox [options]\n"
         "  (no options)          play in the terminal\n"
         "  --headless            run without a front end on the manual clock (60 frames a second) and\n"
         "                        print the state hash and a summary line at the end\n"
         "  --seconds N           stop after N seconds (headless default: 10)\n"
         "  --seed S              seed the random generator (headless: also fixes the date; default 0)\n"
         "  --scene NAME          start in launch, menu or game instead of the first scene\n"
         "  --level ID            play this level (starts the game scene): a level id such as\n"
         "                        level_meadow_0, or a level's resource name such as meadow_1\n"
         "  --input FILE          headless: feed the key script FILE (lines 'TIME KEY down|up', '#' comments;\n"
         "                        KEY: up down left right space enter escape tab or a letter)\n"
         "  --ads MODE            rewarded videos from a script: ready (watched to the end), none (no video),\n"
         "                        skip or fail (default: the terminal plays its own video panel, headless none)\n"
         "  --content DIR         read content from DIR (default: the project's content/)\n"
         "  --data DIR            keep saved data and the log in DIR (default: $XDG_DATA_HOME/brindlefox;\n"
         "                        headless: a fresh temporary folder, removed at the end)\n"
         "  --verbose             also echo the log (brindlefox.log in the data folder) to standard error\n"
         "  --developer           terminal: show the scene, the screen number and the held keys; turn on\n"
         "                        the developer keys (digits 1 5 7 8 as the keypad's, k s l v; in the menu\n"
         "                        a z e p s d call the cloud backend, set in cloud_settings.json of the\n"
         "                        data folder) and the level-building tools (frame time; a cell cursor:\n"
         "                        shift+arrows, shift+L)\n"
         "  --check-content [DIR] validate every content file and exit (1 when any is bad)\n"
         "  --version             print the game's version\n"
         "  --help                show this text\n"
         "options take their value as the next word or after '=' (--data=DIR); '--' ends the options\n"
         "keys in the terminal: arrows step (held: repeat), space taps (held over a second: charge, then an\n"
         "arrow aims and its release dashes), tab / enter pick and press a menu button, esc pauses, q quits\n";
}

}  // namespace app
