// The save-file tool on both saved files: it tells them apart by their root record.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/progress/progress_records.h"
#include "engine/serial/nrbf/writer.h"

namespace {

const std::string kFixtures = BRINDLEFOX_SOURCE_DIR "/tests/fixtures/nrbf/";

// Reads in binary so that the bytes arrive unchanged. A file that cannot be opened reads as an
// empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the built tool as a separate process and keeps all its files in a folder made for the test
// and removed after it.
class SavefileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep apart tests that run at the same time.
    folder_ = std::filesystem::temp_directory_path() /
              ("savefile-test-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  // The tool's exit status; its standard output and error land in out() and err().
  int Savefile(const std::string& args) {
    // The shell splits the arguments at spaces, so one string holds the command and its paths.
    // Each call overwrites the two output files, so read out() and err() before the next call.
    const std::string command = std::string(BRINDLEFOX_BINARY_DIR) + "/bin/savefile " + args + " >" + File("out") +
                                " 2>" + File("err");
    const int status = std::system(command.c_str());
    // An exit status is never negative, so -1 cannot be mistaken for one the tool returned.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out() const { return ReadText(File("out")); }
  std::string err() const { return ReadText(File("err")); }

 private:
  std::filesystem::path folder_;
};

}  // namespace

TEST_F(SavefileTest, DumpsAndCopiesTheMissionFileBesideTheProgressFile) {
  for (const std::string name : {"missions-sample", "missions-kinds-3", "missions-kinds-9", "progress-sample"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Savefile("dump " + kFixtures + name + ".bin"), 0) << err();
    EXPECT_EQ(out(), ReadText(kFixtures + name + ".txt"));
    // The copy is judged by its dump and not by its bytes: it has to hold the same records,
    // whatever their layout in the file.
    ASSERT_EQ(Savefile("copy " + kFixtures + name + ".bin " + File("copy.dat")), 0) << err();
    ASSERT_EQ(Savefile("dump " + File("copy.dat")), 0) << err();
    EXPECT_EQ(out(), ReadText(kFixtures + name + ".txt"));
  }
}

TEST_F(SavefileTest, BadInputIsAClearErrorWithStatus2) {
  const std::string sample = ReadText(kFixtures + "missions-sample.bin");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before the tool opens it. The file lacks its last 40 bytes.
  std::ofstream(File("truncated.dat"), std::ios::binary) << sample.substr(0, sample.size() - 40);
  std::ofstream(File("target.dat"), std::ios::binary) << "kept";
  // A well-formed file of a record neither saved file holds.
  namespace nrbf = engine::nrbf;
  nrbf::Graph stranger;
  // The class carries the library name that the progress records define, with a class name of its
  // own, and becomes the root, which is the record the tool goes by.
  const nrbf::Handle root = stranger.AddClassObject(
      stranger.AddClass({"Stranger", std::string(kRecordLibrary), {{"count", nrbf::TypeRef::Primitive(nrbf::PrimitiveType::Int32)}}}));
  stranger.SetMember(root, 0, nrbf::Value::Int32(1));
  stranger.set_root(root);
  std::ofstream(File("stranger.dat"), std::ios::binary) << nrbf::Writer().Write(stranger);
  struct Case {
    std::string args, error;
  };
  // The copy case names a target that already exists, to show that the input is read in full
  // before the target is touched.
  for (const Case& c : {Case{"dump " + File("missing.dat"), "FileNotFoundException"},
                        Case{"dump " + File("truncated.dat"), "SerializationException"},
                        Case{"dump " + File("stranger.dat"), "SerializationException"},
                        Case{"copy " + File("truncated.dat") + " " + File("target.dat"), "SerializationException"}}) {
    SCOPED_TRACE(c.args);
    // This has to run before err() is read, as the call writes the file that err() returns.
    EXPECT_EQ(Savefile(c.args), 2);
    // A match at position 0 means that the message starts with the tool's name and the error; the
    // rest of the text is left open.
    EXPECT_EQ(err().rfind("savefile: " + c.error, 0), 0u) << err();
  }
  EXPECT_EQ(ReadText(File("target.dat")), "kept") << "a bad input writes nothing";
}
