/*
 * Tests help loading by writing small help files to the temp directory, indexing them with
 * LoadHelpIndex and reading topics back with ReadHelpTopic, then checking that refused files throw
 * AppError and that the shipped help file has a topic for every form. Topics are delimited by
 * form-feed marker lines, and text before the first marker is not a topic.
 */
#include "ui/help_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/error.h"

namespace fin {
namespace {

std::string WriteTemp(const std::string& name, const std::string& bytes) {
  std::string path = (std::filesystem::temp_directory_path() / name).string();
  // Binary mode writes each CRLF exactly as given, so the loader sees the same bytes on every
  // platform.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(HelpFile, IndexNamesAndTopicText) {
  // Trace: after the preamble, three topics; the second is empty because its marker is followed at
  // once by the line beginning with a form feed, which counts as the next marker.
  std::string path = WriteTemp("help_basic.hlp",
                               "preamble\r\n\f\r\nTHE OVERVIEW\r\nline one\r\nline two\r\n\f\r\n\f x\r\n  Keys  \r\n"
                               "k\r\n\f\r\n");
  HelpIndex idx = LoadHelpIndex(path);
  ASSERT_EQ(idx.Count(), 3);
  EXPECT_EQ(idx.topics[0].name, "The overview");
  EXPECT_EQ(idx.topics[1].name, "");  // an empty topic: its marker is followed by the next marker
  EXPECT_EQ(idx.topics[2].name, "Keys");
  // Topics are numbered from 1; the lines come back without line ends and keep their blanks, and a
  // number past the last topic gives no lines.
  EXPECT_EQ(ReadHelpTopic(path, idx, 1), (std::vector<std::string>{"THE OVERVIEW", "line one", "line two"}));
  EXPECT_TRUE(ReadHelpTopic(path, idx, 2).empty());
  EXPECT_EQ(ReadHelpTopic(path, idx, 3), (std::vector<std::string>{"  Keys  ", "k"}));
  EXPECT_TRUE(ReadHelpTopic(path, idx, 4).empty());
}

TEST(HelpFile, InvalidFilesAreRefused) {
  EXPECT_THROW(LoadHelpIndex(WriteTemp("help_open.hlp", "\f\r\nTitle\r\ntext without end\r\n")), AppError);
  std::string many;
  for (int i = 0; i < 102; ++i) many += "\f\r\nT\r\n";
  EXPECT_THROW(LoadHelpIndex(WriteTemp("help_many.hlp", many)), AppError);
  try {
    LoadHelpIndex("/nonexistent/FINORAMA.HLP");
    FAIL();
  } catch (const AppError& e) {
    // A help file that cannot be opened reports code 53.
    EXPECT_EQ(e.Code(), 53);
  }
}

// The shipped help file has the index topics and a topic for every form number.
TEST(HelpFile, ShippedFileCoversEveryForm) {
  std::string path = std::string(FINORAMA_SOURCE_DIR) + "/share/FINORAMA.HLP";
  HelpIndex idx = LoadHelpIndex(path);
  ASSERT_GE(idx.Count(), 56 + 12);
  EXPECT_EQ(idx.topics[0].name, "Overview of finorama");
  const int forms[] = {-10, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                       21,  22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                       43,  44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 61, 62, 63, 64, 65, 66};
  for (int f : forms) {
    // Topic numbers are form numbers plus 12, so form -10 reads topic 2 and form 20 reads topic
    // 32.
    auto lines = ReadHelpTopic(path, idx, f + 12);
    ASSERT_GE(lines.size(), 2u) << "form " << f;
    EXPECT_NE(lines[0].substr(0, 3), "\xC4") << "form " << f;
    for (const auto& l : lines) EXPECT_LE(l.size(), 72u) << "form " << f;
  }
  for (int t = 1; t <= 13; ++t) EXPECT_FALSE(idx.topics[static_cast<size_t>(t - 1)].name.empty()) << t;
  EXPECT_NE(ReadHelpTopic(path, idx, 32)[1].find("No data file is open"), std::string::npos);
}

}  // namespace
}  // namespace fin
