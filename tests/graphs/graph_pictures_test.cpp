/*
 * Checks that a pdf printer setting decides where graph pictures are saved, and that any other
 * setting falls back to the given home directory.
 */
#include "graphs/graph_pictures.h"

#include <gtest/gtest.h>

namespace fin {

TEST(GraphPictures, DirectoryFollowsThePdfPrinterSetting) {
  const struct {
    const char* setting;
    const char* dir;
  } cases[] = {
      {nullptr, "/home/r"},          {"", "/home/r"},
      {"lp:office", "/home/r"},      {"pdf:", "/home/r"},
      {"pdf:/tmp/out", "/tmp/out"},  {"pdf:/tmp/out/year.PDF", "/tmp/out"},
      {"pdf:year.pdf", "."},
  };
  // A path ending in a pdf file name, in any letter case, keeps only its directory, and a bare
  // file name gives ".".
  for (const auto& c : cases) EXPECT_EQ(PictureDirectory(c.setting, "/home/r"), c.dir) << (c.setting ? c.setting : "unset");
}

}  // namespace fin
