// The recorded replays of tests/app/replays, played again by the built executable: each must print the
// summary line recorded for it. A change that alters play on purpose records them again with
// scripts/update-replays, in the same commit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kFolder = std::string(BRINDLEFOX_SOURCE_DIR) + "/tests/app/replays";

struct Replay {
  std::string name;
  std::vector<std::string> args;
};

// gtest prints a parameter through this in a failure's title.
void PrintTo(const Replay& replay, std::ostream* out) { *out << replay.name; }

// The lines of a file with comments and blank lines left out, split on whitespace.
std::vector<std::vector<std::string>> Rows(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;) row.push_back(w);
    if (!row.empty() && row.front().front() != '#') rows.push_back(std::move(row));
  }
  return rows;
}

// `runs`: a name, then the runner's arguments; an --input names a key script beside the list.
std::vector<Replay> Runs() {
  std::vector<Replay> runs;
  for (std::vector<std::string>& row : Rows(kFolder + "/runs")) {
    Replay r{row.front(), {row.begin() + 1, row.end()}};
    for (std::size_t i = 0; i + 1 < r.args.size(); ++i)
      if (r.args[i] == "--input") r.args[i + 1] = kFolder + "/" + r.args[i + 1];
    runs.push_back(std::move(r));
  }
  return runs;
}

// `expected`: a name, then the line that run prints.
std::map<std::string, std::vector<std::string>> Expected() {
  std::map<std::string, std::vector<std::string>> lines;
  for (std::vector<std::string>& row : Rows(kFolder + "/expected")) {
    std::string line;
    for (std::size_t i = 1; i < row.size(); ++i) line += (i > 1 ? " " : "") + row[i];
    lines[row.front()].push_back(line);
  }
  return lines;
}

std::string Quoted(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class Replays : public ::testing::TestWithParam<Replay> {};

TEST_P(Replays, PrintTheRecordedLine) {
  const Replay& replay = GetParam();
  std::string command = std::string(BRINDLEFOX_BINARY_DIR) + "/bin/brindlefox --headless";
  for (const std::string& arg : replay.args) command += " " + Quoted(arg);
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\nexited with status " << status;
  while (!out.empty() && out.back() == '\n') out.pop_back();

  const auto expected = Expected();
  const auto it = expected.find(replay.name);
  ASSERT_NE(it, expected.end()) << "no line recorded for " << replay.name << "; it prints\n" << out;
  EXPECT_EQ(out, it->second.front()) << command << "\nplays differently than recorded; after a change to play made "
                                     << "on purpose, run scripts/update-replays and commit its lines with it";
}

INSTANTIATE_TEST_SUITE_P(Recorded, Replays, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<Replay>& info) { return info.param.name; });

TEST(ReplayFiles, EveryRunHasOneRecordedLineAndEveryLineARun) {
  const std::vector<Replay> runs = Runs();
  ASSERT_FALSE(runs.empty()) << "no replays listed in " << kFolder << "/runs";
  std::map<std::string, std::vector<std::string>> expected = Expected();
  for (const Replay& run : runs) {
    const auto it = expected.find(run.name);
    if (it == expected.end()) {
      ADD_FAILURE() << run.name << " has no recorded line";
      continue;
    }
    EXPECT_EQ(it->second.size(), 1u) << run.name << " is recorded more than once";
    expected.erase(it);
  }
  for (const auto& [name, lines] : expected) ADD_FAILURE() << "a line is recorded for " << name << ", which is no run";
}

}  // namespace
